// An offer of another program, for the setup window's tests. It finds the setup's offers window
// through the main window's value query 2, asks to be shown inside the setup window and checks
// what the protocol promises. The exit code tells which check failed (0: all held).
//
//   offer_program full <main window> <hold ms>  show, count the updates for hold ms (at least 1.2 s),
//                                               resize twice, close, expect CLOSED (modal result 7, 1)
//   offer_program hold <main window>            show, then wait until the setup closes the offer:
//                                               expect CLOSED (modal result 2, 0)
//   offer_program refused <main window> <event> signal the event, then ask to be shown: expect 0
//   offer_program vanish <main window>          show, then end without closing (the window goes)
//   offer_program show <main window> <ms> [<file>]
//                                               show for ms, then close (result 1); with a file, add
//                                               the setup window's screen rectangle "x y w h" to it
//                                               once the offer is in place and again once it closed
//                                               (for screenshots)
//   offer_program close-setup <main window>     post WM_CLOSE to the setup window, wait until it is gone
//
// The main window is a decimal handle; 0 finds the window of class "TMainForm", waiting up to 30 s
// for it and for its offers window.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

enum ExitCode : int {
  kOk = 0,
  kBadArguments = 2,
  kNoOffersWindow = 3,
  kShowRefused = 4,
  kNoContainer = 5,
  kTooFewUpdates = 6,
  kResizeRefused = 7,
  kFormNotFitted = 8,
  kFormGrew = 9,
  kCloseRefused = 10,
  kNoClosed = 11,
  kWrongClosed = 12,
  kStillInContainer = 13,
  kShowNotRefused = 14,
  kTooManyUpdates = 15,
};

struct Messages {
  UINT getValue = RegisterWindowMessageW(L"TStubUtils-{90C192CF-D3AC-44AF-8F21-DDB66CAD4A26}");
  UINT show = RegisterWindowMessageW(L"TStubUtils-{9531985D-5D9D-49F8-9818-E811892F902B}");
  UINT close = RegisterWindowMessageW(L"TStubUtils-{36F675CC-81E7-4EF5-A8E2-5D940ED90475}");
  UINT closed = RegisterWindowMessageW(L"TStubUtils-{6B0D549B-6F03-475A-9600-A35A099950D8}");
  UINT update = RegisterWindowMessageW(L"TStubUtils-{8D116ECE-1738-47D9-BD9C-172411E20B8F}");
  UINT resize = RegisterWindowMessageW(L"TStubUtils-{0FD630F1-F29D-4DA9-953F-48F1A09F76B5}");
};

struct OfferState {
  Messages messages;
  HWND container = nullptr;
  int updates = 0;
  bool closedSeen = false;
  WPARAM closedResult = 0;
  LPARAM closedByCallBack = -1;
};
OfferState g_offer;

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  HBRUSH background = CreateSolidBrush(RGB(0xEE, 0xF4, 0xFB));
  FillRect(dc, &client, background);
  DeleteObject(background);
  RECT band{client.left, client.top, client.right, client.top + 6};
  HBRUSH accent = CreateSolidBrush(RGB(0x1F, 0x6F, 0xB5));
  FillRect(dc, &band, accent);
  DeleteObject(accent);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0x20, 0x2A, 0x36));
  HFONT title = CreateFontW(-22, 0, 0, 0, FW_SEMIBOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma");
  HFONT body = CreateFontW(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, CLEARTYPE_QUALITY, 0, L"Tahoma");
  HGDIOBJ old = SelectObject(dc, title);
  RECT text{client.left + 24, client.top + 24, client.right - 24, client.bottom - 24};
  DrawTextW(dc, L"Sample partner offer", -1, &text, DT_LEFT | DT_TOP | DT_SINGLELINE);
  SelectObject(dc, body);
  text.top += 40;
  DrawTextW(dc,
            L"This panel belongs to another program. It is shown inside the setup window while the "
            L"installation goes on, and the window comes back as it was when the panel closes.",
            -1, &text, DT_LEFT | DT_TOP | DT_WORDBREAK);
  SelectObject(dc, old);
  DeleteObject(title);
  DeleteObject(body);
  EndPaint(window, &ps);
}

LRESULT CALLBACK OfferProc(HWND window, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == g_offer.messages.show) {
    // The setup made this window a child of its container: it becomes a child window at its origin.
    g_offer.container = reinterpret_cast<HWND>(wParam);
    SetWindowLongPtrW(window, GWL_STYLE, (GetWindowLongPtrW(window, GWL_STYLE) & ~WS_POPUP) | WS_CHILD);
    SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    return 1;
  }
  if (msg == g_offer.messages.update) {
    ++g_offer.updates;
    return 0;
  }
  if (msg == g_offer.messages.closed) {
    g_offer.closedSeen = true;
    g_offer.closedResult = wParam;
    g_offer.closedByCallBack = lParam;
    return 0;
  }
  if (msg == WM_PAINT) {
    Paint(window);
    return 0;
  }
  return DefWindowProcW(window, msg, wParam, lParam);
}

void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= milliseconds) return;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - elapsed, QS_ALLINPUT);
  }
}

bool PumpUntilClosed(DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (!g_offer.closedSeen && GetTickCount() - start < timeoutMs) PumpFor(20);
  return g_offer.closedSeen;
}

HWND CreateOfferWindow(int width, int height) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.lpfnWndProc = OfferProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = L"GearwiseTestOffer";
  RegisterClassExW(&wc);
  return CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"Offer", WS_POPUP | WS_CLIPCHILDREN, 0, 0, width,
                         height, nullptr, nullptr, wc.hInstance, nullptr);
}

SIZE WindowSize(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

int Full(HWND mainWindow, HWND offers, DWORD holdMs) {
  HWND offer = CreateOfferWindow(420, 210);
  if (SendMessageW(offers, g_offer.messages.show, reinterpret_cast<WPARAM>(offer), 0) != 1) return kShowRefused;
  if (g_offer.container == nullptr || GetParent(offer) != g_offer.container) return kNoContainer;

  const DWORD shownAt = GetTickCount();
  PumpFor(holdMs < 1200 ? 1200 : holdMs);
  // About every 450 ms: two at the very least in 1.2 s, however loaded the machine is, and never
  // more than the ticks that fit in the time (a timer is late, never early), give or take the odd
  // extra tell when the setup window moves.
  if (g_offer.updates < 2) return kTooFewUpdates;
  if (g_offer.updates > static_cast<int>((GetTickCount() - shownAt) / 450) + 2) return kTooManyUpdates;

  // Taller and wider: the setup window takes the new width; a second fit keeps its height.
  SetWindowPos(offer, nullptr, 0, 0, 460, 240, SWP_NOMOVE | SWP_NOZORDER);
  if (SendMessageW(offers, g_offer.messages.resize, 0, 0) != 1) return kResizeRefused;
  PumpFor(100);
  const SIZE afterFirst = WindowSize(mainWindow);
  if (afterFirst.cx != 460 + 2) return kFormNotFitted;
  if (SendMessageW(offers, g_offer.messages.resize, 0, 0) != 1) return kResizeRefused;
  PumpFor(100);
  if (WindowSize(mainWindow).cy != afterFirst.cy) return kFormGrew;

  if (SendMessageW(offers, g_offer.messages.close, 7, 0) != 1) return kCloseRefused;
  if (!PumpUntilClosed(10000)) return kNoClosed;
  if (g_offer.closedResult != 7 || g_offer.closedByCallBack != 1) return kWrongClosed;
  if (GetParent(offer) == g_offer.container) return kStillInContainer;
  DestroyWindow(offer);
  return kOk;
}

int Hold(HWND offers) {
  HWND offer = CreateOfferWindow(400, 200);
  if (SendMessageW(offers, g_offer.messages.show, reinterpret_cast<WPARAM>(offer), 0) != 1) return kShowRefused;
  if (!PumpUntilClosed(30000)) return kNoClosed;
  if (g_offer.closedResult != 2 || g_offer.closedByCallBack != 0) return kWrongClosed;
  if (GetParent(offer) == g_offer.container) return kStillInContainer;
  DestroyWindow(offer);
  return kOk;
}

int Vanish(HWND offers) {
  HWND offer = CreateOfferWindow(400, 200);
  if (SendMessageW(offers, g_offer.messages.show, reinterpret_cast<WPARAM>(offer), 0) != 1) return kShowRefused;
  PumpFor(500);
  return kOk;  // the process ends with its window still shown in the setup
}

// Writes the window's screen rectangle "x y w h" as the next line of the file.
bool AppendWindowRect(const wchar_t* fileName, HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  char line[64];
  const int length = wsprintfA(line, "%ld %ld %ld %ld\n", r.left, r.top, r.right - r.left, r.bottom - r.top);
  HANDLE file = CreateFileW(fileName, FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool ok = WriteFile(file, line, static_cast<DWORD>(length), &written, nullptr) && written == DWORD(length);
  CloseHandle(file);
  return ok;
}

int ShowFor(HWND mainWindow, HWND offers, DWORD milliseconds, const wchar_t* rectFile) {
  // As wide as the setup's page, as an offer made for it would be.
  HWND offer = CreateOfferWindow(549, 200);
  if (SendMessageW(offers, g_offer.messages.show, reinterpret_cast<WPARAM>(offer), 0) != 1) return kShowRefused;
  PumpFor(300);  // the setup window lays itself out and paints
  if (rectFile != nullptr && !AppendWindowRect(rectFile, mainWindow)) return kBadArguments;
  PumpFor(milliseconds);
  if (!g_offer.closedSeen) {
    if (SendMessageW(offers, g_offer.messages.close, 1, 0) != 1) return kCloseRefused;
    if (!PumpUntilClosed(10000)) return kNoClosed;
  }
  DestroyWindow(offer);
  PumpFor(300);
  if (rectFile != nullptr && !AppendWindowRect(rectFile, mainWindow)) return kBadArguments;
  return kOk;
}

int Refused(HWND offers, const wchar_t* eventName) {
  HWND offer = CreateOfferWindow(400, 200);
  if (HANDLE asking = OpenEventW(EVENT_MODIFY_STATE, FALSE, eventName)) {
    SetEvent(asking);
    CloseHandle(asking);
  }
  if (SendMessageW(offers, g_offer.messages.show, reinterpret_cast<WPARAM>(offer), 0) != 0) return kShowNotRefused;
  DestroyWindow(offer);
  return kOk;
}

int CloseSetup(HWND mainWindow) {
  PostMessageW(mainWindow, WM_CLOSE, 0, 0);
  for (int tries = 0; tries < 300 && IsWindow(mainWindow); ++tries) Sleep(100);
  return IsWindow(mainWindow) ? kNoClosed : kOk;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) return kBadArguments;
  const std::wstring mode = argv[1];
  HWND mainWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(_wcstoui64(argv[2], nullptr, 10)));
  const bool findIt = mainWindow == nullptr;
  HWND offers = nullptr;
  for (int tries = 0; tries < (findIt ? 300 : 1); ++tries) {
    if (findIt) mainWindow = FindWindowW(L"TMainForm", nullptr);
    // Pointer-sized: the answer is a window handle.
    if (mainWindow) offers = reinterpret_cast<HWND>(SendMessageW(mainWindow, g_offer.messages.getValue, 2, 0));
    if (offers != nullptr && IsWindow(offers)) break;
    if (findIt) Sleep(100);
  }
  if (mode == L"close-setup") return mainWindow ? CloseSetup(mainWindow) : kNoOffersWindow;
  if (offers == nullptr || !IsWindow(offers)) return kNoOffersWindow;

  if (mode == L"full") return Full(mainWindow, offers, argc > 3 ? static_cast<DWORD>(_wtoi(argv[3])) : 0);
  if (mode == L"hold") return Hold(offers);
  if (mode == L"vanish") return Vanish(offers);
  if (mode == L"show" && argc > 3)
    return ShowFor(mainWindow, offers, static_cast<DWORD>(_wtoi(argv[3])), argc > 4 ? argv[4] : nullptr);
  if (mode == L"refused" && argc > 3) return Refused(offers, argv[3]);
  return kBadArguments;
}
