// The committed artwork and font (res/ui, res/font, made by tools/art) have the shapes the toolkit
// cuts them into, and the font covers every character the language tables can show.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Project/System/Archive.h"
#include "Project/System/Utils.h"
#include "Stub/uThemes.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const fs::path kSource = GEARWISE_SOURCE_DIR;

Bytes ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << path;
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

uint32_t Be32(const Bytes& b, size_t at) {
  return (uint32_t{b.at(at)} << 24) | (uint32_t{b.at(at + 1)} << 16) | (uint32_t{b.at(at + 2)} << 8) | b.at(at + 3);
}
uint16_t Be16(const Bytes& b, size_t at) { return static_cast<uint16_t>((b.at(at) << 8) | b.at(at + 1)); }
uint16_t Le16(const Bytes& b, size_t at) { return static_cast<uint16_t>(b.at(at) | (b.at(at + 1) << 8)); }
uint32_t Le32(const Bytes& b, size_t at) { return uint32_t{Le16(b, at)} | (uint32_t{Le16(b, at + 2)} << 16); }

struct Png {
  uint32_t width = 0, height = 0;
  uint8_t depth = 0, colourType = 0, interlace = 0;
  Bytes rgba;  // decoded pixels, 8-bit RGBA only
};

uint8_t Paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Enough of PNG for the toolkit's pictures: 8-bit RGBA, not interlaced.
Png ReadPng(const fs::path& path) {
  const Bytes file = ReadFile(path);
  Png png;
  Bytes packed;
  for (size_t at = 8; at + 8 <= file.size();) {
    const uint32_t length = Be32(file, at);
    const std::string type(file.begin() + at + 4, file.begin() + at + 8);
    if (type == "IHDR") {
      png.width = Be32(file, at + 8);
      png.height = Be32(file, at + 12);
      png.depth = file.at(at + 16);
      png.colourType = file.at(at + 17);
      png.interlace = file.at(at + 20);
    } else if (type == "IDAT") {
      packed.insert(packed.end(), file.begin() + at + 8, file.begin() + at + 8 + length);
    }
    at += 12 + length;
  }
  if (png.depth != 8 || png.colourType != 6 || png.interlace != 0) return png;
  if (project::system::Decompress(packed) != project::system::kDecompressOk) return png;
  const size_t stride = png.width * 4;
  if (packed.size() != png.height * (stride + 1)) return png;
  png.rgba.assign(png.height * stride, 0);
  for (size_t y = 0; y < png.height; ++y) {
    const uint8_t filter = packed[y * (stride + 1)];
    const uint8_t* in = &packed[y * (stride + 1) + 1];
    uint8_t* row = &png.rgba[y * stride];
    const uint8_t* up = y ? row - stride : nullptr;
    for (size_t x = 0; x < stride; ++x) {
      const int a = x >= 4 ? row[x - 4] : 0, b = up ? up[x] : 0, c = (up && x >= 4) ? up[x - 4] : 0;
      const int predictor = filter == 1 ? a : filter == 2 ? b : filter == 3 ? (a + b) / 2 : filter == 4 ? Paeth(a, b, c) : 0;
      row[x] = static_cast<uint8_t>(in[x] + predictor);
    }
  }
  return png;
}

struct StripCase {
  const char* name;
  uint32_t width, height;
};

// Strips: four rows (normal, disabled, mouse over, pressed); the check box has four such columns by
// two rows (unchecked, checked). The start button's row is the button's size on the welcome page.
TEST(ShippedArtwork, StripsHaveTheToolkitsSizesAndDecode) {
  const StripCase cases[] = {
      {"BUTTON_GREEN", 216, 4 * 45},  {"BUTTON_CANCEL", 24, 4 * 24}, {"ICON_MIN_BTN", 24, 4 * 24},
      {"ICON_CLOSE_BTN", 24, 4 * 24}, {"ICON_ARROW_DOWN_BTN", 10, 4 * 6}, {"BTN_CHECKBOX", 4 * 16, 2 * 16},
  };
  for (const auto& c : cases) {
    const Png png = ReadPng(kSource / "res/ui" / (std::string(c.name) + ".png"));
    EXPECT_EQ(png.width, c.width) << c.name;
    EXPECT_EQ(png.height, c.height) << c.name;
    EXPECT_EQ(png.rgba.size(), size_t{c.width} * c.height * 4) << c.name << " is not 8-bit RGBA or does not decode";
  }
}

// The cancel button also sits on the dark footer: no pixel of it may let the background through.
TEST(ShippedArtwork, CancelButtonIsOpaqueEverywhere) {
  const Png png = ReadPng(kSource / "res/ui/BUTTON_CANCEL.png");
  ASSERT_FALSE(png.rgba.empty());
  size_t seeThrough = 0;
  for (size_t i = 3; i < png.rgba.size(); i += 4) seeThrough += png.rgba[i] != 255;
  EXPECT_EQ(seeThrough, 0u);
}

// The sizes user32 draws for the window, task bar and tray are 32-bit bitmaps; Explorer's larger ones
// are PNG, which Windows reads only as 8-bit RGBA.
TEST(ShippedArtwork, IconHoldsEverySizeWithTheLargeOnesAsRgbaPng) {
  const Bytes ico = ReadFile(kSource / "res/ui/MAINICON.ico");
  ASSERT_GE(ico.size(), 6u);
  ASSERT_EQ(Le16(ico, 0), 0);
  ASSERT_EQ(Le16(ico, 2), 1);  // icon, not cursor
  std::set<uint32_t> sizes;
  for (uint16_t i = 0; i < Le16(ico, 4); ++i) {
    const size_t entry = 6 + i * 16u;
    const uint32_t size = ico.at(entry) ? ico.at(entry) : 256;
    const uint32_t length = Le32(ico, entry + 8), offset = Le32(ico, entry + 12);
    ASSERT_LE(size_t{offset} + length, ico.size());
    EXPECT_EQ(Le16(ico, entry + 6), 32) << size;  // bits per pixel
    if (size >= 48) {
      EXPECT_EQ(Be32(ico, offset), 0x89504E47u) << size << ": stored as PNG";
      EXPECT_EQ(ico.at(offset + 24), 8) << size << ": bit depth";
      EXPECT_EQ(ico.at(offset + 25), 6) << size << ": colour type RGBA";
    } else {
      EXPECT_EQ(Le32(ico, offset), 40u) << size;                // BITMAPINFOHEADER
      EXPECT_EQ(Le32(ico, offset + 8), 2 * size) << size;       // colour and mask rows
    }
    sizes.insert(size);
  }
  EXPECT_EQ(sizes, (std::set<uint32_t>{16, 20, 24, 32, 48, 256}));
}

// Code points the font maps (cmap format 4, Windows Unicode), and its GDI family name (name ID 1).
struct FontFacts {
  std::set<char32_t> mapped;
  std::u16string family;
};

FontFacts ReadFont(const Bytes& ttf) {
  FontFacts facts;
  for (uint16_t t = 0; t < Be16(ttf, 4); ++t) {
    const size_t record = 12 + t * 16u;
    const std::string tag(ttf.begin() + record, ttf.begin() + record + 4);
    const uint32_t table = Be32(ttf, record + 8);
    if (tag == "cmap") {
      for (uint16_t s = 0; s < Be16(ttf, table + 2); ++s) {
        const size_t encoding = table + 4 + s * 8u;
        const size_t sub = table + Be32(ttf, encoding + 4);
        if (Be16(ttf, encoding) != 3 || Be16(ttf, encoding + 2) != 1 || Be16(ttf, sub) != 4) continue;
        const uint16_t segments = Be16(ttf, sub + 6) / 2;
        const size_t ends = sub + 14, starts = ends + 2 * segments + 2, deltas = starts + 2 * segments,
                     offsets = deltas + 2 * segments;
        for (uint16_t i = 0; i < segments; ++i) {
          for (uint32_t c = Be16(ttf, starts + 2 * i); c <= Be16(ttf, ends + 2 * i) && c != 0xFFFF; ++c) {
            uint16_t glyph;
            if (const uint16_t range = Be16(ttf, offsets + 2 * i); range == 0) {
              glyph = static_cast<uint16_t>(c + Be16(ttf, deltas + 2 * i));
            } else {
              const size_t at = offsets + 2 * i + range + 2 * (c - Be16(ttf, starts + 2 * i));
              glyph = Be16(ttf, at) ? static_cast<uint16_t>(Be16(ttf, at) + Be16(ttf, deltas + 2 * i)) : 0;
            }
            if (glyph) facts.mapped.insert(c);
          }
        }
      }
    } else if (tag == "name") {
      const size_t strings = table + Be16(ttf, table + 4);
      for (uint16_t n = 0; n < Be16(ttf, table + 2); ++n) {
        const size_t rec = table + 6 + n * 12u;
        if (Be16(ttf, rec) != 3 || Be16(ttf, rec + 6) != 1) continue;
        const size_t at = strings + Be16(ttf, rec + 10);
        facts.family.clear();
        for (size_t i = 0; i < Be16(ttf, rec + 8); i += 2) facts.family += static_cast<char16_t>(Be16(ttf, at + i));
      }
    }
  }
  return facts;
}

// A table text with a character the subset lacks would draw as a box: re-run `make art` after such a change.
TEST(ShippedFont, CoversEveryCharacterOfTheLanguageTablesAndHasTheThemesFamilyName) {
  const FontFacts font = ReadFont(ReadFile(kSource / "res/font/RobotoCondensed-Medium-Subset.ttf"));
  // The theme asks GDI for the face by this name.
  EXPECT_EQ(project::utils::ToUtf8(font.family), project::utils::ToUtf8(stub::ThemeFontName));
  size_t tables = 0;
  for (const auto& entry : fs::directory_iterator(kSource / "res/lang")) {
    if (entry.path().extension() != ".txt") continue;
    ++tables;
    const Bytes raw = ReadFile(entry.path());
    const std::u16string text = project::utils::FromUtf8(std::string(raw.begin(), raw.end()));
    std::set<char16_t> missing;
    for (char16_t c : text) {
      if (c >= 0x20 && c != 0xFEFF && !font.mapped.count(c)) missing.insert(c);
    }
    std::string list;
    for (char16_t c : missing) {
      char code[8];
      std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
      list += code;
    }
    EXPECT_TRUE(missing.empty()) << entry.path().filename() << " has characters the font lacks:" << list;
  }
  EXPECT_EQ(tables, 7u);
  for (char32_t c : {U'A', U'\u00E9', U'\u2013', U'\u201E', U'\u2026', U'\u0416', U'\u03A9', U'\u0142'}) {
    EXPECT_TRUE(font.mapped.count(c)) << static_cast<unsigned>(c);
  }
}

}  // namespace
