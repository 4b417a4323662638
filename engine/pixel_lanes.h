#pragma once
// Inside the rasteriser: four packed pixels at a time in one 128-bit register (SSE2 on x86-64,
// NEON on 64-bit ARM, SIMD128 in the browser), written once with the compiler's vector
// extensions; only widening and narrowing bytes use each instruction set's own call. The
// arithmetic is the scalar rasteriser's, lane for lane, so both give the same bytes.
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON)
#include <arm_neon.h>
#elif defined(__wasm_simd128__)
#include <wasm_simd128.h>
#endif

namespace engine::lanes {

// Little-endian machines only: the channel order in a register is then the memory order.
constexpr bool available = std::endian::native == std::endian::little;

using Bytes = uint8_t __attribute__((vector_size(16)));   // four pixels, r g b a each
using Words = uint16_t __attribute__((vector_size(16)));  // two pixels, one channel a lane
using Pixels = uint32_t __attribute__((vector_size(16))); // four pixels, one a lane

#define TOVARIN_LANES_INLINE inline __attribute__((always_inline))

TOVARIN_LANES_INLINE Bytes load(const void* at) {
  Bytes v;
  std::memcpy(&v, at, 16);
  return v;
}
TOVARIN_LANES_INLINE void store(void* at, Bytes v) { std::memcpy(at, &v, 16); }
TOVARIN_LANES_INLINE Bytes fromPixels(uint32_t p0, uint32_t p1, uint32_t p2, uint32_t p3) {
  return reinterpret_cast<Bytes>(Pixels{p0, p1, p2, p3});
}

// Pixels side by side in memory, two at a time: a texel and its right-hand neighbour for four
// pixels (`at[k]` and `at[k] + 1`) as the left texels and the right ones.
using Pairs = uint64_t __attribute__((vector_size(16)));
TOVARIN_LANES_INLINE void neighbours(const uint32_t* const at[4], Bytes& left, Bytes& right) {
  uint64_t p[4];
  for (int k = 0; k < 4; ++k) std::memcpy(&p[k], at[k], 8);
  const Pixels first = reinterpret_cast<Pixels>(Pairs{p[0], p[1]});
  const Pixels second = reinterpret_cast<Pixels>(Pairs{p[2], p[3]});
  left = reinterpret_cast<Bytes>(__builtin_shufflevector(first, second, 0, 2, 4, 6));
  right = reinterpret_cast<Bytes>(__builtin_shufflevector(first, second, 1, 3, 5, 7));
}

// Bytes 0..7 (pixels 0 and 1) and bytes 8..15 (pixels 2 and 3) as words.
TOVARIN_LANES_INLINE Words lowHalf(Bytes v) {
#if defined(__SSE2__)
  return reinterpret_cast<Words>(_mm_unpacklo_epi8(reinterpret_cast<__m128i>(v), _mm_setzero_si128()));
#elif defined(__ARM_NEON)
  return reinterpret_cast<Words>(vmovl_u8(vget_low_u8(reinterpret_cast<uint8x16_t>(v))));
#elif defined(__wasm_simd128__)
  return reinterpret_cast<Words>(wasm_u16x8_extend_low_u8x16(reinterpret_cast<v128_t>(v)));
#else
  const Bytes zero{};
  return reinterpret_cast<Words>(
      __builtin_shufflevector(v, zero, 0, 16, 1, 16, 2, 16, 3, 16, 4, 16, 5, 16, 6, 16, 7, 16));
#endif
}
TOVARIN_LANES_INLINE Words highHalf(Bytes v) {
#if defined(__SSE2__)
  return reinterpret_cast<Words>(_mm_unpackhi_epi8(reinterpret_cast<__m128i>(v), _mm_setzero_si128()));
#elif defined(__ARM_NEON)
  return reinterpret_cast<Words>(vmovl_u8(vget_high_u8(reinterpret_cast<uint8x16_t>(v))));
#elif defined(__wasm_simd128__)
  return reinterpret_cast<Words>(wasm_u16x8_extend_high_u8x16(reinterpret_cast<v128_t>(v)));
#else
  const Bytes zero{};
  return reinterpret_cast<Words>(
      __builtin_shufflevector(v, zero, 8, 16, 9, 16, 10, 16, 11, 16, 12, 16, 13, 16, 14, 16, 15, 16));
#endif
}
// Words that hold 0..255 back into bytes.
TOVARIN_LANES_INLINE Bytes join(Words low, Words high) {
#if defined(__SSE2__)
  return reinterpret_cast<Bytes>(_mm_packus_epi16(reinterpret_cast<__m128i>(low), reinterpret_cast<__m128i>(high)));
#elif defined(__ARM_NEON)
  return reinterpret_cast<Bytes>(
      vcombine_u8(vmovn_u16(reinterpret_cast<uint16x8_t>(low)), vmovn_u16(reinterpret_cast<uint16x8_t>(high))));
#elif defined(__wasm_simd128__)
  return reinterpret_cast<Bytes>(
      wasm_u8x16_narrow_i16x8(reinterpret_cast<v128_t>(low), reinterpret_cast<v128_t>(high)));
#else
  return __builtin_shufflevector(reinterpret_cast<Bytes>(low), reinterpret_cast<Bytes>(high), 0, 2, 4, 6, 8, 10, 12,
                                 14, 16, 18, 20, 22, 24, 26, 28, 30);
#endif
}

// True when all sixteen bytes are 0 (four clear premultiplied pixels).
TOVARIN_LANES_INLINE bool allClear(Bytes v) {
#if defined(__SSE2__)
  return _mm_movemask_epi8(_mm_cmpeq_epi8(reinterpret_cast<__m128i>(v), _mm_setzero_si128())) == 0xFFFF;
#elif defined(__ARM_NEON)
  return vmaxvq_u8(reinterpret_cast<uint8x16_t>(v)) == 0;
#elif defined(__wasm_simd128__)
  return !wasm_v128_any_true(reinterpret_cast<v128_t>(v));
#else
  uint64_t halves[2];
  std::memcpy(halves, &v, 16);
  return (halves[0] | halves[1]) == 0;
#endif
}
// True when all four pixels have alpha 255.
TOVARIN_LANES_INLINE bool allOpaque(Bytes v) {
  const Bytes alpha = reinterpret_cast<Bytes>(Pixels{0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u});
  const Bytes filled = v | ~alpha;  // 0xFF wherever alpha is 255 and in every colour byte
#if defined(__SSE2__)
  return _mm_movemask_epi8(_mm_cmpeq_epi8(reinterpret_cast<__m128i>(filled), _mm_set1_epi8(-1))) == 0xFFFF;
#elif defined(__ARM_NEON)
  return vminvq_u8(reinterpret_cast<uint8x16_t>(filled)) == 255;
#elif defined(__wasm_simd128__)
  return wasm_i8x16_all_true(wasm_i8x16_eq(reinterpret_cast<v128_t>(filled), wasm_i8x16_splat(-1)));
#else
  uint64_t halves[2];
  std::memcpy(halves, &filled, 16);
  return (halves[0] & halves[1]) == ~uint64_t{0};
#endif
}

// Each pixel's alpha in all four of its lanes.
TOVARIN_LANES_INLINE Words alphas(Words v) { return __builtin_shufflevector(v, v, 3, 3, 3, 3, 7, 7, 7, 7); }
// Two per-pixel values (0..256) each in its pixel's four lanes.
TOVARIN_LANES_INLINE Words spread(uint16_t first, uint16_t second) {
  return Words{first, first, first, first, second, second, second, second};
}

// round(x * f / 255) in each lane, x and f in 0..255, exactly as the scalar multiply255.
TOVARIN_LANES_INLINE Words multiply255(Words x, Words f) {
  const Words t = x * f + 128;
  return (t + (t >> 8)) >> 8;
}
TOVARIN_LANES_INLINE Bytes multiply255(Bytes pixels, Words factors) {
  return join(multiply255(lowHalf(pixels), factors), multiply255(highHalf(pixels), factors));
}

// Premultiplied source over the destination; a pixel whose source alpha is 0 keeps the
// destination as it is (the scalar path skips it).
TOVARIN_LANES_INLINE Bytes over(Bytes source, Bytes destination) {
  const Words sourceLow = lowHalf(source), sourceHigh = highHalf(source);
  const Words keepLow = 255 - alphas(sourceLow), keepHigh = 255 - alphas(sourceHigh);
  const Bytes blended =
      source + join(multiply255(lowHalf(destination), keepLow), multiply255(highHalf(destination), keepHigh));
  const auto clear = reinterpret_cast<Pixels>((reinterpret_cast<Pixels>(source) >> 24) == 0);  // ones where alpha is 0
  return reinterpret_cast<Bytes>((reinterpret_cast<Pixels>(destination) & clear) |
                                 (reinterpret_cast<Pixels>(blended) & ~clear));
}

// Saturating add with alpha set opaque; a pixel whose source alpha is 0 is left alone.
TOVARIN_LANES_INLINE Bytes add(Bytes source, Bytes destination) {
#if defined(__SSE2__)
  const Bytes sum = reinterpret_cast<Bytes>(_mm_adds_epu8(reinterpret_cast<__m128i>(source),
                                                          reinterpret_cast<__m128i>(destination)));
#else
  Bytes sum = source + destination;
  sum |= reinterpret_cast<Bytes>(sum < source);
#endif
  const auto clear = reinterpret_cast<Pixels>((reinterpret_cast<Pixels>(source) >> 24) == 0);
  const Pixels added = reinterpret_cast<Pixels>(sum) | 0xFF000000u;
  return reinterpret_cast<Bytes>((reinterpret_cast<Pixels>(destination) & clear) | (added & ~clear));
}

// The scalar bilinear weights for fractions fx, fy (0..255) of a texel, in words:
// w00 = (256-fx)(256-fy)/256 rounded down, written so that no lane passes 16 bits.
struct Weights {
  Words w00, w01, w10, w11;
};
TOVARIN_LANES_INLINE Weights weights(Words fx, Words fy) {
  Weights w;
  w.w00 = 256 - fx - fy + ((fx * fy) >> 8);
  w.w01 = (fx * (256 - fy)) >> 8;
  w.w10 = ((256 - fx) * fy) >> 8;
  w.w11 = 256 - w.w00 - w.w01 - w.w10;
  return w;
}
TOVARIN_LANES_INLINE Words blend(Words p00, Words p01, Words p10, Words p11, const Weights& w) {
  return (p00 * w.w00 + p01 * w.w01 + p10 * w.w10 + p11 * w.w11 + 128) >> 8;
}
// Four bilinear samples: texels p00 (left, upper row), p01 (right), p10, p11 (lower row) of each
// pixel, and the weights of pixels 0, 1 (`low`) and 2, 3 (`high`).
TOVARIN_LANES_INLINE Bytes bilinear(Bytes p00, Bytes p01, Bytes p10, Bytes p11, const Weights& low,
                                    const Weights& high) {
  return join(blend(lowHalf(p00), lowHalf(p01), lowHalf(p10), lowHalf(p11), low),
              blend(highHalf(p00), highHalf(p01), highHalf(p10), highHalf(p11), high));
}
// Along one texel row only (fy = 0): w00 = 256 - fx, w01 = fx.
TOVARIN_LANES_INLINE Bytes linear(Bytes p0, Bytes p1, Words fxLow, Words fxHigh) {
  return join((lowHalf(p0) * (256 - fxLow) + lowHalf(p1) * fxLow + 128) >> 8,
              (highHalf(p0) * (256 - fxHigh) + highHalf(p1) * fxHigh + 128) >> 8);
}

#undef TOVARIN_LANES_INLINE

}  // namespace engine::lanes
