#pragma once
// The outcome of the setup as the main window reports it when it closes: "install_finish" when the
// engine has finished (state 5), "install_cancel" otherwise. The engine may ask the window to close
// more than once at the end of a run (posted after the full installer ended, sent when its worker
// ends), and a log-off may add another close; the outcome is reported with the first close only.
#include <cstdint>

namespace stub {

class TSetupOutcome {
 public:
  // One WM_CLOSE of the main window, with the engine's state at that moment. True when it reported.
  bool OnClose(int32_t installerState);
  bool Reported() const { return reported_; }

 private:
  bool reported_ = false;  // UI thread only
};

}  // namespace stub
