/*
 * Exercises the tray icon's logic without a shell. TTrayCallback turns numeric notification codes
 * into calls on an ITrayIconEvents sink, and RecordingEvents logs those calls as strings so each
 * test can compare the whole order of events. Further tests cover re-adding the icon after a shell
 * restart, how hints are cut and stripped of tags, the hint built from the page state, and the
 * tray menu's items, captions, visibility and dispatch. Texts come from kTexts through TextOf, or
 * from the localizer for each shipped language.
 */
#include "Vcl/TrayIcon.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using vcl::TMainTrayState;
using vcl::TMenu;
using vcl::TMenuItem;
using vcl::TMouseButton;
namespace tray = vcl::tray;

namespace {

// Each callback appends a short tag to log, so one vector records both what fired and in what
// order; whilePopupOpen runs inside ShowPopup to act while the popup is open.
class RecordingEvents : public vcl::ITrayIconEvents {
 public:
  void MouseDown(TMouseButton b) override { log.push_back("down" + Name(b)); }
  void MouseUp(TMouseButton b) override { log.push_back("up" + Name(b)); }
  void Click() override { log.push_back("click"); }
  void DblClick() override { log.push_back("dblclick"); }
  void BaloonClick() override { log.push_back("balloon"); }
  bool PopupHasItems() override { return popupItems; }
  void ForegroundMainWindow() override { log.push_back("foreground"); }
  void ShowPopup() override {
    log.push_back("popup");
    if (whilePopupOpen) whilePopupOpen();
  }
  void DefaultHandling() override { log.push_back("default"); }
  void PopupClosed() override { log.push_back("closed"); }

  std::vector<std::string> log;
  bool popupItems = true;
  std::function<void()> whilePopupOpen;

 private:
  static std::string Name(TMouseButton b) {
    return b == TMouseButton::mbLeft ? "L" : b == TMouseButton::mbRight ? "R" : "M";
  }
};

TEST(TrayCallback, DecodesButtonsAndClicks) {
  vcl::TTrayCallback callback;
  RecordingEvents events;
  // The expected log pairs each code with its event: 513 and 514 are a left press and release, and
  // the release also gives a click; 519 and 520 are a middle press and release with no click; 1029
  // is the balloon click; 512 adds nothing.
  for (uint32_t m : {513u, 514u, 519u, 520u, 1029u, 512u}) callback.Handle(m, events);
  EXPECT_EQ(events.log, (std::vector<std::string>{"downL", "upL", "click", "downM", "upM", "balloon"}));
}

TEST(TrayCallback, ADoubleClickTogglesOnce) {
  vcl::TTrayCallback callback;
  RecordingEvents events;
  // 515 yields dblclick between the two releases, and the release after it logs only upL, so the
  // sequence holds exactly one click and one dblclick.
  for (uint32_t m : {513u, 514u, 515u, 514u}) callback.Handle(m, events);
  EXPECT_EQ(events.log, (std::vector<std::string>{"downL", "upL", "click", "dblclick", "upL"}));
  int toggles = 0;
  for (const std::string& e : events.log) {
    // Exactly one of click and dblclick may toggle, so a double click, which delivers both,
    // toggles the window once.
    if (e == "click" && vcl::MainTrayClickToggles()) ++toggles;
    if (e == "dblclick" && vcl::MainTrayDblClickToggles()) ++toggles;
  }
  EXPECT_EQ(toggles, 1);
  // A later release without a press is no click.
  events.log.clear();
  callback.Handle(514, events);
  EXPECT_EQ(events.log, (std::vector<std::string>{"upL"}));
}

TEST(TrayCallback, RightClickPopsUpOnceEvenWhenReentered) {
  vcl::TTrayCallback callback;
  RecordingEvents events;
  // The nested 516 and 517 are handled while IsPopupShowing is true, so they log foreground and
  // default instead of a second popup; closed follows only once the outer ShowPopup returns.
  events.whilePopupOpen = [&] {
    EXPECT_TRUE(callback.IsPopupShowing());
    callback.Handle(516, events);
    callback.Handle(517, events);  // a second right click while the menu's loop runs
  };
  callback.Handle(516, events);
  callback.Handle(517, events);
  EXPECT_EQ(events.log, (std::vector<std::string>{"downR", "upR", "foreground", "popup", "downR", "upR", "foreground",
                                                  "default", "closed"}));
  EXPECT_FALSE(callback.IsPopupShowing());

  events.log.clear();
  // With popupItems false and no press before it, a lone 517 logs only upR, with no foreground and
  // no popup.
  events.popupItems = false;
  events.whilePopupOpen = nullptr;
  callback.Handle(517, events);
  EXPECT_EQ(events.log, (std::vector<std::string>{"upR"}));
}

TEST(TrayIcon, ShellRestartReAddsAVisibleIcon) {
  constexpr uint32_t created = 0xC123, buttonCreated = 0xC124;
  // A re-add needs the message to equal either registered code and the icon to be visible; an
  // unrelated code or a hidden icon never re-adds.
  EXPECT_TRUE(vcl::TrayIconReAdds(created, created, buttonCreated, true));
  EXPECT_TRUE(vcl::TrayIconReAdds(buttonCreated, created, buttonCreated, true));
  EXPECT_FALSE(vcl::TrayIconReAdds(created, created, buttonCreated, false));
  EXPECT_FALSE(vcl::TrayIconReAdds(0xC125, created, buttonCreated, true));
  // A failed registration (0) must not turn the WM_NULL posted after every popup into a re-add.
  EXPECT_FALSE(vcl::TrayIconReAdds(0, 0, buttonCreated, true));
  EXPECT_TRUE(vcl::MainTrayIconVisible(false));
  EXPECT_FALSE(vcl::MainTrayIconVisible(true));  // /HideTrayIcon
}

TEST(TrayHint, CutAt127WithoutSplittingASurrogatePair) {
  EXPECT_EQ(vcl::TrayHintText(u"short"), u"short");
  const std::u16string long1(200, u'a');
  EXPECT_EQ(vcl::TrayHintText(long1).size(), 127u);
  std::u16string pair(126, u'a');
  pair += u"\U0001F600tail";
  // 126 letters plus a two-unit surrogate pair make 128 units. A cut at 127 would keep a lone high
  // half, so the whole pair and the tail go and 126 units remain.
  EXPECT_EQ(vcl::TrayHintText(pair), std::u16string(126, u'a'));
}

TEST(TrayHint, StripMarkup) {
  EXPECT_EQ(vcl::StripMarkup(u"Setup <font color=\"#f58500\">Gearwise</font> 3 < 4"), u"Setup Gearwise 3 < 4");
  // A "<" with no closing ">" stays as text, while each complete tag is removed even when nothing
  // is left.
  EXPECT_EQ(vcl::StripMarkup(u"a<b"), u"a<b");
  EXPECT_EQ(vcl::StripMarkup(u"<b></b>"), u"");
}

const std::map<std::u16string, std::u16string> kTexts = {
    {u"MSG_MAIN_WINDOW_TITLE", u"Setup — <b>Gearwise</b>"},
    {u"MSG_PROGRESS_STATUS_DOWNLOADING", u"Loading program files... (%s)"},
    {u"MSG_PROGRESS_STATUS_INSTALLING", u"Installing the application... (%s)"},
    {u"MSG_TRAY_MENU_COMMAND_SHOW", u"Show"},
    {u"MSG_TRAY_MENU_COMMAND_HIDE", u"Hide"},
    {u"MSG_TRAY_MENU_COMMAND_PAUSE", u"Pause"},
    {u"MSG_TRAY_MENU_COMMAND_RESUME", u"Resume"},
    {u"MSG_TRAY_MENU_COMMAND_EXIT", u"Exit"},
};
// Unknown keys come back unchanged, so a missing text shows up as its MSG_ key.
std::u16string TextOf(const std::u16string& key) {
  const auto it = kTexts.find(key);
  return it == kTexts.end() ? key : it->second;
}

TEST(MainTrayHint, TitleAndStatusByPageAndState) {
  struct Case {
    TMainTrayState state;
    std::u16string hint;
  } cases[] = {
      {{1, false, true, false, 57}, u"Setup — Gearwise"},  // welcome page: the title alone
      {{1, false, true, true, 57}, u"Setup — Gearwise\rLoading program files... (57%)"},
      {{3, false, true, true, 20}, u"Setup — Gearwise\rLoading program files... (20%)"},
      {{4, false, true, true, 100}, u"Setup — Gearwise\rInstalling the application... (100%)"},
      {{5, false, true, true, 100}, u"Setup — Gearwise"},
      {{1, false, false, true, std::nullopt}, u"Setup — Gearwise"},  // no progress page exists yet
  };
  // States 1 and 3 add the downloading line and state 4 adds the installing line, each after "\r"
  // with the percentage filled in, such as "57%". The first case, the last case and state 5 give
  // only the title, with its tags stripped.
  for (const Case& c : cases) EXPECT_EQ(vcl::MainTrayHint(c.state, TextOf), c.hint);
}

struct TrayMenu {
  TMenu menu;
  int toggles = 0;
  std::vector<uint32_t> commands;
  // The first callback runs for Hide/Show; the second receives a command number, as Exit does with
  // 202 below.
  TrayMenu() {
    vcl::BuildMainTrayMenu(menu, {[this] { ++toggles; }, [this](uint32_t c) { commands.push_back(c); }});
    menu.Relocalize(TextOf);
  }
  // Item dereferences Find's result, so each name it is given must be an item of the menu.
  TMenuItem& Item(std::u16string_view name) { return *menu.Find(name); }
};

TEST(MainTrayMenu, ItemsInOrderWithKeysAsNames) {
  TrayMenu t;
  ASSERT_EQ(t.menu.Count(), 6);
  EXPECT_EQ(t.menu.GetItem(0)->Name(), tray::kHideShowItem);
  EXPECT_TRUE(t.menu.GetItem(0)->Default());
  EXPECT_TRUE(t.menu.GetItem(1)->IsSeparator());
  EXPECT_EQ(t.menu.GetItem(2)->Caption(), u"Pause");
  EXPECT_FALSE(t.menu.GetItem(2)->Visible());
  EXPECT_EQ(t.menu.GetItem(3)->Caption(), u"Resume");
  EXPECT_TRUE(t.menu.GetItem(4)->IsSeparator());
  EXPECT_FALSE(t.menu.GetItem(4)->Visible());
  EXPECT_EQ(t.menu.GetItem(5)->Caption(), u"Exit");

  // A language switch re-texts the items by their keys.
  t.menu.Relocalize([](const std::u16string& key) { return key == u"MSG_TRAY_MENU_COMMAND_EXIT" ? u"Beenden" : key; });
  EXPECT_EQ(t.Item(tray::kExitKey).Caption(), u"Beenden");

  // Dispatch comes after Rebuild and reaches each item by its Id: Hide/Show bumps toggles once,
  // and Exit records 202.
  t.menu.Rebuild();
  t.menu.Dispatch(t.Item(tray::kHideShowItem).Id());
  t.menu.Dispatch(t.Item(tray::kExitKey).Id());
  EXPECT_EQ(t.toggles, 1);
  EXPECT_EQ(t.commands, (std::vector<uint32_t>{202}));
}

TEST(MainTrayMenu, UpdateFollowsStateAndDialog) {
  struct Case {
    int32_t state;
    bool dialog;
    // Read row by row: state 1 shows Pause, states 2 and 3 show Resume (enabled only in 3), and
    // states 0 and 4 hide both and the separator. An open dialog disables whichever command is
    // shown, plus Hide/Show and Exit.
    bool pauseVisible, pauseEnabled, resumeVisible, resumeEnabled, separator, othersEnabled;
  } cases[] = {
      {0, false, false, true, false, false, false, true},
      {1, false, true, true, false, false, true, true},
      {1, true, true, false, false, false, true, false},
      {2, false, false, true, true, false, true, true},  // stop requested: Resume shown, disabled
      {3, false, false, true, true, true, true, true},
      {3, true, false, false, true, false, true, false},
      {4, false, false, true, false, false, false, true},
  };
  for (const Case& c : cases) {
    TrayMenu t;
    t.menu.Rebuild();
    vcl::UpdateMainTrayMenu(t.menu, {c.state, c.dialog, true, true, 0}, TextOf);
    // The trace value is the state times ten plus the dialog flag, so 31 marks state 3 with a
    // dialog open.
    SCOPED_TRACE(c.state * 10 + c.dialog);
    EXPECT_EQ(t.Item(tray::kPauseKey).Visible(), c.pauseVisible);
    EXPECT_EQ(t.Item(tray::kPauseKey).Enabled(), c.pauseEnabled);
    EXPECT_EQ(t.Item(tray::kResumeKey).Visible(), c.resumeVisible);
    EXPECT_EQ(t.Item(tray::kResumeKey).Enabled(), c.resumeEnabled);
    EXPECT_EQ(t.Item(tray::kSeparator1).Visible(), c.separator);
    EXPECT_EQ(t.Item(tray::kHideShowItem).Enabled(), c.othersEnabled);
    EXPECT_EQ(t.Item(tray::kExitKey).Enabled(), c.othersEnabled);
  }
  // A silent run: no Show item (the form never shows), no separator under it; pause and exit stay.
  {
    TrayMenu t;
    t.menu.Rebuild();
    TMainTrayState silent{1, false, false, false, std::nullopt};
    // canShowWindow is set apart from the five leading values.
    silent.canShowWindow = false;
    vcl::UpdateMainTrayMenu(t.menu, silent, TextOf);
    EXPECT_FALSE(t.Item(tray::kHideShowItem).Visible());
    EXPECT_FALSE(t.Item(tray::kSeparator0).Visible());
    EXPECT_TRUE(t.Item(tray::kPauseKey).Visible());
    EXPECT_TRUE(t.Item(tray::kExitKey).Visible());
    EXPECT_FALSE(vcl::MainTrayClickToggles(false));
  }
  TrayMenu t;
  // The third value picks the caption: true gives Hide, false gives Show.
  vcl::UpdateMainTrayMenu(t.menu, {1, false, true, false, 0}, TextOf);
  EXPECT_EQ(t.Item(tray::kHideShowItem).Caption(), u"Hide");
  vcl::UpdateMainTrayMenu(t.menu, {1, false, false, false, 0}, TextOf);
  EXPECT_EQ(t.Item(tray::kHideShowItem).Caption(), u"Show");
}

}  // namespace

#include "Project/Localizer.h"
#include "Project/Settings.h"
#include "fakes/FakeRegistry.h"
#include "fakes/LanguageResources.h"
#include "fakes/ScriptedLocale.h"

namespace {

// The tray's texts in every shipped language: every key resolves, the status line carries the
// percentage, no markup is left, and a language switch re-texts the items by their keys.
TEST(MainTrayTexts, EveryShippedLanguage) {
  fakes::FakeResources resources;
  fakes::AddShippedLanguageResources(resources);
  fakes::ScriptedLocale locale;
  fakes::RecordingMessages messages;
  std::u16string previousExit;
  TrayMenu t;
  // One TrayMenu serves every language, so each pass re-texts captions left over from the previous
  // language.
  for (const auto& code : fakes::ShippedLanguages()) {
    SCOPED_TRACE(project::utils::ToUtf8(code));
    fakes::FakeRegistry registry;
    // Each language gets a fresh registry naming it, and the localizer is closed with Done before
    // the next Init.
    project::settings::WriteLanguage(registry, code);
    project::TLocalizer::Init({&resources, &locale, &messages, &registry, nullptr}, {});
    const auto table = project::TLocalizer::GetStringsTable();
    const vcl::TTextOf textOf = [&table](const std::u16string& key) { return table->GetValueByName(key); };

    t.menu.Relocalize(textOf);
    vcl::UpdateMainTrayMenu(t.menu, {1, false, true, true, 57}, textOf);
    for (int32_t i = 0; i < t.menu.Count(); ++i) {
      const std::u16string& caption = t.menu.GetItem(i)->Caption();
      EXPECT_FALSE(caption.empty());
      EXPECT_EQ(caption.find(u"MSG_"), std::u16string::npos);
    }
    const std::u16string exit = t.Item(tray::kExitKey).Caption();
    // Differing from the previous language's caption shows that Relocalize replaced the old text.
    EXPECT_NE(exit, previousExit);
    previousExit = exit;

    for (int32_t state : {1, 4}) {
      // The hint is checked after TrayHintText, the form in which the tray receives it.
      const std::u16string hint = vcl::TrayHintText(vcl::MainTrayHint({state, false, true, true, 57}, textOf));
      EXPECT_NE(hint.find(u"57%"), std::u16string::npos);
      EXPECT_NE(hint.find(u'\r'), std::u16string::npos);
      EXPECT_EQ(hint.find(u"%s"), std::u16string::npos);
      EXPECT_EQ(hint.find(u'<'), std::u16string::npos);
      EXPECT_EQ(hint.find(u"MSG_"), std::u16string::npos);
    }
    project::TLocalizer::Done();
  }
}

}  // namespace
