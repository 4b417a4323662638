#pragma once
// A button widget, as scene files make them ("kind": "button"): an image for each state and
// touch-event listeners.
//
// While the button is running, enabled, touch-enabled and visible (itself and every ancestor),
// a touch that begins inside its world bounding box is the button's: it claims and swallows
// it, so listeners drawn below it (the scene's own) never hear that touch. The touch then
// reports Began, Moved for each move, and Ended when the finger lifts inside the box, or
// Cancelled when it lifts outside (or the touch is cancelled, or the button was disabled or
// hidden meanwhile). The button hears touches through its own listener, registered when it is
// entered; removing every listener from the event dispatcher silences it until it is entered
// again.
#include <functional>
#include <string>
#include <vector>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

enum class ButtonTouch { Began, Moved, Ended, Cancelled };

class Button : public Node {
 public:
  using TouchEventListener = std::function<void(Button* sender, ButtonTouch phase)>;

  // A button showing `normal`; `pressed` while a finger holds it inside, `disabled` while
  // disabled. "" (or an image that cannot be found, which records a missing event) falls back
  // to the normal image. Null only when out of memory.
  static Ref<Button> create(const std::string& normal, const std::string& pressed = "",
                            const std::string& disabled = "");

  // Changing the normal image makes the content size follow it (as a sprite's does).
  void setNormalImage(const std::string& file);
  void setPressedImage(const std::string& file);
  void setDisabledImage(const std::string& file);
  const std::string& normalImageName() const { return normal_.name; }

  // A disabled button shows its disabled image and takes no touch. Enabled at first.
  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }
  // A button that is not touch-enabled still shows its state but takes no touch. On at first.
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool touchEnabled() const { return touchEnabled_; }
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool flippedX() const { return flippedX_; }

  // Adds a listener for the phases of the touches the button takes; listeners run in the
  // order added. Closures are dropped with the button's clean-up.
  void addTouchEventListener(TouchEventListener listener);
  void removeTouchEventListeners() { listeners_.clear(); }
  // True while a finger that began on the button is down inside its box.
  bool held() const { return held_; }
  // Whether a touch beginning now at `world` (design space) would be taken.
  bool takesTouchAt(Point world) const;

  void entered() override;
  void cleanUp() override;
  void draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const override;

 public:
  Button();

 private:
  struct State {
    std::string name;
    Ref<Texture> texture;
  };
  static void loadState(State& state, const std::string& file);
  void notify(ButtonTouch phase);
  bool visibleInTree() const;

  State normal_, pressed_, disabled_;
  std::vector<TouchEventListener> listeners_;
  Ref<TouchListener> touchListener_;
  bool enabled_ = true;
  bool touchEnabled_ = true;
  bool flippedX_ = false;
  bool tracking_ = false;  // a touch that began on the button is down
  bool held_ = false;      // ... and is inside the box now
};

}  // namespace engine
