/*
 * Runs TCustomForm's window: a popup that paints its own frame, with caption buttons and a drop
 * shadow that exist only while the handle does. CreateHandle subscribes to the localizer, trims
 * the system menu, makes the shadow and the close and minimize buttons, then places them.
 * DestroyHandle undoes these steps before the base class destroys the window. WndProc paints the
 * frame on erase, refines client hit tests over the caption strip, re-places the buttons on each
 * resize, and keeps the shadow's visibility, position, size and z-order in step with the form.
 * Core geometry is in 96-DPI pixels and is scaled where Win32 needs device pixels.
 */
#include "Form.h"

#include <windowsx.h>

#include "Dpi.h"
#include "GdiObject.h"
#include "Project/Localizer.h"
#include "ToolkitMessages.h"
#include "WideString.h"

namespace vcl::win {

TCustomForm::TCustomForm(HWND owner) : TControl(owner) {}

TCustomForm::~TCustomForm() = default;

void TCustomForm::CreateParams(TWindowParams& params) {
  // No caption or sizing frame, so the system draws no frame. Clearing WS_VISIBLE keeps the window
  // hidden until Show.
  params.Style |= WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX;
  params.Style &= ~static_cast<DWORD>(WS_VISIBLE | WS_MAXIMIZEBOX);
  // The message loop hands its keys to the form (keyboard navigation).
  params.ExStyle |= WS_EX_CONTROLPARENT;
}

void TCustomForm::CreateHandle() {
  TControl::CreateHandle();
  // If creation failed, nothing is subscribed or made, and SysCommand and Shadow stay null.
  if (!Handle()) return;
  project::TLocalizer::Subscribe(reinterpret_cast<platform::WindowHandle>(Handle()));
  // Alt+Space and the task bar show the same menu as a right click on the caption.
  AdjustSystemMenu(GetSystemMenu(Handle(), FALSE));
  // The shadow works in device pixels, so the 96-DPI width is scaled by the system DPI.
  FShadow = std::make_unique<TFormShadow>(Handle(), TDpiScale::System().Scale(kShadowWidth),
                                          TShadowDirection::sdCenter);
  // The buttons need the form's handle as their parent. Placing them right after creation gives
  // them bounds for the current size.
  CreateSysCommands();
  AlignSysCommands();
}

void TCustomForm::CreateSysCommands() {
  // Close comes first; PlacedSysCommands and AlignSysCommands rely on this index order.
  for (TFormSysCommand kind : {TFormSysCommand::fscClose, TFormSysCommand::fscMinimize})
    FSysCommands.push_back(Create<TSysCommandButton>(Handle(), kind));
}

TSysCommandButton* TCustomForm::SysCommand(TFormSysCommand kind) const {
  for (const auto& button : FSysCommands)
    if (button->Command() == kind) return button.get();
  return nullptr;
}

void TCustomForm::DestroyHandle() {
  // Unsubscribes while the handle is still valid. The buttons and the shadow, with its own window,
  // go before the base class destroys the form's window.
  if (Handle()) project::TLocalizer::UnSubscribe(reinterpret_cast<platform::WindowHandle>(Handle()));
  FSysCommands.clear();
  FShadow.reset();
  TControl::DestroyHandle();
}

void TCustomForm::SetShowCaptionText(bool show) {
  if (show == FShowCaptionText) return;
  FShowCaptionText = show;
  Invalidate();
}

void TCustomForm::Show() {
  if (!Handle()) return;
  ShowWindow(Handle(), SW_SHOWNORMAL);
  // UpdateWindow paints at once instead of waiting for the next WM_PAINT.
  UpdateWindow(Handle());
}

void TCustomForm::Hide() {
  // The shadow hides first, so it never lingers alone on the screen.
  if (FShadow) FShadow->SetVisible(false);
  if (Handle()) ShowWindow(Handle(), SW_HIDE);
}

void TCustomForm::Invalidate() {
  if (Handle()) InvalidateRect(Handle(), nullptr, TRUE);
}

TRect TCustomForm::GetClientRect() const { return FormClientRect(WindowSize()); }

TRect TCustomForm::CaptionRect() const { return FormCaptionRect(WindowSize()); }

TRect TCustomForm::CaptionTextRect() const {
  // An empty icon takes no room, so the title starts at the caption's left edge.
  const int32_t iconWidth = FIcon.IsEmpty() ? 0 : FIcon.Width();
  return vcl::CaptionTextRect(CaptionRect(), PlacedSysCommands(), iconWidth);
}

void TCustomForm::AlignSysCommands() {
  const std::vector<std::optional<TRect>> placed = PlacedSysCommands();
  // placed and FSysCommands are parallel lists. A button with no place (invisible) keeps its old
  // bounds.
  for (size_t i = 0; i < placed.size() && i < FSysCommands.size(); ++i)
    if (placed[i]) FSysCommands[i]->SetBounds(*placed[i]);
}

std::vector<std::optional<TRect>> TCustomForm::PlacedSysCommands() const {
  std::vector<TCaptionButton> buttons;
  // Takes a snapshot of each button's visibility and size, in list order, for the core's layout.
  for (const auto& button : FSysCommands) buttons.push_back({button->Visible(), {button->Width(), button->Height()}});
  return AlignCaptionButtons(CaptionRect(), buttons);
}

void TCustomForm::SysCommandState(TFormSysCommand kind, uint32_t flags) {
  TSysCommandButton* button = SysCommand(kind);
  if (!button) return;
  const TSysCommandStateChange change = DecodeSysCommandState(flags);
  // The decoded change may carry only an enable flag, only a show flag, or both. Only a show
  // change moves the other buttons.
  if (change.enable) button->SetEnabled(*change.enable);
  if (change.show) {
    button->SetVisible(*change.show);
    AlignSysCommands();
    // The title's room changed with the buttons.
    if (FShowCaptionText) Invalidate();
  }
}

void TCustomForm::AdjustSystemMenu(HMENU menu) {
  if (!menu) return;
  // A command already removed makes DeleteMenu fail, which is ignored, so repeated calls do no
  // harm.
  for (UINT command : {SC_SIZE, SC_MAXIMIZE, SC_RESTORE}) DeleteMenu(menu, command, MF_BYCOMMAND);
}

void TCustomForm::PaintBackground(TCanvas& canvas) {
  TFormPaint paint;
  paint.window = WindowSize();
  // The icon pointer is null for an empty icon, so the painter draws none.
  paint.icon = FIcon.IsEmpty() ? nullptr : &FIcon;
  paint.showCaptionText = FShowCaptionText;
  paint.captionText = Caption();
  paint.font = Font();
  paint.captionTextRect = CaptionTextRect();
  PaintFormFrame(canvas, paint);
}

void TCustomForm::PaintFrame(HDC dc) {
  if (!dc) return;
  TCanvas canvas(dc);
  PaintBackground(canvas);
}

void TCustomForm::ShowSystemMenu(POINT screen) {
  HMENU menu = GetSystemMenu(Handle(), FALSE);
  if (!menu) return;
  AdjustSystemMenu(menu);
  // With TPM_RETURNCMD the chosen command is returned instead of posted; 0 means the menu was
  // dismissed.
  const UINT command = static_cast<UINT>(
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, screen.x, screen.y, 0, Handle(), nullptr));
  // The command is sent with the click point, as the system does for its own menu.
  if (command != 0 && Handle()) SendMessageW(Handle(), WM_SYSCOMMAND, command, MAKELPARAM(screen.x, screen.y));
}

void TCustomForm::WindowPosChanged(const WINDOWPOS& position) {
  // Only on a size change is the region reset to the whole new window rectangle. A refused region
  // stays with UniqueHRgn and is deleted.
  if ((position.flags & SWP_NOSIZE) == 0) {
    // The window owns a region it accepted.
    UniqueHRgn region(CreateRectRgn(0, 0, position.cx, position.cy));
    if (region && SetWindowRgn(Handle(), region.get(), TRUE)) region.release();
  }
  if (!FShadow) return;
  // The core decides from the WINDOWPOS flags and the shadow's current visibility which updates
  // apply.
  const TShadowUpdate update = ShadowUpdateForWindowPos(position.flags, FShadow->Visible());
  if (update.show) FShadow->SetVisible(true);
  if (update.hide) FShadow->SetVisible(false);
  // The window's own rectangle: WINDOWPOS leaves out what did not change.
  RECT r{};
  GetWindowRect(Handle(), &r);
  if (update.updatePosition) FShadow->UpdatePosition(r.left, r.top);
  if (update.updateSize) FShadow->UpdateSize(r.right - r.left, r.bottom - r.top);
  if (update.updateZOrder) FShadow->UpdateZOrder();
}

void TCustomForm::WndProc(TMessage& message) {
  const UINT localize = project::TLocalizer::LocalizeMessage();
  // The localizer's message id is only known at run time. Checking for 0 keeps a missing id from
  // matching WM_NULL.
  if (localize != 0 && message.Msg == localize) {
    message.Result = Perform(CM_LOCALIZE, 0, 0);
    return;
  }
  switch (message.Msg) {
    case CM_LOCALIZE:
      TControl::WndProc(message);
      // After the base class handles CM_LOCALIZE, the new caption goes to the window title and on
      // to every caption button.
      if (Handle()) SetWindowTextW(Handle(), win32::W(Caption()));
      for (const auto& button : FSysCommands) button->Perform(CM_LOCALIZE, 0, 0);
      Invalidate();
      return;
    case WM_ERASEBKGND:
      PaintFrame(reinterpret_cast<HDC>(message.WParam));
      // Returning 1 reports the background as erased, so the system does not paint over the frame.
      message.Result = 1;
      return;
    case WM_PRINTCLIENT:
      PaintFrame(reinterpret_cast<HDC>(message.WParam));
      message.Result = 0;
      return;
    case WM_NCPAINT:
      // Returning 1 without the base class leaves the non-client area unpainted by the system.
      message.Result = 1;
      return;
    case WM_NCHITTEST: {
      TControl::WndProc(message);
      const TRect caption = CaptionRect();
      // Only client results over a non-empty caption are refined. The point arrives in screen
      // coordinates and goes through client coordinates to 96-DPI units, the units of CaptionRect.
      if (message.Result != HTCLIENT || caption.IsEmpty()) return;
      POINT p{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)};
      ScreenToClient(Handle(), &p);
      const TPoint at = TDpiScale::System().Unscale(TPoint{p.x, p.y});
      message.Result = FormHitTest(static_cast<uint32_t>(message.Result), caption, at);
      return;
    }
    case WM_NCRBUTTONUP: {
      // A right click on the caption opens the trimmed system menu at the cursor. Any other area
      // goes to the base class.
      if (message.WParam == HTCAPTION) {
        ShowSystemMenu(POINT{GET_X_LPARAM(message.LParam), GET_Y_LPARAM(message.LParam)});
        message.Result = 0;
        return;
      }
      break;
    }
    case WM_QUERYENDSESSION:
      // The flag is set and the base class still answers the query.
      FEndSession = true;
      break;
    case WM_SHOWWINDOW:
      TControl::WndProc(message);
      // Posted, so the layout runs after the show completes.
      if (Handle()) PostMessageW(Handle(), CM_REALIGN, 0, 0);
      if (FShadow) FShadow->SetVisible(message.WParam != 0);
      if (message.WParam != 0 && FShowCaptionText) Invalidate();
      return;
    case WM_SIZE: {
      TControl::WndProc(message);
      AlignSysCommands();
      const std::optional<bool> visible = ShadowVisibleForSize(static_cast<uint32_t>(message.WParam));
      // A hidden form resized (restored) keeps its shadow hidden too.
      if (FShadow && visible) FShadow->SetVisible(*visible && IsWindowVisible(Handle()));
      return;
    }
    case WM_WINDOWPOSCHANGED:
      TControl::WndProc(message);
      if (Handle()) WindowPosChanged(*reinterpret_cast<const WINDOWPOS*>(message.LParam));
      return;
    case CM_DIALOGKEY:
      // LParam carries the MSG; a zero LParam answers 0 without looking at it.
      message.Result = message.LParam != 0 && DialogKey(*reinterpret_cast<const MSG*>(message.LParam)) ? 1 : 0;
      return;
    case CM_SHOWFORM:
      Show();
      message.Result = 0;
      return;
    case CM_SYSCOMMANDSTATE:
      // Values above fscClose are ignored, so the cast only sees listed kinds.
      if (message.WParam <= static_cast<WPARAM>(TFormSysCommand::fscClose))
        SysCommandState(static_cast<TFormSysCommand>(message.WParam), static_cast<uint32_t>(message.LParam));
      message.Result = 0;
      return;
    default:
      break;
  }
  TControl::WndProc(message);
}

}  // namespace vcl::win
