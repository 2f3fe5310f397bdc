#pragma once
// The markup's enumerations and tag table.
#include <array>
#include <cstdint>
#include <string_view>

namespace vcl::html {

enum class TTagType : uint8_t { tagUnknow, tagFont, tagSpan, tagB, tagI, tagU, tagBR, tagImg, tagA };
enum class TNodeFloat : uint8_t { nfAuto, nfLeft, nfDefault };
enum class THtmlFragmentPosition : uint8_t { hfpInline, hfpRelative };
enum class THtmlLineEllipsis : uint8_t { hleNone, hleLineEndEllipsis };
enum class THtmlWordWrapLargeWords : uint8_t { hwwlBreakDirect, hwwlSkipWord, hwwlEndEllipsis };
enum class TRenderMode : uint8_t { rmCalcRect, rmDraw, rmDrawLines };

constexpr size_t kTagTypeCount = 9;

// Tag names by tag type; the unknown type has the empty name.
constexpr std::array<std::u16string_view, kTagTypeCount> HtmlTagNames = {
    u"", u"FONT", u"SPAN", u"B", u"I", u"U", u"BR", u"IMG", u"A"};

constexpr std::u16string_view HtmlTagName(TTagType tag) { return HtmlTagNames[static_cast<size_t>(tag)]; }

// The tag type of an upper-case name; tagUnknow for the empty name and names not in the table.
constexpr TTagType HtmlTagByName(std::u16string_view upperName) {
  for (size_t i = 1; i < kTagTypeCount; ++i) {
    if (HtmlTagNames[i] == upperName) return static_cast<TTagType>(i);
  }
  return TTagType::tagUnknow;
}

}  // namespace vcl::html
