// The toolkit under load: a form full of controls (buttons, check boxes, labels with and without
// markup, progress bars, pictures) painted again and again, and the GDI objects each kind of
// control holds while it is shown. Prints one "name value" line per figure; scripts/bench.sh runs it.
//
//   toolkit_bench.exe [repaints]
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "GdiObjects.h"
#include "Pump.h"
#include "Win32ResourceStore.h"
#include "win32/Vcl/Button.h"
#include "win32/Vcl/CheckBox.h"
#include "win32/Vcl/EmbeddedFont.h"
#include "win32/Vcl/Form.h"
#include "win32/Vcl/HtmlLabel.h"
#include "win32/Vcl/Image.h"
#include "win32/Vcl/Labels.h"
#include "win32/Vcl/ProgressBar.h"

namespace {

using vcl::win::Create;
using vcl::win::TControl;
using vcl::win::TControlPtr;

using TControls = std::vector<TControlPtr<TControl>>;
// Makes one control of a kind on the form, at a place in a grid cell.
using TMaker = std::function<TControlPtr<TControl>(HWND form, vcl::TRect cell)>;

vcl::TFontDesc Font(int32_t height, vcl::TColor color) {
  vcl::TFontDesc font;
  font.Height = height;
  font.Color = color;
  return font;
}

template <class T>
TControlPtr<TControl> Place(TControlPtr<T> control, vcl::TRect cell) {
  control->SetBackgroundColor(0xFAFAFA);
  control->SetBounds(cell);
  return TControlPtr<TControl>(control.release());
}

struct TKind {
  const char* Name;
  TMaker Make;
};

const TKind kKinds[] = {
    {"button",
     [](HWND form, vcl::TRect cell) {
       auto button = Create<vcl::win::TButton>(form);
       button->SetPicture(std::make_unique<vcl::win::TBitmap>(u"BUTTON_GREEN"));
       button->SetFont(Font(-18, 0xFFFFFF));
       button->SetCaption(u"Start");
       return Place(std::move(button), cell);
     }},
    {"check_box",
     [](HWND form, vcl::TRect cell) {
       auto box = Create<vcl::win::TCheckBox>(form);
       box->SetFont(Font(-13, 0x333333));
       box->SetCaption(u"Also install the helper");
       box->SetChecked(true);
       return Place(std::move(box), cell);
     }},
    {"label",
     [](HWND form, vcl::TRect cell) {
       auto label = Create<vcl::win::TLabel>(form);
       label->SetFont(Font(-14, 0x000000));
       label->SetCaption(u"Setup downloads and installs the latest version");
       return Place(std::move(label), cell);
     }},
    {"html_label",
     [](HWND form, vcl::TRect cell) {
       auto label = Create<vcl::win::THtmlLabel>(form);
       label->SetFont(Font(-12, 0x555555));
       label->SetWordWrap(true);
       label->SetCaption(u"By clicking Start you accept the <a href=\"https://lumivane.com/eula\">licence</a> "
                         u"and the <b>privacy notice</b>.");
       return Place(std::move(label), cell);
     }},
    {"progress_bar",
     [](HWND form, vcl::TRect cell) {
       auto bar = Create<vcl::win::TProgressBar>(form);
       bar->SetBarColor(0x0085F5);
       bar->SetBarBackgroundColor(0xFFFFFF);
       bar->SetPosition(57);
       return Place(std::move(bar), {cell.Left, cell.Top + 10, cell.Right, cell.Top + 18});
     }},
    {"image",
     [](HWND form, vcl::TRect cell) {
       auto image = Create<vcl::win::TImage>(form);
       image->SetPicture(std::make_unique<vcl::win::TBitmap>(u"ICON_PRODUCT"));
       image->SetAutoWidth(false);
       image->SetAutoHeight(false);
       image->SetStretch(true);
       return Place(std::move(image), cell);
     }},
};

constexpr int32_t kColumns = 4;
constexpr int32_t kCellWidth = 130;
constexpr int32_t kCellHeight = 40;

vcl::TRect Cell(int32_t index) {
  return vcl::TRect::FromSize(8 + (index % kColumns) * (kCellWidth + 6), 42 + (index / kColumns) * (kCellHeight + 4),
                              kCellWidth, kCellHeight);
}

void PaintNow(HWND form) {
  RedrawWindow(form, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

double Milliseconds(LARGE_INTEGER from, LARGE_INTEGER to) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return 1000.0 * static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Median time of one whole repaint of a 551 × 300 form holding every kind of control.
void PaintTime(int repaints) {
  auto form = Create<vcl::win::TCustomForm>(nullptr);
  form->SetBounds(40, 40, 551, 300);
  TControls controls;
  for (int32_t i = 0; i < 24; ++i) controls.push_back(kKinds[i % std::size(kKinds)].Make(form->Handle(), Cell(i)));
  form->Show();
  vcltest::PumpFor(200);
  std::vector<double> times;
  for (int i = 0; i < repaints; ++i) {
    LARGE_INTEGER start, end;
    QueryPerformanceCounter(&start);
    PaintNow(form->Handle());
    GdiFlush();
    QueryPerformanceCounter(&end);
    times.push_back(Milliseconds(start, end));
    vcltest::PumpPending();
  }
  std::sort(times.begin(), times.end());
  printf("form_paint_controls %zu\n", controls.size());
  printf("form_paint_median_ms %.3f\n", times[times.size() / 2]);
  printf("form_paint_p90_ms %.3f\n", times[times.size() * 9 / 10]);
  controls.clear();
  form.reset();
  vcltest::PumpIdle();
}

// GDI objects that 20 shown controls of a kind hold, per control, and what is left after they go.
void GdiPerControl() {
  auto form = Create<vcl::win::TCustomForm>(nullptr);
  form->SetBounds(40, 40, 551, 300);
  form->Show();
  vcltest::PumpFor(100);
  constexpr int32_t kCount = 20;
  for (const TKind& kind : kKinds) {
    const size_t before = vcltest::CountGdiObjects();
    TControls controls;
    for (int32_t i = 0; i < kCount; ++i) controls.push_back(kind.Make(form->Handle(), Cell(i)));
    PaintNow(form->Handle());
    vcltest::PumpFor(50);
    const size_t shown = vcltest::CountGdiObjects();
    controls.clear();
    vcltest::PumpIdle();
    const size_t after = vcltest::CountGdiObjects();
    printf("gdi_objects_per_%s %.2f\n", kind.Name, (static_cast<double>(shown) - static_cast<double>(before)) / kCount);
    printf("gdi_objects_left_after_%s %lld\n", kind.Name,
           static_cast<long long>(after) - static_cast<long long>(before));
  }
  form.reset();
  vcltest::PumpIdle();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  const int repaints = argc > 1 ? std::max(1, _wtoi(argv[1])) : 200;
  SetProcessDPIAware();
  win32::Win32ResourceStore resources;
  const vcl::win::TEmbeddedFont font(resources);
  PaintTime(repaints);
  GdiPerControl();
  return 0;
}
