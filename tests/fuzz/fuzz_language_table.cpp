// Arbitrary text loaded as the localizer loads a language table: condition parser, then the table,
// then look-ups. Checks that every entry can be found again under its own key.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Project/Localizer/LocalizeTable.h"
#include "Project/System/SimpleParser.h"

using project::localizer::LocalizeKeyHash;
using project::localizer::TLocalizeString;
using project::localizer::TLocalizeTable;

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::u16string text;
  for (size_t i = 0; i < size; ++i) text.push_back(data[i] < 0xF0 ? data[i] : static_cast<char16_t>(0x100 + data[i]));

  project::system::TConditionParser parser;
  parser.AddParam(u"GEARWISE_BUILD", u"1");
  parser.AddParam(u"URL_LICENSE_AGREEMENT", u"http://www.lumivane.com/en/license");
  text = parser.Parse(std::move(text));

  auto table = TLocalizeTable::Create();
  table->LoadStrings(text);
  const int32_t count = table->Count();
  for (int32_t i = 0; i < count; ++i) {
    const TLocalizeString item = table->GetItem(i);
    Check(item.FIsExist && item.FKeyHash == LocalizeKeyHash(item.FKey));
    Check(item.FValue.size() <= text.size());
    // Found by its own key: this entry or an earlier one with the same key.
    const TLocalizeString found = table->GetItemByName(item.FKey);
    Check(found.FIsExist && found == item.FKey);
    table->SetValue(i, table->GetValue(i) + u"!");
  }
  Check(!table->GetItem(count).FIsExist && table->GetValue(-1).empty());

  const std::u16string missing = u" no such key ";
  if (!table->GetItemByName(missing).FIsExist) {
    Check(table->GetValueByName(missing) == missing);
    Check(table->GetItemByName(missing).FValue == u" NO SUCH KEY ");
  }
  table->Clear();
  Check(table->Count() == 0);
  return 0;
}
