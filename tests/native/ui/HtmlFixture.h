#pragma once
// A renderer on the recording canvas: characters 10 pixels wide and 20 high (font height -20).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Vcl/Html/Graphics.h"
#include "ui/RecordingCanvas.h"

namespace fakes {

class HtmlFixture : public testing::Test {
 protected:
  HtmlFixture() {
    vcl::TFontDesc font;
    font.Height = -20;
    canvas.SetFont(font);
    canvas.SetTextColor(0x111111);
    canvas.Reset();
  }

  // Lays out and draws; returns the drawn texts.
  std::vector<CanvasCall> Draw(std::u16string_view html, vcl::TRect rect, uint32_t flags = 0,
                               vcl::TOpacity opacity = vcl::kOpaque) {
    canvas.Reset();
    render.DrawHtml(canvas, html, rect, flags, opacity);
    return canvas.DrawnTexts();
  }
  vcl::TRect CalcRect(std::u16string_view html, vcl::TRect rect, uint32_t flags = 0) {
    render.DrawHtmlCalcRect(canvas, html, rect, flags);
    return rect;
  }
  static std::vector<std::u16string> Texts(const std::vector<CanvasCall>& calls) {
    std::vector<std::u16string> texts;
    for (const CanvasCall& call : calls) texts.push_back(call.text);
    return texts;
  }
  // The first child of the root, and so on down the first children.
  vcl::html::THtmlNode* FirstChild(int depth = 1) const {
    vcl::html::THtmlNode* node = render.Root();
    for (int i = 0; i < depth && node != nullptr; ++i) node = node->Items();
    return node;
  }

  RecordingCanvas canvas;
  FakePictureSource pictures;
  vcl::html::THTMLRender render{&pictures};
};

}  // namespace fakes
