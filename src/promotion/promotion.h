#pragma once
// The process-wide promotion fetcher: the two promotion lists and the three promotion images.
//
// callForLinks() fetches the exit list and the start list from the promotion server (GET, tag
// "Get Response", connection time-out 4 s), keeps their text in the settings store
// ("rulesExitMetaResponce", "rulesMetaResponce"), takes "useCase", "load" and "show" from the
// start list and downloads each promotion image into the writable folder at most once per
// process. Nothing here waits: answers arrive on the main thread in later frames, and a server
// that is slow, down or answers nonsense only leaves the promotion content empty.
// Settings, formats and failure rules: docs/promotion.md.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/downloader.h"
#include "promotion/promotion_lists.h"

class Promotion {
 public:
  // The three promotion images, in the order of the error rules of onDownloadError.
  enum class Image { Exit, Ad, New };

  // The process-wide object, made on first use.
  static Promotion& instance();
  // True once instance() has made the object (and destroy() has not dropped it).
  static bool exists();
  // Drops the object (the host, when the game goes): its downloads are aborted, and answers
  // to its list fetches that arrive later are ignored.
  static void destroy();

  // The promotion server's base URL, without a trailing "/"; default
  // "https://promotion.quorviks.example". Lists are fetched from base + their paths.
  static void setServer(const std::string& baseUrl);
  static const std::string& server();
  // The maker's privacy page, opened by the more-apps panel; default
  // "https://promotion.quorviks.example/privacy.html".
  static void setPrivacyPage(const std::string& url);
  static const std::string& privacyPage();
  // Longest wait for more data of a list or an image once asked, in seconds; default 30.
  static void setReadTimeout(double seconds);
  static double readTimeout();
  // Longest a list fetch may take in all, in seconds; default kListDeadline.
  static void setListDeadline(double seconds);
  static double listDeadline();

  // Server paths of the two lists.
  static constexpr const char* kExitListPath = "/quorviks_extra/universal/back_exit.xml";
  static constexpr const char* kStartListPath = "/quorviks_extra/universal/start_universal_landscape.txt";
  // Connection time-out of list fetches and image downloads, in seconds.
  static constexpr double kConnectTimeout = 4.0;
  // Longest a list fetch and an image download may take in all, in seconds, and the speed below
  // which either fails once it has lasted kLowSpeedSeconds: a server that sends a byte now and
  // then must not keep sockets open for good.
  static constexpr double kListDeadline = 20.0;
  static constexpr double kImageDeadline = 120.0;
  static constexpr long kLowSpeedBytesPerSecond = 100;
  static constexpr long kLowSpeedSeconds = 15;
  // Largest list accepted, in bytes; a larger answer counts as no answer.
  static constexpr std::size_t kListLimit = 64 * 1024;
  // Largest image accepted, in bytes.
  static constexpr std::size_t kImageLimit = 4u << 20;

  // Starts the list fetches the completion flags allow (see the top of this file). A list whose
  // fetch is still under way is not asked for again: its answer, when it comes, counts.
  void callForLinks();
  // Fetches the start list once more; `answered` gets whether a usable answer (status 200,
  // text) came. Its text is not used; the caller reads the stored list. A fetch of the start
  // list already under way answers it instead of a new one. Not called when the object is
  // destroyed first.
  void fetchStartList(std::function<void(bool answered)> answered);
  // Whether a fetch of the exit list / the start list is under way.
  bool exitListInFlight() const { return exitFetch_.inFlight(); }
  bool startListInFlight() const { return startFetch_.inFlight(); }
  // Writes positions 3 to 5 of `list` to "useCase", "load" and "show"; a value that could not
  // be read keeps the current setting.
  static void applyTiming(const promotion::StartList& list);

  // What the last usable answers said.
  const promotion::ExitList& exitList() const { return exitList_; }
  const promotion::StartList& startList() const { return startList_; }
  // Downloads that ended, well or not.
  int finishedDownloads() const { return finishedDownloads_; }
  bool downloadStarted(Image image) const { return started_[static_cast<int>(image)]; }

  Promotion(const Promotion&) = delete;
  Promotion& operator=(const Promotion&) = delete;
  ~Promotion();

 private:
  Promotion();
  // GETs `path` from the server; `done` gets the usable text, or false. Returns the request id.
  uint64_t fetch(const char* path, std::function<void(bool usable, const std::string& text)> done);
  void exitListArrived(bool usable, const std::string& text);
  void startListArrived(bool usable, const std::string& text);
  void download(Image image, const std::string& url);
  void onDownloadSuccess(const std::string& identifier);
  void onDownloadError(const std::string& identifier);

  // One list's fetch: at most one is under way, and everyone who asked meanwhile hears its answer.
  struct ListFetch {
    // The HTTP request under way, 0 when none. A dropped HTTP client (the splash drops it) never
    // answers, so "under way" asks the client.
    uint64_t request = 0;
    bool apply = false;  // callForLinks asked: the answer is stored and read
    std::vector<std::function<void(bool answered)>> waiters;
    bool inFlight() const;
  };
  // Starts `list`'s fetch unless one is under way; `arrived` applies an answer callForLinks asked for.
  void fetchList(ListFetch& list, const char* path, void (Promotion::*arrived)(bool usable, const std::string& text));

  ListFetch exitFetch_;
  ListFetch startFetch_;
  engine::Downloader downloader_;
  int finishedDownloads_ = 0;
  bool started_[3] = {false, false, false};
  promotion::ExitList exitList_;
  promotion::StartList startList_;
  // Answers to fetches check it: they arrive after the object is gone when it is destroyed.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
