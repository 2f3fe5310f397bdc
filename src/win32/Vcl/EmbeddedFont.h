#pragma once
// The window's font, embedded in the executable (FONT_FRANKLIN_MEDIUM, packed) and made available
// to this process only with AddFontMemResourceEx; nothing is installed on the user's machine.
#include <windows.h>

#include <string>

#include "Platform/ResourceStore.h"

namespace vcl::win {

constexpr char16_t kEmbeddedFontResource[] = u"FONT_FRANKLIN_MEDIUM";

class TEmbeddedFont {
 public:
  // Registers the font of that resource (plain or packed); Registered() tells whether it worked.
  explicit TEmbeddedFont(platform::IResourceStore& resources,
                         const std::u16string& resourceName = kEmbeddedFontResource);
  // Removes the font from the process again.
  ~TEmbeddedFont();
  TEmbeddedFont(const TEmbeddedFont&) = delete;
  TEmbeddedFont& operator=(const TEmbeddedFont&) = delete;

  bool Registered() const { return FHandle != nullptr; }
  // The number of faces the resource added.
  DWORD FaceCount() const { return FFaces; }

 private:
  HANDLE FHandle = nullptr;
  DWORD FFaces = 0;
};

}  // namespace vcl::win
