/*
 * Draws into a TBitmap's picture through a GDI+ graphics context made once in the constructor,
 * with a bridge to GDI. Handle takes the context's HDC lazily and remembers a failure. DIB builds
 * a DIB canvas on that HDC holding a copy of the bitmap. DIBRelease frees the DIB and gives the
 * HDC back, and the destructor calls it before deleting the context.
 */
#include "BitmapCanvas.h"

#include "Bitmap.h"
#include "DIBCanvas.h"

namespace vcl::win {

using namespace Gdiplus;

TBitmapCanvas::TBitmapCanvas(TBitmap& bitmap) : FBitmap(bitmap) {
  const TGdiplusApi* api = TGdiplusBase::Api();
  GpImage* image = bitmap.Image();
  // Any failure leaves FGraphics null, and every other method checks for that; a bitmap without a
  // picture gives no context.
  if (!api || !image || api->GdipGetImageGraphicsContext(image, &FGraphics) != Ok) FGraphics = nullptr;
}

TBitmapCanvas::~TBitmapCanvas() {
  DIBRelease();
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (FGraphics && api) api->GdipDeleteGraphics(FGraphics);
}

void TBitmapCanvas::FillRect(const TRect& rect, TColor color, uint8_t alpha) {
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (!FGraphics || !api || rect.IsEmpty()) return;
  const COLORREF c = static_cast<COLORREF>(color < 0 ? 0 : color);
  // Packs 0xAARRGGBB from the COLORREF's bytes: red 0x12, green 0x34 and blue 0x56 at alpha 255
  // give 0xFF123456. A negative colour is taken as black.
  const ARGB argb = (ARGB{alpha} << 24) | (ARGB{GetRValue(c)} << 16) | (ARGB{GetGValue(c)} << 8) | GetBValue(c);
  GpSolidFill* brush = nullptr;
  if (api->GdipCreateSolidFill(argb, &brush) != Ok) return;
  api->GdipFillRectangleI(FGraphics, brush, rect.Left, rect.Top, rect.Width(), rect.Height());
  api->GdipDeleteBrush(brush);
}

HDC TBitmapCanvas::Handle() {
  const TGdiplusApi* api = TGdiplusBase::Api();
  // After a failed GdipGetDC, Handle does not try again until DIBRelease clears FHandleFailed.
  if (FGraphicsHandle || FHandleFailed || !FGraphics || !api) return FGraphicsHandle;
  if (api->GdipGetDC(FGraphics, &FGraphicsHandle) != Ok || !FGraphicsHandle) {
    FGraphicsHandle = nullptr;
    FHandleFailed = true;
  }
  return FGraphicsHandle;
}

TDIBCanvas* TBitmapCanvas::DIB() {
  if (FDIB) return FDIB.get();
  HDC dc = Handle();
  if (!dc) return nullptr;
  FDIB = std::make_unique<TDIBCanvas>(FBitmap.Width(), FBitmap.Height(), dc);
  if (HDC dib = FDIB->Handle()) FBitmap.DrawOnDC(dib, FBitmap.Bounds(), 255, FBitmap.Bounds(), false);
  return FDIB.get();
}

void TBitmapCanvas::DIBRelease() {
  FDIB.reset();
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (FGraphicsHandle && api) api->GdipReleaseDC(FGraphics, FGraphicsHandle);
  FGraphicsHandle = nullptr;
  FHandleFailed = false;
}

}  // namespace vcl::win
