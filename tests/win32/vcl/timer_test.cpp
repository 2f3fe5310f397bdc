// THwnd and TTimer: the hidden window's messages reach the object, and the timer ticks only
// while enabled with an interval.
#include <gtest/gtest.h>

#include <memory>

#include "Pump.h"
#include "win32/Vcl/Hwnd.h"
#include "win32/Vcl/Timer.h"

namespace {

using vcl::win::THwnd;
using vcl::win::TMessage;
using vcl::win::TTimer;

TEST(THwnd, MessagesGoToTheProcOrTheDefaultHandler) {
  UINT seen = 0;
  THwnd withProc([&](TMessage& message) {
    seen = message.Msg;
    message.Result = 42;
  });
  ASSERT_NE(withProc.Handle(), nullptr);
  EXPECT_EQ(SendMessageW(withProc.Handle(), WM_APP + 7, 0, 0), 42);
  EXPECT_EQ(seen, WM_APP + 7u);
  EXPECT_EQ(withProc.Perform(WM_APP + 8, 0, 0), 42);
  EXPECT_EQ(seen, WM_APP + 8u);

  THwnd plain;
  wchar_t text[8] = L"x";
  EXPECT_EQ(plain.Perform(WM_GETTEXT, 8, reinterpret_cast<LPARAM>(text)), 0);  // DefWindowProcW: no title
}

TEST(TTimer, TicksOnlyWhileEnabledWithAnInterval) {
  TTimer timer;
  int ticks = 0;
  timer.SetOnTimer([&] { ++ticks; });
  EXPECT_EQ(timer.Interval(), 1000u);
  timer.SetInterval(10);
  vcltest::PumpFor(100);
  EXPECT_EQ(ticks, 0);  // not enabled

  timer.SetEnabled(true);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return ticks >= 3; }));

  timer.SetInterval(0);  // enabled, but an interval of 0 never fires
  vcltest::PumpFor(50);
  const int atZero = ticks;
  vcltest::PumpFor(100);
  EXPECT_EQ(ticks, atZero);

  timer.SetInterval(10);
  timer.SetEnabled(false);
  vcltest::PumpFor(100);
  EXPECT_EQ(ticks, atZero);
}

TEST(TTimer, MayBeFreedFromItsOwnTick) {
  auto timer = std::make_unique<TTimer>();
  int ticks = 0;
  timer->SetInterval(10);
  timer->SetOnTimer([&] {
    ++ticks;
    timer.reset();
  });
  timer->SetEnabled(true);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return timer == nullptr; }));
  vcltest::PumpFor(60);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
