/*
 * Keeps a layered shadow window for each TFormShadow, listed in a process-wide vector that
 * AllShadows exposes. The window is made with the object and given its size and cut-out shape by
 * UpdateSize. Render draws its pixels into a DIB once per size and pushes them with
 * UpdateLayeredWindow; moves only reposition the window. When the window is destroyed other than
 * by the destructor, WindowDestroyed posts a request to the object's own utility window.
 * ReceiveMessage then builds a new window after the destruction has finished and restores its
 * z-order, visibility, shape and picture.
 */
#include "FormShadow.h"

#include <algorithm>
#include <cstring>

#include "DIBCanvas.h"
#include "GdiObject.h"

namespace vcl::win {

namespace {

constexpr wchar_t kShadowClassName[] = L"TFormShadow";
// Only the FRequests window receives this id.
constexpr UINT kRecreateShadow = WM_APP + 1;

std::vector<TFormShadow*>& Shadows() {
  // A function-local static, made on first use.
  static std::vector<TFormShadow*> shadows;
  return shadows;
}

bool IsListed(const TFormShadow* shadow) {
  const auto& all = Shadows();
  return std::find(all.begin(), all.end(), shadow) != all.end();
}

bool RegisterShadowClass(WNDPROC procedure) {
  WNDCLASSW existing{};
  // The class is registered once per module; later calls find it and succeed.
  if (GetClassInfoW(GetModuleHandleW(nullptr), kShadowClassName, &existing)) return true;
  WNDCLASSW windowClass{};
  windowClass.style = CS_VREDRAW | CS_HREDRAW | CS_OWNDC;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kShadowClassName;
  return RegisterClassW(&windowClass) != 0;
}

}  // namespace

const std::vector<TFormShadow*>& TFormShadow::AllShadows() { return Shadows(); }

TFormShadow::TFormShadow(HWND form, int32_t shadowWidth, TShadowDirection direction)
    : FForm(form), FShadowWidth(std::max(shadowWidth, 0)), FDirection(direction) {
  // The request receiver is in place before the first window exists.
  FRequests.SetReceiver(this);
  CreateShadowWindow();
}

TFormShadow::~TFormShadow() {
  // Out of the list first, so the window's destruction does not ask for a new one.
  auto& all = Shadows();
  // Unlisted and marked as destroying before DestroyWindow, so WindowDestroyed posts no request
  // for a new window.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  FDestroying = true;
  FRequests.SetReceiver(nullptr);
  if (FHWND) DestroyWindow(FHWND);
  FHWND = nullptr;
}

void TFormShadow::CreateShadowWindow() {
  if (!RegisterShadowClass(ShadowWindowProc)) return;
  // Layered and transparent, so clicks pass through; a tool window that never activates.
  // FStoredRect is empty at first and holds the old window's rectangle when the window is made
  // again.
  FHWND = CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kShadowClassName,
                          L"", WS_POPUP, FStoredRect.left, FStoredRect.top, FStoredRect.right - FStoredRect.left,
                          FStoredRect.bottom - FStoredRect.top, GetDesktopWindow(), nullptr, GetModuleHandleW(nullptr),
                          nullptr);
  if (!FHWND) return;
  // The back pointer ShadowWindowProc uses to reach this object.
  SetWindowLongPtrW(FHWND, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  // The check keeps a re-created window from listing its shadow twice.
  if (!IsListed(this)) Shadows().push_back(this);
}

LRESULT CALLBACK TFormShadow::ShadowWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The default handling runs for every message and its result is returned unchanged.
  const LRESULT result = DefWindowProcW(window, message, wParam, lParam);
  auto* shadow = reinterpret_cast<TFormShadow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Messages that arrive before the back pointer is set, or that belong to a window this shadow no
  // longer owns, get no handling here.
  if (!shadow || shadow->FHWND != window) return result;
  switch (message) {
    case WM_DESTROY:
      shadow->WindowDestroyed();
      break;
    case WM_DISPLAYCHANGE:
      // Every shadow window gets this message and makes only itself again.
      GetWindowRect(window, &shadow->FStoredRect);
      ShowWindow(window, SW_HIDE);
      DestroyWindow(window);
      break;
    default:
      break;
  }
  return result;
}

void TFormShadow::WindowDestroyed() {
  // Clearing the pointer stops later messages from reaching the object. Dropping the bitmap makes
  // the new window render afresh.
  SetWindowLongPtrW(FHWND, GWLP_USERDATA, 0);
  FHWND = nullptr;
  FShadowBitmap.reset();
  if (FDestroying || !IsListed(this) || !FRequests.Handle()) return;
  PostMessageW(FRequests.Handle(), kRecreateShadow, 0, 0);
}

void TFormShadow::ReceiveMessage(win32::TMessage& message) {
  // Anything else sent to the request window gets the default handling.
  if (message.Msg != kRecreateShadow) {
    message.Result = DefWindowProcW(FRequests.Handle(), message.Msg, message.WParam, message.LParam);
    return;
  }
  message.Result = 0;
  // A request that arrives after a window already exists, or during destruction, does nothing.
  if (FHWND || FDestroying) return;
  CreateShadowWindow();
  if (!FHWND) return;
  SetWindowPos(FHWND, FForm, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  if (FVisible) ShowWindow(FHWND, SW_SHOWNOACTIVATE);
  // The region went with the old window.
  RECT form{};
  // The bitmap was dropped in WindowDestroyed, so UpdateSize cannot return early and rebuilds the
  // region and picture.
  if (FForm && GetWindowRect(FForm, &form)) {
    UpdateSize(form.right - form.left, form.bottom - form.top);
  } else {
    Render();
  }
}

void TFormShadow::SetVisible(bool visible) {
  if (visible == FVisible) return;
  FVisible = visible;
  // FVisible is kept even without a window, so a re-created window is shown to match it.
  if (FHWND) ShowWindow(FHWND, visible ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void TFormShadow::SetAlpha(uint8_t alpha) {
  if (alpha == FAlpha) return;
  FAlpha = alpha;
  // The new constant alpha takes effect through the layered update, without rendering the pixels
  // again.
  UpdateLayered();
}

void TFormShadow::UpdateZOrder() {
  if (!FHWND) return;
  // Inserting after the form places the shadow directly below it.
  SetWindowPos(FHWND, FForm, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void TFormShadow::UpdatePosition(int32_t x, int32_t y) {
  if (!FHWND) return;
  // The core offsets the shadow from the form's corner by the shadow width.
  const TPoint at = ShadowWindowPosition(x, y, FShadowWidth);
  SetWindowPos(FHWND, FForm, at.X, at.Y, 0, 0, SWP_NOSIZE | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void TFormShadow::UpdateSize(int32_t width, int32_t height) {
  if (!FHWND) return;
  const TSize size = ShadowWindowSize(width, height, FShadowWidth);
  RECT current{};
  GetWindowRect(FHWND, &current);
  // Both the size and an existing bitmap are required before skipping the work.
  if (current.right - current.left == size.cx && current.bottom - current.top == size.cy &&
      FShadowBitmap) {
    return;
  }
  const TShadowRegion shape = ShadowRegion(width, height, FShadowWidth, FDirection);
  UniqueHRgn region(CreateRoundRectRgn(shape.outer.Left, shape.outer.Top, shape.outer.Right, shape.outer.Bottom,
                                       shape.cornerEllipse, shape.cornerEllipse));
  UniqueHRgn cutout(CreateRectRgn(shape.formCutout.Left, shape.formCutout.Top, shape.formCutout.Right,
                                  shape.formCutout.Bottom));
  // The form's rectangle is cut out of the rounded shape. If either region failed, the uncut
  // shape, or none, is used.
  if (region && cutout) CombineRgn(region.get(), region.get(), cutout.get(), RGN_DIFF);
  SetWindowPos(FHWND, FForm, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOREDRAW | SWP_NOACTIVATE);
  // The window owns a region it accepted; one it refused is still ours to delete.
  if (region && SetWindowRgn(FHWND, region.get(), TRUE)) region.release();
  Render();
}

void TFormShadow::Render() {
  if (!FHWND) return;
  RECT r{};
  GetWindowRect(FHWND, &r);
  const int32_t w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return;
  // New pixels are made only for a new size. Moves and alpha changes reuse the bitmap, so
  // RenderCount counts sizes drawn.
  if (!FShadowBitmap || FShadowBitmap->Width() != w || FShadowBitmap->Height() != h) {
    auto bitmap = std::make_unique<TDIBCanvas>(w, h, nullptr);
    if (!bitmap->Handle()) return;
    const std::vector<uint32_t> pixels = RenderShadowPixels(w, h, FShadowWidth);
    // RenderShadowPixels returns w × h pixels, row after row. Each row goes to its own scan line
    // at 4 bytes per pixel.
    for (int32_t y = 0; y < h; ++y) {
      std::memcpy(bitmap->GetScanLine(y), pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(w),
                  static_cast<size_t>(w) * 4);
    }
    FShadowBitmap = std::move(bitmap);
    ++FRenderCount;
  }
  UpdateLayered();
}

void TFormShadow::UpdateLayered() {
  if (!FHWND || !FShadowBitmap) return;
  HDC source = FShadowBitmap->Handle();
  if (!source) return;
  RECT r{};
  GetWindowRect(FHWND, &r);
  POINT position{r.left, r.top};
  SIZE size{FShadowBitmap->Width(), FShadowBitmap->Height()};
  POINT origin{0, 0};
  // AC_SRC_ALPHA uses the bitmap's per-pixel alpha, with FAlpha as the constant alpha on top.
  BLENDFUNCTION blend{AC_SRC_OVER, 0, FAlpha, AC_SRC_ALPHA};
  // The window's current position is passed back, so the update repaints it without moving it.
  UpdateLayeredWindow(FHWND, nullptr, &position, &size, source, &origin, 0, &blend, ULW_ALPHA);
}

}  // namespace vcl::win
