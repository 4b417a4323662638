#include "engine/capture.h"

#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/trace.h"

namespace engine {

bool renderFrame(Image& frame) {
  if (frameRenderer().drawFrame(frame, SceneController::instance().windowSizeInPixels())) return true;
  frame = Image{};
  return false;
}

bool writeFramePng(const std::string& path) {
  Image frame;
  return renderFrame(frame) && writePng(path, frame);
}

void ScreenCapture::capture(const std::string& fileName, Done done) {
  SceneController::instance().atEndOfFrame([fileName, done = std::move(done)]() mutable {
    const std::string path = Files::instance().writablePath(fileName);
    const bool succeeded = !fileName.empty() && writeFramePng(path);
    if (!succeeded) logLine("capture: could not write " + path);
    // A picture loaded from the old file would otherwise be shown instead of the new photo.
    if (succeeded) TextureCache::instance().remove(path);
    Trace::record("capture", fileName + (succeeded ? " ok" : " failed"));
    if (!done) return;
    SceneController::instance().post(
        [done = std::move(done), succeeded, path] { done(succeeded, path); });
  });
}

}  // namespace engine
