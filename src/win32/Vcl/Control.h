#pragma once
// TControl: a control that owns one native child window (or a top-level window without an owner).
// The window is bound to its object by the toolkit's own window procedure; every message goes to
// the object's WndProc. Layout follows the core's Realign rules through ILayoutControl, which
// each control offers through a small member object (so the layout's functions take one table for
// every control class instead of slots in each class's own table).
//
// Controls are made in two phases, so that the derived class's hooks (creation parameters,
// painting) take part: Create<T>(...) constructs the object and then creates its window, and
// destroying it through the returned pointer destroys the window while the whole object still
// exists.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GdiObject.h"
#include "Hwnd.h"
#include "ToolkitMessages.h"
#include "Utils/Callback.h"
#include "Vcl/CustomControl.h"
#include "Vcl/Font.h"
#include "Vcl/MainFormKeyboard.h"
#include "Vcl/UITypes.h"

namespace vcl::win {

class TCanvas;
class TControl;
class TFont;

// Destroys the control's window first (with every hook of the whole object), then the object.
struct TControlDeleter {
  void operator()(TControl* control) const;
};
template <class T>
using TControlPtr = std::unique_ptr<T, TControlDeleter>;

// Constructs a control and creates its window.
template <class T, class... Args>
TControlPtr<T> Create(Args&&... args);

using TNotifyEvent = util::TCallback<void(TControl& sender)>;
using TMouseMoveEvent = util::TCallback<void(TControl& sender, int32_t x, int32_t y)>;

// What a control's window is created from.
struct TWindowParams {
  std::u16string Caption;
  DWORD Style = 0;
  DWORD ExStyle = 0;
  TRect Size;  // position and size, in 96-DPI pixels
  HWND WndParent = nullptr;
  HMENU WndMenu = nullptr;
  LPVOID Param = nullptr;
  WNDCLASSEXW WindowClass{};
  std::u16string WndClassName;
};

class TControl {
 public:
  // owner: the parent window; nullptr for a top-level window. The window comes with Create<T>.
  explicit TControl(HWND owner);
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl();

  // The control whose window this is; nullptr for 0, for -1 and for any other window.
  static TControl* ControlByHandle(HWND handle);

  HWND Handle() const { return FHandle; }
  HWND Owner() const { return FOwner; }
  // SetParent, and the new window is the owner from now on.
  void SetParentWindow(HWND owner);

  const std::u16string& Caption() const { return FCaption; }
  void SetCaption(const std::u16string& caption);
  // The control's message key in the language tables.
  const std::u16string& Name() const { return FName; }
  void SetName(std::u16string name) { FName = std::move(name); }

  const TFontDesc& Font() const { return FFont; }
  // Takes the font for painting and hands its handle to the window (WM_SETFONT), so the window
  // class and anyone asking WM_GETFONT know it too.
  void SetFont(const TFontDesc& font);

  // Position and size in the owner's client coordinates, in 96-DPI pixels.
  int32_t Left() const;
  int32_t Top() const;
  int32_t Width() const;
  int32_t Height() const;
  void SetLeft(int32_t value);
  void SetTop(int32_t value);
  void SetWidth(int32_t value);
  void SetHeight(int32_t value);
  void SetBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void SetBounds(const TRect& rect) { SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height()); }
  TRect WindowRect() const;  // in the owner's client coordinates
  TRect ClientRect() const { return GetClientRect(); }

  // Whether the control's own window is shown (a control on a hidden page still counts as
  // visible, so a hidden page lays out like a shown one).
  bool Visible() const;
  // Both go through the WndProc (CM_SETVISIBLE, CM_SETENABLED), so a class can follow them.
  void SetVisible(bool value) { Perform(CM_SETVISIBLE, value, 0); }
  bool Enabled() const;
  void SetEnabled(bool value) { Perform(CM_SETENABLED, value, 0); }

  TControlAlign Align() const { return FAlign; }
  void SetAlign(TControlAlign align) { FAlign = align; }
  const TMargins& Margins() const { return FMargins; }
  TMargins& Margins() { return FMargins; }
  TSizeConstraints& Constraints() { return FConstraints; }
  bool AutoWidth() const { return FAutoWidth; }
  bool AutoHeight() const { return FAutoHeight; }
  void SetAutoWidth(bool value) { FAutoWidth = value; }
  void SetAutoHeight(bool value) { FAutoHeight = value; }
  TColor BackgroundColor() const { return FBackgroundColor; }
  void SetBackgroundColor(TColor color);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);

  // Child controls, in layout order; not owned. A child leaves the list when it is destroyed.
  const std::vector<TControl*>& Controls() const { return FControls; }
  void AddControl(TControl* child);
  void RemoveControl(TControl* child);

  int32_t UpdateCount() const { return FUpdateCount.UpdateCount(); }
  void BeginUpdate() { FUpdateCount.BeginUpdate(); }
  void EndUpdate() { FUpdateCount.EndUpdate(); }

  void SetOnClick(TNotifyEvent handler) { FOnClick = std::move(handler); }
  void SetOnMouseMove(TMouseMoveEvent handler) { FOnMouseMoveEvent = std::move(handler); }
  bool MouseAtControl() const { return FMouseAtControl; }
  bool MouseIsPressed() const { return FMouseIsPressed; }

  LRESULT Perform(UINT msg, WPARAM wParam, LPARAM lParam);
  // Brings the window to the top of its siblings without activating it.
  void BringToTop();

  virtual void Realign();
  virtual void Invalidate();
  // UpdateWindow for each child; recursive: the children's children too.
  void UpdateChildControls(bool recursive);
  void InvalidateNC();
  virtual void Click();
  virtual void Show();
  virtual void Hide();

  // The questions below go through the WndProc (CM_PLAINCAPTION, CM_FOCUSSTOPCOUNT and the
  // others in ToolkitMessages.h), where a class gives its own answer.
  //
  // The window text assistive technology reads: the caption as it stands.
  std::u16string PlainCaption() const;

  // Keyboard focus. A control has FocusStopCount() stops that Tab visits in turn (0: it never
  // takes the focus; a label has one per link). The window has the focus at one of them.
  int32_t FocusStopCount() const { return static_cast<int32_t>(Ask(CM_FOCUSSTOPCOUNT, 0, 0)); }
  TFocusKind FocusStopKind(int32_t stop) const {
    return static_cast<TFocusKind>(Ask(CM_FOCUSSTOPKIND, static_cast<WPARAM>(stop), 0));
  }
  // Gives the window the focus at the stop.
  void SetFocusStop(int32_t stop);
  // The stop that has the focus; -1 when the window has no focus.
  int32_t FocusedStop() const;
  bool Focused() const;
  // Enter or Space on a stop (a drop-down's Down or F4 too): a click unless a control says else.
  void ActivateStop(int32_t stop) { Perform(CM_ACTIVATESTOP, static_cast<WPARAM>(stop), 0); }

  // What a screen reader is told about the control (child 0) and its parts (1..count); nothing:
  // the system's standard description of the window is right.
  struct TAccessibleItem {
    std::u16string Name;
    int32_t Role = 0;
    uint32_t State = 0;
    std::u16string DefaultAction;
    TRect Bounds;  // in client coordinates; empty: the whole control
  };
  int32_t AccessibleChildCount() const { return static_cast<int32_t>(Ask(CM_ACCESSIBLECHILDCOUNT, 0, 0)); }
  std::optional<TAccessibleItem> AccessibleItem(int32_t child) const;
  // The default action of child 0 (the control) or of a part (a stop's activation).
  void AccessibleDoDefaultAction(int32_t child) { Perform(CM_ACCESSIBLEACTION, static_cast<WPARAM>(child), 0); }

  // Everything the toolkit knows about a message; the default is the window class's procedure.
  void DefaultHandler(TMessage& message);

 protected:
  // The window class name, also the name a Name equal to it is not localized under.
  virtual const wchar_t* ClassName() const { return L"TControl"; }
  // Adjusts the creation parameters before the window is made.
  virtual void CreateParams(TWindowParams& params);
  // Creates and destroys the window.
  virtual void CreateHandle();
  virtual void DestroyHandle();

  // Every message of the window, and the toolkit's notifications (ToolkitMessages.h).
  virtual void WndProc(TMessage& message);
  // The point of a CM_MOUSEMOVE or CM_CLICKTEST.
  static const TPoint& NotifiedPoint(const TMessage& message) { return *reinterpret_cast<const TPoint*>(message.LParam); }
  // The item a CM_ACCESSIBLEITEM sets, and the text a CM_PLAINCAPTION sets.
  static std::optional<TAccessibleItem>& AskedItem(const TMessage& message) {
    return *reinterpret_cast<std::optional<TAccessibleItem>*>(message.LParam);
  }
  static std::u16string& AskedText(const TMessage& message) { return *reinterpret_cast<std::u16string*>(message.LParam); }
  // A question to the WndProc, which answers without changing the control.
  LRESULT Ask(UINT msg, WPARAM wParam, LPARAM lParam) const { return const_cast<TControl*>(this)->Perform(msg, wParam, lParam); }
  // The client rectangle in 96-DPI pixels; empty without a window.
  virtual TRect GetClientRect() const;
  // Paints into dc (a paint, memory or print DC); the default lets the window class paint.
  virtual void Paint(TMessage& message, HDC dc);
  // Paints over the window's frame after the system drew it; the canvas is the window DC with the
  // client area excluded, rect the whole window (0, 0, width, height). Only windows with a frame
  // (a border style) are asked.
  virtual void PaintNonClient(TCanvas& canvas, const TRect& rect);
  // The brush a native child's WM_CTLCOLOR* message gets: the background colour, made on first use.
  HBRUSH BackgroundBrush();

  bool HasOnClick() const { return static_cast<bool>(FOnClick); }

  // The focus moved to another stop of the same window, or came or went: repaint the cue.
  void FocusChanged() { Invalidate(); }

  // After a change of position, size or caption: lets a control under the real cursor see it as
  // a mouse move at that point (never a made-up position).
  void SyncMouse();

  // Painting is left to the window class (true for native controls).
  bool FCustomPaint = true;
  bool FDoubleBuffered = false;
  TSize FOldSize{100, 50};
  TPoint FOldPos{0, 0};
  TFontDesc FFont;

 private:
  template <class T, class... Args>
  friend TControlPtr<T> Create(Args&&... args);
  friend struct TControlDeleter;
  friend LRESULT CALLBACK ControlWindowProc(HWND, UINT, WPARAM, LPARAM);

  // The control as the core's layout sees it.
  class TLayoutView final : public ILayoutControl {
   public:
    explicit TLayoutView(TControl& control) : FControl(control) {}
    int32_t Left() const override { return FControl.Left(); }
    int32_t Top() const override { return FControl.Top(); }
    int32_t Width() const override { return FControl.Width(); }
    int32_t Height() const override { return FControl.Height(); }
    bool Visible() const override { return FControl.Visible(); }
    TControlAlign Align() const override { return FControl.FAlign; }
    const TMargins& Margins() const override { return FControl.FMargins; }
    void SetLeft(int32_t value) override { FControl.SetLeft(value); }
    void SetTop(int32_t value) override { FControl.SetTop(value); }
    void SetWidth(int32_t value) override { FControl.SetWidth(value); }
    void SetHeight(int32_t value) override { FControl.SetHeight(value); }
    std::vector<ILayoutItem*> Children() const override;
    bool AutoWidth() const override { return FControl.FAutoWidth; }
    bool AutoHeight() const override { return FControl.FAutoHeight; }
    int32_t UpdateCount() const override { return FControl.UpdateCount(); }
    void BeginUpdate() override { FControl.BeginUpdate(); }
    void EndUpdate() override { FControl.EndUpdate(); }

   private:
    TControl& FControl;
  };

  LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);
  void Bind(HWND handle);
  void Unbind();
  void HandleMessage(TMessage& message);
  void PaintMessage(TMessage& message);
  void RealignMessage();
  void LocalizeMessage();
  void RequestOwnerRealign();
  void SetPosition(int32_t left, int32_t top);
  void SetSize(int32_t width, int32_t height);
  void SetDeviceBounds(int32_t left, int32_t top, int32_t width, int32_t height);
  void UpdateWindowText();
  void NonClientPaintMessage();
  void SendWindowFont();

  HWND FHandle = nullptr;
  HWND FOwner = nullptr;
  std::u16string FName;
  std::u16string FCaption;
  TNotifyEvent FOnClick;
  TMouseMoveEvent FOnMouseMoveEvent;
  bool FMouseAtControl = false;
  bool FMouseIsPressed = false;
  TUpdateCount FUpdateCount;
  TControlAlign FAlign = TControlAlign::allNone;
  TMargins FMargins;
  std::vector<TControl*> FControls;
  TControl* FParentControl = nullptr;  // whose child list holds this control
  bool FAutoHeight = false;
  bool FAutoWidth = false;
  // A CM_REALIGN is queued for this control (at most one at a time).
  bool FRealignPending = false;
  WNDPROC FOriginalWndProg = nullptr;
  TColor FBackgroundColor;
  UniqueHBrush FBrush;
  bool FTransparent = false;
  TSizeConstraints FConstraints;
  int32_t FFocusStop = 0;
  // The handle given to the window with WM_SETFONT, once a font was set; it outlives the window.
  std::unique_ptr<TFont> FWindowFont;
  bool FFontAssigned = false;
  TLayoutView FLayout{*this};
};

// Every control whose window exists, in creation order.
const std::vector<TControl*>& AllControls();

template <class T, class... Args>
TControlPtr<T> Create(Args&&... args) {
  TControlPtr<T> control(new T(std::forward<Args>(args)...));
  static_cast<TControl*>(control.get())->CreateHandle();
  return control;
}

}  // namespace vcl::win
