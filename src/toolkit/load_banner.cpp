/*
 * Requests a banner ad and squeezes the scene vertically to make room for it. "scaleY" picks the
 * path: while it is false a banner may be requested, and once it is true the layer is scaled by
 * the height stored in "adData".
 */
#include "toolkit/load_banner.h"

#include "engine/log.h"
#include "engine/settings.h"
#include "bridge/banner_report.h"
#include "toolkit/messages.h"

using namespace engine;

void loadBanner::setScale() {
  toolkit::sendAdRequest("loadAdMobBanner");
  toolkit::listenForReply("bannerSel", "returnFromBanner", bannerLayer_.get(),
                          [this](Node* node, const bridge::Value& parameters) { returnFromBanner(node, parameters); });
}

void loadBanner::setSceneScale(Layer* layer) {
  auto& settings = SettingsStore::instance();
  const bool scaled = settings.getBool("scaleY", false);
  const bool allowed = settings.getBool("bannerAllowed", false);
  if (!scaled) {
    if (allowed) {
      // Must be set before setScale, which ties the reply handler to this layer.
      bannerLayer_ = layer;
      setScale();
    }
    return;
  }
  toolkit::sendMessage("showAd");
  // "showAd" has already gone out by now, so a missing layer skips only the scaling.
  if (!layer) return;
  const int screenHeight = bridge::bannerScreenHeight();
  const int64_t bannerHeight = settings.getInteger("adData", 0);
  // The bridge stores only heights that fit, but the store is a file: a height that would
  // flatten or flip the scene leaves it at full height.
  if (!bridge::bannerHeightFits(bannerHeight, screenHeight)) {
    logFormat("banner: height %lld does not fit a screen of %d pixels; scene left at full height",
              static_cast<long long>(bannerHeight), screenHeight);
    return;
  }
  layer->setAnchor({0, 0});
  // A banner of 100 pixels on a screen of 640 gives 1 - 0.15625 = 0.84375. The casts matter, as
  // integer division would give 0.
  layer->setScaleY(1.0f - static_cast<float>(bannerHeight) / static_cast<float>(screenHeight));
}

void loadBanner::loadBannerAd(Layer* layer) {
  if (!SettingsStore::instance().getBool("scaleY", false)) {
    bannerLayer_ = layer;
    setScale();
  } else {
    setSceneScale(layer);
  }
}

void loadBanner::returnFromBanner(Node*, const bridge::Value&) {}
