/*
 * Loads the panel's scene file, hangs it and a back-key listener on the owner, and tells whether a
 * point falls on one of the buttons. The nodes are held weakly, so once they have gone the hit
 * tests simply answer false.
 */
#include "promotion/exit_panel_view.h"

#include "engine/scene_controller.h"
#include "engine/scene_file.h"
#include "engine/trace.h"
#include "toolkit/hit_test.h"
#include "toolkit/load_ad.h"

using namespace engine;

namespace promotion {

namespace {
constexpr const char* kFile = "exitMenu.csb";
constexpr float kPictureRaise = 80;
}  // namespace

bool ExitPanelView::build(Node* owner, std::function<void()> onBack) {
  if (!owner) return false;
  // Registered before the file is loaded, because a failed load returns early.
  auto keys = KeyListener::create();
  if (keys) {
    // Tied to the owner, so the key dies with its scene and is quiet during fades.
    keys->released = [onBack = std::move(onBack)](Key key) {
      if (key == Key::Back && onBack) onBack();
    };
    EventDispatcher::instance().addKeyListener(keys, owner);
  }

  Ref<Node> root = SceneFile::load(kFile);
  if (!root) return false;
  root->setPosition(480, 320);
  root->setAnchor({0.5f, 0.5f});
  root->setGlobalZOrder(20);
  owner->add(root);
  root_ = root;
  timeline_ = Timeline::load(kFile);
  if (timeline_ && timeline_->attachTo(root.get())) timeline_->goToFrameAndPause(0);

  Node* text = root->child("text");
  if (!text) {
    reportMissing("node text in " + std::string(kFile));
    return false;
  }
  text_ = text;
  if (Node* picture = text->child("Sprite_1")) {
    // The shift is added to the place given in the file: y 100 becomes 180.
    picture->setPosition(picture->position().x, picture->position().y + kPictureRaise);
  } else {
    reportMissing("node Sprite_1 in " + std::string(kFile));
  }
  yes_ = text->child("yes");
  no_ = text->child("no");
  // A missing button is reported but does not fail the build; its reference stays null and `hits`
  // answers false for it.
  if (!yes_.alive()) reportMissing("node yes in " + std::string(kFile));
  if (!no_.alive()) reportMissing("node no in " + std::string(kFile));
  return true;
}

void ExitPanelView::play(const std::string& animation) {
  if (timeline_) timeline_->play(animation, false);
}

bool ExitPanelView::hits(Node* button, Point world) const {
  Node* text = text_.get();
  if (!button || !text || !button->visible()) return false;
  // The button's box is in the space of "text", so the touch is converted to that space before the
  // two are compared.
  return toolkit::rectHolds(button->boundingBox(), text->toNode(world));
}

void endGame(Node* host) {
  // The end tells the running scene too; the host is told itself in case it is not (yet) that.
  if (host) host->gameEnding();
  SceneController::instance().end(0);
}

}  // namespace promotion
