#include "Stub/Frame/ContentPages.h"

#include "Project/System/Utils.h"
#include "Stub/uConsts.h"

namespace stub::frame {

namespace {

// LAPTOP, NETBOOK and NOTEBOOK: the device is the PC itself, there is no link to show.
bool IsThePcItself(int32_t deviceIndex) { return deviceIndex == 13 || deviceIndex == 19 || deviceIndex == 21; }

}  // namespace

bool HasDevicePage(int32_t deviceIndex) {
  return deviceIndex > 0 && static_cast<size_t>(deviceIndex) < DeviceNames.size() && !IsThePcItself(deviceIndex);
}

std::vector<TContentPageKind> ContentPageOrder(int32_t deviceIndex) {
  std::vector<TContentPageKind> pages;
  if (HasDevicePage(deviceIndex)) pages.push_back(TContentPageKind::cpkPage5);
  pages.insert(pages.end(), {TContentPageKind::cpkPage1, TContentPageKind::cpkPage3, TContentPageKind::cpkPage4});
  return pages;
}

std::u16string_view DeviceName(int32_t deviceIndex) {
  if (deviceIndex < 0 || static_cast<size_t>(deviceIndex) >= DeviceNames.size()) return {};
  return DeviceNames[static_cast<size_t>(deviceIndex)];
}

std::u16string DeviceImageResource(std::u16string_view name) { return u"DEVICE_" + std::u16string(name) + u"_IMG"; }

std::u16string DeviceTypeNameKey(std::u16string_view name) {
  return u"MSG_DEVICE_TYPE_NAME_" + std::u16string(name);
}

std::u16string DevicePageCaption(int32_t deviceIndex, const TTextOf& textOf) {
  const std::u16string typeName = textOf(DeviceTypeNameKey(DeviceName(deviceIndex)));
  return project::utils::FormatOne(textOf(kDevicePageTextKey), typeName);
}

TContentSequenceSpec ContentSequence(TContentPageKind kind) {
  using K = TContentStep::Kind;
  using C = TContentControl;
  switch (kind) {
    case TContentPageKind::cpkPage1:
      return {{C::ccText, C::ccLogo}, {{K::Fade, C::ccText}, {K::Play, C::ccAnimation}, {K::Fade, C::ccLogo}}};
    case TContentPageKind::cpkPage3:
    case TContentPageKind::cpkPage4:
      return {{C::ccText}, {{K::Fade, C::ccText}, {K::Play, C::ccAnimation}}};
    case TContentPageKind::cpkPage5:
      return {{C::ccText, C::ccItemIcon}, {{K::Fade, C::ccText}, {K::Fade, C::ccItemIcon}, {K::Pause, C::ccItemIcon}}};
  }
  return {};
}

TContentPageSequence::TContentPageSequence(TContentPageKind kind, IContentPageControls& controls,
                                           platform::ITimer& pauseTimer, platform::ITimer& limitTimer,
                                           util::TCallback<void()> finished)
    : FKind(kind),
      FSpec(ContentSequence(kind)),
      FControls(controls),
      FPauseTimer(pauseTimer),
      FLimitTimer(limitTimer),
      FFinished(std::move(finished)) {
  FPauseTimer.SetEnabled(false);
  FPauseTimer.SetInterval(kDevicePagePauseMs);
  FLimitTimer.SetEnabled(false);
  FLimitTimer.SetInterval(kContentSequenceLimitMs);
}

void TContentPageSequence::Start() {
  Stop();
  for (TContentControl control : FSpec.transparentAtStart) FControls.SetOpacity(control, 0);
  FRunning = true;
  FStep = 0;
  FLimitTimer.SetInterval(kContentSequenceLimitMs);
  FLimitTimer.SetEnabled(true);
  RunStep();
}

void TContentPageSequence::Stop() {
  // Not running first: the ends that stopping reports belong to no step.
  FRunning = false;
  FPauseTimer.SetEnabled(false);
  FLimitTimer.SetEnabled(false);
  FControls.StopAll();
}

void TContentPageSequence::RunStep() {
  if (FStep >= FSpec.steps.size()) {
    Finish();
    return;
  }
  const TContentStep step = FSpec.steps[FStep];
  switch (step.kind) {
    case TContentStep::Kind::Fade:
      FControls.StartFade(step.control);
      break;
    case TContentStep::Kind::Play:
      FControls.PlayAnimation(step.control);
      break;
    case TContentStep::Kind::Pause:
      FPauseTimer.SetInterval(kDevicePagePauseMs);
      FPauseTimer.SetEnabled(true);
      break;
  }
}

void TContentPageSequence::Next() {
  ++FStep;
  RunStep();
}

void TContentPageSequence::ControlFinished(TContentControl control) {
  if (!FRunning || FStep >= FSpec.steps.size()) return;
  const TContentStep& step = FSpec.steps[FStep];
  if (step.kind == TContentStep::Kind::Pause || step.control != control) return;
  Next();
}

void TContentPageSequence::PauseTick() {
  FPauseTimer.SetEnabled(false);
  if (!FRunning || FStep >= FSpec.steps.size() || FSpec.steps[FStep].kind != TContentStep::Kind::Pause) return;
  Next();
}

void TContentPageSequence::LimitTick() {
  FLimitTimer.SetEnabled(false);
  if (!FRunning) return;
  // Whatever still runs (a fade, a long animation) may go on; the rotation does not wait for it.
  FPauseTimer.SetEnabled(false);
  Finish();
}

void TContentPageSequence::Finish() {
  FRunning = false;
  FLimitTimer.SetEnabled(false);
  if (const auto finished = FFinished) finished();
}

TProgressContent::TProgressContent(platform::ITimer& pagesTimer, Events events)
    : FPagesTimer(pagesTimer), FEvents(std::move(events)) {
  FPagesTimer.SetEnabled(false);
  FPagesTimer.SetInterval(kContentFirstRotationMs);
}

bool TProgressContent::AddPage(TContentPageKind kind, IContentPageControls& controls, platform::ITimer& pauseTimer,
                               platform::ITimer& limitTimer) {
  const size_t index = FPages.size();
  FPages.push_back(std::make_unique<TContentPageSequence>(kind, controls, pauseTimer, limitTimer,
                                                          [this] { FPagesTimer.SetEnabled(true); }));
  return static_cast<int32_t>(index) == FActivePageIndex || (FActivePageIndex == -1 && index == 0);
}

void TProgressContent::Tick() {
  if (FPages.empty() || (FEvents.contentVisible && !FEvents.contentVisible())) return;
  const auto count = static_cast<int32_t>(FPages.size());
  FActivePageIndex = FActivePageIndex >= count - 1 ? 0 : FActivePageIndex + 1;
  for (size_t i = 0; i < FPages.size(); ++i) {
    if (FEvents.setPageVisible) FEvents.setPageVisible(i, false);
    FPages[i]->Stop();
  }
  const auto active = static_cast<size_t>(FActivePageIndex);
  if (FEvents.setPageVisible) FEvents.setPageVisible(active, true);
  // The page's show holds the rotation until its sequence ends (which may be at once).
  FPagesTimer.SetEnabled(false);
  FPages[active]->Start();
  FPagesTimer.SetInterval(kContentPageShowTimeMs);
  if (FEvents.realign) FEvents.realign();
}

}  // namespace stub::frame
