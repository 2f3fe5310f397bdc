/*
 * Builds the progress page's footer controls once the footer's window exists, and keeps the cancel
 * button pinned to the right edge on each realign. CreateControls builds the bar before the status
 * label, because the label's height is derived from the bar's top. It then adds the label, the bar
 * and the button in that order. DisableCancel and UpdateLayout both check the button, so either
 * may run before CreateControls without effect.
 */
#include "win32/Stub/Frame/ProgressFooter.h"

#include "Stub/Frame/CustomPage.h"
#include "Stub/Frame/ProgressPageLayout.h"
#include "Stub/Frame/ProgressStatus.h"

namespace stub::win {

namespace {

// The progress bar's colours in the theme: an orange bar on white.
constexpr vcl::TColor kBarColor = 0x0085F5;
constexpr vcl::TColor kBarBackgroundColor = 0xFFFFFF;

// Copies the core's edges into the control's margins in TMargins order: left, top, right, bottom.
void SetMargins(vcl::win::TControl& control, const frame::TEdges& edges) {
  control.Margins() = vcl::TMargins(edges.Left, edges.Top, edges.Right, edges.Bottom);
}

}  // namespace

void TProgressFrameFooter::CreateControls() {
  // The footer's own font is set first, so every child font below is derived from it.
  SetFont(frame::FontWith(Font(), frame::kProgressFooterFontHeight, frame::kProgressFooterFontColor));
  FProgressBar = vcl::win::Create<vcl::win::TProgressBar>(Handle());
  FProgressBar->SetFont(Font());
  FProgressBar->SetAlign(vcl::TControlAlign::allTop);
  FProgressBar->SetHeight(frame::kProgressBarHeight);
  SetMargins(*FProgressBar, frame::kProgressBarMargins);
  FProgressBar->SetBarColor(kBarColor);
  FProgressBar->SetBarBackgroundColor(kBarBackgroundColor);

  FCancelButton = vcl::win::Create<vcl::win::TButton>(Handle());
  FCancelButton->SetName(std::u16string(frame::kCancelButtonName));
  FCancelButton->SetBounds(0, frame::kCancelButtonTop, frame::kCancelButtonWidth, frame::kCancelButtonHeight);
  FCancelButton->SetPicture(std::make_unique<vcl::win::TBitmap>(std::u16string(frame::kCancelButtonPicture)));
  FCancelButton->SetPictureBorder(frame::kCancelButtonPictureBorder);
  FCancelButton->SetFont(frame::FontWith(Font(), frame::kCancelButtonFontHeight, vcl::clBlack));
  // The lambda captures only the main window's handle, so the click never reaches back through
  // this footer.
  FCancelButton->SetOnClick([main = FMainWindow](vcl::win::TControl&) {
    // Posted: the form's close question must not run inside this button's own click.
    PostMessageW(main, WM_SYSCOMMAND, frame::kScClose, 0);
  });

  // The status line comes first among the footer's children, so it lies above the bar.
  FProgressLbl = vcl::win::Create<vcl::win::TLabel>(Handle());
  FProgressLbl->SetBackgroundColor(BackgroundColor());
  FProgressLbl->SetCaption(std::u16string(frame::TProgressPageState::kInitialStatusCaption));
  FProgressLbl->SetFont(frame::FontWith(Font(), frame::kProgressLabelFontHeight));
  FProgressLbl->SetAlign(vcl::TControlAlign::allTop);
  FProgressLbl->SetWordWrap(true);
  FProgressLbl->SetAutoWidth(false);
  FProgressLbl->SetAutoHeight(false);
  FProgressLbl->SetVerticalAlign(vcl::TVerticalAlign::vaBottom);
  SetMargins(*FProgressLbl, frame::kProgressLabelMargins);
  // The label fills the space above the bar. Its height is derived from the footer's height and
  // the bar's top, which is why the bar is built and aligned first. With vaBottom, short text sits
  // just above the bar.
  FProgressLbl->SetHeight(frame::ProgressLabelHeight(Height(), FProgressBar->Top()));

  AddControl(FProgressLbl.get());
  AddControl(FProgressBar.get());
  // The button has no alignment: its top and size come from SetBounds and its left from
  // UpdateLayout.
  AddControl(FCancelButton.get());
}

void TProgressFrameFooter::DisableCancel() {
  if (!FCancelButton) return;
  // Only the colour changes; the height is taken from the current font, so the button's text keeps
  // its size.
  FCancelButton->SetFont(
      frame::FontWith(FCancelButton->Font(), FCancelButton->Font().Height, frame::TProgressPageState::kDisabledCancelFontColor));
  FCancelButton->SetEnabled(false);
  // Repaints so the greyed colour shows at once.
  FCancelButton->Invalidate();
}

void TProgressFrameFooter::Realign() {
  // The base realign runs first, then the button is re-pinned to the new width.
  TCustomFrameFooter::Realign();
  UpdateLayout();
}

void TProgressFrameFooter::UpdateLayout() {
  // Right-anchors the button. For example, a footer 600 wide with a button 100 wide and a gap of
  // 20 gives left 600 - 120 = 480. Before CreateControls the button is null and nothing moves.
  if (FCancelButton) FCancelButton->SetLeft(Width() - (frame::kCancelButtonWidth + frame::kCancelButtonRightGap));
}

}  // namespace stub::win
