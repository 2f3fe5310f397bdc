// GoogleTest's own hook for a port's customisations, found ahead of the package's empty one in the
// Windows builds. The win32 thread model of MinGW's GCC has no std::mutex or std::condition_variable,
// which GoogleTest's Notification is built on; this one is a Win32 manual-reset event.
#ifndef GEARWISE_TESTS_GTEST_WIN32_CUSTOM_PORT_H_
#define GEARWISE_TESTS_GTEST_WIN32_CUSTOM_PORT_H_

#include <windows.h>

#define GTEST_HAS_NOTIFICATION_ 1

namespace testing {
namespace internal {

class Notification {
 public:
  Notification() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
  Notification(const Notification&) = delete;
  Notification& operator=(const Notification&) = delete;
  ~Notification() {
    if (event_) CloseHandle(event_);
  }
  void Notify() { SetEvent(event_); }
  void WaitForNotification() { WaitForSingleObject(event_, INFINITE); }

 private:
  HANDLE event_;
};

}  // namespace internal
}  // namespace testing

#endif  // GEARWISE_TESTS_GTEST_WIN32_CUSTOM_PORT_H_
