// The page base and the footer: a derived page's hooks run once its window exists, its children
// are localized and owned, the footer paints its frame, and everything goes with the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "Capture.h"
#include "StubUiFixture.h"
#include "Stub/Frame/Footer.h"
#include "win32/Stub/Frame/FrameCustomPage.h"
#include "win32/Stub/Frame/FrameFooter.h"

namespace {

using stub::win::TFrameCustomPage;
using stub::win::TFrameFooter;
using vcl::win::Create;
using vcl::win::TControlPtr;

// A page with the licence footer and one named label, as a derived page builds itself.
class SamplePage : public TFrameCustomPage {
 public:
  using TFrameCustomPage::TFrameCustomPage;
  vcl::win::TPanel* Row = nullptr;

 protected:
  TControlPtr<vcl::win::TPanel> CreateFooter() override { return Create<TFrameFooter>(Handle()); }
  void CreateControls() override {
    stub::frame::TControlSpec row;
    row.Align = vcl::TControlAlign::allTop;
    row.Height = 40;
    row.Name = u"MSG_WELCOME_START_BUTTON";
    Row = &AddControl<vcl::win::TPanel>(*this, row);
    TFrameCustomPage::CreateControls();
  }
};

class FramePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = Create<stubui::HostForm>();
    host_->SetBounds(0, 0, 551, 300);
  }
  void TearDown() override { vcltest::PumpIdle(); }

  stubui::ScopedLocalizer localizer_;
  TControlPtr<stubui::HostForm> host_;
};

TEST_F(FramePageTest, DerivedPageBuildsLocalizesAndStacksItsChildrenHidden) {
  auto page = Create<SamplePage>(host_->Handle());
  page->SetWidth(549);
  vcltest::PumpIdle();

  EXPECT_FALSE(IsWindowVisible(page->Handle()));  // made hidden; the form shows it
  ASSERT_NE(page->Row, nullptr);
  ASSERT_NE(page->Footer(), nullptr);
  EXPECT_EQ(page->Row->Caption(), stubui::Text(u"MSG_WELCOME_START_BUTTON"));
  EXPECT_EQ(page->Font().Height, stub::frame::kPageFontHeight);

  // The footer follows the row (creation order) and the page's auto height takes both.
  EXPECT_EQ(page->Footer()->Top(), 40);
  EXPECT_EQ(page->Footer()->Height(), stub::frame::kFooterHeight);
  EXPECT_EQ(page->Footer()->Width(), 549);
  EXPECT_EQ(page->Height(), 40 + stub::frame::kFooterHeight);

  auto* licence = static_cast<TFrameFooter*>(page->Footer())->LicenceLabel();
  ASSERT_NE(licence, nullptr);
  EXPECT_EQ(licence->Caption(), stubui::Text(stub::frame::kLicenceTextKey));
  EXPECT_EQ(licence->Left(), 188);  // under the welcome page's right column
  EXPECT_TRUE(licence->LinksFont().Underline);
  EXPECT_EQ(licence->Font().Color, stub::frame::kFooterFontColor);
}

TEST_F(FramePageTest, DestroyingThePageDestroysEveryChildWindowFirst) {
  auto page = Create<SamplePage>(host_->Handle());
  const HWND row = page->Row->Handle();
  const HWND licence = static_cast<TFrameFooter*>(page->Footer())->LicenceLabel()->Handle();
  const size_t before = vcl::win::AllControls().size();
  page.reset();
  EXPECT_FALSE(IsWindow(row));
  EXPECT_FALSE(IsWindow(licence));
  EXPECT_EQ(vcl::win::AllControls().size(), before - 4);  // page, row, footer, licence
}

TEST_F(FramePageTest, FooterPaintsItsDarkPanelAndFrameLines) {
  auto footer = Create<TFrameFooter>(host_->Handle());
  footer->SetBounds(0, 0, 200, stub::frame::kFooterHeight);
  footer->LicenceLabel()->SetVisible(false);
  const vcltest::TPixels pixels = vcltest::CaptureWindow(footer->Handle());
  ASSERT_EQ(pixels.Width, 200);
  EXPECT_EQ(pixels.At(100, 2), vcltest::Rgb(stub::frame::kFooterFrameColor));   // the top line, inside
  EXPECT_EQ(pixels.At(0, 30), vcltest::Rgb(stub::frame::kFooterFrameColor));    // left edge
  EXPECT_EQ(pixels.At(199, 30), vcltest::Rgb(stub::frame::kFooterFrameColor));  // right edge
  EXPECT_EQ(pixels.At(100, 67), vcltest::Rgb(stub::frame::kFooterFrameColor));  // bottom edge
  EXPECT_EQ(pixels.At(100, 30), vcltest::Rgb(stub::frame::kFooterColor));       // the panel
}

}  // namespace
