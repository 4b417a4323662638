#pragma once
// The window player's stand-in for the app's Java side: hears the game's messages and answers
// them as the Android app would, on the main thread, from the frame loop.
//
// It hears the `message` trace events (the JSON text of each message the game sends) and
// answers through `Reply`, which takes the JSON text of one reply as the Java side would pass it
// to the library's native entry:
// - "loadAdMobBanner": bannerDelay seconds later, {"calling_method_name":"returnFromBanner",
//   "calling_method_params":{"bundleid":"<bannerHeight>"}}; the banner counts as loaded from then on.
// - "showAd" / "hideAd": show and hide the banner strip (shown only once a banner is loaded).
// - "requestAdMobInterstitial" / "loadAdMobInterstitial": put up the interstitial card (one at a
//   time); it closes interstitialSeconds later or when the person closes it, and then
//   {"calling_method_name":"onCloseReturn"} is sent.
// - "savePhoto": copies "GalleryImageName.png" from the writable folder into the pictures
//   folder as "Tovarin-YYYYmmdd-HHMMSS.png" (local time; "-2", "-3"... when taken), never
//   replacing a file, and logs where it went. A photo equal to the last one saved is not saved
//   again (the game asks twice for each photo).
// Anything else, and text that is not a message, is ignored. Times are host seconds (the trace
// clock), so answers keep pace with the game, background included.
#include <ctime>
#include <functional>
#include <string>

namespace host {

class DesktopJavaSide {
 public:
  using Reply = std::function<void(const std::string& json)>;

  struct Setup {
    std::string writableFolder;           // where the game writes its photo
    std::string picturesFolder;           // empty: host::picturesFolder(), asked at the first save
    double bannerDelay = 1.0;             // seconds from the request to the banner report
    double interstitialSeconds = 3.0;     // how long the card stays up unless closed
    int bannerHeight = 50;                // device pixels the banner report gives
    std::function<std::time_t()> clock;  // names saved photos; empty: the system clock
    // Keeps the photo elsewhere (the browser offers it as a download) and returns where it went,
    // empty on failure; empty: copied into the pictures folder.
    std::function<std::string(const std::string& photoPath, const std::string& stem)> keepPhoto;
  };

  // Starts listening to the game's messages until destroyed. An empty `reply` logs replies.
  explicit DesktopJavaSide(Setup setup, Reply reply = {});
  ~DesktopJavaSide();
  DesktopJavaSide(const DesktopJavaSide&) = delete;
  DesktopJavaSide& operator=(const DesktopJavaSide&) = delete;

  // The reply used until the bridge's receive entry is handed in: one log line per reply.
  static void logReplyWithoutBridge(const std::string& json);
  // Where replies go from now on (empty: logReplyWithoutBridge).
  void setReply(Reply reply);
  // The banner height the next report gives, in device pixels (at least 1).
  void setBannerHeight(int pixels);
  int bannerHeight() const { return setup_.bannerHeight; }

  // Sends the answers that are due at host time `now`; call once a frame on the main thread.
  void update(double now);

  // Whether a loaded banner is to be shown, and the height it was reported with.
  bool bannerShown() const { return bannerShown_; }
  int shownBannerHeight() const { return reportedHeight_; }
  bool interstitialShown() const { return interstitialShown_; }
  // Seconds of host time until the card closes by itself (0 when none is up).
  double interstitialSecondsLeft(double now) const;
  // The person closed the card: it goes, and the close report is sent at once.
  void closeInterstitial();

  // Copies the game's photo into the pictures folder; returns the new file's path (the earlier
  // file's when the photo equals the last one saved, which is not copied again), or empty (with a
  // log line) when there was nothing to copy or it could not be written.
  std::string savePhoto();

 private:
  void heard(const std::string& json, double time);
  void send(const std::string& json);

  Setup setup_;
  Reply reply_;
  int listener_ = 0;
  bool bannerRequested_ = false;
  double bannerDue_ = 0;
  bool bannerLoaded_ = false;
  bool bannerShown_ = false;
  int reportedHeight_ = 0;
  bool interstitialShown_ = false;
  double interstitialCloses_ = 0;
  bool picturesResolved_ = false;
  std::string lastSavedPhoto_;  // content of the last file written, to skip its repeats
  std::string lastSavedPath_;
};

}  // namespace host
