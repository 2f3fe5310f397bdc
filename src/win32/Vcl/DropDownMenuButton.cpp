/*
 * Implements a label-based button whose arrow icon and, without an OnClick handler, its plain
 * click both open the icon's drop-down menu. Each caption change makes AdjustWidth measure the
 * text on a screen DC through CalcSize. CalcSize adds the side padding that DrawContent then
 * insets. DropDown shows the menu below the button, returns once it closes, and repaints before
 * and after.
 */
#include "DropDownMenuButton.h"

#include "Canvas.h"
#include "Dpi.h"
#include "Vcl/Button.h"
#include "Vcl/LanguageMenu.h"

namespace vcl::win {

namespace {
constexpr int32_t kDropDownFontHeight = -14;
}  // namespace

int32_t TDropDownMenuButton::TDropDownMenuButtonIcon::GetHeight() {
  const TBitmap* strip = Icon();
  if (strip == nullptr) return 0;
  return StripRowHeight(strip->Size());
}

TDropDownMenuButton::TDropDownMenuButton(HWND owner) : TMouseStateLabel(owner) {
  SetAutoWidth(true);
  TFontDesc font = Font();
  font.Height = kDropDownFontHeight;
  SetFont(font);
  TLabelIcon& arrow = Icon();
  arrow.SetHorizontalAlign(THorizontalAlign::haRigh);
  arrow.SetIconMargin({kDropDownArrowGap, 0, 0, 0});
  arrow.SetIconResource(std::u16string(kDropDownArrowPicture));
  SetOnIconClick([this](TControl&) { DropDown(); });
}

std::unique_ptr<TLabelIcon> TDropDownMenuButton::CreateIcon() {
  return std::make_unique<TDropDownMenuButtonIcon>(*this);
}

void TDropDownMenuButton::SetPictureBorder(int32_t border) {
  if (border == FPictureBorder) return;
  FPictureBorder = border;
  Invalidate();
}

void TDropDownMenuButton::DrawIcon(ICanvas& canvas, const TRect& rect) {
  const TBitmap* strip = Icon().Icon();
  if (strip == nullptr) return;
  DrawIconStrip(canvas, *strip, State(), FPictureBorder, rect, Opacity());
}

void TDropDownMenuButton::WndProc(TMessage& message) {
  if (message.Msg == CM_FOCUSSTOPKIND) {
    // This answers before the base WndProc, so focus navigation sees a drop-down stop rather than
    // the label's own kind.
    message.Result = static_cast<LRESULT>(TFocusKind::fkDropDownButton);
    return;
  }
  if (message.Msg == CM_ACTIVATESTOP) {
    // Activation opens the menu directly instead of going through Click, so it still drops down
    // when an OnClick handler is set.
    DropDown();
    return;
  }
  TMouseStateLabel::WndProc(message);
  // Only the notification: after another message (a click) the control may be gone.
  if (message.Msg == CM_TEXTCHANGED) AdjustWidth();
}

void TDropDownMenuButton::CalcSize(ICanvas& canvas, TRect& rect) {
  TMouseStateLabel::CalcSize(canvas, rect);
  // Only when the width was measured from the text (a wrapped label keeps the width it has).
  const vcl::TLabelOptions options = Options();
  // This adds kDropDownSidePadding on each side, the same inset DrawContent takes back off.
  if (options.AutoWidth && !options.WordWrap) rect.Right += 2 * kDropDownSidePadding;
}

void TDropDownMenuButton::DrawContent(ICanvas& canvas, const TRect& rect) {
  TRect inner = rect;
  // A rect no wider than both paddings is drawn uninset rather than turned inside out.
  if (inner.Width() > 2 * kDropDownSidePadding) {
    inner.Left += kDropDownSidePadding;
    inner.Right -= kDropDownSidePadding;
  }
  TMouseStateLabel::DrawContent(canvas, inner);
}

void TDropDownMenuButton::AdjustWidth() {
  if (!AutoWidth() || Handle() == nullptr) return;
  // Measuring uses the screen DC because the button may be hidden and not yet painted. The canvas
  // scope closes before ReleaseDC, so the canvas is gone before the DC.
  const HDC screen = GetDC(nullptr);
  TRect rect = GetClientRect();
  {
    TCanvas canvas(screen);
    canvas.SetFont(Font());
    CalcSize(canvas, rect);
  }
  ReleaseDC(nullptr, screen);
  // Only a real change calls SetWidth, so an unchanged caption triggers no resize.
  if (rect.Width() != Width()) SetWidth(rect.Width());
}

void TDropDownMenuButton::Click() {
  // With a handler set, the base click runs it and the menu stays closed.
  if (HasOnClick()) {
    TMouseStateLabel::Click();
    return;
  }
  DropDown();
}

void TDropDownMenuButton::DropDown() {
  TPopupMenu& menu = IconDropDownMenu();
  // With no items there is nothing to show, and ClientToScreen needs a window.
  if (menu.Count() == 0 || Handle() == nullptr) return;
  POINT origin{0, 0};
  ClientToScreen(Handle(), &origin);
  // Height is in 96-DPI pixels, while origin is in screen device pixels, so it is scaled first.
  const TPoint at = LanguageMenuPopupPoint({origin.x, origin.y}, TDpiScale::System().Scale(Height()));
  // The press is over once the menu takes the mouse: the arrow shows its normal row meanwhile.
  Invalidate();
  menu.Popup(at);
  Invalidate();
}

}  // namespace vcl::win
