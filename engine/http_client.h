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

  // Fetches `url`; `callback` runs once on the main thread in a following frame. Returns the
  // request's id, never 0 and never used again in this process (whatever client made it).
  uint64_t get(const std::string& url, const std::string& tag, Callback callback);
  // Whether request `id` of this client is still waiting for its call-back.
  bool isPending(uint64_t id) const { return pending_.count(id) != 0; }
  // Longest wait for the connection (name look-up included), in seconds; default 10.
  void setConnectTimeout(double seconds) { limits_.connectSeconds = seconds; }
  double connectTimeout() const { return limits_.connectSeconds; }
  // Longest wait for more data once the request is sent, in seconds; default 30.
  void setReadTimeout(double seconds) { limits_.readSeconds = seconds; }
  double readTimeout() const { return limits_.readSeconds; }
  // Longest a whole request may take, connection included, in seconds; default 120.
  void setTotalTimeout(double seconds) { limits_.totalSeconds = seconds; }
  double totalTimeout() const { return limits_.totalSeconds; }
  // A request slower than `bytesPerSecond` for `seconds` whole seconds fails as TimedOut;
  // default 10 bytes a second for 30 s; 0 seconds turns it off.
  void setLowSpeedLimit(long bytesPerSecond, long seconds) {
    limits_.lowSpeedBytes = bytesPerSecond;
    limits_.lowSpeedSeconds = seconds;
  }
  const TransferLimits& limits() const { return limits_; }
  void setLimits(const TransferLimits& limits) { limits_ = limits; }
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
  TransferLimits limits_;
  std::unique_ptr<TransferWorker> worker_;  // started with the first request
};

}  // namespace engine
