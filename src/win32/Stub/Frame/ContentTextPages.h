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

// Pages 3 and 4: the same page with their own text and animation.
class TContentTextPage : public TCustomContentPage {
 public:
  using TCustomContentPage::TCustomContentPage;

  vcl::win::THtmlLabel& Text() { return *FText; }
  vcl::win::TImage& Logo() { return *FLogo; }

 protected:
  virtual std::u16string_view TextName() const = 0;
  virtual std::u16string_view AnimationPicture() const = 0;
  void DoCreateControls() override;
  void UpdateLayout() override;
  vcl::win::TGraphicControl* ControlOf(frame::TContentControl control) override;

 private:
  vcl::win::THtmlLabel* FText = nullptr;
  vcl::win::TImage* FLogo = nullptr;
};

class TContentPage3 : public TContentTextPage {
 public:
  using TContentTextPage::TContentTextPage;
  frame::TContentPageKind Kind() const override { return frame::TContentPageKind::cpkPage3; }

 protected:
  const wchar_t* ClassName() const override { return L"TContentPage3"; }
  std::u16string_view TextName() const override { return frame::kPage3TextName; }
  std::u16string_view AnimationPicture() const override { return frame::kPage3AnimationPicture; }
};

class TContentPage4 : public TContentTextPage {
 public:
  using TContentTextPage::TContentTextPage;
  frame::TContentPageKind Kind() const override { return frame::TContentPageKind::cpkPage4; }

 protected:
  const wchar_t* ClassName() const override { return L"TContentPage4"; }
  std::u16string_view TextName() const override { return frame::kPage4TextName; }
  std::u16string_view AnimationPicture() const override { return frame::kPage4AnimationPicture; }
};

}  // namespace stub::win
