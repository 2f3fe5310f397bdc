#pragma once
// TBitmap: a picture decoded by GDI+ from the executable's resources (plain or packed RCDATA, a
// group icon or a bitmap), from memory, or made blank. It loads on first use, draws with constant
// opacity, stretched or nine-sliced, animates the frames of a GIF on its own timer, and gives
// HBITMAP and HICON copies of itself. TPictureSource hands bitmaps to the core by name.
#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Gdiplus.h"
#include "UiTimer.h"
#include "Utils/Callback.h"
#include "Vcl/BitmapAnimation.h"
#include "Vcl/Canvas.h"
#include "Vcl/GraphicsGeometry.h"
#include "Vcl/GraphicsResource.h"

namespace vcl::win {

class TCanvas;
class TBitmapCanvas;

class TBitmap final : public IPicture {
 public:
  // Resources come from `module` (null: the running executable), which must outlive the bitmap.
  explicit TBitmap(HMODULE module = nullptr);
  // The picture of that resource name, loaded on first use.
  explicit TBitmap(std::u16string resourceId, HMODULE module = nullptr);
  // A blank picture of that size (PixelFormat32bppARGB by default), all pixels transparent.
  TBitmap(int32_t width, int32_t height, Gdiplus::PixelFormat format = PixelFormat32bppARGB);
  // The picture encoded in these bytes (copied).
  TBitmap(const void* data, size_t size);
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // The bitmap behind a picture of the core, or null for a picture of another kind.
  static TBitmap* FromPicture(const IPicture& picture) { return static_cast<TBitmap*>(picture.PlatformPicture()); }

  // Replaces the picture with the one encoded in these bytes; an empty block leaves no picture and
  // succeeds. False when the bytes do not decode.
  bool LoadFromMemory(const void* data, size_t size);
  const std::u16string& ResourceID() const { return FResourceID; }
  // A different name frees the picture and loads the new one.
  void SetResourceID(std::u16string resourceId);
  // The kind of resource the picture came from, loading it first.
  TResourceType ResourceType() const;

  // IPicture: the size in pixels, (0, 0) when there is no picture. A PNG resource not yet decoded
  // answers the size its header declares; anything else is loaded first.
  TSize Size() const override;
  void* PlatformPicture() const override { return const_cast<TBitmap*>(this); }
  int32_t Width() const { return Size().cx; }
  int32_t Height() const { return Size().cy; }

  // An HBITMAP / HICON copy of the current picture, made on first use and owned by the bitmap;
  // null when there is no picture or the copy failed (then it is not tried again for this picture).
  HBITMAP BitmapHandle();
  HICON IconHandle();
  // A GDI+ graphics context on the picture itself (for a blank bitmap drawn into).
  TBitmapCanvas& Canvas();

  // Drawing; opacity 0..255. On a canvas the coordinates are the canvas's (96-DPI pixels).
  void Draw(TCanvas& canvas, int32_t x, int32_t y, TOpacity opacity);
  void DrawStretch(TCanvas& canvas, const TRect& dest, TOpacity opacity);
  void DrawStretchRect(TCanvas& canvas, const TRect& dest, TOpacity opacity, const TRect& source);
  void DrawBackground(TCanvas& canvas, const TRect& dest, TOpacity opacity, int32_t border, const TRect& source);
  // The same onto another bitmap's canvas, in that bitmap's pixels.
  void Draw(TBitmapCanvas& canvas, int32_t x, int32_t y, TOpacity opacity);
  void DrawStretch(TBitmapCanvas& canvas, const TRect& dest, TOpacity opacity);
  void DrawStretchRect(TBitmapCanvas& canvas, const TRect& dest, TOpacity opacity, const TRect& source);
  void DrawBackground(TBitmapCanvas& canvas, const TRect& dest, TOpacity opacity, int32_t border,
                      const TRect& source);

  // What TCanvas calls: the source part into a rectangle of device pixels of the DC. highQuality
  // (a scaled canvas) interpolates with high quality and never lets neighbouring parts of the
  // picture bleed into the drawn part.
  void DrawOnDC(HDC dc, const TRect& deviceDest, TOpacity opacity, const TRect& source, bool highQuality);
  void DrawSlicesOnDC(HDC dc, const std::vector<TSlice>& slices, TOpacity opacity, bool highQuality);

  // Frames of a multi-frame picture (a GIF).
  int32_t FrameCount();
  int32_t FrameIndex() const { return FAnimation.FrameIndex(); }
  // Accepts 0 <= index < FrameCount; while animating only a redraw is asked for.
  void SetFrameIndex(int32_t index);
  // The stated delay of a frame in milliseconds (hundredths × 10; 50 without a stated delay).
  uint32_t FrameInterval(int32_t frameIndex) const { return FAnimation.DoGetAnimationInterval(frameIndex); }
  void StartAnimation();
  void StopAnimation() { FAnimation.StopAnimation(); }
  bool IsAnimating() const { return FAnimation.IsAnimating(); }
  bool AnimationRepeat() const { return FAnimation.AnimationRepeat(); }
  void SetAnimationRepeat(bool repeat) { FAnimation.SetAnimationRepeat(repeat); }
  // The animation's timer comes from this factory (default: MakeUiTimer), made when it first starts.
  void SetTimerFactory(TTimerFactory factory);

  util::TCallback<void()> OnNeedReDraw;
  util::TCallback<void()> OnAnimationFinish;
  // The picture changed (loaded or freed).
  util::TCallback<void()> OnChange;

  // GDI+'s image, loading it first; null when there is none.
  Gdiplus::GpImage* Image();
  // Draws the source part into dest (coordinates of the graphics context).
  void DrawTo(Gdiplus::GpGraphics* graphics, const TRect& dest, TOpacity opacity, const TRect& source,
              bool highQuality = false);

 private:
  friend class TBitmapCanvas;
  bool LoadData(const void* data, size_t size);
  bool LoadEncoded(const uint8_t* data, size_t size);
  // The size a PNG resource's header declares, read once per resource.
  std::optional<TSize> DeclaredSize() const;
  void InitAnimation();
  void SelectFrame();
  void FreeImage();
  void Changed();
  void DrawSlices(Gdiplus::GpGraphics* graphics, const std::vector<TSlice>& slices, TOpacity opacity,
                  bool highQuality);

  TGdiplusBase FGdiBase;
  HMODULE FModule;
  Gdiplus::GpImage* FImage = nullptr;
  HGLOBAL FImageData = nullptr;  // the encoded bytes GDI+ reads from, for the image's lifetime
  IStream* FStream = nullptr;
  bool FTryLoad = false;
  std::u16string FResourceID;
  mutable bool FDeclaredSizeRead = false;
  mutable std::optional<TSize> FDeclaredSize;
  TResourceType FResourceType = TResourceType::rtNONE;
  HICON FIconHandle = nullptr;  // loaded from a group icon resource, or made by IconHandle
  HBITMAP FBitmapHandle = nullptr;  // loaded from a bitmap resource, or made by BitmapHandle
  bool FIconFailed = false;
  bool FBitmapFailed = false;
  std::unique_ptr<TBitmapCanvas> FCanvas;
  GUID FDimensionID{};
  int32_t FSelectedFrame = 0;
  TLazyTimer FTimer;
  TBitmapAnimation FAnimation;
};

// Pictures of a module's resources by name, for the core.
class TPictureSource final : public IPictureSource {
 public:
  explicit TPictureSource(HMODULE module = nullptr) : FModule(module) {}
  std::unique_ptr<IPicture> LoadPicture(std::u16string_view resourceId) override;

 private:
  HMODULE FModule;
};

}  // namespace vcl::win
