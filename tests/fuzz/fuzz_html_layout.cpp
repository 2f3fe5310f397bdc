// Markup laid out, fitted and drawn at a random width with random flags: no crash, no leak, and
// a layout whose work stays within a bound of the text's length.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzChars.h"
#include "Vcl/Html/Graphics.h"
#include "ui/RecordingCanvas.h"

#define CHECK(condition)                                      \
  do {                                                        \
    if (!(condition)) {                                       \
      std::fprintf(stderr, "check failed: %s\n", #condition); \
      std::abort();                                           \
    }                                                         \
  } while (false)

// Header: width (2 bytes), flags, renderer options, font height; then the markup.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 5) return 0;
  const int32_t width = (data[0] | data[1] << 8) % 700;
  const uint8_t flagBits = data[2];
  const uint8_t options = data[3];
  const int32_t fontHeight = static_cast<int8_t>(data[4]) % 48;
  std::u16string text;
  for (size_t i = 5; i < size; ++i) text.push_back(fuzzing::CharOf(data[i]));

  uint32_t flags = 0;
  if (flagBits & 1) flags |= vcl::dtWordBreak;
  if (flagBits & 2) flags |= vcl::dtEndEllipsis;
  if (flagBits & 4) flags |= vcl::dtCenter;
  if (flagBits & 8) flags |= vcl::dtRight;
  if (flagBits & 16) flags |= vcl::dtVCenter;
  if (flagBits & 32) flags |= vcl::dtBottom;

  fakes::RecordingCanvas canvas;
  canvas.recordCalls = false;
  vcl::TFontDesc font;
  font.Height = fontHeight;
  canvas.SelectFont(font);
  fakes::FakePictureSource pictures;
  pictures.Add(u"P", {16, 16});
  pictures.Add(u"W", {900, 3});

  vcl::html::THTMLRender render(&pictures);
  render.SetWordWrapLargeWords(static_cast<vcl::html::THtmlWordWrapLargeWords>(options % 3));
  render.SetLineSpace((options >> 2) % 8 - 4);

  const size_t lengthBound = 6 * text.size() + 64;
  vcl::TRect fitted{3, 5, 3 + width, 205};
  render.DrawHtmlCalcRect(canvas, text, fitted, flags);
  CHECK(render.Lines().size() <= 2 * text.size() + 4);
  CHECK(canvas.extentCalls <= lengthBound + 2 * render.Lines().size());
  CHECK(fitted.Width() >= 0 && fitted.Height() >= 0);

  canvas.extentCalls = 0;
  render.DrawHtml(canvas, text, vcl::TRect{3, 5, 3 + width, 205}, flags, options);
  CHECK(render.Lines().size() <= 2 * text.size() + 4);
  CHECK(canvas.extentCalls <= lengthBound + 2 * render.Lines().size());
  for (int32_t x = 0; x < width + 10; x += 17) {
    if (vcl::html::THtmlNode* node = render.DrawedFragmentAtPosition({x, 15})) {
      node->FilterFragment(vcl::html::TTagType::tagA);
    }
  }
  return 0;
}
