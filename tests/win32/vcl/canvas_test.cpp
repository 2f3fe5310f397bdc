// The toolkit's canvas, fonts and DPI seam on real GDI: what is drawn is read back from a DIB.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "Win32ResourceStore.h"
#include "win32/Vcl/Canvas.h"
#include "win32/Vcl/DIBCanvas.h"
#include "win32/Vcl/Dpi.h"
#include "win32/Vcl/EmbeddedFont.h"
#include "win32/Vcl/Font.h"

namespace vcl::win {
namespace {

// The process's live GDI objects (GetGuiResources answers 0 under Wine; every handle value that
// names an object counts).
int LiveGdiObjects() {
  int count = 0;
  for (uintptr_t i = 1; i <= 0xFFFF; ++i) {
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(i)) != 0) ++count;
  }
  return count;
}

struct Rgb {
  int r, g, b;
};
Rgb PixelAt(TDIBCanvas& dib, int x, int y) {
  const uint8_t* p = dib.GetScanLine(y) + x * 4;
  return {p[2], p[1], p[0]};
}
// A white DIB to draw on.
std::unique_ptr<TDIBCanvas> WhiteDib(int w, int h) {
  auto dib = std::make_unique<TDIBCanvas>(w, h, nullptr);
  dib->FillRect({0, 0, w, h}, clWhite);
  return dib;
}

TEST(Dpi, ScalesTo144AndBackWithExtentsThatScaleBackOverTheDevicePixels) {
  const TDpiScale s(144);
  const struct {
    int32_t px, scaled, unscaled, extent;
  } cases[] = {{0, 0, 0, 0}, {1, 2, 1, 1}, {551, 827, 367, 367}, {300, 450, 200, 200}, {-14, -21, -9, -9}, {35, 53, 23, 23},
                 {68, 102, 45, 45}, {67, 101, 45, 45}, {69, 104, 46, 46}};
  for (const auto& c : cases) {
    EXPECT_EQ(s.Scale(c.px), c.scaled) << c.px;
    EXPECT_EQ(s.Unscale(c.px), c.unscaled) << c.px;
    EXPECT_EQ(s.UnscaleExtent(c.px), c.extent) << c.px;
    // What was measured always fits once scaled back.
    EXPECT_GE(s.Scale(s.UnscaleExtent(c.px)), c.px);
  }
  EXPECT_EQ(TDpiScale(96).Scale(551), 551);
  EXPECT_EQ(TDpiScale(0).Dpi(), 96);
}

TEST(Font, LogFontFollowsTheDescription) {
  TFontDesc desc;
  LOGFONTW lf = TFont::MakeLogFont(desc, TDpiScale(96));
  EXPECT_EQ(lf.lfHeight, -14);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(lf.lfQuality, CLEARTYPE_QUALITY);
  EXPECT_EQ(lf.lfOutPrecision, OUT_DEFAULT_PRECIS);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(lf.lfFaceName)), stub::ThemeFontName);

  desc.Name = u"DEFAULT";
  desc.SetStyles(fsBold | fsItalic | fsStrikeOut);
  desc.Orientation = 900;
  desc.Pitch = TFontPitch::fpFixed;
  lf = TFont::MakeLogFont(desc, TDpiScale(144));
  EXPECT_EQ(lf.lfHeight, -21);
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(lf.lfItalic);
  EXPECT_FALSE(lf.lfUnderline);
  EXPECT_TRUE(lf.lfStrikeOut);
  EXPECT_EQ(lf.lfEscapement, 900);
  EXPECT_EQ(lf.lfOutPrecision, OUT_TT_ONLY_PRECIS);
  EXPECT_EQ(lf.lfPitchAndFamily, FIXED_PITCH);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(lf.lfFaceName)), stub::ThemeFontName);

  // A face name longer than LOGFONTW holds is cut, never overrun.
  desc.Name = std::u16string(100, u'x');
  lf = TFont::MakeLogFont(desc, TDpiScale(96));
  EXPECT_EQ(std::wstring(lf.lfFaceName).size(), size_t{LF_FACESIZE - 1});
}

TEST(Font, HandleIsKeptUntilAGlyphFieldChangesAndReadsBack) {
  TFont font(TDpiScale(96));
  int made = 0;
  font.OnChange = [&](TFont&) { ++made; };
  HFONT first = font.Handle();
  ASSERT_NE(first, nullptr);
  font.SetColor(0x123456);  // colours do not change the glyphs
  font.SetHeight(-14);      // nor does the same value
  EXPECT_EQ(font.Handle(), first);
  EXPECT_EQ(made, 1);

  font.SetHeight(-22);
  font.SetStyles(fsBold | fsUnderline);
  HFONT second = font.Handle();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(made, 2);
  // A font made from that handle describes the same glyphs and makes a handle of its own.
  const auto back = TFont::CreateFromFont(second, TDpiScale(96));
  EXPECT_EQ(back->Desc().Height, -22);
  EXPECT_EQ(back->Desc().Styles(), fsBold | fsUnderline);
  EXPECT_EQ(back->Desc().Name, stub::ThemeFontName);
  ASSERT_NE(back->Handle(), nullptr);
  EXPECT_NE(back->Handle(), second);
  EXPECT_TRUE(SameGlyphs(TFont::DescFromFont(back->Handle(), TDpiScale(96)), back->Desc()));
}

class EmbeddedFontTest : public ::testing::Test {
 protected:
  win32::Win32ResourceStore resources_;
};

TEST_F(EmbeddedFontTest, TheThemeFaceIsTheEmbeddedFontAndHasTheWindowsCharacters) {
  TEmbeddedFont embedded(resources_);
  ASSERT_TRUE(embedded.Registered());
  EXPECT_GE(embedded.FaceCount(), 1u);

  auto dib = WhiteDib(400, 60);
  TFontDesc desc;  // the theme's face
  dib->SelectFont(desc);
  HDC dc = dib->Handle();
  dib->SelectedFontHandle();
  wchar_t face[LF_FACESIZE]{};
  GetTextFaceW(dc, LF_FACESIZE, face);
  EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(face)), stub::ThemeFontName);

  // Characters of the six languages and their names: none missing from the face.
  const std::u16string text = u"Gearwise Setup \u00e9\u00e8\u00fc\u00f1\u00e7\u00e3\u00df \u0420\u0443\u0441 \u0395\u03bb \u2013\u2026\u201c\u201d";
  std::vector<WORD> glyphs(text.size());
  ASSERT_NE(GetGlyphIndicesW(dc, reinterpret_cast<const wchar_t*>(text.c_str()), static_cast<int>(text.size()),
                             glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS),
            GDI_ERROR);
  for (size_t i = 0; i < glyphs.size(); ++i) EXPECT_NE(glyphs[i], 0xFFFF) << "character " << i;

  // It measures like itself (the same every time), and narrower than the system's sans, which
  // a missing face would fall back to.
  const TSize own = dib->TextExtent(u"Downloading Gearwise");
  EXPECT_EQ(dib->TextExtent(u"Downloading Gearwise"), own);
  EXPECT_EQ(own.cy, dib->TextExtent(u"x").cy);
  TFontDesc fallback = desc;
  fallback.Name = u"Liberation Sans";
  dib->SelectFont(fallback);
  EXPECT_LT(own.cx, dib->TextExtent(u"Downloading Gearwise").cx);
}

TEST_F(EmbeddedFontTest, TextIsOneAndAHalfTimesAsTallAt144Dpi) {
  TEmbeddedFont embedded(resources_);
  TDIBCanvas device(100, 100, nullptr);
  HDC dc = device.Handle();
  auto heights = [&](TDpiScale scale) {
    TFont font(scale);
    LOGFONTW made{};
    GetObjectW(font.Handle(), sizeof made, &made);
    HGDIOBJ old = SelectObject(dc, font.Handle());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, old);
    return std::pair<int, int>(made.lfHeight, metrics.tmHeight);
  };
  const auto [logical96, cell96] = heights(TDpiScale(96));
  const auto [logical144, cell144] = heights(TDpiScale(144));
  EXPECT_EQ(logical96, -14);
  EXPECT_EQ(logical144, -21);
  // The rasterized line is 1.5 times as tall, to a pixel of rounding.
  EXPECT_NEAR(cell144 * 2, cell96 * 3, 2);

  // Measured back in 96-DPI pixels, the text is about as long as at 96 DPI (the two sizes are
  // hinted differently: within 5 per cent).
  TSize normal, scaled;
  {
    TCanvas canvas(dc, TDpiScale(96));
    normal = canvas.TextExtent(u"Gearwise Setup");
  }
  {
    TCanvas canvas(dc, TDpiScale(144));
    scaled = canvas.TextExtent(u"Gearwise Setup");
  }
  EXPECT_NEAR(scaled.cx, normal.cx, normal.cx / 20);
}

TEST(Canvas, FillsAndOutlinesInDevicePixelsOfItsScale) {
  TDIBCanvas device(30, 30, nullptr);
  HDC dc = device.Handle();
  TCanvas white(dc, TDpiScale(96));
  white.FillRect({0, 0, 30, 30}, clWhite);
  {
    TCanvas canvas(dc, TDpiScale(144));
    canvas.FillRect({2, 2, 4, 4}, 0x0000FF);  // device (3, 3)-(6, 6)
    canvas.FillRect({10, 10, 10, 20}, 0x00FF00);  // empty: nothing
    canvas.Rectangle({10, 10, 18, 18}, 0xFF0000, PS_SOLID, 1);  // device (15, 15)-(27, 27), pen 2
  }
  auto at = [&](int x, int y) { return PixelAt(device, x, y); };
  EXPECT_EQ(at(3, 3).r, 255);
  EXPECT_EQ(at(5, 5).g, 0);
  EXPECT_EQ(at(6, 6).g, 255);  // outside: white
  EXPECT_EQ(at(2, 2).g, 255);
  EXPECT_EQ(at(15, 15).b, 255);
  EXPECT_EQ(at(15, 15).r, 0);
  // The rectangle's inside keeps what was there.
  EXPECT_EQ(at(21, 21).r, 255);
  EXPECT_EQ(at(21, 21).b, 255);
}

TEST(Canvas, SystemColoursAndTheDcStateGivenBack) {
  TDIBCanvas device(10, 10, nullptr);
  HDC dc = device.Handle();
  HGDIOBJ fontBefore = GetCurrentObject(dc, OBJ_FONT);
  ::SetTextColor(dc, RGB(1, 2, 3));
  {
    TCanvas canvas(dc, TDpiScale(96));
    EXPECT_EQ(canvas.TextColor(), static_cast<TColor>(RGB(1, 2, 3)));
    canvas.FillRect({0, 0, 10, 10}, -static_cast<TColor>(0x100) + COLOR_HIGHLIGHT);  // system colour by low byte
    TFontDesc big;
    big.Height = -30;
    big.Color = 0x00FF00;
    canvas.SetFont(big);
    EXPECT_EQ(canvas.TextColor(), 0x00FF00);
    canvas.TextExtent(u"x");
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), fontBefore);
  }
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  const Rgb p = PixelAt(device, 5, 5);
  EXPECT_EQ(RGB(p.r, p.g, p.b), highlight);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), fontBefore);
  EXPECT_EQ(GetTextColor(dc), RGB(1, 2, 3));
}

TEST(Canvas, TextOfConstantOpacityIsOpaqueTextBlendedOverWhatWasThere) {
  TFontDesc font;
  font.Height = -40;
  font.Name = u"Liberation Sans";
  font.Quality = TFontQuality::fqNonAntialiased;
  auto draw = [&](TOpacity opacity) {
    auto dib = std::make_unique<TDIBCanvas>(60, 50, nullptr);
    dib->FillRect({0, 0, 60, 50}, 0x00FF00);  // green under the text
    dib->SetFont(font);
    dib->SetTextColor(0x0000FF);  // red text
    TRect r{0, 0, 60, 50};
    EXPECT_GT(dib->DrawText(u"W", r, opacity, dtLeft | dtTop | dtSingleLine), 0);
    return dib;
  };
  auto opaque = draw(255);
  auto half = draw(128);
  int inked = 0;
  for (int y = 0; y < 50; ++y) {
    for (int x = 0; x < 60; ++x) {
      const Rgb o = PixelAt(*opaque, x, y), h = PixelAt(*half, x, y);
      // blend = text × a + green × (1 − a), a = 128/255
      const int expectR = (o.r * 128 + 0 * 127 + 127) / 255;
      const int expectG = (o.g * 128 + 255 * 127 + 127) / 255;
      EXPECT_NEAR(h.r, expectR, 1) << x << "," << y;
      EXPECT_NEAR(h.g, expectG, 1) << x << "," << y;
      if (o.r == 255) ++inked;
    }
  }
  EXPECT_GT(inked, 50);
}

TEST(Canvas, TextIntoAnEmptyRectangleAndNoDcDrawNothing) {
  auto dib = WhiteDib(20, 20);
  for (TRect r : {TRect{5, 5, 5, 15}, TRect{5, 5, 15, 5}, TRect{10, 10, 2, 2}}) {
    dib->DrawText(u"Wide text", r, 100, dtSingleLine);
  }
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(PixelAt(*dib, x, y).g, 255) << x << "," << y;

  TDIBCanvas nothing(0, 0, nullptr);
  TRect r{0, 0, 10, 10};
  EXPECT_EQ(nothing.DrawText(u"x", r, 100, 0), 0);
  EXPECT_EQ(nothing.TextExtent(u"x"), TSize{});
  EXPECT_EQ(nothing.GetScanLine(0), nullptr);
}

TEST(Canvas, CalcRectAt144DpiGivesA96DpiRectangleTheTextFitsIn) {
  TDIBCanvas device(10, 10, nullptr);
  TCanvas canvas(device.Handle(), TDpiScale(144));
  TRect r{10, 10, 1000, 10};
  const int32_t height = canvas.DrawTextCalcRect(u"Gearwise Setup", r, dtSingleLine);
  const TSize extent = canvas.TextExtent(u"Gearwise Setup");
  EXPECT_EQ(r.Left, 10);
  EXPECT_EQ(r.Top, 10);
  EXPECT_EQ(r.Width(), extent.cx);
  EXPECT_EQ(height, r.Height());
}

TEST(Canvas, RepaintsLeaveNoGdiObjectsBehind) {
  TDIBCanvas device(200, 60, nullptr);
  HDC dc = device.Handle();
  auto paint = [&] {
    TCanvas canvas(dc, TDpiScale(144));
    canvas.FillRect({0, 0, 100, 30}, 0xFAFAFA);
    canvas.Rectangle({0, 0, 100, 30}, 0x737373, PS_SOLID, 1);
    TFontDesc bold;
    bold.SetStyles(fsBold);
    for (const TFontDesc& f : {TFontDesc{}, bold}) {
      canvas.SelectFont(f);
      TRect r{2, 2, 98, 28};
      canvas.DrawText(u"Gearwise", r, 255, dtSingleLine);
      canvas.DrawText(u"Gearwise", r, 90, dtSingleLine | dtEndEllipsis);
    }
  };
  paint();  // the first paint may make objects GDI keeps (stock, caches)
  const int before = LiveGdiObjects();
  for (int i = 0; i < 1000; ++i) paint();
  EXPECT_LE(LiveGdiObjects(), before);
}

}  // namespace
}  // namespace vcl::win
