#pragma once
// The local stand-in of the vendor's services (tools/vendor_service.py, started for the run by
// scripts/with-vendor-service.sh), as the end-to-end tests script and inspect it.
#include <windows.h>

#include <map>
#include <string>
#include <vector>

namespace stubtest {

struct Hit {
  std::map<std::string, std::string> fields;  // percent-decoded, as Latin-1 bytes
  std::string body;                           // as sent
  std::string contentType;
};

// One request of the service's log.
struct LogEntry {
  std::string method;
  std::string path;
  std::string range;  // the Range header, empty without one
  int status = 0;
  long long bytes = 0;  // body bytes sent
};

class VendorService {
 public:
  // GEARWISE_VENDOR_URL, e.g. "http://127.0.0.1:8123"; empty when no service runs.
  static std::wstring Url();

  // Sends one control command (or a JSON list of them); true when the service accepted it.
  static bool Control(const std::string& json);
  static std::vector<Hit> Hits();
  // "METHOD target" of every service request, in order.
  static std::vector<std::string> Log();
  // The same requests with their Range header, status and body bytes sent.
  static std::vector<LogEntry> Requests();
  // Waits until at least `count` hits arrived or the time is up; the hits so far.
  static std::vector<Hit> WaitForHits(size_t count, DWORD milliseconds = 20000);
};

// Points the stub's web service and analytics collector at a base URL for the test's duration
// (HKLM\SOFTWARE\Lumivane\Gearwise\StubDev). Afterwards the earlier values come back, or, with
// `removeAfterwards`, both values are removed: the service's port changes from run to run, so what
// an interrupted run left there is stale and must not outlive the next one.
class ScopedServiceBases {
 public:
  ScopedServiceBases(const std::wstring& webServiceBase, const std::wstring& analyticsBase,
                     bool removeAfterwards = false);
  ~ScopedServiceBases();
  ScopedServiceBases(const ScopedServiceBases&) = delete;
  ScopedServiceBases& operator=(const ScopedServiceBases&) = delete;

 private:
  std::map<std::wstring, std::wstring> earlier_;
  bool removeAfterwards_ = false;
};

// A copy of the stub under another file name in the temp folder, deleted afterwards.
class StubCopy {
 public:
  explicit StubCopy(const std::wstring& fileName);
  ~StubCopy();
  StubCopy(const StubCopy&) = delete;
  StubCopy& operator=(const StubCopy&) = delete;
  const std::wstring& Path() const { return path_; }
  bool Made() const { return made_; }

 private:
  std::wstring path_;
  bool made_ = false;
};

}  // namespace stubtest
