/*
 * Runs the privacy notice and a copy of the exit panel as one small state machine. Touches and
 * back presses flip the two open flags and start the matching slide, and the closing functions end
 * in a shared delayed step that reopens the gate and the host menu. "isAdShowing" in the settings
 * store is kept in step for the menu. If a start list was stored earlier, a new request is made,
 * and its answer decides on the privacy button and the flag.
 */
#include "promotion/main_ad.h"

#include "engine/action.h"
#include "engine/link_opener.h"
#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/settings.h"
#include "engine/trace.h"
#include "engine/transfer_worker.h"
#include "promotion/promotion.h"
#include "toolkit/hit_test.h"
#include "toolkit/messages.h"

using namespace engine;

namespace {

constexpr const char* kFile = "mainAd.csb";
constexpr float kLinkShift = 6;
constexpr double kNoticeSeconds = 0.5;
constexpr double kLinkSeconds = 0.2;
constexpr double kExitSeconds = 0.5;

// A shown node under a touch at `world`, by its bounding box in its parent's space.
bool hit(Node* node, Point world) {
  return node && node->visible() && node->parent() && toolkit::boxHolds(node, world);
}

void setAdShowing(bool showing) { SettingsStore::instance().setBool("isAdShowing", showing); }

}  // namespace

Ref<mainAd> mainAd::createmainAd(Menu* menu, Layer* host) {
  if (!host) return nullptr;
  Ref<mainAd> panel = make<mainAd>();
  if (!panel || !panel->setUpPanel(menu, host)) return nullptr;
  return panel;
}

bool mainAd::setUpPanel(Menu* menu, Layer* host) {
  if (!Layer::setUp()) return false;
  host_ = host;
  menu_ = menu;
  auto& store = SettingsStore::instance();
  onMain_ = store.getBool("isOnMain", false);
  adComplete_ = store.getBool("downloadAdImageComplete", false);
  exitComplete_ = store.getBool("downloadExitImageComplete", false);
  thumbComplete_ = store.getBool("downloadThumbImageComplete", false);
  auto listener = TouchListener::create();
  if (listener) {
    listener->swallowsTouches = true;
    listener->began = [this](const Touch& touch) { return touchOnPanel(touch); };
    EventDispatcher::instance().addTouchListener(listener, this);
  }
  setAdShowing(false);

  if (Ref<Node> root = SceneFile::load(kFile)) {
    root->setPosition(480, 320);
    root->setAnchor({0.5f, 0.5f});
    root->setGlobalZOrder(20);
    add(root);
    root_ = root;
    timeline_ = Timeline::load(kFile);
    if (timeline_ && timeline_->attachTo(root.get())) timeline_->goToFrameAndPause(0);
    lookUpNodes();
  }
  if (Node* link = link_.get()) link->setPosition(link->position().x + kLinkShift, link->position().y);
  // Downloaded images are never marked complete, so both stay hidden.
  for (auto [node, complete] : {std::pair{ad_.get(), adComplete_}, std::pair{newImg_.get(), thumbComplete_}}) {
    if (node && !complete) {
      node->setVisible(false);
      node->setOpacity(0);
    }
  }

  entry_.begin();
  run(actions::sequence({actions::delay(kBusySeconds), actions::callback([this] {
                           // An exit panel opened meanwhile keeps the menu shut until it has gone.
                           entry_.end(covering());
                         })}));

  // "NULL" stands for no list. In that case nothing is requested here, `startListAnswered` does
  // not run, and the privacy button starts out as the scene file has it.
  if (store.getString("rulesMetaResponce", "NULL") != "NULL") {
    // The panel may be gone (menu left) when the answer comes.
    Promotion::instance().fetchStartList([panel = WeakRef<mainAd>(this)](bool answered) {
      if (mainAd* self = panel.get()) self->startListAnswered(answered);
    });
  }

  exitView_.build(this, [this] { backPressed(); });
  exitOpen_ = false;
  setAdShowing(false);
  return true;
}

void mainAd::lookUpNodes() {
  Node* root = root_.get();
  if (!root) return;
  auto find = [](Node* parent, const char* name) -> Node* {
    Node* node = parent ? parent->child(name) : nullptr;
    // A child is reported only if its parent was found, so a missing "modal" gives one report
    // instead of four.
    if (parent && !node) reportMissing(std::string("node ") + name + " in " + kFile);
    return node;
  };
  ad_ = find(root, "ad");
  adCross_ = find(ad_.get(), "cross");
  newImg_ = find(root, "newImg");
  newAppImages_ = find(newImg_.get(), "newAppImages");
  privacyBtn_ = find(root, "privacyBtn");
  modal_ = find(root, "modal");
  modalCross_ = find(modal_.get(), "cross");
  link_ = find(modal_.get(), "link");
  btnOk_ = find(modal_.get(), "btnOk");
}

void mainAd::startListAnswered(bool answered) {
  // `answered` tells only whether the reply was usable; the text itself comes from the store. When
  // the same request was also made by `callForLinks`, the new text has been stored before this
  // runs.
  const std::string text = SettingsStore::instance().getString("rulesMetaResponce", "NULL");
  if (!answered || text.empty() || text == "NULL") {
    if (Node* newImg = newImg_.get()) newImg->setOpacity(0);
    setShown(privacyBtn_.get(), true);
    enableSceneTouch();
    setScaleY(1.0f);
    setAdShowing(false);
    return;
  }
  const promotion::StartList list = promotion::parseStartList(text);
  Promotion::applyTiming(list);
  switchOne_ = list.switchOne;
  switchTwo_ = list.switchTwo;
  // The button is left as it is only if both switches are "on". One "on" and one "off", or two
  // empty values, show it and set "isAdShowing".
  if (!(switchOne_ == "on" && switchTwo_ == "on")) {
    setShown(privacyBtn_.get(), true);
    setAdShowing(true);
  }
  // Comes last because it overrides the true that may just have been written.
  if (list.adStoreId.empty()) setAdShowing(false);
}

bool mainAd::touchOnPanel(const Touch& touch) {
  // While the notice or the exit panel is shown (sliding out included) the panel takes every
  // touch: Yes / No lie over the play button, the notice over the store link.
  const bool covered = covering();
  const Point at = touch.location;
  if (isSceneTouchEnable()) {
    // The exit panel is ruled out first because `openExit` makes the privacy button visible again:
    // judged by visibility alone, a touch on the exit panel could open the notice beneath it.
    if (!exitOpen_ && privacyButtonShown() && hit(privacyBtn_.get(), at)) {
      openNotice();
      return covered;
    }
    if (noticeOpen_ && (hit(modalCross_.get(), at) || hit(btnOk_.get(), at))) {
      closeNotice(kNoticeSeconds);
      return covered;
    }
    if (noticeOpen_ && hit(link_.get(), at)) {
      followLink();
      return covered;
    }
  }
  // Outside the check of the touch gate, so Yes and No answer even while scene touch is off, as in
  // the menu's first seconds.
  if (exitOpen_ && exitView_.hitsNo(at)) {
    closeExitByNo();
  } else if (exitOpen_ && exitView_.hitsYes(at)) {
    promotion::endGame(host_.get());
  }
  return covered;
}

void mainAd::backPressed() {
  ++backPresses_;
  // A hidden privacy button is taken as the sign of an open notice. Presses spent on the exit
  // panel count too: if press 1 closes the notice and presses 2 and 3 open and close the exit
  // panel, press 4 on a reopened notice goes straight to the exit panel.
  if (!privacyButtonShown() && privacyBtn_.alive() && backPresses_ <= kNoticeOnlyPresses) {
    closeNotice(kNoticeSeconds);
    return;
  }
  if (exitOpen_) {
    closeExitByBack();
  } else {
    openExit();
  }
}

void mainAd::openNotice() {
  noticeOpen_ = true;
  // Shuts the gate for the 0.5 s of the slide, since `touchOnPanel` tests the cross, OK and the
  // link only while scene touch is on.
  disableSceneTouch();
  setShown(privacyBtn_.get(), false);
  setShown(link_.get(), true);
  playPanel("policyInComing");
  setAdShowing(true);
  run(actions::sequence({actions::delay(kNoticeSeconds), actions::callback([] { enableSceneTouch(); })}));
}

void mainAd::closeNotice(double delay) {
  noticeOpen_ = false;
  disableSceneTouch();
  // Shown at once, not after the slide, so the next back press no longer takes the notice for
  // open.
  setShown(privacyBtn_.get(), true);
  setShown(link_.get(), false);
  playPanel("policyOutGoing");
  settleAfter(delay);
}

void mainAd::followLink() {
  noticeOpen_ = false;
  setShown(link_.get(), false);
  disableSceneTouch();
  const std::string& page = Promotion::privacyPage();
  // The notice closes whether or not the page can be opened; an address of another kind is only
  // logged.
  if (isWebUrl(page)) {
    openLink(page);
  } else {
    logFormat("promotion: privacy page \"%s\" is not an http or https URL; not opened", page.c_str());
  }
  playPanel("policyOutGoing");
  setShown(privacyBtn_.get(), true);
  settleAfter(kLinkSeconds);
}

void mainAd::openExit() {
  // Played on a notice that is not up, the slide-out would first bring the card to the centre
  // and flash it (and its shade) behind the exit panel: only a shown notice slides out.
  const bool noticeShown = noticeOpen_;
  exitOpen_ = true;
  exitView_.play("exitIn");
  setAdShowing(true);
  toolkit::sendMessage("hideAd");
  if (Layer* host = host_.get()) host->setScaleY(1.0f);
  // Cleared without `settleAfter`: the open exit panel covers the menu from here on, and closing
  // it does the settling.
  noticeOpen_ = false;
  setShown(privacyBtn_.get(), true);
  if (noticeShown) playPanel("policyOutGoing");
  if (Menu* menu = menu_.get()) menu->setEnabled(false);
}

void mainAd::closeExitByBack() {
  exitOpen_ = false;
  exitView_.play("exitOut");
  const bool onLoading = SettingsStore::instance().getBool("isOnLoading", false);
  if (onMain_ || onLoading) {
    toolkit::sendMessage("hideAd");
    if (Layer* host = host_.get()) host->setScaleY(1.0f);
  }
  settleAfter(kExitSeconds);
}

void mainAd::closeExitByNo() {
  exitOpen_ = false;
  toolkit::sendMessage("hideAd");
  if (Layer* host = host_.get()) host->setScaleY(1.0f);
  exitView_.play("exitOut");
  settleAfter(kExitSeconds);
}

void mainAd::settleAfter(double delay) {
  // Closes can overlap, so they are counted. A notice closed at 0 s and an exit panel closed at
  // 0.3 s make 2, then 1 at 0.5 s and 0 at 0.8 s, and `covering` stays true until then.
  ++settling_;
  run(actions::sequence({actions::delay(delay), actions::callback([this] {
                           --settling_;
                           entry_.panelClosed();
                           setAdShowing(false);
                           if (Menu* menu = menu_.get()) menu->setEnabled(true);
                         })}));
}

void mainAd::playPanel(const std::string& animation) {
  // Without the scene file there is no timeline; the flags still change, but nothing moves.
  if (timeline_) timeline_->play(animation, false);
}

bool mainAd::privacyButtonShown() const {
  Node* button = privacyBtn_.get();
  // A button missing from the file counts as not shown, which is why `backPressed` also asks
  // `alive()` before it takes the notice for open.
  return button && button->visible();
}

void mainAd::setShown(Node* node, bool shown) {
  if (node) node->setVisible(shown);
}
