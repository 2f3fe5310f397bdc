#pragma once
// The progress page's reading of the engine's notifications: which status line, which bar value,
// whether the page can still cancel. The Win32 page applies the result to its footer's label, bar
// and cancel button; everything here is a rule over plain values.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Stub/InstallMessage.h"
#include "Utils/Callback.h"

namespace stub::frame {

// The localized text of a message key (the localizer's table on Windows).
using TTextOf = util::TCallback<std::u16string(std::u16string_view key)>;

// Keys of the status line.
inline constexpr std::u16string_view kStatusDownloadingKey = u"MSG_PROGRESS_STATUS_DOWNLOADING";
inline constexpr std::u16string_view kStatusInstallingKey = u"MSG_PROGRESS_STATUS_INSTALLING";
inline constexpr std::u16string_view kStatusInstallInitKey = u"MSG_PROGRESS_STATUS_INSTALL_INIT";
inline constexpr std::u16string_view kStatusUninstallingPrevKey = u"MSG_PROGRESS_STATUS_UNINSTALLING_PREV";
inline constexpr std::u16string_view kStatusFinalizingKey = u"MSG_PROGRESS_STATUS_FINALIZING";
inline constexpr std::u16string_view kStatusPausedKey = u"MSG_PROGRESS_STATUS_PAUSED";

// The status label's caption for a status text: the text up to its first line break (CR) when it
// has one, otherwise up to its first "(", trimmed of blanks and control characters. The language
// tables write the percentage in parentheses ("Loading program files... (%s)") and the bar shows it;
// a status of the full installer stands before a line break and shows alone, whole.
std::u16string StatusLineCaption(std::u16string_view text);

// The bar value of a percentage: limited to 0..100.
int32_t CalcPercent(int32_t percent);

// One notification as the page received it, with the engine's state at that moment (read by the
// engine's handler, on the thread that notified).
struct TInstallMessageRecord {
  TWMInstallMessage message;
  int32_t installerState = 0;
};

// What the page does for one notification. Fields left empty change nothing.
struct TInstallMessageEffect {
  std::optional<std::u16string> statusText;  // through SetStatusText (cut by StatusLineCaption)
  std::optional<int32_t> progress;           // the bar's position
  bool disableCancel = false;                // an install action: the page can no longer cancel
  bool clearInstallerRunning = false;        // the full installer is finishing
};

// The progress page's own state: the line, the bar, the cancel button, and whether the start is
// still to come. Lives on the UI thread.
class TProgressPageState {
 public:
  // The line before the first status.
  static constexpr std::u16string_view kInitialStatusCaption = u"...";
  // The cancel button's text colour once it is disabled.
  static constexpr int32_t kDisabledCancelFontColor = 0x9F9F9F;

  // Showing the page: true the first time only, when the installation must start. A later show
  // (after a hide) does not start the engine again.
  bool TakeStartOnShow();
  bool StartOnShowPage() const { return FStartOnShowPage; }

  // The start of the installation: the downloading text without its percentage, and no uninstall
  // step seen.
  void BeginInstallation(const TTextOf& textOf);

  // InstallMessage: the effect of one notification. It is also applied to this state.
  TInstallMessageEffect InstallMessage(const TInstallMessageRecord& record, const TTextOf& textOf);

  const std::u16string& StatusCaption() const { return FStatusCaption; }
  void SetStatusText(std::u16string_view text) { FStatusCaption = StatusLineCaption(text); }
  int32_t Progress() const { return FProgress; }
  bool CancelEnabled() const { return FCancelEnabled; }
  bool HasUninstalling() const { return FHasUninstalling; }

 private:
  bool FStartOnShowPage = true;
  bool FHasUninstalling = false;
  bool FCancelEnabled = true;
  int32_t FProgress = 0;
  std::u16string FStatusCaption{kInitialStatusCaption};
};

// StartInstallation's steps, in order, on the services the page reaches.
class IProgressInstallation {
 public:
  virtual ~IProgressInstallation() = default;
  // The engine's status handler becomes the page's.
  virtual void HookStatusHandler() = 0;
  // Installer.Start with the main window; false when it was refused or no worker started.
  virtual bool StartEngine() = 0;
  // Ends the process with the last OS error as its exit code (does not return on Windows).
  virtual void EndProcessWithLastError() = 0;
  // The analytics event "install_start".
  virtual void QueueInstallStart() = 0;
};

// StartInstallation: the first status, the handler, the engine, the event. Returns whether the
// engine started.
bool StartInstallation(TProgressPageState& state, const TTextOf& textOf, IProgressInstallation& installation);

}  // namespace stub::frame
