/*
 * Render lets a drawing callback paint into a top-down 32-bit DIB section held by a memory DC,
 * then copies those bits out as 0x00RRGGBB values. The three capture functions differ only in what
 * that callback does: PrintWindow, WM_PRINTCLIENT, or a BitBlt from the screen DC. TPixels reads
 * the result with bounds-checked access, row counts and clipped crops. SavePng turns the pixels
 * into RGB rows, deflates them with zlib and wraps them in IHDR, IDAT and IEND chunks.
 */
#include "Capture.h"

#include <zlib.h>

#include <cstdio>
#include <functional>

#include "UniqueResource.h"

namespace vcltest {
namespace {

struct DcTraits {
  static void Close(HDC dc) { DeleteDC(dc); }
  static bool IsValid(HDC dc) { return dc != nullptr; }
};
struct BitmapTraits {
  static void Close(HBITMAP bitmap) { DeleteObject(bitmap); }
  static bool IsValid(HBITMAP bitmap) { return bitmap != nullptr; }
};
using UniqueDc = win32::UniqueResource<HDC, DcTraits>;
using UniqueBitmap = win32::UniqueResource<HBITMAP, BitmapTraits>;

// Lets draw() paint into a width × height 32-bit memory DC and returns what it painted.
TPixels Render(int width, int height, const std::function<void(HDC)>& draw) {
  TPixels pixels;
  // A zero or negative size returns an empty picture, which Empty() reports, without asking GDI
  // for a bitmap.
  if (width <= 0 || height <= 0) return pixels;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A negative height puts row 0 at the top, so the bits copy straight into Rgb in its top-down
  // order.
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  // At 32 bits with BI_RGB, each pixel is one little-endian DWORD laid out as 0xXXRRGGBB, so no
  // channel swap is needed.
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  UniqueBitmap bitmap(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  UniqueDc dc(CreateCompatibleDC(nullptr));
  if (!bitmap || !dc || bits == nullptr) return pixels;
  // Selecting the bitmap makes all drawing on the DC land in bits. The previous object is put back
  // afterwards, so the bitmap is no longer selected when it is deleted.
  const HGDIOBJ old = SelectObject(dc.get(), bitmap.get());
  draw(dc.get());
  GdiFlush();
  SelectObject(dc.get(), old);
  const auto* source = static_cast<const uint32_t*>(bits);
  pixels.Width = width;
  pixels.Height = height;
  // The product is taken in size_t so it cannot overflow int. For example, 100 × 40 copies 4000
  // values.
  pixels.Rgb.assign(source, source + static_cast<size_t>(width) * static_cast<size_t>(height));
  // The top byte carries no colour in this format, so it is cleared to make values comparable with
  // Rgb().
  for (uint32_t& value : pixels.Rgb) value &= 0x00FFFFFF;
  return pixels;
}

void PutBigEndian(std::vector<unsigned char>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

void PutChunk(std::vector<unsigned char>& out, const char type[4], const std::vector<unsigned char>& data) {
  // A chunk is its data length, four type bytes, the data, and then a CRC over type and data only;
  // typeAt marks where that CRC starts.
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0, out.data() + typeAt, static_cast<uInt>(out.size() - typeAt));
  PutBigEndian(out, static_cast<uint32_t>(crc));
}

}  // namespace

// The index is row-major, y * Width + x. The 0xFFFFFFFF sentinel never equals a pixel from Render,
// because Render masks each pixel to 24 bits.
uint32_t TPixels::At(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return 0xFFFFFFFFu;
  return Rgb[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
}

int TPixels::CountInRow(int y, uint32_t rgb) const {
  int count = 0;
  for (int x = 0; x < Width; ++x) count += At(x, y) == rgb ? 1 : 0;
  return count;
}

// The rectangle is clipped to the picture. For example, {-5, 10, 120, 20} on a 100 × 40 picture
// gives a 100 × 10 part made of rows 10 to 19; no overlap gives an empty part.
TPixels TPixels::Crop(const RECT& rect) const {
  TPixels part;
  const LONG left = rect.left < 0 ? 0 : rect.left;
  const LONG top = rect.top < 0 ? 0 : rect.top;
  const LONG right = rect.right > Width ? Width : rect.right;
  const LONG bottom = rect.bottom > Height ? Height : rect.bottom;
  if (right <= left || bottom <= top) return part;
  part.Width = right - left;
  part.Height = bottom - top;
  part.Rgb.reserve(static_cast<size_t>(part.Width) * static_cast<size_t>(part.Height));
  for (LONG y = top; y < bottom; ++y) {
    for (LONG x = left; x < right; ++x) part.Rgb.push_back(At(x, y));
  }
  return part;
}

TPixels CaptureWindow(HWND window) {
  RECT rect{};
  if (!GetWindowRect(window, &rect)) return {};
  return Render(rect.right - rect.left, rect.bottom - rect.top, [window](HDC dc) { PrintWindow(window, dc, 0); });
}

TPixels CaptureClient(HWND window) {
  RECT rect{};
  if (!GetClientRect(window, &rect)) return {};
  return Render(rect.right, rect.bottom, [window](HDC dc) {
    SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_CHILDREN | PRF_ERASEBKGND);
  });
}

TPixels CaptureScreen(const RECT& rect) {
  return Render(rect.right - rect.left, rect.bottom - rect.top, [&rect](HDC dc) {
    const HDC screen = GetDC(nullptr);
    BitBlt(dc, 0, 0, rect.right - rect.left, rect.bottom - rect.top, screen, rect.left, rect.top, SRCCOPY);
    ReleaseDC(nullptr, screen);
  });
}

bool SavePng(const TPixels& pixels, const std::wstring& path) {
  if (pixels.Empty()) return false;
  std::vector<unsigned char> raw;
  // Each row is a filter byte followed by 3 bytes per pixel, so 100 × 40 gives 40 × 301 = 12040
  // bytes.
  raw.reserve(static_cast<size_t>(pixels.Height) * (1 + 3 * static_cast<size_t>(pixels.Width)));
  for (int y = 0; y < pixels.Height; ++y) {
    raw.push_back(0);  // no filter
    for (int x = 0; x < pixels.Width; ++x) {
      const uint32_t value = pixels.At(x, y);
      raw.push_back(static_cast<unsigned char>(value >> 16));
      raw.push_back(static_cast<unsigned char>(value >> 8));
      raw.push_back(static_cast<unsigned char>(value));
    }
  }
  // compressBound gives the worst-case size. compress2 writes a zlib stream, the form IDAT holds,
  // and sets packedSize to the real length.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<unsigned char> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  PutBigEndian(header, static_cast<uint32_t>(pixels.Width));
  PutBigEndian(header, static_cast<uint32_t>(pixels.Height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit RGB, deflate, no filter, no interlace
  PutChunk(file, "IHDR", header);
  PutChunk(file, "IDAT", packed);
  PutChunk(file, "IEND", {});

  FILE* out = _wfopen(path.c_str(), L"wb");
  if (out == nullptr) return false;
  const bool written = fwrite(file.data(), 1, file.size(), out) == file.size();
  // fclose is checked too, since buffered bytes may only fail to reach the file when it flushes.
  return fclose(out) == 0 && written;
}

}  // namespace vcltest
