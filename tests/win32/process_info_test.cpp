/*
 * Tests how ProcessInfo starts processes. RunChild starts the helper child program through
 * CreateProcessAsCurrentUser, hands both returned handles to UniqueHandle, waits for the child and
 * returns its exit code. The tests cover exit codes, the error for a missing program and which
 * handles a child may use. A decision table drives StartWithFallback through two lambdas, each of
 * which sets the last error when it reports failure, so the table shows when the plain start is
 * tried and which error survives.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ProcessInfo.h"
#include "TestFiles.h"
#include "UniqueHandle.h"

namespace {

using win32::ProcessInfo;
using win32::UniqueHandle;

// The path is quoted so that spaces in it stay part of the program name, and the arguments follow
// after one space.
std::wstring ChildCommand(const std::wstring& arguments) {
  return L"\"" + TestFilePath(L"test_child.exe") + L"\" " + arguments;
}

// Starts the child, waits for it and returns its exit code (or -1 when it could not be started).
long RunChild(const std::wstring& arguments) {
  // When the start fails, the function returns before any UniqueHandle exists, so the zeroed
  // handles in info are never closed.
  PROCESS_INFORMATION info{};
  if (!ProcessInfo::CreateProcessAsCurrentUser(ChildCommand(arguments), info)) return -1;
  // Both handles are owned from here on and are closed when RunChild returns, even after a failed
  // expectation.
  const UniqueHandle process(info.hProcess);
  const UniqueHandle thread(info.hThread);
  EXPECT_NE(info.dwProcessId, 0u);
  EXPECT_TRUE(thread);
  // The wait is capped at 20 s; if it times out, GetExitCodeProcess can still report STILL_ACTIVE
  // (259) as the returned code.
  EXPECT_EQ(WaitForSingleObject(process.get(), 20000), WAIT_OBJECT_0);
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeProcess(process.get(), &code));
  return static_cast<long>(code);
}

TEST(ProcessInfoTest, StartedProcessIsWaitableAndReportsItsExitCode) {
  EXPECT_EQ(RunChild(L"exit 7"), 7);
  // With no arguments the child is expected to exit with 0.
  EXPECT_EQ(RunChild(L""), 0);
}

TEST(ProcessInfoTest, MissingProgramFailsWithFileNotFound) {
  PROCESS_INFORMATION info{};
  // Clearing the error first means the check below can only see an error set by this call.
  SetLastError(0);
  EXPECT_FALSE(ProcessInfo::CreateProcessAsCurrentUser(L"\"" + TestFilePath(L"no_such_program.exe") + L"\" /x", info));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
  // A failed start must leave the output structure untouched, with no process handle.
  EXPECT_EQ(info.hProcess, nullptr);
}

TEST(ProcessInfoTest, ChildUsesInheritableHandlesOnly) {
  for (const bool inheritable : {true, false}) {
    // Only the inherit flag differs between the two rounds, so any difference in outcome comes
    // from inheritance.
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), nullptr, inheritable ? TRUE : FALSE};
    const UniqueHandle event(CreateEventW(&attributes, TRUE, FALSE, nullptr));
    ASSERT_TRUE(event);
    // The raw handle value is passed as decimal text. Only an inherited handle names the event in
    // the child; otherwise the child exits with 100 and the event stays unsignalled, so a
    // zero-timeout wait returns WAIT_TIMEOUT.
    const auto value = reinterpret_cast<uintptr_t>(event.get());
    // The child signals the event by the handle value it was given, or exits with 100.
    EXPECT_EQ(RunChild(L"signal " + std::to_wstring(value) + L" exit 3"), inheritable ? 3 : 100);
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), inheritable ? WAIT_OBJECT_0 : static_cast<DWORD>(WAIT_TIMEOUT))
        << "inheritable " << inheritable;
  }
}

// The plain start is a fallback for exactly one refusal; any other failure keeps its own error.
TEST(ProcessInfoTest, PlainStartOnlyWhenThePrivilegeIsMissing) {
  // Each row gives the result and error of the as-user attempt, the result and error of the plain
  // attempt, and the expected outcome.
  struct Case {
    bool asUser;
    DWORD asUserError;
    bool plain;
    DWORD plainError;
    bool expectPlainCalled;
    bool expectResult;
    DWORD expectError;
  };
  // For example, row two fails as-user with ERROR_PRIVILEGE_NOT_HELD, so the plain start runs and
  // succeeds. Row four fails with ERROR_ACCESS_DENIED, so the plain start is skipped and that
  // error is kept.
  const Case cases[] = {
      {true, 0, true, 0, false, true, 0},
      {false, ERROR_PRIVILEGE_NOT_HELD, true, 0, true, true, 0},
      {false, ERROR_PRIVILEGE_NOT_HELD, false, ERROR_ACCESS_DENIED, true, false, ERROR_ACCESS_DENIED},
      {false, ERROR_ACCESS_DENIED, true, 0, false, false, ERROR_ACCESS_DENIED},
      {false, ERROR_FILE_NOT_FOUND, true, 0, false, false, ERROR_FILE_NOT_FOUND},
  };
  for (const auto& c : cases) {
    bool plainCalled = false;
    SetLastError(0);
    const bool result = ProcessInfo::StartWithFallback(
        [&] {
          // The error is set only on failure, as the Win32 calls being replaced would do.
          if (!c.asUser) SetLastError(c.asUserError);
          return c.asUser;
        },
        [&] {
          plainCalled = true;
          if (!c.plain) SetLastError(c.plainError);
          return c.plain;
        });
    EXPECT_EQ(result, c.expectResult) << "as-user error " << c.asUserError;
    EXPECT_EQ(plainCalled, c.expectPlainCalled) << "as-user error " << c.asUserError;
    // The last error is checked only on failure, because on success the test does not define its
    // value.
    if (!result) {
      EXPECT_EQ(GetLastError(), c.expectError);
    }
  }
}

}  // namespace
