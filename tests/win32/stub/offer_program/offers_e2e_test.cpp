// Offers against the built stub, end to end: the stub runs as its own process (with the local
// stand-in of the vendor's services), and the offer program (offer_program.exe, beside this test)
// finds its offers window through the main window's value query 2, as an offer of another program
// would.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "StubProcess.h"
#include "VendorService.h"

namespace {

using stubtest::StubProcess;
using stubtest::VendorService;

constexpr DWORD kProgramTimeoutMs = 60000;

bool WaitFor(const std::function<bool()>& done, DWORD milliseconds = 20000) {
  for (DWORD waited = 0; waited < milliseconds; waited += 50) {
    if (done()) return true;
    Sleep(50);
  }
  return done();
}

std::wstring ClassOf(HWND window) {
  wchar_t name[128] = {};
  GetClassNameW(window, name, 128);
  return name;
}

// A window procedure's calling convention (stdcall on i686), which a lambda does not have.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&found));
  return found;
}

// Whether the offer program's window is inside the setup window now.
bool OfferEmbedded(HWND form) {
  for (HWND window : Descendants(form))
    if (ClassOf(window) == L"GearwiseTestOffer" && IsWindowVisible(window)) return true;
  return false;
}

// What an offer must give back: every window of the setup's page, whether it shows and where it
// lies in the form, and the form's own size.
struct WindowPicture {
  struct Child {
    HWND window;
    bool visible;
    RECT rect;
  };
  std::vector<Child> children;
  SIZE formSize{};

  static WindowPicture Of(HWND form) {
    WindowPicture picture;
    RECT formRect{};
    GetWindowRect(form, &formRect);
    picture.formSize = {formRect.right - formRect.left, formRect.bottom - formRect.top};
    for (HWND window : Descendants(form)) {
      RECT r{};
      GetWindowRect(window, &r);
      OffsetRect(&r, -formRect.left, -formRect.top);
      picture.children.push_back({window, IsWindowVisible(window) != FALSE, r});
    }
    return picture;
  }
  std::string Difference(const WindowPicture& other) const {
    std::string what;
    if (formSize.cx != other.formSize.cx || formSize.cy != other.formSize.cy)
      what += "form " + std::to_string(formSize.cx) + "x" + std::to_string(formSize.cy) + " -> " +
              std::to_string(other.formSize.cx) + "x" + std::to_string(other.formSize.cy) + "\n";
    if (children.size() != other.children.size())
      what += "windows " + std::to_string(children.size()) + " -> " + std::to_string(other.children.size()) + "\n";
    for (size_t i = 0; i < children.size() && i < other.children.size(); ++i) {
      const Child& a = children[i];
      const Child& b = other.children[i];
      if (a.window != b.window || a.visible != b.visible || !EqualRect(&a.rect, &b.rect)) {
        const std::wstring name = ClassOf(a.window);
        what += std::string(name.begin(), name.end()) + (a.visible == b.visible ? " moved" : " visibility") + "\n";
      }
    }
    return what;
  }
};

// The offer program with its arguments; its exit code once it has ended (0: every check held).
class OfferProgram {
 public:
  explicit OfferProgram(const std::wstring& arguments) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring exe(path, length);
    exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"offer_program.exe";
    std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &process)) {
      CloseHandle(process.hThread);
      FProcess = process.hProcess;
    }
  }
  ~OfferProgram() {
    if (!FProcess) return;
    if (WaitForSingleObject(FProcess, 0) == WAIT_TIMEOUT) TerminateProcess(FProcess, 99);
    CloseHandle(FProcess);
  }
  OfferProgram(const OfferProgram&) = delete;
  OfferProgram& operator=(const OfferProgram&) = delete;

  bool Started() const { return FProcess != nullptr; }
  bool Ended() const { return WaitForSingleObject(FProcess, 0) == WAIT_OBJECT_0; }
  // -1 when it did not end in time.
  int ExitCode(DWORD timeoutMs = kProgramTimeoutMs) const {
    if (WaitForSingleObject(FProcess, timeoutMs) != WAIT_OBJECT_0) return -1;
    DWORD code = 0;
    GetExitCodeProcess(FProcess, &code);
    return static_cast<int>(code);
  }

 private:
  HANDLE FProcess = nullptr;
};

class OffersEndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (VendorService::Url().empty()) GTEST_SKIP() << "needs the local vendor service (GEARWISE_VENDOR_URL)";
    ASSERT_TRUE(VendorService::Control(R"({"cmd":"reset"})"));
  }
  // The stub's main form once it shows a page and has laid it out.
  static HWND ShownForm(const StubProcess& stub) {
    HWND form = stub.FindWindowOfClass(L"TMainForm", 30000);
    if (!form) return nullptr;
    WaitFor([&] { return IsWindowVisible(form) != FALSE; });
    Sleep(1500);
    return form;
  }
  // The offers window the stub's main form answers to value query 2; 0 when it has none.
  static HWND OffersWindow(HWND form) {
    const UINT getValue = RegisterWindowMessageW(L"TStubUtils-{90C192CF-D3AC-44AF-8F21-DDB66CAD4A26}");
    return reinterpret_cast<HWND>(SendMessageW(form, getValue, 2, 0));
  }
  static size_t HitsNamed(const std::string& action) {
    size_t count = 0;
    for (const auto& hit : VendorService::Hits())
      if (hit.fields.count("ea") && hit.fields.at("ea") == action) ++count;
    return count;
  }
};

TEST_F(OffersEndToEndTest, AnOfferIsShownResizedAndClosedAndTheWindowComesBackExactlyAsItWas) {
  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  if (OffersWindow(form) == nullptr) {
    // A stub whose main form does not run the offers module yet.
    PostMessageW(form, WM_CLOSE, 0, 0);
    stub.WaitExit();
    GTEST_SKIP() << "the stub's main form answers no offers window (value query 2)";
  }
  const WindowPicture before = WindowPicture::Of(form);

  // Shown for 1.5 s (the program counts the updates), resized twice (the form takes the new width
  // and keeps its height), then closed by its own request.
  OfferProgram offer(L"full 0 1500");
  ASSERT_TRUE(offer.Started());
  EXPECT_TRUE(WaitFor([&] { return OfferEmbedded(form) || offer.Ended(); }, kProgramTimeoutMs));
  EXPECT_EQ(offer.ExitCode(), 0);
  Sleep(500);
  const WindowPicture after = WindowPicture::Of(form);
  EXPECT_EQ(before.Difference(after), "");

  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
}

TEST_F(OffersEndToEndTest, TheCloseButtonClosesOnlyTheOfferAndClosingTheSetupClosesItsOfferFirst) {
  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  HWND form = ShownForm(stub);
  ASSERT_NE(form, nullptr);
  if (OffersWindow(form) == nullptr) {
    // A stub whose main form does not run the offers module yet.
    PostMessageW(form, WM_CLOSE, 0, 0);
    stub.WaitExit();
    GTEST_SKIP() << "the stub's main form answers no offers window (value query 2)";
  }

  // The caption's close button while an offer is shown: only the offer closes (modal result 2, not
  // by its own request), without the close question.
  OfferProgram first(L"hold 0");
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(WaitFor([&] { return OfferEmbedded(form); }, kProgramTimeoutMs));
  PostMessageW(form, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_EQ(first.ExitCode(), 0);
  EXPECT_TRUE(IsWindowVisible(form));

  // The setup closes with an offer shown: the offer is given back first, the setup reports its
  // cancel and ends in time.
  OfferProgram second(L"hold 0");
  ASSERT_TRUE(second.Started());
  ASSERT_TRUE(WaitFor([&] { return OfferEmbedded(form); }, kProgramTimeoutMs));
  PostMessageW(form, WM_CLOSE, 0, 0);
  EXPECT_EQ(stub.WaitExit(), 0u);
  EXPECT_EQ(second.ExitCode(), 0);
  EXPECT_EQ(HitsNamed("install_cancel"), 1u);
}

}  // namespace
