#include "engine/renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/node.h"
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

bool finite(const Transform& t) {
  return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
         std::isfinite(t.tx) && std::isfinite(t.ty);
}

// ceil / floor of `value`, kept inside [low, high] before the cast (far-off edges stay defined).
int ceilWithin(double value, int low, int high) { return static_cast<int>(std::ceil(std::clamp(value, double(low), double(high)))); }
int floorWithin(double value, int low, int high) { return static_cast<int>(std::floor(std::clamp(value, double(low), double(high)))); }

// Narrows the pixels [first, last) of a row to those whose centres x + 0.5 give
// 0 <= start + slope * (x + 0.5) < 1.
void narrowSpan(double start, double slope, int& first, int& last) {
  if (slope == 0) {
    if (!(start >= 0 && start < 1)) last = first;
    return;
  }
  const double low = (0 - start) / slope - 0.5, high = (1 - start) / slope - 0.5;
  if (slope > 0) {  // low <= x < high
    first = std::max(first, ceilWithin(low, first, last));
    last = std::min(last, ceilWithin(high, first, last));
  } else {  // high < x <= low
    first = std::max(first, floorWithin(high, first - 1, last) + 1);
    last = std::min(last, floorWithin(low, first - 1, last) + 1);
  }
}

struct Pixel {
  uint32_t r, g, b, a;  // premultiplied by a
};

// Writes a premultiplied colour over one frame pixel.
inline void blend(uint8_t* out, Pixel p, bool additive) {
  if (additive) {
    out[0] = static_cast<uint8_t>(std::min<uint32_t>(255, out[0] + p.r));
    out[1] = static_cast<uint8_t>(std::min<uint32_t>(255, out[1] + p.g));
    out[2] = static_cast<uint8_t>(std::min<uint32_t>(255, out[2] + p.b));
    return;
  }
  const uint32_t keep = 255 - p.a;
  out[0] = static_cast<uint8_t>(std::min<uint32_t>(255, p.r + multiply255(out[0], keep)));
  out[1] = static_cast<uint8_t>(std::min<uint32_t>(255, p.g + multiply255(out[1], keep)));
  out[2] = static_cast<uint8_t>(std::min<uint32_t>(255, p.b + multiply255(out[2], keep)));
}

// The texels a quad may read: its source rectangle, inside the image.
struct SourceBounds {
  int minX, minY, maxX, maxY;  // inclusive
};

// Bilinear sample at 16.16 fixed-point texel coordinates (texel centres at whole numbers),
// premultiplied so that transparent texels add no colour of their own at the edges.
inline Pixel sample(const Image& image, const SourceBounds& bounds, int64_t x, int64_t y) {
  const int column = static_cast<int>(x >> 16), row = static_cast<int>(y >> 16);
  const uint32_t weightX = static_cast<uint32_t>((x >> 8) & 255), weightY = static_cast<uint32_t>((y >> 8) & 255);
  const int x0 = std::clamp(column, bounds.minX, bounds.maxX), x1 = std::clamp(column + 1, bounds.minX, bounds.maxX);
  const int y0 = std::clamp(row, bounds.minY, bounds.maxY), y1 = std::clamp(row + 1, bounds.minY, bounds.maxY);
  const uint8_t* pixels = image.pixels.data();
  const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
  const uint8_t* t00 = pixels + y0 * stride + x0 * 4;
  if (weightX == 0 && weightY == 0) {  // on a texel centre: scale 1, aligned
    const uint32_t a = t00[3];
    if (a == 255) return {t00[0], t00[1], t00[2], 255};
    return {multiply255(t00[0], a), multiply255(t00[1], a), multiply255(t00[2], a), a};
  }
  const uint8_t* corners[4] = {t00, pixels + y0 * stride + x1 * 4, pixels + y1 * stride + x0 * 4,
                               pixels + y1 * stride + x1 * 4};
  const uint32_t weights[4] = {(256 - weightX) * (256 - weightY), weightX * (256 - weightY),
                               (256 - weightX) * weightY, weightX * weightY};
  uint32_t r = 0, g = 0, b = 0, a = 0;
  for (int i = 0; i < 4; ++i) {
    const uint8_t* t = corners[i];
    const uint32_t alpha = t[3];
    if (alpha == 0 || weights[i] == 0) continue;
    const uint32_t w = weights[i];
    if (alpha == 255) {
      r += w * t[0];
      g += w * t[1];
      b += w * t[2];
    } else {
      r += w * multiply255(t[0], alpha);
      g += w * multiply255(t[1], alpha);
      b += w * multiply255(t[2], alpha);
    }
    a += w * alpha;
  }
  return {(r + 32768) >> 16, (g + 32768) >> 16, (b + 32768) >> 16, (a + 32768) >> 16};
}

int64_t toFixed(double value) {
  // Far outside any texture; keeps the sums inside 64 bits for absurd transforms.
  return static_cast<int64_t>(std::llround(std::clamp(value, -1e9, 1e9) * 65536.0));
}

void drawQuad(const DrawQuad& quad, const Transform& designToPixels, Image& frame) {
  if (quad.opacity == 0 || !(quad.size.width > 0) || !(quad.size.height > 0)) return;
  const Image* image = quad.texture ? &quad.texture->image() : nullptr;
  SourceBounds bounds{};
  if (image) {
    if (image->empty() || !(quad.source.size.width > 0) || !(quad.source.size.height > 0)) return;
    bounds.minX = std::clamp(static_cast<int>(std::floor(quad.source.minX())), 0, image->width - 1);
    bounds.minY = std::clamp(static_cast<int>(std::floor(quad.source.minY())), 0, image->height - 1);
    bounds.maxX = std::clamp(static_cast<int>(std::ceil(quad.source.maxX())) - 1, bounds.minX, image->width - 1);
    bounds.maxY = std::clamp(static_cast<int>(std::ceil(quad.source.maxY())) - 1, bounds.minY, image->height - 1);
  }
  // The unit square (u right, v up) to frame pixels, and back.
  const Transform unitToQuad{quad.size.width, 0, 0, quad.size.height, quad.offset.x, quad.offset.y};
  const Transform unitToPixels = designToPixels * quad.toWorld * unitToQuad;
  const double determinant = static_cast<double>(unitToPixels.a) * unitToPixels.d -
                             static_cast<double>(unitToPixels.b) * unitToPixels.c;
  if (!finite(unitToPixels) || determinant == 0) return;
  // In double: thin or far-away quads lose too much in float.
  const double ia = unitToPixels.d / determinant, ib = -unitToPixels.b / determinant;
  const double ic = -unitToPixels.c / determinant, id = unitToPixels.a / determinant;
  const double itx = -(ia * unitToPixels.tx + ic * unitToPixels.ty);
  const double ity = -(ib * unitToPixels.tx + id * unitToPixels.ty);

  const Rect box = unitToPixels.apply(Rect{{0, 0}, {1, 1}});
  const int top = std::max(0, static_cast<int>(std::floor(std::max(-1.0f, box.minY()))));
  const int bottom = std::min(frame.height, static_cast<int>(std::ceil(std::min(1e6f, box.maxY()))));
  const int left = std::max(0, static_cast<int>(std::floor(std::max(-1.0f, box.minX()))));
  const int right = std::min(frame.width, static_cast<int>(std::ceil(std::min(1e6f, box.maxX()))));
  if (top >= bottom || left >= right) return;

  const uint32_t opacity = quad.opacity;
  const uint32_t tintR = multiply255(quad.tint.r, opacity), tintG = multiply255(quad.tint.g, opacity),
                 tintB = multiply255(quad.tint.b, opacity);
  const bool plainTint = quad.tint.r == 255 && quad.tint.g == 255 && quad.tint.b == 255;
  // Texel coordinates of a unit-square point: x = source x + u w, y = source y + (1 - v) h.
  const double sourceW = quad.source.size.width, sourceH = quad.source.size.height;
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;

  for (int y = top; y < bottom; ++y) {
    const double centreY = y + 0.5;
    const double u0 = ic * centreY + itx, v0 = id * centreY + ity;  // at pixel x = 0 (not a centre)
    int first = left, last = right;
    narrowSpan(u0, ia, first, last);
    narrowSpan(v0, ib, first, last);
    if (first >= last) continue;
    uint8_t* out = frame.pixels.data() + y * stride + static_cast<std::size_t>(first) * 4;
    if (!image) {
      const Pixel colour{tintR, tintG, tintB, opacity};
      const bool covers = opacity == 255 && !quad.additive;
      for (int x = first; x < last; ++x, out += 4) {
        if (covers) {
          out[0] = static_cast<uint8_t>(tintR);
          out[1] = static_cast<uint8_t>(tintG);
          out[2] = static_cast<uint8_t>(tintB);
        } else {
          blend(out, colour, quad.additive);
        }
      }
      continue;
    }
    const double startX = first + 0.5;
    const double u = u0 + ia * startX, v = v0 + ib * startX;
    // Sample positions are texel coordinates less half a texel (bilinear centres).
    int64_t textureX = toFixed(quad.source.minX() + u * sourceW - 0.5);
    int64_t textureY = toFixed(quad.source.minY() + (1 - v) * sourceH - 0.5);
    const int64_t stepX = toFixed(ia * sourceW), stepY = toFixed(-ib * sourceH);
    for (int x = first; x < last; ++x, out += 4, textureX += stepX, textureY += stepY) {
      Pixel p = sample(*image, bounds, textureX, textureY);
      if (p.a == 0) continue;
      if (!plainTint || opacity != 255) {
        p = {multiply255(p.r, tintR), multiply255(p.g, tintG), multiply255(p.b, tintB), multiply255(p.a, opacity)};
        if (p.a == 0) continue;
      }
      if (p.a == 255 && !quad.additive) {
        out[0] = static_cast<uint8_t>(p.r);
        out[1] = static_cast<uint8_t>(p.g);
        out[2] = static_cast<uint8_t>(p.b);
      } else {
        blend(out, p, quad.additive);
      }
    }
  }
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

void SoftwareRenderer::drawTree(const Node& root, Size design, Image& frame) {
  if (frame.empty() || frame.pixels.size() < static_cast<std::size_t>(frame.width) * frame.height * 4) return;
  if (!(design.width > 0) || !(design.height > 0)) return;
  list_.clear();
  collect(root, list_);
  auto& quads = list_.quads();
  std::stable_sort(quads.begin(), quads.end(),
                   [](const DrawQuad& a, const DrawQuad& b) { return a.globalZOrder < b.globalZOrder; });
  // Design points (y up) to pixels (y down from the top row).
  const Transform designToPixels{static_cast<float>(frame.width) / design.width, 0, 0,
                                 -static_cast<float>(frame.height) / design.height, 0,
                                 static_cast<float>(frame.height)};
  for (const DrawQuad& quad : quads) drawQuad(quad, designToPixels, frame);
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
