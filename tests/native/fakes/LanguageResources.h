#pragma once
// The stub's language resources read straight from the repository, stored the way the build stores
// them (UTF-16LE with byte-order mark, CR LF line ends), in an in-memory resource store.
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/ResourceStore.h"
#include "Project/System/Utils.h"

namespace fakes {

class FakeResources : public platform::IResourceStore {
 public:
  void Add(const std::u16string& name, std::vector<uint8_t> bytes) { resources_[name] = std::move(bytes); }
  // A text resource as the build stores it.
  void AddText(const std::u16string& name, std::u16string_view text) {
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    for (char16_t c : text) {
      if (c == u'\n') {
        bytes.push_back('\r');
        bytes.push_back(0);
      }
      bytes.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes.push_back(static_cast<uint8_t>(c >> 8));
    }
    Add(name, std::move(bytes));
  }
  void Remove(const std::u16string& name) { resources_.erase(name); }

  bool Exists(const std::u16string& name, uint16_t type) override {
    return type == platform::kResourceTypeRcData && resources_.count(name) != 0;
  }
  std::optional<std::vector<uint8_t>> Load(const std::u16string& name, uint16_t type) override {
    if (!Exists(name, type)) return std::nullopt;
    return resources_.at(name);
  }

 private:
  std::map<std::u16string, std::vector<uint8_t>> resources_;
};

inline std::u16string ReadRepositoryText(const std::string& relativePath) {
  std::ifstream file(std::string(GEARWISE_SOURCE_DIR) + "/" + relativePath, std::ios::binary);
  std::stringstream content;
  content << file.rdbuf();
  return project::utils::FromUtf8(content.str());
}

inline const std::vector<std::u16string>& ShippedLanguages() {
  static const std::vector<std::u16string> codes = {u"ENU", u"ESP", u"DEU", u"FRA", u"ITA", u"PTB"};
  return codes;
}

// Every language table and the language settings of the repository.
inline void AddShippedLanguageResources(FakeResources& resources) {
  for (const auto& code : ShippedLanguages()) {
    const std::string file = "res/lang/LANGUAGE_TABLE_" + project::utils::ToUtf8(code) + ".txt";
    resources.AddText(u"LANGUAGE_TABLE_" + code, ReadRepositoryText(file));
  }
  resources.AddText(u"LANGUAGE_SETTINGS", ReadRepositoryText("res/lang/LANGUAGE_SETTINGS.txt"));
}

}  // namespace fakes
