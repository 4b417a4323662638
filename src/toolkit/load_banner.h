#pragma once
// First class of the scene chain: fits a scene under the banner ad shown by the app's Java side.
#include "engine/object.h"
#include "engine/scene.h"

namespace bridge {
class Value;
}

class loadBanner : public engine::Layer {
 public:
  // Asks the Java side for a banner and listens for its report under "bannerSel".
  void setScale();
  // Squashes `layer` under a reported banner, or asks for one when banners are allowed.
  void setSceneScale(engine::Layer* layer);
  // Asks for the banner, or squashes `layer` if one was already reported.
  void loadBannerAd(engine::Layer* layer);
  // The banner report's handler; the bridge itself stores the size.
  void returnFromBanner(engine::Node* node, const bridge::Value& parameters);

  engine::Layer* bannerLayer() const { return bannerLayer_.get(); }

 private:
  engine::WeakRef<engine::Layer> bannerLayer_;
};
