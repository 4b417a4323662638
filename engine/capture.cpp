#include "engine/capture.h"

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/background_work.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/trace.h"

namespace engine {
namespace {

// A photo's encode and write, on a worker.
struct Writing {
  std::mutex mutex;
  std::condition_variable finished;
  bool done = false;
  bool succeeded = false;

  void finish(bool result) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      succeeded = result;
      done = true;
    }
    finished.notify_all();
  }
  bool wait() {
    BackgroundWork::releaseHeld();  // the encode may still be held for the end of the frame
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return done; });
    return succeeded;
  }
  bool isDone() {
    BackgroundWork::releaseHeld();
    std::lock_guard<std::mutex> lock(mutex);
    return done;
  }
};

// Keeps a photo's texture until its encode is over, since the worker reads its texels; the
// last holder goes on the main thread.
struct PhotoHold {
  Ref<Texture> photo;
  std::shared_ptr<Writing> writing;
  ~PhotoHold() {
    if (writing) writing->wait();
  }
};

// The frame the host shows. Main thread only.
struct ShownFrame {
  Image image;
  uint64_t drawnInFrame = 0;
  bool drawn = false;
};
ShownFrame& shownFrame() {
  static ShownFrame frame;
  return frame;
}

// Main thread only.
struct Writes {
  std::vector<std::shared_ptr<Writing>> inFlight;
  bool completionWaits = true;
};
Writes& writes() {
  static Writes state;
  return state;
}

// Delivers a capture's outcome on the main thread: in the frame after the capture, waiting for
// the write if needed, or (when completions do not wait) in the first frame after the write.
struct Completion {
  std::string fileName, path;
  double askedAt;
  std::shared_ptr<Writing> writing;
  std::shared_ptr<PhotoHold> hold;  // null when nothing was drawn
  ScreenCapture::Done done;

  void operator()() {
    if (!writes().completionWaits && !writing->isDone()) {
      SceneController::instance().post(*this);  // the next frame looks again
      return;
    }
    const bool succeeded = writing->wait();
    std::erase(writes().inFlight, writing);
    if (succeeded) {
      TextureCache::instance().add(path, hold->photo);  // now with the written file's stamp
    } else {
      logLine("capture: could not write " + path);
      TextureCache::instance().remove(path);
    }
    Trace::recordAt(askedAt, "capture", fileName + (succeeded ? " ok" : " failed"));
    if (done) done(succeeded, path);
  }
};

}  // namespace

void ScreenCapture::setCompletionWaits(bool waits) { writes().completionWaits = waits; }

void ScreenCapture::waitForWrites() {
  for (const auto& writing : writes().inFlight) writing->wait();
}

bool renderFrame(Image& frame) {
  if (frameRenderer().drawFrame(frame, SceneController::instance().windowSizeInPixels())) return true;
  frame = Image{};
  return false;
}

const Image& drawShownFrame(bool* changed) {
  ShownFrame& shown = shownFrame();
  bool drawn = true;
  if (!frameRenderer().redrawFrame(shown.image, SceneController::instance().windowSizeInPixels(), drawn)) {
    shown.image = Image{};
    drawn = true;
  }
  shown.drawnInFrame = SceneController::instance().frameCount();
  shown.drawn = true;
  if (changed) *changed = drawn;
  return shown.image;
}

bool writeFramePng(const std::string& path) {
  Image frame;
  return renderFrame(frame) && writePng(path, frame);
}

void ScreenCapture::capture(const std::string& fileName, Done done) {
  SceneController::instance().atEndOfFrame([fileName, done = std::move(done)]() mutable {
    SceneController& controller = SceneController::instance();
    const std::string path = Files::instance().writablePath(fileName);
    const double askedAt = Trace::time();
    auto writing = std::make_shared<Writing>();
    std::shared_ptr<PhotoHold> hold;
    // One drawing and one buffer: a host that shows every frame has its frame brought up to
    // date (it then finds nothing left to draw) and copied once; otherwise the frame is drawn
    // straight into the photo's texels.
    Texels texels;
    int width = 0, height = 0;
    bool drawn = false;
    if (!fileName.empty()) {
      const ShownFrame& shown = shownFrame();
      const uint64_t frame = controller.frameCount();
      if (shown.drawn && shown.drawnInFrame <= frame && shown.drawnInFrame + 1 >= frame) {
        const Image& image = drawShownFrame();
        if (!image.empty()) {
          const auto* words = reinterpret_cast<const uint32_t*>(image.pixels.data());
          texels.assign(words, words + static_cast<std::size_t>(image.width) * image.height);
          width = image.width;
          height = image.height;
          drawn = true;
        }
      } else {
        drawn = frameRenderer().drawFrameTexels(texels, width, height, controller.windowSizeInPixels());
      }
    }
    if (!drawn) {
      writing->finish(false);
    } else {
      // The frame is opaque, so its premultiplied texels are its bytes: pictures made from the
      // path show it at once, without reading back the file.
      Ref<Texture> photo = Texture::createPremultiplied(width, height, std::move(texels), path);
      const auto* pixels = reinterpret_cast<const uint8_t*>(photo->texels());
      TextureCache::instance().add(path, photo);
      hold = std::make_shared<PhotoHold>();
      hold->photo = photo;
      hold->writing = writing;
      writes().inFlight.push_back(writing);
      // After the frame is drawn: on one core the encode would otherwise take most of it.
      BackgroundWork::runAfterFrame([pixels, width, height, path, writing] {
        std::string bytes;
        writing->finish(encodePng(pixels, width, height, static_cast<std::size_t>(width) * 4, bytes) &&
                       writeFileAtomically(path, bytes));
      });
    }
    controller.post(Completion{fileName, path, askedAt, writing, std::move(hold), std::move(done)});
  });
}

}  // namespace engine
