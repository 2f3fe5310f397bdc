/*
 * Checks EncodedPictureSize. It reads the pixel size of a PNG, GIF, BMP, ICO, CUR or JPEG image
 * from its header bytes alone. It gives no size when the bytes are cut short, malformed or of no
 * known format, and clamps sizes that do not fit in int32 to 0x7FFFFFFF.
 */
#include "Vcl/PictureHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "ui/PictureBytes.h"

namespace {

using namespace picturetest;

// Truncates a copy to the given size, to make headers that end too early.
std::vector<uint8_t> Cut(std::vector<uint8_t> b, size_t size) {
  b.resize(size);
  return b;
}

// Writes one little-endian field of the given byte width into a copy, so a single header field can
// be corrupted.
std::vector<uint8_t> With(std::vector<uint8_t> b, size_t at, uint32_t value, int width) {
  PutLE(b, at, value, width);
  return b;
}

constexpr vcl::TSize kLargest{0x7FFFFFFF, 0x7FFFFFFF};

TEST(PictureHeader, SizeFromTheHeaderAlone) {
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    std::optional<vcl::TSize> size;
  } cases[] = {
      {"PNG", Png(32, 24), vcl::TSize{32, 24}},
      {"PNG cut in its header", Cut(Png(32, 24), 20), std::nullopt},
      {"PNG beyond int32", Png(0x80000000u, 1), vcl::TSize{0x7FFFFFFF, 1}},
      {"GIF", Bytes({'G', 'I', 'F', '8', '9', 'a', 16, 0, 20, 0}), vcl::TSize{16, 20}},
      {"GIF cut in its screen", Bytes({'G', 'I', 'F', '8', '9', 'a', 16, 0, 20}), std::nullopt},
      {"BMP", Bmp(640, 480), vcl::TSize{640, 480}},
      {"BMP, top-down", Bmp(48, -48), vcl::TSize{48, 48}},
      {"BMP, height of int32's smallest value", Bmp(1, INT32_MIN), vcl::TSize{1, 0x7FFFFFFF}},
      {"BMP, OS/2 core header", With(With(With(Bmp(0, 0), 14, 12, 4), 18, 300, 2), 20, 7, 2), vcl::TSize{300, 7}},
      {"BMP, unknown header size", With(Bmp(10, 10), 14, 8, 4), std::nullopt},
      {"BMP cut in its header", Cut(Bmp(10, 10), 25), std::nullopt},
      {"ICO, 0 means 256", Ico(0, 0, Bytes({1, 2, 3})), vcl::TSize{256, 256}},
      {"ICO whose PNG is larger than its entry says", Ico(16, 16, Png(4000, 16)), vcl::TSize{4000, 16}},
      {"ICO whose PNG is cut", Cut(Ico(16, 16, Png(32, 32)), 22 + 20), std::nullopt},
      {"ICO whose DIB is larger than its entry says (height counts the mask)", Ico(16, 16, Dib(48, 96)),
       vcl::TSize{48, 48}},
      {"CUR", With(Ico(32, 32, Dib(32, 64)), 2, 2, 2), vcl::TSize{32, 32}},
      {"ICO with its image beyond the end", With(Ico(24, 24, {}), 18, 0xFFFFFFF0u, 4), vcl::TSize{24, 24}},
      {"ICO with more entries than bytes", With(Ico(16, 16, {}), 4, 50, 2), std::nullopt},
      {"ICO with no entries", With(Ico(16, 16, {}), 4, 0, 2), std::nullopt},
      {"JPEG: APP0, then the frame", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0, 0xFF, 0xC0, 0, 11, 8, 0, 50, 0, 100}),
       vcl::TSize{100, 50}},
      {"JPEG: fill bytes and a table before a progressive frame",
       Bytes({0xFF, 0xD8, 0xFF, 0xFF, 0xC4, 0, 3, 0, 0xFF, 0xC2, 0, 11, 8, 1, 0, 2, 0}), vcl::TSize{512, 256}},
      {"JPEG without a frame", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 4, 0, 0}), std::nullopt},
      {"JPEG with a zero length", Bytes({0xFF, 0xD8, 0xFF, 0xE0, 0, 0, 0, 0}), std::nullopt},
      {"JPEG whose frame is cut", Bytes({0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0}), std::nullopt},
      {"JPEG with a stray byte between segments", Bytes({0xFF, 0xD8, 0x00, 0xFF, 0xC0, 0, 11, 8, 0, 1, 0, 1}),
       std::nullopt},
      {"unknown bytes", Bytes({'A', 'B', 'C', 'D'}), std::nullopt},
      {"nothing", {}, std::nullopt},
  };
  // ICO and CUR sizes come from the embedded image when it can be read, with a DIB's height halved
  // for its mask, and from the directory entry when the image offset lies past the end. JPEG sizes
  // come from the first frame segment, reached by skipping fill bytes and other segments by their
  // length. Height is stored before width, so 0, 50, 0, 100 gives 100 x 50; a zero length or a
  // stray byte gives no size.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Exactly the bytes given: a read past them shows under AddressSanitizer.
    const std::vector<uint8_t> exact(c.data);
    // An empty vector passes a null pointer, so the last case checks null with size 0.
    EXPECT_EQ(vcl::EncodedPictureSize(exact.empty() ? nullptr : exact.data(), exact.size()), c.size);
  }
  // The 24 bytes cover the PNG signature, the first chunk's length and type, and the width and
  // height. Both oversized values clamp.
  EXPECT_EQ(kLargest, *vcl::EncodedPictureSize(Png(0xFFFFFFFFu, 0x80000000u).data(), 24));
}

}  // namespace
