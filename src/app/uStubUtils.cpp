/*
 * Fills in the registered window message IDs that the stub's windows share. RegisterWindowMessageW
 * gives every process the same ID for the same name, so offer windows of other programs can
 * exchange these messages with the stub.
 */
#include "uStubUtils.h"

#include <string>

#include "Stub/uConsts.h"

namespace app {

// Each ID stays 0 until RegisterStubMessages runs, and a failed registration also leaves 0.
UINT WM_STUB_OFFER_SHOW = 0;
UINT WM_STUB_OFFER_CLOSE = 0;
UINT WM_STUB_OFFER_CLOSED = 0;
UINT WM_STUB_OFFER_UPDATE = 0;
UINT WM_STUB_OFFER_RESIZE = 0;
UINT WM_TASKBAR_BUTTON_CREATED = 0;
UINT WM_STUB_INSTANCE = 0;

void RegisterStubMessages() {
  WM_STUB_OFFER_SHOW = RegisterWindowMessageW(L"TStubUtils-{9531985D-5D9D-49F8-9818-E811892F902B}");
  WM_STUB_OFFER_CLOSE = RegisterWindowMessageW(L"TStubUtils-{36F675CC-81E7-4EF5-A8E2-5D940ED90475}");
  WM_STUB_OFFER_CLOSED = RegisterWindowMessageW(L"TStubUtils-{6B0D549B-6F03-475A-9600-A35A099950D8}");
  WM_STUB_OFFER_UPDATE = RegisterWindowMessageW(L"TStubUtils-{8D116ECE-1738-47D9-BD9C-172411E20B8F}");
  win32::RegisterStubValueMessages();
  WM_STUB_OFFER_RESIZE = RegisterWindowMessageW(L"TStubUtils-{0FD630F1-F29D-4DA9-953F-48F1A09F76B5}");
  WM_TASKBAR_BUTTON_CREATED = RegisterWindowMessageW(L"TaskbarButtonCreated");
  const std::u16string instanceName(stub::StubInstanceName);
  // The cast works because char16_t and wchar_t are both 16-bit UTF-16 units on Windows.
  WM_STUB_INSTANCE = RegisterWindowMessageW(reinterpret_cast<const wchar_t*>(instanceName.c_str()));
}

}  // namespace app
