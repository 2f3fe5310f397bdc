/*
 * Checks the main form's geometry as pure arithmetic. CentreInWorkArea places the 551 x 300 window
 * in a monitor's work area. FitWindowToPage sizes the window around a page, keeps it on its
 * monitor and says where the page sits inside it. In every fit case the page lands at x 1 and at y
 * 35 plus the caption decrement.
 */
#include "Vcl/MainFormPlacement.h"

#include <gtest/gtest.h>

using vcl::TRect;

namespace {

TEST(MainFormPlacement, CentredInTheWorkAreaOfItsMonitor) {
  struct Case {
    TRect work;
    TRect expected;
  } cases[] = {
      {{0, 0, 1280, 984}, {364, 342, 915, 642}},
      {{1280, 0, 3200, 1040}, {1964, 370, 2515, 670}},      // a second monitor on the right
      {{-1920, 0, 0, 1080}, {-1236, 390, -685, 690}},       // one left of the primary
      {{0, 0, 500, 280}, {-25, -10, 526, 290}},             // smaller than the window: halves toward zero
  };
  // Centring uses integer halves of the leftover space: (1280 - 551) / 2 = 364 and (984 - 300) / 2
  // = 342, while a negative leftover of -51 halves to -25.
  for (const Case& c : cases) EXPECT_EQ(vcl::CentreInWorkArea(c.work), c.expected);
}

TEST(MainFormPlacement, FitToThePageAroundTheCentreAndOnTheMonitor) {
  const TRect monitor{0, 0, 1280, 1024};
  struct Case {
    const char* what;
    TRect window;
    vcl::TSize page;
    TRect monitor;
    int32_t decrement;
    TRect expected;
  } cases[] = {
      {"welcome page keeps 551 x 300", {364, 342, 915, 642}, {549, 262}, monitor, 0, {364, 342, 915, 642}},
      {"progress page: 2 px taller, 1 px up", {364, 342, 915, 642}, {549, 266}, monitor, 0, {364, 341, 915, 643}},
      {"tall page grows around the centre", {364, 342, 915, 642}, {549, 500}, monitor, 0, {364, 224, 915, 760}},
      {"never above the monitor's top + 10", {364, 50, 915, 350}, {549, 500}, monitor, 0, {364, 10, 915, 546}},
      {"moved up to end 10 above the bottom", {0, 900, 551, 1200}, {549, 262}, monitor, 0, {0, 714, 551, 1014}},
      {"taller than the monitor: top + 10", {0, 400, 551, 700}, {549, 580}, {0, 0, 800, 600}, 0, {0, 10, 551, 626}},
      {"a smaller page shrinks to 300", {364, 292, 915, 692}, {549, 100}, monitor, 0, {364, 342, 915, 642}},
      {"page lowered under an offer's caption", {364, 342, 915, 642}, {549, 262}, monitor, 20, {364, 333, 915, 651}},
      {"wider page widens the window", {364, 342, 915, 642}, {600, 262}, monitor, 0, {364, 342, 966, 642}},
      {"monitor above the primary", {100, -700, 651, -400}, {549, 500}, {0, -1080, 1920, 0}, 0, {100, -818, 651, -282}},
  };
  // In these cases the height is page height + 36 + decrement, never under 300, and the width is
  // page width + 2. A 500 px page gives 536, centred on 492 as 224..760, and a 20 px decrement
  // turns 300 into 318, spread 9 above and 9 below. The result is then pushed to stay 10 px inside
  // the monitor, with the top taking precedence.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const vcl::TPageFit fit = vcl::FitWindowToPage({c.window, c.page, c.monitor, c.decrement});
    EXPECT_EQ(fit.WindowRect, c.expected);
    EXPECT_EQ(fit.PagePosition, (vcl::TPoint{1, 35 + c.decrement}));
  }
}

// Fitting an already fitted window changes nothing, so repeated page changes cannot make the
// window creep.
TEST(MainFormPlacement, FittingAgainIsStable) {
  vcl::TPageFitFacts facts{{364, 342, 915, 642}, {549, 266}, {0, 0, 1280, 1024}, 0};
  facts.WindowRect = vcl::FitWindowToPage(facts).WindowRect;
  EXPECT_EQ(vcl::FitWindowToPage(facts).WindowRect, facts.WindowRect);
}

}  // namespace
