/*
 * Finds a picture resource by name and, unless only its kind is wanted, loads its bytes. Locate
 * tries RCDATA through the localizer's look-up, which can report a packed copy and the name it was
 * found under, and then the group icon, bitmap and group cursor types in turn. FindGraphicResource
 * loads from that found name and type, refuses empty data and unpacks packed data.
 */
#include "Vcl/GraphicsResource.h"

#include "Project/Localizer/Types.h"
#include "Project/System/Archive.h"

namespace vcl {

namespace {

struct Found {
  TResourceType type;
  uint16_t resourceType;
  std::u16string name;
  bool packed;
};

std::optional<Found> Locate(platform::IResourceStore& store, const std::u16string& name) {
  bool packed = false;
  // RCDATA is tried first; the look-up sets packed and returns the name actually found.
  if (auto found = project::localizer::TResourceText::FindResource(&store, name, platform::kResourceTypeRcData, packed)) {
    return Found{TResourceType::rtRCDATA, platform::kResourceTypeRcData, *found, packed};
  }
  const struct {
    uint16_t resourceType;
    TResourceType type;
  } kinds[] = {{kResourceTypeGroupIcon, TResourceType::rtICON},
               {kResourceTypeBitmap, TResourceType::rtBITMAP},
               {kResourceTypeGroupCursor, TResourceType::rtCURSOR}};
  for (const auto& kind : kinds) {
    // The other kinds are looked up under the name as given and are never treated as packed.
    if (store.Exists(name, kind.resourceType)) return Found{kind.type, kind.resourceType, name, false};
  }
  return std::nullopt;
}

}  // namespace

std::optional<TGraphicResource> FindGraphicResource(platform::IResourceStore& store, const std::u16string& name,
                                                    const TResourceTypes& kindOnly) {
  // An empty name gives nothing before any look-up.
  if (name.empty()) return std::nullopt;
  const std::optional<Found> found = Locate(store, name);
  if (!found) return std::nullopt;
  TGraphicResource result{found->type, found->name, {}};
  // For a kind-only match, data stays empty and nothing is loaded.
  if (kindOnly.Contains(found->type)) return result;

  std::optional<std::vector<uint8_t>> bytes = store.Load(found->name, found->resourceType);
  if (!bytes || bytes->empty()) return std::nullopt;
  // The unpacked bytes end up in bytes itself, which the result then takes; a failed unpack drops
  // the whole result.
  if (found->packed && project::system::Decompress(*bytes) != project::system::kDecompressOk) return std::nullopt;
  result.data = std::move(*bytes);
  return result;
}

}  // namespace vcl
