// The toolkit's gallery: shows each scene (Scene.h) in a window of its own at the top left of the
// screen, waits until the screen shows it, and writes what the screen shows into <folder>\<scene>.png.
//
//   vcl_gallery.exe <folder> [scene...]
//
// Exit code: 0 when every picture was written, 1 otherwise.
#include <windows.h>

#include <cstdio>
#include <string>

#include "Capture.h"
#include "Pump.h"
#include "Scene.h"
#include "Watchdog.h"
#include "Win32ResourceStore.h"
#include "win32/Vcl/EmbeddedFont.h"

namespace gallery {

std::vector<TScene>& Scenes() {
  static std::vector<TScene> scenes;
  return scenes;
}

int Scaled(int px) {
  static const int dpi = [] {
    const HDC screen = GetDC(nullptr);
    const int value = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return value > 0 ? value : 96;
  }();
  return MulDiv(px, dpi, 96);
}

vcltest::TPixels CaptureWithOpenMenu(HWND host, const std::function<void()>& openMenu) {
  RECT hostRect{};
  GetWindowRect(host, &hostRect);
  vcltest::TPixels pixels;
  {  // the watchdog's thread has ended when it goes
    vcltest::TWindowWatchdog watchdog(
        vcltest::kMenuWindowClass,
        [&](HWND menuWindow) {
          RECT menuRect{};
          GetWindowRect(menuWindow, &menuRect);
          RECT both{};
          UnionRect(&both, &hostRect, &menuRect);
          pixels = vcltest::CaptureScreen(both);
          vcltest::CloseMenu()(menuWindow);
        },
        400);
    openMenu();
  }
  return pixels;
}

namespace {

constexpr wchar_t kHostClass[] = L"VclGalleryHost";
constexpr int kLeft = 40;
constexpr int kTop = 40;

void RegisterHostClass() {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = CreateSolidBrush(RGB(0xFA, 0xFA, 0xFA));  // the page colour
  windowClass.lpszClassName = kHostClass;
  RegisterClassExW(&windowClass);
}

bool TakeScene(const TScene& scene, const std::wstring& folder) {
  const std::wstring title = L"Gallery: " + scene.Name;
  const HWND host = CreateWindowExW(0, kHostClass, title.c_str(), WS_POPUP | WS_CLIPCHILDREN, kLeft, kTop,
                                    Scaled(scene.Width), Scaled(scene.Height), nullptr, nullptr,
                                    GetModuleHandleW(nullptr), nullptr);
  if (host == nullptr) return false;
  TSceneObjects objects;
  if (scene.Build) scene.Build(host, objects);
  if (scene.Width > 0 && scene.Height > 0) {
    ShowWindow(host, SW_SHOWNOACTIVATE);
    UpdateWindow(host);
  }
  // Pixels reach the X screen some tens of milliseconds after painting.
  vcltest::PumpFor(400);
  vcltest::TPixels pixels;
  if (scene.Capture) {
    pixels = scene.Capture(host, objects);
  } else {
    RECT rect{};
    GetWindowRect(host, &rect);
    pixels = vcltest::CaptureScreen(rect);
  }
  objects.Keep.clear();
  DestroyWindow(host);
  vcltest::PumpPending();
  const std::wstring path = folder + L"\\" + scene.Name + L".png";
  const bool saved = vcltest::SavePng(pixels, path);
  fwprintf(saved ? stdout : stderr, L"%ls %ls\n", saved ? L"wrote" : L"could not write", path.c_str());
  return saved;
}

bool Wanted(const TScene& scene, int argc, wchar_t** argv) {
  if (argc <= 2) return true;
  for (int i = 2; i < argc; ++i) {
    if (scene.Name == argv[i]) return true;
  }
  return false;
}

}  // namespace
}  // namespace gallery

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    fwprintf(stderr, L"usage: vcl_gallery.exe <folder> [scene...]\n");
    return 2;
  }
  SetProcessDPIAware();
  // The window's own font, as the stub registers it.
  win32::Win32ResourceStore resources;
  const vcl::win::TEmbeddedFont font(resources);
  gallery::RegisterHostClass();
  CreateDirectoryW(argv[1], nullptr);
  bool allWritten = true;
  for (const gallery::TScene& scene : gallery::Scenes()) {
    if (gallery::Wanted(scene, argc, argv)) allWritten = gallery::TakeScene(scene, argv[1]) && allWritten;
  }
  return allWritten ? 0 : 1;
}
