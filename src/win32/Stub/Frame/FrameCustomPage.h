#pragma once
// TFrameCustomPage: the base of every wizard page. A hidden, auto-height panel in the page font
// that owns its child controls (the toolkit's child lists do not own), makes them in CreateControls
// once its window exists, and re-aligns itself after every localization.
#include <memory>
#include <utility>
#include <vector>

#include "Stub/Frame/CustomPage.h"
#include "win32/Vcl/Panel.h"

namespace stub::win {

class TFrameCustomPage : public vcl::win::TPanel {
 public:
  explicit TFrameCustomPage(HWND owner);
  ~TFrameCustomPage() override;

  // The page's footer, or null.
  vcl::win::TPanel* Footer() const { return FFooter; }

  // A page may always be closed (the main form asks its close question itself).
  bool CloseQuery() const { return frame::PageCloseQuery(); }

  // Makes a control in parent (a window of this page), applies the description and keeps it
  // until the page goes; it joins parent's child list, so it is laid out in creation order.
  template <class T>
  T& AddControl(vcl::win::TControl& parent, const frame::TControlSpec& spec);
  // Takes a control made elsewhere into parent's child list and the page's ownership.
  template <class T>
  T& Adopt(vcl::win::TControl& parent, vcl::win::TControlPtr<T> control);

 protected:
  const wchar_t* ClassName() const override { return L"TFrameCustomPage"; }
  void CreateHandle() override;
  void DestroyHandle() override;
  void WndProc(vcl::win::TMessage& message) override;

  // The footer to add under the page's rows; none in the base.
  virtual vcl::win::TControlPtr<vcl::win::TPanel> CreateFooter() { return nullptr; }
  // Builds the page: the base adds the footer, then localizes every child.
  virtual void CreateControls();

 private:
  void Keep(vcl::win::TControl& parent, vcl::win::TControlPtr<vcl::win::TControl> control);

  // In creation order; destroyed in reverse before the page's own window.
  std::vector<vcl::win::TControlPtr<vcl::win::TControl>> FOwned;
  vcl::win::TPanel* FFooter = nullptr;
};

// Applies what a description says to a control: bounds, alignment, margins, font, colour, auto
// size, and the kind's own options (pictures, wrap, line space, check state).
void ApplyControlSpec(vcl::win::TControl& control, const frame::TControlSpec& spec);

template <class T>
T& TFrameCustomPage::Adopt(vcl::win::TControl& parent, vcl::win::TControlPtr<T> control) {
  T& result = *control;
  Keep(parent, vcl::win::TControlPtr<vcl::win::TControl>(control.release()));
  return result;
}

template <class T>
T& TFrameCustomPage::AddControl(vcl::win::TControl& parent, const frame::TControlSpec& spec) {
  auto control = vcl::win::Create<T>(parent.Handle());
  ApplyControlSpec(*control, spec);
  return Adopt(parent, std::move(control));
}

}  // namespace stub::win
