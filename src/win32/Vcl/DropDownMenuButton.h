#pragma once
// TDropDownMenuButton: a label with a drop-down arrow (the "ICON_ARROW_DOWN_BTN" strip, one row
// per state) at its right; a click on its text or on the arrow opens its drop-down menu below it.
#include <cstdint>
#include <memory>

#include "MouseStateLabel.h"
#include "Vcl/Button.h"

namespace vcl::win {

// A label whose arrow follows the mouse like a button.
class TDropDownMenuButton : public TMouseStateLabel {
 public:
  // The arrow: a four-row strip of which one row, chosen by the button's state, is drawn.
  class TDropDownMenuButtonIcon : public TLabelIcon {
   public:
    using TLabelIcon::TLabelIcon;
    // One row of the strip (0 for a strip under four pixels high).
    int32_t GetHeight() override;
  };

  // A click on the arrow opens the menu below the button as a click on the text does (its
  // OnIconClick is set to that; another handler replaces it).
  explicit TDropDownMenuButton(HWND owner);

  // The strip's nine-slice border (0: the row is drawn whole).
  int32_t PictureBorder() const { return FPictureBorder; }
  void SetPictureBorder(int32_t border);

  // Opens the drop-down menu at the button's lower-left corner (nothing when it has no items);
  // returns when the menu closed. Also what a key that opens the menu calls.
  virtual void DropDown();
  // With AutoWidth: the width of the caption plus the arrow and the side padding, at once (painting would set it too,
  // but a hidden button has to be placed before it paints).
  void AdjustWidth();

  // A click on the text opens the menu too, unless an OnClick handler is set.
  void Click() override;

  // Enter, Space, Down or F4 open the menu (its own keys then choose an item): its stop is
  // fkDropDownButton.

 protected:
  const wchar_t* ClassName() const override { return L"TDropDownMenuButton"; }
  // Also: a new caption adjusts the width; the stop's kind and activation above.
  void WndProc(TMessage& message) override;
  // The text and the arrow sit inside the side padding; the focus cue runs along the edges.
  void CalcSize(ICanvas& canvas, TRect& rect) override;
  void DrawContent(ICanvas& canvas, const TRect& rect) override;
  std::unique_ptr<TLabelIcon> CreateIcon() override;
  void DrawIcon(ICanvas& canvas, const TRect& rect) override;

 private:
  int32_t FPictureBorder = 0;
};

}  // namespace vcl::win
