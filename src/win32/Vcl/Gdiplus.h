#pragma once
// GDI+ for the toolkit: the library is loaded from the system folder and started when a graphic
// object first asks for its functions (a silent run never loads it), and shut down when the last
// graphic object goes. Its functions are reached through one table looked up at load time.
#include <windows.h>
#include <objidl.h>
#include <propidl.h>
// The flat API's declarations only; the program does not import gdiplus.dll.
#include <gdiplus.h>

namespace vcl::win {

// The flat GDI+ functions the toolkit calls.
struct TGdiplusApi {
#define GEARWISE_GDIPLUS_FUNCTIONS(X)                                                                      \
  X(GdipCreateBitmapFromStream) X(GdipCreateBitmapFromScan0) X(GdipCreateBitmapFromHBITMAP)                 \
  X(GdipCreateBitmapFromHICON) X(GdipCreateHBITMAPFromBitmap) X(GdipCreateHICONFromBitmap)                  \
  X(GdipDisposeImage) X(GdipGetImageWidth) X(GdipGetImageHeight) X(GdipImageGetFrameDimensionsCount)        \
  X(GdipImageGetFrameDimensionsList) X(GdipImageGetFrameCount) X(GdipGetPropertyItemSize)                   \
  X(GdipGetPropertyItem) X(GdipImageSelectActiveFrame) X(GdipCreateFromHDC) X(GdipDeleteGraphics)           \
  X(GdipGetImageGraphicsContext) X(GdipSetCompositingQuality) X(GdipSetPixelOffsetMode)                     \
  X(GdipSetSmoothingMode) X(GdipSetInterpolationMode) X(GdipCreateImageAttributes)                          \
  X(GdipSetImageAttributesColorMatrix) X(GdipSetImageAttributesWrapMode) X(GdipDisposeImageAttributes)      \
  X(GdipDrawImageRectRectI) X(GdipCreateSolidFill) X(GdipFillRectangleI) X(GdipDeleteBrush) X(GdipGetDC)    \
  X(GdipReleaseDC) X(GdipBitmapGetPixel) X(GdipCloneBitmapAreaI)
#define GEARWISE_GDIPLUS_MEMBER(name) decltype(&Gdiplus::DllExports::name) name = nullptr;
  GEARWISE_GDIPLUS_FUNCTIONS(GEARWISE_GDIPLUS_MEMBER)
#undef GEARWISE_GDIPLUS_MEMBER
  decltype(&Gdiplus::GdiplusStartup) GdiplusStartup = nullptr;
  decltype(&Gdiplus::GdiplusShutdown) GdiplusShutdown = nullptr;
};

// Keeps GDI+ running while it lives, once something started it: Api() starts it while any instance
// lives, the last instance shuts it down. Every graphic object that uses GDI+ owns one.
class TGdiplusBase {
 public:
  TGdiplusBase();
  ~TGdiplusBase();
  TGdiplusBase(const TGdiplusBase&) = delete;
  TGdiplusBase& operator=(const TGdiplusBase&) = delete;

  // The functions, loading and starting GDI+ on the first call while an instance lives; null when
  // no instance lives or it could not be loaded or started (then nothing that needs it loads or
  // draws).
  static const TGdiplusApi* Api();
  // GDI+ runs (Api() started it and an instance still lives).
  static bool Started();
  // The number of live instances.
  static long InstanceCount();
};

}  // namespace vcl::win
