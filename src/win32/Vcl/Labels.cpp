#include "Labels.h"

#include <algorithm>

#include "Canvas.h"
#include "Dpi.h"

namespace vcl::win {

TLabelIcon::~TLabelIcon() { FreeIcon(); }

TSize TLabelIcon::GetSize() { return Layout().GetSize(); }

int32_t TLabelIcon::GetWidth() { return FIcon != nullptr ? FIcon->Width() : 0; }

int32_t TLabelIcon::GetHeight() { return FIcon != nullptr ? FIcon->Height() : 0; }

void TLabelIcon::FreeIcon() {
  if (FIconOwner) delete FIcon;
  FIcon = nullptr;
}

void TLabelIcon::SetIcon(TBitmap* icon, bool owned) {
  if (icon != FIcon) FreeIcon();
  FIcon = icon;
  FIconOwner = owned;
  Changed();
}

void TLabelIcon::SetIconResource(std::u16string resourceId) {
  SetIcon(resourceId.empty() ? nullptr : new TBitmap(std::move(resourceId)), true);
}

void TLabelIcon::SetVerticalAlign(TVerticalAlign align) {
  FVerticalAlign = align;
  Changed();
}

void TLabelIcon::SetHorizontalAlign(THorizontalAlign align) {
  FHorizontalAlign = align;
  Changed();
}

void TLabelIcon::SetIconMargin(const TRect& margin) {
  FIconMargin = margin;
  Changed();
}

TLabelIconLayout TLabelIcon::Layout() {
  TLabelIconLayout layout;
  layout.PictureSize = {GetWidth(), GetHeight()};
  layout.Margin = FIconMargin;
  layout.VerticalAlign = FVerticalAlign;
  layout.HorizontalAlign = FHorizontalAlign;
  return layout;
}

void TLabelIcon::Changed() { FOwner.Changed(); }

TCustomLabel::TCustomLabel(HWND owner) : TGraphicControl(owner) { FDoubleBuffered = true; }

TCustomLabel::~TCustomLabel() = default;

void TCustomLabel::Changed() {
  if (Handle() != nullptr) Invalidate();
}

void TCustomLabel::SetVerticalAlign(TVerticalAlign align) {
  FVerticalAlign = align;
  Changed();
}

void TCustomLabel::SetHorizontalAlign(THorizontalAlign align) {
  FHorizontalAlign = align;
  Changed();
}

void TCustomLabel::SetTextEllipsis(TTextEllipsis ellipsis) {
  FTextEllipsis = ellipsis;
  Changed();
}

void TCustomLabel::SetWordWrap(bool wordWrap) {
  if (wordWrap == FWordWrap) return;
  FWordWrap = wordWrap;
  if (AutoWidth()) SetAutoWidth(false);
  Changed();
}

TLabelIcon& TCustomLabel::Icon() {
  if (!FIcon) FIcon = CreateIcon();
  return *FIcon;
}

TPopupMenu& TCustomLabel::IconDropDownMenu() {
  if (!FIconDropDownMenu) FIconDropDownMenu = std::make_unique<TPopupMenu>();
  return *FIconDropDownMenu;
}

std::unique_ptr<TLabelIcon> TCustomLabel::CreateIcon() { return std::make_unique<TLabelIcon>(*this); }

TLabelOptions TCustomLabel::Options() const {
  TLabelOptions options;
  options.VerticalAlign = FVerticalAlign;
  options.HorizontalAlign = FHorizontalAlign;
  options.TextEllipsis = FTextEllipsis;
  options.WordWrap = FWordWrap;
  options.AutoWidth = AutoWidth();
  options.AutoHeight = AutoHeight();
  return options;
}

uint32_t TCustomLabel::GetDrawTextFlags() const { return vcl::GetDrawTextFlags(Options()); }

TLabelIconLayout TCustomLabel::IconLayout() { return FIcon ? FIcon->Layout() : TLabelIconLayout{}; }

TSize TCustomLabel::MeasureCaption(ICanvas& canvas, const TRect& rect, uint32_t flags) {
  TRect text = rect;
  canvas.DrawTextCalcRect(Caption(), text, flags);
  return text.Size();
}

TSize TCustomLabel::ContentSize() {
  const HDC screen = GetDC(nullptr);
  TSize size;
  {
    TCanvas canvas(screen);
    canvas.SetFont(FFont);
    const TSize text = MeasureCaption(canvas, GetClientRect(), GetDrawTextFlags());
    const TSize icon = IconLayout().GetSize();
    size = {text.cx + icon.cx, std::max(text.cy, icon.cy)};
  }
  ReleaseDC(nullptr, screen);
  return size;
}

void TCustomLabel::CalcSize(ICanvas& canvas, TRect& rect) {
  vcl::LabelCalcSize(canvas, Caption(), Options(), IconLayout(), rect);
}

void TCustomLabel::Draw(ICanvas& canvas, const TRect& rect) {
  TGraphicControl::Draw(canvas, rect);
  DrawContent(canvas, rect);
}

void TCustomLabel::DrawIconPart(ICanvas& canvas, TRect& rect) {
  if (!FIcon) return;
  FIcon->FIconRect = LayoutLabelIcon(FIcon->Layout(), rect);
  if (!FIcon->FIconRect.IsEmpty()) DrawIcon(canvas, FIcon->FIconRect);
}

void TCustomLabel::DrawIcon(ICanvas& canvas, const TRect& rect) {
  if (FIcon && FIcon->Icon() != nullptr) canvas.DrawPicture(*FIcon->Icon(), rect.TopLeft(), Opacity());
}

void TCustomLabel::DrawContent(ICanvas& canvas, const TRect& rect) {
  TRect textRect = rect;
  DrawIconPart(canvas, textRect);
  const uint32_t flags = GetDrawTextFlags();
  TRect drawRect = LabelTextDrawRect(canvas, Caption(), textRect, flags, Options());
  canvas.DrawText(Caption(), drawRect, CaptionOpacity(), flags);
}

void TCustomLabel::WndProc(TMessage& message) {
  if (message.Msg == CM_CLICKTEST) {
    const TPoint point = NotifiedPoint(message);
    if (FIcon && FIcon->Icon() != nullptr && !FIcon->Icon()->IsEmpty() && FIcon->FIconRect.Contains(point)) {
      IconClick(point);
      message.Result = 0;
      return;
    }
  }
  TGraphicControl::WndProc(message);
}

void TCustomLabel::IconClick(TPoint point) {
  if (const TNotifyEvent handler = FOnIconClick) {
    handler(*this);
    return;
  }
  if (!FIconDropDownMenu || FIconDropDownMenu->Count() == 0) return;
  const TDpiScale scale = TDpiScale::System();
  POINT screen{scale.Scale(point.X), scale.Scale(point.Y)};
  ClientToScreen(Handle(), &screen);
  FIconDropDownMenu->Popup({screen.x, screen.y});
}

}  // namespace vcl::win
