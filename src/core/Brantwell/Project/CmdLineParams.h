#pragma once
// Generic command-line switches over an enumeration (the maker's shared library).
//
// CmdLineParamsT<Derived, TEnum> offers class-level queries; Derived::GetParamName gives each value's
// switch name (the base rule, BaseParamName, drops the value name's two-letter prefix and gives an
// empty name for the lowest value). The arguments are those of the process after the program name,
// split the Windows way; they are read from the process-wide command-line source on every query.
#include <string>
#include <string_view>
#include <vector>

#include "Utils/Callback.h"

namespace brantwell::project {

// Splits a raw command line into its arguments, program name first (always present, maybe empty).
// Runs of codes 1..32 separate arguments; a double quote toggles quoting and is dropped; a "" pair
// where an argument would start is skipped; the list ends at the first empty argument or a NUL.
std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine);

// The source of the raw command line (GetCommandLineW on Windows; scripted in tests).
void SetCommandLineSource(util::TCallback<std::u16string()> source);
// The process's arguments after the program name.
std::vector<std::u16string> ProcessArguments();

// The scan behind every query over an explicit argument list: the first "/name[:value]" or
// "-name[:value]" whose name matches without ASCII case wins; a value in double quotes loses them
// (a doubled quote inside stands for one). An empty name joins the positional arguments instead.
bool ParseStringParam(const std::vector<std::u16string>& arguments, std::u16string_view name, std::u16string& value);
// "/" + name; "/" + name + ":" + quoted value.
std::u16string FormatSwitch(std::u16string_view name);
std::u16string FormatSwitch(std::u16string_view name, std::u16string_view value);

template <typename Derived, typename TEnum>
class CmdLineParamsT {
 public:
  // The base naming rule: the value name less its first two characters, empty for the lowest value.
  static std::u16string BaseParamName(TEnum param, std::u16string_view valueName) {
    if (static_cast<int>(param) == 0 || valueName.size() < 2) return {};
    return std::u16string(valueName.substr(2));
  }
  static bool ParseStringParam(TEnum param, std::u16string& value) {
    return brantwell::project::ParseStringParam(ProcessArguments(), Derived::GetParamName(param), value);
  }
  static bool IsExists(TEnum param) {
    std::u16string ignored;
    return ParseStringParam(param, ignored);
  }
  static std::u16string GetValue(TEnum param) {
    std::u16string value;
    ParseStringParam(param, value);
    return value;
  }
  static std::u16string GetAsString(TEnum param) {
    const auto name = Derived::GetParamName(param);
    return name.empty() ? std::u16string() : FormatSwitch(name);
  }
  static std::u16string GetAsString(TEnum param, const std::u16string& value) {
    const auto name = Derived::GetParamName(param);
    return name.empty() ? value : FormatSwitch(name, value);
  }
};

}  // namespace brantwell::project
