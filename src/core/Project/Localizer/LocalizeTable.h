#pragma once
// Language tables in memory: lines "KEY = value" loaded into an ordered list of messages, looked up
// by index or by key name. Owners hold a table only through the shared ILocalizeTable pointer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace project::localizer {

class TResourceText;

// H := (H rotated left by 7) + code unit, for every UTF-16 code unit; the empty key hashes to 0.
// Only speeds up comparisons: a match needs both the hash and the exact key.
uint32_t LocalizeKeyHash(std::u16string_view key);

// One message: the type in which every localized text travels.
struct TLocalizeString {
  std::u16string FKey;  // upper case
  uint32_t FKeyHash = 0;
  std::u16string FValue;
  bool FIsExist = false;  // false for a record made up for a key the table does not hold

  TLocalizeString() = default;
  // Parses one table line "key = value" (see Create).
  explicit TLocalizeString(std::u16string_view line) : TLocalizeString(Create(line)) {}

  // Splits at the first "=": the key is trimmed (codes up to 32) and upper-cased, the value trimmed;
  // a line without "=" gives an empty value.
  static TLocalizeString Create(std::u16string_view line);
  static TLocalizeString Empty() { return {}; }

  // The value with each "%s" replaced by the next argument ("%%" gives "%"); empty for an empty
  // value. A "%s" without an argument left stays as written.
  std::u16string Format(std::span<const std::u16string> params) const;

  operator std::u16string() const { return FValue; }
  // A text equals the record when it is exactly its key.
  friend bool operator==(const TLocalizeString& record, std::u16string_view key) { return record.FKey == key; }
};

class ILocalizeTable {
 public:
  virtual ~ILocalizeTable() = default;

  virtual int32_t Count() const = 0;
  // Outside 0..Count-1: the empty record.
  virtual TLocalizeString GetItem(int32_t index) const = 0;
  // Only the value is taken from value; nothing happens outside the range.
  virtual void SetItem(int32_t index, const TLocalizeString& value) = 0;
  // Not found: key = the name upper-cased (not trimmed) with its hash, value = that key when
  // ReturnKeyOnNotExistsString is set (empty otherwise), FIsExist false.
  virtual TLocalizeString GetItemByName(std::u16string_view name) const = 0;
  virtual void SetItemByName(std::u16string_view name, const TLocalizeString& value) = 0;
  virtual std::u16string GetValue(int32_t index) const = 0;
  virtual void SetValue(int32_t index, std::u16string value) = 0;
  // Not found: the name exactly as given, whatever the flag says.
  virtual std::u16string GetValueByName(std::u16string_view name) const = 0;
  virtual void SetValueByName(std::u16string_view name, std::u16string value) = 0;
  virtual bool GetReturnKeyOnNotExistsString() const = 0;
  virtual void SetReturnKeyOnNotExistsString(bool value) = 0;
  virtual void Clear() = 0;
  // Clears, then loads every line of the text that is not empty, a comment ("#", ";") or a section
  // header ("[") after its leading blanks. A missing or empty text gives an empty table.
  virtual void LoadStrings(const TResourceText* text) = 0;
  virtual void LoadStrings(std::u16string_view text) = 0;
};

using ILocalizeTablePtr = std::shared_ptr<ILocalizeTable>;

class TLocalizeTable final : public ILocalizeTable {
 public:
  static ILocalizeTablePtr Create() { return std::make_shared<TLocalizeTable>(); }

  int32_t Count() const override;
  TLocalizeString GetItem(int32_t index) const override;
  void SetItem(int32_t index, const TLocalizeString& value) override;
  TLocalizeString GetItemByName(std::u16string_view name) const override;
  void SetItemByName(std::u16string_view name, const TLocalizeString& value) override;
  std::u16string GetValue(int32_t index) const override;
  void SetValue(int32_t index, std::u16string value) override;
  std::u16string GetValueByName(std::u16string_view name) const override;
  void SetValueByName(std::u16string_view name, std::u16string value) override;
  bool GetReturnKeyOnNotExistsString() const override { return FReturnKeyOnNotExistsString; }
  void SetReturnKeyOnNotExistsString(bool value) override { FReturnKeyOnNotExistsString = value; }
  void Clear() override { FList.clear(); }
  void LoadStrings(const TResourceText* text) override;
  void LoadStrings(std::u16string_view text) override;

 private:
  bool InRange(int32_t index) const { return index >= 0 && static_cast<size_t>(index) < FList.size(); }
  // The first entry with this key (trimmed, upper-cased); nullptr when there is none.
  const TLocalizeString* Find(std::u16string_view name) const;
  TLocalizeString* Find(std::u16string_view name);
  void AddLine(std::u16string_view line);

  std::vector<TLocalizeString> FList;
  bool FReturnKeyOnNotExistsString = true;
};

}  // namespace project::localizer
