/*
 * Covers a level with a loading card, asks for an interstitial through the bridge and takes the
 * card down again, on a timer or when the ad's close is reported. "useCase" picks the schedule,
 * and "load" and "show" set its times for cases 1 and 2. While the card is up "isOnLoading" is
 * true and the given menu is disabled. The nodes are held by weak references, so later steps look
 * them up again and cope with those that are gone.
 */
#include "toolkit/load_ad.h"

#include "engine/action.h"
#include "engine/events.h"
#include "engine/log.h"
#include "engine/menu.h"
#include "engine/particles.h"
#include "engine/progress_bar.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "engine/sprite.h"
#include "toolkit/loading_time.h"
#include "toolkit/messages.h"

using namespace engine;

namespace {
SettingsStore& settings() { return SettingsStore::instance(); }

// The overlay that wrote "isOnLoading" = true last: a host leaving with its overlay up clears the
// key only if no newer overlay (the next level's) has written it since.
WeakRef<Node>& shownOverlay() {
  // One reference shared by all hosts; being weak, it does not keep a removed overlay alive.
  static WeakRef<Node> overlay;
  return overlay;
}

// A timing setting in seconds. The start list bounds what it writes, but values written before
// (or a damaged settings file) could cover the level for days: those read as the default.
int64_t loadingSeconds(const char* key, int64_t fallback) {
  // A stored -1 for "load" therefore gives 5, its fallback. The stored value itself is not
  // corrected, so each later read logs again.
  const int64_t seconds = settings().getInteger(key, fallback);
  if (seconds >= 0 && seconds <= toolkit::kMaxLoadingSeconds) return seconds;
  logFormat("interstitial: \"%s\" = %lld is not 0 to %d seconds; %lld used", key, static_cast<long long>(seconds),
            toolkit::kMaxLoadingSeconds, static_cast<long long>(fallback));
  return fallback;
}
}  // namespace

void loadAd::loadInterAd(Layer* layer, Menu* menu) {
  overlayHost_ = layer;
  menu_ = menu;
  showImage();
}

void loadAd::showImage() {
  Layer* host = overlayHost_.get();
  // Leaves before any state is touched: the menu stays enabled and "isOnLoading" keeps its value.
  if (!host) return;
  const Size visible = SceneController::instance().visibleSize();

  auto root = Sprite::create("Adloading/bg.png");
  // A missing picture must not leave the overlay without a root: the touch listener, the other
  // pictures and the fallback clock all hang on it.
  if (!root) root = Sprite::createEmpty();
  root->setAnchor({0, 0});
  root->setPosition(0, 0);
  root->setContentSize(visible);
  host->add(root, 9);
  overlayRoot_ = root.get();
  // The card covers the level: no touch may reach what lies under it (its home button, say).
  if (auto swallower = TouchListener::create()) {
    swallower->swallowsTouches = true;
    swallower->began = [](const Touch&) { return true; };
    EventDispatcher::instance().addTouchListener(swallower, root.get());
  }
  if (Menu* menu = menu_.get()) menu->setEnabled(false);

  // Both places are shares of the visible height from the centre: at 960 x 640 the strip sits
  // about 218 below it, at y 102, and the text background about 83 above it, at y 403.
  stripPosition_ = {visible.width / 2, visible.height / 2 - visible.height * 34 / 100};
  textBackgroundPosition_ = {visible.width / 2, visible.height / 2 + visible.height * 13 / 100};

  settings().setBool("isOnLoading", true);
  // Set together with "isOnLoading", since exited() compares against it to tell whose value the
  // key holds.
  shownOverlay() = root.get();
  toolkit::sendMessage("hideAd");
  // Undoes an earlier squash for a banner, so the card is shown at full height; setSceneScale is
  // called again when the card goes.
  host->setScaleY(1.0f);

  if (auto background = Sprite::create("Adloading/bg.png")) {
    background->setPosition(visible.width / 2, visible.height / 2);
    if (visible.width < visible.height) background->setRotation(90);
    root->add(background, 1);
  }
  auto textBackground = Sprite::create("Adloading/textBg.png");
  if (textBackground) {
    const Size t = textBackground->contentSize();
    // Measured in the text background's own space, as the publisher and title become its children:
    // with a height of 200 the publisher sits at 100 + 51.4 = 151.4.
    publisherPosition_ = {t.width / 2, t.height / 2 + t.height * 25.7f / 100};
    titlePosition_ = {t.width / 2, t.height / 2 - t.height * 3.7f / 100};
    textBackground->setPosition(textBackgroundPosition_);
    root->add(textBackground, 2);
    textBackground_ = textBackground.get();
    if (auto publisher = Sprite::create("Adloading/pub.png")) {
      publisher->setPosition(publisherPosition_);
      textBackground->add(publisher, 2);
      publisher_ = publisher.get();
    }
    if (auto title = Sprite::create("Adloading/title.png")) {
      title->setPosition(titlePosition_);
      textBackground->add(title, 2);
      title_ = title.get();
      // The two loops last 2 s and 4.2 s, so the combined path repeats only after 42 s.
      title->run(actions::forever(actions::sequence({actions::moveBy(1.0, {0, 10}), actions::moveBy(1.0, {0, -10})})));
      title->run(actions::forever(actions::sequence({actions::moveBy(2.1, {5, 0}), actions::moveBy(2.1, {-5, 0})})));
    }
  }
  if (auto strip = Sprite::create("Adloading/strip.png")) {
    strip->setPosition(stripPosition_);
    root->add(strip, 3);
    strip_ = strip.get();
  }
  auto bar = ProgressBar::create(Sprite::create("Adloading/bar.png"));
  if (bar) {
    bar->setPosition(stripPosition_);
    // Only the width changes, and it grows from the left edge, where the midpoint lies.
    bar->setChangeRate({1, 0});
    bar->setMidpoint({0, 0.5f});
    bar->setPercentage(0);
    root->add(bar, 2);
    progressBar_ = bar.get();
  }
  if (auto particle = ParticleEmitter::create("Adloading/title.plist")) {
    particle->setPosition(textBackgroundPosition_);
    root->add(particle, 2);
    particle->start();
    titleParticle_ = particle.get();
  }

  // Registered before the request goes out, so that even an immediate reply finds its handler.
  toolkit::listenForReply("AdSelectors", "returnFromAD", host,
                          [this](Node* node, const bridge::Value& parameters) { returnFromAD(node, parameters); });
  toolkit::sendAdRequest("requestAdMobInterstitial");

  // Not range-checked like the two timings: a value other than 1, 2 or 3 falls to the last branch.
  const int64_t useCase = settings().getInteger("useCase", 2);
  const int64_t load = loadingSeconds("load", 5);
  const int64_t show = loadingSeconds("show", 1);
  if (useCase == 1 || useCase == 2) {
    // Without a bar (its image missing) the same schedule runs on the overlay root.
    Node* clock = bar ? static_cast<Node*>(bar.get()) : root.get();
    // With load 5 the bar starts filling at 1 s and is full at 6 s, when the flag clears and the
    // scene is scaled; the card goes at 6.2 s.
    clock->run(actions::sequence({actions::delay(1.0), actions::progressTo(static_cast<double>(load), 100),
                                  actions::callback([this] { finishLoading(); }),
                                  actions::callback([this] { setSceneScale(overlayHost_.get()); }),
                                  actions::delay(0.2), actions::callback([this] { closeOverlay(); })}));
    // Runs on the host, not the card, so it still happens if the card goes first: show 1 asks at 2
    // s, but show 10 asks at 11 s, after a card with load 5 has gone.
    host->run(actions::sequence(
        {actions::delay(static_cast<double>(show) + 1), actions::callback([this] { closeReport(); })}));
  } else if (useCase == 3) {
    // The ad is asked for at 0.2 s and the card comes down at 0.4 s; "load" and "show" play no
    // part.
    host->run(actions::sequence({actions::delay(0.2), actions::callback([this] { closeReport(); }), actions::delay(0.2),
                                 actions::callback([this] { finishLoading(); }),
                                 actions::callback([this] { setSceneScale(overlayHost_.get()); }),
                                 actions::callback([this] { closeOverlay(); })}));
  } else {
    // Nothing is scheduled: the overlay stays until the interstitial's close report, so listen
    // for it now (the request's own entry would never hear it).
    toolkit::listenForReply("AdSelectors", "onCloseReturn", host,
                            [this](Node* node, const bridge::Value& parameters) { onCloseReturn(node, parameters); });
  }
}

void loadAd::finishLoading() {
  settings().setBool("isOnLoading", false);
  toolkit::sendMessage("showAd");
}

// May run a second time, as when the close report arrives before the host's sequence of case 3
// ends: it then finds no root and only enables the menu again. The empty reference is also how
// onCloseReturn knows that the card is down.
void loadAd::closeOverlay() {
  if (Sprite* root = overlayRoot_.get()) root->removeFromParent(true);
  overlayRoot_.reset();
  if (Menu* menu = menu_.get()) menu->setEnabled(true);
}

void loadAd::closeReport() {
  // The handler must be in place before the request, or an early close report would be missed.
  toolkit::listenForReply("AdSelectors", "onCloseReturn", overlayHost_.get(),
                          [this](Node* node, const bridge::Value& parameters) { onCloseReturn(node, parameters); });
  toolkit::sendAdRequest("loadAdMobInterstitial");
}

void loadAd::exited() {
  Sprite* root = overlayRoot_.get();
  // After closeOverlay the root is null and the key was already cleared, so nothing is written
  // here.
  if (root && shownOverlay().get() == root) settings().setBool("isOnLoading", false);
  Animations::exited();
}

void loadAd::returnFromAD(Node*, const bridge::Value&) { logLine("interstitial: requested"); }

void loadAd::onCloseReturn(Node*, const bridge::Value&) {
  // Only while the overlay is still up; a late report changes nothing.
  if (!overlayRoot_.get()) return;
  // In cases 1 and 2 the bar carries the rest of the schedule; stopping it keeps those steps from
  // following this early close.
  if (ProgressBar* bar = progressBar_.get()) bar->stopAllActions();
  setSceneScale(overlayHost_.get());
  settings().setBool("isOnLoading", false);
  closeOverlay();
}
