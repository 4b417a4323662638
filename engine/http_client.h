#pragma once
// The HTTP client: GET requests answered on the main thread.
//
// Requests run on a network worker; every answer, success or failure, is delivered by
// SceneController::post, so it arrives at the start of a following frame and never inside the
// call to get(). Only http and https URLs are fetched; anything else fails (delivered the same
// way). Use it from the main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/transfer_worker.h"

namespace engine {

struct HttpResponse {
  bool succeeded = false;     // a complete answer with a status in 200..299
  long statusCode = 0;        // HTTP status of the answer; 0 when none came
  std::string body;           // the body as received (also for error statuses)
  std::string tag;            // the tag given to get()
  std::string errorText;      // why it failed; empty on success
  TransferError error = TransferError::None;
};

class HttpClient {
 public:
  using Callback = std::function<void(const HttpResponse& response)>;

  // The process-wide client, created on first use.
  static HttpClient& instance();
  // Deletes the client: pending requests are dropped (their call-backs never run) and running
  // transfers are aborted. The next instance() makes a fresh client with default settings.
  static void destroyInstance();

  // Fetches `url`; `callback` runs once on the main thread in a following frame.
  void get(const std::string& url, const std::string& tag, Callback callback);
  // Longest wait for the connection (name look-up included), in seconds; default 10.
  void setConnectTimeout(double seconds) { limits_.connectSeconds = seconds; }
  double connectTimeout() const { return limits_.connectSeconds; }
  // Longest wait for more data once the request is sent, in seconds; default 30.
  void setReadTimeout(double seconds) { limits_.readSeconds = seconds; }
  double readTimeout() const { return limits_.readSeconds; }
  // Largest accepted body in bytes; a larger one fails as TooLarge. Default 1 MiB.
  void setBodyLimit(std::size_t bytes) { limits_.sizeLimit = bytes; }
  std::size_t bodyLimit() const { return limits_.sizeLimit; }
  // Requests whose call-back has not run yet.
  std::size_t pendingCount() const { return pending_.size(); }

  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  ~HttpClient();

 private:
  struct Pending {
    std::string url;
    std::string tag;
    Callback callback;
  };

  HttpClient() = default;
  // Posts the answer of request `id` through `delivery`, which ends with the client; any thread.
  static void postAnswer(const TransferDelivery& delivery, HttpClient* client, uint64_t id, TransferOutcome&& outcome);
  // Main thread: hands the answer to its call-back unless the request is gone.
  void deliver(uint64_t id, TransferOutcome&& outcome);

  TransferDelivery delivery_;  // closed when the client goes: no answer reaches it after that
  std::map<uint64_t, Pending> pending_;
  uint64_t nextId_ = 1;
  TransferLimits limits_;
  std::unique_ptr<TransferWorker> worker_;  // started with the first request
};

}  // namespace engine
