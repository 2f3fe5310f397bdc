#pragma once
// What the setup's UI tests share: the localizer on the executable's own language tables (English
// unless a test switches), and a hidden borderless host window for pages.
#include <gtest/gtest.h>
#include <windows.h>

#include "Pump.h"
#include "Project/Localizer.h"
#include "Win32LocaleFormat.h"
#include "Win32LocaleSource.h"
#include "Win32Registry.h"
#include "Win32ResourceStore.h"
#include "Win32WindowMessages.h"
#include "win32/Vcl/Control.h"

namespace stubui {

// The text the current table holds under a key.
inline std::u16string Text(std::u16string_view key) {
  return project::TLocalizer::GetStringsTable()->GetValueByName(std::u16string(key));
}

}  // namespace stubui

namespace stubui {

// A top-level borderless host, hidden: under Wine without a window manager hiding or destroying a
// shown top-level window takes long.
class HostForm : public vcl::win::TControl {
 public:
  HostForm() : TControl(nullptr) {}

 protected:
  void CreateParams(vcl::win::TWindowParams& params) override {
    params.Style = (params.Style | WS_POPUP) & ~WS_VISIBLE;
  }
};

// The localizer on the shipped tables in the prefix's language, for the length of a test.
class ScopedLocalizer {
 public:
  explicit ScopedLocalizer(const project::LocalizerConfig& config = {}) {
    project::TLocalizer::Init({&resources_, &locale_, &messages_, &registry_, &format_}, config);
  }
  ~ScopedLocalizer() { project::TLocalizer::Done(); }
  ScopedLocalizer(const ScopedLocalizer&) = delete;
  ScopedLocalizer& operator=(const ScopedLocalizer&) = delete;

 private:
  win32::Win32ResourceStore resources_;
  win32::Win32LocaleSource locale_;
  win32::Win32WindowMessages messages_;
  win32::Win32Registry registry_;
  win32::Win32LocaleFormat format_;
};

}  // namespace stubui
