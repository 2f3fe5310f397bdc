#pragma once
// TProgressMessages: the road of the engine's notifications to the progress page's footer. The
// engine calls its status handler on its worker thread too, and the footer's label, bar and button
// belong to the UI thread: the handler only queues a copy of each notification and wakes this
// object's message window; on the UI thread the records are applied in the order they came, through
// the core's page state (Stub/Frame/ProgressStatus.h).
#include <windows.h>

#include <functional>
#include <memory>

#include "Stub/Frame/ProgressMessageQueue.h"
#include "Stub/Frame/ProgressStatus.h"
#include "win32/Stub/Frame/ProgressFooter.h"
#include "win32/Vcl/Hwnd.h"

namespace stub::win {

class TProgressMessages : public vcl::win::THwnd {
 public:
  // clearInstallerRunning: the full installer reported its end (the engine's InstallerRunning).
  TProgressMessages(TProgressFrameFooter& footer, frame::TTextOf textOf, std::function<void()> clearInstallerRunning);
  // Closes the queue.
  ~TProgressMessages() override;

  // The engine's status handler for the page: queues each notification with the engine's state
  // read at that moment. It keeps the queue alive, so a call after Close does nothing.
  std::function<void(const TWMInstallMessage&)> StatusHandler(std::function<int32_t()> installerState) const;
  // No notification is applied or woken for any more (call after clearing the engine's handler).
  void Close();

  // The start of the installation: the downloading text without its percentage.
  void BeginInstallation();
  // Applies every waiting notification now (the wake-up message does it too).
  void ApplyPending();

  frame::TProgressPageState& State() { return FState; }

 protected:
  void WndProc(vcl::win::TMessage& message) override;

 private:
  void Apply(const frame::TInstallMessageEffect& effect);

  TProgressFrameFooter& FFooter;
  frame::TTextOf FTextOf;
  std::function<void()> FClearInstallerRunning;
  frame::TProgressPageState FState;
  std::shared_ptr<frame::TInstallMessageQueue> FQueue;
};

}  // namespace stub::win
