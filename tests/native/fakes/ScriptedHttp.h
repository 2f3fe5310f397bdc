#pragma once
// An HTTP transport whose answers the test scripts by URL; it records every request. Thread-safe,
// since the analytics worker calls it from its own thread.
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/HttpClient.h"

namespace fakes {

struct ScriptedReply {
  bool ok = true;        // whether the request as a whole succeeds
  uint32_t status = 200;
  std::string body;
};

class ScriptedHttp : public platform::IHttpClient {
 public:
  // The answer to every request for exactly this URL; an unscripted URL fails like a dead host.
  void Reply(const std::u16string& url, ScriptedReply reply) {
    std::lock_guard<std::mutex> lock(lock_);
    replies_[url] = std::move(reply);
  }
  void ReplyJson(const std::u16string& url, std::string body) { Reply(url, {true, 200, std::move(body)}); }
  // Forgets every scripted answer and recorded request.
  void Clear() {
    std::lock_guard<std::mutex> lock(lock_);
    replies_.clear();
    requests_.clear();
  }
  // Decides every answer itself (takes precedence over the scripted ones); called under no lock.
  std::function<ScriptedReply(const platform::HttpRequestOptions&)> handler;

  std::vector<platform::HttpRequestOptions> Requests() {
    std::lock_guard<std::mutex> lock(lock_);
    return requests_;
  }
  std::vector<std::u16string> Urls() {
    std::vector<std::u16string> urls;
    for (const auto& request : Requests()) urls.push_back(request.url);
    return urls;
  }

  bool HttpRequest(const platform::HttpRequestOptions& request, const platform::HttpBodySink& sink,
                   uint32_t& status) override {
    ScriptedReply reply{false, 0, {}};
    {
      std::lock_guard<std::mutex> lock(lock_);
      requests_.push_back(request);
      if (!handler) {
        const auto it = replies_.find(request.url);
        if (it != replies_.end()) reply = it->second;
      }
    }
    if (handler) reply = handler(request);
    status = reply.status;
    if (!reply.ok) return false;
    if (sink && !reply.body.empty() && !sink(reinterpret_cast<const uint8_t*>(reply.body.data()), reply.body.size()))
      return false;
    return true;
  }
  bool HttpHeadInfo(const std::u16string&, platform::THttpHeadInfo&, const platform::HttpTimeouts&) override {
    return false;
  }

 private:
  std::mutex lock_;
  std::map<std::u16string, ScriptedReply> replies_;
  std::vector<platform::HttpRequestOptions> requests_;
};

}  // namespace fakes
