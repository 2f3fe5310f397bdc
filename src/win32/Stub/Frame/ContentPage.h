#pragma once
// TCustomContentPage: one of the progress page's small content pages. It owns its controls and two
// timers (the device page's pause and the time limit of its sequence), and carries out what the
// core's sequence (Stub/Frame/ContentPages.h) asks of them: opacities, fades, a GIF played once.
// The concrete pages (ContentPages.h, ContentDevicePage.h) make the controls and lay them out.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "Stub/Frame/ContentPages.h"
#include "win32/Vcl/Image.h"
#include "win32/Vcl/Panel.h"
#include "win32/Vcl/Timer.h"

namespace stub::win {

class TCustomContentPage : public vcl::win::TPanel, public frame::IContentPageControls {
 public:
  explicit TCustomContentPage(HWND owner);
  ~TCustomContentPage() override;

  virtual frame::TContentPageKind Kind() const = 0;
  // Makes the page's controls (after its window exists) and leaves the sequence's transparent
  // controls at opacity 0, so the page shows nothing before its sequence first runs.
  void CreateControls();
  // How long the page stays once its sequence has ended.
  uint32_t GetShowTime() const { return frame::kContentPageShowTimeMs; }

  platform::ITimer& PauseTimer() { return FPauseTimer; }
  platform::ITimer& LimitTimer() { return FLimitTimer; }
  // The sequence that drives this page (the rotation owns it and outlives the page's events).
  void BindSequence(frame::TContentPageSequence* sequence);

  // IContentPageControls
  void SetOpacity(frame::TContentControl control, uint8_t opacity) override;
  void StartFade(frame::TContentControl control) override;
  void PlayAnimation(frame::TContentControl control) override;
  void StopAll() override;

  void Realign() override;

 protected:
  const wchar_t* ClassName() const override { return L"TCustomContentPage"; }

  virtual void DoCreateControls() = 0;
  // Places the controls for the page's size; runs after the children's own alignment.
  virtual void UpdateLayout() = 0;
  // The page's control for a control of the sequence; null when the page has none.
  virtual vcl::win::TGraphicControl* ControlOf(frame::TContentControl control) = 0;

  // A child control of the page, owned by the page, in the page's font and background.
  template <class T>
  T& AddChild() {
    auto child = vcl::win::Create<T>(Handle());
    child->SetFont(Font());
    child->SetBackgroundColor(BackgroundColor());
    T& added = *child;
    AddControl(&added);
    FChildren.push_back(std::move(child));
    return added;
  }
  // Fades of this control report their end to the sequence as `control`.
  void WatchFade(vcl::win::TGraphicControl& fading, frame::TContentControl control);
  // The image's GIF plays once and reports its end as `control`; the image starts hidden.
  void WatchAnimation(vcl::win::TImage& image, frame::TContentControl control);

 private:
  void Finished(frame::TContentControl control);

  vcl::win::TTimer FPauseTimer;
  vcl::win::TTimer FLimitTimer;
  frame::TContentPageSequence* FSequence = nullptr;
  std::vector<vcl::win::TControlPtr<vcl::win::TControl>> FChildren;
  std::vector<vcl::win::TGraphicControl*> FFading;
  std::vector<std::pair<frame::TContentControl, vcl::win::TImage*>> FAnimations;
  bool FInLayout = false;
};

}  // namespace stub::win
