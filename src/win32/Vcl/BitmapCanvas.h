#pragma once
// TBitmapCanvas: drawing into a TBitmap through GDI+ (the image's own graphics context), with a
// GDI bridge: the context's HDC and a DIB copy of the bitmap on it.
#include <windows.h>

#include <memory>

#include "Gdiplus.h"
#include "Vcl/UITypes.h"

namespace vcl::win {

class TBitmap;
class TDIBCanvas;

class TBitmapCanvas {
 public:
  // The bitmap must outlive the canvas (it owns its canvas).
  explicit TBitmapCanvas(TBitmap& bitmap);
  ~TBitmapCanvas();
  TBitmapCanvas(const TBitmapCanvas&) = delete;
  TBitmapCanvas& operator=(const TBitmapCanvas&) = delete;

  // The graphics context; null when the bitmap has no picture.
  Gdiplus::GpGraphics* Graphics() const { return FGraphics; }
  // Fills with a colour (0x00BBGGRR) of this alpha.
  void FillRect(const TRect& rect, TColor color, uint8_t alpha = 255);
  // The context's HDC, taken on first use until DIBRelease; null when it cannot be had.
  HDC Handle();
  // A DIB canvas of the bitmap's size on that HDC with the bitmap drawn into it at (0, 0); null
  // without a HDC.
  TDIBCanvas* DIB();
  // Frees the DIB canvas and gives the HDC back to the context.
  void DIBRelease();

 private:
  TBitmap& FBitmap;
  Gdiplus::GpGraphics* FGraphics = nullptr;
  HDC FGraphicsHandle = nullptr;
  bool FHandleFailed = false;
  std::unique_ptr<TDIBCanvas> FDIB;
};

}  // namespace vcl::win
