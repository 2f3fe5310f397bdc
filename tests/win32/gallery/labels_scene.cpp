// Labels: alignments, the end ellipsis, word wrap, an icon beside the text, and HTML captions with
// bold, colour and links.
#include "Scene.h"
#include "win32/Vcl/HtmlLabel.h"
#include "win32/Vcl/Labels.h"

namespace gallery {
namespace {

using vcl::THorizontalAlign;
using vcl::TVerticalAlign;
using vcl::win::THtmlLabel;
using vcl::win::TLabel;

template <class T>
T& Add(TSceneControls& labels, HWND host, const char16_t* caption, vcl::TRect bounds, int32_t fontHeight = -14) {
  return AddControl<T>(labels, host, bounds, ThemeFont(fontHeight, 0x333333), caption);
}

void BuildLabels(HWND host, TSceneObjects& objects) {
  auto& labels = *objects.Add(std::make_unique<TSceneControls>());
  Add<TLabel>(labels, host, u"Left aligned", {16, 12, 196, 36});
  Add<TLabel>(labels, host, u"Centred", {16, 40, 196, 64}).SetHorizontalAlign(THorizontalAlign::haCenter);
  Add<TLabel>(labels, host, u"Right aligned", {16, 68, 196, 92}).SetHorizontalAlign(THorizontalAlign::haRigh);
  Add<TLabel>(labels, host, u"A caption far too long for its label ends with dots", {16, 96, 196, 120});
  auto& wrapped = Add<TLabel>(labels, host, u"A longer caption wraps onto the next lines of its label, word by word.",
                              {16, 124, 196, 184});
  wrapped.SetWordWrap(true);
  wrapped.SetVerticalAlign(TVerticalAlign::vaTop);
  auto& language = Add<TLabel>(labels, host, u"English", {16, 190, 196, 218});
  language.Icon().SetIconResource(u"MAINICON");
  language.Icon().SetHorizontalAlign(THorizontalAlign::haRigh);
  language.Icon().SetIconMargin({6, 0, 0, 0});
  language.SetAutoWidth(true);

  Add<THtmlLabel>(labels, host, u"Welcome to <b>Gearwise</b> Setup", {220, 12, 520, 40}, -18);
  Add<THtmlLabel>(labels, host, u"Drivers for your <font style=\"color: #f58500\">printer</font>", {220, 44, 520, 72}, -18);
  auto& licence = Add<THtmlLabel>(
      labels, host,
      u"By clicking Start you accept the <a href=\"https://www.lumivane.com/eula\">licence agreement</a> and the "
      u"<a href=\"https://www.lumivane.com/privacy\">privacy policy</a>.",
      {220, 80, 520, 130}, -13);
  licence.SetWordWrap(true);
  licence.SetLinkOpener([](const std::u16string&) {});
}

const TSceneRegistration kLabels({L"labels", 540, 230, BuildLabels, {}});

}  // namespace
}  // namespace gallery
