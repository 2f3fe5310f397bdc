/*
 * Starts offer_program.exe from the test binary's own folder and owns its process handle, so a
 * test can poll or wait for its exit code; a helper still running at destruction is ended.
 * OfferEmbedded looks in a form for a descendant of the test offer's window class. WindowPicture
 * records each descendant's visibility and form-relative rectangle so that two snapshots can be
 * compared as text.
 */
#include "OfferProgram.h"

#include <algorithm>

#include "StubWindows.h"

namespace stubtest {

OfferProgram::OfferProgram(const std::wstring& arguments) {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring exe(path, length);
  // Everything after the last backslash or slash is replaced, so the helper is looked up next to
  // the running binary.
  exe = exe.substr(0, exe.find_last_of(L"\\/") + 1) + L"offer_program.exe";
  std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  PROCESS_INFORMATION process{};
  if (CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                     &process)) {
    // Only the process handle is kept.
    CloseHandle(process.hThread);
    process_ = process.hProcess;
  }
}

OfferProgram::~OfferProgram() {
  if (!process_) return;
  // Exit code 99 marks a helper that was still running and had to be killed.
  if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 99);
  CloseHandle(process_);
}

bool OfferProgram::Ended() const { return process_ && WaitForSingleObject(process_, 0) == WAIT_OBJECT_0; }

int OfferProgram::ExitCode() const {
  // -1 stands for a process that has not ended, including one with no handle.
  if (!Ended()) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process_, &code);
  return static_cast<int>(code);
}

int OfferProgram::WaitExitCode(DWORD milliseconds) const {
  if (process_) WaitForSingleObject(process_, milliseconds);
  return ExitCode();
}

bool OfferEmbedded(HWND form) { return !DescendantsOfClass(form, L"GearwiseTestOffer").empty(); }

WindowPicture WindowPicture::Of(HWND form) {
  WindowPicture picture;
  const RECT formRect = ScreenRect(form);
  picture.formSize = {formRect.right - formRect.left, formRect.bottom - formRect.top};
  for (HWND window : Descendants(form)) {
    RECT r = ScreenRect(window);
    // Shifting by the form's corner keeps rectangles comparable when the whole form moves.
    OffsetRect(&r, -formRect.left, -formRect.top);
    picture.children.push_back({window, IsWindowVisible(window) != FALSE, r});
  }
  return picture;
}

std::string WindowPicture::Difference(const WindowPicture& other) const {
  std::string what;
  if (formSize.cx != other.formSize.cx || formSize.cy != other.formSize.cy)
    what += "form " + std::to_string(formSize.cx) + "x" + std::to_string(formSize.cy) + " -> " +
            std::to_string(other.formSize.cx) + "x" + std::to_string(other.formSize.cy) + "\n";
  const auto name = [](HWND window) {
    const std::wstring name = ClassOf(window);
    return std::string(name.begin(), name.end());
  };
  // Matched by window, not by enumeration order: siblings that merely changed places in the
  // z-order look the same.
  for (const Child& a : children) {
    const auto b = std::find_if(other.children.begin(), other.children.end(),
                                [&a](const Child& c) { return c.window == a.window; });
    // Each child reports only its first difference, checked as gone, then visibility, then
    // position; an empty result means the snapshots match.
    if (b == other.children.end())
      what += name(a.window) + " gone\n";
    else if (a.visible != b->visible)
      what += name(a.window) + (a.visible ? " hidden\n" : " shown\n");
    else if (!EqualRect(&a.rect, &b->rect))
      what += name(a.window) + " moved\n";
  }
  for (const Child& b : other.children)
    if (std::none_of(children.begin(), children.end(), [&b](const Child& c) { return c.window == b.window; }))
      what += name(b.window) + " added\n";
  return what;
}

}  // namespace stubtest
