#include "Stub/Frame/ContentLayout.h"

#include <algorithm>
#include <memory>

#include "Stub/Frame/ContentPages.h"

namespace stub::frame {

namespace {

constexpr int32_t kContentTop = 15;
constexpr int32_t kPage1TextInset = 48;
constexpr int32_t kDeviceTextShift = 13;

// Top of a picture centred in the space between `above` and the page's bottom.
int32_t CentredBelow(int32_t above, int32_t pageHeight, int32_t pictureHeight) {
  return above + (pageHeight - above) / 2 - pictureHeight / 2;
}

int32_t CentredLeft(int32_t pageWidth, int32_t width) { return pageWidth / 2 - width / 2; }

}  // namespace

TContentPage1Layout LayoutContentPage1(vcl::TSize page, vcl::TSize animationPicture, int32_t textHeight,
                                       vcl::TSize logoPicture) {
  TContentPage1Layout layout;
  layout.animation = vcl::TRect::FromSize(CentredLeft(page.cx, animationPicture.cx), kContentTop,
                                          animationPicture.cx, animationPicture.cy);
  // The text lies over the animation's empty top band, centred on it, 48 pixels in from the page's
  // edges rather than from the picture's: in the picture's width less 96 the longer translations
  // (Spanish, French) wrap to a third line that covers the drawing below the band.
  const int32_t textWidth = std::max(page.cx, animationPicture.cx) - 2 * kPage1TextInset;
  layout.text = vcl::TRect::FromSize(CentredLeft(page.cx, textWidth), layout.animation.Top, textWidth, textHeight);
  layout.logo = vcl::TRect::FromSize(CentredLeft(page.cx, logoPicture.cx),
                                     CentredBelow(layout.text.Bottom, page.cy, logoPicture.cy), logoPicture.cx,
                                     logoPicture.cy);
  return layout;
}

TContentTextPageLayout LayoutContentTextPage(vcl::TSize page, vcl::TSize text, vcl::TSize animationPicture) {
  TContentTextPageLayout layout;
  layout.text = vcl::TRect::FromSize(CentredLeft(page.cx, text.cx), kContentTop, text.cx, text.cy);
  layout.animation = vcl::TRect::FromSize(CentredLeft(page.cx, animationPicture.cx),
                                          CentredBelow(layout.text.Bottom, page.cy, animationPicture.cy),
                                          animationPicture.cx, animationPicture.cy);
  return layout;
}

TDevicePageLayout LayoutDevicePage(vcl::TSize page, vcl::TSize text) {
  return {vcl::TRect::FromSize(0, 0, page.cx, page.cy),
          vcl::TRect::FromSize((page.cx - text.cx) / 2 - kDeviceTextShift, kContentTop, text.cx, text.cy)};
}

TDeviceCompositeLayout LayoutDeviceComposite(vcl::TSize page, vcl::TSize connection, vcl::TSize device,
                                             vcl::TSize pc, int32_t textBottom) {
  constexpr int32_t kPictureTop = 28;
  constexpr int32_t kTextGap = 6;  // clear of the last line's descenders, as between the lines
  const int32_t x0 = (page.cx - connection.cx) / 2 - kDeviceTextShift;
  TDeviceCompositeLayout layout;
  layout.device = {x0 - device.cx + 15, kPictureTop};
  layout.pc = {x0 + connection.cx - 23, kPictureTop + (device.cy - pc.cy) / 2};
  layout.connection = {x0, page.cy - connection.cy - 83};
  // A text that reaches into the link (three lines of the page's large font do) would hide part of
  // it: the pictures move down, never below the page's bottom.
  const int32_t bottom = std::max({layout.device.Y + device.cy, layout.pc.Y + pc.cy, layout.connection.Y + connection.cy});
  const int32_t shift = std::min(textBottom + kTextGap - layout.connection.Y, page.cy - bottom);
  if (textBottom > 0 && shift > 0) {
    layout.device.Y += shift;
    layout.pc.Y += shift;
    layout.connection.Y += shift;
  }
  return layout;
}

void PaintDeviceComposite(vcl::ICanvas& canvas, vcl::IPictureSource& pictures, vcl::TSize page,
                          vcl::TColor background, std::u16string_view deviceName, int32_t textBottom) {
  canvas.FillRect(vcl::TRect{0, 0, page.cx, page.cy}, background);
  const std::unique_ptr<vcl::IPicture> device = pictures.LoadPicture(DeviceImageResource(deviceName));
  const std::unique_ptr<vcl::IPicture> pc = pictures.LoadPicture(kDevicePcPicture);
  const std::unique_ptr<vcl::IPicture> connection = pictures.LoadPicture(kDeviceConnectionPicture);
  const TDeviceCompositeLayout at =
      LayoutDeviceComposite(page, connection->Size(), device->Size(), pc->Size(), textBottom);
  if (!device->IsEmpty()) canvas.DrawPicture(*device, at.device, vcl::kOpaque);
  if (!pc->IsEmpty()) canvas.DrawPicture(*pc, at.pc, vcl::kOpaque);
  if (!connection->IsEmpty()) canvas.DrawPicture(*connection, at.connection, vcl::kOpaque);
}

}  // namespace stub::frame
