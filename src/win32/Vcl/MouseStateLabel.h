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

 protected:
  void WndProc(TMessage& message) override;
  void MouseEnter() override;
  void MouseLeave() override;
  TOpacity CaptionOpacity() const override;
};

}  // namespace vcl::win
