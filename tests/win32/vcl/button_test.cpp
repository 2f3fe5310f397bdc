// Buttons and the check box: the strip's row or cell follows the mouse and enabled state, clicks
// flip the box, and a caption button posts its command when nothing handles its click.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "Capture.h"
#include "Pump.h"
#include "Stub/uGlobals.h"
#include "win32/Vcl/BitmapCanvas.h"
#include "win32/Vcl/Button.h"
#include "win32/Vcl/CheckBox.h"

namespace {

using vcl::win::Create;
using vcl::win::TControl;
using vcl::win::TMessage;

// A borderless top-level window that keeps the system commands it is sent.
class CommandForm : public TControl {
 public:
  explicit CommandForm(bool shown) : TControl(nullptr), FShown(shown) {}
  std::vector<WPARAM> sysCommands;

 protected:
  void CreateParams(vcl::win::TWindowParams& params) override {
    params.Style = (params.Style | WS_POPUP | WS_SYSMENU) & ~(FShown ? 0 : WS_VISIBLE);
  }
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_SYSCOMMAND) {
      sysCommands.push_back(message.WParam);
      return;
    }
    TControl::WndProc(message);
  }

 private:
  bool FShown;
};

// A strip of equal cells, columns × rows, each cell in its own colour (0x00BBGGRR).
std::unique_ptr<vcl::win::TBitmap> CellStrip(int32_t cellWidth, int32_t cellHeight,
                                             const std::vector<std::vector<vcl::TColor>>& rows) {
  const auto columns = static_cast<int32_t>(rows.front().size());
  auto strip = std::make_unique<vcl::win::TBitmap>(cellWidth * columns, cellHeight * static_cast<int32_t>(rows.size()));
  for (size_t r = 0; r < rows.size(); ++r)
    for (int32_t c = 0; c < columns; ++c)
      strip->Canvas().FillRect(vcl::TRect::FromSize(c * cellWidth, static_cast<int32_t>(r) * cellHeight, cellWidth, cellHeight),
                               rows[r][static_cast<size_t>(c)]);
  return strip;
}

constexpr vcl::TColor kNormal = 0x0000C000, kDisabled = 0x00808080, kOver = 0x0000FF00, kPressed = 0x00006000;

uint32_t CentrePixel(const TControl& control) {
  const vcltest::TPixels pixels = vcltest::CaptureClient(control.Handle());
  return pixels.At(pixels.Width / 2, pixels.Height / 2);
}

// The strip's row for each state, with the real cursor over the button for "mouse over".
TEST(Button, RowFollowsTheMouseAndTheEnabledState) {
  auto form = Create<CommandForm>(true);
  form->SetBounds(100, 100, 200, 100);
  auto button = Create<vcl::win::TButton>(form->Handle());
  button->SetBounds(10, 10, 40, 10);
  button->SetPicture(CellStrip(40, 10, {{kNormal}, {kDisabled}, {kOver}, {kPressed}}));
  SetCursorPos(5, 5);
  vcltest::PumpFor(50);
  EXPECT_EQ(CentrePixel(*button), vcltest::Rgb(kNormal));

  SetCursorPos(100 + 10 + 20, 100 + 10 + 5);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return button->MouseAtControl(); }));
  EXPECT_EQ(CentrePixel(*button), vcltest::Rgb(kOver));

  PostMessageW(button->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 5));
  vcltest::PumpFor(50);
  EXPECT_EQ(CentrePixel(*button), vcltest::Rgb(kPressed));
  PostMessageW(button->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(20, 5));
  vcltest::PumpFor(50);
  EXPECT_EQ(CentrePixel(*button), vcltest::Rgb(kOver));

  SetCursorPos(5, 5);
  EXPECT_TRUE(vcltest::PumpUntil([&] { return !button->MouseAtControl(); }));
  EXPECT_EQ(CentrePixel(*button), vcltest::Rgb(kNormal));

  button->SetEnabled(false);
  EXPECT_EQ(CentrePixel(*button), vcltest::Rgb(kDisabled));
  form->Hide();
}

TEST(CheckBox, ClickFlipsTheBoxAndDisabledWinsInTheCell) {
  auto form = Create<CommandForm>(false);
  auto box = Create<vcl::win::TCheckBox>(form->Handle());
  box->SetAutoHeight(false);
  box->SetBounds(0, 0, 100, 20);
  // Columns: normal, disabled, over, pressed; rows: unchecked, checked.
  box->SetIcon(CellStrip(10, 10, {{0x000001, 0x000002, 0x000003, 0x000004}, {0x000011, 0x000012, 0x000013, 0x000014}}));
  int clicks = 0;
  box->SetOnClick([&](TControl&) { ++clicks; });
  auto cellPixel = [&] { return vcltest::CaptureClient(box->Handle()).At(5, 8); };  // the cell sits at top 3
  EXPECT_EQ(cellPixel(), 0x010000u);

  PostMessageW(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  vcltest::PumpIdle();
  EXPECT_EQ(cellPixel(), 0x040000u);  // pressed
  PostMessageW(box->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  vcltest::PumpIdle();
  EXPECT_TRUE(box->Checked());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(cellPixel(), 0x110000u);

  PostMessageW(box->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  vcltest::PumpIdle();
  box->SetEnabled(false);  // pressed, yet disabled shows
  EXPECT_EQ(cellPixel(), 0x120000u);
}

// The darkest green level right of the box, where the caption is.
int DarkestCaptionLevel(const TControl& control, int captionLeft) {
  const vcltest::TPixels pixels = vcltest::CaptureClient(control.Handle());
  int darkest = 255;
  for (int y = 0; y < pixels.Height; ++y)
    for (int x = captionLeft; x < pixels.Width; ++x) darkest = std::min(darkest, static_cast<int>((pixels.At(x, y) >> 8) & 0xFF));
  return darkest;
}

// Black on white: a disabled caption (of a check box or a button) reads as greyed.
TEST(CheckBox, DisabledCaptionIsGreyed) {
  auto form = Create<CommandForm>(false);
  auto box = Create<vcl::win::TCheckBox>(form->Handle());
  auto button = Create<vcl::win::TButton>(form->Handle());
  for (TControl* control : {static_cast<TControl*>(box.get()), static_cast<TControl*>(button.get())}) {
    control->SetBounds(0, 0, 120, 24);
    control->SetBackgroundColor(0xFFFFFF);
    vcl::TFontDesc font;
    font.Height = -14;
    font.Color = 0x000000;
    control->SetFont(font);
    control->SetCaption(u"Mmmm");
  }
  const int captionLeft = 20;  // right of the box and its gap
  const int enabledBox = DarkestCaptionLevel(*box, captionLeft), enabledButton = DarkestCaptionLevel(*button, 0);
  EXPECT_LT(enabledBox, 0x40);
  EXPECT_LT(enabledButton, 0x40);
  box->SetEnabled(false);
  button->SetEnabled(false);
  EXPECT_GT(DarkestCaptionLevel(*box, captionLeft), 0x60);
  EXPECT_GT(DarkestCaptionLevel(*button, 0), 0x60);
}

TEST(SysCommandButton, PostsItsCommandUnlessAHandlerTakesTheClick) {
  auto form = Create<CommandForm>(false);
  auto close = Create<vcl::win::TSysCommandButton>(form->Handle(), vcl::TFormSysCommand::fscClose);
  auto minimizeMain = Create<vcl::win::TSysCommandButton>(nullptr, vcl::TFormSysCommand::fscMinimize);
  stub::MainWindowHandle = reinterpret_cast<uintptr_t>(form->Handle());
  close->Click();
  minimizeMain->Click();  // no form of its own: the main window
  vcltest::PumpIdle();
  EXPECT_EQ(form->sysCommands, (std::vector<WPARAM>{SC_CLOSE, SC_MINIMIZE}));

  int handled = 0;
  close->SetOnClick([&](TControl&) { ++handled; });
  close->Click();
  vcltest::PumpIdle();
  EXPECT_EQ(handled, 1);
  EXPECT_EQ(form->sysCommands.size(), 2u);

  // The system menu's command follows the button.
  close->SetEnabled(false);
  EXPECT_EQ(GetMenuState(GetSystemMenu(form->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, static_cast<UINT>(MF_GRAYED));
  close->SetEnabled(true);
  EXPECT_EQ(GetMenuState(GetSystemMenu(form->Handle(), FALSE), SC_CLOSE, MF_BYCOMMAND) & MF_GRAYED, 0u);
  stub::MainWindowHandle = 0;
}

}  // namespace
