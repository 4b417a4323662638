#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/background_work.h"
#include "engine/draw_order.h"
#include "engine/node.h"
#include "engine/pixel_lanes.h"
#include "engine/rasteriser.h"
#include "engine/scene_controller.h"

namespace engine {
namespace {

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

// Design points (y up) to pixels (y down from the top row).
Transform designToPixelsOf(Size design, int width, int height) {
  return {static_cast<float>(width) / design.width, 0, 0, -static_cast<float>(height) / design.height, 0,
          static_cast<float>(height)};
}

// The frame's sides in pixels (each rounded, 1..maxFrameSide); false when not drawable.
bool frameSides(Size pixels, int& width, int& height) {
  if (!(pixels.width >= 0.5f && pixels.width < maxFrameSide + 0.5f) ||
      !(pixels.height >= 0.5f && pixels.height < maxFrameSide + 0.5f))
    return false;
  width = static_cast<int>(std::lround(pixels.width));
  height = static_cast<int>(std::lround(pixels.height));
  return true;
}

// Adds a changed box to the boxes drawn again. Boxes that meet are joined (drawing a pixel
// twice gives it the same bytes, so they need not be apart); past a few, the two whose join
// adds the least area are joined, as each box costs a pass over the quads.
void addDamage(std::vector<PixelBox>& boxes, PixelBox box) {
  if (box.empty()) return;
  const auto area = [](const PixelBox& b) { return int64_t(b.right - b.left) * (b.bottom - b.top); };
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const PixelBox& other = boxes[i];
      if (other.left <= box.right && box.left <= other.right && other.top <= box.bottom && box.top <= other.bottom) {
        box = box.joined(other);
        boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(i));
        joined = true;
        break;
      }
    }
  }
  boxes.push_back(box);
  constexpr std::size_t mostBoxes = 6;
  while (boxes.size() > mostBoxes) {
    std::size_t bestI = 0, bestJ = 1;
    int64_t bestGrowth = std::numeric_limits<int64_t>::max();
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const int64_t growth = area(boxes[i].joined(boxes[j])) - area(boxes[i]) - area(boxes[j]);
        if (growth < bestGrowth) {
          bestGrowth = growth;
          bestI = i;
          bestJ = j;
        }
      }
    const PixelBox joinedBox = boxes[bestI].joined(boxes[bestJ]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestJ));
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bestI));
    addDamage(boxes, joinedBox);  // the join may now meet others
  }
}

// Sets the pixels of `box` to opaque black: its first row, then copies of it.
void clearToBlack(const PixelTarget& target, const PixelBox& box) {
  const uint32_t black = opaqueBlack();
  const std::size_t stride = static_cast<std::size_t>(target.width) * 4;
  const std::size_t width = static_cast<std::size_t>(box.right - box.left) * 4;
  uint8_t* first = target.pixels + stride * box.top + static_cast<std::size_t>(box.left) * 4;
  for (std::size_t i = 0; i < width; i += 4) std::memcpy(first + i, &black, 4);
  for (int row = box.top + 1; row < box.bottom; ++row) std::memcpy(first + stride * (row - box.top), first, width);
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
  visitInDrawOrder(root, parentToWorld, 255, Color{},
                   [&list](const Node& node, const Transform& toWorld, uint8_t opacity, Color tint) {
                     list.setCurrentGlobalZOrder(node.globalZOrder());
                     node.draw(list, toWorld, opacity, tint);
                   });
}

struct SoftwareRenderer::ShownQuad {
  WeakRef<Texture> texture;  // null once the texture is gone: then the quad counts as changed
  const uint32_t* texels;
  Rect source;
  Size size;
  Point offset;
  Transform toWorld;
  uint8_t opacity;
  Color tint;
  bool additive;
  PixelBox box;

  bool sameAs(const DrawQuad& quad, const uint32_t* quadTexels) const {
    const Transform& t = quad.toWorld;
    return texture.get() == quad.texture.get() && texels == quadTexels && source.origin == quad.source.origin &&
           source.size == quad.source.size && size == quad.size && offset == quad.offset && toWorld.a == t.a &&
           toWorld.b == t.b && toWorld.c == t.c && toWorld.d == t.d && toWorld.tx == t.tx && toWorld.ty == t.ty &&
           opacity == quad.opacity && tint == quad.tint && additive == quad.additive;
  }
};

SoftwareRenderer::SoftwareRenderer() = default;
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::setThreadLimit(int threads) { threadLimit_ = std::clamp(threads, 0, 4); }

void SoftwareRenderer::gather(const Node& root) {
  collect(root, list_);
  auto& quads = list_.quads();
  std::stable_sort(quads.begin(), quads.end(),
                   [](const DrawQuad& a, const DrawQuad& b) { return a.globalZOrder < b.globalZOrder; });
  // Here, on the main thread: a texture still decoding is waited for, so nothing shows without its art.
  texels_.clear();
  for (const DrawQuad& quad : quads) texels_.push_back(quad.texture ? quad.texture->texels() : nullptr);
}

void SoftwareRenderer::drawQuads(const PixelTarget& target, const Transform& designToPixels, const PixelBox& region,
                                 bool cleared) {
  const auto& quads = list_.quads();
  // Quads that hide the pixels under them, last first.
  struct Hider {
    std::size_t index;
    PixelBox box;
  };
  std::vector<Hider> hiders;
  for (std::size_t i = quads.size(); i-- > 0;) {
    const PixelBox box = Rasteriser::hides(quads[i], texels_[i], designToPixels, target.width, target.height);
    if (box.left <= region.left && box.right >= region.right && box.top < box.bottom) hiders.push_back({i, box});
  }
  // Strips of rows, each drawn from the last quad that hides all of it; neighbours that start
  // at the same quad make one run.
  struct Run {
    int top, bottom;
    std::size_t first;
    bool hidden;  // under quad `first`: nothing to clear
  };
  std::vector<Run> runs;
  constexpr int stripRows = 16;
  for (int top = region.top; top < region.bottom; top += stripRows) {
    const int bottom = std::min(region.bottom, top + stripRows);
    std::size_t first = 0;
    bool hidden = false;
    for (const Hider& hider : hiders)
      if (hider.box.top <= top && hider.box.bottom >= bottom) {
        first = hider.index;
        hidden = true;
        break;
      }
    if (!runs.empty() && runs.back().first == first && runs.back().hidden == hidden) runs.back().bottom = bottom;
    else runs.push_back({top, bottom, first, hidden});
  }
  const std::function<void(int, int)> drawBand = [&](int firstRow, int lastRow) {
    for (const Run& run : runs) {
      const PixelBox clip{region.left, std::max(run.top, region.top + firstRow), region.right,
                          std::min(run.bottom, region.top + lastRow)};
      if (clip.empty()) continue;
      if (cleared && !run.hidden) clearToBlack(target, clip);
      for (std::size_t i = run.first; i < quads.size(); ++i)
        Rasteriser::draw(quads[i], texels_[i], designToPixels, target, clip);
    }
  };
  const int rows = region.bottom - region.top;
  const int bands = bandCount(rows, threadLimit_);
  if (bands <= 1) {
    drawBand(0, rows);
  } else {
    if (!bandThreads_) bandThreads_ = std::make_unique<BandThreads>();
    bandThreads_->drawBands(bands, rows, drawBand);
  }
}

void SoftwareRenderer::drawTree(const Node& root, Size design, Image& frame) {
  if (frame.empty() || frame.pixels.size() < static_cast<std::size_t>(frame.width) * frame.height * 4) return;
  if (!(design.width > 0) || !(design.height > 0)) return;
  if (frame.pixels.data() == shownPixels_) shownPixels_ = nullptr;  // no longer what shown_ says
  list_.clear();
  gather(root);
  const PixelTarget target{frame.pixels.data(), frame.width, frame.height};
  drawQuads(target, designToPixelsOf(design, frame.width, frame.height), {0, 0, frame.width, frame.height}, false);
  list_.clear();  // drops the texture references until the next frame
}

void SoftwareRenderer::fadeToBlack(Image& frame, uint8_t amount) {
  // Whole rows that the pixels hold, at most the frame's height.
  const std::size_t rowBytes = static_cast<std::size_t>(std::max(0, frame.width)) * 4;
  const std::size_t held = rowBytes ? frame.pixels.size() / rowBytes : 0;
  const int rows = static_cast<int>(std::min(held, static_cast<std::size_t>(std::max(0, frame.height))));
  fadeToBlack({frame.pixels.data(), frame.width, rows}, {0, 0, frame.width, rows}, amount);
}

void SoftwareRenderer::fadeToBlack(const PixelTarget& frame, const PixelBox& region, uint8_t amount) {
  if (amount == 0 || region.empty()) return;
  const uint32_t keep = 255u - amount;
  uint32_t alphaMask;
  const uint8_t maskBytes[4] = {0, 0, 0, 255};
  std::memcpy(&alphaMask, maskBytes, 4);
  const lanes::Words factors{uint16_t(keep), uint16_t(keep), uint16_t(keep), 255,
                             uint16_t(keep), uint16_t(keep), uint16_t(keep), 255};
  const bool vectorised = Rasteriser::vectorised();
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;
  for (int row = region.top; row < region.bottom; ++row) {
    uint8_t* at = frame.pixels + stride * row + static_cast<std::size_t>(region.left) * 4;
    int x = region.left;
    // multiply255 by 255 keeps alpha as it is.
    if (vectorised)
      for (; x + 4 <= region.right; x += 4, at += 16) lanes::store(at, lanes::multiply255(lanes::load(at), factors));
    for (; x < region.right; ++x, at += 4) {
      uint32_t pixel;
      std::memcpy(&pixel, at, 4);
      pixel = darken(pixel, keep, alphaMask);
      std::memcpy(at, &pixel, 4);
    }
  }
}

bool SoftwareRenderer::paint(const PixelTarget& target, bool kept) {
  const SceneController& controller = SceneController::instance();
  const Size design = controller.designSize();
  // While fading, the first half shows the old scene going dark, the second half the new one
  // coming out of the dark.
  const Scene* scene = controller.runningScene();
  int fade = 0;
  if (controller.fading()) {
    const double progress = controller.fadeProgress();
    const bool firstHalf = progress < 0.5;
    const double darkness = firstHalf ? progress * 2 : (1 - progress) * 2;
    scene = firstHalf ? controller.runningScene() : controller.incomingScene();
    fade = static_cast<int>(std::clamp(std::lround(darkness * 255), 0L, 255L));
  }
  list_.clear();
  if (scene && fade < 255 && design.width > 0 && design.height > 0) gather(*scene);
  const auto& quads = list_.quads();
  const Transform designToPixels = designToPixelsOf(design, target.width, target.height);
  std::vector<PixelBox> boxes;
  boxes.reserve(quads.size());
  for (const DrawQuad& quad : quads)
    boxes.push_back(Rasteriser::bounds(quad, designToPixels, target.width, target.height));

  const PixelBox whole{0, 0, target.width, target.height};
  std::vector<PixelBox> damage{whole};
  const bool known = kept && shownPixels_ == target.pixels && shownWidth_ == target.width &&
                     shownHeight_ == target.height && shownFade_ == fade && shownDesign_ == design;
  if (known) {
    damage.clear();
    const auto changed = [&](const PixelBox& box) { addDamage(damage, box.within(whole)); };
    // Quads compared place for place; where some came or went, between the common start and
    // the common end of both lists.
    std::size_t head = 0;
    while (head < quads.size() && head < shown_.size() && shown_[head].sameAs(quads[head], texels_[head])) ++head;
    std::size_t oldEnd = shown_.size(), newEnd = quads.size();
    while (oldEnd > head && newEnd > head && shown_[oldEnd - 1].sameAs(quads[newEnd - 1], texels_[newEnd - 1])) {
      --oldEnd;
      --newEnd;
    }
    if (oldEnd - head == newEnd - head) {
      for (std::size_t i = head; i < newEnd; ++i)
        if (!shown_[i].sameAs(quads[i], texels_[i])) {
          changed(shown_[i].box);
          changed(boxes[i]);
        }
    } else {
      for (std::size_t i = head; i < oldEnd; ++i) changed(shown_[i].box);
      for (std::size_t i = head; i < newEnd; ++i) changed(boxes[i]);
    }
  }
  for (const PixelBox& region : damage) {
    drawQuads(target, designToPixels, region, true);
    fadeToBlack(target, region, static_cast<uint8_t>(fade));
  }
  if (kept) {
    shown_.clear();
    for (std::size_t i = 0; i < quads.size(); ++i) {
      const DrawQuad& q = quads[i];
      shown_.push_back({WeakRef<Texture>(q.texture.get()), texels_[i], q.source, q.size, q.offset, q.toWorld, q.opacity,
                        q.tint, q.additive, boxes[i]});
    }
    shownPixels_ = target.pixels;
    shownWidth_ = target.width;
    shownHeight_ = target.height;
    shownFade_ = fade;
    shownDesign_ = design;
  } else if (target.pixels == shownPixels_) {
    shownPixels_ = nullptr;
  }
  list_.clear();  // drops the texture references until the next frame
  return !damage.empty();
}

bool SoftwareRenderer::drawFrame(Image& frame, Size pixels) {
  int width = 0, height = 0;
  if (!frameSides(pixels, width, height)) return false;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  paint({frame.pixels.data(), width, height}, false);
  return true;
}

bool SoftwareRenderer::redrawFrame(Image& frame, Size pixels, bool& changed) {
  changed = true;
  int width = 0, height = 0;
  if (!frameSides(pixels, width, height)) return false;
  frame.width = width;
  frame.height = height;
  frame.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  changed = paint({frame.pixels.data(), width, height}, true);
  return true;
}

bool SoftwareRenderer::drawFrameTexels(Texels& texels, int& width, int& height, Size pixels) {
  if (!frameSides(pixels, width, height)) return false;
  texels.resize(static_cast<std::size_t>(width) * height);
  paint({reinterpret_cast<uint8_t*>(texels.data()), width, height}, false);
  return true;
}

bool Renderer::redrawFrame(Image& frame, Size pixels, bool& changed) {
  changed = true;
  return drawFrame(frame, pixels);
}

bool Renderer::drawFrameTexels(Texels& texels, int& width, int& height, Size pixels) {
  Image frame;
  if (!drawFrame(frame, pixels)) return false;
  width = frame.width;
  height = frame.height;
  texels.resize(static_cast<std::size_t>(width) * height);
  std::memcpy(texels.data(), frame.pixels.data(), texels.size() * 4);
  return true;
}

Renderer& frameRenderer() {
  static SoftwareRenderer software;
  auto& installed = installedRenderer();
  return installed ? *installed : software;
}

void setFrameRenderer(std::unique_ptr<Renderer> renderer) { installedRenderer() = std::move(renderer); }

}  // namespace engine
