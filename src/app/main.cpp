// Entry point of the stub.
#include <windows.h>

#include "BuildConfig.h"
#include "Stub/HostConfig.h"
#include "Stub/uGlobals.h"
#include "Win32Registry.h"
#include "Win32SystemEnvironment.h"

namespace {

constexpr wchar_t kMainFormClass[] = L"TMainForm";

LRESULT CALLBACK MainFormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      ShowWindow(window, SW_HIDE);
      PostQuitMessage(0);
      return 0;
    case WM_DESTROY:
      Globals::MainWindowHandle = 0;
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

// The main window exists hidden from start-up on; later stages give it its pages.
HWND CreateMainForm(HINSTANCE instance) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = MainFormProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  windowClass.lpszClassName = kMainFormClass;
  if (!RegisterClassExW(&windowClass)) return nullptr;
  return CreateWindowExW(0, kMainFormClass, L"Gearwise Setup", WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT, 551, 300,
                         nullptr, nullptr, instance, nullptr);
}

int RunMessageLoop() {
  MSG message;
  BOOL result;
  while ((result = GetMessageW(&message, nullptr, 0, 0)) != 0) {
    if (result == -1) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  win32::Win32SystemEnvironment environment;
  win32::Win32Registry registry;
  const HostConfig hosts{GEARWISE_WEB_HOST, GEARWISE_DOWNLOAD_HOST, GEARWISE_ANALYTICS_HOST};
  if (!Globals::Init(environment, registry, hosts)) return static_cast<int>(GetLastError());

  HWND mainForm = CreateMainForm(instance);
  if (!mainForm) return static_cast<int>(GetLastError());
  Globals::MainWindowHandle = reinterpret_cast<uintptr_t>(mainForm);

  const int exitCode = RunMessageLoop();
  DestroyWindow(mainForm);
  return exitCode;
}
