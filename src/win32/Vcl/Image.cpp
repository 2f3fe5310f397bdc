#include "Image.h"

namespace vcl::win {

TImage::TImage(HWND owner) : TGraphicControl(owner) {
  SetAutoHeight(true);
  SetAutoWidth(true);
  FDoubleBuffered = true;
  SetPicture(std::make_unique<TBitmap>());
}

void TImage::SetPicture(std::unique_ptr<TBitmap> picture) {
  if (!picture) picture = std::make_unique<TBitmap>();
  FPicture = std::move(picture);
  FPicture->OnNeedReDraw = [this] { Invalidate(); };
  FPicture->OnChange = [this] { Invalidate(); };
  Invalidate();
}

void TImage::SetCenter(bool center) {
  if (center == FOptions.Center) return;
  FOptions.Center = center;
  Invalidate();
}

void TImage::SetStretch(bool stretch) {
  if (stretch == FOptions.Stretch) return;
  FOptions.Stretch = stretch;
  Invalidate();
}

TImageOptions TImage::Options() const {
  TImageOptions options = FOptions;
  options.AutoWidth = AutoWidth();
  options.AutoHeight = AutoHeight();
  return options;
}

void TImage::CalcSize(ICanvas&, TRect& rect) { ImageCalcSize(Options(), FPicture->Size(), rect); }

void TImage::Draw(ICanvas& canvas, const TRect& rect) {
  TGraphicControl::Draw(canvas, rect);
  if (FPicture->IsEmpty()) return;
  const TRect target = ImagePictureRect(Options(), FPicture->Size(), rect);
  if (FOptions.Stretch)
    canvas.DrawStretch(*FPicture, target, Opacity());
  else
    canvas.DrawPicture(*FPicture, target.TopLeft(), Opacity());
}

void TImage::WndProc(TMessage& message) {
  TGraphicControl::WndProc(message);
  // Only the notifications: after another message (a click) the control may be gone.
  if (message.Msg != CM_MOUSEENTER && message.Msg != CM_MOUSELEAVE) return;
  if (auto handler = FOnMouseHintEvent) handler(*this, message.Msg == CM_MOUSEENTER);
}

}  // namespace vcl::win
