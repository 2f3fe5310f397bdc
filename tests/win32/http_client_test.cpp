// The WinINet client against the local stand-in of the vendor's services (tools/vendor_service.py),
// which scripts/with-vendor-service.sh starts on a free port of 127.0.0.1.
#include <gtest/gtest.h>

#include <winsock2.h>
#include <windows.h>
#include <wininet.h>

#include <cmath>
#include <string>
#include <vector>

#include "Project/System/Utils.h"
#include "WideString.h"
#include "Win32HttpClient.h"

namespace {

using platform::HttpRequestOptions;
using platform::HttpTimeouts;
using platform::THttpHeadInfo;

std::u16string EnvironmentVariable(const wchar_t* name) {
  wchar_t buffer[512];
  const DWORD length = GetEnvironmentVariableW(name, buffer, 512);
  return length > 0 && length < 512 ? win32::U16(buffer, length) : std::u16string();
}

std::u16string Utf16(const std::string& ascii) { return std::u16string(ascii.begin(), ascii.end()); }

std::string Narrow(const std::u16string& text) { return project::utils::ToUtf8(text); }

// The service's own pattern for {"size": n, "seed": s} files.
std::string PatternBytes(size_t size, int seed) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + seed) & 0xFF);
  return bytes;
}

HttpRequestOptions Request(std::u16string verb, std::u16string url, std::u16string headers = {}) {
  HttpRequestOptions request;
  request.verb = std::move(verb);
  request.url = std::move(url);
  request.headers = std::move(headers);
  return request;
}

struct Answer {
  bool ok = false;
  uint32_t status = 0;
  std::string body;
  size_t largestPiece = 0;
};

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base_ = EnvironmentVariable(L"GEARWISE_VENDOR_URL");
    if (base_.empty())
      GTEST_SKIP() << "GEARWISE_VENDOR_URL is not set: run through scripts/with-vendor-service.sh (ctest does)";
    Control(R"({"cmd": "reset"})");
  }

  std::u16string Url(const std::string& path) const { return base_ + Utf16(path); }

  Answer Send(HttpRequestOptions request) {
    Answer answer;
    answer.ok = client_.HttpRequest(
        request,
        [&](const uint8_t* data, size_t size) {
          answer.body.append(reinterpret_cast<const char*>(data), size);
          answer.largestPiece = std::max(answer.largestPiece, size);
          return true;
        },
        answer.status);
    return answer;
  }

  Answer Get(const std::string& path) { return Send(Request(u"GET", Url(path))); }

  void Control(const std::string& json) {
    HttpRequestOptions request = Request(u"POST", Url("/__control"));
    request.body.assign(json.begin(), json.end());
    const Answer answer = Send(request);
    ASSERT_TRUE(answer.ok);
    ASSERT_EQ(answer.status, 200u) << answer.body;
  }

  std::u16string base_;
  win32::Win32HttpClient client_;
};

TEST_F(HttpClientTest, GetSendsTheQueryOnTheUrlsPort) {
  win32::UrlParts parts;
  ASSERT_TRUE(win32::SplitUrl(base_, parts));
  EXPECT_EQ(Narrow(parts.host), "127.0.0.1");
  EXPECT_EQ(std::to_wstring(parts.port), std::wstring(win32::W(EnvironmentVariable(L"GEARWISE_VENDOR_PORT"))));
  EXPECT_NE(parts.port, 80);

  const Answer echo = Get("/__echo/target?product=gearwise&sid=AB12cd34EF");
  EXPECT_TRUE(echo.ok);
  EXPECT_EQ(echo.status, 200u);
  EXPECT_EQ(echo.body, "/__echo/target?product=gearwise&sid=AB12cd34EF");

  Control(R"({"cmd": "set_userdata", "body": {"success": 1, "sid": "AB12cd34EF"}})");
  const Answer userdata = Get("/tools/userdata?product=gearwise");
  EXPECT_TRUE(userdata.ok);
  EXPECT_EQ(userdata.body, R"({"success": 1, "sid": "AB12cd34EF"})");
  const Answer log = Get("/__log");
  EXPECT_NE(log.body.find(R"("query": "product=gearwise")"), std::string::npos) << log.body;
}

TEST_F(HttpClientTest, ErrorPagesAndEmptyBodiesAreAnswers) {
  const Answer unknown = Get("/sid/get/ZZ00000000");
  EXPECT_TRUE(unknown.ok);
  EXPECT_EQ(unknown.status, 404u);
  EXPECT_EQ(unknown.body, R"({"success": 0, "error": "unknown sid"})");

  Control(R"({"cmd": "add_file", "path": "/empty.bin", "size": 0})");
  const Answer empty = Get("/empty.bin");
  EXPECT_TRUE(empty.ok);
  EXPECT_EQ(empty.status, 200u);
  EXPECT_EQ(empty.body, "");
}

// The same with and without a bound on the whole request (which runs it on a worker thread).
TEST_F(HttpClientTest, LongBodiesArriveWholeInPiecesOfAtMost1024Bytes) {
  Control(R"({"cmd": "add_file", "path": "/en/gearwise/setup.exe", "size": 5000, "seed": 3})");
  for (const HttpTimeouts timeouts : {HttpTimeouts{}, HttpTimeouts{10000, 10000, 10000, 10000}}) {
    HttpRequestOptions get = Request(u"GET", Url("/en/gearwise/setup.exe"));
    get.timeouts = timeouts;
    const Answer file = Send(get);
    EXPECT_TRUE(file.ok) << timeouts.totalMs;
    EXPECT_EQ(file.body, PatternBytes(5000, 3));
    EXPECT_LE(file.largestPiece, 1024u);

    // A sink that refuses more fails the request.
    uint32_t status = 0;
    int calls = 0;
    EXPECT_FALSE(client_.HttpRequest(get, [&](const uint8_t*, size_t) { return ++calls < 2; }, status));
    EXPECT_EQ(calls, 2) << timeouts.totalMs;
    EXPECT_EQ(status, 200u);
  }
}

TEST_F(HttpClientTest, PostBodiesArriveExactly) {
  HttpRequestOptions echo = Request(u"POST", Url("/__echo/body"));
  for (int i = 0; i < 1300; ++i) echo.body.push_back(static_cast<uint8_t>(i * 7));
  const Answer echoed = Send(echo);
  EXPECT_TRUE(echoed.ok);
  EXPECT_EQ(echoed.body, std::string(echo.body.begin(), echo.body.end()));

  const std::string hit = "v=1&tid=UA-1&cid={0A1B}&t=event&ec=1.0-null-enu-default&ea=stub_start&el=&ev=";
  HttpRequestOptions collect =
      Request(u"POST", Url("/collect"), u"Content-Type: application/x-www-form-urlencoded");
  collect.body.assign(hit.begin(), hit.end());
  const Answer posted = Send(collect);
  EXPECT_TRUE(posted.ok);
  EXPECT_EQ(posted.status, 200u);
  const Answer hits = Get("/__hits");
  EXPECT_NE(hits.body.find(R"("body": ")" + hit + "\""), std::string::npos) << hits.body;
  EXPECT_NE(hits.body.find(R"("contentType": "application/x-www-form-urlencoded")"), std::string::npos);
}

TEST_F(HttpClientTest, HeadReportsStatusDateAndLength) {
  // 1700000000 s after 1970 = Tue, 14 Nov 2023 22:13:20 GMT.
  Control(R"([{"cmd": "add_file", "path": "/setup.exe", "size": 3000, "lastModified": 1700000000},
              {"cmd": "add_file", "path": "/bare.exe", "size": 10, "noLength": true, "noLastModified": true},
              {"cmd": "add_file", "path": "/broken.exe", "size": 10},
              {"cmd": "set_fault", "path": "/broken.exe", "mode": "status", "status": 500}])");
  THttpHeadInfo info;
  ASSERT_TRUE(client_.HttpHeadInfo(Url("/setup.exe"), info, {}));
  EXPECT_TRUE(info.Valid);
  EXPECT_EQ(info.StatusCode, 200u);
  EXPECT_EQ(info.ContentLength, 3000);
  EXPECT_NEAR(info.LastModified, 1700000000.0 / 86400.0 + 25569.0, 1e-7);

  info = THttpHeadInfo();
  ASSERT_TRUE(client_.HttpHeadInfo(Url("/bare.exe"), info, {}));
  EXPECT_TRUE(info.Valid);
  EXPECT_EQ(info.ContentLength, 0);
  EXPECT_EQ(info.LastModified, 0.0);

  for (const auto& [path, code] : {std::pair<const char*, uint32_t>{"/missing.exe", 404}, {"/broken.exe", 500}}) {
    info.Valid = true;
    info.ContentLength = 1;
    EXPECT_FALSE(client_.HttpHeadInfo(Url(path), info, {})) << path;
    EXPECT_EQ(info.StatusCode, code) << path;
    EXPECT_FALSE(info.Valid) << path;
    EXPECT_EQ(info.ContentLength, 0) << path;
  }
}

TEST_F(HttpClientTest, ReceiveTimeOutEndsAStalledRequest) {
  Control(R"([{"cmd": "add_file", "path": "/stall.exe", "size": 10},
              {"cmd": "set_fault", "path": "/stall.exe", "mode": "stall"}])");
  const HttpTimeouts timeouts{2000, 2000, 2000};

  HttpRequestOptions get = Request(u"GET", Url("/stall.exe"));
  get.timeouts = timeouts;
  ULONGLONG start = GetTickCount64();
  EXPECT_FALSE(Send(get).ok);
  EXPECT_LT(GetTickCount64() - start, 10000u);

  THttpHeadInfo info;
  start = GetTickCount64();
  EXPECT_FALSE(client_.HttpHeadInfo(Url("/stall.exe"), info, timeouts));
  EXPECT_LT(GetTickCount64() - start, 10000u);
  EXPECT_FALSE(info.Valid);
}

// A server on a port of its own that accepts one connection and sends an answer's first line one
// byte at a time, a byte every 200 ms, so that no single read ever waits long.
class TricklingServer {
 public:
  TricklingServer() {
    WSADATA data;
    WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int size = sizeof(address);
    if (bind(listener_, reinterpret_cast<sockaddr*>(&address), size) == 0 && listen(listener_, 4) == 0 &&
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
      port_ = ntohs(address.sin_port);
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Serve, this, 0, nullptr);
  }
  ~TricklingServer() {
    SetEvent(stop_);
    closesocket(listener_);  // ends a pending accept
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(stop_);
    WSACleanup();
  }
  std::u16string Url(const std::string& path) const { return Utf16("http://127.0.0.1:" + std::to_string(port_) + path); }

 private:
  static DWORD WINAPI Serve(void* self) {
    auto& server = *static_cast<TricklingServer*>(self);
    const SOCKET client = accept(server.listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return 0;
    const std::string line = "HTTP/1.1 200 OK, slowly: every byte of this line comes on its own\r\n";
    for (const char byte : line)
      if (send(client, &byte, 1, 0) != 1 || WaitForSingleObject(server.stop_, 200) == WAIT_OBJECT_0) break;
    closesocket(client);
    return 0;
  }
  SOCKET listener_ = INVALID_SOCKET;
  unsigned short port_ = 0;
  HANDLE stop_ = nullptr;
  HANDLE thread_ = nullptr;
};

// WinINet's receive time-out restarts with every byte, so only the bound on the whole request ends this
// one in time (the trickle alone lasts about 13 s).
TEST_F(HttpClientTest, TheWholeRequestEndsAtItsBoundWhateverEachReadWaits) {
  const TricklingServer server;
  HttpRequestOptions get = Request(u"GET", server.Url("/sid/get/AB12cd34EF"));
  get.timeouts = HttpTimeouts{1000, 1000, 1000, 1000};
  const ULONGLONG start = GetTickCount64();
  uint32_t status = 0;
  int pieces = 0;
  EXPECT_FALSE(client_.HttpRequest(get, [&](const uint8_t*, size_t) { return ++pieces > 0; }, status));
  const ULONGLONG elapsed = GetTickCount64() - start;
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INTERNET_TIMEOUT));
  EXPECT_GE(elapsed + 16, 1000u);  // one tick of Wine's coarse clock
  EXPECT_LT(elapsed, 4000u);
  EXPECT_EQ(pieces, 0);
}

TEST_F(HttpClientTest, UnusableUrlsFailWithoutAnswer) {
  // Port 1 on this machine has no listener: the URL's port is what gets dialled.
  for (const char16_t* url : {u"", u"not a url", u"http://", u"://127.0.0.1/x", u"http://127.0.0.1:1/x"}) {
    uint32_t status = 7;
    EXPECT_FALSE(client_.HttpRequest(Request(u"GET", url), nullptr, status)) << Narrow(url);
    EXPECT_EQ(status, 0u) << Narrow(url);
    THttpHeadInfo info;
    EXPECT_FALSE(client_.HttpHeadInfo(url, info, {})) << Narrow(url);
    EXPECT_EQ(info.StatusCode, 0u) << Narrow(url);
  }
}

TEST(SplitUrlTest, HostPathPortAndScheme) {
  struct Case {
    const char16_t* url;
    const char* host;
    const char* path;
    uint16_t port;
    bool secure;
  };
  const Case cases[] = {
      {u"http://dl.example/en/gearwise/setup.exe", "dl.example", "/en/gearwise/setup.exe", 80, false},
      {u"http://www.example/tools/userdata?product=gearwise&x=1", "www.example", "/tools/userdata?product=gearwise&x=1",
       80, false},
      {u"http://127.0.0.1:8080/sid/get/AB12cd34EF", "127.0.0.1", "/sid/get/AB12cd34EF", 8080, false},
      {u"https://www.example/collect", "www.example", "/collect", 443, true},
      {u"https://www.example:8443/collect?a=b", "www.example", "/collect?a=b", 8443, true},
  };
  for (const auto& c : cases) {
    win32::UrlParts parts;
    ASSERT_TRUE(win32::SplitUrl(c.url, parts)) << Narrow(c.url);
    EXPECT_EQ(Narrow(parts.host), c.host) << Narrow(c.url);
    EXPECT_EQ(Narrow(parts.path), c.path) << Narrow(c.url);
    EXPECT_EQ(parts.port, c.port) << Narrow(c.url);
    EXPECT_EQ(parts.secure, c.secure) << Narrow(c.url);

    std::u16string host, path;
    ASSERT_TRUE(win32::SplitUrl(c.url, host, path));
    EXPECT_EQ(host, parts.host);
    EXPECT_EQ(path, parts.path);
  }
  std::u16string host = u"x", path = u"y";
  EXPECT_FALSE(win32::SplitUrl(u"not a url", host, path));
  EXPECT_TRUE(host.empty() && path.empty());
}

TEST(SystemTimeToDateTimeTest, DaysSince30December1899) {
  struct Case {
    SYSTEMTIME time;
    double days;
  };
  const Case cases[] = {
      {{1899, 12, 0, 30, 0, 0, 0, 0}, 0.0},
      {{1900, 1, 0, 1, 18, 0, 0, 0}, 2.75},
      {{2000, 1, 0, 1, 12, 0, 0, 0}, 36526.5},
      {{2023, 11, 0, 14, 22, 13, 20, 500}, 45244.0 + (22 * 3600 + 13 * 60 + 20.5) / 86400.0},
  };
  for (const auto& c : cases) {
    double days = -1;
    ASSERT_TRUE(win32::SystemTimeToDateTime(c.time, days));
    EXPECT_NEAR(days, c.days, 1e-8) << c.days;
  }
  double days = 0;
  EXPECT_FALSE(win32::SystemTimeToDateTime({2023, 13, 0, 1, 0, 0, 0, 0}, days));
}

}  // namespace
