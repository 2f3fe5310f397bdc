#pragma once
// The image control's rules: its auto size and where its picture is drawn.
#include "Vcl/UITypes.h"

namespace vcl {

struct TImageOptions {
  bool Stretch = false;
  bool Center = true;
  bool AutoWidth = true;
  bool AutoHeight = true;
};

// CalcSize: without Stretch and with a picture, the rectangle takes the picture's size (both
// ways: (0, 0, w, h); AutoHeight alone: its bottom; AutoWidth alone: its right).
void ImageCalcSize(const TImageOptions& options, TSize picture, TRect& rect);
// The picture's rectangle in the paint rectangle: the whole of it when stretched (not centred),
// the picture's size centred with Center, else the picture's size at (0, 0).
TRect ImagePictureRect(const TImageOptions& options, TSize picture, const TRect& paint);

}  // namespace vcl
