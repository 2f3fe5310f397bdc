/*
 * Builds and owns a wizard page's controls. CreateHandle applies the page description, hides the
 * page and calls the virtual CreateControls; derived pages make their controls with AddControl or
 * Adopt, both ending in Keep, and the base then adds the footer and sends CM_LOCALIZE, which
 * WndProc answers with a re-align. DestroyHandle frees the owned controls newest first before the
 * panel's own window. ApplyControlSpec maps a TControlSpec onto any control, with each kind's
 * options chosen by spec.Kind.
 */
#include "FrameCustomPage.h"

#include "win32/Vcl/Button.h"
#include "win32/Vcl/CheckBox.h"
#include "win32/Vcl/HtmlLabel.h"
#include "win32/Vcl/Image.h"

namespace stub::win {

using vcl::win::TControl;
using vcl::win::TControlPtr;

namespace {

std::unique_ptr<vcl::win::TBitmap> Picture(std::u16string_view resource) {
  return std::make_unique<vcl::win::TBitmap>(std::u16string(resource));
}

void ApplyKindOptions(TControl& control, const frame::TControlSpec& spec) {
  switch (spec.Kind) {
    case frame::TControlKind::ckPanel:
      break;
    // The static_casts rely on spec.Kind matching the control's real type.
    case frame::TControlKind::ckImage: {
      auto& image = static_cast<vcl::win::TImage&>(control);
      // An empty Picture keeps the image's current picture.
      if (!spec.Picture.empty()) image.SetPicture(Picture(spec.Picture));
      image.SetCenter(spec.Center);
      break;
    }
    case frame::TControlKind::ckHtmlLabel: {
      auto& label = static_cast<vcl::win::THtmlLabel&>(control);
      label.SetWordWrap(spec.WordWrap);
      label.SetLineSpace(spec.LineSpace);
      // Links take the spec's font and differ from it only by the LinksUnderlined setting.
      label.LinksFont() = spec.Font;
      label.LinksFont().Underline = spec.LinksUnderlined;
      break;
    }
    case frame::TControlKind::ckButton: {
      auto& button = static_cast<vcl::win::TButton&>(control);
      if (!spec.Picture.empty()) button.SetPicture(Picture(spec.Picture));
      button.SetPictureBorder(spec.PictureBorder);
      button.SetWordWrap(spec.WordWrap);
      break;
    }
    case frame::TControlKind::ckCheckBox: {
      auto& box = static_cast<vcl::win::TCheckBox&>(control);
      box.SetWordWrap(spec.WordWrap);
      box.SetChecked(spec.Checked);
      break;
    }
  }
}

}  // namespace

void ApplyControlSpec(TControl& control, const frame::TControlSpec& spec) {
  // An empty name or clNone background leaves the control's own value.
  if (!spec.Name.empty()) control.SetName(std::u16string(spec.Name));
  control.SetFont(spec.Font);
  if (spec.BackgroundColor != vcl::clNone) control.SetBackgroundColor(spec.BackgroundColor);
  ApplyKindOptions(control, spec);
  // After the kind's options: a label's word wrap switches its auto width off.
  control.SetAutoWidth(spec.AutoWidth);
  control.SetAutoHeight(spec.AutoHeight);
  control.SetAlign(spec.Align);
  control.Margins() = spec.Margins;
  // A kUnset field keeps that bound: a spec with only Height set changes the height alone.
  if (spec.Left != frame::kUnset) control.SetLeft(spec.Left);
  if (spec.Top != frame::kUnset) control.SetTop(spec.Top);
  if (spec.Width != frame::kUnset) control.SetWidth(spec.Width);
  if (spec.Height != frame::kUnset) control.SetHeight(spec.Height);
}

TFrameCustomPage::TFrameCustomPage(HWND owner) : TPanel(owner) {}

TFrameCustomPage::~TFrameCustomPage() = default;

void TFrameCustomPage::CreateHandle() {
  TPanel::CreateHandle();
  // The description is applied once the window exists, and the page stays hidden until shown.
  ApplyControlSpec(*this, frame::PageSpec());
  SetVisible(false);
  // Here rather than in the constructor, so that the derived page's overrides take part.
  CreateControls();
}

void TFrameCustomPage::DestroyHandle() {
  // The children's windows and objects go first, newest first, while the page is whole.
  while (!FOwned.empty()) FOwned.pop_back();
  // The footer was one of the owned controls, so this pointer would dangle.
  FFooter = nullptr;
  TPanel::DestroyHandle();
}

void TFrameCustomPage::CreateControls() {
  // With no footer from CreateFooter (the base case) nothing is adopted. Made after the derived
  // rows, so the footer comes last in the child list.
  if (auto footer = CreateFooter()) FFooter = &Adopt(*this, std::move(footer));
  Perform(vcl::win::CM_LOCALIZE, 0, 0);
}

void TFrameCustomPage::Keep(TControl& parent, TControlPtr<TControl> control) {
  // The parent's child list does not own; FOwned holds the control's only ownership.
  parent.AddControl(control.get());
  FOwned.push_back(std::move(control));
}

void TFrameCustomPage::WndProc(vcl::win::TMessage& message) {
  // The base handles the message first, so the new texts are in place before the re-align.
  TPanel::WndProc(message);
  // New texts change sizes: the page lays itself out again (and with it the derived layout).
  if (message.Msg == vcl::win::CM_LOCALIZE) Perform(vcl::win::CM_REALIGN, 0, 0);
}

}  // namespace stub::win
