#pragma once
// The exit panel each level scene, the level map and the photo scene lay over themselves; the back
// key slides it in and out, and its "yes" ends the app.
#include "engine/menu.h"
#include "toolkit/load_ad.h"

class exitMenu : public loadAd {
 public:
  // A panel for `host` (`menu`, may be null, is disabled while the panel is open). The host adds
  // it on top of itself.
  static engine::Ref<exitMenu> createExitMenu(engine::Menu* menu, engine::Layer* host);

  bool isOpen() const { return open_; }
  bool isBusy() const { return busy_; }

 private:
  bool setUpPanel(engine::Menu* menu, engine::Layer* host);

  engine::WeakRef<engine::Layer> host_;
  engine::WeakRef<engine::Menu> menu_;
  bool open_ = false;
  bool busy_ = false;
};
