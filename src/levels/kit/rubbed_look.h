#pragma once
// How a rubbed layer looks while it is being rubbed (hair dye, a jelly mask, a car's new paint,
// the dust on a floor). The count of rubbing moves decides when the rub is done; the picture
// follows that count, so it looks finished exactly when it is: a layer at 70 % opacity already
// reads as done to a child, so the share drawn is the square of the share counted.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace kit {

// The share (0..1) of the new look drawn when `done` of the `needed` counting moves are in.
inline float rubbedShare(int done, int needed) {
  if (needed <= 0) return 1;
  const float share = std::clamp(static_cast<float>(done) / static_cast<float>(needed), 0.0f, 1.0f);
  return share * share;
}

// The opacity of a layer going from `from` to `to` (0..255) over the rub, `done` of `needed`
// moves in: `from` before the first, `to` at the last.
inline uint8_t rubbedOpacity(int from, int to, int done, int needed) {
  const float at = static_cast<float>(from) + static_cast<float>(to - from) * rubbedShare(done, needed);
  return static_cast<uint8_t>(std::clamp(std::lround(at), 0L, 255L));
}

}  // namespace kit
