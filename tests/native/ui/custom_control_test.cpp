#include "Vcl/CustomControl.h"

#include <gtest/gtest.h>

#include "ui/FakeLayout.h"

using fakes::FakeLayoutControl;
using fakes::FakeLayoutItem;
using vcl::TControlAlign;
using vcl::TMargins;
using vcl::TSizeConstraints;

namespace {

class CountingConstraints : public TSizeConstraints {
 public:
  int changes = 0;

 protected:
  void Change() override { ++changes; }
};

TEST(SizeConstraints, KeepsThePairConsistentAndReportsOnlyChanges) {
  CountingConstraints c;
  c.SetMinWidth(100);
  c.SetMaxWidth(60);  // a maximum below the minimum lowers the minimum
  EXPECT_EQ(c.MaxWidth(), 60);
  EXPECT_EQ(c.MinWidth(), 60);
  c.SetMinHeight(80);
  c.SetMaxHeight(50);
  c.SetMinHeight(90);  // a minimum above a non-zero maximum raises the maximum
  EXPECT_EQ(c.MinHeight(), 90);
  EXPECT_EQ(c.MaxHeight(), 90);
  const int changes = c.changes;
  c.SetMaxHeight(90);  // unchanged: no Change
  EXPECT_EQ(c.changes, changes);
  c.SetMaxWidth(0);  // 0 = no limit keeps the minimum
  EXPECT_EQ(c.MinWidth(), 60);
  c.SetMinWidth(-5);
  EXPECT_EQ(c.MinWidth(), 0);
}

TEST(SizeConstraints, ApplyCapsAndRaisesOnlyWithAMaximum) {
  struct Case {
    int32_t min, max, value, expected;
  } cases[] = {
      {0, 0, 30, 30},       // no limits
      {50, 0, 30, 30},      // a minimum alone does not raise
      {0, 40, 60, 40},      // a maximum caps
      {50, 200, 30, 50},    // raised when a maximum exists and is not below
      {50, 200, 300, 200},  //
      {50, 200, 120, 120},
  };
  for (const Case& k : cases) {
    TSizeConstraints c;
    c.SetMaxWidth(k.max);
    c.SetMinWidth(k.min);
    EXPECT_EQ(c.ApplyToWidth(k.value), k.expected) << k.min << ".." << k.max << " " << k.value;
    c.SetMaxHeight(k.max);
    c.SetMinHeight(k.min);
    EXPECT_EQ(c.ApplyToHeight(k.value), k.expected);
  }
}

TEST(UpdateCount, EndUpdateNeverGoesBelowZero) {
  vcl::TUpdateCount count;
  count.EndUpdate();
  EXPECT_EQ(count.UpdateCount(), 0);
  count.BeginUpdate();
  count.BeginUpdate();
  count.EndUpdate();
  EXPECT_EQ(count.UpdateCount(), 1);
}

TEST(Realign, StacksTopQueueAndBottomChildrenWithMargins) {
  FakeLayoutControl panel(300, 200);
  FakeLayoutItem top(7, 99, 50, 20, TControlAlign::allTop, TMargins(5, 3, 10, 2));
  FakeLayoutItem queue(40, 0, 60, 30, TControlAlign::allQueue, TMargins(1, 4, 1, 6));
  FakeLayoutItem free(12, 13, 14, 15);
  FakeLayoutItem bottom1(0, 0, 10, 25, TControlAlign::allBottom, TMargins(2, 100, 3, 100));
  FakeLayoutItem bottom2(0, 0, 10, 40, TControlAlign::allBottom);
  panel.children = {&top, &queue, &free, &bottom1, &bottom2};

  EXPECT_FALSE(vcl::Realign(panel));

  // allTop: at its top margin, spanning the width between its side margins.
  EXPECT_EQ(top.Top(), 3);
  EXPECT_EQ(top.Left(), 5);
  EXPECT_EQ(top.Width(), 300 - 5 - 10);
  // allQueue: below the previous one, keeping its own left and width.
  EXPECT_EQ(queue.Top(), 3 + 20 + 2 + 4);
  EXPECT_EQ(queue.Left(), 40);
  EXPECT_EQ(queue.Width(), 60);
  // allNone stays where it is.
  EXPECT_EQ(free.Left(), 12);
  EXPECT_EQ(free.Top(), 13);
  // allBottom: stacked up from the bottom in list order, margins not applied vertically.
  EXPECT_EQ(bottom1.Top(), 200 - 25);
  EXPECT_EQ(bottom2.Top(), 200 - 25 - 40);
  EXPECT_EQ(bottom1.Left(), 2);
  EXPECT_EQ(bottom1.Width(), 300 - 2 - 3);
}

TEST(Realign, AutoSizeFollowsTheVisibleChildrenInsideOneUpdate) {
  FakeLayoutControl panel(300, 200);
  panel.autoWidth = panel.autoHeight = true;
  FakeLayoutItem a(10, 0, 100, 20, TControlAlign::allQueue, TMargins(0, 5, 7, 3));
  FakeLayoutItem b(150, 40, 30, 25);  // allNone: its own top counts
  FakeLayoutItem hidden(0, 0, 900, 900);
  hidden.visible_ = false;
  panel.children = {&a, &hidden, &b};

  EXPECT_TRUE(vcl::Realign(panel));
  EXPECT_EQ(panel.Width(), 150 + 30);
  EXPECT_EQ(panel.Height(), 40 + 25);
  EXPECT_EQ(panel.resizesOutsideUpdate, 0);
  EXPECT_EQ(panel.UpdateCount(), 0);
  EXPECT_FALSE(vcl::Realign(panel));  // settled: nothing changes a second time
}

TEST(Realign, OnlyInvisibleChildrenGiveOneByOne) {
  FakeLayoutControl panel(300, 200);
  panel.autoWidth = panel.autoHeight = true;
  FakeLayoutItem hidden(0, 0, 50, 50);
  hidden.visible_ = false;
  panel.children = {&hidden};
  EXPECT_TRUE(vcl::Realign(panel));
  EXPECT_EQ(panel.Width(), 1);
  EXPECT_EQ(panel.Height(), 1);
}

TEST(Realign, SkippedWithoutChildrenOrInsideAnUpdate) {
  FakeLayoutControl panel(300, 200);
  panel.autoWidth = true;
  EXPECT_FALSE(vcl::Realign(panel));
  EXPECT_EQ(panel.Width(), 300);

  FakeLayoutItem top(0, 50, 10, 10, TControlAlign::allTop);
  panel.children = {&top};
  panel.BeginUpdate();
  EXPECT_FALSE(vcl::Realign(panel));
  EXPECT_EQ(top.Top(), 50);
  EXPECT_EQ(top.sets, 0);
  panel.EndUpdate();
  vcl::Realign(panel);
  EXPECT_EQ(top.Top(), 0);
}

TEST(Realign, ChildConstraintsLimitTheSpannedWidth) {
  FakeLayoutControl panel(300, 100);
  FakeLayoutItem top(0, 0, 10, 10, TControlAlign::allTop);
  top.constraints.SetMaxWidth(120);
  panel.children = {&top};
  vcl::Realign(panel);
  EXPECT_EQ(top.Width(), 120);
}

TEST(Realign, UnchangedPositionsAreNotSetAgain) {
  FakeLayoutControl panel(300, 100);
  FakeLayoutItem top(4, 2, 292, 10, TControlAlign::allTop, TMargins(4, 2, 4, 0));
  FakeLayoutItem bottom(0, 70, 300, 30, TControlAlign::allBottom);
  panel.children = {&top, &bottom};
  vcl::Realign(panel);
  EXPECT_EQ(top.sets, 0);
  EXPECT_EQ(bottom.sets, 0);
}

}  // namespace
