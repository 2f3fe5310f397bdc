#include "Vcl/Labels.h"

#include <algorithm>

namespace vcl {

TSize TLabelIconLayout::GetSize() const {
  if (!HasPicture()) return {};
  return {PictureSize.cx + Margin.Left + Margin.Right, PictureSize.cy + Margin.Top + Margin.Bottom};
}

uint32_t GetDrawTextFlags(const TLabelOptions& options) {
  static constexpr uint32_t kHorizontal[] = {dtLeft, dtCenter, dtRight};
  static constexpr uint32_t kVertical[] = {dtTop, dtVCenter, dtBottom};
  static constexpr uint32_t kEllipsis[] = {0, dtEndEllipsis, dtPathEllipsis, dtWordEllipsis};
  uint32_t flags = kHorizontal[static_cast<size_t>(options.HorizontalAlign)] |
                   kVertical[static_cast<size_t>(options.VerticalAlign)];
  if (!options.AutoWidth) flags |= kEllipsis[static_cast<size_t>(options.TextEllipsis)];
  flags |= options.WordWrap ? dtWordBreak : dtSingleLine;
  return flags;
}

bool LabelAutoSizes(const TLabelOptions& options) {
  return options.AutoHeight || (options.AutoWidth && !options.WordWrap);
}

TSize LabelContentSize(ICanvas& canvas, std::u16string_view caption, const TRect& rect, uint32_t flags,
                       const TLabelIconLayout& icon) {
  TRect text = rect;
  canvas.DrawTextCalcRect(caption, text, flags);
  const TSize iconSize = icon.GetSize();
  return {text.Width() + iconSize.cx, std::max(text.Height(), iconSize.cy)};
}

void LabelCalcSize(ICanvas& canvas, std::u16string_view caption, const TLabelOptions& options,
                   const TLabelIconLayout& icon, TRect& rect) {
  if (!LabelAutoSizes(options)) return;
  TRect text = rect;
  canvas.DrawTextCalcRect(caption, text, GetDrawTextFlags(options));
  // The icon's whole size (with its margins) is what the layout takes from the text.
  const TSize iconSize = icon.GetSize();
  if (options.WordWrap || !options.AutoWidth) {
    text.Left = rect.Left;
    text.Right = rect.Right;
  } else {
    text.Right += iconSize.cx;
  }
  if (options.AutoHeight) {
    text.Bottom = text.Top + std::max(text.Height(), iconSize.cy);
  } else {
    text.Top = rect.Top;
    text.Bottom = rect.Bottom;
  }
  rect = text;
}

TRect LayoutLabelIcon(const TLabelIconLayout& icon, TRect& textRect) {
  if (!icon.HasPicture()) return {};
  const TSize size = icon.GetSize();
  const TSize picture = icon.PictureSize;
  const TRect& margin = icon.Margin;
  const TRect r = textRect;
  int32_t y = r.Top + margin.Top;
  if (icon.VerticalAlign == TVerticalAlign::vaCenter) y = r.Top + r.Height() / 2 - size.cy / 2;
  if (icon.VerticalAlign == TVerticalAlign::vaBottom) y = r.Bottom - margin.Bottom - size.cy;
  int32_t x = 0;
  switch (icon.HorizontalAlign) {
    case THorizontalAlign::haLeft:
      x = r.Left + margin.Left;
      textRect.Left = x + picture.cx + margin.Right;
      break;
    case THorizontalAlign::haCenter:
      x = r.Left + r.Width() / 2 - size.cx / 2;
      break;
    case THorizontalAlign::haRigh:
      x = r.Right - picture.cx - margin.Right;
      // The margin between icon and text is the icon's left one, as the right one is for haLeft.
      textRect.Right = x - margin.Left;
      break;
  }
  return TRect::FromSize(x, y, picture.cx, picture.cy);
}

TRect LabelTextDrawRect(ICanvas& canvas, std::u16string_view caption, const TRect& textRect, uint32_t flags,
                        const TLabelOptions& options) {
  if (options.VerticalAlign != TVerticalAlign::vaCenter || !options.WordWrap) return textRect;
  TRect measured = textRect;
  canvas.DrawTextCalcRect(caption, measured, flags);
  TRect result = textRect;
  result.Top = textRect.Top + textRect.Height() / 2 - measured.Height() / 2;
  return result;
}

TRect DrawLabelContent(ICanvas& canvas, std::u16string_view caption, const TLabelOptions& options,
                       const TLabelIconLayout& icon, const IPicture* iconPicture, const TRect& rect, TOpacity opacity) {
  TRect textRect = rect;
  const TRect iconRect = LayoutLabelIcon(icon, textRect);
  if (iconPicture != nullptr && !iconRect.IsEmpty()) canvas.DrawPicture(*iconPicture, iconRect.TopLeft(), opacity);
  const uint32_t flags = GetDrawTextFlags(options);
  TRect drawRect = LabelTextDrawRect(canvas, caption, textRect, flags, options);
  canvas.DrawText(caption, drawRect, opacity, flags);
  return iconRect;
}

}  // namespace vcl
