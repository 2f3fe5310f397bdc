#pragma once
// The Win32 implementations of the core's platform interfaces, one of each for the whole process.
#include "BuildConfig.h"
#include "Platform/Threads.h"
#include "Project/Localizer.h"
#include "Stub/uGoogleAnalitics.h"
#include "Win32AnsiCodePage.h"
#include "MessageWait.h"
#include "Win32HttpClient.h"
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
  win32::Win32HttpClient http;
  win32::Win32AnsiCodePage codePage;
  win32::Win32UiWait uiWait;
  // The installer engine's services are its own (app/uInstaller.cpp): its worker may outlive this.

  project::LocalizerPlatform Localizer() { return {&resources, &locale, &messages, &registry, &format}; }
  stub::AnalyticsPlatform Analytics() { return {&http, &registry, &messages, &codePage, &platform::SystemThreads(), &uiWait}; }
};

}  // namespace app
