#pragma once
#include <string>
// The entries the host calls: launch, the GL context request, background and foreground.

namespace game {

struct ContextAttributes {
  int red, green, blue, alpha, depth, stencil;
};

// Makes the view, sets the frame interval, design resolution and search paths, writes
// "isAdLoaded" and starts the first scene. Returns true.
bool launch();
// The bits the game asks of the GL context (before the view is made).
ContextAttributes contextAttributes();
// Stops the frame loop; the audio engine is not touched.
void enterBackground();
// Starts the frame loop again.
void enterForeground();
// Base URL of the promotion server (a setting of ours; see docs/promotion.md).
void setPromotionServer(const std::string& baseUrl);
// Releases process-wide game objects (the host calls it when it goes).
void shutDown();

}  // namespace game
