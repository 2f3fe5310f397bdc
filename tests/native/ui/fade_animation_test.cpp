/*
 * Drives a fading opacity and a frame cycle through a FakeTimer whose onTick calls the object's
 * Tick, so each Fire stands for one tick and FireUntilStopped counts ticks until the object
 * disables its timer. Each fixture gives the object callbacks that only read a flag or count
 * calls. The tests then check the timer's interval and enabled state, the opacity or frame index,
 * and how often each callback ran. They also check that a Tick arriving after the end does
 * nothing, so finish never runs twice.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Vcl/AlphaBlendShow.h"
#include "Vcl/BitmapAnimation.h"
#include "ui/FakeTimer.h"

using fakes::FakeTimer;
using vcl::TAlphaBlendShow;
using vcl::TBitmapAnimation;

namespace {

// The events are, in order, the visibility query, the invalidate handler and the finish handler.
// onTick is set in the constructor body, after every member including fade is built, so a tick can
// never reach a fade that is not yet constructed.
struct Fade {
  FakeTimer timer;
  bool visible = true;
  int invalidates = 0;
  int finished = 0;
  TAlphaBlendShow fade{timer, {[this] { return visible; }, [this] { ++invalidates; }, [this] { ++finished; }}};
  Fade() { timer.onTick = [this] { fade.Tick(); }; }
};

// An 850 ms fade ticks every 850 / 85 = 10 ms and adds 3 a tick, so 85 ticks take opacity from 0
// to 255, each tick invalidating once.
TEST(AlphaBlendShow, RisesInStepsOfThreeAndFinishesOnce) {
  Fade f;
  f.fade.SetAlphaBlendShowTime(850);
  EXPECT_EQ(f.timer.interval, 10u);
  f.fade.SetOpacity(0);
  f.fade.AlphaBlendShowStart(true);
  EXPECT_TRUE(f.timer.enabled);
  EXPECT_TRUE(f.timer.Fire());
  EXPECT_EQ(f.fade.Opacity(), 3);
  // 3 + 84 × 3 = 255 is reached exactly on the last of these ticks.
  EXPECT_EQ(f.timer.FireUntilStopped(1000), 84);
  EXPECT_EQ(f.fade.Opacity(), 255);
  EXPECT_EQ(f.finished, 1);
  EXPECT_EQ(f.invalidates, 85);
  EXPECT_FALSE(f.timer.enabled);  // disabled, never destroyed from its own tick
  f.fade.Tick();                  // a tick that was already queued
  EXPECT_EQ(f.finished, 1);
}

// A tick while the query reports hidden leaves opacity at 250 without ending the fade, and the
// next visible tick resumes with the same step.
TEST(AlphaBlendShow, StartsFromTheCallersOpacityAndPausesWhileHidden) {
  Fade f;
  f.fade.SetAlphaBlendShowTime(850);
  f.fade.SetOpacity(250);
  f.fade.AlphaBlendShowStart(true);
  f.visible = false;
  f.timer.Fire();
  EXPECT_EQ(f.fade.Opacity(), 250);
  f.visible = true;
  f.timer.Fire();
  EXPECT_EQ(f.fade.Opacity(), 253);
  f.timer.Fire();  // 253 + 3 >= 255
  EXPECT_EQ(f.fade.Opacity(), 255);
  EXPECT_EQ(f.finished, 1);
}

// All three times are below the 85 ms that would give a 1 ms tick, so the fade completes inside
// AlphaBlendShowStart and the timer stays off.
TEST(AlphaBlendShow, AFadeShorterThanOneTickFinishesAtOnce) {
  for (uint32_t time : {0u, 1u, 84u}) {
    Fade f;
    f.fade.SetAlphaBlendShowTime(time);
    f.fade.SetOpacity(0);
    f.fade.AlphaBlendShowStart(true);
    EXPECT_EQ(f.fade.Opacity(), 255) << time;
    EXPECT_EQ(f.finished, 1) << time;
    EXPECT_FALSE(f.timer.enabled);
  }
}

// Stopping keeps the opacity already reached. Retiming a started fade stops it and sets 1700 / 85
// = 20 ms. Neither path calls the finish handler.
TEST(AlphaBlendShow, StoppingOrRetimingFiresNoFinish) {
  Fade f;
  f.fade.SetAlphaBlendShowTime(850);
  f.fade.SetOpacity(0);
  f.fade.AlphaBlendShowStart(true);
  f.timer.Fire();
  f.fade.AlphaBlendShowStart(false);
  EXPECT_FALSE(f.timer.enabled);
  EXPECT_EQ(f.fade.Opacity(), 3);
  f.fade.AlphaBlendShowStart(true);
  f.fade.SetAlphaBlendShowTime(1700);
  EXPECT_FALSE(f.fade.Running());
  EXPECT_EQ(f.timer.interval, 20u);
  EXPECT_EQ(f.finished, 0);
}

// The finish handler frees the fade from inside its own Tick. The visibility and invalidate events
// are null, and the fade still advances. 252 + 3 reaches 255, so the first tick finishes.
TEST(AlphaBlendShow, TheFinishHandlerMayFreeTheFade) {
  FakeTimer timer;
  std::unique_ptr<TAlphaBlendShow> fade;
  int finished = 0;
  fade = std::make_unique<TAlphaBlendShow>(timer, TAlphaBlendShow::Events{nullptr, nullptr, [&] {
                                                                             ++finished;
                                                                             fade.reset();
                                                                           }});
  timer.onTick = [&] { fade->Tick(); };
  fade->SetAlphaBlendShowTime(85);
  fade->SetOpacity(252);
  fade->AlphaBlendShowStart(true);
  timer.Fire();
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(fade, nullptr);
}

struct Gif {
  FakeTimer timer;
  int redraws = 0;
  int finished = 0;
  TBitmapAnimation animation{timer, {[this] { ++redraws; }, [this] { ++finished; }}};
  Gif() { timer.onTick = [this] { animation.Tick(); }; }
};

// Each delay is multiplied by 10 to give milliseconds, and a frame without a delay, or an index
// outside the list, gets 50. After a tick the interval is the delay of the frame just left:
// leaving frame 0 sets 70, leaving frame 1 sets 120.
TEST(BitmapAnimation, FrameDelaysBecomeTimerIntervals) {
  Gif g;
  g.animation.InitAnimation(3, {7, 12});  // fewer delays than frames
  EXPECT_EQ(g.animation.DoGetAnimationInterval(0), 70u);
  EXPECT_EQ(g.animation.DoGetAnimationInterval(1), 120u);
  EXPECT_EQ(g.animation.DoGetAnimationInterval(2), 50u);
  EXPECT_EQ(g.animation.DoGetAnimationInterval(-1), 50u);

  g.animation.StartAnimation();
  EXPECT_EQ(g.timer.interval, 50u);
  EXPECT_TRUE(g.animation.IsAnimating());
  g.timer.Fire();
  EXPECT_EQ(g.animation.FrameIndex(), 1);
  EXPECT_EQ(g.timer.interval, 70u);
  g.timer.Fire();
  EXPECT_EQ(g.animation.FrameIndex(), 2);
  EXPECT_EQ(g.timer.interval, 120u);
  g.timer.Fire();  // last frame, repeating: back to 0 with the last frame's delay
  EXPECT_EQ(g.animation.FrameIndex(), 0);
  EXPECT_EQ(g.timer.interval, 50u);
  EXPECT_EQ(g.redraws, 3);
  EXPECT_EQ(g.finished, 0);
}

// The first three ticks step to frames 1, 2 and 3. The fourth finds the last frame with repeat
// off, so it stops the timer and calls finish instead of wrapping.
TEST(BitmapAnimation, PlayedOnceTheLastFrameStaysAndFinishFiresOnce) {
  Gif g;
  g.animation.InitAnimation(4, {5, 5, 5, 5});
  g.animation.SetAnimationRepeat(false);
  g.animation.StartAnimation();
  EXPECT_EQ(g.timer.FireUntilStopped(100), 4);
  EXPECT_EQ(g.animation.FrameIndex(), 3);
  EXPECT_EQ(g.finished, 1);
  EXPECT_FALSE(g.animation.IsAnimating());
  EXPECT_FALSE(g.timer.enabled);
  g.animation.StopAnimation();  // stopping what no longer runs
  g.animation.Tick();           // a queued tick
  EXPECT_EQ(g.finished, 1);
}

// The delay stays 0, but the timer gets kMinimumIntervalMs instead, so ticking goes on and the
// non-repeating cycle still ends.
TEST(BitmapAnimation, AZeroDelayDoesNotStopTheCycle) {
  Gif g;
  g.animation.InitAnimation(3, {0, 0, 0});
  g.animation.SetAnimationRepeat(false);
  g.animation.StartAnimation();
  g.timer.Fire();
  EXPECT_EQ(g.animation.DoGetAnimationInterval(0), 0u);
  EXPECT_EQ(g.timer.interval, TBitmapAnimation::kMinimumIntervalMs);
  g.timer.FireUntilStopped(100);
  EXPECT_EQ(g.finished, 1);
}

// With 0 or 1 frames and repeat off there is nothing to advance, so StartAnimation itself calls
// finish.
TEST(BitmapAnimation, NothingToCycleFinishesAtOnceWithoutRepeat) {
  for (int32_t frames : {0, 1}) {
    Gif g;
    g.animation.InitAnimation(frames, {});
    g.animation.SetAnimationRepeat(false);
    g.animation.StartAnimation();
    EXPECT_EQ(g.finished, 1) << frames;
    EXPECT_FALSE(g.animation.IsAnimating());
    EXPECT_FALSE(g.timer.enabled);
  }
  // With repeat on a single frame only keeps a 50 ms timer and never redraws.
  Gif g;
  g.animation.InitAnimation(1, {30});
  g.animation.StartAnimation();
  g.timer.FireUntilStopped(5);
  EXPECT_EQ(g.timer.interval, 50u);
  EXPECT_EQ(g.redraws, 0);
  EXPECT_EQ(g.finished, 0);
}

// Stop calls finish only for a running cycle with repeat off. A second Start while running does
// not call it, and with repeat on Stop never does.
TEST(BitmapAnimation, StopFiresFinishOnlyForARunningCycleWithoutRepeat) {
  Gif g;
  g.animation.InitAnimation(3, {});
  g.animation.SetAnimationRepeat(false);
  g.animation.StopAnimation();  // never started
  EXPECT_EQ(g.finished, 0);
  g.animation.StartAnimation();
  g.animation.StartAnimation();  // a restart is not an end
  EXPECT_EQ(g.finished, 0);
  g.animation.StopAnimation();
  EXPECT_EQ(g.finished, 1);
  g.animation.SetAnimationRepeat(true);
  g.animation.StartAnimation();
  g.animation.StopAnimation();
  EXPECT_EQ(g.finished, 1);
}

// Valid indexes run from 0 to the frame count minus 1, and anything else returns false. A redraw
// follows only while animating.
TEST(BitmapAnimation, FrameIndexSetterChecksTheRangeAndRedrawsWhileAnimating) {
  Gif g;
  g.animation.InitAnimation(3, {});
  EXPECT_FALSE(g.animation.SetFrameIndex(3));
  EXPECT_FALSE(g.animation.SetFrameIndex(-1));
  EXPECT_TRUE(g.animation.SetFrameIndex(2));
  EXPECT_EQ(g.redraws, 0);
  g.animation.StartAnimation();
  EXPECT_TRUE(g.animation.SetFrameIndex(1));
  EXPECT_EQ(g.redraws, 1);
}

}  // namespace
