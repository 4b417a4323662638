#pragma once
// --contact-sheet FILE: one PNG that shows a whole run at a glance. Each scene the game enters
// gets a row of captioned thumbnails: one a second after it came in, one at every `autoplay`
// trace event (captioned with it, e.g. "level 3 started"), and one every few seconds between
// (thinned out evenly as the scene goes on, so a long level still fits one or two rows).
#include <string>
#include <vector>

#include "engine/texture.h"

namespace runner {

class ContactSheet {
 public:
  // An empty path turns the sheet off. `everySeconds` is the first spacing of the timed thumbnails.
  explicit ContactSheet(std::string path, double everySeconds = 4);
  ~ContactSheet();
  ContactSheet(const ContactSheet&) = delete;
  ContactSheet& operator=(const ContactSheet&) = delete;

  // Takes the thumbnails that are due; call after every frame.
  void afterFrame();
  // Writes the sheet (atomically); logs where it went. False when off, empty or not written.
  bool write() const;
  int thumbnailCount() const;

  static constexpr int kThumbnailWidth = 240;
  static constexpr int kThumbnailHeight = 160;
  static constexpr int kColumns = 6;

 private:
  struct Thumbnail {
    engine::Image image;
    std::string caption;
    bool timed = false;
  };
  struct Section {
    std::string title;
    double started = 0;
    double every = 0;
    double next = 0;
    std::vector<Thumbnail> thumbnails;
  };
  void take(Section& section, std::string caption, bool timed);

  std::string path_;
  double every_;
  int listener_ = 0;
  std::vector<Section> sections_;
  std::vector<std::string> pendingEvents_;
};

}  // namespace runner
