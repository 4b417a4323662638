/*
 * Paints regions onto a grid of premultiplied pixels and converts the result to straight-alpha
 * bytes. Both paint functions and paintSoft supply a coverage function and a colour function to
 * paintEach, which walks the clipped bounds and passes each touched pixel to blend. Colours enter
 * and leave as straight values: blend and setPixel multiply by alpha, while colorAt, toRgba and
 * drawPicture divide by it again.
 */
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {
namespace {

constexpr int kSamples = 4;  // per axis: 16 samples a pixel
// A pixel whose centre is further than this from the edge is wholly in or out; skips sampling.
constexpr double kSureDistance = 0.75;

// The edges may be given in falling order, which reverses the ramp, but they must differ or the
// division is by zero.
double smoothStep(double edge0, double edge1, double x) {
  const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

uint8_t toByte(double value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); }

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), pixels_(std::size_t(width_) * height_) {}

// Expects a straight colour and a position inside the picture, since nothing is checked here.
// Half-opaque paint over a half-opaque pixel gives 0.5 + 0.5 * 0.5 = 0.75 alpha.
void Canvas::blend(int x, int y, const Color& color, double coverage) {
  const double a = std::clamp(color.alpha * coverage, 0.0, 1.0);
  if (a <= 0) return;
  Pixel& pixel = pixels_[std::size_t(y) * width_ + x];
  pixel.red = float(color.red * a + pixel.red * (1 - a));
  pixel.green = float(color.green * a + pixel.green * (1 - a));
  pixel.blue = float(color.blue * a + pixel.blue * (1 - a));
  pixel.alpha = float(a + pixel.alpha * (1 - a));
}

template <typename Coverage, typename Shade>
void Canvas::paintEach(const Box& bounds, Coverage coverage, Shade shade) {
  // Clamped as doubles first: a degenerate region may have huge or non-finite bounds.
  auto within = [](double value, int limit) { return std::isfinite(value) ? std::clamp(value, 0.0, double(limit)) : 0.0; };
  // The extra pixel on each side keeps edge pixels that the bounds only just reach.
  const int left = int(within(std::floor(bounds.left) - 1, width_));
  const int top = int(within(std::floor(bounds.top) - 1, height_));
  const int right = int(within(std::ceil(bounds.right) + 1, width_));
  const int bottom = int(within(std::ceil(bounds.bottom) + 1, height_));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      const double amount = coverage(x, y);
      if (amount > 0) blend(x, y, shade(Point{x + 0.5, y + 0.5}), amount);
    }
}

void Canvas::paint(const Region& region, const std::function<Color(Point)>& shader) {
  auto coverage = [&region](int x, int y) {
    const double centre = region.distance({x + 0.5, y + 0.5});
    // Distances are negative inside the region. Half a pixel's diagonal is about 0.71, so beyond
    // 0.75 the edge cannot cross the pixel, provided distance() never overstates.
    if (centre > kSureDistance) return 0.0;
    if (centre < -kSureDistance) return 1.0;
    int inside = 0;
    for (int sy = 0; sy < kSamples; ++sy)
      for (int sx = 0; sx < kSamples; ++sx)
        if (region.contains({x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples})) ++inside;
    // With 8 of the 16 samples inside, the coverage is 0.5.
    return double(inside) / (kSamples * kSamples);
  };
  paintEach(region.bounds(), coverage, shader);
}

void Canvas::paint(const Region& region, const Color& color) {
  paint(region, [&color](Point) { return color; });
}

void Canvas::paintSoft(const Region& region, const Color& color, double softness) {
  // Keeps the two edges of the ramp apart, so smoothStep never divides by zero.
  softness = std::max(softness, 0.5);
  // With softness 4, a distance of -4 gives 1, the edge itself 0.5, and 4 gives 0.
  auto coverage = [&](int x, int y) { return smoothStep(softness, -softness, region.distance({x + 0.5, y + 0.5})); };
  paintEach(region.bounds().inset(-softness), coverage, [&color](Point) { return color; });
}

void Canvas::fade(double alpha) {
  const float keep = float(std::clamp(alpha, 0.0, 1.0));
  // All four values shrink together because colours are premultiplied; scaling alpha alone would
  // brighten the straight colour.
  for (Pixel& pixel : pixels_) {
    pixel.red *= keep;
    pixel.green *= keep;
    pixel.blue *= keep;
    pixel.alpha *= keep;
  }
}

// `destination` needs a width and height above zero, as both are divisors. Parts outside this
// canvas are clipped.
void Canvas::drawPicture(const Canvas& picture, Box destination) {
  const double scaleX = picture.width_ / destination.width();
  const double scaleY = picture.height_ / destination.height();
  const int left = std::max(0, int(destination.left)), top = std::max(0, int(destination.top));
  const int right = std::min(width_, int(std::ceil(destination.right)));
  const int bottom = std::min(height_, int(std::ceil(destination.bottom)));
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      // Average the source pixels under this destination pixel (premultiplied, so edges stay clean).
      const int fromX = std::clamp(int((x - destination.left) * scaleX), 0, picture.width_ - 1);
      const int fromY = std::clamp(int((y - destination.top) * scaleY), 0, picture.height_ - 1);
      // At least one source pixel is always read, even when enlarging. Halving 300 pixels to 150
      // makes scaleX 2, so destination column 10 averages source columns 20 and 21.
      const int toX = std::clamp(int(std::ceil((x + 1 - destination.left) * scaleX)), fromX + 1, picture.width_);
      const int toY = std::clamp(int(std::ceil((y + 1 - destination.top) * scaleY)), fromY + 1, picture.height_);
      double red = 0, green = 0, blue = 0, alpha = 0;
      for (int sy = fromY; sy < toY; ++sy)
        for (int sx = fromX; sx < toX; ++sx) {
          const Pixel& p = picture.pixels_[std::size_t(sy) * picture.width_ + sx];
          red += p.red;
          green += p.green;
          blue += p.blue;
          alpha += p.alpha;
        }
      const double count = double(toX - fromX) * (toY - fromY);
      if (alpha <= 0) continue;
      // Dividing by the summed alpha weights colours by opacity. Two opaque red pixels among four
      // give pure red at coverage 0.5, not a darkened red.
      blend(x, y, {red / alpha, green / alpha, blue / alpha, 1.0}, alpha / count);
    }
}

std::vector<uint8_t> Canvas::toRgba() const {
  std::vector<uint8_t> bytes(pixels_.size() * 4, 0);
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Pixel& p = pixels_[i];
    const uint8_t alpha = toByte(p.alpha);
    // Also skips alphas that round to 0, and so avoids dividing by a zero alpha.
    if (alpha == 0) continue;
    bytes[i * 4 + 0] = toByte(p.red / p.alpha);
    bytes[i * 4 + 1] = toByte(p.green / p.alpha);
    bytes[i * 4 + 2] = toByte(p.blue / p.alpha);
    bytes[i * 4 + 3] = alpha;
  }
  return bytes;
}

double Canvas::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[std::size_t(y) * width_ + x].alpha;
}

Color Canvas::colorAt(int x, int y) const {
  const double alpha = alphaAt(x, y);
  // Positions outside the picture leave here too, since alphaAt returns 0 for them; the index
  // below relies on that.
  if (alpha <= 0) return {0, 0, 0, 0};
  const Pixel& p = pixels_[std::size_t(y) * width_ + x];
  return {p.red / alpha, p.green / alpha, p.blue / alpha, alpha};
}

// Overwrites instead of blending, so a transparent colour clears the pixel.
void Canvas::setPixel(int x, int y, const Color& color) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  const double a = std::clamp(color.alpha, 0.0, 1.0);
  pixels_[std::size_t(y) * width_ + x] = {float(color.red * a), float(color.green * a), float(color.blue * a), float(a)};
}

}  // namespace artgen
