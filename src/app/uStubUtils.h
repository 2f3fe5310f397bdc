#pragma once
// The stub's registered window messages, registered once at module start-up and shared by the
// windows of the process (and, through the offers protocol, by offer windows of other programs).
#include <windows.h>

#include "StubValueMessages.h"

namespace app {

extern UINT WM_STUB_OFFER_SHOW;
extern UINT WM_STUB_OFFER_CLOSE;
extern UINT WM_STUB_OFFER_CLOSED;
extern UINT WM_STUB_OFFER_UPDATE;
// The value queries live in the Win32 layer, which also sends them (SendGetValue, SendSetValue).
using win32::WM_STUB_GET_VALUE;
using win32::WM_STUB_SET_VALUE;
extern UINT WM_STUB_OFFER_RESIZE;
extern UINT WM_TASKBAR_BUTTON_CREATED;
// The instance message (named like the instance mutex) a second stub broadcasts.
extern UINT WM_STUB_INSTANCE;

// Module start-up: registers the messages above, in their fixed order.
void RegisterStubMessages();

}  // namespace app
