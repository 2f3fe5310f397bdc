/*
 * Builds the footer's control specs as plain data and paints its frame. LicenceLabelSpec copies
 * its height, colour and font from the spec that FooterSpec returns, so it needs the finished
 * footer spec. PaintFooterFrame draws four filled bands on a canvas.
 */
#include "Stub/Frame/Footer.h"

namespace stub::frame {

TControlSpec FooterSpec(const vcl::TFontSpec& pageFont) {
  TControlSpec footer;
  footer.Kind = TControlKind::ckPanel;
  footer.Align = vcl::TControlAlign::allTop;
  footer.Height = kFooterHeight;
  footer.BackgroundColor = kFooterColor;
  footer.Font = pageFont;
  footer.Font.Color = kFooterFontColor;
  return footer;
}

TControlSpec LicenceLabelSpec(const TControlSpec& footer) {
  TControlSpec label;
  label.Kind = TControlKind::ckHtmlLabel;
  label.Name = kLicenceTextKey;
  // The label is four pixels shorter than the footer, to make room for its top margin of 4: a
  // footer of 68 gives 64.
  label.Height = footer.Height - 4;
  label.Align = vcl::TControlAlign::allTop;
  label.Margins = vcl::TMargins(188, 4, 40, 0);
  label.LineSpace = -4;
  label.BackgroundColor = footer.BackgroundColor;
  label.Font = footer.Font;
  label.LinksUnderlined = true;
  label.WordWrap = true;
  return label;
}

void PaintFooterFrame(vcl::ICanvas& canvas, const vcl::TRect& rect) {
  const int32_t l = rect.Left, t = rect.Top, r = rect.Right, b = rect.Bottom;
  canvas.FillRect({l, t, l + 1, b}, kFooterFrameColor);
  canvas.FillRect({l, t + 1, r, t + 3}, kFooterFrameColor);
  canvas.FillRect({r - 1, t, r, b}, kFooterFrameColor);
  canvas.FillRect({l, b - 1, r, b}, kFooterFrameColor);
}

}  // namespace stub::frame
