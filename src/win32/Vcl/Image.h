#pragma once
// TImage: a picture (which may be an animated GIF) drawn at its size, centred or stretched; by
// default the control takes the picture's size.
#include <memory>

#include "Bitmap.h"
#include "GraphicControl.h"
#include "Utils/Callback.h"
#include "Vcl/Image.h"

namespace vcl::win {

class TImage : public TGraphicControl {
 public:
  explicit TImage(HWND owner);

  TBitmap& Picture() { return *FPicture; }
  // Takes this picture instead (its redraw requests repaint the image).
  void SetPicture(std::unique_ptr<TBitmap> picture);
  bool Center() const { return FOptions.Center; }
  void SetCenter(bool center);
  bool Stretch() const { return FOptions.Stretch; }
  void SetStretch(bool stretch);

  bool AnimationActive() const { return FPicture->IsAnimating(); }
  bool AnimationRepeat() const { return FPicture->AnimationRepeat(); }
  void SetAnimationRepeat(bool repeat) { FPicture->SetAnimationRepeat(repeat); }
  void StartAnimation() { FPicture->StartAnimation(); }
  void StopAnimation() { FPicture->StopAnimation(); }

  // Called with true when the mouse comes over the image and false when it leaves.
  void SetOnMouseHintEvent(util::TCallback<void(TImage& sender, bool over)> handler) {
    FOnMouseHintEvent = std::move(handler);
  }

 protected:
  const wchar_t* ClassName() const override { return L"TImage"; }
  void CalcSize(ICanvas& canvas, TRect& rect) override;
  void Draw(ICanvas& canvas, const TRect& rect) override;
  // Also: OnMouseHintEvent when the mouse comes and goes.
  void WndProc(TMessage& message) override;

 private:
  TImageOptions Options() const;

  std::unique_ptr<TBitmap> FPicture;
  TImageOptions FOptions;
  util::TCallback<void(TImage&, bool)> FOnMouseHintEvent;
};

}  // namespace vcl::win
