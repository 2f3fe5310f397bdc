#pragma once
// TProgressMessages: the road of the engine's notifications to the progress page. The engine calls
// its status handler on its worker thread too, and the page's label, bar and button
// belong to the UI thread: the handler only queues a copy of each notification and wakes this
// object's message window; on the UI thread the records are applied in the order they came, through
// the core's page state (Stub/Frame/ProgressStatus.h).
#include <windows.h>

#include <memory>

#include "Stub/Frame/ProgressMessageQueue.h"
#include "Stub/Frame/ProgressStatus.h"
#include "Utils/Callback.h"
#include "win32/Vcl/Hwnd.h"

namespace stub::win {

// What the notifications change on the page.
class IProgressView {
 public:
  virtual ~IProgressView() = default;
  // The status line's caption (already cut to its sentence).
  virtual void SetStatusText(const std::u16string& caption) = 0;
  virtual void SetProgress(int32_t value) = 0;
  // The installation proper has begun: the page can no longer cancel.
  virtual void DisableCancel() = 0;
};

class TProgressMessages : public vcl::win::THwnd {
 public:
  // clearInstallerRunning: the full installer reported its end (the engine's InstallerRunning).
  TProgressMessages(IProgressView& view, frame::TTextOf textOf, util::TCallback<void()> clearInstallerRunning);
  // Closes the queue.
  ~TProgressMessages() override;

  // The engine's status handler for the page: queues each notification with the engine's state
  // read at that moment. It keeps the queue alive, so a call after Close does nothing.
  util::TCallback<void(const TWMInstallMessage&)> StatusHandler(util::TCallback<int32_t()> installerState) const;
  // No notification is applied or woken for any more (call after clearing the engine's handler).
  void Close();

  // The start of the installation (the core's steps): the downloading text without its percentage,
  // the handler, the engine, the event. False when the engine did not start.
  bool StartInstallation(frame::IProgressInstallation& installation);
  // Applies every waiting notification now (the wake-up message does it too).
  void ApplyPending();

  frame::TProgressPageState& State() { return FState; }
  const frame::TProgressPageState& State() const { return FState; }

 protected:
  void WndProc(vcl::win::TMessage& message) override;

 private:
  void Apply(const frame::TInstallMessageEffect& effect);

  IProgressView& FView;
  frame::TTextOf FTextOf;
  util::TCallback<void()> FClearInstallerRunning;
  frame::TProgressPageState FState;
  std::shared_ptr<frame::TInstallMessageQueue> FQueue;
};

}  // namespace stub::win
