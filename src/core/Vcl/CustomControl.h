#pragma once
// The platform-free part of the toolkit's base control: margins, size constraints, the update
// counter and the child layout (Realign). The Win32 control implements ILayoutControl and calls
// Realign; the rules here decide every position and size.
#include <cstdint>
#include <vector>

#include "Vcl/UITypes.h"

namespace vcl {

class TMargins {
 public:
  TMargins() = default;
  TMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
      : FLeft(left), FTop(top), FRight(right), FBottom(bottom) {}

  void Assign(const TMargins& source) { *this = source; }
  // From a rectangle: left, top, right, bottom.
  void Assign(const TRect& source) { *this = TMargins(source.Left, source.Top, source.Right, source.Bottom); }

  int32_t Left() const { return FLeft; }
  int32_t Top() const { return FTop; }
  int32_t Right() const { return FRight; }
  int32_t Bottom() const { return FBottom; }
  void SetLeft(int32_t value) { FLeft = value; }
  void SetTop(int32_t value) { FTop = value; }
  void SetRight(int32_t value) { FRight = value; }
  void SetBottom(int32_t value) { FBottom = value; }

  friend bool operator==(const TMargins&, const TMargins&) = default;

 private:
  int32_t FLeft = 0;
  int32_t FTop = 0;
  int32_t FRight = 0;
  int32_t FBottom = 0;
};

// 0..2147483647; 0 means "no limit".
using TConstraintSize = int32_t;

class TSizeConstraints {
 public:
  virtual ~TSizeConstraints() = default;

  TConstraintSize MaxHeight() const { return FMaxHeight; }
  TConstraintSize MaxWidth() const { return FMaxWidth; }
  TConstraintSize MinHeight() const { return FMinHeight; }
  TConstraintSize MinWidth() const { return FMinWidth; }
  // Each setter stores a changed value (negatives count as 0), keeps the pair consistent (a new
  // non-zero maximum below the minimum lowers the minimum; a new minimum above a non-zero maximum
  // raises the maximum) and then calls Change.
  void SetMaxHeight(TConstraintSize value);
  void SetMaxWidth(TConstraintSize value);
  void SetMinHeight(TConstraintSize value);
  void SetMinWidth(TConstraintSize value);

  // A width or height as the control may set it: a non-zero maximum caps it; a non-zero minimum
  // raises it only when the maximum is non-zero and not below the minimum.
  int32_t ApplyToWidth(int32_t width) const { return Apply(width, FMinWidth, FMaxWidth); }
  int32_t ApplyToHeight(int32_t height) const { return Apply(height, FMinHeight, FMaxHeight); }

 protected:
  virtual void Change() {}

 private:
  static int32_t Apply(int32_t value, TConstraintSize min, TConstraintSize max);
  void SetMax(TConstraintSize& max, TConstraintSize& min, TConstraintSize value);
  void SetMin(TConstraintSize& min, TConstraintSize& max, TConstraintSize value);

  TConstraintSize FMaxHeight = 0;
  TConstraintSize FMaxWidth = 0;
  TConstraintSize FMinHeight = 0;
  TConstraintSize FMinWidth = 0;
};

// Nesting of BeginUpdate/EndUpdate; never below 0.
class TUpdateCount {
 public:
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate() {
    if (FUpdateCount > 0) --FUpdateCount;
  }
  int32_t UpdateCount() const { return FUpdateCount; }

 private:
  int32_t FUpdateCount = 0;
};

enum class TControlAlign { allNone, allTop, allQueue, allBottom };

// A child as the layout sees it. Positions are in the parent's client coordinates. The setters
// are those of the control: they do nothing for an unchanged value and apply the constraints.
class ILayoutItem {
 public:
  virtual ~ILayoutItem() = default;
  virtual int32_t Left() const = 0;
  virtual int32_t Top() const = 0;
  virtual int32_t Width() const = 0;
  virtual int32_t Height() const = 0;
  virtual bool Visible() const = 0;
  virtual TControlAlign Align() const = 0;
  virtual const TMargins& Margins() const = 0;
  virtual void SetLeft(int32_t value) = 0;
  virtual void SetTop(int32_t value) = 0;
  virtual void SetWidth(int32_t value) = 0;
  virtual void SetHeight(int32_t value) = 0;
};

// A control that lays out its children.
class ILayoutControl : public ILayoutItem {
 public:
  virtual std::vector<ILayoutItem*> Children() const = 0;  // in list order
  virtual bool AutoWidth() const = 0;
  virtual bool AutoHeight() const = 0;
  virtual int32_t UpdateCount() const = 0;
  virtual void BeginUpdate() = 0;
  virtual void EndUpdate() = 0;
};

// Stacks the visible children: allTop and allQueue from the top with their margins (allTop also
// spans the width), allBottom from the bottom; with AutoWidth/AutoHeight the control takes the
// size of its content (at least 1 × 1). Skipped without children or inside BeginUpdate. Returns
// whether an auto size changed, in which case the caller tells its owner (CM_REALIGN).
bool Realign(ILayoutControl& control);

}  // namespace vcl
