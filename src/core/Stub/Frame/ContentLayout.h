#pragma once
// Where the content pages put their controls when they re-align, and the device page's composite
// picture. W and H are the page's size; every halving truncates toward zero.
#include <cstdint>
#include <string_view>

#include "Vcl/Canvas.h"
#include "Vcl/UITypes.h"

namespace stub::frame {

// Page 1: the animation at the top, centred; the text over its empty top band (the same top, 48
// pixels in from each side of the page); the logo centred in the space below the text.
struct TContentPage1Layout {
  vcl::TRect animation;
  vcl::TRect text;  // its height is the label's own (auto height)
  vcl::TRect logo;
};
TContentPage1Layout LayoutContentPage1(vcl::TSize page, vcl::TSize animationPicture, int32_t textHeight,
                                       vcl::TSize logoPicture);

// Pages 3 and 4: the text at the top, centred; the animation centred in the space below it, by the
// picture's size on both pages (so page 4 does not jump when its image control takes the picture's
// size at its first paint).
struct TContentTextPageLayout {
  vcl::TRect text;
  vcl::TRect animation;
};
TContentTextPageLayout LayoutContentTextPage(vcl::TSize page, vcl::TSize text, vcl::TSize animationPicture);

// Page 5: the composite picture covers the page; the text (auto size) at the top, centred 13
// pixels to the left of the middle.
struct TDevicePageLayout {
  vcl::TRect itemIcon;
  vcl::TRect text;
};
TDevicePageLayout LayoutDevicePage(vcl::TSize page, vcl::TSize text);

// The device page's composite: the device's picture on the left, the PC on the right and the link
// between them near the bottom, centred on the text. The page's text lies above the link; when its
// bottom (textBottom, 0 without a text) reaches into the link's picture, all three pictures move
// down together, so that the link starts just below the text, as far as they stay inside the page.
struct TDeviceCompositeLayout {
  vcl::TPoint device;
  vcl::TPoint pc;
  vcl::TPoint connection;
};
TDeviceCompositeLayout LayoutDeviceComposite(vcl::TSize page, vcl::TSize connection, vcl::TSize device,
                                             vcl::TSize pc, int32_t textBottom = 0);

// Draws the composite for a page of this size: the page's background, then the device picture
// ("DEVICE_<NAME>_IMG"), the PC and the link, opaque. A missing picture draws nothing.
void PaintDeviceComposite(vcl::ICanvas& canvas, vcl::IPictureSource& pictures, vcl::TSize page,
                          vcl::TColor background, std::u16string_view deviceName, int32_t textBottom = 0);

// When the composite is (re)built: for the page's real size, at its first show or first re-align
// with a size, and again whenever that size or the text's bottom changes; never for an empty size.
class TDeviceCompositeState {
 public:
  bool NeedsBuild(vcl::TSize page, int32_t textBottom = 0) const {
    return page.cx > 0 && page.cy > 0 && !(FBuilt && FBuiltFor == page && FTextBottom == textBottom);
  }
  void Built(vcl::TSize page, int32_t textBottom = 0) {
    FBuilt = true;
    FBuiltFor = page;
    FTextBottom = textBottom;
  }
  bool IsBuilt() const { return FBuilt; }

 private:
  bool FBuilt = false;
  vcl::TSize FBuiltFor;
  int32_t FTextBottom = 0;
};

}  // namespace stub::frame
