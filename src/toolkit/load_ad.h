#pragma once
// Third class of the scene chain: the loading overlay shown before an interstitial ad at the
// start of every level. `Music` is its second base.
#include "engine/menu.h"
#include "engine/object.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/sprite.h"
#include "toolkit/animations.h"
#include "toolkit/music.h"

class loadAd : public Animations, public Music {
 public:
  // Remembers the overlay's host (and a menu to disable while it is up) and shows it.
  void loadInterAd(engine::Layer* layer, engine::Menu* menu);
  // Builds the overlay and schedules it by "useCase".
  void showImage();
  // Bridge handler while the interstitial is being requested: a log line only.
  void returnFromAD(engine::Node* node, const bridge::Value& parameters);
  // Bridge handler: the interstitial was closed; takes the overlay down if it is still up.
  void onCloseReturn(engine::Node* node, const bridge::Value& parameters);

  // A host left while its overlay is up takes "isOnLoading" down with it.
  void exited() override;

  // The overlay's root while it is up, or null.
  engine::Sprite* overlayRoot() const { return overlayRoot_.get(); }
  engine::ProgressBar* progressBar() const { return progressBar_.get(); }

 private:
  void finishLoading();
  void closeOverlay();
  void closeReport();

  engine::WeakRef<engine::Layer> overlayHost_;
  engine::WeakRef<engine::Menu> menu_;
  engine::WeakRef<engine::Sprite> overlayRoot_;
  engine::WeakRef<engine::Sprite> strip_;
  engine::WeakRef<engine::Sprite> textBackground_;
  engine::WeakRef<engine::Sprite> publisher_;
  engine::WeakRef<engine::Sprite> title_;
  engine::WeakRef<engine::ProgressBar> progressBar_;
  engine::WeakRef<engine::ParticleEmitter> titleParticle_;
  engine::Point stripPosition_;
  engine::Point textBackgroundPosition_;
  engine::Point publisherPosition_;
  engine::Point titlePosition_;
};
