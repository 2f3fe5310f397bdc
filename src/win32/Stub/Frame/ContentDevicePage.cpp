#include "win32/Stub/Frame/ContentDevicePage.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "Project/Localizer.h"
#include "Stub/Frame/CustomPage.h"
#include "win32/Vcl/DIBCanvas.h"

namespace stub::win {

using frame::TContentControl;

namespace {

// The pixels of a DIB canvas as an uncompressed 32-bit BMP file, every pixel opaque.
std::vector<uint8_t> EncodeOpaqueBmp(vcl::win::TDIBCanvas& canvas) {
  const int32_t width = canvas.Width();
  const int32_t height = canvas.Height();
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  BITMAPFILEHEADER file{};
  BITMAPINFOHEADER info{};
  info.biSize = sizeof(info);
  info.biWidth = width;
  info.biHeight = height;  // bottom-up, as every decoder reads it
  info.biPlanes = 1;
  info.biBitCount = 32;
  info.biCompression = BI_RGB;
  const size_t headers = sizeof(file) + sizeof(info);
  std::vector<uint8_t> bytes(headers + rowBytes * static_cast<size_t>(height));
  file.bfType = 0x4D42;  // "BM"
  file.bfSize = static_cast<DWORD>(bytes.size());
  file.bfOffBits = static_cast<DWORD>(headers);
  std::memcpy(bytes.data(), &file, sizeof(file));
  std::memcpy(bytes.data() + sizeof(file), &info, sizeof(info));
  for (int32_t row = 0; row < height; ++row) {
    uint8_t* target = bytes.data() + headers + rowBytes * static_cast<size_t>(height - 1 - row);
    if (const uint8_t* source = canvas.GetScanLine(row)) std::memcpy(target, source, rowBytes);
    for (size_t alpha = 3; alpha < rowBytes; alpha += 4) target[alpha] = 0xFF;
  }
  return bytes;
}

}  // namespace

std::unique_ptr<vcl::win::TBitmap> DeviceCompositePicture(vcl::TSize page, vcl::TColor background,
                                                          std::u16string_view deviceName, int32_t textBottom) {
  if (page.cx <= 0 || page.cy <= 0) return std::make_unique<vcl::win::TBitmap>();
  // Composed at 96-DPI size; the image control scales it with the rest of the page.
  vcl::win::TDIBCanvas canvas(page.cx, page.cy, nullptr);
  vcl::win::TPictureSource pictures;
  frame::PaintDeviceComposite(canvas, pictures, page, background, deviceName, textBottom);
  GdiFlush();
  const std::vector<uint8_t> bmp = EncodeOpaqueBmp(canvas);
  return std::make_unique<vcl::win::TBitmap>(bmp.data(), bmp.size());
}

TContentPage5::TContentPage5(HWND owner, int32_t deviceIndex) : TCustomContentPage(owner), FDeviceIndex(deviceIndex) {}

void TContentPage5::DoCreateControls() {
  FItemIcon = &AddChild<vcl::win::TImage>();
  FItemIcon->SetAutoWidth(false);
  FItemIcon->SetAutoHeight(false);
  WatchFade(*FItemIcon, TContentControl::ccItemIcon);

  // The caption is made once, here, with the device's localized type name.
  FText = &AddChild<vcl::win::THtmlLabel>();
  FText->SetFont(frame::FontWith(FText->Font(), frame::kDevicePageTextFontHeight, vcl::clBlack));
  FText->SetHorizontalAlign(vcl::THorizontalAlign::haCenter);
  FText->SetWordWrap(false);
  FText->SetAutoWidth(true);
  FText->SetAutoHeight(true);
  FText->SetLineSpace(frame::kDevicePageTextLineSpace);
  FText->SetCaption(frame::DevicePageCaption(FDeviceIndex, [](std::u16string_view key) {
    return project::TLocalizer::GetStringsTable()->GetValueByName(key);
  }));
  WatchFade(*FText, TContentControl::ccText);
  FText->BringToTop();
}

void TContentPage5::UpdateLayout() {
  const vcl::TSize page{Width(), Height()};
  const frame::TDevicePageLayout layout = frame::LayoutDevicePage(page, {FText->Width(), FText->Height()});
  FItemIcon->SetBounds(layout.itemIcon);
  FText->SetBounds(layout.text);
  // The text takes its size when it first paints, before the picture fades in: the picture is
  // composed again then, with the link below the text.
  if (FComposite.NeedsBuild(page, layout.text.Bottom)) {
    FItemIcon->SetPicture(
        DeviceCompositePicture(page, BackgroundColor(), frame::DeviceName(FDeviceIndex), layout.text.Bottom));
    FComposite.Built(page, layout.text.Bottom);
    FPicturesSize = page;
  }
}

vcl::win::TGraphicControl* TContentPage5::ControlOf(TContentControl control) {
  switch (control) {
    case TContentControl::ccText:
      return FText;
    case TContentControl::ccItemIcon:
      return FItemIcon;
    case TContentControl::ccAnimation:
    case TContentControl::ccLogo:
      break;
  }
  return nullptr;
}

}  // namespace stub::win
