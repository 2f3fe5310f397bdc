#include "Vcl/FormShadow.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr int32_t W = 573;
constexpr int32_t H = 322;

uint8_t AlphaOf(const std::vector<uint32_t>& pixels, int32_t x, int32_t y) {
  return static_cast<uint8_t>(pixels[static_cast<size_t>(y) * W + static_cast<size_t>(x)] >> 24);
}

TEST(FormShadow, WindowIsTheFormGrownByTheShadowWidth) {
  EXPECT_EQ(vcl::ShadowWindowSize(551, 300, vcl::kShadowWidth), (vcl::TShadowSize{573, 322}));
  EXPECT_EQ(vcl::ShadowFormOffset(vcl::TShadowDirection::sdCenter, 11), 11);
  EXPECT_EQ(vcl::ShadowFormOffset(vcl::TShadowDirection::sdBottomRight, 11), 0);
}

TEST(FormShadow, AlphaFadesOutwardsFromTheFormsEdge) {
  const std::vector<uint32_t> pixels = vcl::RenderShadowPixels(W, H, 11);
  ASSERT_EQ(pixels.size(), size_t{W} * H);
  // Across the left band at mid height: from 0 at the outer edge to 128 next to the form.
  const uint8_t expected[11] = {0, 3, 13, 27, 44, 63, 81, 98, 112, 122, 128};
  for (int32_t x = 0; x < 11; ++x) EXPECT_EQ(AlphaOf(pixels, x, 161), expected[x]) << x;
  // Corners are rounded: the fade is the product of both directions.
  EXPECT_EQ(AlphaOf(pixels, 10, 10), 126);
  EXPECT_EQ(AlphaOf(pixels, 5, 5), 28);
  EXPECT_EQ(AlphaOf(pixels, 3, 7), 19);
  EXPECT_EQ(AlphaOf(pixels, 0, 0), 0);
  // Under the form nothing is drawn; colour channels are always 0; nothing exceeds 130.
  EXPECT_EQ(AlphaOf(pixels, 11, 11), 0);
  EXPECT_EQ(AlphaOf(pixels, 286, 161), 0);
  for (uint32_t p : pixels) {
    ASSERT_EQ(p & 0xFFFFFFu, 0u);
    ASSERT_LE(p >> 24, 130u);
  }
}

TEST(FormShadow, EveryQuarterMirrorsTheTopLeftOne) {
  const std::vector<uint32_t> pixels = vcl::RenderShadowPixels(W, H, 11);
  for (int32_t y = 0; y < H; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      ASSERT_EQ(AlphaOf(pixels, x, y), AlphaOf(pixels, W - 1 - x, y)) << x << "," << y;
      ASSERT_EQ(AlphaOf(pixels, x, y), AlphaOf(pixels, x, H - 1 - y)) << x << "," << y;
    }
  }
  EXPECT_EQ(AlphaOf(pixels, W - 11, 161), 128);
  EXPECT_EQ(AlphaOf(pixels, 300, H - 11), 128);
}

TEST(FormShadow, DegenerateSizesGiveAnEmptyOrClearPicture) {
  EXPECT_TRUE(vcl::RenderShadowPixels(0, 10, 11).empty());
  EXPECT_TRUE(vcl::RenderShadowPixels(10, -1, 11).empty());
  const auto noBand = vcl::RenderShadowPixels(20, 20, 0);
  EXPECT_TRUE(std::all_of(noBand.begin(), noBand.end(), [](uint32_t p) { return p == 0; }));
  const auto tiny = vcl::RenderShadowPixels(3, 2, 11);  // smaller than the band: still symmetric
  EXPECT_EQ(tiny[0], tiny[2]);
  EXPECT_EQ(tiny[0], tiny[3]);
}

}  // namespace
