// Screenshots of the setup window as a user sees it: the stub runs interactively, and once its
// window has settled the rectangle of the form is saved as a PNG.
//   demo_screens.exe <gearwise-stub.exe> <folder> [scene...]
// Scenes: welcome_ENU, welcome_ESP, welcome_DEU, welcome_FRA, welcome_ITA, welcome_PTB, device,
// offer, close_question (all of them without a scene argument). The stub talks to the local vendor
// service when GEARWISE_VENDOR_URL is set (scripts/with-vendor-service.sh), so its start and end
// do not wait on real hosts.
#include <windows.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "Capture.h"
#include "StubProcess.h"
#include "StubWindows.h"
#include "VendorService.h"

namespace {

constexpr wchar_t kStubDevKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";
constexpr wchar_t kSettingsKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\2.x\\Settings";

struct Scene {
  std::wstring name;
  std::wstring language;       // stored language; empty: the prefix's
  std::wstring fileName;       // a copy of the stub under this name; empty: the stub itself
  bool offer = false;          // the offer check box (test builds: StubDev "OfferEnabled")
  bool closeQuestion = false;  // Cancel pressed: the close question over the window
};

void SetLanguage(const std::wstring& code) {
  if (code.empty()) {
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kSettingsKey, L"General.Language");
    return;
  }
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kSettingsKey, L"General.Language", REG_SZ, code.c_str(),
                  static_cast<DWORD>((code.size() + 1) * sizeof(wchar_t)));
}

void SetOffer(bool on) {
  if (!on) {
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, L"OfferEnabled");
    return;
  }
  const DWORD one = 1;
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, L"OfferEnabled", REG_DWORD, &one, sizeof(one));
}

// Runs the stub for one scene and saves its picture; false when the window never came.
bool Take(const Scene& scene, const std::wstring& folder) {
  SetLanguage(scene.language);
  SetOffer(scene.offer);
  std::unique_ptr<stubtest::StubCopy> copy;
  if (!scene.fileName.empty()) copy = std::make_unique<stubtest::StubCopy>(scene.fileName);
  stubtest::StubProcess stub(L"", copy ? copy->Path() : stubtest::StubPath());
  HWND form = stubtest::WaitForShownForm(stub, L"TFrameWelcome");
  bool saved = false;
  if (form) {
    RECT rect{};
    GetWindowRect(form, &rect);
    if (scene.closeQuestion) {
      const std::vector<HWND> buttons = stubtest::ButtonsLeftToRight(form);
      if (!buttons.empty()) stubtest::ClickWithMouse(buttons.back());  // Cancel, right of Start
      HWND box = stub.FindWindowOfClass(L"#32770", 10000);
      if (box) {
        Sleep(800);
        RECT boxRect{};
        GetWindowRect(box, &boxRect);
        UnionRect(&rect, &rect, &boxRect);
      }
    }
    const std::wstring path = folder + L"\\" + scene.name + L".png";
    saved = vcltest::SavePng(vcltest::CaptureScreen(rect), path);
    std::printf("screens: %ls.png (%ld x %ld)%s\n", scene.name.c_str(), rect.right - rect.left, rect.bottom - rect.top,
                saved ? "" : " could not be written");
  } else {
    std::printf("screens: %ls: the window did not show its welcome page\n", scene.name.c_str());
  }
  stub.Kill();
  return saved;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fwprintf(stderr, L"usage: demo_screens <gearwise-stub.exe> <folder> [scene...]\n");
    return 2;
  }
  stubtest::SetStubPath(argv[1]);
  const std::wstring folder = argv[2];
  CreateDirectoryW(folder.c_str(), nullptr);
  std::unique_ptr<stubtest::ScopedServiceBases> bases;
  const std::wstring service = stubtest::VendorService::Url();
  if (!service.empty()) bases = std::make_unique<stubtest::ScopedServiceBases>(service, service, true);

  std::vector<Scene> scenes;
  for (const wchar_t* code : {L"ENU", L"ESP", L"DEU", L"FRA", L"ITA", L"PTB"})
    scenes.push_back({std::wstring(L"welcome_") + code, code, L"", false, false});
  scenes.push_back({L"device", L"ENU", L"HP LaserJet 1020 Printer-driver.exe", false, false});
  scenes.push_back({L"offer", L"ENU", L"", true, false});
  scenes.push_back({L"close_question", L"ENU", L"", false, true});

  int failures = 0;
  for (const Scene& scene : scenes) {
    bool wanted = argc == 3;
    for (int i = 3; i < argc; ++i) wanted = wanted || scene.name == argv[i];
    if (wanted && !Take(scene, folder)) ++failures;
  }
  SetLanguage(L"");
  SetOffer(false);
  return failures == 0 ? 0 : 1;
}
