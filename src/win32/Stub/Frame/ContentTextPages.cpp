#include "win32/Stub/Frame/ContentTextPages.h"

#include "Stub/Frame/ContentLayout.h"
#include "Stub/Frame/CustomPage.h"

namespace stub::win {

using frame::TContentControl;

namespace {

// The pages' text: the message of that name, centred and wrapped in the content font.
void SetUpContentText(vcl::win::THtmlLabel& text, std::u16string_view name) {
  text.SetName(std::u16string(name));
  text.SetFont(frame::FontWith(text.Font(), frame::kContentTextFontHeight));
  text.SetHorizontalAlign(vcl::THorizontalAlign::haCenter);
  text.SetWordWrap(true);
  text.SetAutoWidth(false);
  text.SetAutoHeight(true);
}

std::unique_ptr<vcl::win::TBitmap> Picture(std::u16string_view name) {
  return std::make_unique<vcl::win::TBitmap>(std::u16string(name));
}

}  // namespace

void TContentPage1::DoCreateControls() {
  FAniImage = &AddChild<vcl::win::TImage>();
  FAniImage->SetPicture(Picture(frame::kPage1AnimationPicture));
  WatchAnimation(*FAniImage, TContentControl::ccAnimation);

  // The text lies over the animation's empty top, the logo fades in over its last frame.
  FAniImageText = &AddChild<vcl::win::THtmlLabel>();
  SetUpContentText(*FAniImageText, frame::kPage1TextName);
  WatchFade(*FAniImageText, TContentControl::ccText);
  FAniImageText->BringToTop();

  FLogo = &AddChild<vcl::win::TImage>();
  FLogo->SetPicture(Picture(frame::kPage1LogoPicture));
  WatchFade(*FLogo, TContentControl::ccLogo);
  FLogo->BringToTop();
}

void TContentPage1::UpdateLayout() {
  const frame::TContentPage1Layout layout =
      frame::LayoutContentPage1({Width(), Height()}, FAniImage->Picture().Size(), FAniImageText->Height(),
                                FLogo->Picture().Size());
  FAniImage->SetBounds(layout.animation);
  // The text's height is its own (auto height); only its place and width come from the layout.
  FAniImageText->SetBounds(layout.text.Left, layout.text.Top, layout.text.Width(), FAniImageText->Height());
  FLogo->SetBounds(layout.logo);
}

vcl::win::TGraphicControl* TContentPage1::ControlOf(TContentControl control) {
  switch (control) {
    case TContentControl::ccText:
      return FAniImageText;
    case TContentControl::ccAnimation:
      return FAniImage;
    case TContentControl::ccLogo:
      return FLogo;
    case TContentControl::ccItemIcon:
      break;
  }
  return nullptr;
}

void TContentTextPage::DoCreateControls() {
  FText = &AddChild<vcl::win::THtmlLabel>();
  SetUpContentText(*FText, IsPage3() ? frame::kPage3TextName : frame::kPage4TextName);
  FText->SetWidth(frame::kContentPage3TextWidth);
  WatchFade(*FText, TContentControl::ccText);

  FLogo = &AddChild<vcl::win::TImage>();
  FLogo->SetPicture(Picture(IsPage3() ? frame::kPage3AnimationPicture : frame::kPage4AnimationPicture));
  WatchAnimation(*FLogo, TContentControl::ccAnimation);
}

void TContentTextPage::UpdateLayout() {
  // Both pages centre the animation by its picture's size: the image control takes that size only
  // at its first paint, and centring by the control would make page 4's animation jump.
  const frame::TContentTextPageLayout layout =
      frame::LayoutContentTextPage({Width(), Height()}, {FText->Width(), FText->Height()}, FLogo->Picture().Size());
  FText->SetBounds(layout.text);
  FLogo->SetBounds(layout.animation);
}

vcl::win::TGraphicControl* TContentTextPage::ControlOf(TContentControl control) {
  switch (control) {
    case TContentControl::ccText:
      return FText;
    case TContentControl::ccAnimation:
      return FLogo;
    case TContentControl::ccLogo:
    case TContentControl::ccItemIcon:
      break;
  }
  return nullptr;
}

}  // namespace stub::win
