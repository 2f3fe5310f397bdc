/*
 * Checks Decompress, which replaces a byte vector in place with its zlib-inflated contents and
 * returns one of three codes. Pack makes zlib-format input with zlib's own deflate, with an
 * optional preset dictionary. The cases cover empty input, outputs that force the output buffer to
 * grow, bytes left after the stream end, broken streams that must leave the input unchanged, and
 * the kMaxUnpackedSize cap on output.
 */
#include "Project/System/Archive.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <random>
#include <string_view>
#include <vector>

using project::system::Decompress;
using project::system::kDecompressEmpty;
using project::system::kDecompressFailed;
using project::system::kDecompressOk;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes ToBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

Bytes Pack(const Bytes& plain, const Bytes& dictionary = {}) {
  z_stream stream{};
  // Failures are only recorded, so Pack still returns bytes and the calling test goes on to report
  // its own result.
  EXPECT_EQ(deflateInit(&stream, Z_BEST_COMPRESSION), Z_OK);
  if (!dictionary.empty()) {
    EXPECT_EQ(deflateSetDictionary(&stream, dictionary.data(), static_cast<uInt>(dictionary.size())), Z_OK);
  }
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can finish the
  // stream; the vector is then cut down to total_out.
  Bytes packed(deflateBound(&stream, static_cast<uLong>(plain.size())));
  // zlib's next_in is not const, but deflate only reads the input.
  stream.next_in = const_cast<Bytes::value_type*>(plain.data());
  stream.avail_in = static_cast<uInt>(plain.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

}  // namespace

TEST(Decompress, EmptyInputIsReportedApart) {
  Bytes data;
  // Empty input has its own code, unlike a packed stream of nothing, which gives kDecompressOk and
  // an empty vector.
  EXPECT_EQ(Decompress(data), kDecompressEmpty);
  EXPECT_TRUE(data.empty());
}

TEST(Decompress, UnpacksExactlyTheStoredBytes) {
  std::mt19937 random(7);
  Bytes noise(100'000);
  for (auto& b : noise) b = static_cast<uint8_t>(random());
  const Bytes cases[] = {
      ToBytes("abc"),
      {},                     // a stream of nothing unpacks to nothing
      Bytes(1 << 20, 0x5A),   // ~1000:1, so the buffer grows many steps
      noise,                  // incompressible: output a little shorter than the first guess
      Bytes(256, 1),          // output exactly one step
  };
  for (const auto& plain : cases) {
    Bytes data = Pack(plain);
    ASSERT_EQ(Decompress(data), kDecompressOk) << plain.size();
    EXPECT_EQ(data, plain) << plain.size();
  }
}

TEST(Decompress, StreamEndIsWhereUnpackingStops) {
  Bytes data = Pack(ToBytes("abc"));
  // A byte after the zlib trailer is ignored: only the bytes before the stream end are kept.
  data.push_back('x');
  ASSERT_EQ(Decompress(data), kDecompressOk);
  EXPECT_EQ(data, ToBytes("abc"));
}

TEST(Decompress, BadStreamsFailAndLeaveTheInputAsItWas) {
  const Bytes abc = Pack(ToBytes("abc"));
  Bytes truncated(abc.begin(), abc.end() - 1);
  Bytes badChecksum = abc;
  badChecksum.back() ^= 1;
  Bytes badHeader = abc;
  badHeader[0] = 0x79;
  const Bytes rawDeflate(abc.begin() + 2, abc.end() - 4);  // no zlib header or trailer
  const Bytes headerOnly(abc.begin(), abc.begin() + 2);
  // Decompress supplies no dictionary, so a stream packed with one has to fail.
  const Bytes needsDictionary = Pack(ToBytes("dictionary words"), ToBytes("dictionary"));
  const Bytes cases[] = {truncated, badChecksum, badHeader, rawDeflate, headerOnly, needsDictionary, ToBytes("x")};
  for (const auto& input : cases) {
    Bytes data = input;
    EXPECT_EQ(Decompress(data), kDecompressFailed) << input.size();
    // On every failure the caller's bytes come back exactly as they went in.
    EXPECT_EQ(data, input);
  }
}

TEST(Decompress, RefusesOutputBeyondTheLimit) {
  constexpr size_t kLimit = project::system::kMaxUnpackedSize;
  // Zeros compress well, so a small input unpacks to exactly the limit, which is still accepted;
  // one byte more is refused and the input is kept.
  Bytes atLimit = Pack(Bytes(kLimit, 0));
  ASSERT_EQ(Decompress(atLimit), kDecompressOk);
  EXPECT_EQ(atLimit.size(), kLimit);

  const Bytes bomb = Pack(Bytes(kLimit + 1, 0));
  Bytes data = bomb;
  EXPECT_EQ(Decompress(data), kDecompressFailed);
  EXPECT_EQ(data, bomb);
}
