/*
 * Checks FindGraphicResource against an in-memory resource store. It tests which type wins when
 * one name exists under several types, and that a name with the __C suffix holds zlib-compressed
 * data that comes back inflated. It also checks that a list of wanted types reports only the kind
 * without loading, and which inputs give no result.
 */
#include "Vcl/GraphicsResource.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <map>
#include <utility>

using vcl::FindGraphicResource;
using vcl::TResourceType;

namespace {

using Bytes = std::vector<uint8_t>;

// Resources keyed by name and numeric type, counting loads.
class TypedResources : public platform::IResourceStore {
 public:
  void Add(const std::u16string& name, uint16_t type, Bytes bytes) { resources_[{name, type}] = std::move(bytes); }
  bool Exists(const std::u16string& name, uint16_t type) override { return resources_.count({name, type}) != 0; }
  // Every call is counted, misses included, so a test can show that no load happened at all.
  std::optional<Bytes> Load(const std::u16string& name, uint16_t type) override {
    ++loads;
    if (!Exists(name, type)) return std::nullopt;
    return resources_.at({name, type});
  }
  int loads = 0;

 private:
  std::map<std::pair<std::u16string, uint16_t>, Bytes> resources_;
};

// compressBound gives the worst-case packed size. compress writes the real size back through size,
// and the buffer is trimmed to that size.
Bytes Pack(const Bytes& plain) {
  uLongf size = compressBound(static_cast<uLong>(plain.size()));
  Bytes packed(size);
  EXPECT_EQ(compress(packed.data(), &size, plain.data(), static_cast<uLong>(plain.size())), Z_OK);
  packed.resize(size);
  return packed;
}

const Bytes kPng = {0x89, 'P', 'N', 'G', 1, 2, 3};

TEST(GraphicsResource, PackedOnlyLoadsLikeThePlainOne) {
  TypedResources store;
  store.Add(u"LOGO__C", platform::kResourceTypeRcData, Pack(kPng));
  const auto packed = FindGraphicResource(store, u"LOGO", {});
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->type, TResourceType::rtRCDATA);
  EXPECT_EQ(packed->data, kPng);

  // Once the plain name exists it is returned in place of the __C one.
  store.Add(u"LOGO", platform::kResourceTypeRcData, kPng);  // the plain one wins
  const auto plain = FindGraphicResource(store, u"LOGO", {});
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->name, u"LOGO");
  EXPECT_EQ(plain->data, kPng);
}

// Each type added takes over from those before it, so the precedence shown is RCDATA, then icon,
// bitmap and cursor.
TEST(GraphicsResource, LooksUpIconThenBitmapThenCursor) {
  TypedResources store;
  store.Add(u"X", vcl::kResourceTypeGroupCursor, {1});
  EXPECT_EQ(FindGraphicResource(store, u"X", {})->type, TResourceType::rtCURSOR);
  store.Add(u"X", vcl::kResourceTypeBitmap, {2});
  EXPECT_EQ(FindGraphicResource(store, u"X", {})->type, TResourceType::rtBITMAP);
  store.Add(u"X", vcl::kResourceTypeGroupIcon, {3});
  const auto icon = FindGraphicResource(store, u"X", {});
  EXPECT_EQ(icon->type, TResourceType::rtICON);
  EXPECT_EQ(icon->data, Bytes{3});
  store.Add(u"X", platform::kResourceTypeRcData, {4});
  EXPECT_EQ(FindGraphicResource(store, u"X", {})->type, TResourceType::rtRCDATA);
}

// Given a list of wanted types, a found icon is reported by kind with empty data, and the store is
// never asked to load it.
TEST(GraphicsResource, KindOnlyTypesAreNotLoaded) {
  TypedResources store;
  store.Add(u"MAINICON", vcl::kResourceTypeGroupIcon, {9, 9});
  const auto icon = FindGraphicResource(store, u"MAINICON", {TResourceType::rtBITMAP, TResourceType::rtICON});
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->type, TResourceType::rtICON);
  EXPECT_TRUE(icon->data.empty());
  EXPECT_EQ(store.loads, 0);
}

// An empty resource, packed bytes that do not inflate, an unknown name and an empty name all give
// no result.
TEST(GraphicsResource, MissingEmptyOrBrokenResourcesFail) {
  TypedResources store;
  store.Add(u"EMPTY", platform::kResourceTypeRcData, {});
  store.Add(u"BROKEN__C", platform::kResourceTypeRcData, {1, 2, 3, 4});
  EXPECT_FALSE(FindGraphicResource(store, u"NONE", {}));
  EXPECT_FALSE(FindGraphicResource(store, u"EMPTY", {}));
  EXPECT_FALSE(FindGraphicResource(store, u"BROKEN", {}));
  EXPECT_FALSE(FindGraphicResource(store, u"", {}));
}

}  // namespace
