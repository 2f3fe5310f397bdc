// The toolkit's bitmaps on real GDI+: resources plain, packed, icon and bitmap; GIF frames, delays
// and the frame cycle; opacity and nine-slice pixels read back from a DIB.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <vector>

#include "win32/Vcl/Bitmap.h"
#include "win32/Vcl/BitmapCanvas.h"
#include "win32/Vcl/DIBCanvas.h"
#include "win32/Vcl/Gdiplus.h"

namespace vcl::win {
namespace {

struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}
Rgb PixelAt(TDIBCanvas& dib, int x, int y) {
  const uint8_t* p = dib.GetScanLine(y) + x * 4;
  return {p[2], p[1], p[0]};
}
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255};

std::unique_ptr<TDIBCanvas> WhiteDib(int w, int h) {
  auto dib = std::make_unique<TDIBCanvas>(w, h, nullptr);
  dib->FillRect({0, 0, w, h}, clWhite);
  return dib;
}

// A GIF of 2 × 2 whole frames, each of one colour, with its own delay in hundredths of a second.
std::vector<uint8_t> MakeGif(const std::vector<std::pair<Rgb, uint16_t>>& frames) {
  std::vector<uint8_t> gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x91, 0, 0};
  for (size_t i = 0; i < 4; ++i) {  // a table of four colours
    const Rgb c = i < frames.size() ? frames[i].first : Rgb{0, 0, 0};
    gif.insert(gif.end(), {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b)});
  }
  for (size_t i = 0; i < frames.size(); ++i) {
    const uint16_t delay = frames[i].second;
    gif.insert(gif.end(), {0x21, 0xF9, 4, 0x04, uint8_t(delay & 0xFF), uint8_t(delay >> 8), 0, 0});
    gif.insert(gif.end(), {0x2C, 0, 0, 0, 0, 2, 0, 2, 0, 0});
    // LZW with 2-bit pixels: a clear code (4) before each of the four pixels, then the end (5),
    // 3 bits per code, least significant bit first.
    uint32_t bits = 0;
    int count = 0;
    for (int p = 0; p < 4; ++p) {
      bits |= 4u << count;
      count += 3;
      bits |= uint32_t(i) << count;
      count += 3;
    }
    bits |= 5u << count;
    count += 3;
    const int bytes = (count + 7) / 8;
    gif.push_back(2);  // minimum code size
    gif.push_back(uint8_t(bytes));
    for (int b = 0; b < bytes; ++b) gif.push_back(uint8_t(bits >> (8 * b)));
    gif.push_back(0);
  }
  gif.push_back(0x3B);
  return gif;
}

// A timer the test ticks by hand.
struct FakeTimer : platform::ITimer {
  std::function<void()> tick;
  uint32_t interval = 0;
  bool enabled = false;
  void SetInterval(uint32_t ms) override { interval = ms; }
  void SetEnabled(bool on) override { enabled = on; }
};

Rgb DrawnColour(TBitmap& bitmap) {
  auto dib = WhiteDib(2, 2);
  bitmap.Draw(*dib, 0, 0, 255);
  return PixelAt(*dib, 1, 1);
}

// A blank picture of w × h filled with parts of solid colour.
std::unique_ptr<TBitmap> Painted(int w, int h, const std::vector<std::pair<TRect, TColor>>& parts) {
  auto bitmap = std::make_unique<TBitmap>(w, h);
  for (const auto& [rect, colour] : parts) bitmap->Canvas().FillRect(rect, colour);
  return bitmap;
}

TEST(Bitmap, PackedOnlyResourceLoadsLikeThePlainOne) {
  TBitmap plain(u"ICON_MIN_BTN");
  TBitmap packed(u"TEST_MIN_BTN");
  ASSERT_FALSE(plain.IsEmpty());
  EXPECT_EQ(plain.ResourceType(), TResourceType::rtRCDATA);
  EXPECT_EQ(packed.Size(), plain.Size());
  EXPECT_EQ(plain.Size(), (TSize{24, 96}));
  auto a = WhiteDib(24, 96), b = WhiteDib(24, 96);
  plain.Draw(*a, 0, 0, 255);
  packed.Draw(*b, 0, 0, 255);
  EXPECT_EQ(std::memcmp(a->GetScanLine(95), b->GetScanLine(95), 24 * 96 * 4), 0);
}

// Layout of a hidden window (a silent run's form placing its caption buttons) asks pictures for
// their sizes: a PNG resource answers from its header, and GDI+ starts only for a real decode.
TEST(Bitmap, GdiplusStartsOnlyWhenAPictureIsDecoded) {
  ASSERT_EQ(TGdiplusBase::InstanceCount(), 0) << "a bitmap of an earlier test is still alive";
  {
    TBitmap blank, plain(u"ICON_CLOSE_BTN"), packed(u"TEST_MIN_BTN"), icon(u"MAINICON");
    EXPECT_EQ(blank.Size(), TSize{});
    EXPECT_EQ(blank.BitmapHandle(), nullptr);
    blank.SetFrameIndex(0);
    const TSize plainDeclared = plain.Size(), packedDeclared = packed.Size();
    EXPECT_EQ(plainDeclared, (TSize{24, 96}));
    EXPECT_EQ(packedDeclared, (TSize{24, 96}));
    EXPECT_FALSE(TGdiplusBase::Started());

    // Decoded, each PNG has the size its header declared.
    ASSERT_NE(plain.Image(), nullptr);
    EXPECT_TRUE(TGdiplusBase::Started());
    EXPECT_EQ(plain.Size(), plainDeclared);
    ASSERT_NE(packed.Image(), nullptr);
    EXPECT_EQ(packed.Size(), packedDeclared);
    // An icon is not read from its header: its size is the one it is loaded at.
    EXPECT_EQ(icon.Size(), (TSize{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}));

    // A picture replaced by none answers no size, not its old header's.
    EXPECT_TRUE(plain.LoadFromMemory(nullptr, 0));
    EXPECT_EQ(plain.Size(), TSize{});
  }
  // The last bitmap shut GDI+ down.
  EXPECT_FALSE(TGdiplusBase::Started());
}

TEST(Bitmap, IconAndBitmapResources) {
  TBitmap icon(u"MAINICON");  // the product icon (toolkit.rc)
  EXPECT_EQ(icon.Size(), (TSize{GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON)}));
  EXPECT_EQ(icon.ResourceType(), TResourceType::rtICON);
  EXPECT_NE(icon.IconHandle(), nullptr);

  TBitmap bmp(u"TEST_BMP");
  ASSERT_EQ(bmp.Size(), (TSize{2, 2}));
  EXPECT_EQ(bmp.ResourceType(), TResourceType::rtBITMAP);
  auto dib = WhiteDib(2, 2);
  bmp.Draw(*dib, 0, 0, 255);
  EXPECT_EQ(PixelAt(*dib, 0, 0), kRed);
  EXPECT_EQ(PixelAt(*dib, 1, 0), kBlue);
  EXPECT_EQ(PixelAt(*dib, 0, 1), kGreen);
  EXPECT_NE(bmp.BitmapHandle(), nullptr);
}

TEST(Bitmap, MissingOrUndecodablePicturesAreEmptyAndGiveNoHandles) {
  const char garbage[] = "not a picture at all";
  TBitmap missing(u"NO_SUCH_PICTURE"), undecodable, empty;
  EXPECT_FALSE(undecodable.LoadFromMemory(garbage, sizeof garbage));
  EXPECT_TRUE(empty.LoadFromMemory(nullptr, 0));
  for (TBitmap* b : {&missing, &undecodable, &empty}) {
    EXPECT_TRUE(b->IsEmpty());
    EXPECT_EQ(b->Size(), TSize{});
    // Failures stay failures and never reach a caller as a handle value.
    EXPECT_EQ(b->BitmapHandle(), nullptr);
    EXPECT_EQ(b->BitmapHandle(), nullptr);
    EXPECT_EQ(b->IconHandle(), nullptr);
    auto dib = WhiteDib(4, 4);
    b->DrawStretch(*dib, {0, 0, 4, 4}, 255);
    EXPECT_EQ(PixelAt(*dib, 2, 2), kWhite);
  }
  // A later good load replaces the failure.
  TBitmap again(u"NO_SUCH_PICTURE");
  again.SetResourceID(u"ICON_CLOSE_BTN");
  EXPECT_EQ(again.Size(), (TSize{24, 96}));
}

TEST(Bitmap, GifFramesDelaysAndSelection) {
  const std::vector<uint8_t> gif = MakeGif({{kRed, 5}, {kGreen, 0}, {kBlue, 12}});
  TBitmap bitmap(gif.data(), gif.size());
  ASSERT_EQ(bitmap.Size(), (TSize{2, 2}));
  ASSERT_EQ(bitmap.FrameCount(), 3);
  EXPECT_EQ(bitmap.FrameInterval(0), 50u);
  EXPECT_EQ(bitmap.FrameInterval(1), 0u);
  EXPECT_EQ(bitmap.FrameInterval(2), 120u);
  EXPECT_EQ(bitmap.FrameInterval(3), 50u);
  // Frames chosen again and again: GDI+ may decode each from the picture's bytes every time.
  const Rgb colours[] = {kRed, kGreen, kBlue};
  for (int round = 0; round < 20; ++round) {
    const int frame = (round * 2) % 3;
    bitmap.SetFrameIndex(frame);
    ASSERT_EQ(DrawnColour(bitmap), colours[frame]) << round;
  }
  bitmap.SetFrameIndex(7);  // out of range: ignored
  EXPECT_EQ(bitmap.FrameIndex(), (38 % 3));
}

TEST(Bitmap, PlayOnceCycleShowsEachFrameForItsDelayAndEndsOnTheLast) {
  const std::vector<uint8_t> gif = MakeGif({{kRed, 5}, {kGreen, 0}, {kBlue, 12}});
  TBitmap bitmap(gif.data(), gif.size());
  FakeTimer* timer = nullptr;
  bitmap.SetTimerFactory([&](std::function<void()> tick) {
    auto made = std::make_unique<FakeTimer>();
    made->tick = std::move(tick);
    timer = made.get();
    return made;
  });
  int redraws = 0, finished = 0;
  std::vector<Rgb> shown;
  bitmap.OnNeedReDraw = [&] { ++redraws; };
  bitmap.OnAnimationFinish = [&] { ++finished; };
  bitmap.SetAnimationRepeat(false);
  bitmap.StartAnimation();
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->enabled);
  EXPECT_EQ(timer->interval, 50u);
  std::vector<uint32_t> intervals;
  for (int i = 0; i < 3 && bitmap.IsAnimating(); ++i) {
    timer->tick();
    intervals.push_back(timer->interval);
    shown.push_back(DrawnColour(bitmap));
  }
  EXPECT_EQ(intervals, (std::vector<uint32_t>{50, 10, 10}));  // a delay of 0 still ticks
  EXPECT_EQ((std::vector<Rgb>{shown[0], shown[1]}), (std::vector<Rgb>{kGreen, kBlue}));
  EXPECT_FALSE(bitmap.IsAnimating());
  EXPECT_FALSE(timer->enabled);
  EXPECT_EQ(redraws, 2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(DrawnColour(bitmap), kBlue);  // the last frame stays
  bitmap.StopAnimation();
  EXPECT_EQ(finished, 1);
}

TEST(Bitmap, ShippedAnimationPlaysOnceOnTheToolkitsTimer) {
  TBitmap gif(u"PROGRESS_PAGE3_GIF");
  int finished = 0, redraws = 0;
  gif.OnAnimationFinish = [&] { ++finished; };
  gif.OnNeedReDraw = [&] { ++redraws; };
  gif.SetAnimationRepeat(false);
  gif.StartAnimation();
  EXPECT_TRUE(gif.IsAnimating());
  const DWORD deadline = GetTickCount() + 20000;
  while (finished == 0 && GetTickCount() < deadline) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(5);
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(redraws, gif.FrameCount() - 1);
  EXPECT_EQ(gif.FrameIndex(), gif.FrameCount() - 1);
  EXPECT_FALSE(gif.IsAnimating());
}

TEST(Bitmap, ShippedAnimationsHaveTheirFramesAndDelays) {
  for (const char16_t* name : {u"PROGRESS_PAGE1_GIF", u"PROGRESS_PAGE3_GIF", u"PROGRESS_PAGE4_GIF"}) {
    TBitmap gif(name);
    ASSERT_GT(gif.FrameCount(), 1);
    for (int i = 0; i < gif.FrameCount(); ++i) EXPECT_EQ(gif.FrameInterval(i), 100u) << i;
  }
  TBitmap png(u"ICON_PRODUCT");
  EXPECT_EQ(png.FrameCount(), 1);
}

TEST(Bitmap, OpacityScalesThePicturesAlpha) {
  auto red = Painted(4, 4, {{{0, 0, 4, 4}, 0x0000FF}});
  const struct {
    TOpacity opacity;
    Rgb expected;
  } cases[] = {{255, kRed}, {128, {255, 127, 127}}, {0, kWhite}};
  for (const auto& c : cases) {
    auto dib = WhiteDib(4, 4);
    red->DrawStretch(*dib, {0, 0, 4, 4}, c.opacity);
    const Rgb p = PixelAt(*dib, 2, 2);
    EXPECT_EQ(p.r, c.expected.r) << int(c.opacity);
    EXPECT_NEAR(p.g, c.expected.g, 1) << int(c.opacity);
    EXPECT_NEAR(p.b, c.expected.b, 1) << int(c.opacity);
  }
}

// 6 × 6: red corners of 2 × 2, green edges, blue centre.
std::unique_ptr<TBitmap> NineSliceSource() {
  return Painted(6, 6, {{{0, 0, 6, 6}, 0x00FF00},
                        {{2, 2, 4, 4}, 0xFF0000},
                        {{0, 0, 2, 2}, 0x0000FF},
                        {{4, 0, 6, 2}, 0x0000FF},
                        {{0, 4, 2, 6}, 0x0000FF},
                        {{4, 4, 6, 6}, 0x0000FF}});
}

TEST(Bitmap, NineSliceKeepsCornersAndStretchesEdgesAndCentre) {
  auto source = NineSliceSource();
  auto dib = WhiteDib(20, 20);
  source->DrawBackground(*dib, {0, 0, 20, 20}, 255, 2, {0, 0, 6, 6});
  EXPECT_EQ(PixelAt(*dib, 0, 0), kRed);
  EXPECT_EQ(PixelAt(*dib, 1, 1), kRed);
  EXPECT_EQ(PixelAt(*dib, 19, 0), kRed);
  EXPECT_EQ(PixelAt(*dib, 18, 19), kRed);
  EXPECT_EQ(PixelAt(*dib, 10, 0), kGreen);
  EXPECT_EQ(PixelAt(*dib, 0, 10), kGreen);
  EXPECT_EQ(PixelAt(*dib, 19, 10), kGreen);
  EXPECT_EQ(PixelAt(*dib, 10, 10), kBlue);
  EXPECT_EQ(PixelAt(*dib, 3, 3), kBlue);

  // A border larger than half the source: the whole source stretched, its corner reaching (3, 3).
  auto plain = WhiteDib(20, 20);
  source->DrawBackground(*plain, {0, 0, 20, 20}, 255, 4, {0, 0, 6, 6});
  EXPECT_EQ(PixelAt(*plain, 2, 2), kRed);
  EXPECT_EQ(PixelAt(*plain, 10, 10), kBlue);
}

TEST(Bitmap, ScaledCanvasDrawsStripCellsWithoutTheirNeighbours) {
  // At 144 DPI a cell of a strip is interpolated; nothing of the next cell may bleed in.
  auto strip = Painted(4, 8, {{{0, 0, 4, 4}, 0x0000FF}, {{0, 4, 4, 8}, 0xFF0000}});
  TDIBCanvas device(12, 12, nullptr);
  device.FillRect({0, 0, 12, 12}, clWhite);
  TCanvas canvas(device.Handle(), TDpiScale(144));
  canvas.DrawPictureStretched(*strip, {0, 0, 8, 8}, 255, {0, 0, 4, 4});
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(PixelAt(device, x, y), kRed) << x << "," << y;

  auto source = NineSliceSource();
  TDIBCanvas nine(30, 30, nullptr);
  TCanvas scaled(nine.Handle(), TDpiScale(144));
  scaled.DrawPictureNineSlice(*source, {0, 0, 20, 20}, 255, 2, {0, 0, 6, 6});
  EXPECT_EQ(PixelAt(nine, 2, 2), kRed);  // corner 0..3
  EXPECT_EQ(PixelAt(nine, 15, 2), kGreen);
  EXPECT_EQ(PixelAt(nine, 3, 3), kBlue);
  EXPECT_EQ(PixelAt(nine, 26, 26), kBlue);
  EXPECT_EQ(PixelAt(nine, 27, 27), kRed);
  EXPECT_EQ(PixelAt(nine, 29, 29), kRed);
  EXPECT_EQ(PixelAt(nine, 27, 15), kGreen);
}

TEST(Bitmap, StretchedPartsKeepTheirColourToTheLastPixelAt96Dpi) {
  // Drawn straight from the image, a stretch blends its last pixels with what lies beyond the
  // part and fades out over them (seams at the ends of a nine-slice's edges).
  auto strip = Painted(4, 8, {{{0, 0, 4, 4}, 0x0000FF}, {{0, 4, 4, 8}, 0xFF0000}});
  TDIBCanvas device(20, 20, nullptr);
  device.FillRect({0, 0, 20, 20}, clWhite);
  TCanvas canvas(device.Handle(), TDpiScale(96));
  canvas.DrawPictureStretched(*strip, {0, 0, 20, 20}, 255, {0, 0, 4, 4});
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(PixelAt(device, x, y), kRed) << x << "," << y;

  auto source = NineSliceSource();
  TDIBCanvas nine(20, 20, nullptr);
  nine.FillRect({0, 0, 20, 20}, clWhite);
  TCanvas plain(nine.Handle(), TDpiScale(96));
  plain.DrawPictureNineSlice(*source, {0, 0, 20, 20}, 255, 2, {0, 0, 6, 6});
  for (int i = 2; i < 18; ++i) {
    ASSERT_EQ(PixelAt(nine, i, 0), kGreen) << i;
    ASSERT_EQ(PixelAt(nine, i, 19), kGreen) << i;
    ASSERT_EQ(PixelAt(nine, 0, i), kGreen) << i;
    ASSERT_EQ(PixelAt(nine, 19, i), kGreen) << i;
    ASSERT_EQ(PixelAt(nine, i, 17), kBlue) << i;
    ASSERT_EQ(PixelAt(nine, 17, i), kBlue) << i;
  }
}

TEST(Bitmap, CanvasGivesAGdiBridgeWithTheBitmapsPixels) {
  auto blue = Painted(8, 8, {{{0, 0, 8, 8}, 0xFF0000}});
  TBitmapCanvas& canvas = blue->Canvas();
  ASSERT_NE(canvas.Handle(), nullptr);
  TDIBCanvas* dib = canvas.DIB();
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(dib->Width(), 8);
  EXPECT_EQ(PixelAt(*dib, 4, 4), kBlue);
  canvas.DIBRelease();
  // The context draws again once the DC is given back.
  canvas.FillRect({0, 0, 8, 8}, 0x00FF00);
  EXPECT_EQ(DrawnColour(*blue), kGreen);
}

TEST(Bitmap, HandlesAreMadeOnceAndFreedWithThePicture) {
  auto red = Painted(16, 16, {{{0, 0, 16, 16}, 0x0000FF}});
  HBITMAP bitmap = red->BitmapHandle();
  HICON icon = red->IconHandle();
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(red->BitmapHandle(), bitmap);
  EXPECT_EQ(red->IconHandle(), icon);
  int changes = 0;
  red->OnChange = [&] { ++changes; };
  red->LoadFromMemory(nullptr, 0);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GetObjectType(bitmap), 0u);
}

}  // namespace
}  // namespace vcl::win
