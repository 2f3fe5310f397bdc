#pragma once
// Every message with markup in the six shipped language tables, with the width, font and flags of
// the label that shows it in the setup window (welcome page, footer, content pages). Shared by the
// layout test over the tables and the benchmark.
#include <string>
#include <vector>

#include "fakes/FakeRegistry.h"
#include "fakes/LanguageResources.h"
#include "fakes/ScriptedLocale.h"
#include "Project/Localizer.h"
#include "Project/Settings.h"
#include "Project/System/Utils.h"
#include "Vcl/Canvas.h"

namespace fakes {

struct ShippedMarkup {
  std::u16string language;
  std::u16string key;
  std::u16string text;
  int32_t width = 0;  // 0: the label takes the width of its single line
  int32_t fontHeight = -13;
  uint32_t flags = vcl::dtWordBreak;
  int32_t lineSpace = 0;
};

// The label of each message: widths from the page layouts of the 551-pixel window.
inline ShippedMarkup MarkupLabelOf(const std::u16string& key) {
  ShippedMarkup label;
  label.key = key;
  if (key == u"MSG_WELCOME_LOGO_TITLE") {  // left column 188, margins 33 and 33
    label.width = 122;
    label.lineSpace = -4;
  } else if (key == u"MSG_LICENSE_TEXT" || key == u"MSG_LICENSE_TEXT_ST") {  // footer, margins 188 and 40
    label.width = 323;
    label.lineSpace = -4;
  } else if (key == u"MSG_PROGRESS_PAGE1_GIF_TEXT") {  // the content's width (549) less 96
    label.width = 453;
    label.fontHeight = -18;
    label.flags |= vcl::dtCenter;
  } else if (key.rfind(u"MSG_PROGRESS_PAGE", 0) == 0) {
    label.width = 330;
    label.fontHeight = -18;
    label.flags |= vcl::dtCenter;
  } else if (key == u"MSG_INFO_PAGE5_TEXT") {  // auto width, one line per break
    label.width = 0;
    label.fontHeight = -21;
    label.flags = vcl::dtCenter;
    label.lineSpace = -1;
  } else {  // the welcome page's right column (551 - 188, margin 20) and texts like it
    label.width = 343;
  }
  return label;
}

inline std::vector<ShippedMarkup> ShippedMarkupMessages() {
  FakeResources resources;
  AddShippedLanguageResources(resources);
  ScriptedLocale locale;
  RecordingMessages messages;
  std::vector<ShippedMarkup> result;
  for (const std::u16string& code : ShippedLanguages()) {
    FakeRegistry registry;
    project::settings::WriteLanguage(registry, code);
    project::LocalizerConfig config;
    config.licenseUrlTemplate = u"http://www.lumivane.com/%s/license/";
    config.privacyUrlTemplate = u"http://www.lumivane.com/%s/privacy/";
    config.setupNameErrorCode = u"Canon MX490 Scanner";
    project::TLocalizer::Init({&resources, &locale, &messages, &registry, nullptr}, config);
    const auto table = project::TLocalizer::GetStringsTable();
    const std::u16string device = table->GetItemByName(u"MSG_DEVICE_TYPE_NAME_PRINTER").FValue;
    for (int32_t i = 0; i < table->Count(); ++i) {
      const auto item = table->GetItem(i);
      if (item.FValue.find(u'<') == std::u16string::npos) continue;
      ShippedMarkup message = MarkupLabelOf(item.FKey);
      message.language = code;
      message.text = item.FKey == u"MSG_INFO_PAGE5_TEXT" ? project::utils::FormatOne(item.FValue, device) : item.FValue;
      result.push_back(std::move(message));
    }
    project::TLocalizer::Done();
  }
  return result;
}

}  // namespace fakes
