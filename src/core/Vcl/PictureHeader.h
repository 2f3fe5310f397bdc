#pragma once
// The size a picture file declares in its header, read without decoding it. Pictures that come from
// another program are checked with it before a decoder is allowed to allocate for them.
#include <cstddef>
#include <cstdint>
#include <optional>

#include "Vcl/UITypes.h"

namespace vcl {

// The width and height a PNG, GIF, BMP, ICO/CUR or JPEG header declares; nothing for any other
// format or a header cut short. An icon file answers the largest width and height over its images,
// each taken as the larger of its directory entry and the image's own header (PNG or DIB), since a
// decoder goes by the image. A side beyond int32 answers 0x7FFFFFFF. Never reads outside the bytes.
std::optional<TSize> EncodedPictureSize(const uint8_t* data, size_t size);

}  // namespace vcl
