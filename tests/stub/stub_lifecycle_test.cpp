// The stub's life as a user or the system sees it: rights, a second instance, silent runs.
#include <gtest/gtest.h>
#include <windows.h>

#include "Project/Localizer/LocalizeTable.h"
#include "Project/Localizer/Types.h"
#include "StubProcess.h"
#include "Win32ResourceStore.h"

namespace {

using stubtest::StubProcess;

constexpr wchar_t kStubDevKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";
constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings";

// Sets a registry value for the duration of a test and removes it afterwards.
class ScopedValue {
 public:
  ScopedValue(const wchar_t* key, const wchar_t* name, DWORD type, const void* data, DWORD size) : key_(key), name_(name) {
    RegSetKeyValueW(HKEY_LOCAL_MACHINE, key, name, type, data, size);
  }
  ~ScopedValue() { RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, key_, name_); }

 private:
  const wchar_t* key_;
  const wchar_t* name_;
};

ScopedValue AssumeNoAdminRights() {
  const DWORD on = 1;
  return ScopedValue(kStubDevKey, L"AssumeNoAdminRights", REG_DWORD, &on, sizeof(on));
}

ScopedValue StoredLanguage(const wchar_t* code) {
  return ScopedValue(kSettingsKey, L"General.Language", REG_SZ, code,
                     static_cast<DWORD>((wcslen(code) + 1) * sizeof(wchar_t)));
}

// A message of one of the stub's own language tables, as stored (these messages hold no markup,
// references or parameters).
std::wstring TableText(const wchar_t* language, const char16_t* key) {
  HMODULE stub = LoadLibraryExW(stubtest::StubPath().c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
  EXPECT_NE(stub, nullptr);
  win32::Win32ResourceStore resources(stub);
  const std::wstring name = std::wstring(L"LANGUAGE_TABLE_") + language;
  project::localizer::TResourceText text(&resources, std::u16string(name.begin(), name.end()));
  auto table = project::localizer::TLocalizeTable::Create();
  table->LoadStrings(text.Text());
  const std::u16string value = table->GetItemByName(key).FValue;
  FreeLibrary(stub);
  return std::wstring(value.begin(), value.end());
}

// Answers the rights message box of a stub and returns its text.
std::wstring DismissMessageBox(const StubProcess& stub) {
  HWND box = stub.FindWindowOfClass(L"#32770");
  if (!box) return L"<no message box>";
  // The box may be found while it is still being built: wait for its text.
  std::wstring text;
  for (int i = 0; i < 100 && (text = stubtest::MessageBoxText(box)).empty(); ++i) Sleep(50);
  PostMessageW(box, WM_COMMAND, IDOK, 0);
  return text;
}

TEST(StubLifecycle, WithoutRightsShowsTheLocalizedMessageAndExitsOne) {
  const auto noRights = AssumeNoAdminRights();
  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  EXPECT_EQ(DismissMessageBox(stub), TableText(L"ENU", u"MSG_USER_NOT_ADMIN"));
  EXPECT_EQ(stub.WaitExit(), 1u);
}

TEST(StubLifecycle, WithoutRightsTheMessageFollowsTheStoredLanguage) {
  const auto noRights = AssumeNoAdminRights();
  const auto german = StoredLanguage(L"DEU");
  StubProcess stub;
  ASSERT_TRUE(stub.Started());
  const std::wstring expected = TableText(L"DEU", u"MSG_USER_NOT_ADMIN");
  EXPECT_NE(expected, TableText(L"ENU", u"MSG_USER_NOT_ADMIN"));
  EXPECT_EQ(DismissMessageBox(stub), expected);
  EXPECT_EQ(stub.WaitExit(), 1u);
}

TEST(StubLifecycle, SilentRunWithoutRightsShowsNothingAndExitsOne) {
  const auto noRights = AssumeNoAdminRights();
  StubProcess stub(L"/HideWindow");
  ASSERT_TRUE(stub.Started());
  EXPECT_EQ(stub.WaitExit(), 1u);
}

TEST(StubLifecycle, SecondInstanceExitsZeroAndBringsTheFirstForward) {
  StubProcess first;
  ASSERT_TRUE(first.Started());
  ASSERT_TRUE(first.WaitIdle());
  HWND mainForm = first.FindWindowOfClass(L"TMainForm");
  ASSERT_NE(mainForm, nullptr);
  // The welcome page shows; hidden (as from the tray), the second stub must bring it back.
  for (int i = 0; i < 100 && !IsWindowVisible(mainForm); ++i) Sleep(50);
  EXPECT_TRUE(IsWindowVisible(mainForm));
  ShowWindow(mainForm, SW_HIDE);
  for (int i = 0; i < 100 && IsWindowVisible(mainForm); ++i) Sleep(50);
  EXPECT_FALSE(IsWindowVisible(mainForm));

  StubProcess second;
  ASSERT_TRUE(second.Started());
  EXPECT_EQ(second.WaitExit(), 0u);

  for (int i = 0; i < 100 && !IsWindowVisible(mainForm); ++i) Sleep(50);
  EXPECT_TRUE(IsWindowVisible(mainForm));

  PostMessageW(mainForm, WM_CLOSE, 0, 0);
  EXPECT_EQ(first.WaitExit(), 0u);
}

}  // namespace
