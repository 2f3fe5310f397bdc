#pragma once
// The progress page's content: small pages above the footer that take turns, each playing a short
// sequence (texts that fade in, an animation played once, the device picture) before the next one
// comes. The Win32 pages own the controls, fades and timers; the order of the pages, the steps of
// each sequence and the rotation are decided here.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Timer.h"
#include "Stub/Frame/ProgressStatus.h"
#include "Utils/Callback.h"

namespace stub::frame {

enum class TContentPageKind : uint8_t { cpkPage1, cpkPage3, cpkPage4, cpkPage5 };

// The pages in the order they rotate: the device page first when the stub's file name names a
// device other than the PC itself (DeviceIndex > 0, none of LAPTOP, NETBOOK, NOTEBOOK), then 1, 3, 4.
std::vector<TContentPageKind> ContentPageOrder(int32_t deviceIndex);
bool HasDevicePage(int32_t deviceIndex);

// Resources and message keys of the pages.
inline constexpr std::u16string_view kPage1AnimationPicture = u"PROGRESS_PAGE1_GIF";
inline constexpr std::u16string_view kPage1LogoPicture = u"PROGRESS_PAGE1_LOGO";
inline constexpr std::u16string_view kPage3AnimationPicture = u"PROGRESS_PAGE3_GIF";
inline constexpr std::u16string_view kPage4AnimationPicture = u"PROGRESS_PAGE4_GIF";
inline constexpr std::u16string_view kDevicePcPicture = u"DEVICE_PC_ICON";
inline constexpr std::u16string_view kDeviceConnectionPicture = u"DEVICE_CONNECTION_ICON";
inline constexpr std::u16string_view kPage1TextName = u"MSG_PROGRESS_PAGE1_GIF_TEXT";
inline constexpr std::u16string_view kPage3TextName = u"MSG_PROGRESS_PAGE3_TEXT";
inline constexpr std::u16string_view kPage4TextName = u"MSG_PROGRESS_PAGE4_TEXT";
inline constexpr std::u16string_view kDevicePageTextKey = u"MSG_INFO_PAGE5_TEXT";

// Fonts and sizes of the pages' controls.
inline constexpr int32_t kContentTextFontHeight = -18;      // pages 1, 3, 4
inline constexpr int32_t kContentPage3TextWidth = 330;      // pages 3, 4
inline constexpr int32_t kDevicePageTextFontHeight = -21;   // page 5, black
inline constexpr int32_t kDevicePageTextLineSpace = -1;

// Timing.
inline constexpr uint32_t kContentFadeTimeMs = 800;          // every fade of the pages
inline constexpr uint32_t kContentPageShowTimeMs = 2500;     // GetShowTime: after the sequence
inline constexpr uint32_t kContentFirstRotationMs = 100;     // the rotation timer's first interval
inline constexpr uint32_t kDevicePagePauseMs = 1500;         // page 5's pause after its fades
// A sequence that has not ended after this long (a picture that never reports its end) ends
// anyway, so that the rotation goes on. The real ones take about four seconds.
inline constexpr uint32_t kContentSequenceLimitMs = 10000;

// The device page: its device word, picture and text.
std::u16string_view DeviceName(int32_t deviceIndex);           // empty outside the table
std::u16string DeviceImageResource(std::u16string_view name);  // "DEVICE_PRINTER_IMG"
std::u16string DeviceTypeNameKey(std::u16string_view name);    // "MSG_DEVICE_TYPE_NAME_PRINTER"
// MSG_INFO_PAGE5_TEXT with the localized device type name; set once when the page is made.
std::u16string DevicePageCaption(int32_t deviceIndex, const TTextOf& textOf);

// The controls of a content page that take part in its sequence.
enum class TContentControl : uint8_t {
  ccText,       // the page's text (FAniImageText on page 1, FText on the others)
  ccAnimation,  // the GIF (FAniImage on page 1, FLogo on pages 3 and 4)
  ccLogo,       // page 1's logo
  ccItemIcon,   // page 5's composite picture
};

// What a sequence asks of its page's controls (the Win32 page implements it over its fades and
// GIF images). Each started fade or animation reports its end with ControlFinished; an end that
// comes at once, from inside the call, is fine.
class IContentPageControls {
 public:
  virtual ~IContentPageControls() = default;
  virtual void SetOpacity(TContentControl control, uint8_t opacity) = 0;
  // AlphaBlendShowStart(true), AlphaBlendShowTime kContentFadeTimeMs.
  virtual void StartFade(TContentControl control) = 0;
  // The GIF control becomes visible and plays once.
  virtual void PlayAnimation(TContentControl control) = 0;
  // The page hides: its GIF stops and hides, its fades stop (AlphaBlendShowStart(false)).
  virtual void StopAll() = 0;
};

struct TContentStep {
  enum class Kind : uint8_t { Fade, Play, Pause } kind;
  TContentControl control;
  friend constexpr bool operator==(const TContentStep&, const TContentStep&) = default;
};

struct TContentSequenceSpec {
  std::vector<TContentControl> transparentAtStart;  // opacity 0 when the page shows
  std::vector<TContentStep> steps;
};
TContentSequenceSpec ContentSequence(TContentPageKind kind);

// One page's sequence: started when the page shows, stopped when it hides; `finished` once it has
// run all its steps (or overrun kContentSequenceLimitMs).
class TContentPageSequence {
 public:
  TContentPageSequence(TContentPageKind kind, IContentPageControls& controls, platform::ITimer& pauseTimer,
                       platform::ITimer& limitTimer, util::TCallback<void()> finished);

  void Start();
  void Stop();
  // A fade or animation ended. Ends that do not belong to the running step (a stopped animation
  // of a hidden page) are ignored.
  void ControlFinished(TContentControl control);
  // The timers' events.
  void PauseTick();
  void LimitTick();

  bool Running() const { return FRunning; }
  TContentPageKind Kind() const { return FKind; }

 private:
  void RunStep();
  void Next();
  void Finish();

  TContentPageKind FKind;
  TContentSequenceSpec FSpec;
  IContentPageControls& FControls;
  platform::ITimer& FPauseTimer;
  platform::ITimer& FLimitTimer;
  util::TCallback<void()> FFinished;
  size_t FStep = 0;
  bool FRunning = false;
};

// The content area and its rotation (TProgressContent).
class TProgressContent {
 public:
  struct Events {
    util::TCallback<bool()> contentVisible;
    util::TCallback<void(size_t page, bool visible)> setPageVisible;
    util::TCallback<void()> realign;
  };

  TProgressContent(platform::ITimer& pagesTimer, Events events);

  // AddPage: the page's sequence over its controls and timers. Returns whether the new page starts
  // visible (the first page before any rotation).
  bool AddPage(TContentPageKind kind, IContentPageControls& controls, platform::ITimer& pauseTimer,
               platform::ITimer& limitTimer);
  size_t PageCount() const { return FPages.size(); }
  TContentPageSequence& Page(size_t index) { return *FPages[index]; }

  // The progress page shows or hides: the rotation runs only while it is visible.
  void PageShown() { FPagesTimer.SetEnabled(true); }
  void PageHidden() { FPagesTimer.SetEnabled(false); }

  // The rotation timer's event: the next page shows and plays its sequence; the timer waits for
  // the sequence's end, then for the page's show time.
  void Tick();
  int32_t ActivePageIndex() const { return FActivePageIndex; }

 private:
  platform::ITimer& FPagesTimer;
  Events FEvents;
  std::vector<std::unique_ptr<TContentPageSequence>> FPages;
  int32_t FActivePageIndex = -1;
};

}  // namespace stub::frame
