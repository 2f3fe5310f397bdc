/*
 * Turns the tray icon's callback messages into ITrayIconEvents calls, and fills, updates and
 * describes the setup's tray menu and tooltip. TTrayCallback keeps two flags between calls:
 * whether a press was seen, so a left release clicks only after one, and whether the modal popup
 * is open. UpdateMainTrayMenu finds the items BuildMainTrayMenu added by name and skips any that
 * are missing.
 */
#include "Vcl/TrayIcon.h"

#include <algorithm>

#include "Project/System/Utils.h"

namespace vcl {

namespace {

struct MouseMessage {
  enum class Kind { Down, Up, DoubleClick } kind;
  TMouseButton button;
};

std::optional<MouseMessage> Decode(uint32_t message) {
  // The nine mouse messages 513..521 are laid out as down, up, double click for left, right and
  // middle. For example, 517 gives offset 4, which is kind 4 % 3 = up and button 4 / 3 = right.
  if (message < 513 || message > 521) return std::nullopt;
  const uint32_t offset = message - 513;
  static constexpr TMouseButton kButtons[] = {TMouseButton::mbLeft, TMouseButton::mbRight, TMouseButton::mbMiddle};
  static constexpr MouseMessage::Kind kKinds[] = {MouseMessage::Kind::Down, MouseMessage::Kind::Up,
                                                  MouseMessage::Kind::DoubleClick};
  return MouseMessage{kKinds[offset % 3], kButtons[offset / 3]};
}

}  // namespace

void TTrayCallback::Handle(uint32_t mouseMessage, ITrayIconEvents& events) {
  if (mouseMessage == kNinBalloonUserClick) {
    events.BaloonClick();
    return;
  }
  const std::optional<MouseMessage> mouse = Decode(mouseMessage);
  if (!mouse) return;
  switch (mouse->kind) {
    case MouseMessage::Kind::Down:
      events.MouseDown(mouse->button);
      FMousePressed = true;
      break;
    case MouseMessage::Kind::DoubleClick:
      events.DblClick();
      break;
    case MouseMessage::Kind::Up: {
      events.MouseUp(mouse->button);
      if (mouse->button == TMouseButton::mbRight && events.PopupHasItems()) {
        events.ForegroundMainWindow();
        // ShowPopup is modal, so a right release can arrive while it runs; the flag sends it to
        // default handling instead of opening a second popup.
        if (FIsPopupShowing) {
          events.DefaultHandling();
        } else {
          FIsPopupShowing = true;
          events.ShowPopup();
          FIsPopupShowing = false;
          events.PopupClosed();
        }
      }
      // A click needs its own press: the up after a double click is not one.
      const bool click = FMousePressed && mouse->button == TMouseButton::mbLeft;
      FMousePressed = false;
      if (click) events.Click();
      break;
    }
  }
}

std::u16string TrayHintText(std::u16string_view hint) {
  if (hint.size() <= kTrayHintMaxLength) return std::u16string(hint);
  size_t length = kTrayHintMaxLength;
  const char16_t last = hint[length - 1];
  // Cutting at 127 units can leave a pair's first half at the end; dropping it leaves 126 units.
  if (last >= 0xD800 && last <= 0xDBFF) --length;  // a high surrogate without its partner
  return std::u16string(hint.substr(0, length));
}

std::u16string StripMarkup(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  size_t i = 0;
  // A tag runs from '<' to the next '>'. So "Setup <b>1</b>" becomes "Setup 1", while "a < b"
  // keeps its '<'.
  while (i < text.size()) {
    if (text[i] == u'<') {
      const size_t close = text.find(u'>', i + 1);
      if (close != std::u16string_view::npos) {
        i = close + 1;
        continue;
      }
    }
    result.push_back(text[i++]);
  }
  return result;
}

void BuildMainTrayMenu(TMenu& menu, const TMainTrayMenuEvents& events) {
  auto named = [&menu](std::unique_ptr<TMenuItem> item, std::u16string_view name, bool visible) {
    item->SetName(std::u16string(name));
    item->SetVisible(visible);
    return menu.AddItem(std::move(item));
  };
  // The closures capture events by value, so the click handlers do not refer to the caller's
  // struct.
  auto post = [events](uint32_t command) {
    return [events, command](TMenuItem&) {
      if (events.postCommand) events.postCommand(command);
    };
  };
  TMenuItem* hideShow = named(std::make_unique<TMenuItem>([events](TMenuItem&) {
                                if (events.toggleMainWindow) events.toggleMainWindow();
                              }),
                              tray::kHideShowItem, true);
  hideShow->SetDefault(true);
  named(std::make_unique<TMenuSeparator>(), tray::kSeparator0, true);
  named(std::make_unique<TMenuItem>(post(tray::kCommandPauseResume)), tray::kPauseKey, false);
  named(std::make_unique<TMenuItem>(post(tray::kCommandPauseResume)), tray::kResumeKey, false);
  named(std::make_unique<TMenuSeparator>(), tray::kSeparator1, false);
  named(std::make_unique<TMenuItem>(post(tray::kCommandExit)), tray::kExitKey, true);
}

void UpdateMainTrayMenu(TMenu& menu, const TMainTrayState& state, const TTextOf& textOf) {
  const bool enabled = !state.dialogShown;
  // Records whether Pause or Resume ended up visible, so SEPARATOR1 shows only when one of them
  // does.
  bool pauseOrResume = false;
  if (TMenuItem* pause = menu.Find(tray::kPauseKey)) {
    pause->SetVisible(state.installerState == 1);
    pause->SetEnabled(enabled);
    pauseOrResume = pauseOrResume || pause->Visible();
  }
  if (TMenuItem* resume = menu.Find(tray::kResumeKey)) {
    // Resume shows once a stop is requested (2) but is enabled only when stopped (3) and no dialog
    // is open.
    resume->SetVisible(state.installerState == 2 || state.installerState == 3);
    resume->SetEnabled(state.installerState == 3 && enabled);
    pauseOrResume = pauseOrResume || resume->Visible();
  }
  if (TMenuItem* separator = menu.Find(tray::kSeparator1)) separator->SetVisible(pauseOrResume);
  if (TMenuItem* separator = menu.Find(tray::kSeparator0)) separator->SetVisible(state.canShowWindow);
  if (TMenuItem* hideShow = menu.Find(tray::kHideShowItem)) {
    hideShow->SetVisible(state.canShowWindow);
    hideShow->SetEnabled(enabled);
    if (textOf) {
      hideShow->SetCaption(textOf(std::u16string(state.mainWindowVisible ? tray::kHideKey : tray::kShowKey)));
    }
  }
  if (TMenuItem* exit = menu.Find(tray::kExitKey)) exit->SetEnabled(enabled);
}

bool TrayIconReAdds(uint32_t message, uint32_t taskbarCreated, uint32_t taskbarButtonCreated, bool visible) {
  // A failed registration yields 0, so message 0 is refused rather than matched against it.
  if (!visible || message == 0) return false;
  return message == taskbarCreated || message == taskbarButtonCreated;
}

std::u16string MainTrayHint(const TMainTrayState& state, const TTextOf& textOf) {
  if (!textOf) return {};
  std::u16string hint = StripMarkup(textOf(std::u16string(tray::kTitleKey)));
  // Without a progress page (a silent run) there is no percentage to show.
  if (!state.onProgressPage || !state.progressPercent || state.installerState > 4) return hint;
  // States 1 to 3 show downloading and 4 shows installing. A percent of 57 becomes "57%", passed
  // with the status text to FormatOne and appended after "\r"; a negative percent shows as 0%.
  const std::u16string_view key = state.installerState < 4 ? tray::kDownloadingKey : tray::kInstallingKey;
  const std::u16string percent = project::utils::ToDecimal(static_cast<uint64_t>(std::max(0, *state.progressPercent))) + u"%";
  hint += u"\r";
  hint += project::utils::FormatOne(textOf(std::u16string(key)), percent);
  return hint;
}

}  // namespace vcl
