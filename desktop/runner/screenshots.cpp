/*
 * Writes the current frame as a PNG from afterFrame whenever game time reaches the next due
 * moment.
 */
#include "screenshots.h"

#include <cstdio>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/capture.h"
#include "engine/scene_controller.h"

namespace runner {

Screenshots::Screenshots(std::string folder, double everySeconds)
    : folder_(std::move(folder)), every_(everySeconds > 0 ? everySeconds : 1), next_(every_) {
  if (!folder_.empty() && !engine::makeFolders(folder_)) {
    engine::logLine("screenshots: cannot make " + folder_ + "; none will be written");
    folder_.clear();
  }
}

void Screenshots::afterFrame() {
  if (folder_.empty()) return;
  const double now = engine::SceneController::instance().hostTime();
  if (now + 1e-6 < next_) return;
  // Counts from the due time, not from `now`, so delays do not add up: a picture due at 1 but
  // taken at 1.03 leaves the next due at 2.
  next_ += every_;
  char name[64];
  std::snprintf(name, sizeof name, "/frame-%08.3f.png", now);
  if (engine::writeFramePng(folder_ + name)) ++written_;
}

}  // namespace runner
