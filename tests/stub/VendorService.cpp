#include "VendorService.h"

#include <rapidjson/document.h>

#include "StubProcess.h"
#include "WideString.h"
#include "Win32HttpClient.h"

namespace stubtest {
namespace {

constexpr wchar_t kStubDevKey[] = L"SOFTWARE\\Lumivane\\Gearwise\\StubDev";

std::u16string ServiceUrl(const char16_t* path) {
  const std::wstring base = VendorService::Url();
  return std::u16string(base.begin(), base.end()) + path;
}

bool Request(const std::u16string& verb, const std::u16string& url, const std::string& body, std::string& answer) {
  platform::HttpRequestOptions request;
  request.verb = verb;
  request.url = url;
  request.body.assign(body.begin(), body.end());
  request.timeouts = {5000, 5000, 5000};
  answer.clear();
  uint32_t status = 0;
  const bool ok = win32::Win32HttpClient().HttpRequest(
      request,
      [&answer](const uint8_t* data, size_t size) {
        answer.append(reinterpret_cast<const char*>(data), size);
        return true;
      },
      status);
  return ok && status == 200;
}

rapidjson::Document GetJson(const char16_t* path) {
  rapidjson::Document document;
  std::string answer;
  if (Request(u"GET", ServiceUrl(path), "", answer)) document.Parse(answer.c_str());
  return document;
}

std::string Latin1(const rapidjson::Value& text) {
  // The service hands decoded Latin-1 bytes back as JSON text (one code point per byte).
  std::string out;
  const std::u16string wide = [&] {
    std::string utf8(text.GetString(), text.GetStringLength());
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::u16string w(n, u'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), reinterpret_cast<wchar_t*>(w.data()), n);
    return w;
  }();
  for (char16_t c : wide) out.push_back(static_cast<char>(c));
  return out;
}

std::wstring ReadStubDev(const wchar_t* name) {
  wchar_t buffer[512];
  DWORD size = sizeof(buffer);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name, RRF_RT_REG_SZ, nullptr, buffer, &size) != ERROR_SUCCESS)
    return {};
  return buffer;
}

void WriteStubDev(const wchar_t* name, const std::wstring& value) {
  if (value.empty()) {
    RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name);
    return;
  }
  RegSetKeyValueW(HKEY_LOCAL_MACHINE, kStubDevKey, name, REG_SZ, value.c_str(),
                  static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

}  // namespace

std::wstring VendorService::Url() {
  wchar_t buffer[256];
  const DWORD length = GetEnvironmentVariableW(L"GEARWISE_VENDOR_URL", buffer, 256);
  return length > 0 && length < 256 ? std::wstring(buffer, length) : std::wstring();
}

bool VendorService::Control(const std::string& json) {
  std::string answer;
  return Request(u"POST", ServiceUrl(u"/__control"), json, answer);
}

std::vector<Hit> VendorService::Hits() {
  std::vector<Hit> hits;
  const auto document = GetJson(u"/__hits");
  if (!document.IsObject() || !document.HasMember("hits")) return hits;
  for (const auto& item : document["hits"].GetArray()) {
    Hit hit;
    for (const auto& field : item["fields"].GetArray()) hit.fields[Latin1(field[0])] = Latin1(field[1]);
    hit.body = Latin1(item["body"]);
    if (item["contentType"].IsString()) hit.contentType = item["contentType"].GetString();
    hits.push_back(std::move(hit));
  }
  return hits;
}

std::vector<std::string> VendorService::Log() {
  std::vector<std::string> log;
  const auto document = GetJson(u"/__log");
  if (!document.IsObject() || !document.HasMember("log")) return log;
  for (const auto& item : document["log"].GetArray())
    log.push_back(std::string(item["method"].GetString()) + " " + item["target"].GetString());
  return log;
}

std::vector<LogEntry> VendorService::Requests() {
  std::vector<LogEntry> entries;
  const auto document = GetJson(u"/__log");
  if (!document.IsObject() || !document.HasMember("log")) return entries;
  for (const auto& item : document["log"].GetArray()) {
    LogEntry entry;
    entry.method = item["method"].GetString();
    entry.path = item["path"].GetString();
    if (item.HasMember("range") && item["range"].IsString()) entry.range = item["range"].GetString();
    if (item.HasMember("status") && item["status"].IsInt()) entry.status = item["status"].GetInt();
    if (item.HasMember("bytes") && item["bytes"].IsNumber()) entry.bytes = item["bytes"].GetInt64();
    entries.push_back(std::move(entry));
  }
  return entries;
}

std::vector<Hit> VendorService::WaitForHits(size_t count, DWORD milliseconds) {
  const DWORD start = GetTickCount();
  auto hits = Hits();
  while (hits.size() < count && GetTickCount() - start < milliseconds) {
    Sleep(100);
    hits = Hits();
  }
  return hits;
}

ScopedServiceBases::ScopedServiceBases(const std::wstring& webServiceBase, const std::wstring& analyticsBase,
                                       bool removeAfterwards)
    : removeAfterwards_(removeAfterwards) {
  for (const auto& [name, value] : {std::pair{L"WebServiceBase", webServiceBase}, {L"AnalyticsBase", analyticsBase}}) {
    earlier_[name] = ReadStubDev(name);
    WriteStubDev(name, value);
  }
}

ScopedServiceBases::~ScopedServiceBases() {
  for (const auto& [name, value] : earlier_) WriteStubDev(name.c_str(), removeAfterwards_ ? std::wstring() : value);
}

StubCopy::StubCopy(const std::wstring& fileName) {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  path_ = std::wstring(temp) + fileName;
  made_ = CopyFileW(StubPath().c_str(), path_.c_str(), FALSE) != FALSE;
}

StubCopy::~StubCopy() {
  // The copy may still be mapped for a moment after its process ended.
  for (int i = 0; i < 50 && !DeleteFileW(path_.c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND; ++i) Sleep(100);
}

}  // namespace stubtest
