#pragma once
// Menus of image menu items: buttons that show a normal and a pressed image and call back when
// a tap is lifted on them.
//
// A menu takes touches through its own swallowing touch listener, tied to it while it is entered
// (so it hears touches before what is drawn below it). A touch that begins on an enabled, visible
// item of a visible, enabled menu is claimed and presses the item; moving shows pressed the item
// under the finger, if any; lifting on an item activates it (its call-back gets the item as the
// sender); a cancelled touch activates nothing. A touch that hits no item is not claimed and
// goes on to the listeners below.
#include <functional>
#include <initializer_list>
#include <string>

#include "engine/events.h"
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ImageMenuItem : public Node {
 public:
  using Callback = std::function<void(Object* sender)>;

  // Null and a `missing` event when either image cannot be found; an empty pressed name means
  // the normal image also shows when pressed.
  static Ref<ImageMenuItem> create(const std::string& normalFile, const std::string& pressedFile, Callback callback);
  // Null for a null normal image; a null pressed image shows the normal one when pressed.
  static Ref<ImageMenuItem> createWithImages(const Ref<Sprite>& normal, const Ref<Sprite>& pressed, Callback callback);

  // The pictures are drawn by the item (not added to the tree), so one sprite may serve as
  // both. The content size follows the normal image. A null normal image is ignored.
  void setNormalImage(const Ref<Sprite>& image);
  void setPressedImage(const Ref<Sprite>& image);
  const Ref<Sprite>& normalImage() const { return normalImage_; }
  const Ref<Sprite>& pressedImage() const { return pressedImage_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }

  // A disabled item cannot be pressed and is not activated.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  // Shows the pressed image (the menu does this while a finger is on the item).
  void setPressed(bool pressed) { pressed_ = pressed; }
  bool pressed() const { return pressed_; }
  // Calls the call-back with this item as the sender, if the item is enabled.
  void activate();

  void draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const override;

 public:
  ImageMenuItem();

 private:
  Ref<Sprite> normalImage_;
  Ref<Sprite> pressedImage_;
  Callback callback_;
  bool enabled_ = true;
  bool pressed_ = false;
};

class Menu : public Node {
 public:
  // An empty menu at (0, 0) with anchor (0, 0); items lay out by their own positions in it.
  static Ref<Menu> create();
  // The same, holding `items` (null ones are skipped).
  static Ref<Menu> create(std::initializer_list<Ref<ImageMenuItem>> items);

  // A disabled menu claims no touch; disabling it during a touch activates nothing at the lift.
  void setEnabled(bool enabled);
  bool enabled() const { return enabled_; }
  // The enabled, visible item at `world` (design space), topmost first, or null.
  ImageMenuItem* itemAt(Point world) const;

  void entered() override;
  void exited() override;

 public:
  Menu();

 private:
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled(const Touch& touch);
  // The menu and every node above it are visible.
  bool shown() const;
  // Forgets the touch being followed and shows its item unpressed.
  void dropTouch();

  Ref<TouchListener> listener_;
  WeakRef<ImageMenuItem> current_;  // the item under the finger during a claimed touch
  bool tracking_ = false;
  bool enabled_ = true;
};

}  // namespace engine
