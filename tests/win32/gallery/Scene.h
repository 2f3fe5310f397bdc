#pragma once
// One picture of the gallery: a window of a given size (in 96-DPI pixels) filled with controls.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Capture.h"
#include "Vcl/Font.h"
#include "win32/Vcl/Control.h"

namespace gallery {

// What a scene leaves alive while it is on the screen: its controls, menus, timers.
struct TSceneObjects {
  std::vector<std::shared_ptr<void>> Keep;
  template <class T>
  T* Add(std::unique_ptr<T> object) {
    T* raw = object.get();
    Keep.push_back(std::shared_ptr<T>(std::move(object)));
    return raw;
  }
};

struct TScene {
  std::wstring Name;  // the PNG's file name without extension
  int Width = 0;      // 96-DPI pixels; 0 × 0: no host window (the scene makes its own windows)
  int Height = 0;
  // Fills the host window (its client area is Width × Height, scaled to the DPI).
  std::function<void(HWND host, TSceneObjects& objects)> Build;
  // Takes the picture itself instead of the host window's screen rectangle (a popup menu is a
  // window of its own in a modal loop); empty = the host window as it shows.
  std::function<vcltest::TPixels(HWND host, TSceneObjects& objects)> Capture;
};

// Every scene, in the order the gallery takes them; each control's file adds its own.
std::vector<TScene>& Scenes();

struct TSceneRegistration {
  explicit TSceneRegistration(TScene scene) { Scenes().push_back(std::move(scene)); }
};

// 96-DPI pixels in the system DPI's pixels.
int Scaled(int px);

// The host window and the popup menu that openMenu opens (it returns when the menu closes), as one
// picture of the screen; the menu is closed once it is taken.
vcltest::TPixels CaptureWithOpenMenu(HWND host, const std::function<void()>& openMenu);

// The theme's face (the embedded font) at a height and colour.
inline vcl::TFontDesc ThemeFont(int32_t height, vcl::TColor color) {
  vcl::TFontDesc font;
  font.Height = height;
  font.Color = color;
  return font;
}

// The controls a scene keeps on its window, in the order they were added.
struct TSceneControls {
  std::vector<vcl::win::TControlPtr<vcl::win::TControl>> Items;
};

// A control on the host as the pages show one: on the page's background, with the font, the
// bounds and the caption.
template <class T>
T& AddControl(TSceneControls& controls, HWND host, const vcl::TRect& bounds, const vcl::TFontDesc& font,
              const char16_t* caption) {
  auto control = vcl::win::Create<T>(host);
  control->SetBackgroundColor(0xFAFAFA);
  control->SetFont(font);
  control->SetBounds(bounds);
  control->SetCaption(caption);
  T& added = *control;
  controls.Items.push_back(std::move(control));
  return added;
}

}  // namespace gallery
