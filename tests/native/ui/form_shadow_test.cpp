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
  EXPECT_EQ(vcl::ShadowWindowSize(551, 300, vcl::kShadowWidth), (vcl::TSize{573, 322}));
  EXPECT_EQ(vcl::ShadowWindowPosition(100, 50, 11), (vcl::TPoint{89, 39}));
  const vcl::TShadowRegion center = vcl::ShadowRegion(551, 300, 11, vcl::TShadowDirection::sdCenter);
  EXPECT_EQ(center.outer, (vcl::TRect{0, 0, 574, 323}));
  EXPECT_EQ(center.cornerEllipse, 11);
  EXPECT_EQ(center.formCutout, (vcl::TRect{11, 11, 562, 311}));
  EXPECT_EQ(vcl::ShadowRegion(551, 300, 11, vcl::TShadowDirection::sdBottomRight).formCutout,
            (vcl::TRect{0, 0, 562, 311}));
}

TEST(FormShadow, FollowsTheFormsWindowPositionChanges) {
  using vcl::ShadowUpdateForWindowPos;
  // A move alone repositions the shadow; its size is unchanged, so nothing is rendered again.
  const vcl::TShadowUpdate move = ShadowUpdateForWindowPos(vcl::kSwpNoSize | vcl::kSwpNoZOrder, true);
  EXPECT_TRUE(move.updatePosition);
  EXPECT_FALSE(move.setFormRegion);
  EXPECT_FALSE(move.updateZOrder);
  EXPECT_FALSE(vcl::ShadowNeedsRender({573, 322}, vcl::ShadowWindowSize(551, 300, 11)));
  EXPECT_TRUE(vcl::ShadowNeedsRender({573, 322}, vcl::ShadowWindowSize(551, 302, 11)));
  // A frame change without move or size leaves position and size alone.
  const vcl::TShadowUpdate frame =
      ShadowUpdateForWindowPos(vcl::kSwpNoSize | vcl::kSwpNoMove | vcl::kSwpFrameChanged, true);
  EXPECT_FALSE(frame.updatePosition);
  EXPECT_FALSE(frame.updateSize);
  EXPECT_TRUE(frame.updateZOrder);
  // Showing and hiding; a hidden shadow is not moved.
  const vcl::TShadowUpdate shown = ShadowUpdateForWindowPos(vcl::kSwpShowWindow, false);
  EXPECT_TRUE(shown.show);
  EXPECT_TRUE(shown.updateSize);
  EXPECT_TRUE(shown.setFormRegion);
  const vcl::TShadowUpdate hidden = ShadowUpdateForWindowPos(vcl::kSwpHideWindow | vcl::kSwpNoSize, true);
  EXPECT_TRUE(hidden.hide);
  EXPECT_FALSE(hidden.updatePosition);
  EXPECT_EQ(vcl::ShadowVisibleForSize(0), true);
  EXPECT_EQ(vcl::ShadowVisibleForSize(1), false);
  EXPECT_EQ(vcl::ShadowVisibleForSize(2), false);
  EXPECT_EQ(vcl::ShadowVisibleForSize(4), std::nullopt);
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
