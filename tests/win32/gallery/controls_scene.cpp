// The standard controls in their states: buttons (normal, disabled, mouse over, pressed), check
// boxes (unchecked and checked, normal and disabled), progress bars at 0, 57 and 100 per cent and
// a picture. Mouse over and pressed need the real pointer over the control, so each has a scene.
#include "Scene.h"
#include "win32/Vcl/Button.h"
#include "win32/Vcl/CheckBox.h"
#include "win32/Vcl/Image.h"
#include "win32/Vcl/ProgressBar.h"

namespace gallery {
namespace {

using vcl::win::Create;
using vcl::win::TButton;
using vcl::win::TCheckBox;
using vcl::win::TControl;
using vcl::win::TControlPtr;

struct TControls {
  std::vector<TControlPtr<TControl>> Items;
};

template <class T, class... Args>
T& Add(TControls& controls, vcl::TRect bounds, Args&&... args) {
  auto control = Create<T>(std::forward<Args>(args)...);
  control->SetBackgroundColor(0xFAFAFA);
  control->SetBounds(bounds);
  T& added = *control;
  controls.Items.push_back(std::move(control));
  return added;
}

TButton& StartButton(TControls& controls, HWND host, vcl::TRect bounds) {
  auto& button = Add<TButton>(controls, bounds, host);
  button.SetPicture(std::make_unique<vcl::win::TBitmap>(u"BUTTON_GREEN"));
  button.SetFont(ThemeFont(-18, 0xFFFFFF));
  button.SetCaption(u"Start");
  return button;
}

TButton& CancelButton(TControls& controls, HWND host, vcl::TRect bounds) {
  auto& button = Add<TButton>(controls, bounds, host);
  button.SetPicture(std::make_unique<vcl::win::TBitmap>(u"BUTTON_CANCEL"));
  button.SetPictureBorder(3);
  button.SetFont(ThemeFont(-14, 0x000000));
  button.SetCaption(u"Cancel");
  return button;
}

// Buttons and check boxes, normal and disabled.
void BuildControls(HWND host, TSceneObjects& objects) {
  auto& controls = *objects.Add(std::make_unique<TControls>());
  StartButton(controls, host, {16, 16, 232, 61});
  StartButton(controls, host, {16, 72, 232, 117}).SetEnabled(false);
  CancelButton(controls, host, {248, 16, 363, 61});
  CancelButton(controls, host, {248, 72, 363, 117}).SetEnabled(false);
  const char16_t* captions[] = {u"Unchecked", u"Checked", u"Disabled", u"Disabled, checked"};
  for (int i = 0; i < 4; ++i) {
    auto& box = Add<TCheckBox>(controls, vcl::TRect::FromSize(16 + (i % 2) * 180, 132 + (i / 2) * 28, 170, 24), host);
    box.SetFont(ThemeFont(-13, 0x333333));
    box.SetCaption(captions[i]);
    box.SetChecked(i % 2 == 1);
    if (i >= 2) box.SetEnabled(false);
  }
  const int32_t positions[] = {0, 57, 100};
  for (int i = 0; i < 3; ++i) {
    auto& bar = Add<vcl::win::TProgressBar>(controls, vcl::TRect::FromSize(16, 196 + i * 16, 347, 8), host);
    bar.SetBarColor(0x0085F5);
    bar.SetBarBackgroundColor(0xFFFFFF);
    bar.SetPosition(positions[i]);
  }
  auto& picture = Add<vcl::win::TImage>(controls, {380, 16, 500, 136}, host);
  picture.SetPicture(std::make_unique<vcl::win::TBitmap>(u"ICON_PRODUCT"));
}

// One Start and one Cancel button with the pointer over the first; pressed presses it too.
void BuildPointed(HWND host, TSceneObjects& objects, bool pressed) {
  auto& controls = *objects.Add(std::make_unique<TControls>());
  TButton& start = StartButton(controls, host, {16, 16, 232, 61});
  CancelButton(controls, host, {248, 16, 363, 61});
  RECT rect{};
  GetWindowRect(start.Handle(), &rect);
  SetCursorPos((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  const LPARAM centre = MAKELPARAM((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
  SendMessageW(start.Handle(), WM_MOUSEMOVE, 0, centre);
  if (pressed) SendMessageW(start.Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
}

const TSceneRegistration kControls({L"controls", 520, 250, BuildControls, {}});
const TSceneRegistration kHover({L"buttons-mouse-over", 380, 77,
                                  [](HWND host, TSceneObjects& objects) { BuildPointed(host, objects, false); }, {}});
const TSceneRegistration kPressed({L"buttons-pressed", 380, 77,
                                    [](HWND host, TSceneObjects& objects) { BuildPointed(host, objects, true); }, {}});

}  // namespace
}  // namespace gallery
