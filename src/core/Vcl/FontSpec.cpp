/*
 * Expands a table font into a full description; other fields keep their defaults.
 */
#include "Vcl/FontSpec.h"

#include <string>

namespace vcl {

TFontSpec::operator TFontDesc() const {
  TFontDesc desc;
  desc.Height = Height;
  if (!Name.empty()) desc.Name = std::u16string(Name);
  desc.Color = Color;
  return desc;
}

}  // namespace vcl
