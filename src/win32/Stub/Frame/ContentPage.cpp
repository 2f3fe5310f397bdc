/*
 * Carries out a content page's part of its sequence: the bound sequence calls SetOpacity,
 * StartFade, PlayAnimation and StopAll by control, the page maps each to its own control through
 * ControlOf, and the ends of fades and animations and the two timers' ticks go back to the
 * sequence through FSequence. Derived pages register their controls with WatchFade and
 * WatchAnimation inside DoCreateControls. Until BindSequence has run, ticks and finish reports are
 * dropped.
 */
#include "win32/Stub/Frame/ContentPage.h"

#include <algorithm>

namespace stub::win {

using frame::TContentControl;

TCustomContentPage::TCustomContentPage(HWND owner) : TPanel(owner) {
  // A tick with no bound sequence does nothing.
  FPauseTimer.SetOnTimer([this] {
    if (FSequence) FSequence->PauseTick();
  });
  FLimitTimer.SetOnTimer([this] {
    if (FSequence) FSequence->LimitTick();
  });
}

TCustomContentPage::~TCustomContentPage() {
  // Cleared first, so a fade or animation that ends while the page is torn down is not reported to
  // the sequence.
  FSequence = nullptr;
  FPauseTimer.SetEnabled(false);
  FLimitTimer.SetEnabled(false);
}

void TCustomContentPage::CreateControls() {
  DoCreateControls();
  // Runs after DoCreateControls because ControlOf can only return controls made there; a control
  // the page lacks is skipped by SetOpacity.
  for (TContentControl control : frame::ContentSequence(Kind()).transparentAtStart) SetOpacity(control, 0);
}

void TCustomContentPage::BindSequence(frame::TContentPageSequence* sequence) { FSequence = sequence; }

void TCustomContentPage::WatchFade(vcl::win::TGraphicControl& fading, TContentControl control) {
  fading.SetAlphaBlendShowTime(frame::kContentFadeTimeMs);
  // The lambda captures the control so the sequence learns which step ended.
  fading.SetOnFinishAlphaBlendShow([this, control](vcl::win::TControl&) { Finished(control); });
  FFading.push_back(&fading);
}

void TCustomContentPage::WatchAnimation(vcl::win::TImage& image, TContentControl control) {
  image.SetAnimationRepeat(false);
  image.Picture().OnAnimationFinish = [this, control] { Finished(control); };
  // Kept hidden until PlayAnimation shows it.
  image.Hide();
  FAnimations.push_back({control, &image});
}

void TCustomContentPage::Finished(TContentControl control) {
  if (FSequence) FSequence->ControlFinished(control);
}

void TCustomContentPage::SetOpacity(TContentControl control, uint8_t opacity) {
  if (vcl::win::TGraphicControl* target = ControlOf(control)) target->SetOpacity(opacity);
}

void TCustomContentPage::StartFade(TContentControl control) {
  vcl::win::TGraphicControl* target = ControlOf(control);
  if (!target) {
    // Nothing to fade: the step is over.
    Finished(control);
    return;
  }
  target->SetAlphaBlendShowTime(frame::kContentFadeTimeMs);
  target->AlphaBlendShowStart(true);
}

void TCustomContentPage::PlayAnimation(TContentControl control) {
  // Searched in the registered list rather than through ControlOf, so only an image passed to
  // WatchAnimation can play; any other control finishes at once.
  const auto found = std::find_if(FAnimations.begin(), FAnimations.end(),
                                  [control](const auto& watched) { return watched.first == control; });
  vcl::win::TImage* image = found == FAnimations.end() ? nullptr : found->second;
  if (!image) {
    Finished(control);
    return;
  }
  image->Show();
  image->SetAnimationRepeat(false);
  // A picture that cannot play (missing, one frame) reports its end at once.
  image->StartAnimation();
}

void TCustomContentPage::StopAll() {
  for (const auto& watched : FAnimations) {
    watched.second->StopAnimation();
    watched.second->Hide();
  }
  // Reaches only registered controls: a control faded by StartFade but never passed to WatchFade
  // is not stopped here.
  for (vcl::win::TGraphicControl* fading : FFading) fading->AlphaBlendShowStart(false);
}

void TCustomContentPage::Realign() {
  // Setting bounds in UpdateLayout can re-enter Realign; the flag makes the nested call return at
  // once. UpdateLayout is skipped while the page has no width or height.
  if (FInLayout) return;
  FInLayout = true;
  TPanel::Realign();
  if (Width() > 0 && Height() > 0) UpdateLayout();
  FInLayout = false;
}

}  // namespace stub::win
