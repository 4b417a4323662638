#pragma once
// The exit panel as drawn: "exitMenu.csb" with its timeline ("exitIn", "exitOut"), the panel
// "text" and, in it, "Sprite_1", "yes" and "no". Both the exit panel and the more-apps panel
// build one. It only shows and hit-tests; the panels keep the open / closed state. Their "yes"
// ends the game through endGame.
#include <functional>
#include <string>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/timeline.h"

namespace promotion {

class ExitPanelView {
 public:
  // Loads the panel into `owner` at (480, 320), anchor (0.5, 0.5), global z-order 20, its
  // timeline at frame 0 (the closed pose), "Sprite_1" raised by 80 points; and a back-key
  // listener tied to `owner` that calls `onBack`. False (nothing shown) when the file is
  // missing; the back key still works then.
  bool build(engine::Node* owner, std::function<void()> onBack);
  // Plays an animation of the panel once ("exitIn", "exitOut").
  void play(const std::string& animation);
  // Whether a touch at `world` (design space) lands on "yes" / "no".
  bool hitsYes(engine::Point world) const { return hits(yes_.get(), world); }
  bool hitsNo(engine::Point world) const { return hits(no_.get(), world); }

  engine::Node* root() const { return root_.get(); }
  engine::Node* text() const { return text_.get(); }

 private:
  bool hits(engine::Node* button, engine::Point world) const;

  engine::WeakRef<engine::Node> root_;
  engine::Ref<engine::Timeline> timeline_;
  engine::WeakRef<engine::Node> text_;
  engine::WeakRef<engine::Node> yes_;
  engine::WeakRef<engine::Node> no_;
};

// "yes" on either panel: `host` (a scene of the chain, may be null) has its last word
// (`Node::gameEnding`, which it hands over only once), then the scene controller ends with status 0 and the host process exits.
void endGame(engine::Node* host);

}  // namespace promotion
