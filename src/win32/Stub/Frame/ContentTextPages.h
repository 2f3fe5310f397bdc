#pragma once
// The content pages with a text and an animation: page 1 (the text over the top of its animation,
// then the product logo below the text) and pages 3 and 4 (the text above the animation).
#include <windows.h>

#include "win32/Stub/Frame/ContentPage.h"
#include "win32/Vcl/HtmlLabel.h"
#include "win32/Vcl/Image.h"

namespace stub::win {

class TContentPage1 : public TCustomContentPage {
 public:
  using TCustomContentPage::TCustomContentPage;
  frame::TContentPageKind Kind() const override { return frame::TContentPageKind::cpkPage1; }

  vcl::win::TImage& AniImage() { return *FAniImage; }
  vcl::win::THtmlLabel& AniImageText() { return *FAniImageText; }
  vcl::win::TImage& Logo() { return *FLogo; }

 protected:
  const wchar_t* ClassName() const override { return L"TContentPage1"; }
  void DoCreateControls() override;
  void UpdateLayout() override;
  vcl::win::TGraphicControl* ControlOf(frame::TContentControl control) override;

 private:
  vcl::win::TImage* FAniImage = nullptr;
  vcl::win::THtmlLabel* FAniImageText = nullptr;
  vcl::win::TImage* FLogo = nullptr;
};

// Pages 3 and 4: the same page with their own text and animation (one class, told which page it is).
class TContentTextPage : public TCustomContentPage {
 public:
  // kind: cpkPage3 or cpkPage4.
  TContentTextPage(HWND owner, frame::TContentPageKind kind) : TCustomContentPage(owner), FKind(kind) {}
  frame::TContentPageKind Kind() const override { return FKind; }

  vcl::win::THtmlLabel& Text() { return *FText; }
  vcl::win::TImage& Logo() { return *FLogo; }

 protected:
  const wchar_t* ClassName() const override {
    return FKind == frame::TContentPageKind::cpkPage3 ? L"TContentPage3" : L"TContentPage4";
  }
  void DoCreateControls() override;
  void UpdateLayout() override;
  vcl::win::TGraphicControl* ControlOf(frame::TContentControl control) override;

 private:
  bool IsPage3() const { return FKind == frame::TContentPageKind::cpkPage3; }

  const frame::TContentPageKind FKind;
  vcl::win::THtmlLabel* FText = nullptr;
  vcl::win::TImage* FLogo = nullptr;
};

}  // namespace stub::win
