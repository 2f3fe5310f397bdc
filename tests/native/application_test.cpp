/*
 * Checks how the stub application starts up, with scripted fakes for the environment, registry,
 * HTTP and locale passed to TStubApplication::Init. A silent start with /HideWindow leaves the
 * window caption empty and never loads the strings table, even after the instance guard has run.
 * An interactive start titles the window and loads the table. Configuration values reach the
 * localized strings, and an unrecognised platform makes Init fail before any language is listed.
 */
#include "Project/Application.h"

#include <gtest/gtest.h>

#include "Stub/StubLifecycle.h"
#include "Stub/uGlobals.h"
#include "fakes/FakeRegistry.h"
#include "fakes/LanguageResources.h"
#include "fakes/ScriptedEnvironment.h"
#include "fakes/ScriptedHttp.h"
#include "fakes/ScriptedLocale.h"

namespace {

// A guard that answers like a machine with the product installed and asks through the localizer.
struct LocalizedGuard : stub::IInstanceGuard {
  bool AnotherInstanceRuns() override { return false; }
  void NotifyRunningInstance() override {}
  void AllowInstanceMessage() override {}
  bool IsProductInstalled() override { return true; }
  // This text comes from the localizer, so if the guard ever asked for it the strings table would
  // be loaded; the silent test checks that it stays unloaded.
  std::u16string UninstallPreviousText() override {
    return project::TLocalizer::GetString(project::MSG_UNINSTALL_PREVIOUS).FValue;
  }
  bool AskYesNo(const std::u16string&) override { return true; }
};

class ApplicationTest : public testing::Test {
 protected:
  void SetUp() override { fakes::AddShippedLanguageResources(resources); }
  // The localizer keeps its state in statics, so Done runs after every test to keep one test's
  // table and languages out of the next.
  void TearDown() override { project::TLocalizer::Done(); }

  bool Start(const std::u16string& commandLine) {
    environment.commandLine = commandLine;
    // The license test expects the first of these hosts inside the license address.
    return project::TStubApplication::Init(environment, registry, {u"www.example", u"dl.example", u"ga.example"}, http,
                                           {&resources, &locale, &messages, &registry, nullptr});
  }

  fakes::ScriptedEnvironment environment;
  fakes::FakeRegistry registry;
  fakes::ScriptedHttp http;
  fakes::FakeResources resources;
  fakes::ScriptedLocale locale;
  fakes::RecordingMessages messages;
};

TEST_F(ApplicationTest, SilentStartUpNeverBuildsALanguageTable) {
  ASSERT_TRUE(Start(u"setup.exe /HideWindow"));
  EXPECT_EQ(project::MainFormCaption(), u"");
  LocalizedGuard guard;
  EXPECT_EQ(stub::RunInstanceGuard(guard, stub::CmdHideWindow), std::nullopt);
  EXPECT_FALSE(project::TLocalizer::IsStringsTableLoaded());
}

TEST_F(ApplicationTest, InteractiveStartUpTitlesTheWindow) {
  ASSERT_TRUE(Start(u"setup.exe"));
  EXPECT_EQ(project::MainFormCaption(), u"Setup \u2014 Lumivane Gearwise");
  EXPECT_TRUE(project::TLocalizer::IsStringsTableLoaded());
}

TEST_F(ApplicationTest, LocalizerGetsTheConfiguration) {
  // The welcome text must contain words from this file name, so the module name has to reach the
  // localizer's parameters.
  environment.moduleFileName = u"C:\\Downloads\\Canon MX490 Scanner-driver.exe";
  ASSERT_TRUE(Start(u"setup.exe"));
  const auto text = project::TLocalizer::GetStringsTable()->GetItemByName(u"MSG_WELCOME_TITLE_ERROR_CODE").FValue;
  EXPECT_NE(text.find(u"Canon MX490 Scanner"), std::u16string::npos);
  const auto license = project::TLocalizer::GetStringsTable()->GetItemByName(u"MSG_LICENSE_TEXT").FValue;
  EXPECT_NE(license.find(u"http://www.example/en/license/"), std::u16string::npos);
}

TEST_F(ApplicationTest, UnrecognisedPlatformStopsBeforeTheLocalizer) {
  // Init returns false for this version, and the empty language list shows that the localizer was
  // never set up.
  environment.osVersion = {true, 7, 1, 0, 0};
  EXPECT_FALSE(Start(u"setup.exe"));
  EXPECT_TRUE(project::TLocalizer::Languages().empty());
}

}  // namespace
