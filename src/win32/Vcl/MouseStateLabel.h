#pragma once
// The look that follows the mouse, shared by buttons and check boxes: the state their picture
// shows, a repaint whenever the pointer enters, leaves, presses or releases, and a faded caption
// while disabled.
#include "Labels.h"
#include "Vcl/Button.h"

namespace vcl::win {

class TMouseStateLabel : public TLabel {
 public:
  using TLabel::TLabel;

  // Enabled, mouse over and pressed, as the picture shows them.
  TButtonState State() const { return {Enabled(), MouseAtControl(), MouseIsPressed()}; }

  // One keyboard stop (CM_FOCUSSTOPCOUNT), with its cue drawn while focused.

 protected:
  void WndProc(TMessage& message) override;
  TOpacity CaptionOpacity() const override;
  void CreateParams(TWindowParams& params) override;
  void Draw(ICanvas& canvas, const TRect& rect) override;
  // Where the focus cue goes in the client rectangle (the canvas has the control's font): around
  // it by default.
  virtual TRect FocusCueRect(ICanvas&, const TRect& rect) const { return rect; }
};

}  // namespace vcl::win
