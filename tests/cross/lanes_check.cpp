// The rasteriser's four-pixel operations (engine/pixel_lanes.h) against the scalar formulas,
// built for another machine and run there (tools/cross-check.sh runs it for 64-bit ARM under
// qemu). Plain C++ with no library, so it needs only the cross compiler. Exit status 1 on a
// difference.
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/pixel_lanes.h"

namespace {

using namespace engine;

// Rounded x * f / 255 without a division, for x and f up to 255. With 200 and 128, t is 25728, t
// >> 8 is 100, and 25828 >> 8 gives 100; the exact quotient is 100.39.
uint32_t multiply255(uint32_t x, uint32_t f) {
  const uint32_t t = x * f + 128;
  return (t + (t >> 8)) >> 8;
}

// A premultiplied pixel: colour <= alpha.
void premultiplied(std::mt19937& random, uint8_t* p) {
  // A quarter of the pixels are forced opaque and a quarter clear, since plain random alpha would
  // rarely hit these special cases.
  const int kind = static_cast<int>(random() % 4);
  p[3] = kind == 0 ? 255 : kind == 1 ? 0 : static_cast<uint8_t>(random() % 256);
  // The + 1 lets a colour equal its alpha: alpha 100 gives 0 to 100.
  for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(p[3] ? random() % (p[3] + 1u) : 0);
}

int failures = 0;
void expect(bool same, const char* what, int round) {
  // Each difference is counted, but only the first ten are printed.
  if (!same && failures++ < 10) std::printf("differs: %s (round %d)\n", what, round);
}

}  // namespace

int main() {
  // The fixed seed gives the same sequence on every machine, so a reported round can be repeated
  // elsewhere.
  std::mt19937 random(1);
  for (int round = 0; round < 200000; ++round) {
    uint8_t source[16], destination[16], texels[4][16];
    for (int k = 0; k < 4; ++k) {
      premultiplied(random, source + 4 * k);
      // Destination pixels are always opaque, so the blends are compared for that case only.
      for (int i = 0; i < 4; ++i) destination[4 * k + i] = static_cast<uint8_t>(i == 3 ? 255 : random() % 256);
      for (auto& texel : texels) premultiplied(random, texel + 4 * k);
    }
    const lanes::Bytes s = lanes::load(source), d = lanes::load(destination);
    uint8_t got[16], want[16];

    const uint16_t f[4] = {uint16_t(random() % 256), uint16_t(random() % 256), uint16_t(random() % 256),
                           uint16_t(random() % 256)};
    // The four factors are repeated to fill eight lanes, so byte i is scaled by f[i % 4].
    lanes::store(got, lanes::multiply255(s, lanes::Words{f[0], f[1], f[2], f[3], f[0], f[1], f[2], f[3]}));
    for (int i = 0; i < 16; ++i) want[i] = static_cast<uint8_t>(multiply255(source[i], f[i % 4]));
    expect(std::memcmp(got, want, 16) == 0, "multiply255", round);

    lanes::store(got, lanes::over(s, d));
    // The sum cannot pass 255, because a source colour is at most its alpha. Source 100 with alpha
    // 128 over 200 gives 100 + multiply255(200, 127) = 200.
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 4; ++i)
        want[4 * k + i] = source[4 * k + 3] == 0 ? destination[4 * k + i]
                                                 : static_cast<uint8_t>(source[4 * k + i] +
                                                                        multiply255(destination[4 * k + i], 255 - source[4 * k + 3]));
    expect(std::memcmp(got, want, 16) == 0, "over", round);

    lanes::store(got, lanes::add(s, d));
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 4; ++i) {
        // Summed as int so that it can be clamped: 200 + 100 is 300 and becomes 255, where a byte
        // would wrap to 44.
        const int sum = source[4 * k + i] + destination[4 * k + i];
        want[4 * k + i] = source[4 * k + 3] == 0 ? destination[4 * k + i] : i == 3 ? 255 : static_cast<uint8_t>(sum > 255 ? 255 : sum);
      }
    expect(std::memcmp(got, want, 16) == 0, "add", round);

    uint16_t fx[4], fy[4];
    for (int k = 0; k < 4; ++k) {
      fx[k] = static_cast<uint16_t>(random() % 256);
      // Every seventh round has no vertical fraction at all, a case that chance would hardly give
      // for four pixels together.
      fy[k] = static_cast<uint16_t>(round % 7 == 0 ? 0 : random() % 256);
    }
    lanes::store(got, lanes::bilinear(lanes::load(texels[0]), lanes::load(texels[1]), lanes::load(texels[2]),
                                      lanes::load(texels[3]),
                                      lanes::weights(lanes::spread(fx[0], fx[1]), lanes::spread(fy[0], fy[1])),
                                      lanes::weights(lanes::spread(fx[2], fx[3]), lanes::spread(fy[2], fy[3]))));
    for (int k = 0; k < 4; ++k) {
      const uint32_t x = fx[k], y = fy[k];
      const uint32_t w00 = ((256 - x) * (256 - y)) >> 8, w01 = (x * (256 - y)) >> 8, w10 = ((256 - x) * y) >> 8;
      // The other weights are rounded down and this one takes the rest, so the total is exactly
      // 256. For x 100 and y 50 they are 125, 80, 30 and 21.
      const uint32_t w11 = 256 - w00 - w01 - w10;
      for (int i = 0; i < 4; ++i)
        want[4 * k + i] = static_cast<uint8_t>((texels[0][4 * k + i] * w00 + texels[1][4 * k + i] * w01 +
                                                texels[2][4 * k + i] * w10 + texels[3][4 * k + i] * w11 + 128) >> 8);
    }
    expect(std::memcmp(got, want, 16) == 0, "bilinear", round);

    // Blends texels 0 and 1 only. Adding 128 before the shift rounds to nearest, and a fraction of
    // 0 returns texel 0 unchanged.
    lanes::store(got, lanes::linear(lanes::load(texels[0]), lanes::load(texels[1]), lanes::spread(fx[0], fx[1]),
                                    lanes::spread(fx[2], fx[3])));
    for (int k = 0; k < 4; ++k)
      for (int i = 0; i < 4; ++i)
        want[4 * k + i] = static_cast<uint8_t>((texels[0][4 * k + i] * (256u - fx[k]) + texels[1][4 * k + i] * fx[k] + 128) >> 8);
    expect(std::memcmp(got, want, 16) == 0, "linear", round);
  }
  // Names the instruction set compiled in, so the output shows which implementation was compared.
  std::printf("%s: four-pixel operations %s\n",
#if defined(__SSE2__)
              "SSE2",
#elif defined(__ARM_NEON)
              "NEON",
#else
              "generic",
#endif
              failures ? "DIFFER from the scalar ones" : "equal the scalar ones");
  return failures ? 1 : 0;
}
