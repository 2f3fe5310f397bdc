#include "Control.h"

// Before windowsx.h, whose SelectFont macro would rewrite the canvas's method of that name.
#include "Canvas.h"

#include <windowsx.h>

#include <algorithm>
#include <map>
#include <utility>

#include "AccessibleControl.h"
#include "Dpi.h"
#include "MessageLoop.h"
#include "Project/Localizer.h"
#include "Stub/uThemes.h"
#include "ThreadSlot.h"
#include "WideString.h"

namespace vcl::win {

LRESULT CALLBACK ControlWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

std::vector<TControl*>& ControlList() {
  static std::vector<TControl*> list;
  return list;
}

// The control whose window CreateWindowExW is making on this thread: its first message binds it.
win32::ThreadSlot<TControl>& Creating() {
  static auto* slot = new win32::ThreadSlot<TControl>;  // never freed: threads may outlive statics
  return *slot;
}

// The procedure each toolkit class was built on (DefWindowProcW, STATIC's, the progress bar's),
// for messages of a window that has no object (before binding, after the object let go of it).
std::map<std::u16string, WNDPROC>& BaseProcs() {
  static std::map<std::u16string, WNDPROC> procs;
  return procs;
}

LRESULT CallBaseProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  wchar_t name[256];
  if (GetClassNameW(window, name, 256) > 0) {
    const auto it = BaseProcs().find(win32::U16(name));
    if (it != BaseProcs().end() && it->second) return CallWindowProcW(it->second, window, msg, wParam, lParam);
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

// Registers the class under the toolkit's procedure, or reuses it when it already is.
void RegisterToolkitClass(const TWindowParams& params) {
  const HINSTANCE instance = params.WindowClass.hInstance;
  const wchar_t* name = win32::W(params.WndClassName);
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(instance, name, &existing)) {
    if (existing.lpfnWndProc == ControlWindowProc) return;
    UnregisterClassW(name, instance);
  }
  WNDCLASSEXW windowClass = params.WindowClass;
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpszClassName = name;
  windowClass.lpfnWndProc = ControlWindowProc;
  RegisterClassExW(&windowClass);
  BaseProcs()[params.WndClassName] = params.WindowClass.lpfnWndProc;
}

// Window positions and sizes are device pixels; the toolkit counts in 96-DPI pixels.
int32_t ToDevice(int32_t pixels) { return TDpiScale::System().Scale(pixels); }
int32_t FromDevice(int32_t pixels) { return TDpiScale::System().Unscale(pixels); }

TPoint PointOf(LPARAM lParam) { return {FromDevice(GET_X_LPARAM(lParam)), FromDevice(GET_Y_LPARAM(lParam))}; }

}  // namespace

LRESULT CALLBACK ControlWindowProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  return win32::CallWindowProcGuarded([&]() -> LRESULT {
    auto* control = reinterpret_cast<TControl*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!control && Creating().Get()) {
      control = Creating().Get();
      Creating().Set(nullptr);
      control->Bind(window);
    }
    if (!control) return CallBaseProc(window, msg, wParam, lParam);
    return control->Dispatch(msg, wParam, lParam);
  });
}

const std::vector<TControl*>& AllControls() { return ControlList(); }

void TControlDeleter::operator()(TControl* control) const {
  if (!control) return;
  control->DestroyHandle();
  delete control;
}

TControl::TControl(HWND owner) : FOwner(owner), FBackgroundColor(stub::ThemeBackgroundColor) {}

TControl::~TControl() {
  // Normally the deleter destroyed the window while the whole object existed. Otherwise the
  // window's last messages go to its class's own procedure, not to this half-destroyed object.
  if (FHandle) {
    const HWND handle = FHandle;
    Unbind();
    DestroyWindow(handle);
  }
  if (FParentControl) FParentControl->RemoveControl(this);
  for (TControl* child : FControls) child->FParentControl = nullptr;
}

TControl* TControl::ControlByHandle(HWND handle) {
  if (handle == nullptr || handle == reinterpret_cast<HWND>(-1)) return nullptr;
  for (TControl* control : ControlList())
    if (control->FHandle == handle) return control;
  return nullptr;
}

void TControl::Bind(HWND handle) {
  FHandle = handle;
  SetWindowLongPtrW(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ControlList().push_back(this);
}

void TControl::Unbind() {
  auto& list = ControlList();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  if (FHandle) SetWindowLongPtrW(FHandle, GWLP_USERDATA, 0);
}

void TControl::CreateParams(TWindowParams&) {}

void TControl::CreateHandle() {
  if (FHandle) return;
  TWindowParams params;
  params.Caption = PlainCaption();
  params.Style = WS_VISIBLE | WS_CLIPSIBLINGS | (FOwner ? WS_CHILD : 0);
  params.Size = TRect::FromSize(FOldPos.X, FOldPos.Y, FOldSize.cx, FOldSize.cy);
  params.WndParent = FOwner;
  params.WndClassName = win32::U16(ClassName());
  WNDCLASSEXW& windowClass = params.WindowClass;
  windowClass.cbSize = sizeof(windowClass);
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpfnWndProc = DefWindowProcW;
  const std::u16string caption = params.Caption;
  CreateParams(params);
  if (params.Caption != caption) FCaption = params.Caption;
  FOriginalWndProg = params.WindowClass.lpfnWndProc;
  RegisterToolkitClass(params);

  Creating().Set(this);
  CreateWindowExW(params.ExStyle, win32::W(params.WndClassName), win32::W(params.Caption), params.Style,
                  ToDevice(params.Size.Left), ToDevice(params.Size.Top),
                  ToDevice(params.Size.Right) - ToDevice(params.Size.Left),
                  ToDevice(params.Size.Bottom) - ToDevice(params.Size.Top), params.WndParent, params.WndMenu, params.WindowClass.hInstance,
                  params.Param);
  Creating().Set(nullptr);
  // A font set before the window existed (by a constructor) reaches the new window now.
  SendWindowFont();
}

void TControl::DestroyHandle() {
  if (FHandle) DestroyWindow(FHandle);
  FHandle = nullptr;
}

LRESULT TControl::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam) {
  TMessage message{msg, wParam, lParam, 0};
  WndProc(message);
  return message.Result;
}

LRESULT TControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) { return Dispatch(msg, wParam, lParam); }

void TControl::WndProc(TMessage& message) {
  switch (message.Msg) {
    case WM_MOUSEMOVE:
      if (!FMouseAtControl && FHandle) {
        FMouseAtControl = true;
        Perform(CM_MOUSEENTER, 0, 0);
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_LEAVE;
        track.hwndTrack = FHandle;
        track.dwHoverTime = HOVER_DEFAULT;
        TrackMouseEvent(&track);
      }
      break;
    case WM_MOUSELEAVE:
      FMouseAtControl = false;
      Perform(CM_MOUSELEAVE, 0, 0);
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:  // the second press of a quick pair (the classes have CS_DBLCLKS)
      FMouseIsPressed = true;
      break;
    default:
      break;
  }
  HandleMessage(message);
}

void TControl::HandleMessage(TMessage& message) {
  switch (message.Msg) {
    case WM_CANCELMODE:
      // A menu or dialog took the mouse: a press in progress is over.
      FMouseIsPressed = false;
      Invalidate();
      DefaultHandler(message);
      return;
    case WM_LBUTTONUP: {
      // A click needs the press on this control too (and the mouse never left it in between):
      // releasing a drag that began elsewhere does not click.
      const bool pressedHere = std::exchange(FMouseIsPressed, false);
      DefaultHandler(message);
      if (!pressedHere) return;
      const TPoint point = PointOf(message.LParam);
      if (Perform(CM_CLICKTEST, 0, reinterpret_cast<LPARAM>(&point))) Click();
      return;
    }
    case WM_MOUSEMOVE: {
      DefaultHandler(message);
      const TPoint point = PointOf(message.LParam);
      Perform(CM_MOUSEMOVE, 0, reinterpret_cast<LPARAM>(&point));
      return;
    }
    case CM_MOUSEENTER:
    case CM_TEXTCHANGED:
      return;
    case CM_MOUSELEAVE:
      FMouseIsPressed = false;
      return;
    case CM_MOUSEMOVE:
      if (FOnMouseMoveEvent) FOnMouseMoveEvent(*this, NotifiedPoint(message).X, NotifiedPoint(message).Y);
      return;
    case CM_CLICKTEST:
      message.Result = 1;
      return;
    case CM_SETENABLED:
      if (FHandle) EnableWindow(FHandle, message.WParam != 0);
      return;
    case CM_SETVISIBLE:
      if (message.WParam != 0)
        Show();
      else
        Hide();
      return;
    case WM_SIZE:
    case WM_MOVE:
    case WM_SHOWWINDOW:
      DefaultHandler(message);
      if (UpdateCount() == 0 && FOwner) RequestOwnerRealign();
      return;
    case WM_PAINT:
      PaintMessage(message);
      return;
    case WM_NCPAINT:
      DefaultHandler(message);
      NonClientPaintMessage();
      message.Result = 0;
      return;
    case WM_GETFONT:
      if (!FWindowFont) break;
      message.Result = reinterpret_cast<LRESULT>(FWindowFont->Handle());
      return;
    case WM_PRINTCLIENT:
      if (FCustomPaint) break;
      Paint(message, reinterpret_cast<HDC>(message.WParam));
      message.Result = 0;
      return;
    case WM_NCDESTROY:
      Unbind();
      DefaultHandler(message);
      FOriginalWndProg = nullptr;
      FHandle = nullptr;
      FMouseAtControl = false;
      FMouseIsPressed = false;
      return;
    case CM_REALIGN:
      RealignMessage();
      return;
    case CM_LOCALIZE:
      LocalizeMessage();
      return;
    case CM_NOTIFYCHILDREN:
      for (TControl* child : std::vector<TControl*>(FControls)) child->Perform(message.Msg, message.WParam, message.LParam);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      DefaultHandler(message);
      if (FocusStopCount() > 0) FocusChanged();
      return;
    case WM_GETOBJECT:
      // The object id is a DWORD in lParam.
      if (static_cast<LONG>(static_cast<DWORD>(message.LParam)) == OBJID_CLIENT && AccessibleItem(0)) {
        message.Result = AnswerGetObject(FHandle, message.WParam, message.LParam);
        if (message.Result > 0) return;
      }
      break;
    case CM_ACCESSIBLEACTION:
      if (message.WParam == 0 && FocusStopCount() > 0 && Enabled()) ActivateStop(0);
      return;
    case CM_PLAINCAPTION:
      AskedText(message) = FCaption;
      return;
    case CM_FOCUSSTOPCOUNT:
    case CM_ACCESSIBLECHILDCOUNT:
      message.Result = 0;
      return;
    case CM_FOCUSSTOPKIND:
      message.Result = static_cast<LRESULT>(TFocusKind::fkButton);
      return;
    case CM_ACTIVATESTOP:
      Click();
      return;
    case CM_ACCESSIBLEITEM: {
      auto& item = AskedItem(message);
      if (message.WParam != 0 || FocusStopCount() == 0) return;
      const TFocusKind kind = FocusStopKind(0);
      item.emplace();
      item->Name = AccessibleName(FCaption);
      item->Role = AccessibleRole(kind);
      item->State = AccessibleState(kind, Enabled(), Focused(), false);
      item->DefaultAction = kind == TFocusKind::fkDropDownButton ? u"Open" : u"Press";
      return;
    }
    case CM_CTLCOLOR: {
      // A native child paints its background in this control's colour, not in white.
      if (FTransparent) SetBkMode(reinterpret_cast<HDC>(message.WParam), TRANSPARENT);
      const HBRUSH brush = BackgroundBrush();
      message.Result = reinterpret_cast<LRESULT>(brush ? brush : GetStockObject(WHITE_BRUSH));
      return;
    }
    default:
      break;
  }
  DefaultHandler(message);
}

void TControl::DefaultHandler(TMessage& message) {
  if (message.Msg >= WM_CTLCOLORMSGBOX && message.Msg <= WM_CTLCOLORSTATIC) {
    message.Result = Perform(CM_CTLCOLOR, message.WParam, message.LParam);
    return;
  }
  if (!FHandle) return;
  message.Result = FOriginalWndProg
                       ? CallWindowProcW(FOriginalWndProg, FHandle, message.Msg, message.WParam, message.LParam)
                       : DefWindowProcW(FHandle, message.Msg, message.WParam, message.LParam);
}

void TControl::PaintMessage(TMessage& message) {
  if (FCustomPaint) {
    DefaultHandler(message);
    return;
  }
  PAINTSTRUCT paint{};
  const HDC dc = BeginPaint(FHandle, &paint);
  if (!dc) return;
  const RECT& area = paint.rcPaint;
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (FDoubleBuffered && width > 0 && height > 0) {
    // Paint into a bitmap of the invalid area whose origin is the area's corner, then copy it.
    const HDC memory = CreateCompatibleDC(dc);
    const HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (memory && bitmap) {
      const HGDIOBJ old = SelectObject(memory, bitmap);
      SetWindowOrgEx(memory, area.left, area.top, nullptr);
      Paint(message, memory);
      BitBlt(dc, area.left, area.top, width, height, memory, area.left, area.top, SRCCOPY);
      SelectObject(memory, old);
    } else {
      Paint(message, dc);
    }
    if (bitmap) DeleteObject(bitmap);
    if (memory) DeleteDC(memory);
  } else {
    Paint(message, dc);
  }
  EndPaint(FHandle, &paint);
  message.Result = 0;
}

void TControl::Paint(TMessage& message, HDC dc) {
  message.WParam = reinterpret_cast<WPARAM>(dc);
  DefaultHandler(message);
}

void TControl::PaintNonClient(TCanvas&, const TRect&) {}

void TControl::NonClientPaintMessage() {
  RECT window{};
  RECT client{};
  if (!GetWindowRect(FHandle, &window) || !::GetClientRect(FHandle, &client)) return;
  MapWindowPoints(FHandle, HWND_DESKTOP, reinterpret_cast<POINT*>(&client), 2);
  if (EqualRect(&window, &client)) return;
  OffsetRect(&client, -window.left, -window.top);
  const HDC dc = GetWindowDC(FHandle);
  if (!dc) return;
  ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);
  {
    TCanvas canvas(dc);
    const TDpiScale scale = TDpiScale::System();
    PaintNonClient(canvas, {0, 0, scale.UnscaleExtent(window.right - window.left),
                            scale.UnscaleExtent(window.bottom - window.top)});
  }
  ReleaseDC(FHandle, dc);
}

HBRUSH TControl::BackgroundBrush() {
  if (!FBrush) FBrush.reset(CreateSolidBrush(PaintColor(FBackgroundColor)));
  return FBrush.get();
}

void TControl::RequestOwnerRealign() {
  // One pending CM_REALIGN per control: the changes a queued re-align will see anyway ask for no
  // second one, so size, paint-time auto-size and realign settle instead of feeding each other.
  TControl* owner = ControlByHandle(FOwner);
  if (owner) {
    if (owner->FRealignPending) return;
    owner->FRealignPending = true;
  }
  if (!PostMessageW(FOwner, CM_REALIGN, 0, 0) && owner) owner->FRealignPending = false;
}

void TControl::RealignMessage() {
  // Still marked pending while it runs: the children moved by this pass need no further pass.
  FRealignPending = true;
  Realign();
  FRealignPending = false;
  if (UpdateCount() == 0 && FOwner) RequestOwnerRealign();
}

void TControl::Realign() {
  if (vcl::Realign(FLayout) && FOwner) SendMessageW(FOwner, CM_REALIGN, 0, 0);
}

void TControl::LocalizeMessage() {
  if (!FName.empty() && FName != win32::U16(ClassName()))
    SetCaption(project::TLocalizer::GetStringsTable()->GetValueByName(FName));
  for (TControl* child : std::vector<TControl*>(FControls)) child->Perform(CM_LOCALIZE, 0, 0);
}

void TControl::SetCaption(const std::u16string& caption) {
  if (caption == FCaption) return;
  FCaption = caption;
  Perform(CM_TEXTCHANGED, 0, 0);
  UpdateWindowText();
  Invalidate();
  SyncMouse();
}

void TControl::UpdateWindowText() {
  // Straight to the default procedure: the text is only the control's name for assistive
  // technology; a system class (STATIC) would paint it itself.
  if (FHandle)
    DefWindowProcW(FHandle, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(win32::W(PlainCaption())));
}

void TControl::SetFont(const TFontDesc& font) {
  if (font == FFont && FFontAssigned) return;
  FFont = font;
  FFontAssigned = true;
  SendWindowFont();
  Invalidate();
}

void TControl::SendWindowFont() {
  if (!FHandle || !FFontAssigned) return;
  if (FWindowFont && SameGlyphs(FWindowFont->Desc(), FFont)) {
    FWindowFont->SetDesc(FFont);  // a colour alone: the handle stays
    SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(FWindowFont->Handle()), TRUE);
    return;
  }
  // The window lets go of the old handle before it is deleted.
  auto font = std::make_unique<TFont>(FFont);
  SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(font->Handle()), TRUE);
  FWindowFont = std::move(font);
}

void TControl::SetParentWindow(HWND owner) {
  if (FHandle) SetParent(FHandle, owner);
  FOwner = owner;
}

namespace {
// The window's rectangle in device pixels, in its owner's client coordinates.
RECT DeviceWindowRect(HWND window, HWND owner) {
  RECT rect{};
  if (!window) return rect;
  GetWindowRect(window, &rect);
  if (owner) MapWindowPoints(HWND_DESKTOP, owner, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}
}  // namespace

TRect TControl::WindowRect() const {
  const RECT rect = DeviceWindowRect(FHandle, FOwner);
  return TRect::FromSize(FromDevice(rect.left), FromDevice(rect.top), FromDevice(rect.right - rect.left),
                         FromDevice(rect.bottom - rect.top));
}

int32_t TControl::Left() const { return FromDevice(DeviceWindowRect(FHandle, FOwner).left); }
int32_t TControl::Top() const { return FromDevice(DeviceWindowRect(FHandle, FOwner).top); }
int32_t TControl::Width() const {
  const RECT rect = DeviceWindowRect(FHandle, FOwner);
  return FromDevice(rect.right - rect.left);
}
int32_t TControl::Height() const {
  const RECT rect = DeviceWindowRect(FHandle, FOwner);
  return FromDevice(rect.bottom - rect.top);
}

// Every edge is scaled on its own (the size is the difference of the scaled edges), so controls
// that meet at 96 DPI meet on the device too, and a row along an owner's bottom ends exactly there
// instead of a rounding pixel past it.
void TControl::SetDeviceBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  const int32_t x = ToDevice(left);
  const int32_t y = ToDevice(top);
  SetWindowPos(FHandle, HWND_TOP, x, y, ToDevice(left + width) - x, ToDevice(top + height) - y, SWP_NOACTIVATE);
}

void TControl::SetPosition(int32_t left, int32_t top) {
  if (!FHandle) return;
  SetDeviceBounds(left, top, Width(), Height());
  SyncMouse();
}

void TControl::SetSize(int32_t width, int32_t height) {
  if (!FHandle) return;
  // The window stays where it is (a form the user moved may sit between two 96-DPI positions).
  const RECT rect = DeviceWindowRect(FHandle, FOwner);
  const int32_t left = FromDevice(rect.left);
  const int32_t top = FromDevice(rect.top);
  SetWindowPos(FHandle, HWND_TOP, 0, 0, ToDevice(left + width) - ToDevice(left), ToDevice(top + height) - ToDevice(top),
               SWP_NOMOVE | SWP_NOACTIVATE);
  SyncMouse();
}

void TControl::SetLeft(int32_t value) {
  if (value != Left()) SetPosition(value, Top());
}
void TControl::SetTop(int32_t value) {
  if (value != Top()) SetPosition(Left(), value);
}
void TControl::SetWidth(int32_t value) {
  value = FConstraints.ApplyToWidth(value);
  if (value != Width()) SetSize(value, Height());
}
void TControl::SetHeight(int32_t value) {
  value = FConstraints.ApplyToHeight(value);
  if (value != Height()) SetSize(Width(), value);
}

void TControl::SetBounds(int32_t left, int32_t top, int32_t width, int32_t height) {
  if (!FHandle) return;
  width = FConstraints.ApplyToWidth(width);
  height = FConstraints.ApplyToHeight(height);
  SetDeviceBounds(left, top, width, height);
  SyncMouse();
}

void TControl::SyncMouse() {
  if (!FHandle) return;
  POINT cursor{};
  if (!GetCursorPos(&cursor) || WindowFromPoint(cursor) != FHandle) return;
  ScreenToClient(FHandle, &cursor);
  Perform(WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
}

bool TControl::Visible() const {
  return FHandle && (GetWindowLongPtrW(FHandle, GWL_STYLE) & WS_VISIBLE) != 0;
}

bool TControl::Enabled() const { return FHandle && IsWindowEnabled(FHandle); }

void TControl::SetBackgroundColor(TColor color) {
  if (color == FBackgroundColor) return;
  FBackgroundColor = color;
  FBrush.reset();
  Invalidate();
}

void TControl::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  Invalidate();
}

void TControl::AddControl(TControl* child) {
  if (!child || child->FParentControl == this) return;
  if (child->FParentControl) child->FParentControl->RemoveControl(child);
  FControls.push_back(child);
  child->FParentControl = this;
}

void TControl::RemoveControl(TControl* child) {
  const auto it = std::find(FControls.begin(), FControls.end(), child);
  if (it == FControls.end()) return;
  FControls.erase(it);
  child->FParentControl = nullptr;
}

std::vector<ILayoutItem*> TControl::TLayoutView::Children() const {
  std::vector<ILayoutItem*> items;
  items.reserve(FControl.FControls.size());
  for (TControl* child : FControl.FControls) items.push_back(&child->FLayout);
  return items;
}

void TControl::BringToTop() {
  if (FHandle) SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TControl::Invalidate() {
  if (FHandle) InvalidateRect(FHandle, nullptr, FALSE);
}

void TControl::UpdateChildControls(bool recursive) {
  for (TControl* child : FControls) {
    if (child->FHandle) UpdateWindow(child->FHandle);
    if (recursive) child->UpdateChildControls(true);
  }
}

void TControl::InvalidateNC() {
  if (FHandle)
    SetWindowPos(FHandle, nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void TControl::Click() {
  // From a copy: the handler may free this control.
  if (auto handler = FOnClick) handler(*this);
}

void TControl::Show() {
  if (FHandle) ShowWindow(FHandle, SW_SHOW);
}

void TControl::Hide() {
  if (FHandle) ShowWindow(FHandle, SW_HIDE);
}

void TControl::SetFocusStop(int32_t stop) {
  if (!FHandle || stop < 0 || stop >= FocusStopCount()) return;
  const bool moved = stop != FFocusStop;
  FFocusStop = stop;
  if (GetFocus() != FHandle)
    SetFocus(FHandle);
  else if (moved)
    FocusChanged();
}

int32_t TControl::FocusedStop() const { return Focused() ? FFocusStop : -1; }

bool TControl::Focused() const { return FHandle && GetFocus() == FHandle; }

std::u16string TControl::PlainCaption() const {
  std::u16string text;
  Ask(CM_PLAINCAPTION, 0, reinterpret_cast<LPARAM>(&text));
  return text;
}

std::optional<TControl::TAccessibleItem> TControl::AccessibleItem(int32_t child) const {
  std::optional<TAccessibleItem> item;
  Ask(CM_ACCESSIBLEITEM, static_cast<WPARAM>(child), reinterpret_cast<LPARAM>(&item));
  return item;
}

TRect TControl::GetClientRect() const {
  RECT rect{};
  if (!FHandle || !::GetClientRect(FHandle, &rect)) return {};
  // Rounded up, so that painting the whole client rectangle covers every device pixel.
  const TDpiScale scale = TDpiScale::System();
  return {0, 0, scale.UnscaleExtent(rect.right), scale.UnscaleExtent(rect.bottom)};
}

}  // namespace vcl::win
