/*
 * Fetches two text lists from the promotion server, keeps them in the settings store and downloads
 * the images they name into the writable folder. `callForLinks` asks for lists that are to be
 * stored and acted on, while `fetchStartList` only wants to hear of an answer; both share one
 * request per list if it is still running. Progress is passed to the panels through flags in the
 * settings store.
 */
#include "promotion/promotion.h"

#include <jansson.h>

#include <vector>

#include "engine/files.h"
#include "engine/http_client.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/texture.h"

using namespace engine;

namespace {

struct Settings {
  std::string server = "https://promotion.quorviks.example";
  std::string privacyPage = "https://promotion.quorviks.example/privacy.html";
  double readTimeout = 30;
  double listDeadline = Promotion::kListDeadline;
};
// Kept apart from the Promotion object, so values set before it is made or after it is destroyed
// still hold.
Settings& settings() {
  static Settings values;
  return values;
}

std::unique_ptr<Promotion>& current() {
  static std::unique_ptr<Promotion> promotion;
  return promotion;
}

// What each image is called on disk, by the downloader and in the settings store.
struct ImageNames {
  const char* file;
  const char* downloadName;
  const char* completionFlag;
  const char* pathKey;
};
// `namesOf` uses the numeric value of `Promotion::Image` as the index, so the rows must keep the
// order of the enumerators.
constexpr ImageNames kImages[] = {
    {"exitImage.png", "exitLoader", "downloadExitImageComplete", "exitImagePath"},
    {"adImage.png", "promotionLoader", "downloadAdImageComplete", "adImagePath"},
    {"newImage.png", "thumbLoader", "downloadThumbImageComplete", "newImagePath"},
};

const ImageNames& namesOf(Promotion::Image image) { return kImages[static_cast<int>(image)]; }

const ImageNames* namesByDownloadName(const std::string& name) {
  for (const ImageNames& names : kImages)
    if (name == names.downloadName) return &names;
  return nullptr;
}

// The settings store keeps UTF-8 text only; a list that is not text is no list.
bool isText(const std::string& body) {
  // `json_stringn` gives null for bytes that are not valid UTF-8, so making a JSON string serves
  // as the check. The body need not be JSON, and an empty one passes. `json_decref` accepts the
  // null.
  json_t* text = json_stringn(body.data(), body.size());
  const bool ok = text != nullptr;
  json_decref(text);
  return ok;
}

// Whether the file is a PNG whose every row decodes; any thread. Read as one grey byte a
// pixel, a picture of the largest accepted side takes 16 MiB at most.
bool decodesAsPng(const std::string& path) {
  constexpr int kLargestSide = 4096;
  return engine::pngDecodes(path, kLargestSide);
}

}  // namespace

Promotion& Promotion::instance() {
  if (!current()) current().reset(new Promotion());
  return *current();
}

// Asks without creating the object, which `instance` would do.
bool Promotion::exists() { return current() != nullptr; }

void Promotion::destroy() { current().reset(); }

// Drops all trailing slashes, because `fetch` joins server and path with nothing between them:
// "host//" is kept as "host".
void Promotion::setServer(const std::string& baseUrl) {
  std::string url = baseUrl;
  while (!url.empty() && url.back() == '/') url.pop_back();
  settings().server = url;
}

const std::string& Promotion::server() { return settings().server; }

void Promotion::setPrivacyPage(const std::string& url) { settings().privacyPage = url; }

const std::string& Promotion::privacyPage() { return settings().privacyPage; }

void Promotion::setReadTimeout(double seconds) { settings().readTimeout = seconds; }

double Promotion::readTimeout() { return settings().readTimeout; }

void Promotion::setListDeadline(double seconds) { settings().listDeadline = seconds; }

double Promotion::listDeadline() { return settings().listDeadline; }

Promotion::Promotion() {
  downloader_.setConnectTimeout(kConnectTimeout);
  downloader_.setSizeLimit(kImageLimit);
  downloader_.setTotalTimeout(kImageDeadline);
  downloader_.setLowSpeedLimit(kLowSpeedBytesPerSecond, kLowSpeedSeconds);
  // A body that is not a whole PNG (an error page, a picture cut short on a connection that gave
  // no length) must never lie under a ".png" name.
  downloader_.setContentCheck([](const std::string& temporaryPath, std::string& why) {
    if (decodesAsPng(temporaryPath)) return true;
    why = "not a whole PNG picture";
    return false;
  });
  // The downloader dies with this object and its call-backs with it, so `this` stays valid.
  downloader_.onSuccess = [this](const std::string& identifier, const std::string&) { onDownloadSuccess(identifier); };
  downloader_.onError = [this](const std::string& identifier, TransferError, const std::string&) {
    onDownloadError(identifier);
  };
  downloader_.onProgress = [](const std::string&, int64_t, int64_t) {};
}

Promotion::~Promotion() = default;

void Promotion::callForLinks() {
  auto& store = SettingsStore::instance();
  // A finished download leaves its completion flag false, so later panels ask for the lists again;
  // `started_` keeps the images from being downloaded twice.
  if (!store.getBool("downloadExitImageComplete", false)) {
    exitFetch_.apply = true;
    fetchList(exitFetch_, kExitListPath, &Promotion::exitListArrived);
  }
  // The start list is passed over only if the ad image is complete and "laodingImages" is true,
  // which is also its default.
  if (!(store.getBool("downloadAdImageComplete", false) && store.getBool("laodingImages", true))) {
    startFetch_.apply = true;
    fetchList(startFetch_, kStartListPath, &Promotion::startListArrived);
  }
}

void Promotion::fetchStartList(std::function<void(bool answered)> answered) {
  // Queued before the request is tried, so the waiter also gets the answer of one already running.
  // `apply` is left alone: unless `callForLinks` has set it, the answer is not stored.
  if (answered) startFetch_.waiters.push_back(std::move(answered));
  fetchList(startFetch_, kStartListPath, &Promotion::startListArrived);
}

bool Promotion::ListFetch::inFlight() const {
  // The client is asked as well, so an id whose call-back never came does not block later
  // requests.
  return request != 0 && HttpClient::instance().isPending(request);
}

void Promotion::fetchList(ListFetch& list, const char* path, void (Promotion::*arrived)(bool, const std::string&)) {
  // Nothing is lost by returning: the caller has already set `apply` or added its waiter, and the
  // running request serves both.
  if (list.inFlight()) return;
  // `fetch` answers only while this object lives, so `this` and `list` are valid then.
  list.request = fetch(path, [this, &list, arrived](bool usable, const std::string& text) {
    // The request, the flag and the waiters are all cleared before any call-back runs. One that
    // asks for the same list again therefore starts a new request and waits for that, and none is
    // called twice.
    list.request = 0;
    const bool apply = list.apply;
    list.apply = false;
    auto waiters = std::move(list.waiters);
    list.waiters.clear();
    // Applied before the waiters are called, because they may read the new text from the settings
    // store.
    if (apply) (this->*arrived)(usable, text);
    for (auto& waiter : waiters) waiter(usable);
  });
}

void Promotion::applyTiming(const promotion::StartList& list) {
  auto& store = SettingsStore::instance();
  // A value absent from the list leaves the stored one as it was.
  if (list.useCase) store.setInteger("useCase", *list.useCase);
  if (list.load) store.setInteger("load", *list.load);
  if (list.show) store.setInteger("show", *list.show);
}

uint64_t Promotion::fetch(const char* path, std::function<void(bool usable, const std::string& text)> done) {
  auto& client = HttpClient::instance();
  // These apply to the request made now; other users of the client keep theirs.
  const TransferLimits others = client.limits();
  client.setConnectTimeout(kConnectTimeout);
  client.setReadTimeout(readTimeout());
  client.setTotalTimeout(listDeadline());
  client.setLowSpeedLimit(kLowSpeedBytesPerSecond, kLowSpeedSeconds);
  client.setBodyLimit(kListLimit);
  const std::string url = server() + path;
  // `alive_` goes with this object, so the weak pointer expires and a late answer is dropped
  // before `done`, which holds a plain `this`, can run.
  auto answered = [alive = std::weak_ptr<bool>(alive_), url, done = std::move(done)](const HttpResponse& response) {
    if (alive.expired()) return;
    // A transfer that succeeds with status 404 is logged and unusable; one that fails altogether
    // is unusable without a log line here. Either way `done` is called, with empty text.
    bool usable = response.succeeded && response.statusCode == 200;
    if (response.succeeded && response.statusCode != 200) {
      logDetailFormat("promotion: %s answered status %ld; ignored", url.c_str(), response.statusCode);
    }
    if (usable && !isText(response.body)) {
      logDetailFormat("promotion: %s answered something that is not text; ignored", url.c_str());
      usable = false;
    }
    done(usable, usable ? response.body : std::string());
  };
  const uint64_t request = client.get(url, "Get Response", std::move(answered));
  client.setLimits(others);
  return request;
}

void Promotion::exitListArrived(bool usable, const std::string& text) {
  auto& store = SettingsStore::instance();
  if (!usable) {
    // The list stored earlier is kept. With this flag false, the next `callForLinks` asks for the
    // start list whatever the ad image's flag says.
    store.setBool("laodingImages", false);
    return;
  }
  store.setString("rulesExitMetaResponce", text);
  exitList_ = promotion::parseExitList(text);
  if (!exitList_.imageUrl.empty()) download(Image::Exit, exitList_.imageUrl);
}

void Promotion::startListArrived(bool usable, const std::string& text) {
  auto& store = SettingsStore::instance();
  if (!usable) {
    store.setBool("laodingImages", false);
    return;
  }
  store.setString("rulesMetaResponce", text);
  startList_ = promotion::parseStartList(text);
  applyTiming(startList_);
  if (!startList_.newImageUrl.empty()) download(Image::New, startList_.newImageUrl);
  if (!startList_.adImageUrl.empty()) download(Image::Ad, startList_.adImageUrl);
}

void Promotion::download(Image image, const std::string& url) {
  // Set at the first request and left set, so a later list with another URL for the same image
  // starts no second download.
  bool& started = started_[static_cast<int>(image)];
  if (started) return;
  started = true;
  const ImageNames& names = namesOf(image);
  auto& store = SettingsStore::instance();
  const std::string path = Files::instance().writablePath(names.file);
  store.setBool(names.completionFlag, false);
  // Stored before the file is there, so a stored path is no sign of a finished download.
  store.setString(names.pathKey, path);
  store.setBool("laodingImages", true);
  // Set here, not in the constructor, so a time-out changed since then counts for this download.
  downloader_.setReadTimeout(readTimeout());
  downloader_.downloadToFile(url, path, names.downloadName);
}

void Promotion::onDownloadSuccess(const std::string& identifier) {
  // Counted before the name is looked up, since `onDownloadError` goes by the total of both
  // outcomes.
  ++finishedDownloads_;
  const ImageNames* names = namesByDownloadName(identifier);
  if (!names) return;
  // Written true and at once false again: the panels never show a downloaded image.
  auto& store = SettingsStore::instance();
  store.setBool(names->completionFlag, true);
  store.setBool(names->completionFlag, false);
}

void Promotion::onDownloadError(const std::string&) {
  ++finishedDownloads_;
  // Keyed on how many downloads have ended, not on which one failed.
  auto& store = SettingsStore::instance();
  // If the first download succeeds and the second fails, the count is 2 and "rulesMetaResponce"
  // becomes "NULL", whichever image it was; the next main menu panel then makes no request of its
  // own unless a list has been stored again. A failure that ends third or later changes nothing in
  // the store.
  if (finishedDownloads_ == 1) {
    store.setString("rulesExitMetaResponce", "NULL");
    store.setBool("downloadExitImageComplete", false);
  } else if (finishedDownloads_ == 2) {
    store.setString("rulesMetaResponce", "NULL");
    store.setBool("downloadAdImageComplete", false);
  }
}
