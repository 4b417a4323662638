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
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return done; });
    return succeeded;
  }
  bool isDone() {
    std::lock_guard<std::mutex> lock(mutex);
    return done;
  }
};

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
  Ref<Texture> photo;
  ScreenCapture::Done done;

  void operator()() {
    if (!writes().completionWaits && !writing->isDone()) {
      SceneController::instance().post(*this);  // the next frame looks again
      return;
    }
    const bool succeeded = writing->wait();
    std::erase(writes().inFlight, writing);
    if (succeeded) {
      TextureCache::instance().add(path, photo);  // now with the written file's stamp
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

bool writeFramePng(const std::string& path) {
  Image frame;
  return renderFrame(frame) && writePng(path, frame);
}

void ScreenCapture::capture(const std::string& fileName, Done done) {
  SceneController::instance().atEndOfFrame([fileName, done = std::move(done)]() mutable {
    const std::string path = Files::instance().writablePath(fileName);
    const double askedAt = Trace::time();
    auto writing = std::make_shared<Writing>();
    Ref<Texture> photo;
    auto frame = std::make_shared<Image>();
    if (fileName.empty() || !renderFrame(*frame)) {
      writing->finish(false);
    } else {
      // The frame is opaque, so its premultiplied texels are its bytes: pictures made from the
      // path show it at once, without reading back the file.
      Texels texels(static_cast<std::size_t>(frame->width) * frame->height);
      std::memcpy(texels.data(), frame->pixels.data(), frame->pixels.size());
      photo = Texture::createPremultiplied(frame->width, frame->height, std::move(texels), path);
      TextureCache::instance().add(path, photo);
      writes().inFlight.push_back(writing);
      BackgroundWork::run([frame, path, writing] {
        std::string bytes;
        writing->finish(encodePng(*frame, bytes) && writeFileAtomically(path, bytes));
      });
    }
    SceneController::instance().post(Completion{fileName, path, askedAt, writing, photo, std::move(done)});
  });
}

}  // namespace engine
