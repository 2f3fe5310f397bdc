/*
 * Keeps each min/max pair of a control's size constraints consistent, applies them to a proposed
 * size, and stacks a control's children. Realign walks the children once in list order to place
 * the top-stacked ones and gather extents, resizes the control between its own BeginUpdate and
 * EndUpdate, then places the bottom-aligned children upward from the new height.
 */
#include "Vcl/CustomControl.h"

#include <algorithm>

namespace vcl {

namespace {
// Negative values become 0, which means no limit.
TConstraintSize ToConstraint(TConstraintSize value) { return std::max<TConstraintSize>(value, 0); }
}  // namespace

void TSizeConstraints::SetMax(TConstraintSize& max, TConstraintSize& min, TConstraintSize value) {
  value = ToConstraint(value);
  // An unchanged value returns before Change, so repeating a value notifies once.
  if (value == max) return;
  max = value;
  // Example: min 200, new max 150 gives min 150; a new max of 0 leaves the min alone.
  if (max != 0 && max < min) min = max;
  Change();
}

void TSizeConstraints::SetMin(TConstraintSize& min, TConstraintSize& max, TConstraintSize value) {
  value = ToConstraint(value);
  if (value == min) return;
  min = value;
  if (max != 0 && min > max) max = min;
  Change();
}

void TSizeConstraints::SetMaxHeight(TConstraintSize value) { SetMax(FMaxHeight, FMinHeight, value); }
void TSizeConstraints::SetMaxWidth(TConstraintSize value) { SetMax(FMaxWidth, FMinWidth, value); }
void TSizeConstraints::SetMinHeight(TConstraintSize value) { SetMin(FMinHeight, FMaxHeight, value); }
void TSizeConstraints::SetMinWidth(TConstraintSize value) { SetMin(FMinWidth, FMaxWidth, value); }

int32_t TSizeConstraints::Apply(int32_t value, TConstraintSize min, TConstraintSize max) {
  if (max != 0 && value > max) value = max;
  // Example: min 100 with max 0 leaves a value of 40 at 40, since the minimum needs a non-zero
  // maximum.
  if (min != 0 && max != 0 && max >= min && value < min) value = min;
  return value;
}

bool Realign(ILayoutControl& control) {
  const std::vector<ILayoutItem*> children = control.Children();
  // Inside an update no child is touched and the result is false.
  if (children.empty() || control.UpdateCount() > 0) return false;

  int32_t y = 0;
  int32_t maxRight = 0;
  int32_t maxBottom = 0;
  std::vector<ILayoutItem*> bottomList;
  for (ILayoutItem* child : children) {
    if (child == nullptr || !child->Visible()) continue;
    const TMargins& margins = child->Margins();
    const TControlAlign align = child->Align();
    int32_t top = child->Top();
    if (align != TControlAlign::allNone) {
      // Every aligned child, allBottom included, advances y, so a bottom child still takes room in
      // the top stack's running offset.
      top = y + margins.Top();
      // allBottom children are not moved here; the second pass below places them.
      if (align != TControlAlign::allBottom && child->Top() != top) child->SetTop(top);
      y = top + child->Height() + margins.Bottom();
    }
    if (align == TControlAlign::allTop || align == TControlAlign::allBottom) {
      child->SetLeft(margins.Left());
      child->SetWidth(control.Width() - margins.Left() - margins.Right());
    }
    if (align == TControlAlign::allBottom) bottomList.push_back(child);
    if (control.AutoWidth()) maxRight = std::max(maxRight, child->Left() + child->Width() + margins.Right());
    // top is the stacked position for aligned children and the child's own Top for allNone.
    if (control.AutoHeight()) maxBottom = std::max(maxBottom, top + child->Height() + margins.Bottom());
  }
  // With no visible children, or extents of zero, the auto size becomes 1.
  if (maxRight == 0) maxRight = 1;
  if (maxBottom == 0) maxBottom = 1;

  // Compared against the sizes before the setters run.
  const bool changed = (control.AutoWidth() && control.Width() != maxRight) ||
                       (control.AutoHeight() && control.Height() != maxBottom);
  // While the count is raised, a Realign reached through these setters returns at once.
  control.BeginUpdate();
  if (control.AutoWidth()) control.SetWidth(maxRight);
  if (control.AutoHeight()) control.SetHeight(maxBottom);
  control.EndUpdate();

  // First bottom child in list order sits lowest; margins are not used here. Example: height 100,
  // bottom children 20 and 30 high get tops 80 and 50.
  int32_t bottom = control.Height();
  for (ILayoutItem* child : bottomList) {
    bottom -= child->Height();
    if (child->Top() != bottom) child->SetTop(bottom);
  }
  return changed;
}

}  // namespace vcl
