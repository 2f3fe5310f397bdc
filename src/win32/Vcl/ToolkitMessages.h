#pragma once
// The toolkit's private window messages, sent or posted between controls and forms.
#include <windows.h>

namespace vcl::win {

// Run Realign and pass the request on to the owner window.
constexpr UINT CM_REALIGN = 0xB000;
// Re-read the caption from the localizer (the control's Name is its key) and forward to the children.
constexpr UINT CM_LOCALIZE = 0xB001;
// A reflected WM_CTLCOLOR* message; the result is the brush to paint with.
constexpr UINT CM_CTLCOLOR = 0xB002;
// Forwarded unchanged (same WParam and LParam) to every child.
constexpr UINT CM_NOTIFYCHILDREN = 0xB004;
// Handled by forms: a caption button's command was enabled or disabled.
constexpr UINT CM_SYSCOMMANDSTATE = 0xB005;
// Handled by forms: bring the form forward.
constexpr UINT CM_SHOWFORM = 0xB006;

// Sent by the message loop to a form (WS_EX_CONTROLPARENT) before it dispatches a key down meant
// for the form or one of its controls; lParam: the MSG. Non-zero: the form used the key.
constexpr UINT CM_DIALOGKEY = 0xB010;
// Posted by a control's accessible object: run the default action of part wParam (0: the control)
// from the message loop, not from inside the screen reader's call.
constexpr UINT CM_ACCESSIBLEACTION = 0xB011;

// What happens to a control, put to its own WndProc (Perform), never sent to a window: a class
// that reacts does so in its message handler, so these take no slot in every control class's
// table. TControl's handler does the base part; a class acts before or after passing it on.
//
// The mouse came over the control / left it (TControl's part: a press in progress is over).
constexpr UINT CM_MOUSEENTER = 0xB020;
constexpr UINT CM_MOUSELEAVE = 0xB021;
// After WM_MOUSEMOVE's handling; lParam: the TPoint (96-DPI client coordinates). TControl's part:
// the OnMouseMove handler.
constexpr UINT CM_MOUSEMOVE = 0xB022;
// A release after a press on the control; lParam: the TPoint. Result non-zero: it clicks
// (TControl answers 1).
constexpr UINT CM_CLICKTEST = 0xB023;
// The caption changed (before the window text and the repaint).
constexpr UINT CM_TEXTCHANGED = 0xB024;
// SetEnabled / SetVisible; wParam: the new value. TControl's part: EnableWindow / Show or Hide.
constexpr UINT CM_SETENABLED = 0xB025;
constexpr UINT CM_SETVISIBLE = 0xB026;
// Questions about the keyboard stops and what a screen reader is told, put the same way (the
// answers of TControl's handler are the base ones). Result: the number of stops.
constexpr UINT CM_FOCUSSTOPCOUNT = 0xB027;
// wParam: a stop. Result: its TFocusKind.
constexpr UINT CM_FOCUSSTOPKIND = 0xB028;
// wParam: a stop: Enter or Space on it.
constexpr UINT CM_ACTIVATESTOP = 0xB029;
// Result: the number of accessible parts.
constexpr UINT CM_ACCESSIBLECHILDCOUNT = 0xB02A;
// wParam: 0 (the control) or a part; lParam: the std::optional<TControl::TAccessibleItem> to set.
constexpr UINT CM_ACCESSIBLEITEM = 0xB02B;
// lParam: the std::u16string to set to the window text assistive technology reads.
constexpr UINT CM_PLAINCAPTION = 0xB02C;
// (CM_ACCESSIBLEACTION above is the default action's.)

}  // namespace vcl::win
