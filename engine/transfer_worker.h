#pragma once
// The network worker shared by HttpClient and Downloader: one thread running libcurl's multi
// interface over any number of transfers.
//
// Only http and https are spoken, at most three redirects are followed (to http/https only),
// bodies are capped in size, and a transfer fails when it receives nothing for its read
// time-out, runs below its low-speed limit or passes its deadline (TransferLimits).
// Everything in a TransferJob runs on the worker thread, so a job's call-backs must not touch
// game state: they hand their results to the main thread with SceneController::post.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

// Why a transfer failed.
enum class TransferError {
  None,
  BadUrl,      // not an http/https URL, or one curl cannot parse
  Connection,  // refused, unreachable, not an HTTP answer, TLS failure, too many redirects
  TimedOut,    // connecting took too long, the answer stalled or crawled, or the deadline passed
  HttpStatus,  // the server answered with a status outside 200..299
  TooLarge,    // the body is larger than the size limit
  Incomplete,  // the connection closed before the announced body length arrived
  File,        // the body could not be written to disk
  Rejected,    // the whole body came but is not what its owner expects (a downloader's check)
  Cancelled,   // the owner went away; never delivered to game code
};

// A short English name of the error, for log lines and messages.
const char* describe(TransferError error);

// True for "http://..." and "https://..." (scheme in any case) with something after it.
bool isWebUrl(const std::string& url);

// Transfers started on any worker whose `finished` has not returned yet; any thread.
std::size_t transfersInFlight();
// Of those, the ones worth holding a fast frame clock (headless) for; any thread: every
// transfer past its name look-up, and one still looking up its host for less than
// kLookUpWaitSeconds of wall time. A resolver that does not answer holds no frame after that.
std::size_t transfersToWaitFor();
inline constexpr double kLookUpWaitSeconds = 0.25;

// A host name whose look-up failed is not looked up again for kFailedLookUpSeconds of wall
// time: requests to it fail at once (Connection), so a missing network costs one look-up, not
// one per scene entry. Any thread.
inline constexpr double kFailedLookUpSeconds = 60;
bool lookUpFailedLately(const std::string& host);
// Forgets every failed look-up (tests).
void forgetFailedLookUps();

struct TransferOutcome {
  TransferError error = TransferError::None;
  long status = 0;          // HTTP status of the last answer; 0 when none came
  std::string message;      // empty on success
  std::string body;         // the body, when the job has no file
  int64_t received = 0;     // body bytes received
  int64_t expected = -1;    // announced body length, -1 when unknown
};

// How long a transfer may wait, and how much it may bring. A server that keeps sending a byte
// now and then never trips the read time-out; the low-speed limit and the deadline end it.
struct TransferLimits {
  double connectSeconds = 10;        // longest wait for the connection, name look-up included
  double readSeconds = 30;           // longest wait for more data once the request is sent
  double totalSeconds = 120;         // longest the whole transfer may take, connection included
  long lowSpeedBytes = 10;           // slower than this many bytes a second...
  long lowSpeedSeconds = 30;         // ...for this many whole seconds fails; 0 turns it off
  std::size_t sizeLimit = 1u << 20;  // largest accepted body, in bytes
};

struct TransferJob {
  std::string url;
  TransferLimits limits;
  // Where the body goes; null collects it in TransferOutcome::body. Not closed by the worker.
  std::FILE* file = nullptr;
  // Worker thread: bytes so far and the announced total (-1 unknown); reported when the count
  // changes, at most about ten times a second, and always once with the final count before a
  // successful `finished`. May be empty.
  std::function<void(int64_t received, int64_t expected)> progress;
  // Worker thread: called exactly once, with error Cancelled when the worker stops first (or
  // at once on the caller's thread when the worker could not start).
  std::function<void(TransferOutcome&& outcome)> finished;
};

// How an owner of transfers (a client, a downloader) hands results to the main thread: what
// its jobs post runs there in a following frame, by SceneController::post, unless the owner
// closed the delivery first. Copies share one state, so a job's call-back keeps a copy.
class TransferDelivery {
 public:
  // Posts `task` to run on the main thread if the delivery is still open then; any thread.
  void post(std::function<void()> task) const;
  // Main thread, first thing in the owner's destructor: tasks posted and not yet run do nothing.
  void close() { state_->open = false; }

 private:
  struct State {
    bool open = true;  // main thread only
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

class TransferWorker {
 public:
  TransferWorker();
  // Aborts every transfer (their `finished` gets Cancelled) and joins the thread.
  ~TransferWorker();
  TransferWorker(const TransferWorker&) = delete;
  TransferWorker& operator=(const TransferWorker&) = delete;

  // Queues a transfer; thread-safe. A job whose URL is not an http/https URL finishes at once
  // (on the worker) with BadUrl.
  void start(TransferJob job);

  struct Transfer;  // one running transfer; defined in the .cpp

 private:
  struct Queued;  // a job and its place among the transfers to wait for; defined in the .cpp

  void run();
  void begin(Queued&& queued, std::vector<std::unique_ptr<Transfer>>& active);
  void finish(Transfer& transfer, TransferOutcome&& outcome);

  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::mutex mutex_;
  std::vector<Queued> queued_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace engine
