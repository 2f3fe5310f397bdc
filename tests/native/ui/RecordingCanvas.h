#pragma once
// A canvas with fixed metrics that records every call, so that UI layout tests are exact:
// every character is |font height| / 2 pixels wide and |font height| pixels high.
// Shared by the UI tests, the fuzz targets and the benchmarks.
#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Vcl/Canvas.h"

namespace fakes {

// A picture of a given size (0 × 0 = empty), named for the test's messages.
class FakePicture : public vcl::IPicture {
 public:
  FakePicture(std::u16string name, vcl::TSize size) : name_(std::move(name)), size_(size) {}
  vcl::TSize Size() const override { return size_; }
  const std::u16string& Name() const { return name_; }

 private:
  std::u16string name_;
  vcl::TSize size_;
};

// Pictures by name; an unknown name gives an empty picture.
class FakePictureSource : public vcl::IPictureSource {
 public:
  void Add(std::u16string name, vcl::TSize size) { sizes_[std::move(name)] = size; }
  std::unique_ptr<vcl::IPicture> LoadPicture(std::u16string_view resourceId) override {
    ++loads;
    const auto it = sizes_.find(std::u16string(resourceId));
    return std::make_unique<FakePicture>(std::u16string(resourceId), it == sizes_.end() ? vcl::TSize{} : it->second);
  }
  int loads = 0;

 private:
  std::map<std::u16string, vcl::TSize> sizes_;
};

class FixedSystemColors : public vcl::ISystemColors {
 public:
  // System colour n is 0x010101 * n, so a test can tell which index was asked for.
  vcl::TColor SysColor(int32_t index) const override { return 0x010101 * index; }
};

struct CanvasCall {
  enum class Kind {
    SelectFont,
    SetTextColor,
    SetBackgroundColor,
    SetBackgroundTransparent,
    TextExtent,
    DrawText,
    FillRect,
    DrawPicture,
    DrawPictureStretched,
    DrawPictureNineSlice
  };
  Kind kind = Kind::SelectFont;
  std::u16string text;  // TextExtent, DrawText; the picture's name for pictures
  vcl::TRect rect;      // DrawText (as passed), FillRect, picture destinations
  vcl::TRect source;    // stretched and nine-slice pictures
  vcl::TPoint at;       // DrawPicture
  uint32_t flags = 0;   // DrawText
  vcl::TOpacity opacity = 0;
  vcl::TColor color = 0;      // SetTextColor, SetBackgroundColor, FillRect
  bool transparent = false;   // SetBackgroundTransparent
  int32_t border = 0;         // nine-slice
  vcl::TFontDesc font;        // SelectFont, and the font selected at a TextExtent or DrawText
  vcl::TColor textColor = 0;  // the text colour at a DrawText
};

class RecordingCanvas : public vcl::ICanvas {
 public:
  using Kind = CanvasCall::Kind;

  // Width and height of one character in a font.
  static int32_t CharWidth(const vcl::TFontDesc& font) { return std::abs(font.Height) / 2; }
  static int32_t CharHeight(const vcl::TFontDesc& font) { return std::abs(font.Height); }

  const vcl::TFontDesc& SelectedFont() const override { return font_; }
  void SelectFont(const vcl::TFontDesc& font) override {
    font_ = font;
    CanvasCall& call = Add(Kind::SelectFont);
    call.font = font;
  }
  vcl::TColor TextColor() const override { return textColor_; }
  void SetTextColor(vcl::TColor color) override {
    textColor_ = color;
    CanvasCall& call = Add(Kind::SetTextColor);
    call.color = color;
  }
  vcl::TColor SetBackgroundColor(vcl::TColor color) override {
    const vcl::TColor previous = backgroundColor_;
    backgroundColor_ = color;
    CanvasCall& call = Add(Kind::SetBackgroundColor);
    call.color = color;

    return previous;
  }
  bool BackgroundTransparent() const override { return transparent_; }
  void SetBackgroundTransparent(bool transparent) override {
    transparent_ = transparent;
    CanvasCall& call = Add(Kind::SetBackgroundTransparent);
    call.transparent = transparent;
  }

  vcl::TSize TextExtent(std::u16string_view text) override {
    if (recordExtents) {
      CanvasCall& call = Add(Kind::TextExtent);
      call.text = std::u16string(text);
      call.font = font_;
    }
    ++extentCalls;
    if (text.empty()) return {};
    return {static_cast<int32_t>(text.size()) * CharWidth(font_), CharHeight(font_)};
  }

  // Measures like DrawTextW: lines end at LF (unless single-line); with dtWordBreak a line also
  // breaks at the last space that keeps it inside the rectangle's width.
  int32_t DrawText(std::u16string_view text, vcl::TRect& rect, vcl::TOpacity opacity, uint32_t flags) override {
    const int32_t w = CharWidth(font_);
    const int32_t h = CharHeight(font_);
    int32_t lines = 0;
    int32_t widest = 0;
    if (!text.empty()) {
      for (std::u16string_view rest = text;;) {
        size_t end = (flags & vcl::dtSingleLine) != 0 ? rest.size() : rest.find(u'\n');
        std::u16string_view line = rest.substr(0, end);
        if ((flags & vcl::dtWordBreak) != 0 && w > 0) {
          const size_t fit = static_cast<size_t>(std::max(1, rect.Width() / w));
          if (line.size() > fit) {
            const size_t space = line.find_last_of(u' ', fit);
            end = (space == std::u16string_view::npos || space == 0) ? fit : space + 1;
            line = rest.substr(0, end);
          }
        }
        ++lines;
        const size_t shown = line.find_last_not_of(u' ');  // trailing spaces take no room
        widest = std::max(widest, static_cast<int32_t>(shown == std::u16string_view::npos ? 0 : shown + 1) * w);
        if (end >= rest.size()) break;
        rest = rest.substr(end + (rest[end] == u'\n' ? 1 : 0));
        if (rest.empty()) break;
      }
    }
    if ((flags & vcl::dtCalcRect) != 0) {
      rect.Right = rect.Left + widest;
      rect.Bottom = rect.Top + lines * h;
      return lines * h;
    }
    CanvasCall& call = Add(Kind::DrawText);
    call.text = std::u16string(text);
    call.rect = rect;
    call.flags = flags;
    call.opacity = opacity;
    call.font = font_;
    call.textColor = textColor_;

    return lines * h;
  }

  void FillRect(const vcl::TRect& rect, vcl::TColor color) override {
    CanvasCall& call = Add(Kind::FillRect);
    call.rect = rect;
    call.color = color;
  }
  void DrawPicture(const vcl::IPicture& picture, vcl::TPoint at, vcl::TOpacity opacity) override {
    CanvasCall& call = Add(Kind::DrawPicture);
    call.text = NameOf(picture);
    call.at = at;
    call.opacity = opacity;
  }
  void DrawPictureStretched(const vcl::IPicture& picture, const vcl::TRect& dest, vcl::TOpacity opacity,
                            const vcl::TRect& source) override {
    CanvasCall& call = Add(Kind::DrawPictureStretched);
    call.text = NameOf(picture);
    call.rect = dest;
    call.source = source;
    call.opacity = opacity;
  }
  void DrawPictureNineSlice(const vcl::IPicture& picture, const vcl::TRect& dest, vcl::TOpacity opacity, int32_t border,
                            const vcl::TRect& source) override {
    CanvasCall& call = Add(Kind::DrawPictureNineSlice);
    call.text = NameOf(picture);
    call.rect = dest;
    call.source = source;
    call.opacity = opacity;
    call.border = border;
  }

  // The recorded calls of one kind, in order.
  std::vector<CanvasCall> Calls(Kind kind) const {
    std::vector<CanvasCall> result;
    for (const CanvasCall& call : calls) {
      if (call.kind == kind) result.push_back(call);
    }
    return result;
  }
  std::vector<CanvasCall> DrawnTexts() const { return Calls(Kind::DrawText); }
  void Reset() {
    calls.clear();
    extentCalls = 0;
  }

  std::vector<CanvasCall> calls;
  bool recordCalls = true;     // off for benchmarks and fuzzing of long texts
  bool recordExtents = false;  // measuring is frequent; record it only when a test asks
  size_t extentCalls = 0;

 private:
  // The new record of a call (a scratch record when recording is off).
  CanvasCall& Add(Kind kind) {
    CanvasCall& call = recordCalls ? calls.emplace_back() : (scratch_ = CanvasCall());
    call.kind = kind;
    return call;
  }
  static std::u16string NameOf(const vcl::IPicture& picture) {
    const auto* fake = dynamic_cast<const FakePicture*>(&picture);
    return fake != nullptr ? fake->Name() : std::u16string();
  }

  CanvasCall scratch_;
  vcl::TFontDesc font_;
  vcl::TColor textColor_ = vcl::clBlack;
  vcl::TColor backgroundColor_ = vcl::clWhite;
  bool transparent_ = false;
};

}  // namespace fakes
