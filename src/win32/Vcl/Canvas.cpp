/*
 * Implements TCanvas, a GDI surface whose callers work in 96-DPI pixels; FScale turns them into
 * device pixels for each GDI call and turns measurements back. SetHandle saves the DC's state and
 * applies the canvas's colours and background mode, and Release restores that state and deletes an
 * owned DC. SelectFont only records a description. The next text call realizes it from a cache of
 * TFont objects matched by SameGlyphs and selects it. Only TBitmap pictures are drawn, with high
 * quality whenever the scale is not identity.
 */
#include "Canvas.h"

#include <algorithm>
#include <climits>

#include "Bitmap.h"
#include "DIBCanvas.h"
#include "Vcl/GraphicsGeometry.h"

namespace vcl::win {

namespace {

// Lengths beyond INT_MAX are clamped because GDI's text functions take an int count.
int TextLength(std::u16string_view text) { return static_cast<int>(std::min<size_t>(text.size(), INT_MAX)); }
// char16_t and wchar_t are both UTF-16 code units on Windows, so the data is passed through as it
// is.
const wchar_t* TextData(std::u16string_view text) { return reinterpret_cast<const wchar_t*>(text.data()); }

}  // namespace

TColor TWin32SystemColors::SysColor(int32_t index) const { return static_cast<TColor>(GetSysColor(index)); }

COLORREF PaintColor(TColor color) {
  // The colour is resolved against the system colours, and the mask leaves a plain 24-bit COLORREF
  // for GDI.
  return static_cast<COLORREF>(ResolveColor(color, TWin32SystemColors()) & 0xFFFFFF);
}

TCanvas::TCanvas(HDC dc, TDpiScale scale) : FScale(scale) {
  if (dc) {
    // The canvas starts from the DC's colours.
    FTextColor = static_cast<TColor>(GetTextColor(dc));
    FBackgroundColor = static_cast<TColor>(GetBkColor(dc));
    FTransparent = GetBkMode(dc) == TRANSPARENT;
  }
  SetHandle(dc, false);
}

TCanvas::TCanvas(TDpiScale scale) : FScale(scale) {}

TCanvas::~TCanvas() { Release(); }

void TCanvas::Release() {
  if (FHandle) {
    // The DC gets its own objects back before the canvas's fonts are deleted.
    if (FSavedState != 0) RestoreDC(FHandle, FSavedState);
    if (FOwnHandle) DeleteDC(FHandle);
  }
  FHandle = nullptr;
  FOwnHandle = false;
  FSavedState = 0;
  FSelected = nullptr;
}

void TCanvas::SetHandle(HDC dc, bool own) {
  // The same DC again only changes ownership; its saved state and selected font stay as they are.
  if (dc == FHandle) {
    FOwnHandle = own;
    return;
  }
  Release();
  if (!dc) return;
  FHandle = dc;
  FOwnHandle = own;
  // This index is what Release hands to RestoreDC; 0 (SaveDC failed) means nothing is restored.
  FSavedState = SaveDC(dc);
  ApplyState();
}

void TCanvas::ApplyState() {
  HDC dc = FHandle;
  if (!dc) return;
  ::SetTextColor(dc, PaintColor(FTextColor));
  ::SetBkColor(dc, PaintColor(FBackgroundColor));
  ::SetBkMode(dc, FTransparent ? TRANSPARENT : OPAQUE);
}

void TCanvas::SelectFont(const TFontDesc& font) {
  // An already realized identical description changes nothing; a different one waits for the next
  // text call.
  if (FSelected && FFontDesc == font) return;
  FFontDesc = font;
  FSelected = nullptr;  // realized on the next text operation
}

HFONT TCanvas::RealizeFont(HDC dc) {
  // After realization, calls return the cached handle without selecting it again; selection into
  // the DC happens only here.
  if (!FSelected) {
    const auto found = std::find_if(FFonts.begin(), FFonts.end(),
                                    [&](const std::unique_ptr<TFont>& f) { return SameGlyphs(f->Desc(), FFontDesc); });
    if (found != FFonts.end()) {
      FSelected = found->get();
    } else {
      // A description with no match in the cache adds a TFont built at the canvas's scale.
      FFonts.push_back(std::make_unique<TFont>(FFontDesc, FScale));
      FSelected = FFonts.back().get();
    }
    if (dc) {
      if (HFONT handle = FSelected->Handle()) SelectObject(dc, handle);
    }
  }
  return FSelected->Handle();
}

HFONT TCanvas::SelectedFontHandle() { return RealizeFont(Handle()); }

void TCanvas::SetTextColor(TColor color) {
  FTextColor = color;
  if (HDC dc = Handle()) ::SetTextColor(dc, PaintColor(color));
}

TColor TCanvas::SetBackgroundColor(TColor color) {
  const TColor previous = FBackgroundColor;
  FBackgroundColor = color;
  if (HDC dc = Handle()) ::SetBkColor(dc, PaintColor(color));
  return previous;
}

void TCanvas::SetBackgroundTransparent(bool transparent) {
  FTransparent = transparent;
  if (HDC dc = Handle()) ::SetBkMode(dc, transparent ? TRANSPARENT : OPAQUE);
}

TSize TCanvas::TextExtent(std::u16string_view text) {
  HDC dc = Handle();
  // No DC or an empty text measures as (0, 0).
  if (!dc || text.empty()) return {};
  RealizeFont(dc);
  SIZE size{};
  if (!GetTextExtentPoint32W(dc, TextData(text), TextLength(text), &size)) return {};
  return FScale.UnscaleExtent(TSize{size.cx, size.cy});
}

int32_t TCanvas::TextCharEnds(std::u16string_view text, std::vector<int32_t>& ends) {
  ends.clear();
  HDC dc = Handle();
  if (!dc || text.empty()) return 0;
  RealizeFont(dc);
  // The run's partial extents in device pixels, each brought back to 96-DPI pixels on its own:
  // the rounding never adds up over the run.
  std::vector<INT> deviceEnds(text.size());
  SIZE size{};
  if (!GetTextExtentExPointW(dc, TextData(text), TextLength(text), 0, nullptr, deviceEnds.data(), &size)) return 0;
  ends.reserve(deviceEnds.size());
  for (const INT end : deviceEnds) ends.push_back(FScale.UnscaleExtent(end));
  // The return is the run's height, also in 96-DPI pixels.
  return FScale.UnscaleExtent(size.cy);
}

int32_t TCanvas::DrawText(std::u16string_view text, TRect& rect, TOpacity opacity, uint32_t flags) {
  HDC dc = Handle();
  if (!dc) return 0;
  RealizeFont(dc);
  RECT r = ToRECT(FScale.Scale(rect));
  const int oldMode = ::SetBkMode(dc, TRANSPARENT);
  int32_t height = 0;
  // Opaque text, and any call with dtCalcRect, goes straight to DrawTextW.
  if (opacity == kOpaque || (flags & dtCalcRect) != 0) {
    height = DrawTextW(dc, TextData(text), TextLength(text), &r, flags);
    if ((flags & dtCalcRect) != 0) {
      // The fitted rectangle in 96-DPI pixels, never smaller than what was measured.
      const TRect fitted = FromRECT(r);
      // Positions are unscaled as coordinates and sizes as extents: at a 150% scale, a device
      // rectangle at 15, 30 with width 45 becomes 10, 20 with width 30.
      rect = TRect::FromSize(FScale.Unscale(fitted.Left), FScale.Unscale(fitted.Top),
                             FScale.UnscaleExtent(fitted.Width()), FScale.UnscaleExtent(fitted.Height()));
    }
  } else if (opacity > 0) {
    // A copy is measured only for the returned height, because DrawAlphaText needs the original
    // rectangle.
    RECT measured = r;
    height = DrawTextW(dc, TextData(text), TextLength(text), &measured, flags | DT_CALCRECT);
    DrawAlphaText(dc, text, r, opacity, flags);
  }
  ::SetBkMode(dc, oldMode);
  return FScale.UnscaleExtent(height);
}

void TCanvas::DrawAlphaText(HDC dc, std::u16string_view text, RECT r, TOpacity opacity, uint32_t flags) {
  const int width = r.right - r.left, height = r.bottom - r.top;
  // Nothing of a clipped text shows in an empty rectangle, and no bitmap can be made for it.
  if (width <= 0 || height <= 0) return;
  TDIBCanvas layer(width, height, dc);
  HDC mem = layer.Handle();
  if (!mem) {
    // No memory for the layer: opaque text is better than none.
    DrawTextW(dc, TextData(text), TextLength(text), &r, flags);
    return;
  }
  // The layer starts as a copy of the pixels under the rectangle and takes the DC's colours, mode
  // and objects, so the text inside it renders as it would on dc.
  BitBlt(mem, 0, 0, width, height, dc, r.left, r.top, SRCCOPY);
  ::SetBkMode(mem, GetBkMode(dc));
  ::SetBkColor(mem, GetBkColor(dc));
  ::SetTextColor(mem, GetTextColor(dc));
  SelectObject(mem, GetCurrentObject(dc, OBJ_FONT));
  SelectObject(mem, GetCurrentObject(dc, OBJ_PEN));
  SelectObject(mem, GetCurrentObject(dc, OBJ_BRUSH));
  RECT local{0, 0, width, height};
  DrawTextW(mem, TextData(text), TextLength(text), &local, flags);
  // Only a constant source alpha is used, so the whole layer fades evenly; its copied background
  // blends back onto itself, and only the text changes, at 128 to about half strength.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, opacity, 0};
  GdiAlphaBlend(dc, r.left, r.top, width, height, mem, 0, 0, width, height, blend);
}

void TCanvas::FillRect(const TRect& rect, TColor color) {
  HDC dc = Handle();
  if (!dc || rect.IsEmpty()) return;
  const RECT r = ToRECT(FScale.Scale(rect));
  // The DC's own brush: nothing to create or delete per fill.
  const COLORREF old = SetDCBrushColor(dc, PaintColor(color));
  ::FillRect(dc, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
  // The previous DC brush colour is put back so that later users of DC_BRUSH see what they set.
  SetDCBrushColor(dc, old);
}

void TCanvas::Rectangle(const TRect& rect, TColor color, int penStyle, int32_t penWidth) {
  HDC dc = Handle();
  if (!dc) return;
  const RECT r = ToRECT(FScale.Scale(rect));
  // The pen's width scales with the canvas; UniqueHPen deletes the pen at scope end, after it is
  // deselected.
  UniqueHPen pen(CreatePen(penStyle, FScale.Scale(penWidth), PaintColor(color)));
  if (!pen) return;
  HGDIOBJ oldPen = SelectObject(dc, pen.get());
  // The null brush leaves the inside unfilled, so only the outline is drawn.
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldPen);
}

void TCanvas::DrawPicture(const IPicture& picture, TPoint at, TOpacity opacity) {
  const TSize size = picture.Size();
  // Drawn at its own size in 96-DPI pixels, from the whole picture.
  DrawPictureStretched(picture, TRect::FromSize(at.X, at.Y, size.cx, size.cy), opacity, picture.Bounds());
}

void TCanvas::DrawPictureStretched(const IPicture& picture, const TRect& dest, TOpacity opacity,
                                   const TRect& source) {
  HDC dc = Handle();
  TBitmap* bitmap = TBitmap::FromPicture(picture);
  // Pictures of other kinds, an empty target and an empty source are all skipped without drawing.
  if (!dc || !bitmap || dest.IsEmpty() || source.IsEmpty()) return;
  // Only the target is scaled; the source stays in the picture's own pixels.
  bitmap->DrawOnDC(dc, FScale.Scale(dest), opacity, source, !FScale.IsIdentity());
}

void TCanvas::DrawPictureNineSlice(const IPicture& picture, const TRect& dest, TOpacity opacity, int32_t border,
                                   const TRect& source) {
  HDC dc = Handle();
  TBitmap* bitmap = TBitmap::FromPicture(picture);
  if (!dc || !bitmap || dest.IsEmpty() || source.IsEmpty()) return;
  // Slices in device pixels, so that the parts meet without gaps at any scale.
  std::vector<TSlice> slices = NineSlices(dest, source, border);
  for (TSlice& slice : slices) slice.dest = FScale.Scale(slice.dest);
  bitmap->DrawSlicesOnDC(dc, slices, opacity, !FScale.IsIdentity());
}

}  // namespace vcl::win
