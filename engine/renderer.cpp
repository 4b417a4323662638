#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/background_work.h"
#include "engine/node.h"
#include "engine/rasteriser.h"
#include "engine/scene_controller.h"

namespace engine {
namespace {

// round(a * b / 255) for a, b in 0..255, exactly, without a division.
inline uint32_t multiply255(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

void visit(const Node& node, const Transform& parentToWorld, uint8_t parentOpacity, Color parentTint,
           DrawList& list) {
  if (!node.visible()) return;
  const uint8_t opacity = static_cast<uint8_t>(multiply255(parentOpacity, node.opacity()));
  // Nothing under a fully transparent node can show: opacities only multiply down.
  if (opacity == 0) return;
  const Color own = node.color();
  const Color tint{static_cast<uint8_t>(multiply255(parentTint.r, own.r)),
                   static_cast<uint8_t>(multiply255(parentTint.g, own.g)),
                   static_cast<uint8_t>(multiply255(parentTint.b, own.b))};
  const Transform toWorld = parentToWorld * node.nodeToParentTransform();
  const auto& children = node.children();
  std::size_t next = 0;
  for (; next < children.size() && children[next]->zOrder() < 0; ++next)
    visit(*children[next], toWorld, opacity, tint, list);
  list.setCurrentGlobalZOrder(node.globalZOrder());
  node.draw(list, toWorld, opacity, tint);
  for (; next < children.size(); ++next) visit(*children[next], toWorld, opacity, tint, list);
}

// Bands of rows drawn at once: each row is worked out on its own, so the pixels are the same
// whatever the number of bands. Small frames are not worth a thread.
int bandCount(int rows, int threadLimit) {
#ifdef TOVARIN_NO_THREADS
  return 1;  // a build without threads (the browser) draws every row itself
#endif
  const int cores = std::min(usableCores(), 4);
  const int threads = threadLimit > 0 ? threadLimit : cores;
  return std::clamp(threads, 1, std::max(1, rows / 64));
}

// One word of an opaque black pixel.
uint32_t opaqueBlack() {
  const uint8_t bytes[4] = {0, 0, 0, 255};
  uint32_t word;
  std::memcpy(&word, bytes, 4);
  return word;
}

// multiply255 on the colour bytes of a packed pixel, alpha kept (two bytes a lane at a time).
inline uint32_t darken(uint32_t pixel, uint32_t keep, uint32_t alphaMask) {
  constexpr uint32_t lanes = 0x00FF00FF;
  uint32_t even = (pixel & lanes) * keep + 0x00800080;
  uint32_t odd = ((pixel >> 8) & lanes) * keep + 0x00800080;
  even = ((even + ((even >> 8) & lanes)) >> 8) & lanes;
  odd = (odd + ((odd >> 8) & lanes)) & ~lanes;
  return ((even | odd) & ~alphaMask) | (pixel & alphaMask);
}

std::unique_ptr<Renderer>& installedRenderer() {
  static std::unique_ptr<Renderer> renderer;
  return renderer;
}

}  // namespace

// Helper threads that stay between frames: each frame hands them one band of rows each and
// waits for them; made when first needed, so a limit of one thread never makes any.
class BandThreads {
 public:
  ~BandThreads() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
  }

  // Draws `bands` bands with draw(first, last): band 0 on this thread, the others on helpers
  // (this thread draws those no helper could be made for).
  void drawBands(int bands, int rows, const std::function<void(int, int)>& draw) {
    const auto rowOf = [&](int band) { return rows * band / bands; };
    while (static_cast<int>(threads_.size()) < bands - 1) {
      try {
        const int index = static_cast<int>(threads_.size());
        threads_.emplace_back([this, index] { work(index); });
      } catch (const std::system_error&) {
        break;  // no thread to be had: this thread draws the rest
      }
    }
    const int helpers = std::min(bands - 1, static_cast<int>(threads_.size()));
    {
      std::lock_guard<std::mutex> lock(mutex_);
      draw_ = &draw;
      ranges_.clear();
      for (int band = 1; band <= helpers; ++band) ranges_.push_back({rowOf(band), rowOf(band + 1)});
      // Fewer helpers than bands: the last helper takes the rows left.
      if (helpers > 0) ranges_.back().second = rows;
      busy_ = helpers;
      ++generation_;
    }
    wake_.notify_all();
    draw(0, helpers > 0 ? rowOf(1) : rows);
    std::unique_lock<std::mutex> lock(mutex_);
    done_.wait(lock, [this] { return busy_ == 0; });
    draw_ = nullptr;
  }

 private:
  void work(int index) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stopping_ || generation_ != seen; });
      if (stopping_) return;
      seen = generation_;
      if (index >= static_cast<int>(ranges_.size())) continue;
      const auto [first, last] = ranges_[index];
      const auto* draw = draw_;
      lock.unlock();
      (*draw)(first, last);
      lock.lock();
      if (--busy_ == 0) done_.notify_one();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_, done_;
  std::vector<std::thread> threads_;
  std::vector<std::pair<int, int>> ranges_;
  const std::function<void(int, int)>* draw_ = nullptr;
  int busy_ = 0;
  uint64_t generation_ = 0;
  bool stopping_ = false;
};

void SoftwareRenderer::collect(const Node& root, DrawList& list) {
  const Transform parentToWorld = root.parent() ? root.parent()->nodeToWorldTransform() : Transform::identity();
  visit(root, parentToWorld, 255, Color{}, list);
}

SoftwareRenderer::SoftwareRenderer() = default;
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::setThreadLimit(int threads) { threadLimit_ = std::clamp(threads, 0, 4); }

void SoftwareRenderer::drawTree(const Node& root, Size design, Image& frame) {
  if (frame.empty() || frame.pixels.size() < static_cast<std::size_t>(frame.width) * frame.height * 4) return;
  if (!(design.width > 0) || !(design.height > 0)) return;
  list_.clear();
  collect(root, list_);
  auto& quads = list_.quads();
  std::stable_sort(quads.begin(), quads.end(),
                   [](const DrawQuad& a, const DrawQuad& b) { return a.globalZOrder < b.globalZOrder; });
  // Here, on the main thread: a texture still decoding is waited for, so nothing shows without its art.
  texels_.clear();
  for (const DrawQuad& quad : quads) texels_.push_back(quad.texture ? quad.texture->texels() : nullptr);
  // Design points (y up) to pixels (y down from the top row).
  const Transform designToPixels{static_cast<float>(frame.width) / design.width, 0, 0,
                                 -static_cast<float>(frame.height) / design.height, 0,
                                 static_cast<float>(frame.height)};
  // Quads under the last one that covers the whole frame in opaque colour cannot show.
  std::size_t firstShown = 0;
  for (std::size_t i = quads.size(); i-- > 0;)
    if (Rasteriser::coversFrame(quads[i], designToPixels, frame.width, frame.height)) {
      firstShown = i;
      break;
    }
  const std::function<void(int, int)> drawBand = [&](int firstRow, int lastRow) {
    for (std::size_t i = firstShown; i < quads.size(); ++i)
      Rasteriser::draw(quads[i], texels_[i], designToPixels, frame, firstRow, lastRow);
  };
  const int bands = bandCount(frame.height, threadLimit_);
  if (bands <= 1) {
    drawBand(0, frame.height);
  } else {
    if (!bandThreads_) bandThreads_ = std::make_unique<BandThreads>();
    bandThreads_->drawBands(bands, frame.height, drawBand);
  }
  list_.clear();  // drops the texture references until the next frame
}

void SoftwareRenderer::fadeToBlack(Image& frame, uint8_t amount) {
  if (amount == 0) return;
  const uint32_t keep = 255u - amount;
  const std::size_t count = std::min(frame.pixels.size(), static_cast<std::size_t>(frame.width) * frame.height * 4);
  uint32_t alphaMask;
  const uint8_t maskBytes[4] = {0, 0, 0, 255};
  std::memcpy(&alphaMask, maskBytes, 4);
  uint8_t* at = frame.pixels.data();
  for (std::size_t i = 0; i + 3 < count; i += 4, at += 4) {
    uint32_t pixel;
    std::memcpy(&pixel, at, 4);
    pixel = darken(pixel, keep, alphaMask);
    std::memcpy(at, &pixel, 4);
  }
}

bool SoftwareRenderer::drawFrame(Image& frame, Size pixels) {
  if (!(pixels.width >= 0.5f && pixels.width < maxFrameSide + 0.5f) ||
      !(pixels.height >= 0.5f && pixels.height < maxFrameSide + 0.5f))
    return false;
  frame.width = static_cast<int>(std::lround(pixels.width));
  frame.height = static_cast<int>(std::lround(pixels.height));
  frame.pixels.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
  // Cleared a word at a time: the first row, then copies of it.
  const uint32_t black = opaqueBlack();
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;
  uint8_t* first = frame.pixels.data();
  for (std::size_t i = 0; i < stride; i += 4) std::memcpy(first + i, &black, 4);
  for (int row = 1; row < frame.height; ++row) std::memcpy(first + stride * row, first, stride);

  const SceneController& controller = SceneController::instance();
  const Size design = controller.designSize();
  if (!controller.fading()) {
    if (const Scene* scene = controller.runningScene()) drawTree(*scene, design, frame);
    return true;
  }
  // First half: the old scene going dark; second half: the new one coming out of the dark.
  const double progress = controller.fadeProgress();
  const bool firstHalf = progress < 0.5;
  const double darkness = firstHalf ? progress * 2 : (1 - progress) * 2;
  const Scene* scene = firstHalf ? controller.runningScene() : controller.incomingScene();
  const auto amount = static_cast<uint8_t>(std::clamp(std::lround(darkness * 255), 0L, 255L));
  if (scene && amount < 255) drawTree(*scene, design, frame);
  fadeToBlack(frame, amount);
  return true;
}

Renderer& frameRenderer() {
  static SoftwareRenderer software;
  auto& installed = installedRenderer();
  return installed ? *installed : software;
}

void setFrameRenderer(std::unique_ptr<Renderer> renderer) { installedRenderer() = std::move(renderer); }

}  // namespace engine
