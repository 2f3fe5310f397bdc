#pragma once
// The Win32 implementations of the core's platform interfaces, one of each for the whole process.
#include "Project/Localizer.h"
#include "Win32LocaleFormat.h"
#include "Win32LocaleSource.h"
#include "Win32Registry.h"
#include "Win32ResourceStore.h"
#include "Win32SystemEnvironment.h"
#include "Win32WindowMessages.h"

namespace app {

struct AppPlatform {
  win32::Win32SystemEnvironment environment;
  win32::Win32Registry registry;
  win32::Win32ResourceStore resources;
  win32::Win32LocaleSource locale;
  win32::Win32LocaleFormat format;
  win32::Win32WindowMessages messages;

  project::LocalizerPlatform Localizer() { return {&resources, &locale, &messages, &registry, &format}; }
};

}  // namespace app
