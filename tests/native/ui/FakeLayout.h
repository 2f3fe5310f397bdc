/*
 * A layout item and a layout control that keep their geometry as plain fields, for feeding a
 * Realign pass and reading back what it did. FakeLayoutItem changes a coordinate or size only when
 * the new value differs, counting each change in `sets`. Width and height are clamped by
 * `constraints` before that comparison. FakeLayoutControl takes its own geometry from an inner
 * FakeLayoutItem and lists the children the test put in `children`. It delegates update nesting to
 * a TUpdateCount and counts, in `resizesOutsideUpdate`, each width or height set made while that
 * count is zero.
 */
#pragma once
// Plain layout items for the Realign tests: setters record how often they ran and apply the
// item's constraints, as the Win32 controls do.
#include <vector>

#include "Vcl/CustomControl.h"

namespace fakes {

class FakeLayoutItem : public vcl::ILayoutItem {
 public:
  FakeLayoutItem(int32_t left, int32_t top, int32_t width, int32_t height,
                 vcl::TControlAlign align = vcl::TControlAlign::allNone, vcl::TMargins margins = {})
      : left_(left), top_(top), width_(width), height_(height), align_(align), margins_(margins) {}

  int32_t Left() const override { return left_; }
  int32_t Top() const override { return top_; }
  int32_t Width() const override { return width_; }
  int32_t Height() const override { return height_; }
  bool Visible() const override { return visible_; }
  vcl::TControlAlign Align() const override { return align_; }
  const vcl::TMargins& Margins() const override { return margins_; }
  void SetLeft(int32_t value) override { Set(left_, value); }
  void SetTop(int32_t value) override { Set(top_, value); }
  // The clamp runs before the comparison, so a width that clamps back to the current one is not
  // counted as a set.
  void SetWidth(int32_t value) override { Set(width_, constraints.ApplyToWidth(value)); }
  void SetHeight(int32_t value) override { Set(height_, constraints.ApplyToHeight(value)); }

  bool visible_ = true;
  // Counts only real changes of any of the four fields, summed, so a Realign that leaves the item
  // where it was keeps this at zero.
  int sets = 0;
  vcl::TSizeConstraints constraints;

 private:
  void Set(int32_t& field, int32_t value) {
    if (field == value) return;
    field = value;
    ++sets;
  }
  int32_t left_, top_, width_, height_;
  vcl::TControlAlign align_;
  vcl::TMargins margins_;
};

class FakeLayoutControl : public vcl::ILayoutControl {
 public:
  FakeLayoutControl(int32_t width, int32_t height) : self_(0, 0, width, height) {}

  int32_t Left() const override { return self_.Left(); }
  int32_t Top() const override { return self_.Top(); }
  int32_t Width() const override { return self_.Width(); }
  int32_t Height() const override { return self_.Height(); }
  bool Visible() const override { return true; }
  vcl::TControlAlign Align() const override { return vcl::TControlAlign::allNone; }
  const vcl::TMargins& Margins() const override { return self_.Margins(); }
  void SetLeft(int32_t value) override { self_.SetLeft(value); }
  void SetTop(int32_t value) override { self_.SetTop(value); }
  // The comma operator runs RecordResize first, so a resize is counted even when the value is
  // unchanged and the inner set does nothing.
  void SetWidth(int32_t value) override { RecordResize(), self_.SetWidth(value); }
  void SetHeight(int32_t value) override { RecordResize(), self_.SetHeight(value); }
  std::vector<vcl::ILayoutItem*> Children() const override { return children; }
  bool AutoWidth() const override { return autoWidth; }
  bool AutoHeight() const override { return autoHeight; }
  int32_t UpdateCount() const override { return updates.UpdateCount(); }
  void BeginUpdate() override { updates.BeginUpdate(); }
  void EndUpdate() override { updates.EndUpdate(); }

  // Borrowed pointers: the items must outlive the control while it is laid out.
  std::vector<vcl::ILayoutItem*> children;
  bool autoWidth = false;
  bool autoHeight = false;
  vcl::TUpdateCount updates;
  // Resizes made outside BeginUpdate would each post a realign to the owner.
  int resizesOutsideUpdate = 0;

 private:
  void RecordResize() {
    if (updates.UpdateCount() == 0) ++resizesOutsideUpdate;
  }
  // Built with allNone alignment and empty margins, which are what Margins() returns for the
  // control.
  FakeLayoutItem self_;
};

}  // namespace fakes
