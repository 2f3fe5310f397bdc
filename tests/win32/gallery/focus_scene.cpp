// The keyboard focus cue: on the Start button, on a check box, on a licence link and on the
// language button, each as the focused control of its own window (one window has one focus).
#include "Pump.h"
#include "Scene.h"
#include "win32/Vcl/Button.h"
#include "win32/Vcl/CheckBox.h"
#include "win32/Vcl/DropDownMenuButton.h"
#include "win32/Vcl/HtmlLabel.h"

namespace gallery {
namespace {

using vcl::win::TControl;

struct TFocusControls : TSceneControls {
  TControl* Focused = nullptr;
};

// One focused control: the scene's window is its own, so each cue is seen alone.
template <class Build>
void Scene(HWND host, TSceneObjects& objects, Build build) {
  auto& controls = *objects.Add(std::make_unique<TFocusControls>());
  controls.Focused = &build(controls, host);
}

// The focus is given once the window shows (showing it would take it back to the window).
vcltest::TPixels FocusAndCapture(HWND host, TSceneObjects& objects) {
  auto* controls = static_cast<TFocusControls*>(objects.Keep.front().get());
  SetForegroundWindow(host);
  controls->Focused->SetFocusStop(0);
  vcltest::PumpFor(300);
  RECT rect{};
  GetWindowRect(host, &rect);
  return vcltest::CaptureScreen(rect);
}

const TSceneRegistration kStart({L"focus-start-button", 248, 77, [](HWND host, TSceneObjects& objects) {
                                   Scene(host, objects, [](TFocusControls& controls, HWND host) -> TControl& {
                                     auto& start = AddControl<vcl::win::TButton>(controls, host, {16, 16, 232, 61},
                                                                          ThemeFont(-18, 0xFFFFFF), u"Start");
                                     start.SetPicture(std::make_unique<vcl::win::TBitmap>(u"BUTTON_GREEN"));
                                     return start;
                                   });
                                 }, FocusAndCapture});

const TSceneRegistration kCancel({L"focus-cancel-button", 147, 77, [](HWND host, TSceneObjects& objects) {
                                    Scene(host, objects, [](TFocusControls& controls, HWND host) -> TControl& {
                                      auto& cancel = AddControl<vcl::win::TButton>(controls, host, {16, 16, 131, 61},
                                                                            ThemeFont(-14, 0x000000), u"Cancel");
                                      cancel.SetPicture(std::make_unique<vcl::win::TBitmap>(u"BUTTON_CANCEL"));
                                      cancel.SetPictureBorder(3);
                                      return cancel;
                                    });
                                  }, FocusAndCapture});

const TSceneRegistration kCheckBox({L"focus-check-box", 260, 48, [](HWND host, TSceneObjects& objects) {
                                      Scene(host, objects, [](TFocusControls& controls, HWND host) -> TControl& {
                                        auto& box = AddControl<vcl::win::TCheckBox>(controls, host, {16, 12, 244, 36},
                                                                             ThemeFont(-13, 0x333333),
                                                                             u"Also install the helper");
                                        box.SetChecked(true);
                                        return box;
                                      });
                                    }, FocusAndCapture});

const TSceneRegistration kLink({L"focus-link", 340, 60, [](HWND host, TSceneObjects& objects) {
                                  Scene(host, objects, [](TFocusControls& controls, HWND host) -> TControl& {
                                    auto& licence = AddControl<vcl::win::THtmlLabel>(
                                        controls, host, {16, 8, 324, 52}, ThemeFont(-13, 0x333333),
                                        u"By clicking Start you accept the <a href=\"https://www.lumivane.com/eula\">"
                                        u"licence agreement</a> and the <a href=\"https://www.lumivane.com/privacy\">"
                                        u"privacy policy</a>.");
                                    licence.SetWordWrap(true);
                                    licence.SetLinkOpener([](const std::u16string&) {});
                                    // The links exist once the label has been laid out.
                                    RedrawWindow(licence.Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
                                    return licence;
                                  });
                                }, FocusAndCapture});

const TSceneRegistration kLanguage({L"focus-language-button", 120, 48, [](HWND host, TSceneObjects& objects) {
                                      Scene(host, objects, [](TFocusControls& controls, HWND host) -> TControl& {
                                        return AddControl<vcl::win::TDropDownMenuButton>(controls, host, {16, 12, 80, 36},
                                                                                  ThemeFont(-14, 0x333333),
                                                                                  u"English");
                                      });
                                    }, FocusAndCapture});

}  // namespace
}  // namespace gallery
