#pragma once
// How long the loading card before an interstitial may cover a level.

namespace toolkit {

// Largest value accepted for "load" and "show", in seconds: the loading card covers the level
// for about that long, so a server cannot keep a child out of the game for hours.
constexpr int kMaxLoadingSeconds = 30;

}  // namespace toolkit
