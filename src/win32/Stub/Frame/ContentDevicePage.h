#pragma once
// TContentPage5: the device page, shown first when the stub's file name names a device. Its text
// names the device; its picture (the device, the PC and the link between them) is composed for
// the page's real size and composed again when that size changes.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string_view>

#include "Stub/Frame/ContentLayout.h"
#include "win32/Stub/Frame/ContentPage.h"
#include "win32/Vcl/Bitmap.h"
#include "win32/Vcl/HtmlLabel.h"

namespace stub::win {

// The device page's picture for a page of this size (96-DPI pixels), opaque on the background,
// with the link below a text that ends at textBottom.
std::unique_ptr<vcl::win::TBitmap> DeviceCompositePicture(vcl::TSize page, vcl::TColor background,
                                                          std::u16string_view deviceName, int32_t textBottom = 0);

class TContentPage5 : public TCustomContentPage {
 public:
  // deviceIndex: the entry of DeviceNames the stub's file name names.
  TContentPage5(HWND owner, int32_t deviceIndex);
  frame::TContentPageKind Kind() const override { return frame::TContentPageKind::cpkPage5; }

  vcl::win::THtmlLabel& Text() { return *FText; }
  vcl::win::TImage& ItemIcon() { return *FItemIcon; }
  // Whether the picture was composed, and for which page size.
  bool InitPictures() const { return FComposite.IsBuilt(); }
  vcl::TSize PicturesSize() const { return FPicturesSize; }

 protected:
  const wchar_t* ClassName() const override { return L"TContentPage5"; }
  void DoCreateControls() override;
  void UpdateLayout() override;
  vcl::win::TGraphicControl* ControlOf(frame::TContentControl control) override;

 private:
  int32_t FDeviceIndex;
  vcl::win::THtmlLabel* FText = nullptr;
  vcl::win::TImage* FItemIcon = nullptr;
  frame::TDeviceCompositeState FComposite;
  vcl::TSize FPicturesSize;
};

}  // namespace stub::win
