#pragma once
// TFormShadow: a form's soft drop shadow, a layered click-through window of its own kept directly
// below the form, grown by the shadow width on every side and cut out where the form is. All
// figures here are device pixels (the form passes its window position and size).
#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "UtilWindow.h"
#include "Vcl/FormShadow.h"

namespace vcl::win {

class TDIBCanvas;

class TFormShadow final : private win32::IMessageReceiver {
 public:
  TFormShadow(HWND form, int32_t shadowWidth, TShadowDirection direction = TShadowDirection::sdCenter);
  ~TFormShadow();
  TFormShadow(const TFormShadow&) = delete;
  TFormShadow& operator=(const TFormShadow&) = delete;

  HWND Handle() const { return FHWND; }
  int32_t ShadowWidth() const { return FShadowWidth; }
  bool Visible() const { return FVisible; }
  void SetVisible(bool visible);
  uint8_t Alpha() const { return FAlpha; }
  void SetAlpha(uint8_t alpha);

  // Keeps the window directly below the form.
  void UpdateZOrder();
  // The form's window moved to (x, y): the shadow follows without being drawn again.
  void UpdatePosition(int32_t x, int32_t y);
  // The form's window has this size: the shadow takes its size and region and is drawn again
  // (nothing happens when its size is already right).
  void UpdateSize(int32_t width, int32_t height);

  // How many times the shadow's picture was made (a move does not make one).
  uint32_t RenderCount() const { return FRenderCount; }

  // Every shadow of the process.
  static const std::vector<TFormShadow*>& AllShadows();

 private:
  static LRESULT CALLBACK ShadowWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void CreateShadowWindow();
  // The window was destroyed by someone else (a display change): made again once the destruction
  // is over, from a posted request.
  void WindowDestroyed();
  void ReceiveMessage(win32::TMessage& message) override;
  void Render();
  void UpdateLayered();

  HWND FHWND = nullptr;
  HWND FForm;
  std::unique_ptr<TDIBCanvas> FShadowBitmap;
  int32_t FShadowWidth;
  bool FVisible = false;
  uint8_t FAlpha = 255;
  TShadowDirection FDirection;
  RECT FStoredRect{};
  uint32_t FRenderCount = 0;
  bool FDestroying = false;
  // Receives the posted re-create requests; lives exactly as long as the object.
  win32::TUtilWindow FRequests;
};

}  // namespace vcl::win
