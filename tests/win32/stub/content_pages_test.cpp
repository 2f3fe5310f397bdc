// The progress page's content pages under Wine: their controls laid out on the page, the rotation
// driven by the real fades and GIFs, the time limit of a sequence that never ends, and the device
// page's picture composed for the page's real size, clear of its text.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <vector>

#include "Capture.h"
#include "Project/Localizer.h"
#include "Pump.h"
#include "Stub/Frame/ContentPages.h"
#include "Win32ResourceStore.h"
#include "win32/Stub/Frame/ContentDevicePage.h"
#include "win32/Stub/Frame/ContentTextPages.h"
#include "win32/Stub/Frame/ProgressContent.h"
#include "win32/Vcl/DIBCanvas.h"
#include "win32/Vcl/EmbeddedFont.h"

namespace {

using stub::frame::TContentPageKind;
using stub::win::TContentPage1;
using stub::win::TContentPage5;
using stub::win::TContentTextPage;
using stub::win::TProgressContent;

constexpr int32_t kPrinter = 23;
constexpr int32_t kContentWidth = 549;
constexpr int32_t kContentHeight = 198;

// A shown top-level window for the content: fades step only while their window is visible. One
// for the whole suite (under Wine without a window manager, hiding a shown window takes long). The
// stub's own font is registered as the main form registers it: without it the texts would be
// measured in whatever face the system substitutes, and the device page's three lines would not
// have the height they have in the stub.
class ContentPagesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    static win32::Win32ResourceStore fontResources;
    font_ = new vcl::win::TEmbeddedFont(fontResources);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"ContentPagesTestHost";
    RegisterClassExW(&windowClass);
    host_ = CreateWindowExW(WS_EX_TOOLWINDOW, windowClass.lpszClassName, L"content", WS_POPUP | WS_CLIPCHILDREN, 0, 0,
                            kContentWidth, kContentHeight, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ShowWindow(host_, SW_SHOWNOACTIVATE);
  }
  static void TearDownTestSuite() {
    DestroyWindow(host_);
    delete font_;
    font_ = nullptr;
  }

  void SetUp() override { project::TLocalizer::Init({&resources_, nullptr, nullptr, nullptr, nullptr}, {}); }
  void TearDown() override {
    content_.reset();
    vcltest::PumpPending();
    project::TLocalizer::Done();
  }

  TProgressContent& MakeContent(int32_t deviceIndex, int32_t width = kContentWidth) {
    content_ = vcl::win::Create<TProgressContent>(host_);
    content_->SetBounds(0, 0, width, kContentHeight);
    content_->CreatePages(deviceIndex);
    content_->Perform(vcl::win::CM_LOCALIZE, 0, 0);
    content_->Realign();
    vcltest::PumpFor(100);
    return *content_;
  }

  static HWND host_;
  static inline vcl::win::TEmbeddedFont* font_ = nullptr;
  win32::Win32ResourceStore resources_;
  vcl::win::TControlPtr<TProgressContent> content_;
};

HWND ContentPagesTest::host_ = nullptr;

// Waits until the rotation shows another page than `from`; keeps the show time after each sequence
// short so the test waits only for the sequences themselves.
int32_t NextActivePage(TProgressContent& content, int32_t from, DWORD timeoutMs = 8000) {
  vcltest::PumpUntil(
      [&] {
        content.PagesTimer().SetInterval(20);
        return content.ActivePageIndex() != from;
      },
      timeoutMs);
  return content.ActivePageIndex();
}

// The printer left of the link, the PC right of it, the link below the text, all opaque on the
// page's background: x0 = (549 - 200) / 2 - 13 = 161. The text covers its own rectangle, so no part
// of the picture may lie under it.
void ExpectPictureClearOfTheText(TContentPage5& page5) {
  vcltest::PumpFor(300);  // the text has painted and taken its size
  const vcl::TRect text = page5.Text().WindowRect();
  ASSERT_GT(text.Bottom, 85) << "three lines reach into the link's place";
  vcl::win::TDIBCanvas pixels(kContentWidth, kContentHeight, nullptr);
  pixels.FillRect({0, 0, kContentWidth, kContentHeight}, 0x00FF00);
  pixels.DrawPicture(page5.ItemIcon().Picture(), {0, 0}, vcl::kOpaque);
  GdiFlush();
  const auto colourAt = [&](int32_t x, int32_t y) {
    const uint8_t* p = pixels.GetScanLine(y) + x * 4;
    return RGB(p[2], p[1], p[0]);
  };
  const COLORREF background = RGB(0xFA, 0xFA, 0xFA);
  EXPECT_EQ(colourAt(2, 2), background);
  int32_t underText = 0;
  for (int32_t y = text.Top; y < text.Bottom; ++y)
    for (int32_t x = text.Left; x < text.Right; ++x) underText += colourAt(x, y) != background;
  EXPECT_EQ(underText, 0);
  const int32_t linkTop = text.Bottom + 2;
  EXPECT_NE(colourAt(36 + 70, linkTop + 15), background) << "the printer's middle";
  EXPECT_NE(colourAt(338 + 70, linkTop + 15), background) << "the PC's middle";
  int32_t linkPixels = 0;
  for (int32_t x = 161; x < 361; ++x) linkPixels += colourAt(x, linkTop + 15) != background;
  EXPECT_GT(linkPixels, 20) << "the link's middle row";
}

TEST_F(ContentPagesTest, PagesFollowTheDeviceAndOnlyTheFirstShowsBeforeTheRotation) {
  const struct {
    int32_t deviceIndex;
    std::vector<TContentPageKind> kinds;
  } cases[] = {
      {-1, {TContentPageKind::cpkPage1, TContentPageKind::cpkPage3, TContentPageKind::cpkPage4}},
      {13, {TContentPageKind::cpkPage1, TContentPageKind::cpkPage3, TContentPageKind::cpkPage4}},
      {kPrinter,
       {TContentPageKind::cpkPage5, TContentPageKind::cpkPage1, TContentPageKind::cpkPage3,
        TContentPageKind::cpkPage4}},
  };
  for (const auto& c : cases) {
    TProgressContent& content = MakeContent(c.deviceIndex);
    std::vector<TContentPageKind> kinds;
    for (size_t i = 0; i < content.PageCount(); ++i) {
      kinds.push_back(content.Page(i).Kind());
      EXPECT_EQ(content.Page(i).Visible(), i == 0) << c.deviceIndex << " page " << i;
      EXPECT_EQ(content.Page(i).WindowRect(), (vcl::TRect{0, 0, kContentWidth, kContentHeight}));
    }
    EXPECT_EQ(kinds, c.kinds) << c.deviceIndex;
    EXPECT_EQ(content.ActivePageIndex(), -1);
  }
}

TEST_F(ContentPagesTest, ControlsLieWhereThePageLayoutPutsThemByThePicturesSizes) {
  TProgressContent& content = MakeContent(kPrinter);
  // Nothing has painted the hidden pages yet: page 4's animation is placed by its picture's size
  // (240 x 120), not by the image control's size before its first paint.
  auto& page4 = static_cast<TContentTextPage&>(content.Page(3));
  const int32_t textBottom4 = 15 + page4.Text().Height();
  EXPECT_EQ(page4.Logo().WindowRect(),
            vcl::TRect::FromSize(154, textBottom4 + (kContentHeight - textBottom4) / 2 - 60, 240, 120));
  EXPECT_EQ(page4.Text().WindowRect().Left, (kContentWidth / 2) - 330 / 2);
  EXPECT_EQ(page4.Text().Width(), 330);

  auto& page1 = static_cast<TContentPage1&>(content.Page(1));
  EXPECT_EQ(page1.AniImage().WindowRect(), vcl::TRect::FromSize(94, 15, 360, 170));
  const vcl::TRect text = page1.AniImageText().WindowRect();
  EXPECT_EQ(text.Left, 48);
  EXPECT_EQ(text.Top, 15);
  EXPECT_EQ(text.Width(), kContentWidth - 96);
  EXPECT_EQ(page1.Logo().WindowRect(),
            vcl::TRect::FromSize(184, text.Bottom + (kContentHeight - text.Bottom) / 2 - 30, 180, 60));

  auto& page5 = static_cast<TContentPage5&>(content.Page(0));
  vcltest::PumpFor(200);  // the shown page paints: its text takes its own size
  EXPECT_EQ(page5.ItemIcon().WindowRect(), (vcl::TRect{0, 0, kContentWidth, kContentHeight}));
  const vcl::TRect deviceText = page5.Text().WindowRect();
  EXPECT_GT(deviceText.Width(), 60);
  EXPECT_GT(deviceText.Height(), 40);  // three lines
  EXPECT_EQ(deviceText.Left, (kContentWidth - deviceText.Width()) / 2 - 13);
  EXPECT_EQ(deviceText.Top, 15);
  EXPECT_NE(page5.Text().Caption().find(u"printer"), std::u16string::npos) << "the device's localized name";
}

TEST_F(ContentPagesTest, TheRotationRunsEverySequenceToItsEndThroughTheRealFadesAndAnimations) {
  TProgressContent& content = MakeContent(kPrinter);
  content.PageShown();
  std::vector<int32_t> order;
  int32_t active = -1;
  for (int i = 0; i < 5; ++i) {
    active = NextActivePage(content, active);
    order.push_back(active);
    if (active < 0) break;
    // Only the active page shows while its sequence runs.
    for (size_t p = 0; p < content.PageCount(); ++p)
      EXPECT_EQ(content.Page(p).Visible(), static_cast<int32_t>(p) == active) << "page " << p;
  }
  EXPECT_EQ(order, (std::vector<int32_t>{0, 1, 2, 3, 0}));
  // Every control of the last full cycle ended where its sequence leaves it.
  auto& page1 = static_cast<TContentPage1&>(content.Page(1));
  EXPECT_FALSE(page1.AniImage().Visible()) << "a hidden page's animation is stopped and hidden";
  auto& page5 = static_cast<TContentPage5&>(content.Page(0));
  EXPECT_TRUE(page5.Visible());
}

TEST_F(ContentPagesTest, HidingTheProgressPageHoldsTheRotationAndShowingResumesIt) {
  TProgressContent& content = MakeContent(-1);
  content.PageShown();
  ASSERT_EQ(NextActivePage(content, -1), 0);
  // As the progress page does: the window hides and the rotation stops.
  content.Hide();
  content.PageHidden();
  vcltest::PumpFor(300);
  EXPECT_EQ(content.ActivePageIndex(), 0);
  EXPECT_FALSE(content.PagesTimer().Enabled());
  content.Show();
  content.PageShown();
  EXPECT_EQ(NextActivePage(content, 0), 1);
}

TEST_F(ContentPagesTest, ASequenceThatNeverEndsMovesOnAfterItsTimeLimit) {
  TProgressContent& content = MakeContent(-1);
  auto& page1 = static_cast<TContentPage1&>(content.Page(0));
  // The text's fade only steps while its window shows: hidden, it never ends.
  page1.AniImageText().Hide();
  content.PageShown();
  ASSERT_EQ(NextActivePage(content, -1), 0);
  vcltest::PumpFor(1000);
  EXPECT_EQ(content.ActivePageIndex(), 0) << "the sequence is stuck in its first fade";
  page1.LimitTimer().SetInterval(50);
  EXPECT_EQ(NextActivePage(content, 0, 2000), 1);
}

TEST_F(ContentPagesTest, TheDevicePictureIsComposedForThePagesRealSizeAndAgainWhenItChanges) {
  TProgressContent& content = MakeContent(kPrinter, 100);
  auto& page5 = static_cast<TContentPage5&>(content.Page(0));
  EXPECT_EQ(page5.PicturesSize(), (vcl::TSize{100, kContentHeight}));

  content.SetWidth(kContentWidth);
  vcltest::PumpUntil([&] { return page5.PicturesSize().cx == kContentWidth; }, 2000);
  EXPECT_EQ(page5.PicturesSize(), (vcl::TSize{kContentWidth, kContentHeight}));
  EXPECT_EQ(page5.ItemIcon().Picture().Size(), (vcl::TSize{kContentWidth, kContentHeight}));

  ExpectPictureClearOfTheText(page5);
}

// At 144 DPI the text is taller in the page's pixels; the picture still keeps clear of it.
TEST_F(ContentPagesTest, HighDpiDevicePictureKeepsClearOfTheText) {
  TProgressContent& content = MakeContent(kPrinter);
  ExpectPictureClearOfTheText(static_cast<TContentPage5&>(content.Page(0)));
}

}  // namespace
