/*
 * Exercises the localization string record and table: how one "key = value" line is split and
 * hashed, how whole texts or UTF-16LE resources are cut into records, and how records are looked
 * up, formatted and changed. A small in-memory resource store feeds TResourceText, so the resource
 * path can be checked against the plain-text path using the same table text. Each test builds its
 * own table through TLocalizeTable::Create and uses only the ILocalizeTable calls, so loads,
 * lookups and setters are observed from outside. The last test runs condition-parser output
 * through a table.
 */
#include "Project/Localizer/LocalizeTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Project/Localizer/Types.h"
#include "Project/System/SimpleParser.h"

using project::localizer::LocalizeKeyHash;
using project::localizer::TLocalizeString;
using project::localizer::TLocalizeTable;
using project::localizer::TResourceText;

namespace {

// One UTF-16LE text resource in memory.
class OneTextStore final : public platform::IResourceStore {
 public:
  // Each UTF-16 code unit is split into two bytes, low byte first, so u"A" becomes 0x41 then 0x00;
  // this is the little-endian layout TResourceText has to decode.
  OneTextStore(std::u16string name, std::u16string_view text) : name_(std::move(name)) {
    for (const char16_t c : text) {
      bytes_.push_back(static_cast<uint8_t>(c & 0xFF));
      bytes_.push_back(static_cast<uint8_t>(c >> 8));
    }
  }
  // True only for the one stored name together with the RCDATA type; any other name or type reads
  // as absent.
  bool Exists(const std::u16string& name, uint16_t type) override {
    return name == name_ && type == platform::kResourceTypeRcData;
  }
  std::optional<std::vector<uint8_t>> Load(const std::u16string& name, uint16_t type) override {
    // Going through Exists keeps Load and Exists in agreement, so a wrong name or type gives
    // nullopt rather than the bytes.
    if (!Exists(name, type)) return std::nullopt;
    return bytes_;
  }

 private:
  std::u16string name_;
  std::vector<uint8_t> bytes_;
};

// A language table as stored: padded keys, a [Hashes] section, CR LF line ends.
constexpr char16_t kTable[] =
    u"[messages]\r\n"
    u"\r\n"
    u"DEF_COMPANY_NAME                                   = Lumivane\r\n"
    u"MSG_WELCOME_TITLE                                  = <a href=\"x\">Hi</a> = yes\r\n"
    u"TMP_WELCOME_TEXT                                   = \r\n"
    u"  ; a comment\r\n"
    u"\t# another\r\n"
    u"LINE_WITHOUT_EQUALS\r\n"
    u"DEF_COMPANY_NAME                                   = Shadowed\r\n"
    u"\r\n"
    u"[Hashes]\r\n"
    u"\r\n"
    u"messages.DEF_COMPANY_NAME                          = 7F3A01\r\n"
    u"\r\n";

// Lists the keys in stored order by index, which lets tests check order and duplicates and not
// just presence.
std::vector<std::u16string> Keys(const project::localizer::ILocalizeTable& table) {
  std::vector<std::u16string> keys;
  for (int32_t i = 0; i < table.Count(); ++i) keys.push_back(table.GetItem(i).FKey);
  return keys;
}

TEST(LocalizeKeyHashTest, RotatesLeftBySevenAndAdds) {
  // The empty key hashes to 0, the same hash Empty() records carry. 0x106143 is (((65 << 7) + 66)
  // << 7) + 67: the code units of A, B and C folded in order, with no bits yet rotated out of the
  // top.
  EXPECT_EQ(LocalizeKeyHash(u""), 0u);
  EXPECT_EQ(LocalizeKeyHash(u"ABC"), 0x106143u);
  EXPECT_EQ(LocalizeKeyHash(u"MSG_ACTION_EXIT"), 0x69C554E2u);  // long enough to wrap around
}

TEST(LocalizeStringTest, ParsesOneLine) {
  const struct {
    const char16_t* line;
    const char16_t* key;
    const char16_t* value;
  } cases[] = {
      {u"Key_1 = value", u"KEY_1", u"value"},
      {u" \tkey\t=\t a = b \t", u"KEY", u"a = b"},  // only the first "=" splits
      {u"NO_EQUALS", u"NO_EQUALS", u""},
      {u"KEY = ", u"KEY", u""},
      {u"= value", u"", u"value"},
  };
  // Every case must give an upper-cased, trimmed key, a trimmed value, a hash of the upper-cased
  // key, and FIsExist set even when key or value is empty; a line without "=" becomes a key with
  // an empty value, and one starting with "=" a record with an empty key.
  for (const auto& c : cases) {
    const auto record = TLocalizeString::Create(c.line);
    EXPECT_EQ(record.FKey, c.key);
    EXPECT_EQ(record.FValue, c.value);
    EXPECT_EQ(record.FKeyHash, LocalizeKeyHash(c.key));
    EXPECT_TRUE(record.FIsExist);
  }
  // Empty() is the not-found record: all fields cleared and FIsExist false, which no parsed line
  // produces.
  const auto empty = TLocalizeString::Empty();
  EXPECT_TRUE(empty.FKey.empty() && empty.FValue.empty() && empty.FKeyHash == 0 && !empty.FIsExist);
}

TEST(LocalizeStringTest, FormatsConvertsAndCompares) {
  const TLocalizeString status(u"MSG_STATUS = Loading (%s) at 100%% %s %s");
  // Two arguments against three %s: each %s takes the next argument in order, "%%" prints one
  // percent sign, and the "%" inside "5%" is inserted as is and not read as a directive.
  const std::vector<std::u16string> args = {u"5%", u"x"};
  // A directive without an argument left stays as written.
  EXPECT_EQ(status.Format(args), u"Loading (5%) at 100% x %s");
  // An empty value formats to an empty string whatever arguments are passed.
  EXPECT_EQ(TLocalizeString(u"EMPTY =").Format(args), u"");

  // The implicit conversion yields the value, not the key.
  const std::u16string text = status;
  EXPECT_EQ(text, status.FValue);
  // Comparing with a string matches the key exactly, case included, unlike the table's by-name
  // lookups.
  EXPECT_TRUE(status == u"MSG_STATUS");
  EXPECT_FALSE(status == u"msg_status");
}

TEST(LocalizeTableTest, LoadsOnlyEntryLines) {
  auto table = TLocalizeTable::Create();
  OneTextStore store(u"LANGUAGE_TABLE_ENU", kTable);
  // TResourceText reads the store by name, so this name must be the one the store was built with,
  // or the store reports nothing.
  const TResourceText text(&store, u"LANGUAGE_TABLE_ENU");
  table->LoadStrings(&text);
  // Section headers, blank lines and the two comment lines are dropped; the line without "=" and
  // the empty-valued TMP_WELCOME_TEXT stay, both DEF_COMPANY_NAME lines are kept in order, and the
  // [Hashes] entry is kept too, its dotted key upper-cased like any other.
  EXPECT_EQ(Keys(*table), (std::vector<std::u16string>{u"DEF_COMPANY_NAME", u"MSG_WELCOME_TITLE", u"TMP_WELCOME_TEXT",
                                                        u"LINE_WITHOUT_EQUALS", u"DEF_COMPANY_NAME",
                                                        u"MESSAGES.DEF_COMPANY_NAME"}));
  // Only the first "=" splits, so the "=" inside the attribute and the one before "yes" stay part
  // of the value.
  EXPECT_EQ(table->GetValueByName(u"MSG_WELCOME_TITLE"), u"<a href=\"x\">Hi</a> = yes");
  EXPECT_EQ(table->GetValueByName(u"LINE_WITHOUT_EQUALS"), u"");
  EXPECT_EQ(table->GetValueByName(u"DEF_COMPANY_NAME"), u"Lumivane");  // the first of equal keys

  // The text form splits lines the same way, whatever the line ends.
  auto fromString = TLocalizeTable::Create();
  // The same characters passed directly, without the byte encoding, must give the same key list as
  // the resource path.
  fromString->LoadStrings(std::u16string_view(kTable));
  EXPECT_EQ(Keys(*fromString), Keys(*table));
  // A lone CR, a lone LF and CR LF each end a line, the empty line between is dropped, and the
  // last line needs no line end; the earlier records are gone.
  fromString->LoadStrings(u"A = 1\rB = 2\nC = 3\r\n\r\nD");
  EXPECT_EQ(Keys(*fromString), (std::vector<std::u16string>{u"A", u"B", u"C", u"D"}));
}

TEST(LocalizeTableTest, LoadingReplacesEverything) {
  auto table = TLocalizeTable::Create();
  table->LoadStrings(u"A = 1");
  // Each load first throws away what the table held: a null text and an empty resource text leave
  // nothing, and a new string leaves only its own records.
  table->LoadStrings(static_cast<const TResourceText*>(nullptr));
  EXPECT_EQ(table->Count(), 0);
  table->LoadStrings(u"A = 1");
  // A default-constructed TResourceText carries no text, which loads as no records.
  const TResourceText empty;
  table->LoadStrings(&empty);
  EXPECT_EQ(table->Count(), 0);
  table->LoadStrings(u"A = 1");
  table->LoadStrings(u"B = 2");
  EXPECT_EQ(Keys(*table), std::vector<std::u16string>{u"B"});
}

TEST(LocalizeTableTest, LooksUpByNameIgnoringCaseAndBlanks) {
  auto table = TLocalizeTable::Create();
  table->LoadStrings(u"MSG_EXIT = Exit\nMSG_PAUSE = Pause");
  // The name is trimmed and upper-cased before matching, so surrounding blanks and lower case
  // still find MSG_PAUSE; the record returned carries the stored key.
  const auto found = table->GetItemByName(u"  msg_pause\t");
  EXPECT_TRUE(found.FIsExist);
  EXPECT_EQ(found.FKey, u"MSG_PAUSE");
  EXPECT_EQ(found.FValue, u"Pause");
  EXPECT_EQ(table->GetValueByName(u" Msg_Exit "), u"Exit");
}

TEST(LocalizeTableTest, MissingKeysAnswerWithTheName) {
  auto table = TLocalizeTable::Create();
  table->LoadStrings(u"MSG_EXIT = Exit");

  // For a missing name the record's key is the asked name upper-cased but not trimmed, its hash is
  // taken from that key, and while the return-key flag is on (as it is after Create) the value
  // repeats that key.
  const auto missing = table->GetItemByName(u" msg_none");
  EXPECT_FALSE(missing.FIsExist);
  EXPECT_EQ(missing.FKey, u" MSG_NONE");  // upper-cased, not trimmed
  EXPECT_EQ(missing.FKeyHash, LocalizeKeyHash(u" MSG_NONE"));
  EXPECT_EQ(missing.FValue, u" MSG_NONE");
  EXPECT_EQ(table->GetValueByName(u" msg_none"), u" msg_none");  // exactly as asked

  // Turning the flag off only empties FValue of the not-found record; its key is still filled in.
  table->SetReturnKeyOnNotExistsString(false);
  EXPECT_FALSE(table->GetReturnKeyOnNotExistsString());
  EXPECT_EQ(table->GetItemByName(u"msg_none").FValue, u"");
  EXPECT_EQ(table->GetItemByName(u"msg_none").FKey, u"MSG_NONE");
  EXPECT_EQ(table->GetValueByName(u"msg_none"), u"msg_none");  // whatever the flag says
}

TEST(LocalizeTableTest, IndexAccessAndSettersChangeOnlyValues) {
  auto table = TLocalizeTable::Create();
  table->LoadStrings(u"A = 1\nB = 2");

  // Indices -1 and 2 lie just outside the two records: reads give the empty record or an empty
  // string, and writes change nothing, as the key and value checks below confirm.
  for (const int32_t outside : {-1, 2}) {
    const auto item = table->GetItem(outside);
    EXPECT_TRUE(item.FKey.empty() && item.FValue.empty() && !item.FIsExist);
    EXPECT_EQ(table->GetValue(outside), u"");
    table->SetValue(outside, u"x");
    table->SetItem(outside, TLocalizeString(u"A = x"));
  }
  // Setting by a name that is not present adds no record; the table still holds exactly A and B
  // afterwards.
  table->SetValueByName(u"missing", u"x");
  table->SetItemByName(u"missing", TLocalizeString(u"A = x"));

  // SetItem and SetItemByName take only the value of the record passed; the stored key stays A or
  // B, so OTHER_KEY never appears.
  table->SetItem(0, TLocalizeString(u"OTHER_KEY = one"));
  table->SetItemByName(u"b", TLocalizeString(u"OTHER_KEY = two"));
  EXPECT_EQ(Keys(*table), (std::vector<std::u16string>{u"A", u"B"}));
  EXPECT_EQ(table->GetValue(0), u"one");
  EXPECT_EQ(table->GetValue(1), u"two");
  table->SetValue(1, u"three");
  // Setting by name uses the same trimmed, case-free match as lookup.
  table->SetValueByName(u" a ", u"four");
  EXPECT_EQ(table->GetValueByName(u"A"), u"four");
  EXPECT_EQ(table->GetItem(1).FValue, u"three");

  // Clear empties the table without any load.
  table->Clear();
  EXPECT_EQ(table->Count(), 0);
}

TEST(LocalizeTableTest, ConditionParsedTextLoadsAsTheLocalizerBuildsIt) {
  // Parameter names match placeholders without regard to case: "URL" fills "[#url#]".
  project::system::TConditionParser parser;
  parser.AddParam(u"CmdHideTrayIcon", u"1");
  parser.AddParam(u"URL", u"http://x/?a=b");
  // The [IF] branch is taken because its parameter is registered with "1", so one MSG_TRAY line
  // reaches the table; with MSG_LINK and no record for the section header, that makes two records.
  const std::u16string text = parser.Parse(
      u"[messages]\r\n"
      u"MSG_LINK = <a href=\"[#url#]\">here</a>\r\n"
      u"[IF CmdHideTrayIcon]MSG_TRAY = hidden[ELSE]MSG_TRAY = shown[/IF]\r\n");
  auto table = TLocalizeTable::Create();
  table->LoadStrings(text);
  EXPECT_EQ(table->GetValueByName(u"MSG_LINK"), u"<a href=\"http://x/?a=b\">here</a>");
  EXPECT_EQ(table->GetValueByName(u"MSG_TRAY"), u"hidden");
  EXPECT_EQ(table->Count(), 2);
}

}  // namespace
