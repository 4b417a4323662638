#pragma once
// The file downloader: fetches a URL into a file, reporting on the main thread.
//
// The body is written to a temporary file beside the target ("<path>.download-XXXXXX") and
// renamed over the target only when the whole body arrived with a 2xx status, so a failed,
// cut or cancelled download never leaves a partial file under the final name (an older file
// there stays as it was); a content check (setContentCheck) can refuse a whole body the same
// way. Call-backs arrive through SceneController::post, in a following
// frame. Destroying the downloader aborts its transfers; their call-backs never run. Use it
// from the main thread only.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/transfer_worker.h"

namespace engine {

class Downloader {
 public:
  Downloader() = default;
  ~Downloader();
  Downloader(const Downloader&) = delete;
  Downloader& operator=(const Downloader&) = delete;

  // The download failed: `errorCode` says why, `message` gives detail for a log line.
  std::function<void(const std::string& identifier, TransferError errorCode, const std::string& message)> onError;
  // Bytes received so far and the announced total (-1 when the server gave none).
  std::function<void(const std::string& identifier, int64_t bytesReceived, int64_t bytesExpected)> onProgress;
  // The whole file is now at `path`.
  std::function<void(const std::string& identifier, const std::string& path)> onSuccess;

  // Starts fetching `url` into `path`; exactly one of onError / onSuccess follows (unless the
  // downloader is destroyed first), after any number of onProgress calls.
  void downloadToFile(const std::string& url, const std::string& path, const std::string& identifier);
  // Longest wait for the connection, in seconds; default 10.
  void setConnectTimeout(double seconds) { limits_.connectSeconds = seconds; }
  // Longest wait for more data once the request is sent, in seconds; default 30.
  void setReadTimeout(double seconds) { limits_.readSeconds = seconds; }
  // Longest a whole download may take, connection included, in seconds; default 120.
  void setTotalTimeout(double seconds) { limits_.totalSeconds = seconds; }
  // A download slower than `bytesPerSecond` for `seconds` whole seconds fails as TimedOut;
  // default 10 bytes a second for 30 s; 0 seconds turns it off.
  void setLowSpeedLimit(long bytesPerSecond, long seconds) {
    limits_.lowSpeedBytes = bytesPerSecond;
    limits_.lowSpeedSeconds = seconds;
  }
  // Largest accepted file in bytes; a larger one fails as TooLarge. Default 8 MiB.
  void setSizeLimit(std::size_t bytes) { limits_.sizeLimit = bytes; }
  // Checks each whole download before it gets its final name: `check` gets the temporary file's
  // path and returns false (with a reason in `why`) to fail the download as Rejected, leaving no
  // file. Runs on the network worker, so it may only read that file. Applies to downloads
  // started afterwards; empty (the default) accepts every body.
  using ContentCheck = std::function<bool(const std::string& temporaryPath, std::string& why)>;
  void setContentCheck(ContentCheck check) { contentCheck_ = std::move(check); }

 private:
  using Report = std::function<void(Downloader& downloader)>;
  // Posts `report` to run on the main thread while this downloader lives; any thread.
  static void post(const TransferDelivery& delivery, Downloader* downloader, Report report);
  static void postError(const TransferDelivery& delivery, Downloader* downloader, const std::string& identifier,
                        TransferError error, const std::string& message);

  TransferDelivery delivery_;  // closed when the downloader goes: no report reaches it after that
  TransferLimits limits_{.sizeLimit = 8u << 20};
  ContentCheck contentCheck_;
  std::unique_ptr<TransferWorker> worker_;  // started with the first download
};

}  // namespace engine
