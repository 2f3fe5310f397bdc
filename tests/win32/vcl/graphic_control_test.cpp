// TGraphicControl and the controls built on it: their own painting, the fade, the progress bar.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "Capture.h"
#include "Pump.h"
#include "win32/Vcl/BitmapCanvas.h"
#include "win32/Vcl/Canvas.h"
#include "win32/Vcl/Image.h"
#include "win32/Vcl/Panel.h"
#include "win32/Vcl/ProgressBar.h"

namespace {

using vcl::win::Create;
using vcl::win::TControl;
using vcl::win::TControlPtr;
using vcl::win::TGraphicControl;

// A borderless top-level window to hold the controls; shown only where a test needs a visible
// control (hiding a shown window costs about 2 s under Wine without a window manager).
class HostForm : public TControl {
 public:
  explicit HostForm(bool shown) : TControl(nullptr), FShown(shown) {}

 protected:
  void CreateParams(vcl::win::TWindowParams& params) override {
    params.Style = (params.Style | WS_POPUP) & ~(FShown ? 0 : WS_VISIBLE);
  }

 private:
  bool FShown;
};

TEST(GraphicControl, IsACopyOfStaticThatPaintsItsBackground) {
  auto form = Create<HostForm>(false);
  auto panel = Create<vcl::win::TPanel>(form->Handle());
  panel->SetBounds(0, 0, 40, 20);
  panel->SetBackgroundColor(0x00336699);
  wchar_t className[32];
  GetClassNameW(panel->Handle(), className, 32);
  EXPECT_STREQ(className, L"TPanel");
  EXPECT_TRUE(GetWindowLongPtrW(panel->Handle(), GWL_STYLE) & SS_NOTIFY);  // it gets the mouse

  const vcltest::TPixels pixels = vcltest::CaptureClient(panel->Handle());
  ASSERT_EQ(pixels.Width, 40);
  EXPECT_EQ(pixels.At(0, 0), vcltest::Rgb(0x00336699));
  EXPECT_EQ(pixels.At(39, 19), vcltest::Rgb(0x00336699));
}

// A panel that paints its frame red through the non-client hook, and notes what the hook got.
class FramedPanel : public vcl::win::TPanel {
 public:
  FramedPanel(HWND owner, bool framed) : TPanel(owner), FFramed(framed) {}
  std::vector<vcl::TRect> frames;
  bool clientExcluded = true;

 protected:
  const wchar_t* ClassName() const override { return L"TFramedPanel"; }
  void CreateParams(vcl::win::TWindowParams& params) override {
    TPanel::CreateParams(params);
    if (FFramed) params.Style |= WS_BORDER;
  }
  void PaintNonClient(vcl::win::TCanvas& canvas, const vcl::TRect& rect) override {
    frames.push_back(rect);
    clientExcluded = clientExcluded && !PtVisible(canvas.Handle(), rect.Width() / 2, rect.Height() / 2);
    canvas.FillRect(rect, 0x000000FF);
  }

 private:
  bool FFramed;
};

TEST(GraphicControl, FramePaintedByTheNonClientHookAroundTheClientArea) {
  auto form = Create<HostForm>(true);
  form->SetBounds(0, 0, 120, 60);
  auto framed = Create<FramedPanel>(form->Handle(), true);
  framed->SetBounds(10, 10, 40, 30);
  framed->SetBackgroundColor(0x00FFFFFF);
  auto plain = Create<FramedPanel>(form->Handle(), false);
  plain->SetBounds(60, 10, 40, 30);
  RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  vcltest::PumpIdle();

  ASSERT_FALSE(framed->frames.empty());
  EXPECT_EQ(framed->frames.back(), (vcl::TRect{0, 0, 40, 30}));
  EXPECT_TRUE(framed->clientExcluded);
  EXPECT_TRUE(plain->frames.empty());  // no frame, no call

  RECT onScreen{};
  GetWindowRect(framed->Handle(), &onScreen);
  const vcltest::TPixels pixels = vcltest::CaptureScreen(onScreen);
  ASSERT_EQ(pixels.Width, 40);
  EXPECT_EQ(pixels.At(0, 0), vcltest::Rgb(0x000000FF));
  EXPECT_EQ(pixels.At(39, 29), vcltest::Rgb(0x000000FF));
  EXPECT_EQ(pixels.At(20, 15), vcltest::Rgb(0x00FFFFFF));
  form->Hide();
}

TEST(GraphicControl, FadeReachesFullOpacityAndEndsOnce) {
  auto form = Create<HostForm>(true);
  form->SetBounds(0, 0, 100, 60);
  auto panel = Create<vcl::win::TPanel>(form->Handle());
  int finished = 0;
  panel->SetOnFinishAlphaBlendShow([&](TControl& sender) {
    EXPECT_EQ(&sender, panel.get());
    ++finished;
  });
  panel->SetOpacity(0);
  panel->SetAlphaBlendShowTime(170);  // 85 steps of 2 ms
  panel->AlphaBlendShowStart(true);
  EXPECT_TRUE(panel->AlphaBlendShowRunning());
  EXPECT_TRUE(vcltest::PumpUntil([&] { return finished > 0; }));
  EXPECT_EQ(panel->Opacity(), 255);
  vcltest::PumpFor(100);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(panel->AlphaBlendShowRunning());

  // Shorter than one tick per step: ends at once instead of never.
  panel->SetOpacity(0);
  panel->SetAlphaBlendShowTime(50);
  panel->AlphaBlendShowStart(true);
  EXPECT_EQ(finished, 2);
  EXPECT_EQ(panel->Opacity(), 255);

  // The end event may free the control that fades.
  panel->SetOpacity(0);
  panel->SetOnFinishAlphaBlendShow([&](TControl&) { panel.reset(); });
  panel->SetAlphaBlendShowTime(170);
  panel->AlphaBlendShowStart(true);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return panel == nullptr; }));
  vcltest::PumpFor(50);
  form->Hide();
}

TEST(ProgressBar, PaintsThePositionsShareOfItsWidth) {
  auto form = Create<HostForm>(false);
  auto bar = Create<vcl::win::TProgressBar>(form->Handle());
  bar->SetBounds(0, 0, 202, 22);  // a client area of 200 × 20 inside the border
  constexpr vcl::TColor kBar = 0x000085F5;
  constexpr vcl::TColor kTrack = 0x00FFFFFF;
  bar->SetBarColor(kBar);
  bar->SetBarBackgroundColor(kTrack);
  struct Case {
    int32_t max, position, barPixels;
  } cases[] = {{100, 57, 114}, {100, 0, 0}, {100, 100, 200}, {100, 150, 200}, {0, 0, 0}, {1000, 333, 67}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.position << " of " << c.max);
    bar->SetMax(c.max);
    bar->SetPosition(c.position);
    const vcltest::TPixels pixels = vcltest::CaptureClient(bar->Handle());
    ASSERT_EQ(pixels.Width, 200);
    EXPECT_EQ(pixels.CountInRow(10, vcltest::Rgb(kBar)), c.barPixels);
    if (c.barPixels > 0) {
      EXPECT_EQ(pixels.At(0, 10), vcltest::Rgb(kBar));
    }
    if (c.max > 0 && c.barPixels < 200) {
      EXPECT_EQ(pixels.At(199, 10), vcltest::Rgb(kTrack));
    }
  }
  // The value stays readable from the native control.
  bar->SetMax(100);
  bar->SetPosition(57);
  EXPECT_EQ(SendMessageW(bar->Handle(), PBM_GETPOS, 0, 0), 57);
  EXPECT_EQ(bar->Position(), 57);
}

}  // namespace

namespace {

std::unique_ptr<vcl::win::TBitmap> SolidPicture(int32_t width, int32_t height, uint32_t argb) {
  auto picture = std::make_unique<vcl::win::TBitmap>(width, height);
  vcl::TColor color = static_cast<vcl::TColor>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
  picture->Canvas().FillRect({0, 0, width, height}, color);
  return picture;
}

TEST(Image, TakesThePicturesSizeOrCentresIt) {
  auto form = Create<HostForm>(false);
  auto image = Create<vcl::win::TImage>(form->Handle());
  image->SetPicture(SolidPicture(4, 3, 0xFF0000));
  vcltest::CaptureClient(image->Handle());  // a paint sizes it
  EXPECT_EQ(image->Width(), 4);
  EXPECT_EQ(image->Height(), 3);

  image->SetAutoWidth(false);
  image->SetAutoHeight(false);
  image->SetBounds(0, 0, 10, 10);
  image->SetBackgroundColor(0xFFFFFF);
  const vcltest::TPixels centred = vcltest::CaptureClient(image->Handle());
  EXPECT_EQ(centred.At(3, 3), 0xFF0000u);  // red
  EXPECT_EQ(centred.At(6, 5), 0xFF0000u);
  EXPECT_EQ(centred.At(2, 3), 0xFFFFFFu);
  EXPECT_EQ(centred.At(7, 5), 0xFFFFFFu);
  EXPECT_EQ(centred.At(3, 6), 0xFFFFFFu);

  image->SetStretch(true);
  image->SetCenter(false);
  const vcltest::TPixels stretched = vcltest::CaptureClient(image->Handle());
  EXPECT_EQ(stretched.At(0, 0), 0xFF0000u);
  EXPECT_EQ(stretched.At(5, 5), 0xFF0000u);
}

}  // namespace
