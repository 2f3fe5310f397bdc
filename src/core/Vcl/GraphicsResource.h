#pragma once
// Where a picture of the executable comes from: the resource look-up of the toolkit's bitmaps
// (RCDATA, packed RCDATA "<name>__C", group icon, bitmap, group cursor, in that order).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/ResourceStore.h"

namespace vcl {

enum class TResourceType { rtNONE, rtRCDATA, rtBITMAP, rtICON, rtCURSOR };

constexpr uint16_t kResourceTypeBitmap = 2;
constexpr uint16_t kResourceTypeGroupCursor = 12;
constexpr uint16_t kResourceTypeGroupIcon = 14;

struct TGraphicResource {
  TResourceType type = TResourceType::rtNONE;
  std::u16string name;        // the name the resource was found under ("<name>__C" when packed)
  std::vector<uint8_t> data;  // the (unpacked) bytes; empty for a kind in the kind-only set
};

// A set of resource kinds for which only the kind is wanted, not the bytes.
class TResourceTypes {
 public:
  TResourceTypes() = default;
  TResourceTypes(std::initializer_list<TResourceType> types) {
    for (const TResourceType t : types) FBits |= Bit(t);
  }
  bool Contains(TResourceType type) const { return (FBits & Bit(type)) != 0; }

 private:
  static uint32_t Bit(TResourceType type) { return uint32_t{1} << static_cast<uint32_t>(type); }
  uint32_t FBits = 0;
};

// Finds the picture resource `name`. For a kind in kindOnly the bytes are not loaded; otherwise
// the result holds at least one byte, packed data unpacked. Nothing when the resource is absent,
// empty, unreadable or does not unpack.
std::optional<TGraphicResource> FindGraphicResource(platform::IResourceStore& store, const std::u16string& name,
                                                    const TResourceTypes& kindOnly);

}  // namespace vcl
