/*
 * Checks the main form's keyboard model without any window. WelcomeFocusOrder lists a page's
 * focusable controls. NextFocus walks that list by index and wraps around. KeyAction turns a key,
 * its Shift and Alt state and the focus context into one action. AccessibleName, AccessibleRole
 * and AccessibleState give what an accessibility client reads. Focus is passed around as an index
 * into the order, with -1 meaning no focus.
 */
#include "Vcl/MainFormKeyboard.h"

#include <gtest/gtest.h>

using vcl::TFocusKind;
using vcl::TKeyAction;

namespace {

TEST(MainFormKeyboard, TabOrderWrapsAndSkipsWhatCannotTakeFocus) {
  // With these arguments the order has six entries: the language button first, the check box
  // fourth, and the id after wfFirstLink last.
  auto order = vcl::WelcomeFocusOrder(true, true, 2);
  ASSERT_EQ(order.size(), 6u);
  EXPECT_EQ(order[0].Id, vcl::wfLanguageButton);
  EXPECT_EQ(order[3].Kind, TFocusKind::fkCheckBox);
  EXPECT_EQ(order[5].Id, vcl::wfFirstLink + 1);

  // Forward from nothing, through every control, back to the first.
  int32_t focus = -1;
  std::vector<int32_t> visited;
  // Seven forward steps from -1 visit all six indices and then wrap back to 0, so the step past
  // the last entry starts over instead of stopping.
  for (int i = 0; i < 7; ++i) visited.push_back(focus = vcl::NextFocus(order, focus, false));
  EXPECT_EQ(visited, (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 0}));
  // Backward steps wrap too: from index 0, and from no focus at all, Shift+Tab lands on the last
  // index.
  EXPECT_EQ(vcl::NextFocus(order, 0, true), 5);
  EXPECT_EQ(vcl::NextFocus(order, -1, true), 5);

  // The progress page hides the language button; a disabled control is passed by.
  order = vcl::WelcomeFocusOrder(false, false, 2);
  order[2].Enabled = false;  // Cancel
  // In this order index 0 is not visible and the test disables index 2. The expectations also pass
  // over index 5, so only 1, 3 and 4 take focus, and every step, forward or back, wraps among
  // them.
  EXPECT_EQ(vcl::NextFocus(order, -1, false), 1);
  EXPECT_EQ(vcl::NextFocus(order, 1, false), 3);
  EXPECT_EQ(vcl::NextFocus(order, 1, true), 4);
  EXPECT_EQ(vcl::NextFocus(order, 4, false), 1);

  for (auto& item : order) item.Visible = false;
  // When nothing can take focus, and for an empty order, the answer is -1 rather than the old
  // index.
  EXPECT_EQ(vcl::NextFocus(order, 1, false), -1);
  EXPECT_EQ(vcl::NextFocus({}, -1, false), -1);
}

TEST(MainFormKeyboard, KeysToActions) {
  // The context holds the focused control's kind, or none, and a flag that is false in noDefault;
  // with no focus and that flag false, Enter does nothing.
  const vcl::TKeyContext none{std::nullopt, true};
  const vcl::TKeyContext button{TFocusKind::fkButton, true};
  const vcl::TKeyContext box{TFocusKind::fkCheckBox, true};
  const vcl::TKeyContext link{TFocusKind::fkLink, true};
  const vcl::TKeyContext language{TFocusKind::fkDropDownButton, true};
  const vcl::TKeyContext noDefault{std::nullopt, false};
  struct Case {
    uint32_t key;
    bool shift, alt;
    vcl::TKeyContext context;
    TKeyAction action;
  } cases[] = {
      {vcl::kVkTab, false, false, none, TKeyAction::kaFocusNext},
      {vcl::kVkTab, true, false, button, TKeyAction::kaFocusPrevious},
      {vcl::kVkTab, false, true, button, TKeyAction::kaNone},  // Alt+Tab is the system's
      {vcl::kVkReturn, false, false, none, TKeyAction::kaDefaultButton},
      {vcl::kVkReturn, false, false, box, TKeyAction::kaDefaultButton},
      {vcl::kVkReturn, false, false, button, TKeyAction::kaActivateFocused},  // Enter on Cancel is Cancel
      {vcl::kVkReturn, false, false, link, TKeyAction::kaActivateFocused},
      {vcl::kVkReturn, false, false, language, TKeyAction::kaOpenMenu},
      {vcl::kVkReturn, false, false, noDefault, TKeyAction::kaNone},
      {vcl::kVkSpace, false, false, box, TKeyAction::kaActivateFocused},
      {vcl::kVkSpace, false, false, none, TKeyAction::kaNone},
      {vcl::kVkSpace, false, true, button, TKeyAction::kaSystemMenu},
      {vcl::kVkEscape, false, false, button, TKeyAction::kaCloseRequest},
      {vcl::kVkDown, false, false, language, TKeyAction::kaOpenMenu},
      {vcl::kVkDown, false, true, language, TKeyAction::kaOpenMenu},
      {vcl::kVkDown, false, false, button, TKeyAction::kaNone},
      {vcl::kVkF4, false, false, language, TKeyAction::kaOpenMenu},
      {vcl::kVkF4, false, true, language, TKeyAction::kaNone},  // Alt+F4 stays the system's close
      {'A', false, false, button, TKeyAction::kaNone},
  };
  // The rows carry no label, so each failure message names the key and its modifiers.
  for (const Case& c : cases)
    EXPECT_EQ(vcl::KeyAction(c.key, c.shift, c.alt, c.context), c.action)
        << "key " << c.key << (c.shift ? " shift" : "") << (c.alt ? " alt" : "");
}

TEST(MainFormKeyboard, AccessibleNamesRolesAndStates) {
  EXPECT_EQ(vcl::AccessibleName(u"Click to install"), u"Click to install");
  // Tags are dropped, a br tag counts as a break between words, and the doubled blank inside the
  // text collapses to one.
  EXPECT_EQ(vcl::AccessibleName(u"<font style=\"font-height: -26\">Get the latest drivers for </font>"
                                u"<font style=\"color: #f58500\">HP LaserJet</font><br>Fast and  safe"),
            u"Get the latest drivers for HP LaserJet Fast and safe");
  EXPECT_EQ(vcl::AccessibleName(u"Lumivane</br>Gearwise"), u"Lumivane Gearwise");
  EXPECT_EQ(vcl::AccessibleName(u"<b>Bold</b>text"), u"Boldtext");  // inline tags join
  // Carriage returns, line feeds and tabs count as blanks: each run becomes one space and both
  // ends are trimmed.
  EXPECT_EQ(vcl::AccessibleName(u"  a\r\n\tb  "), u"a b");
  EXPECT_EQ(vcl::AccessibleName(u"3 < 4"), u"3 < 4");  // no closing bracket: kept
  EXPECT_EQ(vcl::AccessibleName(u"<br><br>"), u"");

  EXPECT_EQ(vcl::AccessibleRole(TFocusKind::fkButton), vcl::kRolePushButton);
  EXPECT_EQ(vcl::AccessibleRole(TFocusKind::fkCheckBox), vcl::kRoleCheckButton);
  EXPECT_EQ(vcl::AccessibleRole(TFocusKind::fkLink), vcl::kRoleLink);
  EXPECT_EQ(vcl::AccessibleRole(TFocusKind::fkDropDownButton), vcl::kRoleButtonMenu);
  // State bits combine: a focused, checked check box reports focusable, focused and checked
  // together.
  EXPECT_EQ(vcl::AccessibleState(TFocusKind::fkCheckBox, true, true, true),
            vcl::kStateFocusable | vcl::kStateFocused | vcl::kStateChecked);
  // With the first flag false the only state is unavailable, even though the last flag is set.
  EXPECT_EQ(vcl::AccessibleState(TFocusKind::fkButton, false, false, true), vcl::kStateUnavailable);
  // Only the has-popup bit is masked out and checked, so other bits may be set alongside it.
  EXPECT_EQ(vcl::AccessibleState(TFocusKind::fkDropDownButton, true, false, false) & vcl::kStateHasPopup,
            vcl::kStateHasPopup);
}

}  // namespace
