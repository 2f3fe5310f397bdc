#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Stub/Frame/ContentPages.h"
#include "Vcl/AlphaBlendShow.h"
#include "Vcl/BitmapAnimation.h"
#include "ui/FakeTimer.h"

using fakes::FakeTimer;
using namespace stub::frame;
using C = TContentControl;

namespace {

// A content page's controls with the toolkit's real fade and GIF machines on fake timers, so that
// the sequences run as they will on screen.
class PageControls : public IContentPageControls {
 public:
  struct Fade {
    FakeTimer timer;
    vcl::TAlphaBlendShow fade;
    explicit Fade(std::function<void()> finished) : fade(timer, {nullptr, nullptr, std::move(finished)}) {
      timer.onTick = [this] { fade.Tick(); };
    }
  };

  // frames: the GIF's frame count (0: the picture is missing).
  explicit PageControls(int32_t frames = 24) {
    for (C control : {C::ccText, C::ccLogo, C::ccItemIcon})
      fades[control] = std::make_unique<Fade>([this, control] { Report(control); });
    animation.SetAnimationRepeat(false);
    animation.InitAnimation(frames, std::vector<uint32_t>(static_cast<size_t>(frames), 8));
    animationTimer.onTick = [this] { animation.Tick(); };
  }

  void SetOpacity(C control, uint8_t opacity) override { fades.at(control)->fade.SetOpacity(opacity); }
  void StartFade(C control) override {
    log.push_back("fade " + Name(control));
    Fade& f = *fades.at(control);
    f.fade.SetAlphaBlendShowTime(brokenFades ? 0 : kContentFadeTimeMs);
    f.fade.AlphaBlendShowStart(true);
  }
  void PlayAnimation(C control) override {
    log.push_back("play " + Name(control));
    animationVisible = true;
    animation.StartAnimation();
  }
  void StopAll() override {
    animation.StopAnimation();
    animationVisible = false;
    for (auto& [control, f] : fades) f->fade.AlphaBlendShowStart(false);
  }

  uint8_t Opacity(C control) const { return fades.at(control)->fade.Opacity(); }
  // Runs every fade and the animation until all have stopped; returns the ticks fired.
  int RunUntilStill() {
    int ticks = 0;
    for (bool fired = true; fired && ticks < 10000;) {
      fired = false;
      for (auto& [control, f] : fades) {
        if (f->timer.Fire()) fired = true, ++ticks;
      }
      if (animationTimer.Fire()) fired = true, ++ticks;
    }
    return ticks;
  }

  static std::string Name(C control) {
    switch (control) {
      case C::ccText: return "text";
      case C::ccAnimation: return "animation";
      case C::ccLogo: return "logo";
      case C::ccItemIcon: return "picture";
    }
    return "?";
  }

  TContentPageSequence* sequence = nullptr;
  std::map<C, std::unique_ptr<Fade>> fades;
  FakeTimer animationTimer;
  vcl::TBitmapAnimation animation{animationTimer, {nullptr, [this] { Report(C::ccAnimation); }}};
  bool animationVisible = false;
  bool brokenFades = false;
  std::vector<std::string> log;

 private:
  void Report(C control) {
    if (sequence) sequence->ControlFinished(control);
  }
};

struct Page {
  explicit Page(TContentPageKind kind, int32_t frames)
      : controls(frames), sequence(kind, controls, pause, limit, [this] { ++finished; }) {
    pause.onTick = [this] { sequence.PauseTick(); };
    limit.onTick = [this] { sequence.LimitTick(); };
    controls.sequence = &sequence;
  }
  PageControls controls;
  FakeTimer pause, limit;
  int finished = 0;
  TContentPageSequence sequence;
};

std::unique_ptr<Page> MakePage(TContentPageKind kind, int32_t frames = 24) {
  return std::make_unique<Page>(kind, frames);
}

}  // namespace

TEST(ContentPages, RotationOrderFollowsTheDeviceOfTheFileName) {
  using K = TContentPageKind;
  const std::vector<K> plain = {K::cpkPage1, K::cpkPage3, K::cpkPage4};
  for (int32_t index : {-1, 0, 13, 19, 21, 32, 1000}) EXPECT_EQ(ContentPageOrder(index), plain) << index;
  EXPECT_EQ(ContentPageOrder(23), (std::vector<K>{K::cpkPage5, K::cpkPage1, K::cpkPage3, K::cpkPage4}));
  EXPECT_EQ(DeviceImageResource(DeviceName(23)), u"DEVICE_PRINTER_IMG");
  EXPECT_EQ(DeviceName(-1), u"");
}

TEST(ContentPages, DeviceTextNamesTheDeviceInTheCurrentLanguage) {
  const TTextOf text = [](std::u16string_view key) -> std::u16string {
    if (key == u"MSG_INFO_PAGE5_TEXT") return u"Check connection</br>between your</br>%s and PC";
    if (key == u"MSG_DEVICE_TYPE_NAME_PRINTER") return u"printer";
    return std::u16string(key);  // a missing key reads as itself
  };
  EXPECT_EQ(DevicePageCaption(23, text), u"Check connection</br>between your</br>printer and PC");
  EXPECT_EQ(DevicePageCaption(9, text), u"Check connection</br>between your</br>MSG_DEVICE_TYPE_NAME_DISPLAY and PC");
}

TEST(ContentPages, PageOneFadesItsTextPlaysItsAnimationThenFadesItsLogo) {
  auto page = MakePage(TContentPageKind::cpkPage1);
  page->sequence.Start();
  EXPECT_EQ(page->controls.Opacity(C::ccText), 0);
  EXPECT_EQ(page->controls.Opacity(C::ccLogo), 0);
  EXPECT_TRUE(page->limit.enabled);
  EXPECT_GT(page->controls.RunUntilStill(), 0);
  EXPECT_EQ(page->controls.log, (std::vector<std::string>{"fade text", "play animation", "fade logo"}));
  EXPECT_EQ(page->controls.Opacity(C::ccLogo), 255);
  EXPECT_EQ(page->finished, 1);
  EXPECT_FALSE(page->limit.enabled);
}

TEST(ContentPages, TheDevicePageWaitsOneAndAHalfSecondsAfterItsFades) {
  auto page = MakePage(TContentPageKind::cpkPage5);
  page->sequence.Start();
  page->controls.RunUntilStill();
  EXPECT_EQ(page->controls.log, (std::vector<std::string>{"fade text", "fade picture"}));
  EXPECT_EQ(page->finished, 0);
  EXPECT_TRUE(page->pause.enabled);
  EXPECT_EQ(page->pause.interval, kDevicePagePauseMs);
  EXPECT_TRUE(page->pause.Fire());
  EXPECT_FALSE(page->pause.enabled);
  EXPECT_EQ(page->finished, 1);
}

// Pictures that would never report an end: the toolkit ends them at once, and whatever is left
// is ended by the page's time limit.
TEST(ContentPages, SequencesEndWithMissingPicturesZeroTimesOrSilentControls) {
  auto missing = MakePage(TContentPageKind::cpkPage3, 0);
  missing->sequence.Start();
  missing->controls.RunUntilStill();
  EXPECT_EQ(missing->finished, 1);

  auto instant = MakePage(TContentPageKind::cpkPage1, 1);
  instant->controls.brokenFades = true;
  instant->sequence.Start();  // everything ends from inside its own start
  EXPECT_EQ(instant->finished, 1);
  EXPECT_EQ(instant->controls.log.size(), 3u);

  auto silent = MakePage(TContentPageKind::cpkPage4);
  silent->controls.sequence = nullptr;  // its controls never report
  silent->sequence.Start();
  silent->controls.RunUntilStill();
  EXPECT_EQ(silent->finished, 0);
  EXPECT_EQ(silent->limit.interval, kContentSequenceLimitMs);
  EXPECT_TRUE(silent->limit.Fire());
  EXPECT_EQ(silent->finished, 1);
  EXPECT_FALSE(silent->limit.Fire());
}

TEST(ContentPages, AHiddenPageReportsNothingAndIgnoresLateEnds) {
  auto page = MakePage(TContentPageKind::cpkPage3);
  page->sequence.Start();
  page->controls.fades.at(C::ccText)->timer.FireUntilStopped(1000);
  EXPECT_TRUE(page->controls.animation.IsAnimating());
  page->sequence.Stop();  // stopping the GIF reports its end: it belongs to no step any more
  EXPECT_FALSE(page->controls.animationVisible);
  EXPECT_FALSE(page->limit.enabled);
  page->sequence.ControlFinished(C::ccAnimation);
  page->sequence.LimitTick();
  EXPECT_EQ(page->finished, 0);
  EXPECT_FALSE(page->sequence.Running());
}

namespace {

// A page whose steps end only when the test says so.
class ManualControls : public IContentPageControls {
 public:
  void SetOpacity(C, uint8_t) override {}
  void StartFade(C) override { ++started; }
  void PlayAnimation(C) override { ++started; }
  void StopAll() override { ++stops; }
  int started = 0;
  int stops = 0;
};

struct Content {
  explicit Content(size_t pages) : controls(pages), pauses(pages), limits(pages) {
    rotation.onTick = [this] { content.Tick(); };
    for (size_t i = 0; i < pages; ++i) {
      visibleAtStart.push_back(content.AddPage(i == 0 ? TContentPageKind::cpkPage5 : TContentPageKind::cpkPage3,
                                               controls[i], pauses[i], limits[i]));
      pauses[i].onTick = [this, i] { content.Page(i).PauseTick(); };
    }
    visible.assign(pages, false);
  }
  // Ends every step of the active page's sequence.
  void FinishActivePage() {
    TContentPageSequence& page = content.Page(static_cast<size_t>(content.ActivePageIndex()));
    for (int i = 0; i < 4 && page.Running(); ++i) {
      page.ControlFinished(C::ccText);
      page.ControlFinished(C::ccAnimation);
      page.ControlFinished(C::ccItemIcon);
      if (pauses[static_cast<size_t>(content.ActivePageIndex())].enabled) page.PauseTick();
    }
  }
  bool contentVisible = true;
  int realigns = 0;
  std::vector<bool> visible;
  std::vector<bool> visibleAtStart;
  std::vector<ManualControls> controls;
  std::vector<FakeTimer> pauses, limits;
  FakeTimer rotation;
  TProgressContent content{rotation,
                           {[this] { return contentVisible; }, [this](size_t i, bool v) { visible[i] = v; },
                            [this] { ++realigns; }}};
};

}  // namespace

TEST(ProgressContent, PagesTakeTurnsEachAfterItsSequenceAndShowTime) {
  Content c(4);
  EXPECT_EQ(c.visibleAtStart, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(c.content.ActivePageIndex(), -1);
  EXPECT_FALSE(c.rotation.enabled);
  c.content.PageShown();
  EXPECT_EQ(c.rotation.interval, kContentFirstRotationMs);

  std::vector<int32_t> shown;
  for (int turn = 0; turn < 6; ++turn) {
    ASSERT_TRUE(c.rotation.Fire());
    shown.push_back(c.content.ActivePageIndex());
    EXPECT_EQ(std::count(c.visible.begin(), c.visible.end(), true), 1);
    EXPECT_TRUE(c.visible[static_cast<size_t>(c.content.ActivePageIndex())]);
    // The rotation waits for the page's sequence, then for its show time.
    EXPECT_FALSE(c.rotation.enabled);
    c.FinishActivePage();
    EXPECT_TRUE(c.rotation.enabled);
    EXPECT_EQ(c.rotation.interval, kContentPageShowTimeMs);
  }
  EXPECT_EQ(shown, (std::vector<int32_t>{0, 1, 2, 3, 0, 1}));
  EXPECT_EQ(c.realigns, 6);
}

TEST(ProgressContent, HidingThePageStopsTheRotationAndShowingResumesIt) {
  Content c(3);
  c.content.PageShown();
  c.rotation.Fire();
  c.FinishActivePage();
  c.content.PageHidden();
  EXPECT_FALSE(c.rotation.Fire());
  c.content.PageShown();
  EXPECT_TRUE(c.rotation.Fire());
  EXPECT_EQ(c.content.ActivePageIndex(), 1);

  // A tick that comes while the content itself is not visible changes nothing.
  c.FinishActivePage();
  c.contentVisible = false;
  c.rotation.Fire();
  EXPECT_EQ(c.content.ActivePageIndex(), 1);
}
