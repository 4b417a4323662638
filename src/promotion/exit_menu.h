#pragma once
// The exit panel each level scene, the level map and the photo scene lay over themselves.
//
// Made closed, with its buttons off screen. The back key slides it in (banner hidden, touch
// gate closed, host menu disabled) and out again (banner back unless the main menu or the
// interstitial overlay is up); "no" closes it, "yes" ends the app with status 0. Creating it
// also starts the promotion fetch and closes the touch gate for the scene's first 3.0 s; a panel
// closed in that time does not open it sooner. While it is shown (open or sliding out) it takes
// every touch, so nothing under it answers; closed, it claims none, so the scene below hears
// every one.
#include "engine/menu.h"
#include "promotion/entry_gate.h"
#include "promotion/exit_panel_view.h"
#include "toolkit/load_ad.h"

class exitMenu : public loadAd {
 public:
  // Seconds the touch gate stays closed once the host scene is entered.
  static constexpr double kBusySeconds = 3.0;
  // Seconds after closing before the touch gate opens again.
  static constexpr double kCloseSeconds = 0.5;

  // A panel for `host` (`menu`, may be null, is disabled while the panel is open). The host adds
  // it on top of itself. Null only when memory runs out or `host` is null.
  static engine::Ref<exitMenu> createExitMenu(engine::Menu* menu, engine::Layer* host);

  bool isOpen() const { return open_; }
  // Open, or closed less than kCloseSeconds ago (still sliding out): it takes every touch then.
  bool covering() const { return open_ || closing_ > 0; }
  const promotion::ExitPanelView& view() const { return view_; }

 private:
  bool setUpPanel(engine::Menu* menu, engine::Layer* host);
  void backPressed();
  void openPanel();
  void closePanel();
  bool touchOnPanel(const engine::Touch& touch);
  // The banner as the host should have it: squashed under it, or hidden on the main menu and
  // under the interstitial overlay.
  void fitHostToBanner();

  engine::WeakRef<engine::Layer> host_;
  engine::WeakRef<engine::Menu> menu_;
  promotion::ExitPanelView view_;
  bool open_ = false;
  int closing_ = 0;  // closes whose kCloseSeconds have not yet passed
  promotion::EntryGate entry_;  // the host's first kBusySeconds
  bool onMain_ = false;
  bool onLoading_ = false;
};

namespace promotion {

// Creates the scene's exit panel (it handles the back key) and adds it at `z` (and `globalZ`).
void addExitPanel(engine::Layer* host, int z, float globalZ = 0);

}  // namespace promotion
