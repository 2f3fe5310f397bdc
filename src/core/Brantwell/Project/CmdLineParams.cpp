#include "Brantwell/Project/CmdLineParams.h"

#include <utility>

#include "Project/System/Utils.h"

namespace brantwell::project {

namespace {

// Codes 1..32 separate arguments; code 0 ends the command line as it does in the OS's copy.
bool IsSeparator(char16_t c) { return c != 0 && c <= u' '; }
bool IsArgumentChar(char16_t c) { return c > u' '; }

class CommandLineReader {
 public:
  explicit CommandLineReader(std::u16string_view text) : text_(text) {}

  // The next argument; empty at the end of the command line (or when the text holds a lone,
  // unmatched quote, which also yields nothing).
  std::u16string NextArgument() {
    for (;;) {
      while (IsSeparator(At(pos_))) ++pos_;
      // A "" pair where an argument would start is no argument at all.
      if (At(pos_) == u'"' && At(pos_ + 1) == u'"')
        pos_ += 2;
      else
        break;
    }
    std::u16string argument;
    while (IsArgumentChar(At(pos_))) {
      if (At(pos_) == u'"') {
        ++pos_;
        while (At(pos_) != 0 && At(pos_) != u'"') argument.push_back(At(pos_++));
        if (At(pos_) != 0) ++pos_;  // the closing quote
      } else {
        argument.push_back(At(pos_++));
      }
    }
    return argument;
  }

 private:
  char16_t At(size_t i) const { return i < text_.size() ? text_[i] : char16_t{0}; }

  std::u16string_view text_;
  size_t pos_ = 0;
};

util::TCallback<std::u16string()>& CommandLineSource() {
  static util::TCallback<std::u16string()> source;
  return source;
}

bool IsSwitchArgument(std::u16string_view argument) {
  return !argument.empty() && (argument.front() == u'-' || argument.front() == u'/');
}

// Removes one pair of enclosing double quotes; a doubled quote inside stands for one. Text after
// the closing quote is dropped; without a closing quote the value stays as it is.
std::u16string DequoteValue(std::u16string_view value) {
  if (value.empty() || value.front() != u'"') return std::u16string(value);
  std::u16string out;
  for (size_t i = 1; i < value.size(); ++i) {
    if (value[i] != u'"') {
      out.push_back(value[i]);
    } else if (i + 1 < value.size() && value[i + 1] == u'"') {
      out.push_back(u'"');
      ++i;
    } else {
      return out;
    }
  }
  return std::u16string(value);
}

std::u16string TrimBlanks(std::u16string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && text[first] <= u' ') ++first;
  while (last > first && text[last - 1] <= u' ') --last;
  return std::u16string(text.substr(first, last - first));
}

}  // namespace

std::vector<std::u16string> SplitCommandLine(std::u16string_view commandLine) {
  CommandLineReader reader(commandLine);
  std::vector<std::u16string> arguments{reader.NextArgument()};  // the program name, even when empty
  for (auto argument = reader.NextArgument(); !argument.empty(); argument = reader.NextArgument())
    arguments.push_back(std::move(argument));
  return arguments;
}

void SetCommandLineSource(util::TCallback<std::u16string()> source) { CommandLineSource() = std::move(source); }

std::vector<std::u16string> ProcessArguments() {
  const auto& source = CommandLineSource();
  auto arguments = SplitCommandLine(source ? source() : std::u16string());
  arguments.erase(arguments.begin());
  return arguments;
}

bool ParseStringParam(const std::vector<std::u16string>& arguments, std::u16string_view name, std::u16string& value) {
  value.clear();
  if (name.empty()) {
    std::u16string joined;
    for (const auto& argument : arguments) {
      if (argument.empty() || IsSwitchArgument(argument)) continue;
      joined += u' ';
      joined += argument;
    }
    value = TrimBlanks(joined);
    return !value.empty();
  }
  for (const auto& argument : arguments) {
    if (!IsSwitchArgument(argument)) continue;
    const std::u16string_view rest = std::u16string_view(argument).substr(1);
    const auto colon = rest.find(u':');
    const auto switchName = rest.substr(0, colon);
    if (!::project::utils::SameTextAscii(switchName, name)) continue;
    if (colon != std::u16string_view::npos) value = DequoteValue(rest.substr(colon + 1));
    return true;
  }
  return false;
}

std::u16string FormatSwitch(std::u16string_view name) {
  std::u16string out(u"/");
  out += name;
  return out;
}

std::u16string FormatSwitch(std::u16string_view name, std::u16string_view value) {
  std::u16string out = FormatSwitch(name);
  out += u':';
  if (value.empty()) return out;
  out += u'"';
  for (const char16_t c : value) {
    if (c == u'"') out += u'"';
    out += c;
  }
  out += u'"';
  return out;
}

}  // namespace brantwell::project
