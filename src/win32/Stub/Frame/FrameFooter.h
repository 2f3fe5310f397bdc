#pragma once
// The dark footer under a page: TCustomFrameFooter paints the panel and its frame lines and owns
// up to three blocks of content; TFrameFooter puts the licence notice in the middle block.
#include <array>

#include "win32/Vcl/HtmlLabel.h"
#include "win32/Vcl/Panel.h"

namespace stub::win {

class TCustomFrameFooter : public vcl::win::TPanel {
 public:
  explicit TCustomFrameFooter(HWND owner) : TPanel(owner) {}

 protected:
  const wchar_t* ClassName() const override { return L"TCustomFrameFooter"; }
  void CreateHandle() override;
  void DestroyHandle() override;
  void Draw(vcl::ICanvas& canvas, const vcl::TRect& rect) override;
  void WndProc(vcl::win::TMessage& message) override;

  // Makes the footer's content; nothing in the base.
  virtual void CreateControls() {}
  // Runs after every change of the footer's size; nothing in the base.
  virtual void UpdateLayout() {}

  // The content blocks (left, middle, right), owned by the footer; each joins its child list.
  vcl::win::TControl* Block(size_t index) const { return FBlocks.at(index).get(); }
  void SetBlock(size_t index, vcl::win::TControlPtr<vcl::win::TControl> control);

 private:
  std::array<vcl::win::TControlPtr<vcl::win::TControl>, 3> FBlocks;
};

class TFrameFooter : public TCustomFrameFooter {
 public:
  using TCustomFrameFooter::TCustomFrameFooter;

  // The licence notice with its two links.
  vcl::win::THtmlLabel* LicenceLabel() const { return static_cast<vcl::win::THtmlLabel*>(Block(1)); }

 protected:
  const wchar_t* ClassName() const override { return L"TFrameFooter"; }
  void CreateControls() override;
};

}  // namespace stub::win
