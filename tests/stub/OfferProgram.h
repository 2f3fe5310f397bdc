#pragma once
// The offers' tests from outside: the offer program of the test suite (offer_program.exe, beside the
// test program) run as another process, and a picture of the setup window's windows that an offer
// must give back exactly as it found them.
#include <windows.h>

#include <string>
#include <vector>

namespace stubtest {

// offer_program.exe with its arguments (see the head of tests/win32/stub/offer_program/offer_program.cpp).
class OfferProgram {
 public:
  explicit OfferProgram(const std::wstring& arguments);
  ~OfferProgram();
  OfferProgram(const OfferProgram&) = delete;
  OfferProgram& operator=(const OfferProgram&) = delete;

  bool Started() const { return process_ != nullptr; }
  bool Ended() const;
  // Its exit code once it has ended (0: every check of the program held); -1 while it runs.
  int ExitCode() const;
  // Waits for its end without answering messages (the caller owns no window the program talks to).
  int WaitExitCode(DWORD milliseconds = 60000) const;

 private:
  HANDLE process_ = nullptr;
};

// Whether the offer program's window is shown inside `form` now.
bool OfferEmbedded(HWND form);

// Every window below the form, whether it shows and where it lies in the form, and the form's size.
struct WindowPicture {
  struct Child {
    HWND window;
    bool visible;
    RECT rect;
  };
  std::vector<Child> children;
  SIZE formSize{};

  static WindowPicture Of(HWND form);
  // What changed from this picture to `other`, one line a window; empty when nothing did.
  std::string Difference(const WindowPicture& other) const;
};

}  // namespace stubtest
