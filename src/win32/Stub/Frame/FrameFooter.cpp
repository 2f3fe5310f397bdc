/*
 * Gives the dark footer its description and content once its window exists. SetBlock keeps each
 * block slot and the footer's child list in step, every WM_SIZE runs UpdateLayout, and Draw paints
 * the frame lines over the panel.
 */
#include "FrameFooter.h"

#include "FrameCustomPage.h"
#include "Stub/Frame/Footer.h"

namespace stub::win {

void TCustomFrameFooter::CreateHandle() {
  TPanel::CreateHandle();
  ApplyControlSpec(*this, frame::FooterSpec(frame::PageFont()));
  CreateControls();
}

void TCustomFrameFooter::DestroyHandle() {
  // Blocks are freed right to left before the panel's window goes.
  for (auto it = FBlocks.rbegin(); it != FBlocks.rend(); ++it) it->reset();
  TPanel::DestroyHandle();
}

void TCustomFrameFooter::SetBlock(size_t index, vcl::win::TControlPtr<vcl::win::TControl> control) {
  // at() throws std::out_of_range for an index above 2.
  auto& slot = FBlocks.at(index);
  // The old block leaves the child list before it is destroyed; a null control leaves the slot
  // empty.
  if (slot) RemoveControl(slot.get());
  slot = std::move(control);
  if (slot) AddControl(slot.get());
}

void TCustomFrameFooter::Draw(vcl::ICanvas& canvas, const vcl::TRect& rect) {
  TPanel::Draw(canvas, rect);
  frame::PaintFooterFrame(canvas, rect);
}

void TCustomFrameFooter::WndProc(vcl::win::TMessage& message) {
  TPanel::WndProc(message);
  if (message.Msg == WM_SIZE) UpdateLayout();
}

void TFrameFooter::CreateControls() {
  auto label = vcl::win::Create<vcl::win::THtmlLabel>(Handle());
  ApplyControlSpec(*label, frame::LicenceLabelSpec(frame::FooterSpec(frame::PageFont())));
  label->SetHorizontalAlign(vcl::THorizontalAlign::haLeft);
  // Index 1 is the middle block that LicenceLabel reads.
  SetBlock(1, std::move(label));
}

}  // namespace stub::win
