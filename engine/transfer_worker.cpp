/*
 * Runs HTTP transfers on one thread per worker. start() wraps a job's call-back with the shared
 * counters, queues it under the mutex and wakes the thread; run() takes the queue, turns jobs into
 * curl handles in begin(), drives them, and ends each through outcomeOf() and finish(). The curl
 * call-backs record activity, bytes and look-up state in the Transfer, and run() reads these to
 * apply the read time-out and the look-up grace. Transfer state belongs to the worker thread
 * alone, while the counters and the failed look-ups are shared by every worker.
 */
#include "engine/transfer_worker.h"

#ifndef TOVARIN_NO_CURL
#include <curl/curl.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <map>
#include <system_error>

#include "engine/scene_controller.h"

namespace engine {
namespace {
using Clock = std::chrono::steady_clock;

// Used as curl's redirect limit; going past it ends the transfer with a curl error that
// outcomeOf() reports as Connection.
constexpr long kMaxRedirects = 3;
constexpr auto kProgressInterval = std::chrono::milliseconds(100);
// While transfers run the loop wakes this often to check read time-outs.
constexpr int kBusyPollMilliseconds = 50;
// With nothing active there is no time-out to check, so the loop may sleep long; start() and the
// destructor cut the sleep short with curl_multi_wakeup.
constexpr int kIdlePollMilliseconds = 1000;

// Global initialization of libcurl must happen once per process, however many workers are created
// and from whichever threads.
std::once_flag curlInitialized;
std::atomic<std::size_t> inFlight{0};
// Never above inFlight: start() raises it second, and the wrapped call-back lowers it first.
std::atomic<std::size_t> toWaitFor{0};

// Host names whose look-up failed, with when; shared by every worker.
std::mutex failedLookUpsMutex;
// Entries leave when lookUpFailedLately() finds them expired or when forgetFailedLookUps() clears
// them; guarded by failedLookUpsMutex.
std::map<std::string, Clock::time_point> failedLookUps;

// Only `text` is lowered, so `prefix` must be given in lower case. The cast to unsigned char is
// needed because std::tolower is undefined for negative char values.
bool startsWithNoCase(const std::string& text, const char* prefix) {
  std::size_t i = 0;
  for (; prefix[i] != '\0'; ++i) {
    if (i >= text.size()) return false;
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Negative values count as zero, so a limit below zero is treated as already used up.
Clock::duration seconds(double value) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(0.0, value)));
}

// Rounds to the nearest millisecond: 0.25 gives 250, 0.0006 gives 1 and 0.0002 gives 0, which is
// why begin() raises the curl time-outs to at least 1.
long milliseconds(double value) { return static_cast<long>(std::max(0.0, value) * 1000.0 + 0.5); }
}  // namespace

const char* describe(TransferError error) {
  switch (error) {
    case TransferError::None: return "none";
    case TransferError::BadUrl: return "bad URL";
    case TransferError::Connection: return "connection failed";
    case TransferError::TimedOut: return "timed out";
    case TransferError::HttpStatus: return "HTTP error status";
    case TransferError::TooLarge: return "too large";
    case TransferError::Incomplete: return "incomplete";
    case TransferError::File: return "file error";
    case TransferError::Rejected: return "rejected";
    case TransferError::Cancelled: return "cancelled";
  }
  return "unknown";
}

std::size_t transfersInFlight() { return inFlight.load(); }

std::size_t transfersToWaitFor() { return toWaitFor.load(); }

// Looks up and expires in one step under the lock. With a 60 second memory, a failure noted at
// second 100 still answers true at 159 and is erased when asked about at 160.
bool lookUpFailedLately(const std::string& host) {
  std::lock_guard<std::mutex> lock(failedLookUpsMutex);
  const auto found = failedLookUps.find(host);
  if (found == failedLookUps.end()) return false;
  if (Clock::now() - found->second < seconds(kFailedLookUpSeconds)) return true;
  failedLookUps.erase(found);
  return false;
}

void forgetFailedLookUps() {
  std::lock_guard<std::mutex> lock(failedLookUpsMutex);
  failedLookUps.clear();
}

namespace {
// A transfer's place among those to wait for, given up once (by its look-up's grace running
// out or by its end, whichever comes first).
struct WaitedFor {
  std::atomic<bool> counted{true};
  void stop() {
    // exchange() returns the old value, so of several calls only the first one lowers the counter,
    // even if they come from different threads.
    if (counted.exchange(false)) --toWaitFor;
  }
};
}  // namespace

struct TransferWorker::Queued {
  TransferJob job;
  std::shared_ptr<WaitedFor> waitedFor;
};

void TransferDelivery::post(std::function<void()> task) const {
  // The task keeps its own reference to the state, so it can check it after the owner is gone.
  // `open` is read when the task runs, not when it is posted; both that read and close() are on
  // the main thread, so a plain bool is enough.
  SceneController::instance().post([state = state_, task = std::move(task)] {
    if (state->open) task();
  });
}

bool isWebUrl(const std::string& url) {
  // The length check demands at least one character after the 7 characters of the scheme, or 8 for
  // https; whether the rest can be parsed is left to curl.
  if (startsWithNoCase(url, "http://")) return url.size() > 7;
  if (startsWithNoCase(url, "https://")) return url.size() > 8;
  return false;
}

#ifndef TOVARIN_NO_CURL
// Curl holds raw pointers to this object and to its errorText, so it must not move while the
// handle lives. It is kept by unique_ptr: the vector of active transfers may grow or erase without
// changing its address.
struct TransferWorker::Transfer {
  TransferJob job;
  CURL* easy = nullptr;
  std::string body;
  int64_t received = 0;
  // Starts at -1, which no count equals, so that even 0 bytes differs from the last report.
  int64_t lastReported = -1;
  Clock::time_point lastReportTime;
  bool tooLarge = false;
  bool writeFailed = false;
  // The read time-out runs from the moment the request goes out; before that the connect
  // time-out (curl's own) applies.
  bool connected = false;
  // Renewed by every header and body chunk as well as by the request going out; run() measures the
  // read time-out from here.
  Clock::time_point lastActivity;
  // The host name is known once a socket is opened (or a connection reused).
  bool lookedUp = false;
  Clock::time_point started;
  std::shared_ptr<WaitedFor> waitedFor;
  char errorText[CURL_ERROR_SIZE] = {};

  // Calls job.progress without checking it, so callers must first make sure it is not empty.
  void report(int64_t expected) {
    lastReported = received;
    lastReportTime = Clock::now();
    job.progress(received, expected);
  }
};

namespace {
using Transfer = TransferWorker::Transfer;

size_t onBody(char* data, size_t size, size_t count, void* user) {
  auto& transfer = *static_cast<Transfer*>(user);
  const size_t length = size * count;
  transfer.lastActivity = Clock::now();
  // Checked before the chunk is stored, so a body never exceeds the limit, not even by part of a
  // chunk. With a limit of 1000 and 900 received, a chunk of 100 is accepted and one of 101
  // refused. The flag lets outcomeOf() tell this from a disk error, as curl reports both as a
  // write error.
  if (static_cast<uint64_t>(transfer.received) + length > transfer.job.limits.sizeLimit) {
    transfer.tooLarge = true;
    return 0;  // any short count makes curl stop with a write error
  }
  if (transfer.job.file) {
    if (std::fwrite(data, 1, length, transfer.job.file) != length) {
      transfer.writeFailed = true;
      return 0;
    }
  } else {
    transfer.body.append(data, length);
  }
  transfer.received += static_cast<int64_t>(length);
  return length;
}

size_t onHeader(char*, size_t size, size_t count, void* user) {
  static_cast<Transfer*>(user)->lastActivity = Clock::now();
  return size * count;
}

// Curl calls this after creating a socket and before connecting it, which needs an address: the
// look-up must have succeeded by then.
int onSocketOpened(void* user, curl_socket_t, curlsocktype) {
  static_cast<Transfer*>(user)->lookedUp = true;
  return CURL_SOCKOPT_OK;
}

// Runs when the connection is ready and the request is about to be sent. A reused connection opens
// no socket, so lookedUp has to be set here too.
int onRequestReady(void* user, char*, char*, int, int) {
  auto& transfer = *static_cast<Transfer*>(user);
  transfer.connected = true;
  transfer.lookedUp = true;
  transfer.lastActivity = Clock::now();
  return CURL_PREREQFUNC_OK;
}

// Curl calls this often, also when nothing has arrived; reports go out only when the count has
// changed and the interval has passed. Changes skipped here are covered by the final report in
// run(). Curl gives 0 for an unknown total, passed on as -1, and returning anything but 0 would
// abort the transfer.
int onProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(user);
  if (!transfer.job.progress || transfer.received == transfer.lastReported) return 0;
  if (Clock::now() - transfer.lastReportTime < kProgressInterval) return 0;
  transfer.report(downloadTotal > 0 ? downloadTotal : -1);
  return 0;
}

void rememberFailedLookUp(const std::string& host) {
  if (host.empty()) return;
  std::lock_guard<std::mutex> lock(failedLookUpsMutex);
  failedLookUps[host] = Clock::now();
}

// Gives the bare host, without port or path, so that failures are remembered per host. An
// unparsable URL gives an empty string, which is never stored as a failed look-up; curl then
// reports the bad URL itself.
std::string hostOf(const char* url) {
  std::string host;
  CURLU* parsed = curl_url();
  char* part = nullptr;
  if (parsed && url && curl_url_set(parsed, CURLUPART_URL, url, 0) == CURLUE_OK &&
      curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK && part) {
    host = part;
  }
  curl_free(part);
  curl_url_cleanup(parsed);
  return host;
}

TransferOutcome failure(TransferError error, std::string message) {
  TransferOutcome outcome;
  outcome.error = error;
  outcome.message = std::move(message);
  return outcome;
}

// Must run before finish(), since it queries the easy handle, and only once per transfer, since it
// moves the body out.
TransferOutcome outcomeOf(Transfer& transfer, CURLcode result) {
  TransferOutcome outcome;
  long status = 0;
  curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
  curl_off_t length = -1;
  curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
  outcome.status = status;
  outcome.expected = length;
  outcome.received = transfer.received;
  outcome.body = std::move(transfer.body);
  const std::string limit = std::to_string(transfer.job.limits.sizeLimit);
  if (result == CURLE_OK) {
    // Curl counts any complete HTTP answer as success, so a 404 arrives here with CURLE_OK. The
    // outcome still carries the body the server sent with it.
    if (status < 200 || status > 299) {
      outcome.error = TransferError::HttpStatus;
      outcome.message = "HTTP status " + std::to_string(status);
    } else if (length >= 0 && transfer.received != length) {
      outcome.error = TransferError::Incomplete;
      outcome.message = "received " + std::to_string(transfer.received) + " of " + std::to_string(length) + " bytes";
    }
    return outcome;
  }
  outcome.message = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
  // A resolver that never answers ends in a time-out, not in a resolve error; no socket opened by
  // then means the look-up was at fault. The error stays TimedOut, but the host is remembered, so
  // the next request to it fails at once.
  if (result == CURLE_COULDNT_RESOLVE_HOST || (result == CURLE_OPERATION_TIMEDOUT && !transfer.lookedUp)) {
    char* last = nullptr;  // after redirects, the host that failed
    curl_easy_getinfo(transfer.easy, CURLINFO_EFFECTIVE_URL, &last);
    rememberFailedLookUp(hostOf(last));
  }
  switch (result) {
    case CURLE_OPERATION_TIMEDOUT: outcome.error = TransferError::TimedOut; break;
    case CURLE_PARTIAL_FILE: outcome.error = TransferError::Incomplete; break;
    case CURLE_URL_MALFORMAT: outcome.error = TransferError::BadUrl; break;
    case CURLE_FILESIZE_EXCEEDED:
      outcome.error = TransferError::TooLarge;
      outcome.message = "body larger than " + limit + " bytes";
      break;
    case CURLE_WRITE_ERROR:
      if (transfer.tooLarge) {
        outcome.error = TransferError::TooLarge;
        outcome.message = "body larger than " + limit + " bytes";
      } else {
        outcome.error = transfer.writeFailed ? TransferError::File : TransferError::Connection;
      }
      break;
    default: outcome.error = TransferError::Connection; break;
  }
  return outcome;
}
}  // namespace

TransferWorker::TransferWorker() {
  std::call_once(curlInitialized, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  if (!multi_) return;
  // A null multi_ marks the worker as unusable: start() then fails jobs directly and the
  // destructor has no thread to join.
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
    multi_ = nullptr;
  }
}

TransferWorker::~TransferWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  // The wake-up ends a poll that could otherwise last up to a second. The multi handle may be
  // freed only after the join, because the thread uses it and removes its easy handles from it on
  // the way out.
  if (!multi_) return;
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  thread_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void TransferWorker::start(TransferJob job) {
  // Counted until its `finished` returns, which every path below calls exactly once.
  ++inFlight;
  ++toWaitFor;
  auto waitedFor = std::make_shared<WaitedFor>();
  // Set even when the caller gave no call-back, so the counters always come down. They drop after
  // `finished` returns: whoever sees them at zero knows that everything the call-back posted is
  // already posted.
  job.finished = [finished = std::move(job.finished), waitedFor](TransferOutcome&& outcome) {
    if (finished) finished(std::move(outcome));
    waitedFor->stop();
    --inFlight;
  };
  if (!multi_) {
    // No network layer (out of memory or threads): fail now rather than never.
    if (job.finished) job.finished(failure(TransferError::Connection, "network worker unavailable"));
    return;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back({std::move(job), std::move(waitedFor)});
  }
  // A wake-up sent while the thread is not polling makes its next poll return at once, so a job
  // queued just after the swap in run() does not wait.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

// Either adds the job to `active` or finishes it here with an error. Runs on the worker thread
// with the mutex released, so a call-back may itself call start().
void TransferWorker::begin(Queued&& queued, std::vector<std::unique_ptr<Transfer>>& active) {
  TransferJob& job = queued.job;
  if (!isWebUrl(job.url)) {
    if (job.finished) job.finished(failure(TransferError::BadUrl, "not an http or https URL: " + job.url));
    return;
  }
  if (const std::string host = hostOf(job.url.c_str()); lookUpFailedLately(host)) {
    if (job.finished)
      job.finished(failure(TransferError::Connection, "Could not resolve host: " + host + " (its look-up failed " +
                                                          "lately; not asked again yet)"));
    return;
  }
  auto transfer = std::make_unique<Transfer>();
  transfer->job = std::move(job);
  // Shared with the wrapped `finished`: run() gives up the place when the look-up takes too long,
  // the call-back when the transfer ends, and only the first counts.
  transfer->waitedFor = std::move(queued.waitedFor);
  transfer->started = Clock::now();
  CURL* easy = curl_easy_init();
  if (!easy) {
    if (transfer->job.finished) transfer->job.finished(failure(TransferError::Connection, "out of memory"));
    return;
  }
  transfer->easy = easy;
  Transfer* self = transfer.get();
  curl_easy_setopt(easy, CURLOPT_URL, self->job.url.c_str());
  curl_easy_setopt(easy, CURLOPT_PRIVATE, self);
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, self->errorText);
  // Keeps curl from using signals for time-outs, which is unsafe in a program with several
  // threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "tovarin");
  // Also refuses redirects to file:, ftp: and the like.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(easy, CURLOPT_HTTP09_ALLOWED, 0L);
  // Curl takes 0 as its own default here, and as no time-out at all for the total, so very small
  // limits are raised to 1 ms.
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, milliseconds(self->job.limits.connectSeconds)));
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, std::max(1L, milliseconds(self->job.limits.totalSeconds)));
  if (self->job.limits.lowSpeedSeconds > 0 && self->job.limits.lowSpeedBytes > 0) {
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, self->job.limits.lowSpeedBytes);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, self->job.limits.lowSpeedSeconds);
  }
  // Lets curl refuse a body by its announced length before any of it arrives; onBody() catches
  // those that announce none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(self->job.limits.sizeLimit));
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, self);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, self);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onRequestReady);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, self);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, self);
  // Curl leaves the progress call-back uncalled unless this is turned off.
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, onSocketOpened);
  curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, self);
#if LIBCURL_VERSION_NUM >= 0x075700
  // A look-up still running when its transfer ends (its time-out, the worker stopping) is left
  // to finish on its own: getaddrinfo cannot be interrupted, and joining it would hold this
  // thread, and the game's exit, for as long as the resolver takes.
  curl_easy_setopt(easy, CURLOPT_QUICK_EXIT, 1L);
#endif
  self->lastActivity = Clock::now();
  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
    curl_easy_cleanup(easy);
    if (self->job.finished) self->job.finished(failure(TransferError::Connection, "could not start the transfer"));
    return;
  }
  active.push_back(std::move(transfer));
}

// The handle leaves the multi handle before it is freed, as curl requires. The caller drops the
// transfer from `active` afterwards, so this runs once for each.
void TransferWorker::finish(Transfer& transfer, TransferOutcome&& outcome) {
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), transfer.easy);
  curl_easy_cleanup(transfer.easy);
  transfer.easy = nullptr;
  if (transfer.job.finished) transfer.job.finished(std::move(outcome));
}

void TransferWorker::run() {
  CURLM* multi = static_cast<CURLM*>(multi_);
  std::vector<std::unique_ptr<Transfer>> active;
  for (;;) {
    std::vector<Queued> jobs;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (stopping_) break;
      // Takes the whole queue at once so that the mutex is not held while jobs begin and
      // call-backs run.
      jobs.swap(queued_);
    }
    for (auto& job : jobs) begin(std::move(job), active);

    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The message dies with its handle: copy what is needed first.
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      auto found = std::find_if(active.begin(), active.end(), [easy](const auto& t) { return t->easy == easy; });
      if (found == active.end()) continue;
      Transfer& transfer = **found;
      TransferOutcome outcome = outcomeOf(transfer, result);
      // Ignores the interval, so the final count is reported before `finished` even if the last
      // chunk came within 100 ms of an earlier report.
      if (outcome.error == TransferError::None && transfer.job.progress) transfer.report(outcome.expected);
      finish(transfer, std::move(outcome));
      active.erase(found);
    }

    const auto now = Clock::now();
    for (auto it = active.begin(); it != active.end();) {
      Transfer& transfer = **it;
      // Repeated on each pass while the look-up lasts, but counted once. The transfer itself goes
      // on and stays in transfersInFlight().
      if (!transfer.lookedUp && now - transfer.started > seconds(kLookUpWaitSeconds)) transfer.waitedFor->stop();
      if (transfer.connected && now - transfer.lastActivity > seconds(transfer.job.limits.readSeconds)) {
        // `connected` implies lookedUp, so passing a time-out here never marks the host as a
        // failed look-up. Status and bytes so far are kept; only the message is replaced.
        TransferOutcome outcome = outcomeOf(transfer, CURLE_OPERATION_TIMEDOUT);
        outcome.message = "no data for " + std::to_string(milliseconds(transfer.job.limits.readSeconds)) + " ms";
        finish(transfer, std::move(outcome));
        it = active.erase(it);
      } else {
        ++it;
      }
    }
    curl_multi_poll(multi, nullptr, 0, active.empty() ? kIdlePollMilliseconds : kBusyPollMilliseconds, nullptr);
  }

  // Transfers still running are cancelled first, then jobs queued but never begun, so that their
  // owners hear of the end before the thread exits.
  for (auto& transfer : active) finish(*transfer, failure(TransferError::Cancelled, "cancelled"));
  std::vector<Queued> unstarted;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    unstarted.swap(queued_);
  }
  for (auto& queued : unstarted) {
    if (queued.job.finished) queued.job.finished(failure(TransferError::Cancelled, "cancelled"));
  }
}

#else
// A build without libcurl (the browser) has no network: every transfer fails at once, saying so.
TransferWorker::TransferWorker() = default;
TransferWorker::~TransferWorker() = default;

// Calls `finished` on the caller's thread before returning. The transfer counts as in flight only
// during that call and never among those to wait for.
void TransferWorker::start(TransferJob job) {
  ++inFlight;
  TransferOutcome outcome;
  outcome.error = isWebUrl(job.url) ? TransferError::Connection : TransferError::BadUrl;
  outcome.message = "no network in this build";
  if (job.finished) job.finished(std::move(outcome));
  --inFlight;
}
#endif

}  // namespace engine
