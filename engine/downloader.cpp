/*
 * Fetches web URLs into files over one worker that is created with the first transfer. Each body
 * goes into a temporary file in the target's own directory, and the finishing closure on the
 * worker closes, checks and renames it. Worker closures hold the downloader only as a raw pointer
 * and never follow it there; it is used inside reports posted through the shared delivery, which
 * the destructor closes before it stops the worker.
 */
#include "engine/downloader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/log.h"

namespace engine {

Downloader::~Downloader() {
  // Closed first, so that nothing the transfers post while they are being aborted can reach this
  // object.
  delivery_.close();
  worker_.reset();  // aborts the transfers; each removes its temporary file
}

void Downloader::post(const TransferDelivery& delivery, Downloader* downloader, Report report) {
  delivery.post([downloader, report = std::move(report)] { report(*downloader); });
}

void Downloader::postError(const TransferDelivery& delivery, Downloader* downloader, const std::string& identifier,
                           TransferError error, const std::string& message) {
  post(delivery, downloader, [identifier, error, message](Downloader& reporting) {
    logDetailFormat("download: %s failed (%s): %s", identifier.c_str(), describe(error), message.c_str());
    // A copy: the call-back may destroy the downloader.
    auto callback = reporting.onError;
    if (callback) callback(identifier, error, message);
  });
}

void Downloader::downloadToFile(const std::string& url, const std::string& path, const std::string& identifier) {
  if (!isWebUrl(url)) {
    postError(delivery_, this, identifier, TransferError::BadUrl, "not an http or https URL: " + url);
    return;
  }
  // mkstemp writes the chosen name over the X's, so it needs a writable, zero-terminated buffer.
  // For "a/b.png" the result is "a/b.png.download-" and six characters.
  std::vector<char> name(path.begin(), path.end());
  const char suffix[] = ".download-XXXXXX";
  name.insert(name.end(), suffix, suffix + sizeof suffix);  // with the terminating zero
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) {
    postError(delivery_, this, identifier, TransferError::File, "cannot create a file beside " + path + ": " + std::strerror(errno));
    return;
  }
  const std::string temporary = name.data();
  fchmod(descriptor, 0644);  // mkstemp makes it private; the final file is an ordinary one
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    // A failed fdopen leaves the descriptor open, so it is closed here by hand.
    close(descriptor);
    unlink(temporary.c_str());
    postError(delivery_, this, identifier, TransferError::File, "cannot open " + temporary);
    return;
  }

  if (!worker_) worker_ = std::make_unique<TransferWorker>();
  TransferJob job;
  job.url = url;
  job.limits = limits_;
  job.file = file;
  // Both run on the worker: they touch only the file system and post.
  job.progress = [delivery = delivery_, self = this, identifier](int64_t received, int64_t expected) {
    post(delivery, self, [identifier, received, expected](Downloader& downloader) {
      auto callback = downloader.onProgress;
      if (callback) callback(identifier, received, expected);
    });
  };
  // Each step runs only while the error is still None, so the first failure keeps its own message.
  job.finished = [delivery = delivery_, self = this, identifier, path, temporary, file,
                  check = contentCheck_](TransferOutcome&& outcome) {
    // Closed whatever the outcome, and before the check and the rename: fclose flushes the last
    // buffered bytes, and a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    if (outcome.error == TransferError::None && !closed) {
      outcome.error = TransferError::File;
      outcome.message = "cannot write " + temporary;
    }
    if (std::string why; outcome.error == TransferError::None && check && !check(temporary, why)) {
      outcome.error = TransferError::Rejected;
      outcome.message = why.empty() ? "the body failed its check" : why;
    }
    if (outcome.error == TransferError::None && std::rename(temporary.c_str(), path.c_str()) != 0) {
      outcome.error = TransferError::File;
      outcome.message = "cannot rename " + temporary + " to " + path + ": " + std::strerror(errno);
    }
    // After a successful rename the temporary name no longer exists, so only failures have
    // something to unlink.
    if (outcome.error != TransferError::None) unlink(temporary.c_str());
    if (outcome.error == TransferError::Cancelled) return;
    if (outcome.error != TransferError::None) {
      postError(delivery, self, identifier, outcome.error, outcome.message);
      return;
    }
    post(delivery, self, [identifier, path](Downloader& downloader) {
      auto callback = downloader.onSuccess;
      if (callback) callback(identifier, path);
    });
  };
  worker_->start(std::move(job));
}

}  // namespace engine
