#include "engine/renderer.h"

#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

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
  const int cores = static_cast<int>(std::min(std::thread::hardware_concurrency(), 4u));
  const int threads = threadLimit > 0 ? threadLimit : cores;
  return std::clamp(threads, 1, std::max(1, rows / 64));
}

std::unique_ptr<Renderer>& installedRenderer() {
  static std::unique_ptr<Renderer> renderer;
  return renderer;
}

}  // namespace

void SoftwareRenderer::collect(const Node& root, DrawList& list) {
  const Transform parentToWorld = root.parent() ? root.parent()->nodeToWorldTransform() : Transform::identity();
  visit(root, parentToWorld, 255, Color{}, list);
}

SoftwareRenderer::SoftwareRenderer() : rasteriser_(std::make_unique<Rasteriser>()) {}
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
  rasteriser_->forgetDeadTextures();
  texels_.clear();
  for (const DrawQuad& quad : quads)
    texels_.push_back(quad.texture ? rasteriser_->premultiplied(*quad.texture) : nullptr);
  // Design points (y up) to pixels (y down from the top row).
  const Transform designToPixels{static_cast<float>(frame.width) / design.width, 0, 0,
                                 -static_cast<float>(frame.height) / design.height, 0,
                                 static_cast<float>(frame.height)};
  const auto drawBand = [&](int firstRow, int lastRow) {
    for (std::size_t i = 0; i < quads.size(); ++i)
      Rasteriser::draw(quads[i], texels_[i], designToPixels, frame, firstRow, lastRow);
  };
  const int bands = bandCount(frame.height, threadLimit_);
  std::vector<std::thread> helpers;
  int drawnFrom = frame.height;  // rows from here down are a helper's
  for (int band = bands - 1; band >= 1; --band) {
    const int firstRow = frame.height * band / bands;
    try {
      helpers.emplace_back(drawBand, firstRow, drawnFrom);
      drawnFrom = firstRow;
    } catch (const std::system_error&) {
      break;  // no thread to be had: this thread draws the rest
    }
  }
  drawBand(0, drawnFrom);
  for (auto& helper : helpers) helper.join();
  list_.clear();  // drops the texture references until the next frame
}

void SoftwareRenderer::fadeToBlack(Image& frame, uint8_t amount) {
  if (amount == 0) return;
  const uint32_t keep = 255u - amount;
  const std::size_t count = std::min(frame.pixels.size(), static_cast<std::size_t>(frame.width) * frame.height * 4);
  for (std::size_t i = 0; i + 3 < count; i += 4) {
    frame.pixels[i] = static_cast<uint8_t>(multiply255(frame.pixels[i], keep));
    frame.pixels[i + 1] = static_cast<uint8_t>(multiply255(frame.pixels[i + 1], keep));
    frame.pixels[i + 2] = static_cast<uint8_t>(multiply255(frame.pixels[i + 2], keep));
  }
}

bool SoftwareRenderer::drawFrame(Image& frame, Size pixels) {
  if (!(pixels.width >= 0.5f && pixels.width < maxFrameSide + 0.5f) ||
      !(pixels.height >= 0.5f && pixels.height < maxFrameSide + 0.5f))
    return false;
  frame.width = static_cast<int>(std::lround(pixels.width));
  frame.height = static_cast<int>(std::lround(pixels.height));
  frame.pixels.assign(static_cast<std::size_t>(frame.width) * frame.height * 4, 0);
  for (std::size_t i = 3; i < frame.pixels.size(); i += 4) frame.pixels[i] = 255;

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
