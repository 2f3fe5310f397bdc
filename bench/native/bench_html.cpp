// The HTML label renderer over the shipped texts: layout and drawing (to the recording canvas) of
// every markup message of the six language tables, in the width and font of its label.
#include <chrono>
#include <cstdio>

#include "Vcl/Html/Graphics.h"
#include "ui/RecordingCanvas.h"
#include "ui/ShippedMarkup.h"

namespace {

using Clock = std::chrono::steady_clock;

volatile size_t gSink;

}  // namespace

int main() {
  const auto messages = fakes::ShippedMarkupMessages();
  fakes::RecordingCanvas canvas;
  vcl::html::THTMLRender render;

  const auto runAll = [&](bool draw) {
    for (const fakes::ShippedMarkup& m : messages) {
      vcl::TFontDesc font;
      font.Height = m.fontHeight;
      canvas.SelectFont(font);
      render.SetLineSpace(m.lineSpace);
      vcl::TRect box{0, 0, m.width == 0 ? 551 : m.width, 200};
      if (draw) {
        render.DrawHtml(canvas, m.text, box, m.flags, 255);
      } else {
        render.DrawHtmlCalcRect(canvas, m.text, box, m.flags);
      }
      gSink = render.Lines().size() + canvas.calls.size();
      canvas.Reset();
    }
  };

  const int rounds = 300;
  runAll(true);  // warm-up
  auto start = Clock::now();
  for (int i = 0; i < rounds; ++i) runAll(true);
  const double drawNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
  start = Clock::now();
  for (int i = 0; i < rounds; ++i) runAll(false);
  const double fitNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();

  const double perMessage = static_cast<double>(rounds) * static_cast<double>(messages.size());
  std::printf("HTML label, %zu markup messages of the six tables: layout and draw %.1f us per message; "
              "fitting only %.1f us per message\n",
              messages.size(), drawNs / perMessage / 1000, fitNs / perMessage / 1000);
  return 0;
}
