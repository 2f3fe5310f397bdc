#include "Bitmap.h"

#include <algorithm>
#include <cstring>

#include "BitmapCanvas.h"
#include "Canvas.h"
#include "Vcl/PictureHeader.h"
#include "WideString.h"
#include "Win32ResourceStore.h"

namespace vcl::win {

namespace {

using namespace Gdiplus;

constexpr PROPID kPropertyTagFrameDelay = 0x5100;

// GDI+ with the modes every drawing uses, deleted with the object.
class TGraphicsOnDC {
 public:
  TGraphicsOnDC(const TGdiplusApi& api, HDC dc) : FApi(api) {
    if (FApi.GdipCreateFromHDC(dc, &FGraphics) != Ok) FGraphics = nullptr;
  }
  ~TGraphicsOnDC() {
    if (FGraphics) FApi.GdipDeleteGraphics(FGraphics);
  }
  TGraphicsOnDC(const TGraphicsOnDC&) = delete;
  TGraphicsOnDC& operator=(const TGraphicsOnDC&) = delete;
  GpGraphics* get() const { return FGraphics; }

 private:
  const TGdiplusApi& FApi;
  GpGraphics* FGraphics = nullptr;
};

// Image attributes for one drawing: the opacity's colour matrix and, when scaling with high
// quality, edge pixels repeated outwards instead of blended with transparency.
class TImageAttributes {
 public:
  TImageAttributes(const TGdiplusApi& api, TOpacity opacity, bool clampEdges) : FApi(api) {
    if (!NeedsOpacityAttributes(opacity) && !clampEdges) return;
    if (FApi.GdipCreateImageAttributes(&FAttributes) != Ok) {
      FAttributes = nullptr;
      return;
    }
    if (NeedsOpacityAttributes(opacity)) {
      ColorMatrix matrix{};
      for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1.0f;
      matrix.m[3][3] = OpacityFactor(opacity);
      FApi.GdipSetImageAttributesColorMatrix(FAttributes, ColorAdjustTypeDefault, TRUE, &matrix, nullptr,
                                             ColorMatrixFlagsDefault);
    }
    if (clampEdges) FApi.GdipSetImageAttributesWrapMode(FAttributes, WrapModeTileFlipXY, 0, FALSE);
  }
  ~TImageAttributes() {
    if (FAttributes) FApi.GdipDisposeImageAttributes(FAttributes);
  }
  TImageAttributes(const TImageAttributes&) = delete;
  TImageAttributes& operator=(const TImageAttributes&) = delete;
  GpImageAttributes* get() const { return FAttributes; }

 private:
  const TGdiplusApi& FApi;
  GpImageAttributes* FAttributes = nullptr;
};

}  // namespace

TBitmap::TBitmap(HMODULE module)
    : FModule(module),
      FTimer(MakeUiTimer, [this] { FAnimation.Tick(); }),
      FAnimation(FTimer, {[this] {
                            if (OnNeedReDraw) OnNeedReDraw();
                          },
                          [this] {
                            if (OnAnimationFinish) OnAnimationFinish();
                          }}) {}

TBitmap::TBitmap(std::u16string resourceId, HMODULE module) : TBitmap(module) { FResourceID = std::move(resourceId); }

TBitmap::TBitmap(int32_t width, int32_t height, PixelFormat format) : TBitmap(nullptr) {
  FTryLoad = true;
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (!api || width <= 0 || height <= 0) return;
  GpBitmap* bitmap = nullptr;
  if (api->GdipCreateBitmapFromScan0(width, height, 0, format, nullptr, &bitmap) == Ok) {
    FImage = bitmap;
    FResourceType = TResourceType::rtNONE;
    InitAnimation();
  }
}

TBitmap::TBitmap(const void* data, size_t size) : TBitmap(nullptr) { LoadFromMemory(data, size); }

TBitmap::~TBitmap() {
  // No events from a bitmap that is going away.
  OnNeedReDraw = nullptr;
  OnAnimationFinish = nullptr;
  OnChange = nullptr;
  FAnimation.StopAnimation();
  FreeImage();
}

void TBitmap::Changed() {
  if (OnChange) OnChange();
}

bool TBitmap::LoadFromMemory(const void* data, size_t size) {
  FreeImage();
  FTryLoad = false;
  FResourceID.clear();
  if (!data || size == 0) return true;
  return LoadData(data, size);
}

void TBitmap::SetResourceID(std::u16string resourceId) {
  if (resourceId == FResourceID) return;
  FreeImage();
  FResourceID = std::move(resourceId);
  if (LoadData(nullptr, 0)) Changed();
}

bool TBitmap::LoadData(const void* data, size_t size) {
  if (FImage) return true;
  if (FTryLoad || (!data && FResourceID.empty())) return false;
  FTryLoad = true;
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (!api) return false;

  if (data) {
    FResourceType = TResourceType::rtRCDATA;
    return LoadEncoded(static_cast<const uint8_t*>(data), size);
  }
  win32::Win32ResourceStore store(FModule);
  const std::optional<TGraphicResource> found =
      FindGraphicResource(store, FResourceID, {TResourceType::rtBITMAP, TResourceType::rtICON});
  if (!found) return false;
  FResourceType = found->type;
  HINSTANCE module = FModule ? FModule : GetModuleHandleW(nullptr);
  switch (found->type) {
    case TResourceType::rtBITMAP: {
      FBitmapHandle = LoadBitmapW(module, win32::W(FResourceID));
      GpBitmap* bitmap = nullptr;
      if (!FBitmapHandle || api->GdipCreateBitmapFromHBITMAP(FBitmapHandle, nullptr, &bitmap) != Ok) return false;
      FImage = bitmap;
      return true;
    }
    case TResourceType::rtICON: {
      FIconHandle = static_cast<HICON>(LoadImageW(module, win32::W(FResourceID), IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
      GpBitmap* bitmap = nullptr;
      if (!FIconHandle || api->GdipCreateBitmapFromHICON(FIconHandle, &bitmap) != Ok) return false;
      FImage = bitmap;
      InitAnimation();
      return true;
    }
    default:
      return LoadEncoded(found->data.data(), found->data.size());
  }
}

bool TBitmap::LoadEncoded(const uint8_t* data, size_t size) {
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (!api || !data || size == 0) return false;
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!block) return false;
  if (void* target = GlobalLock(block)) {
    std::memcpy(target, data, size);
    GlobalUnlock(block);
  } else {
    GlobalFree(block);
    return false;
  }
  // The stream does not free the block: GDI+ reads from it while the image lives (and may decode
  // frames again from it), so the block is freed only after the image and the stream.
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(block, FALSE, &stream)) || !stream) {
    GlobalFree(block);
    return false;
  }
  GpBitmap* bitmap = nullptr;
  if (api->GdipCreateBitmapFromStream(stream, &bitmap) != Ok || !bitmap) {
    stream->Release();
    GlobalFree(block);
    return false;
  }
  FImage = bitmap;
  FStream = stream;
  FImageData = block;
  InitAnimation();
  return true;
}

void TBitmap::InitAnimation() {
  FDimensionID = GUID{};
  FSelectedFrame = 0;
  // No image, no GDI+: a bitmap that never held a picture never starts it.
  const TGdiplusApi* api = FImage ? TGdiplusBase::Api() : nullptr;
  int32_t frameCount = 0;
  std::vector<uint32_t> delays;
  [&] {
    if (!FImage || !api) return;
    UINT dimensions = 0;
    if (api->GdipImageGetFrameDimensionsCount(FImage, &dimensions) != Ok || dimensions == 0) return;
    std::vector<GUID> ids(dimensions);
    if (api->GdipImageGetFrameDimensionsList(FImage, ids.data(), dimensions) != Ok) return;
    UINT count = 0;
    if (api->GdipImageGetFrameCount(FImage, &ids[0], &count) != Ok) return;
    FDimensionID = ids[0];
    frameCount = static_cast<int32_t>(std::min<UINT>(count, INT32_MAX));
    UINT itemSize = 0;
    if (api->GdipGetPropertyItemSize(FImage, kPropertyTagFrameDelay, &itemSize) != Ok ||
        itemSize < sizeof(PropertyItem)) {
      return;
    }
    // PropertyItem with its value right behind it; 8-byte aligned storage.
    std::vector<uint64_t> storage((itemSize + 7) / 8);
    auto* item = reinterpret_cast<PropertyItem*>(storage.data());
    if (api->GdipGetPropertyItem(FImage, kPropertyTagFrameDelay, itemSize, item) != Ok || !item->value) return;
    const size_t available = itemSize - sizeof(PropertyItem);
    const size_t n = std::min<size_t>(item->length, available) / 4;
    delays.resize(n);
    std::memcpy(delays.data(), item->value, n * 4);
  }();
  FAnimation.InitAnimation(frameCount, std::move(delays));
  SelectFrame();
}

int32_t TBitmap::FrameCount() {
  Image();
  return FAnimation.FrameCount();
}

void TBitmap::SetFrameIndex(int32_t index) {
  Image();
  FAnimation.SetFrameIndex(index);
}

void TBitmap::StartAnimation() {
  Image();
  FAnimation.StartAnimation();
}

void TBitmap::SetTimerFactory(TTimerFactory factory) { FTimer.SetFactory(std::move(factory)); }

void TBitmap::SelectFrame() {
  if (!FImage || FAnimation.FrameCount() <= 1) return;
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (!api) return;
  const int32_t index = FAnimation.FrameIndex();
  // Selecting a frame decodes it again: only when it changes.
  if (index == FSelectedFrame) return;
  if (api->GdipImageSelectActiveFrame(FImage, &FDimensionID, static_cast<UINT>(index)) == Ok) FSelectedFrame = index;
}

void TBitmap::FreeImage() {
  const bool existed = FImage != nullptr;
  FDeclaredSizeRead = false;
  FDeclaredSize.reset();
  if (FIconHandle) DestroyIcon(FIconHandle);
  FIconHandle = nullptr;
  if (FBitmapHandle) DeleteObject(FBitmapHandle);
  FBitmapHandle = nullptr;
  FCanvas.reset();
  // The image first, then the stream it reads, then the memory under the stream.
  if (FImage)
    if (const TGdiplusApi* api = TGdiplusBase::Api()) api->GdipDisposeImage(FImage);
  FImage = nullptr;
  if (FStream) FStream->Release();
  FStream = nullptr;
  if (FImageData) GlobalFree(FImageData);
  FImageData = nullptr;
  FIconFailed = FBitmapFailed = false;
  if (existed) {
    InitAnimation();
    FTryLoad = false;
    FResourceType = TResourceType::rtNONE;
    Changed();
  }
}

GpImage* TBitmap::Image() {
  if (!FImage) LoadData(nullptr, 0);
  return FImage;
}

TResourceType TBitmap::ResourceType() const {
  const_cast<TBitmap*>(this)->Image();
  return FResourceType;
}

std::optional<TSize> TBitmap::DeclaredSize() const {
  if (FDeclaredSizeRead) return FDeclaredSize;
  FDeclaredSizeRead = true;
  if (FResourceID.empty()) return std::nullopt;
  win32::Win32ResourceStore store(FModule);
  const std::optional<TGraphicResource> found =
      FindGraphicResource(store, FResourceID, {TResourceType::rtBITMAP, TResourceType::rtICON});
  // PNG only: its IHDR states exactly the size GDI+ decodes to.
  static constexpr uint8_t kPng[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (!found || found->type != TResourceType::rtRCDATA || found->data.size() < sizeof(kPng) ||
      std::memcmp(found->data.data(), kPng, sizeof(kPng)) != 0)
    return std::nullopt;
  FDeclaredSize = EncodedPictureSize(found->data.data(), found->data.size());
  return FDeclaredSize;
}

TSize TBitmap::Size() const {
  // A resource picture not yet decoded answers the size its header declares: layout alone (a
  // hidden form placing its caption buttons) then neither decodes it nor starts GDI+.
  if (!FImage && !FTryLoad)
    if (const std::optional<TSize> declared = DeclaredSize()) return *declared;
  // Loading on first use changes only the cache behind the picture, not what it shows.
  GpImage* image = const_cast<TBitmap*>(this)->Image();
  if (!image) return {};
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (!api) return {};
  UINT width = 0, height = 0;
  if (api->GdipGetImageWidth(image, &width) != Ok || api->GdipGetImageHeight(image, &height) != Ok) return {};
  return {static_cast<int32_t>(std::min<UINT>(width, INT32_MAX)), static_cast<int32_t>(std::min<UINT>(height, INT32_MAX))};
}

HBITMAP TBitmap::BitmapHandle() {
  if (FBitmapHandle || FBitmapFailed) return FBitmapHandle;
  GpImage* image = Image();
  const TGdiplusApi* api = image ? TGdiplusBase::Api() : nullptr;
  HBITMAP handle = nullptr;
  if (api && api->GdipCreateHBITMAPFromBitmap(static_cast<GpBitmap*>(FImage), &handle, 0) == Ok) {
    FBitmapHandle = handle;
  } else {
    FBitmapFailed = true;
  }
  return FBitmapHandle;
}

HICON TBitmap::IconHandle() {
  if (FIconHandle || FIconFailed) return FIconHandle;
  GpImage* image = Image();
  const TGdiplusApi* api = image ? TGdiplusBase::Api() : nullptr;
  HICON handle = nullptr;
  if (api && api->GdipCreateHICONFromBitmap(static_cast<GpBitmap*>(FImage), &handle) == Ok) {
    FIconHandle = handle;
  } else {
    FIconFailed = true;
  }
  return FIconHandle;
}

TBitmapCanvas& TBitmap::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TBitmapCanvas>(*this);
  return *FCanvas;
}

void TBitmap::DrawTo(GpGraphics* graphics, const TRect& dest, TOpacity opacity, const TRect& source,
                     bool highQuality) {
  DrawSlices(graphics, {TSlice{source, dest}}, opacity, highQuality);
}

namespace {

// The source part of the image resampled to size (bicubic with high quality, else bilinear): a
// bitmap of its own that is then drawn pixel for pixel. The part is copied out first, so
// interpolation near its edges never reads the image's neighbouring rows and columns (other cells
// of a strip) nor the transparency beyond them; its edge pixels are repeated outwards instead.
// Null when it cannot be made.
GpBitmap* ResampledPart(const TGdiplusApi& api, GpImage* image, TSize imageSize, const TRect& source, TSize size,
                        bool highQuality) {
  const TRect part{std::max(source.Left, 0), std::max(source.Top, 0), std::min(source.Right, imageSize.cx),
                   std::min(source.Bottom, imageSize.cy)};
  if (part.IsEmpty() || size.cx <= 0 || size.cy <= 0) return nullptr;
  GpBitmap* copy = nullptr;
  if (api.GdipCloneBitmapAreaI(part.Left, part.Top, part.Width(), part.Height(), PixelFormat32bppPARGB,
                               static_cast<GpBitmap*>(image), &copy) != Ok) {
    return nullptr;
  }
  GpBitmap* resampled = nullptr;
  GpGraphics* graphics = nullptr;
  if (api.GdipCreateBitmapFromScan0(size.cx, size.cy, 0, PixelFormat32bppPARGB, nullptr, &resampled) == Ok &&
      api.GdipGetImageGraphicsContext(resampled, &graphics) == Ok) {
    api.GdipSetInterpolationMode(graphics,
                                 highQuality ? InterpolationModeHighQualityBicubic : InterpolationModeBilinear);
    api.GdipSetPixelOffsetMode(graphics, PixelOffsetModeHalf);
    TImageAttributes clamp(api, kOpaque, true);
    api.GdipDrawImageRectRectI(graphics, copy, 0, 0, size.cx, size.cy, 0, 0, part.Width(), part.Height(), UnitPixel,
                               clamp.get(), nullptr, nullptr);
    api.GdipDeleteGraphics(graphics);
  } else if (resampled) {
    api.GdipDisposeImage(resampled);
    resampled = nullptr;
  }
  api.GdipDisposeImage(copy);
  return resampled;
}

}  // namespace

void TBitmap::DrawSlices(GpGraphics* graphics, const std::vector<TSlice>& slices, TOpacity opacity,
                         bool highQuality) {
  if (!graphics || opacity == 0 || !Image()) return;
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (!api) return;
  api->GdipSetCompositingQuality(graphics, CompositingQualityHighSpeed);
  api->GdipSetPixelOffsetMode(graphics, PixelOffsetModeHighSpeed);
  api->GdipSetSmoothingMode(graphics, SmoothingModeAntiAlias);
  SelectFrame();
  const TSize imageSize = Size();
  TImageAttributes attributes(*api, opacity, false);
  for (const TSlice& slice : slices) {
    if (slice.dest.IsEmpty() || slice.source.IsEmpty()) continue;
    GpImage* image = FImage;
    TRect source = slice.source;
    GpBitmap* resampled = nullptr;
    // Every stretch goes through a clamped copy: drawn straight from the image, its last pixels
    // would blend with what lies beyond the source part and fade out.
    if (!(slice.dest.Size() == source.Size())) {
      resampled = ResampledPart(*api, FImage, imageSize, source, slice.dest.Size(), highQuality);
      if (resampled) {
        image = resampled;
        source = TRect{0, 0, slice.dest.Width(), slice.dest.Height()};
      }
    }
    api->GdipDrawImageRectRectI(graphics, image, slice.dest.Left, slice.dest.Top, slice.dest.Width(),
                                slice.dest.Height(), source.Left, source.Top, source.Width(), source.Height(),
                                UnitPixel, attributes.get(), nullptr, nullptr);
    if (resampled) api->GdipDisposeImage(resampled);
  }
}

void TBitmap::DrawOnDC(HDC dc, const TRect& deviceDest, TOpacity opacity, const TRect& source, bool highQuality) {
  DrawSlicesOnDC(dc, {TSlice{source, deviceDest}}, opacity, highQuality);
}

void TBitmap::DrawSlicesOnDC(HDC dc, const std::vector<TSlice>& slices, TOpacity opacity, bool highQuality) {
  if (!dc || opacity == 0 || !Image()) return;
  const TGdiplusApi* api = TGdiplusBase::Api();
  if (!api) return;
  TGraphicsOnDC graphics(*api, dc);
  DrawSlices(graphics.get(), slices, opacity, highQuality);
}

void TBitmap::Draw(TCanvas& canvas, int32_t x, int32_t y, TOpacity opacity) { canvas.DrawPicture(*this, {x, y}, opacity); }
void TBitmap::DrawStretch(TCanvas& canvas, const TRect& dest, TOpacity opacity) {
  canvas.DrawPictureStretched(*this, dest, opacity, Bounds());
}
void TBitmap::DrawStretchRect(TCanvas& canvas, const TRect& dest, TOpacity opacity, const TRect& source) {
  canvas.DrawPictureStretched(*this, dest, opacity, source);
}
void TBitmap::DrawBackground(TCanvas& canvas, const TRect& dest, TOpacity opacity, int32_t border,
                             const TRect& source) {
  canvas.DrawPictureNineSlice(*this, dest, opacity, border, source);
}

void TBitmap::Draw(TBitmapCanvas& canvas, int32_t x, int32_t y, TOpacity opacity) {
  const TSize size = Size();
  DrawTo(canvas.Graphics(), TRect::FromSize(x, y, size.cx, size.cy), opacity, Bounds());
}
void TBitmap::DrawStretch(TBitmapCanvas& canvas, const TRect& dest, TOpacity opacity) {
  DrawTo(canvas.Graphics(), dest, opacity, Bounds());
}
void TBitmap::DrawStretchRect(TBitmapCanvas& canvas, const TRect& dest, TOpacity opacity, const TRect& source) {
  DrawTo(canvas.Graphics(), dest, opacity, source);
}
void TBitmap::DrawBackground(TBitmapCanvas& canvas, const TRect& dest, TOpacity opacity, int32_t border,
                             const TRect& source) {
  DrawSlices(canvas.Graphics(), NineSlices(dest, source, border), opacity, false);
}

std::unique_ptr<IPicture> TPictureSource::LoadPicture(std::u16string_view resourceId) {
  return std::make_unique<TBitmap>(std::u16string(resourceId), FModule);
}

}  // namespace vcl::win
