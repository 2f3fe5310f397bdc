#pragma once
// The localizer: chooses the language from the user's settings, builds the table of that language
// once (conditions, "/r/n", references) and answers every text the program shows.
// Class-level only; all of it runs on the UI thread.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/LocaleFormat.h"
#include "Platform/LocaleSource.h"
#include "Platform/Registry.h"
#include "Platform/ResourceStore.h"
#include "Platform/WindowMessages.h"
#include "Project/Localizer/LocalizeTable.h"
#include "Project/System/SimpleParser.h"

namespace project {

// The keys the program asks for by identifier; GetString uses the identifier's own text as key.
enum TLocalizeID : uint8_t {
  DEF_COMPANY_NAME,
  DEF_PRODUCT_NAME,
  DEF_PRODUCT_NAME_UPPER,
  DEF_PRODUCT_NAME_INTERNAL,
  DEF_PRODUCT_YEAR,
  DEF_PRODUCT_NAME_FULL,
  DEF_PRODUCT_NAME_FOR_URLS,
  MSG_WELCOME_LOGO_TITLE,
  MSG_WELCOME_TITLE,
  MSG_WELCOME_START_BUTTON,
  MSG_WELCOME_OFFER_CHECKBOX,
  MSG_PROGRESS_DESCRIPTION,
  MSG_PROGRESS_STATUS_DOWNLOADING,
  MSG_PROGRESS_STATUS_INSTALLING,
  MSG_PROGRESS_STATUS_INSTALL_INIT,
  MSG_PROGRESS_STATUS_INSTALL_INIT_ST,
  MSG_PROGRESS_STATUS_UNINSTALLING_PREV,
  MSG_PROGRESS_STATUS_FINALIZING,
  MSG_PROGRESS_STATUS_PAUSED,
  MSG_MAIN_WINDOW_TITLE,
  MSG_MAIN_WINDOW_CLOSE_QUERY,
  MSG_MAIN_WINDOW_CLOSE_QUERY_ST,
  MSG_TRAY_MENU_COMMAND_EXIT,
  MSG_TRAY_MENU_COMMAND_PAUSE,
  MSG_TRAY_MENU_COMMAND_RESUME,
  MSG_TRAY_MENU_COMMAND_SHOW,
  MSG_TRAY_MENU_COMMAND_HIDE,
  MSG_ACTION_EXIT,
  MSG_USER_NOT_ADMIN,
  MSG_UNINSTALL_PREVIOUS,
  MSG_INFO_PAGE5_TEXT,
  MSG_INSTALL_HINT_SEND_INFO,
  MSG_NONE,
};

std::u16string LocalizeIdName(TLocalizeID id);

// Everything the localizer reaches outside the core.
struct LocalizerPlatform {
  platform::IResourceStore* resources = nullptr;
  platform::ILocaleSource* locale = nullptr;
  platform::IWindowMessages* messages = nullptr;
  platform::IRegistry* registry = nullptr;      // the stored "General.Language"
  platform::ILocaleFormat* format = nullptr;    // numbers and comparisons of the condition parser
};

// The configuration values the localizer publishes as condition parameters.
struct LocalizerConfig {
  std::u16string setupNameErrorCode;
  std::u16string downloadUrl;
  std::u16string analyticsUrl;
  std::u16string licenseUrlTemplate;  // "%s" = language folder
  std::u16string privacyUrlTemplate;
  bool offerEnabled = false;
  bool cmdHideTrayIcon = false;
  bool cmdDisplayOffers = true;
  std::u16string cmdDownloadUrl;
  std::u16string cmdCampaing;
  bool cmdRunApplication = false;
  bool cmdSkipStartPage = false;
  bool cmdSkipAfterInstallPage = false;
};

class TLocalizer {
 public:
  struct TLanguageItem {
    std::u16string Name;
    uint32_t LCID = 0;
    std::u16string ShortName;
    std::u16string LocaleName;
    std::u16string BaseName;
  };

  // Starts the localizer; the language table itself is built on first use.
  static void Init(const LocalizerPlatform& platform, const LocalizerConfig& config);
  static void Done();

  static localizer::TLocalizeString GetString(TLocalizeID key);
  static localizer::ILocalizeTablePtr GetStringsTable();
  static std::u16string LanguageName();
  static void SetLanguage(const std::u16string& language);

  static void Subscribe(platform::WindowHandle handle);
  static void UnSubscribe(platform::WindowHandle handle);

  static void AddConditionParam(const std::u16string& name, const std::u16string& value);
  static void ReplaceConditionParam(const std::u16string& name, const std::u16string& value);

  static const std::u16string& CurrentLanguage();
  static const std::u16string& DetectedLanguage();
  static const std::vector<TLanguageItem>& Languages();
  static const std::vector<TLanguageItem>& SystemLanguages();
  static const std::vector<platform::WindowHandle>& Subscribers();
  static uint32_t LocalizeMessage();
  // Whether the table of the current language has been built (it is built lazily).
  static bool IsStringsTableLoaded();
};

// The folder of the licence and privacy links for a language code: de, fr, es, it, br, else en.
std::u16string LanguageFolder(const std::u16string& languageCode);

}  // namespace project
