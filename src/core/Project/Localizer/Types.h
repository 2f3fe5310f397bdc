#pragma once
// Text resources of the program: plain, or packed under "<name>__C", UTF-16LE, handed out line by line.
#include <cstdint>
#include <optional>
#include <string>

#include "Platform/ResourceStore.h"
#include "Utils/Callback.h"

namespace project::localizer {

// Called with each non-empty line; returns true to go on, false to stop.
using TResourceTextEachLinesProc = util::TCallback<bool(const std::u16string&)>;

class TResourceText {
 public:
  TResourceText() = default;
  // Loads the RCDATA resource id from the store when both are given.
  TResourceText(platform::IResourceStore* instance, const std::u16string& id);

  // The name under which the resource exists: name itself, else name + "__C" (compressed is then
  // true); nothing when neither exists.
  static std::optional<std::u16string> FindResource(platform::IResourceStore* instance, const std::u16string& name,
                                                    uint16_t type, bool& compressed);
  // Whether the RCDATA resource id exists, plain or packed. Nothing is loaded.
  static bool HasText(platform::IResourceStore* instance, const std::u16string& id);

  // Replaces the text with the resource's; empty when it is missing, unreadable, shorter than one
  // character or does not unpack. A byte-order mark stays as the first character.
  void LoadText(platform::IResourceStore* instance, const std::u16string& id);
  // Hands the non-empty lines (split at CR and at LF) to proc, in order, until it returns false.
  void EachLines(const TResourceTextEachLinesProc& proc) const;

  const std::u16string& Text() const { return FData; }

 private:
  std::u16string FData;
};

}  // namespace project::localizer
