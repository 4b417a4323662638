#pragma once
// The game's scenes drawn by our renderer and by SDL2's software renderer (game_scenes.cpp).

namespace benchmark {

// Plays every level headless and compares both renderers on sampled frames; prints a table by
// scene and "game-scenes ... renderer-ratio X". Returns the process status.
int compareOnGameScenes(int threads);

}  // namespace benchmark
