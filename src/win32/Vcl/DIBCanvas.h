#pragma once
// TDIBCanvas: a canvas on a 32-bit bottom-up DIB section of its own, in a memory DC compatible with
// an owner DC (the screen's when none is given). Its width and height are device pixels, and it
// draws unscaled.
#include <windows.h>

#include <cstdint>

#include "Canvas.h"
#include "GdiObject.h"

namespace vcl::win {

class TDIBCanvas : public TCanvas {
 public:
  // ownerDc null: the screen's DC, taken here and released with the canvas.
  TDIBCanvas(int32_t width, int32_t height, HDC ownerDc);
  ~TDIBCanvas() override;

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // A change frees the DIB; it is made again on next use.
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);

  // The first byte of a pixel row counted from the top (rows are stored bottom-up); null without
  // a DIB or for a row outside it. Each row holds Width() pixels of 4 bytes (B, G, R, A).
  uint8_t* GetScanLine(int32_t row);
  // Releases the DC and the DIB.
  void FreeHandle();

 protected:
  // Makes the memory DC and the DIB on first use; null when that failed (not tried again until
  // the size changes) or the size is empty.
  HDC GetHandle() override;

 private:
  int32_t FWidth;
  int32_t FHeight;
  HDC FOwnerHandle;
  bool FOwnerHandleRelease;
  bool FFailed = false;
  UniqueHBitmap FHandleDIB;
  void* FHandleDIBBits = nullptr;
};

}  // namespace vcl::win
