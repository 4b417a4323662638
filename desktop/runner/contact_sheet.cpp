/*
 * Collects small pictures during a run and lays them out as one PNG. A trace listener opens a
 * section for each scene event and queues the autoplay notes; afterFrame() then draws what is due
 * into the newest section through take(), and write() measures all sections before painting them.
 * Listener and frame hook meet only in sections_ and pendingEvents_. With an empty path no
 * listener is registered and nothing is collected.
 */
#include "contact_sheet.h"

#include <algorithm>
#include <cstdio>

#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/trace.h"
#include "labels.h"

namespace runner {

namespace {

// Timed thumbnails one scene keeps before every other one is dropped and the spacing doubles.
constexpr int kMostTimed = 10;
// The first thumbnail of a scene waits for its fade in.
constexpr double kFirstAfter = 1.0;
constexpr int kGap = 8;
constexpr int kCaptionHeight = 20;
constexpr int kTitleHeight = 28;
const Colour kBackground{40, 44, 52};
const Colour kCaptionInk{235, 235, 235};
const Colour kTitleInk{255, 214, 102};

// Fractions are cut off, not rounded: 125.9 seconds reads 2:05.
std::string clockText(double seconds) {
  const int whole = static_cast<int>(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
  return text;
}

// "level 3 started" -> 3; 0 for other notes.
unsigned startedLevel(const std::string& note) {
  unsigned level = 0;
  char word[16] = {};
  // Both fields must convert, and the width of 15 leaves room in word for the terminating zero.
  if (std::sscanf(note.c_str(), "level %u %15s", &level, word) == 2 && std::string(word) == "started") return level;
  return 0;
}

}  // namespace

// A spacing of zero or less falls back to 4 seconds. The listener captures this, so the object
// must stay where it is and unregister before it goes.
ContactSheet::ContactSheet(std::string path, double everySeconds)
    : path_(std::move(path)), every_(everySeconds > 0 ? everySeconds : 4) {
  if (path_.empty()) return;
  listener_ = engine::Trace::addListener([this](const engine::TraceEvent& event) {
    if (event.kind == "scene") {
      sections_.push_back({event.detail, event.time, every_, event.time + kFirstAfter, {}});
    } else if (event.kind == "autoplay") {
      // The note only waits here; the picture is taken by the next afterFrame(), once the frame is
      // done. Notes that come before any scene stay queued until there is a section.
      pendingEvents_.push_back(event.detail);
      if (const unsigned level = startedLevel(event.detail); level && !sections_.empty())
        sections_.back().title = "Level " + std::to_string(level) + " - " + sections_.back().title;
    }
  });
}

ContactSheet::~ContactSheet() {
  if (listener_) engine::Trace::removeListener(listener_);
}

int ContactSheet::thumbnailCount() const {
  int count = 0;
  for (const Section& section : sections_) count += static_cast<int>(section.thumbnails.size());
  return count;
}

// A failed draw adds no thumbnail. Only timed ones count towards the limit, so captioned events
// are never thinned out.
void ContactSheet::take(Section& section, std::string caption, bool timed) {
  Thumbnail thumbnail;
  if (!engine::frameRenderer().drawFrame(thumbnail.image, {kThumbnailWidth, kThumbnailHeight})) return;
  thumbnail.caption = std::move(caption);
  thumbnail.timed = timed;
  section.thumbnails.push_back(std::move(thumbnail));
  if (!timed) return;
  const auto timedCount = std::count_if(section.thumbnails.begin(), section.thumbnails.end(),
                                        [](const Thumbnail& t) { return t.timed; });
  if (timedCount <= kMostTimed) return;
  // Keep every other timed thumbnail (the first of them stays), and space the next ones wider.
  int seen = 0;
  // The eleventh timed thumbnail triggers this: positions 1, 3, 5, 7 and 9 go and six remain. The
  // spacing then doubles, for example from 4 to 8 seconds.
  std::erase_if(section.thumbnails, [&](const Thumbnail& t) { return t.timed && seen++ % 2 == 1; });
  section.every *= 2;
}

void ContactSheet::afterFrame() {
  if (path_.empty() || sections_.empty()) return;
  const double now = engine::SceneController::instance().hostTime();
  Section& section = sections_.back();
  // Events take precedence in a frame; a timed thumbnail due at the same moment stays due and
  // follows in the next frame without events. The small tolerance below keeps rounding in the
  // clock from delaying it by a frame.
  if (!pendingEvents_.empty()) {
    std::string caption;
    for (const auto& note : pendingEvents_) caption += (caption.empty() ? "" : "; ") + note;
    pendingEvents_.clear();
    take(section, clockText(now) + " " + caption, false);
  } else if (now + 1e-6 >= section.next) {
    // Set before take(), so a failed draw is not retried on every frame, and a spacing doubled in
    // take() counts from the next interval on.
    section.next = now + section.every;
    take(section, clockText(now), true);
  }
}

bool ContactSheet::write() const {
  if (path_.empty()) return false;
  const int cellWidth = kThumbnailWidth + kGap, cellHeight = kThumbnailHeight + kCaptionHeight + kGap;
  int height = kGap;
  for (const Section& section : sections_) {
    if (section.thumbnails.empty()) continue;
    // Rounds up: 7 thumbnails in 6 columns give 12 / 6 = 2 rows.
    const int rows = (static_cast<int>(section.thumbnails.size()) + kColumns - 1) / kColumns;
    height += kTitleHeight + rows * cellHeight;
  }
  if (height == kGap) {
    engine::logLine("contact sheet: no frames were taken; " + path_ + " not written");
    return false;
  }
  engine::Image sheet = filledImage(kGap + kColumns * cellWidth, height, kBackground);
  int y = kGap;
  for (const Section& section : sections_) {
    // This pass must skip the same sections and advance y by the same amounts as the height pass,
    // or the pictures would not match the sheet's size.
    if (section.thumbnails.empty()) continue;
    drawOver(sheet, labelImage(section.title, sheet.width / 2, kTitleHeight - 6, kTitleInk), kGap, y);
    y += kTitleHeight;
    for (std::size_t i = 0; i < section.thumbnails.size(); ++i) {
      const Thumbnail& t = section.thumbnails[i];
      const int x = kGap + static_cast<int>(i % kColumns) * cellWidth;
      const int top = y + static_cast<int>(i / kColumns) * cellHeight;
      drawOver(sheet, t.image, x, top);
      const engine::Image caption = labelImage(t.caption, kThumbnailWidth, kCaptionHeight - 3, kCaptionInk);
      drawOver(sheet, caption, x + (kThumbnailWidth - caption.width) / 2, top + kThumbnailHeight + 2);
    }
    y += static_cast<int>((section.thumbnails.size() + kColumns - 1) / kColumns) * cellHeight;
  }
  if (!engine::writePng(path_, sheet)) {
    engine::logLine("contact sheet: cannot write " + path_);
    return false;
  }
  engine::logLine("contact sheet: " + std::to_string(thumbnailCount()) + " frames in " + path_);
  return true;
}

}  // namespace runner
