#include "Gdiplus.h"

#include <atomic>
#include <cstring>

#include "SystemLibrary.h"

namespace vcl::win {

namespace {

// Graphic objects live on the UI thread; only the count is atomic.
std::atomic<long> instances{0};
ULONG_PTR token = 0;
const TGdiplusApi* running = nullptr;
// A start was tried since the count last rose from 0 (a failed start is not retried on every call).
bool startTried = false;

// The exports in the order of TGdiplusApi's members, one name after another ("" ends the list),
// so that the table is filled by one loop over plain data.
constexpr char kExportNames[] =
#define GEARWISE_GDIPLUS_NAME(name) #name "\0"
    GEARWISE_GDIPLUS_FUNCTIONS(GEARWISE_GDIPLUS_NAME)
#undef GEARWISE_GDIPLUS_NAME
    "GdiplusStartup\0GdiplusShutdown\0";

constexpr size_t CountNames(const char* names) {
  size_t count = 0;
  for (; *names; ++count)
    while (*names++) {
    }
  return count;
}
// Every member is a function pointer with a name in the list, in the same order.
static_assert(sizeof(TGdiplusApi) == CountNames(kExportNames) * sizeof(FARPROC));

// The library and its table, loaded once and kept: GDI+ is not unloaded while the process runs.
const TGdiplusApi* LoadApi() {
  static const TGdiplusApi* const api = []() -> const TGdiplusApi* {
    static win32::SystemLibrary library(L"gdiplus.dll");
    static TGdiplusApi table;
    if (!library) return nullptr;
    char* slot = reinterpret_cast<char*>(&table);
    for (const char* name = kExportNames; *name; name += std::strlen(name) + 1) {
      const FARPROC address = library.Find(name);
      if (!address) return nullptr;
      std::memcpy(slot, &address, sizeof(address));
      slot += sizeof(address);
    }
    return &table;
  }();
  return api;
}

}  // namespace

// Objects that hold GDI+ are made long before anything is decoded or drawn (a hidden form's caption
// buttons, a silent run that never draws at all), so the library is loaded and started only when a
// function is first asked for.
TGdiplusBase::TGdiplusBase() { instances.fetch_add(1); }

TGdiplusBase::~TGdiplusBase() {
  if (instances.fetch_sub(1) - 1 != 0) return;
  startTried = false;
  if (running) {
    running->GdiplusShutdown(token);
    running = nullptr;
    token = 0;
  }
}

const TGdiplusApi* TGdiplusBase::Api() {
  if (running || startTried || instances.load() == 0) return running;
  startTried = true;
  const TGdiplusApi* api = LoadApi();
  if (!api) return nullptr;
  Gdiplus::GdiplusStartupInput input;  // version 1, no debug callback, background thread kept
  ULONG_PTR started = 0;
  if (api->GdiplusStartup(&started, &input, nullptr) == Gdiplus::Ok) {
    token = started;
    running = api;
  }
  return running;
}

bool TGdiplusBase::Started() { return running != nullptr; }

long TGdiplusBase::InstanceCount() { return instances.load(); }

}  // namespace vcl::win
