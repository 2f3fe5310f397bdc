#include "Stub/Frame/ProgressStatus.h"

#include <algorithm>

#include "Project/System/Utils.h"
#include "Stub/uInstaller.h"

namespace stub::frame {

namespace {

bool IsBlankOrControl(char16_t c) { return c <= u' '; }

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlankOrControl(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlankOrControl(text.back())) text.remove_suffix(1);
  return text;
}

bool IsDownloadAction(TInstallActionType action) {
  return action == iatPrepareDownload || action == iatDoneDownload || action == iatDownloading;
}

}  // namespace

std::u16string StatusLineCaption(std::u16string_view text) {
  // Cutting at a "(" that comes before the line break would also cut the full installer's own
  // status ("Copying files (2 of 9)"); the tables' texts put their percentage after any break.
  size_t cut = text.find(u'\r');
  if (cut == std::u16string_view::npos) cut = text.find(u'(');
  if (cut != std::u16string_view::npos) text = text.substr(0, cut);
  return std::u16string(Trim(text));
}

int32_t CalcPercent(int32_t percent) { return std::clamp(percent, 0, 100); }

bool TProgressPageState::TakeStartOnShow() {
  const bool start = FStartOnShowPage;
  FStartOnShowPage = false;
  return start;
}

void TProgressPageState::BeginInstallation(const TTextOf& textOf) {
  SetStatusText(textOf(kStatusDownloadingKey));
  FHasUninstalling = false;
}

TInstallMessageEffect TProgressPageState::InstallMessage(const TInstallMessageRecord& record, const TTextOf& textOf) {
  TInstallMessageEffect effect;
  const TWMInstallMessage& message = record.message;
  // The page can no longer cancel once the installation proper has begun, paused or not.
  if (message.Action < iatPrepareDownload && FCancelEnabled) {
    FCancelEnabled = false;
    effect.disableCancel = true;
  }
  if (record.installerState == isStopRequested || record.installerState == isStopped) {
    effect.statusText = textOf(kStatusPausedKey);
    SetStatusText(*effect.statusText);
    return effect;
  }

  int32_t value = 100;
  if (message.Action == iatPrepareDownload) {
    // A new attempt, or the resume after a pause, begins at 0; the engine then reports only
    // percentages above the last one it reported, so the bar stays where it was meanwhile rather
    // than dropping to 0 and jumping back.
    value = std::max<int32_t>(FProgress, message.Percent);
    FHasUninstalling = false;
  } else if (IsDownloadAction(message.Action)) {
    value = message.Percent;
    FHasUninstalling = false;
  } else if (message.Action == iatUninstall) {
    FHasUninstalling = true;
  }
  FProgress = CalcPercent(value);
  effect.progress = FProgress;

  const std::u16string percent = project::utils::ToDecimal(static_cast<uint64_t>(FProgress)) + u"%";
  std::u16string text;
  switch (message.Action) {
    case iatPrepareInstall:
      text = project::utils::FormatOne(textOf(kStatusInstallInitKey), percent);
      break;
    case iatDoneInstall:
      effect.clearInstallerRunning = true;
      text = textOf(kStatusFinalizingKey);
      break;
    case iatUninstall:
      text = project::utils::FormatOne(textOf(kStatusUninstallingPrevKey), percent);
      break;
    case iatInstall:
      text = project::utils::FormatOne(textOf(kStatusInstallingKey), percent);
      break;
    case iatPrepareDownload:
    case iatDoneDownload:
    case iatDownloading:
      text = project::utils::FormatOne(textOf(kStatusDownloadingKey), percent);
      break;
  }
  if ((message.Action == iatUninstall || message.Action == iatInstall) && !message.Status.empty())
    text = message.Status + u"\n\r" + text;
  if (!text.empty()) {
    SetStatusText(text);
    effect.statusText = std::move(text);
  }
  return effect;
}

bool StartInstallation(TProgressPageState& state, const TTextOf& textOf, IProgressInstallation& installation) {
  state.BeginInstallation(textOf);
  installation.HookStatusHandler();
  if (!installation.StartEngine()) {
    installation.EndProcessWithLastError();
    return false;
  }
  installation.QueueInstallStart();
  return true;
}

}  // namespace stub::frame
