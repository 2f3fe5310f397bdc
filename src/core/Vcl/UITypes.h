#pragma once
// Plain value types shared by the whole UI toolkit: geometry, colours, alignments and cursor ids.
// They mirror the Win32 structures field for field, so the Win32 layer converts them one to one.
#include <cstdint>

namespace vcl {

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

// Left and Top inside, Right and Bottom outside (as a Win32 RECT).
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr TSize Size() const { return {Width(), Height()}; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  // Empty when it has no area (IsRectEmpty).
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // Left <= x < Right and Top <= y < Bottom (PtInRect).
  constexpr bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  constexpr void Offset(int32_t dx, int32_t dy) {
    Left += dx;
    Right += dx;
    Top += dy;
    Bottom += dy;
  }
  static constexpr TRect FromSize(int32_t left, int32_t top, int32_t width, int32_t height) {
    return {left, top, left + width, top + height};
  }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// A colour: 0x00BBGGRR (COLORREF order). A negative value names a system colour, whose index is
// its low byte; -1 (clNone) means "no colour" where a colour is optional.
using TColor = int32_t;
constexpr TColor clNone = -1;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;

constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b) {
  return static_cast<TColor>(r | (uint32_t{g} << 8) | (uint32_t{b} << 16));
}

// The system's colour table (GetSysColor on Windows).
class ISystemColors {
 public:
  virtual ~ISystemColors() = default;
  // The 0x00BBGGRR value of the system colour with this index (COLOR_WINDOW = 5, ...).
  virtual TColor SysColor(int32_t index) const = 0;
};

// The colour to paint with: a negative colour becomes the system colour of its low byte.
inline TColor ResolveColor(TColor color, const ISystemColors& system) {
  if (color >= 0) return color;
  return system.SysColor(static_cast<int32_t>(static_cast<uint32_t>(color) & 0xFF));
}

// Alignments shared by labels and the HTML renderer (values in declaration order).
enum class TVerticalAlign : uint8_t { vaTop, vaCenter, vaBottom };
enum class THorizontalAlign : uint8_t { haLeft, haCenter, haRigh };
enum class TTextEllipsis : uint8_t { teNone, teEndEllipsis, tePathEllipsis, teWordEllipsis };

// Standard mouse cursors, by their Win32 resource ids (IDC_*); 0 means "no cursor".
using TCursorId = int32_t;
constexpr TCursorId crNone = 0;
constexpr TCursorId crArrow = 32512;
constexpr TCursorId crWait = 32514;
constexpr TCursorId crCross = 32515;
constexpr TCursorId crHand = 32649;
constexpr TCursorId crHelp = 32651;

}  // namespace vcl
