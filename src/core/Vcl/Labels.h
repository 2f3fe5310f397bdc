#pragma once
// The rules of the toolkit's text labels: DrawText flags, content size, auto-size, where the
// label's icon goes and where its text is drawn. The Win32 label calls these with its canvas.
#include <cstdint>
#include <string_view>

#include "Vcl/Canvas.h"
#include "Vcl/UITypes.h"

namespace vcl {

struct TLabelOptions {
  TVerticalAlign VerticalAlign = TVerticalAlign::vaCenter;
  THorizontalAlign HorizontalAlign = THorizontalAlign::haLeft;
  TTextEllipsis TextEllipsis = TTextEllipsis::teEndEllipsis;
  bool WordWrap = false;
  bool AutoWidth = false;
  bool AutoHeight = false;
};

// The label's icon: a picture with margins, aligned in the text rectangle.
struct TLabelIconLayout {
  TSize PictureSize;  // (0, 0) without a picture
  TRect Margin;       // left, top, right, bottom margins
  TVerticalAlign VerticalAlign = TVerticalAlign::vaCenter;
  THorizontalAlign HorizontalAlign = THorizontalAlign::haLeft;

  bool HasPicture() const { return PictureSize.cx > 0 && PictureSize.cy > 0; }
  // Picture plus margins; (0, 0) without a picture.
  TSize GetSize() const;
};

// Alignment | (ellipsis unless AutoWidth) | (dtWordBreak or dtSingleLine).
uint32_t GetDrawTextFlags(const TLabelOptions& options);

// Whether CalcSize changes the rectangle: AutoHeight, or AutoWidth without WordWrap.
bool LabelAutoSizes(const TLabelOptions& options);

// The text measured in rect with the flags, plus the icon: (text width + icon width,
// max(text height, icon height)).
TSize LabelContentSize(ICanvas& canvas, std::u16string_view caption, const TRect& rect, uint32_t flags,
                       const TLabelIconLayout& icon);

// CalcSize: fits rect to the caption when the label auto-sizes. The width stays unless AutoWidth
// is on and WordWrap off (then text plus icon); the height follows only with AutoHeight (the
// larger of text and icon).
void LabelCalcSize(ICanvas& canvas, std::u16string_view caption, const TLabelOptions& options,
                   const TLabelIconLayout& icon, TRect& rect);

// Places the icon in the text rectangle and takes its room from the text at the side it sits on.
// Returns the icon's rectangle (empty without a picture).
TRect LayoutLabelIcon(const TLabelIconLayout& icon, TRect& textRect);

// The rectangle the text is drawn in: as given, except that wrapped text centred vertically is
// measured and centred by hand (DrawText centres only single lines).
TRect LabelTextDrawRect(ICanvas& canvas, std::u16string_view caption, const TRect& textRect, uint32_t flags,
                        const TLabelOptions& options);

// DrawContent: the icon (natural size, with the label's opacity) and the caption. Returns the
// icon's rectangle for the click test.
TRect DrawLabelContent(ICanvas& canvas, std::u16string_view caption, const TLabelOptions& options,
                       const TLabelIconLayout& icon, const IPicture* iconPicture, const TRect& rect, TOpacity opacity);

}  // namespace vcl
