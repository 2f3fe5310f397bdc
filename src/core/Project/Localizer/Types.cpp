/*
 * Locates an RCDATA resource in the store under its own name or its packed name, unpacks packed
 * bytes with Decompress, and decodes the result as UTF-16LE into FData. EachLines then walks
 * FData, cutting at CR and LF and passing non-empty lines to the callback.
 */
#include "Project/Localizer/Types.h"

#include <string_view>
#include <vector>

#include "Project/System/Archive.h"
#include "Project/System/Utils.h"

namespace project::localizer {

namespace {

std::u16string FromUtf16LeBytes(const std::vector<uint8_t>& bytes) {
  std::u16string text(bytes.size() / 2, u'\0');  // an odd last byte is ignored
  for (size_t i = 0; i < text.size(); ++i)
    text[i] = static_cast<char16_t>(bytes[2 * i] | (static_cast<unsigned>(bytes[2 * i + 1]) << 8));
  return text;
}

}  // namespace

TResourceText::TResourceText(platform::IResourceStore* instance, const std::u16string& id) {
  if (instance != nullptr && !id.empty()) LoadText(instance, id);
}

std::optional<std::u16string> TResourceText::FindResource(platform::IResourceStore* instance,
                                                          const std::u16string& name, uint16_t type,
                                                          bool& compressed) {
  compressed = false;
  if (instance == nullptr) return std::nullopt;
  if (instance->Exists(name, type)) return name;
  // Set before the packed name is tried, so a returned packed name is reported as compressed.
  compressed = true;
  auto packedName = utils::FormatOne(u"%s__C", name);
  if (instance->Exists(packedName, type)) return packedName;
  return std::nullopt;
}

bool TResourceText::HasText(platform::IResourceStore* instance, const std::u16string& id) {
  bool compressed = false;
  return FindResource(instance, id, platform::kResourceTypeRcData, compressed).has_value();
}

void TResourceText::LoadText(platform::IResourceStore* instance, const std::u16string& id) {
  // Cleared first, so every early return leaves an empty text rather than an earlier resource's.
  FData.clear();
  bool compressed = false;
  const auto found = FindResource(instance, id, platform::kResourceTypeRcData, compressed);
  if (!found) return;
  auto bytes = instance->Load(*found, platform::kResourceTypeRcData);
  if (!bytes || bytes->empty()) return;
  // A failed unpack leaves the bytes still packed, so nothing is decoded from them.
  if (compressed && system::Decompress(*bytes) != system::kDecompressOk) return;
  if (bytes->size() >= 2) FData = FromUtf16LeBytes(*bytes);
}

void TResourceText::EachLines(const TResourceTextEachLinesProc& proc) const {
  if (!proc) return;
  std::u16string_view rest(FData);
  while (!rest.empty()) {
    // CR and LF both end a line, so CR LF leaves an empty line that is never passed on.
    const auto end = rest.find_first_of(u"\r\n");
    const auto line = rest.substr(0, end);
    rest = end == std::u16string_view::npos ? std::u16string_view() : rest.substr(end + 1);
    // A false answer from proc ends the walk at once, leaving later lines unread.
    if (!line.empty() && !proc(std::u16string(line))) return;
  }
}

}  // namespace project::localizer
