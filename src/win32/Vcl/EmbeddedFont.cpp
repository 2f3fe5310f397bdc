/*
 * Registers a font resource with this process alone for the object's lifetime. FHandle stays null
 * when the resource is missing, is not RCDATA, or is too large for a DWORD.
 */
#include "EmbeddedFont.h"

#include "Vcl/GraphicsResource.h"

namespace vcl::win {

TEmbeddedFont::TEmbeddedFont(platform::IResourceStore& resources, const std::u16string& resourceName) {
  const std::optional<TGraphicResource> font = FindGraphicResource(resources, resourceName, {});
  if (!font || font->type != TResourceType::rtRCDATA || font->data.size() > MAXDWORD) return;
  DWORD faces = 0;
  // The system copies the bytes; they need not outlive the call.
  FHandle = AddFontMemResourceEx(const_cast<uint8_t*>(font->data.data()), static_cast<DWORD>(font->data.size()),
                                 nullptr, &faces);
  // The face count is kept only when registration succeeded.
  if (FHandle) FFaces = faces;
}

TEmbeddedFont::~TEmbeddedFont() {
  // Only a font that was registered is removed.
  if (FHandle) RemoveFontMemResourceEx(FHandle);
}

}  // namespace vcl::win
