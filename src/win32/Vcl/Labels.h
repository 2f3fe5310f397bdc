#pragma once
// Text labels: TCustomLabel (caption with alignment, ellipsis, wrap and an optional icon that can
// open a drop-down menu), TLabel, and the icon itself, TLabelIcon. The rules are the core's
// (Vcl/Labels.h); this layer keeps the state and paints through the canvas.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Bitmap.h"
#include "GraphicControl.h"
#include "Menus.h"
#include "Vcl/Labels.h"

namespace vcl::win {

class TCustomLabel;

// A label's icon: a picture with margins and an alignment in the label's text rectangle.
class TLabelIcon {
 public:
  explicit TLabelIcon(TCustomLabel& owner) : FOwner(owner) {}
  virtual ~TLabelIcon();
  TLabelIcon(const TLabelIcon&) = delete;
  TLabelIcon& operator=(const TLabelIcon&) = delete;

  // Picture + margins; (0, 0) without a picture or with an empty one.
  TSize GetSize();
  // Of the picture alone; 0 without one.
  int32_t GetWidth();
  virtual int32_t GetHeight();

  TBitmap* Icon() const { return FIcon; }
  // The icon frees the picture when it owns it (the default).
  void SetIcon(TBitmap* icon, bool owned = true);
  void SetIconResource(std::u16string resourceId);
  TVerticalAlign VerticalAlign() const { return FVerticalAlign; }
  void SetVerticalAlign(TVerticalAlign align);
  THorizontalAlign HorizontalAlign() const { return FHorizontalAlign; }
  void SetHorizontalAlign(THorizontalAlign align);
  // Margins: Left, Top, Right, Bottom.
  const TRect& IconMargin() const { return FIconMargin; }
  void SetIconMargin(const TRect& margin);
  // Where the icon was last drawn (96-DPI client coordinates).
  const TRect& IconRect() const { return FIconRect; }

  // The core's view of the icon for layout.
  TLabelIconLayout Layout();

 private:
  friend class TCustomLabel;
  void FreeIcon();
  void Changed();

  TCustomLabel& FOwner;
  TBitmap* FIcon = nullptr;
  bool FIconOwner = true;
  TVerticalAlign FVerticalAlign = TVerticalAlign::vaCenter;
  THorizontalAlign FHorizontalAlign = THorizontalAlign::haLeft;
  TRect FIconMargin;
  TRect FIconRect;
};

class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(HWND owner);
  ~TCustomLabel() override;

  TVerticalAlign VerticalAlign() const { return FVerticalAlign; }
  void SetVerticalAlign(TVerticalAlign align);
  THorizontalAlign HorizontalAlign() const { return FHorizontalAlign; }
  void SetHorizontalAlign(THorizontalAlign align);
  TTextEllipsis TextEllipsis() const { return FTextEllipsis; }
  void SetTextEllipsis(TTextEllipsis ellipsis);
  bool WordWrap() const { return FWordWrap; }
  // A change switches AutoWidth off: wrapped text takes the width it is given.
  void SetWordWrap(bool wordWrap);

  // The label's icon (made by CreateIcon on first use).
  TLabelIcon& Icon();
  // The menu a click on the icon opens when no OnIconClick is set (empty until items are added).
  TPopupMenu& IconDropDownMenu();
  void SetOnIconClick(TNotifyEvent handler) { FOnIconClick = std::move(handler); }

  // The caption's and the icon's size as they would be drawn now.
  TSize ContentSize();
  // The options the core's rules take, AutoWidth and AutoHeight included.
  TLabelOptions Options() const;

 protected:
  const wchar_t* ClassName() const override { return L"TCustomLabel"; }
  void Draw(ICanvas& canvas, const TRect& rect) override;
  void CalcSize(ICanvas& canvas, TRect& rect) override;
  // Also: a release on the icon is the icon's click, not the label's.
  void WndProc(TMessage& message) override;

  // The caption and the icon in the client rectangle.
  virtual void DrawContent(ICanvas& canvas, const TRect& rect);
  uint32_t GetDrawTextFlags() const;
  // A click on the icon: OnIconClick, else the drop-down menu at that point when it has items.
  void IconClick(TPoint point);
  virtual std::unique_ptr<TLabelIcon> CreateIcon();
  // The icon's picture at its natural size in the rectangle.
  virtual void DrawIcon(ICanvas& canvas, const TRect& rect);
  // The caption's size in rect with the flags (a plain label measures with DrawText).
  virtual TSize MeasureCaption(ICanvas& canvas, const TRect& rect, uint32_t flags);
  // The opacity the caption is drawn with: the control's.
  virtual TOpacity CaptionOpacity() const { return Opacity(); }

  // Lays the icon out in rect, draws it, and leaves in rect the room for the text.
  void DrawIconPart(ICanvas& canvas, TRect& rect);
  TLabelIconLayout IconLayout();

 private:
  friend class TLabelIcon;
  void Changed();

  TVerticalAlign FVerticalAlign = TVerticalAlign::vaCenter;
  THorizontalAlign FHorizontalAlign = THorizontalAlign::haLeft;
  TTextEllipsis FTextEllipsis = TTextEllipsis::teEndEllipsis;
  bool FWordWrap = false;
  std::unique_ptr<TLabelIcon> FIcon;
  TNotifyEvent FOnIconClick;
  std::unique_ptr<TPopupMenu> FIconDropDownMenu;
};

class TLabel : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;

 protected:
  const wchar_t* ClassName() const override { return L"TLabel"; }
};

}  // namespace vcl::win
