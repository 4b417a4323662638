/*
 * Answers the game's messages in two stages: the trace listener only notes what was asked and when
 * the answer is due, and the per-frame update sends the replies whose time has come. Message times
 * and the frame's `now` must therefore come from the same clock. Closing the interstitial replies
 * at once, and a photo is saved while its message is being heard. Replies go through one
 * replaceable function, and the banner, interstitial and last-photo fields carry the state between
 * calls.
 */
#include "desktop_java_side.h"

#include <fcntl.h>
#include <jansson.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "desktop_places.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace host {

namespace {

constexpr const char* kPhotoName = "GalleryImageName.png";
// Names tried for one second's photo before giving up ("-2" ... "-999").
constexpr int kMostNamesPerSecond = 999;

// Takes over the caller's reference to `value` and releases it, so callers must not use it
// afterwards. If dumping fails the text is empty, which `send` drops.
std::string jsonText(json_t* value) {
  std::string text;
  if (char* dumped = json_dumps(value, JSON_COMPACT | JSON_ENSURE_ASCII)) {
    text = dumped;
    free(dumped);
  }
  json_decref(value);
  return text;
}

std::string replyNamed(const char* name) {
  json_t* reply = json_object();
  json_object_set_new(reply, "calling_method_name", json_string(name));
  return jsonText(reply);
}

std::string bannerReport(int height) {
  json_t* parameters = json_object();
  // The height travels as text, not as a JSON number: 50 becomes "50".
  json_object_set_new(parameters, "bundleid", json_string(std::to_string(height).c_str()));
  json_t* reply = json_object();
  json_object_set_new(reply, "calling_method_name", json_string("returnFromBanner"));
  json_object_set_new(reply, "calling_method_params", parameters);
  return jsonText(reply);
}

std::string datedStem(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local) == 0) return "Tovarin-photo";
  return std::string("Tovarin-") + stamp;
}

// Writes `content` to a file that did not exist before (O_EXCL: an existing file is never
// touched). Returns 0, or the error: EEXIST when the name is taken; a failed write leaves no file.
int writeNewFile(const std::string& path, const std::string& content) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno;
  int error = 0;
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t wrote = write(fd, content.data() + done, content.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write that takes nothing without reporting an error is treated as EIO; otherwise the loop
    // could spin forever. Short writes just carry on from `done`.
    if (wrote <= 0) {
      error = wrote < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  // Closing can be the first to report a failed write, so its error counts, but it does not hide
  // an earlier one.
  if (close(fd) != 0 && error == 0) error = errno;
  // Only a file created by this call can be removed here, since a failed open has already
  // returned.
  if (error != 0) unlink(path.c_str());
  return error;
}

}  // namespace

DesktopJavaSide::DesktopJavaSide(Setup setup, Reply reply) : setup_(std::move(setup)) {
  setReply(std::move(reply));
  // Goes through the setter so that the minimum height of 1 holds for the initial setup too.
  setBannerHeight(setup_.bannerHeight);
  picturesResolved_ = !setup_.picturesFolder.empty();
  // Registered last, when the fields it uses are set up. The callback holds `this`, which is why
  // the destructor has to remove it.
  listener_ = engine::Trace::addListener([this](const engine::TraceEvent& event) {
    if (event.kind == "message") heard(event.detail, event.time);
  });
}

DesktopJavaSide::~DesktopJavaSide() { engine::Trace::removeListener(listener_); }

void DesktopJavaSide::logReplyWithoutBridge(const std::string& json) {
  engine::logLine("java side: reply " + json + " (no bridge is listening)");
}

void DesktopJavaSide::setReply(Reply reply) { reply_ = reply ? std::move(reply) : Reply(logReplyWithoutBridge); }

void DesktopJavaSide::setBannerHeight(int pixels) { setup_.bannerHeight = std::max(1, pixels); }

void DesktopJavaSide::heard(const std::string& json, double time) {
  json_error_t error;
  json_t* message = json_loads(json.c_str(), 0, &error);
  // Text that does not parse, lacks the name or has a name that is not a string ends up as null
  // here; jansson's getters and json_decref accept null.
  const char* name = message ? json_string_value(json_object_get(message, "calling_method_name")) : nullptr;
  if (!name) {
    engine::logLine("java side: ignored a message that is not one: " + json);
    json_decref(message);
    return;
  }
  // Copied because `name` points into the message, which is released on the next line.
  const std::string what = name;
  json_decref(message);

  if (what == "loadAdMobBanner") {
    // Asking again while a report is pending does not postpone it: with a delay of 1, requests at
    // 10.0 and 10.5 give one report at 11.0. After that report a new request is accepted.
    if (!bannerRequested_) {
      bannerRequested_ = true;
      bannerDue_ = time + setup_.bannerDelay;
    }
  } else if (what == "showAd") {
    // Asking before the banner has loaded is not remembered; the game has to send "showAd" again
    // after the report.
    bannerShown_ = bannerLoaded_;
  } else if (what == "hideAd") {
    bannerShown_ = false;
  } else if (what == "requestAdMobInterstitial" || what == "loadAdMobInterstitial") {
    // A request while the card is up neither restarts nor lengthens its time.
    if (!interstitialShown_) {
      interstitialShown_ = true;
      interstitialCloses_ = time + setup_.interstitialSeconds;
    }
  } else if (what == "savePhoto") {
    savePhoto();
  }
}

void DesktopJavaSide::send(const std::string& json) {
  if (json.empty()) return;
  // A copy: the reply may replace itself (or reach back here) while it runs.
  Reply reply = reply_;
  reply(json);
}

void DesktopJavaSide::update(double now) {
  // The small allowance keeps rounding in summed frame times from delaying an answer by a whole
  // frame. The flags change before sending, so a reply that leads to a new request finds it
  // accepted.
  if (bannerRequested_ && now + 1e-9 >= bannerDue_) {
    bannerRequested_ = false;
    bannerLoaded_ = true;
    // Kept apart from the setup value, so a later height change does not alter the banner already
    // reported.
    reportedHeight_ = setup_.bannerHeight;
    send(bannerReport(reportedHeight_));
  }
  if (interstitialShown_ && now + 1e-9 >= interstitialCloses_) closeInterstitial();
}

double DesktopJavaSide::interstitialSecondsLeft(double now) const {
  return interstitialShown_ ? std::max(0.0, interstitialCloses_ - now) : 0.0;
}

void DesktopJavaSide::closeInterstitial() {
  if (!interstitialShown_) return;
  // Cleared before the reply, so the game may ask for the next card from within it, and a second
  // close sends nothing.
  interstitialShown_ = false;
  send(replyNamed("onCloseReturn"));
}

std::string DesktopJavaSide::savePhoto() {
  const std::string source = setup_.writableFolder + "/" + kPhotoName;
  const auto photo = engine::readFile(source);
  if (!photo || photo->empty()) {
    engine::logLine("savePhoto: no photo at " + source + "; nothing saved");
    return "";
  }
  // The game asks twice for one photo (at once and again a moment later): one file is enough.
  if (!lastSavedPath_.empty() && *photo == lastSavedPhoto_) {
    engine::logLine("savePhoto: this photo is already saved as " + lastSavedPath_);
    return lastSavedPath_;
  }
  // When set, this replaces the folder copy completely: a failure returns empty and does not fall
  // back to the folder. The photo is remembered only on success, so asking again after a failure
  // tries again.
  if (setup_.keepPhoto) {
    std::string kept = setup_.keepPhoto(source, datedStem(setup_.clock ? setup_.clock() : std::time(nullptr)));
    if (!kept.empty()) {
      lastSavedPhoto_ = *photo;
      lastSavedPath_ = kept;
    }
    return kept;
  }
  // Looked up at the first save because it runs another program. The flag is set even for an empty
  // answer, so the lookup happens once.
  if (!picturesResolved_) {
    setup_.picturesFolder = picturesFolder();
    picturesResolved_ = true;
  }
  const std::string& folder = setup_.picturesFolder;
  if (folder.empty() || !engine::makeFolders(folder)) {
    engine::logLine("savePhoto: no pictures folder to save into (" + (folder.empty() ? "none known" : folder) + ")");
    return "";
  }
  const std::string stem = folder + "/" + datedStem(setup_.clock ? setup_.clock() : std::time(nullptr));
  // The first try has no suffix and the next ones have "-2", "-3" and so on, so a third photo
  // within one second ends in "-3.png".
  for (int n = 1; n <= kMostNamesPerSecond; ++n) {
    std::string path = stem;
    if (n > 1) path += '-' + std::to_string(n);
    path += ".png";
    const int error = writeNewFile(path, *photo);
    if (error == 0) {
      engine::logLine("savePhoto: saved the photo as " + path);
      lastSavedPhoto_ = *photo;
      lastSavedPath_ = path;
      return path;
    }
    // Only a taken name is worth another try; other errors, such as a full disk, end the save.
    if (error != EEXIST) {
      engine::logLine("savePhoto: cannot write " + path + ": " + std::strerror(error));
      return "";
    }
  }
  engine::logLine("savePhoto: every name for this second is taken in " + folder + "; nothing saved");
  return "";
}

}  // namespace host
