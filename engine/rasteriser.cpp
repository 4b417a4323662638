#include "engine/rasteriser.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/pixel_lanes.h"

namespace engine {
namespace {

std::atomic<bool> vectorisedDrawing{lanes::available};

// Pixels travel packed in 32 bits, in memory order r, g, b, a; the arithmetic below works on
// two bytes at a time (bytes 0 and 2, bytes 1 and 3), each in a 16-bit lane.
constexpr uint32_t lanes = 0x00FF00FF;
constexpr int alphaShift = std::endian::native == std::endian::little ? 24 : 0;

inline uint32_t alphaOf(uint32_t pixel) { return (pixel >> alphaShift) & 255; }

// round(x * f / 255) for x, f in 0..255, exactly.
inline uint32_t multiply255(uint32_t x, uint32_t f) {
  const uint32_t t = x * f + 128;
  return (t + (t >> 8)) >> 8;
}

// multiply255 on each of the four bytes.
inline uint32_t scale(uint32_t pixel, uint32_t f) {
  uint32_t even = (pixel & lanes) * f + 0x00800080;
  uint32_t odd = ((pixel >> 8) & lanes) * f + 0x00800080;
  even = ((even + ((even >> 8) & lanes)) >> 8) & lanes;
  odd = (odd + ((odd >> 8) & lanes)) & ~lanes;
  return even | odd;
}

// Four texels weighted by the fractions wx, wy (0..255 of a texel).
inline uint32_t bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t wx, uint32_t wy) {
  // Flat areas are common in the art: four equal texels give that texel exactly (the weights
  // add up to 256).
  if (p00 == p01 && p10 == p11 && p00 == p10) return p00;
  const uint32_t w00 = ((256 - wx) * (256 - wy)) >> 8, w01 = (wx * (256 - wy)) >> 8, w10 = ((256 - wx) * wy) >> 8;
  const uint32_t w11 = 256 - w00 - w01 - w10;
  const uint32_t even = (p00 & lanes) * w00 + (p01 & lanes) * w01 + (p10 & lanes) * w10 + (p11 & lanes) * w11;
  const uint32_t odd = ((p00 >> 8) & lanes) * w00 + ((p01 >> 8) & lanes) * w01 + ((p10 >> 8) & lanes) * w10 +
                       ((p11 >> 8) & lanes) * w11;
  return (((even + 0x00800080) >> 8) & lanes) | ((odd + 0x00800080) & ~lanes);
}

// Premultiplied source over an opaque pixel; the sum stays within each byte since colour <= alpha.
inline uint32_t over(uint32_t source, uint32_t destination) {
  return source + scale(destination, 255 - alphaOf(source));
}

inline uint32_t add(uint32_t source, uint32_t destination) {
  uint8_t s[4], d[4];
  std::memcpy(s, &source, 4);
  std::memcpy(d, &destination, 4);
  for (int i = 0; i < 4; ++i) d[i] = static_cast<uint8_t>(std::min(255, d[i] + s[i]));
  d[alphaShift / 8] = 255;
  uint32_t result;
  std::memcpy(&result, d, 4);
  return result;
}

bool finite(const Transform& t) {
  return std::isfinite(t.a) && std::isfinite(t.b) && std::isfinite(t.c) && std::isfinite(t.d) &&
         std::isfinite(t.tx) && std::isfinite(t.ty);
}

// ceil / floor of `value`, kept inside [low, high] before the cast, so that far-off edges stay
// defined (NaN gives `low`).
int ceilWithin(double value, int low, int high) {
  if (!(value > low)) return low;
  return value >= high ? high : static_cast<int>(std::ceil(value));
}
int floorWithin(double value, int low, int high) {
  if (!(value > low)) return low;
  return value >= high ? high : static_cast<int>(std::floor(value));
}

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

int64_t toFixed(double value) {
  // Far outside any texture; keeps the sums inside 64 bits for absurd transforms.
  return static_cast<int64_t>(std::llround(std::clamp(value, -1e9, 1e9) * 65536.0));
}

inline uint32_t load(const uint8_t* at) {
  uint32_t pixel;
  std::memcpy(&pixel, at, 4);
  return pixel;
}
inline void store(uint8_t* at, uint32_t pixel) { std::memcpy(at, &pixel, 4); }

// What a quad does to a pixel once its premultiplied colour is known, by kind of quad.
enum class Shading { Opaque, Faded, Tinted, Additive };

struct Paint {
  uint32_t opacity;
  uint32_t factors[4];  // per byte of a packed pixel: tint times opacity, opacity for alpha
  bool tinted;
  bool vectorised;      // four pixels at a time where a span allows
  lanes::Words factorLanes;  // `factors` for two pixels: every colour of a quad that is not plain opaque

  uint32_t colour(uint32_t texel) const {
    if (tinted) {
      uint8_t bytes[4];
      std::memcpy(bytes, &texel, 4);
      for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(multiply255(bytes[i], factors[i]));
      std::memcpy(&texel, bytes, 4);
      return texel;
    }
    return opacity == 255 ? texel : scale(texel, opacity);
  }
};

template <Shading S>
inline void shade(uint8_t* out, uint32_t texel, const Paint& paint) {
  if (texel == 0) return;  // premultiplied: clear
  const uint32_t colour = S == Shading::Opaque ? texel : S == Shading::Faded ? scale(texel, paint.opacity)
                                                                              : paint.colour(texel);
  const uint32_t alpha = alphaOf(colour);
  if (alpha == 0) return;
  if (S == Shading::Additive) store(out, add(colour, load(out)));
  else if (alpha == 255) store(out, colour);
  else store(out, over(colour, load(out)));
}

// shade() on four pixels at once, with the same bytes as a result.
template <Shading S>
inline void shade4(uint8_t* out, lanes::Bytes texels, const Paint& paint) {
  if (lanes::allClear(texels)) return;
  if (S == Shading::Opaque && lanes::allOpaque(texels)) {
    lanes::store(out, texels);  // four opaque texels, copied as they are
    return;
  }
  const lanes::Bytes colour = S == Shading::Opaque ? texels : lanes::multiply255(texels, paint.factorLanes);
  if (S == Shading::Additive) lanes::store(out, lanes::add(colour, lanes::load(out)));
  else lanes::store(out, lanes::over(colour, lanes::load(out)));
}

inline uint16_t fraction(int64_t position) { return static_cast<uint16_t>((position >> 8) & 255); }

// The texels a quad may read (its source rectangle inside the image, inclusive).
struct Source {
  const uint32_t* texels;
  int width;
  int minX, minY, maxX, maxY;
};

// The texel columns and column weights of the groups of four pixels of an upright quad's span:
// the same on every row, so they are worked out on its first row and read on the others.
struct Columns {
  int64_t x = 0;
  int from = -1, to = -1;              // the span they were made for
  std::vector<int32_t> offsets;        // four a group
  std::vector<lanes::Words> fractions;  // two a group: pixels 0 and 1, pixels 2 and 3

  void makeFor(int64_t atX, int first, int last, int64_t stepX) {
    if (x == atX && from == first && to == last) return;
    x = atX;
    from = first;
    to = last;
    offsets.clear();
    fractions.clear();
    for (int i = first; i + 4 <= last; i += 4) {
      uint16_t f[4];
      for (int k = 0; k < 4; ++k, atX += stepX) {
        offsets.push_back(static_cast<int32_t>(atX >> 16));
        f[k] = static_cast<uint16_t>((atX >> 8) & 255);
      }
      fractions.push_back(lanes::spread(f[0], f[1]));
      fractions.push_back(lanes::spread(f[2], f[3]));
    }
  }
};

// A span whose texel row stays put: the rows and the row weight are worked out once; the
// pixels are those of the general loop below.
template <Shading S>
void fillAxisAligned(const Source& source, const Paint& paint, uint8_t* out, int count, int64_t x, int64_t y,
                     int64_t stepX, Columns* columns) {
  const int row = static_cast<int>(std::clamp<int64_t>(y >> 16, source.minY - 1, source.maxY + 1));
  const uint32_t wy = static_cast<uint32_t>((y >> 8) & 255);
  const uint32_t* row0 = source.texels + static_cast<std::size_t>(std::clamp(row, source.minY, source.maxY)) * source.width;
  const uint32_t* row1 = source.texels + static_cast<std::size_t>(std::min(row + 1, source.maxY)) * source.width;
  // Clamping is needed near the left and right edges only.
  const auto pixel = [&](int64_t atX, uint8_t* at) {
    const int column = static_cast<int>(std::clamp<int64_t>(atX >> 16, source.minX - 1, source.maxX + 1));
    const uint32_t wx = static_cast<uint32_t>((atX >> 8) & 255);
    const int x0 = std::clamp(column, source.minX, source.maxX), x1 = std::min(column + 1, source.maxX);
    shade<S>(at, (wx | wy) == 0 ? row0[x0] : bilinear(row0[x0], row0[x1], row1[x0], row1[x1], wx, wy), paint);
  };
  const auto inside = [&](int i) {
    const int64_t column = (x + stepX * i) >> 16;
    return column >= source.minX && column < source.maxX;
  };
  int from = 0, to = count;
  for (; from < to && !inside(from); ++from) pixel(x + stepX * from, out + from * 4);
  for (; to > from && !inside(to - 1); --to) pixel(x + stepX * (to - 1), out + (to - 1) * 4);
  int64_t atX = x + stepX * from;
  out += from * 4;
  int i = from;
  if (paint.vectorised && columns) {
    columns->makeFor(atX, from, to, stepX);
    const int32_t* c = columns->offsets.data();
    const lanes::Words* f = columns->fractions.data();
    if (wy == 0) {
      for (; i + 4 <= to; i += 4, out += 16, c += 4, f += 2) {
        const uint32_t* const at[4] = {row0 + c[0], row0 + c[1], row0 + c[2], row0 + c[3]};
        lanes::Bytes left, right;
        lanes::neighbours(at, left, right);
        shade4<S>(out, lanes::linear(left, right, f[0], f[1]), paint);
      }
    } else {
      const lanes::Words fy = lanes::spread(static_cast<uint16_t>(wy), static_cast<uint16_t>(wy));
      for (; i + 4 <= to; i += 4, out += 16, c += 4, f += 2) {
        const uint32_t* const upper[4] = {row0 + c[0], row0 + c[1], row0 + c[2], row0 + c[3]};
        const uint32_t* const lower[4] = {row1 + c[0], row1 + c[1], row1 + c[2], row1 + c[3]};
        lanes::Bytes p00, p01, p10, p11;
        lanes::neighbours(upper, p00, p01);
        lanes::neighbours(lower, p10, p11);
        shade4<S>(out, lanes::bilinear(p00, p01, p10, p11, lanes::weights(f[0], fy), lanes::weights(f[1], fy)), paint);
      }
    }
    atX += stepX * (i - from);
  }
  if (wy == 0) {  // on a texel row: the lower row weighs nothing
    if (paint.vectorised) {
      for (; i + 4 <= to; i += 4, out += 16, atX += 4 * stepX) {
        const int64_t x1 = atX + stepX, x2 = x1 + stepX, x3 = x2 + stepX;
        const uint32_t* const at[4] = {row0 + (atX >> 16), row0 + (x1 >> 16), row0 + (x2 >> 16), row0 + (x3 >> 16)};
        lanes::Bytes left, right;
        lanes::neighbours(at, left, right);
        shade4<S>(out,
                  lanes::linear(left, right, lanes::spread(fraction(atX), fraction(x1)),
                                lanes::spread(fraction(x2), fraction(x3))),
                  paint);
      }
    }
    for (; i < to; ++i, out += 4, atX += stepX) {
      const uint32_t* at = row0 + (atX >> 16);
      const uint32_t wx = static_cast<uint32_t>((atX >> 8) & 255);
      shade<S>(out, wx == 0 ? at[0] : bilinear(at[0], at[1], at[0], at[1], wx, 0), paint);
    }
    return;
  }
  if (paint.vectorised) {
    const lanes::Words fy = lanes::spread(static_cast<uint16_t>(wy), static_cast<uint16_t>(wy));
    for (; i + 4 <= to; i += 4, out += 16, atX += 4 * stepX) {
      const int64_t x1 = atX + stepX, x2 = x1 + stepX, x3 = x2 + stepX;
      const int64_t c0 = atX >> 16, c1 = x1 >> 16, c2 = x2 >> 16, c3 = x3 >> 16;
      const uint32_t* const upper[4] = {row0 + c0, row0 + c1, row0 + c2, row0 + c3};
      const uint32_t* const lower[4] = {row1 + c0, row1 + c1, row1 + c2, row1 + c3};
      lanes::Bytes p00, p01, p10, p11;
      lanes::neighbours(upper, p00, p01);
      lanes::neighbours(lower, p10, p11);
      shade4<S>(out,
                lanes::bilinear(p00, p01, p10, p11,
                                lanes::weights(lanes::spread(fraction(atX), fraction(x1)), fy),
                                lanes::weights(lanes::spread(fraction(x2), fraction(x3)), fy)),
                paint);
    }
  }
  for (; i < to; ++i, out += 4, atX += stepX) {
    const int64_t column = atX >> 16;
    const uint32_t wx = static_cast<uint32_t>((atX >> 8) & 255);
    shade<S>(out, bilinear(row0[column], row0[column + 1], row1[column], row1[column + 1], wx, wy), paint);
  }
}

// One row of a textured quad: `count` pixels from `out`, sampled from 16.16 texel positions.
template <Shading S>
void fillSpan(const Source& source, const Paint& paint, uint8_t* out, int count, int64_t x, int64_t y,
              int64_t stepX, int64_t stepY, Columns* columns) {
  const auto texelRow = [&](int row) { return source.texels + static_cast<std::size_t>(row) * source.width; };
  if (stepX == 65536 && stepY == 0 && ((x | y) & 0xFF00) == 0) {  // one texel to a pixel, on centres
    const uint32_t* row = texelRow(static_cast<int>(std::clamp<int64_t>(y >> 16, source.minY, source.maxY)));
    const int64_t column = x >> 16;
    // Clamping is needed only where the span runs past the source's columns.
    int from = 0, to = count;
    for (; from < to && column + from < source.minX; ++from) shade<S>(out + from * 4, row[source.minX], paint);
    for (; to > from && column + to - 1 > source.maxX; --to) shade<S>(out + (to - 1) * 4, row[source.maxX], paint);
    const uint32_t* texel = row + column + from;
    out += from * 4;
    int i = from;
    if (paint.vectorised) {
      // Layers of the art are often clear over wide areas: sixteen clear texels are passed at once.
      for (; i + 16 <= to; i += 16, texel += 16, out += 64) {
        const lanes::Bytes a = lanes::load(texel), b = lanes::load(texel + 4), c = lanes::load(texel + 8),
                           d = lanes::load(texel + 12);
        if (lanes::allClear(a | b | c | d)) continue;
        if (S == Shading::Opaque && lanes::allOpaque(a & b & c & d)) {
          std::memcpy(out, texel, 64);
          continue;
        }
        shade4<S>(out, a, paint);
        shade4<S>(out + 16, b, paint);
        shade4<S>(out + 32, c, paint);
        shade4<S>(out + 48, d, paint);
      }
      for (; i + 4 <= to; i += 4, texel += 4, out += 16) shade4<S>(out, lanes::load(texel), paint);
    } else if (S == Shading::Opaque) {
      // Four opaque texels at once are copied as they are, four clear ones skipped.
      for (; i + 4 <= to; i += 4, texel += 4, out += 16) {
        const uint32_t all = texel[0] & texel[1] & texel[2] & texel[3];
        if (alphaOf(all) == 255) {
          std::memcpy(out, texel, 16);
        } else if ((texel[0] | texel[1] | texel[2] | texel[3]) != 0) {
          for (int k = 0; k < 4; ++k) shade<S>(out + k * 4, texel[k], paint);
        }
      }
    }
    for (; i < to; ++i, ++texel, out += 4) shade<S>(out, *texel, paint);
    return;
  }
  if (stepY == 0) {  // scaled but not turned: the same two texel rows and row weight for the whole span
    fillAxisAligned<S>(source, paint, out, count, x, y, stepX, columns);
    return;
  }
  // Clamping is only needed near the source's edges, so the pixels whose four texels are all
  // inside take the quick loop. Positions move in a straight line: those pixels are one run.
  const auto inside = [&](int i) {
    const int64_t column = (x + stepX * i) >> 16, row = (y + stepY * i) >> 16;
    return column >= source.minX && column < source.maxX && row >= source.minY && row < source.maxY;
  };
  const auto clamped = [&](int i) {
    const int64_t atX = x + stepX * i, atY = y + stepY * i;
    const int column = static_cast<int>(std::clamp<int64_t>(atX >> 16, source.minX - 1, source.maxX + 1));
    const int row = static_cast<int>(std::clamp<int64_t>(atY >> 16, source.minY - 1, source.maxY + 1));
    const uint32_t wx = static_cast<uint32_t>((atX >> 8) & 255), wy = static_cast<uint32_t>((atY >> 8) & 255);
    const int x0 = std::clamp(column, source.minX, source.maxX), x1 = std::min(column + 1, source.maxX);
    const uint32_t* row0 = texelRow(std::clamp(row, source.minY, source.maxY));
    const uint32_t* row1 = texelRow(std::min(row + 1, source.maxY));
    shade<S>(out + i * 4, (wx | wy) == 0 ? row0[x0] : bilinear(row0[x0], row0[x1], row1[x0], row1[x1], wx, wy),
             paint);
  };
  int from = 0, to = count;
  for (; from < to && !inside(from); ++from) clamped(from);
  for (; to > from && !inside(to - 1); --to) clamped(to - 1);
  int64_t atX = x + stepX * from, atY = y + stepY * from;
  out += from * 4;
  int i = from;
  if (paint.vectorised) {
    for (; i + 4 <= to; i += 4, out += 16, atX += 4 * stepX, atY += 4 * stepY) {
      const int64_t x1 = atX + stepX, x2 = x1 + stepX, x3 = x2 + stepX;
      const int64_t y1 = atY + stepY, y2 = y1 + stepY, y3 = y2 + stepY;
      const uint32_t* a = texelRow(static_cast<int>(atY >> 16)) + (atX >> 16);
      const uint32_t* b = texelRow(static_cast<int>(y1 >> 16)) + (x1 >> 16);
      const uint32_t* c = texelRow(static_cast<int>(y2 >> 16)) + (x2 >> 16);
      const uint32_t* d = texelRow(static_cast<int>(y3 >> 16)) + (x3 >> 16);
      const std::size_t w = static_cast<std::size_t>(source.width);
      const uint32_t* const upper[4] = {a, b, c, d};
      const uint32_t* const lower[4] = {a + w, b + w, c + w, d + w};
      lanes::Bytes p00, p01, p10, p11;
      lanes::neighbours(upper, p00, p01);
      lanes::neighbours(lower, p10, p11);
      shade4<S>(out,
                lanes::bilinear(p00, p01, p10, p11,
                                lanes::weights(lanes::spread(fraction(atX), fraction(x1)),
                                               lanes::spread(fraction(atY), fraction(y1))),
                                lanes::weights(lanes::spread(fraction(x2), fraction(x3)),
                                               lanes::spread(fraction(y2), fraction(y3)))),
                paint);
    }
  }
  for (; i < to; ++i, out += 4, atX += stepX, atY += stepY) {
    const uint32_t* row0 = texelRow(static_cast<int>(atY >> 16)) + (atX >> 16);
    const uint32_t* row1 = row0 + source.width;
    const uint32_t wx = static_cast<uint32_t>((atX >> 8) & 255), wy = static_cast<uint32_t>((atY >> 8) & 255);
    shade<S>(out, (wx | wy) == 0 ? row0[0] : bilinear(row0[0], row0[1], row1[0], row1[1], wx, wy), paint);
  }
}

template <Shading S>
void fillPlain(const Paint& paint, uint8_t* out, int count) {
  int i = 0;
  if (paint.vectorised) {
    const lanes::Bytes white = lanes::fromPixels(0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF);
    if (S == Shading::Opaque) {
      for (; i + 4 <= count; i += 4, out += 16) lanes::store(out, white);
    } else {
      const lanes::Bytes colour = lanes::multiply255(white, paint.factorLanes);
      for (; i + 4 <= count; i += 4, out += 16)
        lanes::store(out, S == Shading::Additive ? lanes::add(colour, lanes::load(out))
                                                 : lanes::over(colour, lanes::load(out)));
    }
  }
  for (; i < count; ++i, out += 4) shade<S>(out, 0xFFFFFFFF, paint);  // white under the tint
}

}  // namespace

void Rasteriser::setVectorised(bool vectorised) {
  vectorisedDrawing.store(vectorised && lanes::available, std::memory_order_relaxed);
}

bool Rasteriser::vectorised() { return vectorisedDrawing.load(std::memory_order_relaxed); }

PixelBox PixelBox::joined(const PixelBox& other) const {
  if (empty()) return other;
  if (other.empty()) return *this;
  return {std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
          std::max(bottom, other.bottom)};
}

PixelBox PixelBox::within(const PixelBox& other) const {
  return {std::max(left, other.left), std::max(top, other.top), std::min(right, other.right),
          std::min(bottom, other.bottom)};
}

PixelBox Rasteriser::bounds(const DrawQuad& quad, const Transform& designToPixels, int width, int height) {
  if (quad.opacity == 0 || !(quad.size.width > 0) || !(quad.size.height > 0)) return {};
  const Transform unitToQuad{quad.size.width, 0, 0, quad.size.height, quad.offset.x, quad.offset.y};
  const Transform forward = designToPixels * quad.toWorld * unitToQuad;
  if (!finite(forward)) return {};
  // As draw() finds its rows and columns.
  const Rect box = forward.apply(Rect{{0, 0}, {1, 1}});
  return {std::max(0, floorWithin(box.minX(), -1, width)), std::max(0, floorWithin(box.minY(), -1, height)),
          std::min(width, ceilWithin(box.maxX(), -1, width)), std::min(height, ceilWithin(box.maxY(), -1, height))};
}

PixelBox Rasteriser::hides(const DrawQuad& quad, const uint32_t* texels, const Transform& designToPixels, int width,
                           int height) {
  if (quad.opacity != 255 || quad.additive || !(quad.size.width > 0) || !(quad.size.height > 0)) return {};
  if (quad.texture) {
    const Rect& s = quad.source;
    if (!texels || !quad.texture->opaque() || quad.texture->width() <= 0 || quad.texture->height() <= 0 ||
        !std::isfinite(s.minX()) || !std::isfinite(s.minY()) || !std::isfinite(s.maxX()) || !std::isfinite(s.maxY()) ||
        !(s.size.width > 0) || !(s.size.height > 0))
      return {};
  }
  const Transform unitToQuad{quad.size.width, 0, 0, quad.size.height, quad.offset.x, quad.offset.y};
  const Transform forward = designToPixels * quad.toWorld * unitToQuad;
  if (!finite(forward) || forward.b != 0 || forward.c != 0 || forward.a == 0 || forward.d == 0) return {};
  // Whole pixels inside the box: their centres are half a pixel inside its edges, far more than
  // the rounding of the sampling.
  const Rect box = forward.apply(Rect{{0, 0}, {1, 1}});
  return {ceilWithin(box.minX(), 0, width), ceilWithin(box.minY(), 0, height), floorWithin(box.maxX(), 0, width),
          floorWithin(box.maxY(), 0, height)};
}

void Rasteriser::draw(const DrawQuad& quad, const uint32_t* texels, const Transform& designToPixels,
                      const PixelTarget& frame, const PixelBox& clip) {
  if (quad.opacity == 0 || !(quad.size.width > 0) || !(quad.size.height > 0)) return;
  const Texture* texture = texels ? quad.texture.get() : nullptr;
  int minX = 0, minY = 0, maxX = 0, maxY = 0;  // the texels the quad may read, inclusive
  if (texture) {
    const Rect& s = quad.source;
    if (texture->width() <= 0 || texture->height() <= 0 || !std::isfinite(s.minX()) || !std::isfinite(s.minY()) ||
        !std::isfinite(s.maxX()) || !std::isfinite(s.maxY()) || !(s.size.width > 0) || !(s.size.height > 0))
      return;
    minX = floorWithin(s.minX(), 0, texture->width() - 1);
    minY = floorWithin(s.minY(), 0, texture->height() - 1);
    maxX = std::max(minX, ceilWithin(s.maxX(), 1, texture->width()) - 1);
    maxY = std::max(minY, ceilWithin(s.maxY(), 1, texture->height()) - 1);
  }
  // The unit square (u right, v up) to frame pixels, and back (in double: thin or far-away
  // quads lose too much in float).
  const Transform unitToQuad{quad.size.width, 0, 0, quad.size.height, quad.offset.x, quad.offset.y};
  const Transform forward = designToPixels * quad.toWorld * unitToQuad;
  const double determinant = double(forward.a) * forward.d - double(forward.b) * forward.c;
  if (!finite(forward) || determinant == 0 || !std::isfinite(determinant)) return;
  const double ia = forward.d / determinant, ib = -forward.b / determinant;
  const double ic = -forward.c / determinant, id = forward.a / determinant;
  const double itx = -(ia * forward.tx + ic * forward.ty), ity = -(ib * forward.tx + id * forward.ty);

  const Rect box = forward.apply(Rect{{0, 0}, {1, 1}});
  const int top = std::max({clip.top, 0, floorWithin(box.minY(), -1, frame.height)});
  const int bottom = std::min({clip.bottom, frame.height, ceilWithin(box.maxY(), -1, frame.height)});
  // The span of a row is found within these columns, then cut to the clip's: the texel
  // positions step from the span's own start, so a pixel is the same whatever the clip.
  const int left = std::max(0, floorWithin(box.minX(), -1, frame.width));
  const int right = std::min(frame.width, ceilWithin(box.maxX(), -1, frame.width));
  const int clipLeft = std::max(clip.left, left), clipRight = std::min(clip.right, right);
  if (top >= bottom || clipLeft >= clipRight) return;

  Paint paint{};
  paint.opacity = quad.opacity;
  paint.tinted = !(quad.tint.r == 255 && quad.tint.g == 255 && quad.tint.b == 255);
  const uint8_t factors[4] = {static_cast<uint8_t>(multiply255(quad.tint.r, quad.opacity)),
                              static_cast<uint8_t>(multiply255(quad.tint.g, quad.opacity)),
                              static_cast<uint8_t>(multiply255(quad.tint.b, quad.opacity)), quad.opacity};
  for (int i = 0; i < 4; ++i) paint.factors[i] = factors[i];
  paint.vectorised = vectorisedDrawing.load(std::memory_order_relaxed);
  paint.factorLanes = lanes::Words{factors[0], factors[1], factors[2], factors[3],
                                   factors[0], factors[1], factors[2], factors[3]};
  const Shading shading = quad.additive ? Shading::Additive
                          : paint.tinted ? Shading::Tinted
                          : quad.opacity < 255 ? Shading::Faded
                                               : Shading::Opaque;
  const Source source{texels, texture ? texture->width() : 0, minX, minY, maxX, maxY};

  // Texel coordinates of a unit-square point: x = source x + u w, y = source y + (1 - v) h.
  const double sourceW = quad.source.size.width, sourceH = quad.source.size.height;
  const int64_t stepX = toFixed(ia * sourceW), stepY = toFixed(-ib * sourceH);
  const std::size_t stride = static_cast<std::size_t>(frame.width) * 4;

  // A quad that is not turned has the same u on every row: its columns and its texture column
  // are worked out once (the same sums as on each row, so the same values).
  const bool upright = ic == 0 && ib == 0;
  int uprightFirst = left, uprightLast = right;
  if (upright) narrowSpan(ic * (top + 0.5) + itx, ia, uprightFirst, uprightLast);
  int columnStart = -1;
  int64_t columnX = 0;
  Columns columns;
  Columns* const plan = upright ? &columns : nullptr;
  for (int y = top; y < bottom; ++y) {
    const double centreY = y + 0.5;
    const double u0 = ic * centreY + itx, v0 = id * centreY + ity;  // at pixel x = 0, not a centre
    int first = left, last = right;
    if (upright) {
      first = uprightFirst;
      last = uprightLast;
    } else {
      narrowSpan(u0, ia, first, last);
    }
    narrowSpan(v0, ib, first, last);
    const int spanStart = first;
    first = std::max(first, clipLeft);
    last = std::min(last, clipRight);
    if (first >= last) continue;
    uint8_t* out = frame.pixels + y * stride + static_cast<std::size_t>(first) * 4;
    const int count = last - first;
    if (!texture) {
      switch (shading) {
        case Shading::Opaque: fillPlain<Shading::Opaque>(paint, out, count); break;
        case Shading::Faded: fillPlain<Shading::Faded>(paint, out, count); break;
        case Shading::Tinted: fillPlain<Shading::Tinted>(paint, out, count); break;
        case Shading::Additive: fillPlain<Shading::Additive>(paint, out, count); break;
      }
      continue;
    }
    const double startX = spanStart + 0.5;
    const double u = u0 + ia * startX, v = v0 + ib * startX;
    // Bilinear centres sit half a texel in from texel edges.
    const int64_t skipped = first - spanStart;
    if (!upright || columnStart != spanStart) {
      columnX = toFixed(quad.source.minX() + u * sourceW - 0.5);
      columnStart = upright ? spanStart : -1;
    }
    const int64_t textureX = columnX + stepX * skipped;
    const int64_t textureY = toFixed(quad.source.minY() + (1 - v) * sourceH - 0.5) + stepY * skipped;
    switch (shading) {
      case Shading::Opaque: fillSpan<Shading::Opaque>(source, paint, out, count, textureX, textureY, stepX, stepY, plan); break;
      case Shading::Faded: fillSpan<Shading::Faded>(source, paint, out, count, textureX, textureY, stepX, stepY, plan); break;
      case Shading::Tinted: fillSpan<Shading::Tinted>(source, paint, out, count, textureX, textureY, stepX, stepY, plan); break;
      case Shading::Additive:
        fillSpan<Shading::Additive>(source, paint, out, count, textureX, textureY, stepX, stepY, plan);
        break;
    }
  }
}

}  // namespace engine
