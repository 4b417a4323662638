/*
 * Builds the panel, then lets the back key, its two buttons and two timed actions drive it. The
 * open flag and the count of closes still sliding out together decide whether touches are
 * swallowed and when the gate may open. The banner and the host's vertical scale change in step
 * with opening and closing, and the host and its menu are held weakly, so either may be gone by
 * then.
 */
#include "promotion/exit_menu.h"

#include "engine/action.h"
#include "engine/settings.h"
#include "promotion/promotion.h"
#include "toolkit/messages.h"

using namespace engine;

Ref<exitMenu> exitMenu::createExitMenu(Menu* menu, Layer* host) {
  if (!host) return nullptr;
  Ref<exitMenu> panel = make<exitMenu>();
  if (!panel || !panel->setUpPanel(menu, host)) return nullptr;
  return panel;
}

void promotion::addExitPanel(Layer* host, int z, float globalZ) {
  if (!host) return;
  Ref<exitMenu> panel = exitMenu::createExitMenu(nullptr, host);
  if (!panel) return;
  host->add(panel, z);
  if (globalZ != 0) panel->setGlobalZOrder(globalZ);
}

bool exitMenu::setUpPanel(Menu* menu, Layer* host) {
  if (!Layer::setUp()) return false;
  host_ = host;
  menu_ = menu;
  auto& store = SettingsStore::instance();
  onMain_ = store.getBool("isOnMain", false);
  onLoading_ = store.getBool("isOnLoading", false);

  auto listener = TouchListener::create();
  if (listener) {
    listener->swallowsTouches = true;
    listener->began = [this](const Touch& touch) { return touchOnPanel(touch); };
    EventDispatcher::instance().addTouchListener(listener, this);
  }

  Promotion::instance().callForLinks();

  fitHostToBanner();

  entry_.begin();
  // Runs once the host's scene is entered, so the 3 s count from there.
  run(actions::sequence({actions::delay(kBusySeconds), actions::callback([this] {
                           // A panel opened meanwhile keeps the level shut until it has gone.
                           entry_.end(covering());
                         })}));

  // The result is not checked: without the scene file the back key still toggles the state, and
  // the hit tests find no buttons.
  view_.build(this, [this] { backPressed(); });
  open_ = false;
  return true;
}

void exitMenu::backPressed() {
  if (open_) {
    closePanel();
  } else {
    openPanel();
  }
}

void exitMenu::openPanel() {
  open_ = true;
  toolkit::sendMessage("hideAd");
  if (Layer* host = host_.get()) host->setScaleY(1.0f);
  disableSceneTouch();
  view_.play("exitIn");
  if (Menu* menu = menu_.get()) menu->setEnabled(false);
}

void exitMenu::closePanel() {
  open_ = false;
  // A count, not a flag, because the panel can be reopened and closed again within 0.5 s. Closes
  // at 0 s and 0.3 s give 2, then 1 at 0.5 s and 0 at 0.8 s; the gate waits for that last one.
  ++closing_;
  // Read again because it may have changed since set-up; `onMain_` keeps the value read then.
  onLoading_ = SettingsStore::instance().getBool("isOnLoading", false);
  fitHostToBanner();
  run(actions::sequence({actions::delay(kCloseSeconds), actions::callback([this] {
                           --closing_;
                           if (!covering()) entry_.panelClosed();
                         })}));
  view_.play("exitOut");
  if (Menu* menu = menu_.get()) menu->setEnabled(true);
}

void exitMenu::fitHostToBanner() {
  toolkit::sendMessage("showAd");
  Layer* host = host_.get();
  setSceneScale(host);
  if (onMain_ || onLoading_) {
    toolkit::sendMessage("hideAd");
    if (host) host->setScaleY(1.0f);
  }
}

bool exitMenu::touchOnPanel(const Touch& touch) {
  // Shown (open or sliding out), the panel takes every touch: nothing under it may answer.
  const bool covered = covering();
  // The buttons of a closed panel are off screen; they never act.
  if (!open_) return covered;
  if (view_.hitsNo(touch.location)) {
    closePanel();
  } else if (view_.hitsYes(touch.location)) {
    promotion::endGame(host_.get());
  }
  return covered;
}
