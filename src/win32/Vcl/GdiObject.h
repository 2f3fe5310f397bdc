#pragma once
// Owners of GDI handles: objects (fonts, pens, brushes, bitmaps, regions) and memory DCs.
#include <windows.h>

#include "UniqueResource.h"

namespace vcl::win {

template <typename Handle>
struct GdiObjectTraits {
  static void Close(Handle handle) { DeleteObject(handle); }
  static bool IsValid(Handle handle) { return handle != nullptr; }
};
struct MemoryDcTraits {
  static void Close(HDC dc) { DeleteDC(dc); }
  static bool IsValid(HDC dc) { return dc != nullptr; }
};

using UniqueHFont = win32::UniqueResource<HFONT, GdiObjectTraits<HFONT>>;
using UniqueHBitmap = win32::UniqueResource<HBITMAP, GdiObjectTraits<HBITMAP>>;
using UniqueHBrush = win32::UniqueResource<HBRUSH, GdiObjectTraits<HBRUSH>>;
using UniqueHPen = win32::UniqueResource<HPEN, GdiObjectTraits<HPEN>>;
using UniqueHRgn = win32::UniqueResource<HRGN, GdiObjectTraits<HRGN>>;
using UniqueMemoryDc = win32::UniqueResource<HDC, MemoryDcTraits>;

}  // namespace vcl::win
