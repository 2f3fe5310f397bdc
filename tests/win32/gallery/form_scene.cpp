// The setup window's frame: a form of 551 × 300 with its icon and title in the caption strip and
// its drop shadow around it.
#include "Scene.h"
#include "win32/Vcl/Form.h"

namespace gallery {
namespace {

using vcl::win::TControlPtr;
using vcl::win::TCustomForm;

struct TFormHolder {
  TControlPtr<TCustomForm> Form;
};

void BuildForm(HWND, TSceneObjects& objects) {
  auto* holder = objects.Add(std::make_unique<TFormHolder>());
  holder->Form = vcl::win::Create<TCustomForm>(nullptr);
  TCustomForm& form = *holder->Form;
  form.Icon().SetResourceID(u"MAINICON");
  form.SetCaption(u"Gearwise Setup");
  form.SetShowCaptionText(true);
  form.SetBounds(40, 40, 551, 300);
  form.Show();
}

vcltest::TPixels CaptureForm(HWND, TSceneObjects& objects) {
  TCustomForm& form = *static_cast<TFormHolder*>(objects.Keep.front().get())->Form;
  RECT rect{};
  GetWindowRect(form.Handle(), &rect);
  if (form.Shadow() != nullptr && IsWindowVisible(form.Shadow()->Handle())) {
    RECT shadow{};
    GetWindowRect(form.Shadow()->Handle(), &shadow);
    UnionRect(&rect, &rect, &shadow);
  }
  return vcltest::CaptureScreen(rect);
}

const TSceneRegistration kForm({L"form", 0, 0, BuildForm, CaptureForm});

}  // namespace
}  // namespace gallery
