#include "Vcl/Image.h"

namespace vcl {

void ImageCalcSize(const TImageOptions& options, TSize picture, TRect& rect) {
  if (options.Stretch || picture.cx <= 0 || picture.cy <= 0) return;
  if (options.AutoWidth && options.AutoHeight) {
    rect = {0, 0, picture.cx, picture.cy};
  } else if (options.AutoHeight) {
    rect.Bottom = picture.cy;
  } else if (options.AutoWidth) {
    rect.Right = picture.cx;
  }
}

TRect ImagePictureRect(const TImageOptions& options, TSize picture, const TRect& paint) {
  if (options.Stretch && !options.Center) return paint;
  if (options.Center) {
    const int32_t left = paint.Left + (paint.Width() - picture.cx) / 2;
    const int32_t top = paint.Top + (paint.Height() - picture.cy) / 2;
    return TRect::FromSize(left, top, picture.cx, picture.cy);
  }
  return TRect::FromSize(0, 0, picture.cx, picture.cy);
}

}  // namespace vcl
