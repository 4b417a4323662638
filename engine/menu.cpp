/*
 * Turns touches into button presses. On entering, a menu registers one swallowing listener, and a
 * touch then runs from touchBegan, which claims it and remembers the item in current_, through
 * touchMoved to touchEnded or touchCancelled. tracking_ stays set while a claimed touch is
 * followed, even with no item under the finger. Items draw themselves and hold the call-back,
 * while the menu does the hit testing.
 */
#include "engine/menu.h"

#include "engine/draw_list.h"
#include "engine/scene_controller.h"

namespace engine {

// ---- image menu item ----

ImageMenuItem::ImageMenuItem() { setAnchor({0.5f, 0.5f}); }

Ref<ImageMenuItem> ImageMenuItem::create(const std::string& normalFile, const std::string& pressedFile,
                                         Callback callback) {
  Ref<Sprite> normal = Sprite::create(normalFile);  // reports a missing image
  if (!normal) return nullptr;
  Ref<Sprite> pressed;
  // One sprite then serves both states instead of being created twice.
  if (pressedFile == normalFile) {
    pressed = normal;
  } else if (!pressedFile.empty()) {
    pressed = Sprite::create(pressedFile);
    if (!pressed) return nullptr;
  }
  return createWithImages(normal, pressed, std::move(callback));
}

Ref<ImageMenuItem> ImageMenuItem::createWithImages(const Ref<Sprite>& normal, const Ref<Sprite>& pressed,
                                                   Callback callback) {
  if (!normal) return nullptr;
  Ref<ImageMenuItem> item = make<ImageMenuItem>();
  if (!item) return nullptr;
  item->setNormalImage(normal);
  item->setPressedImage(pressed);
  item->callback_ = std::move(callback);
  return item;
}

void ImageMenuItem::setNormalImage(const Ref<Sprite>& image) {
  if (!image) return;
  normalImage_ = image;
  setContentSize(image->contentSize());
}

void ImageMenuItem::setPressedImage(const Ref<Sprite>& image) { pressedImage_ = image; }

void ImageMenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  // An item disabled under a resting finger would otherwise keep its pressed look.
  if (!enabled) pressed_ = false;
}

void ImageMenuItem::activate() {
  if (!enabled_ || !callback_) return;
  auto callback = callback_;  // the call-back may replace itself or drop this item
  callback(this);
}

void ImageMenuItem::draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const {
  const Ref<Sprite>& image = pressed_ && pressedImage_ ? pressedImage_ : normalImage_;
  if (!image || !image->visible()) return;
  const Color own = image->color();
  // Channels multiply with 255 standing for one: 128 over 128 gives 16384 / 255 = 64, and white
  // leaves the other colour unchanged.
  const Color mixed{static_cast<uint8_t>(tint.r * own.r / 255), static_cast<uint8_t>(tint.g * own.g / 255),
                    static_cast<uint8_t>(tint.b * own.b / 255)};
  // Drawn over the item's own box from its bottom left, whatever the sprite's own placement.
  image->draw(list, toWorld, static_cast<uint8_t>(opacity * image->opacity() / 255), mixed);
}

// ---- menu ----

Menu::Menu() { setAnchor({0, 0}); }

Ref<Menu> Menu::create() {
  Ref<Menu> menu = make<Menu>();
  if (menu) menu->setContentSize(SceneController::instance().visibleSize());
  return menu;
}

Ref<Menu> Menu::create(std::initializer_list<Ref<ImageMenuItem>> items) {
  Ref<Menu> menu = create();
  if (!menu) return nullptr;
  for (const auto& item : items)
    if (item) menu->add(item);
  return menu;
}

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Also clears tracking_, so enabling the menu again before the lift does not revive the touch.
  if (!enabled) dropTouch();
}

ImageMenuItem* Menu::itemAt(Point world) const {
  const auto& items = children();
  // children() sorts by z and then arrival, so walking backwards meets the topmost item first.
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    auto* item = dynamic_cast<ImageMenuItem*>(it->get());
    if (!item || !item->visible() || !item->enabled()) continue;
    // A shrunk item has no inverse to test in (it maps as if unscaled): its area decides first.
    if (!item->worldBoundingBox().holds(world)) continue;
    // The world box of a turned item is larger than the item: 100 x 100 turned by 45 degrees has a
    // box about 141 wide, whose corners lie outside the item. Hence the second test in the item's
    // own space.
    if (Rect{{0, 0}, item->contentSize()}.contains(item->toNode(world))) return item;
  }
  return nullptr;
}

void Menu::entered() {
  Node::entered();
  if (!listener_) {
    listener_ = TouchListener::create();
    if (!listener_) return;
    listener_->swallowsTouches = true;
    // Weak, since the menu owns the listener: a strong reference back would be a cycle that keeps
    // both alive.
    WeakRef<Menu> self(this);
    listener_->began = [self](const Touch& touch) {
      Menu* menu = self.get();
      return menu && menu->touchBegan(touch);
    };
    listener_->moved = [self](const Touch& touch) {
      if (Menu* menu = self.get()) menu->touchMoved(touch);
    };
    listener_->ended = [self](const Touch& touch) {
      if (Menu* menu = self.get()) menu->touchEnded(touch);
    };
    listener_->cancelled = [self](const Touch& touch) {
      if (Menu* menu = self.get()) menu->touchCancelled(touch);
    };
  }
  // Entered again after an exit without clean-up: listen once, not twice.
  EventDispatcher::instance().removeListener(listener_.get());
  EventDispatcher::instance().addTouchListener(listener_, this);
}

void Menu::exited() {
  // A touch cut off by the exit must not leave a button pressed for the next entry.
  dropTouch();
  if (listener_) EventDispatcher::instance().removeListener(listener_.get());
  Node::exited();
}

bool Menu::shown() const {
  for (const Node* node = this; node; node = node->parent())
    if (!node->visible()) return false;
  return true;
}

void Menu::dropTouch() {
  // The reference is weak, so an item destroyed during the touch reads as null here.
  if (ImageMenuItem* item = current_.get()) item->setPressed(false);
  current_.reset();
  tracking_ = false;
}

bool Menu::touchBegan(const Touch& touch) {
  if (!enabled_ || !running() || !shown()) return false;
  ImageMenuItem* item = itemAt(touch.location);
  if (!item) return false;
  // current_ holds a single item, so one still pressed by an earlier touch is released first.
  dropTouch();
  tracking_ = true;
  current_ = item;
  item->setPressed(true);
  return true;
}

void Menu::touchMoved(const Touch& touch) {
  if (!tracking_) return;
  ImageMenuItem* under = itemAt(touch.location);
  ImageMenuItem* before = current_.get();
  if (under == before) return;
  if (before) before->setPressed(false);
  if (under) under->setPressed(true);
  // May become null while tracking_ stays set, so a finger that slides off and back on presses
  // again.
  current_ = under;
}

void Menu::touchEnded(const Touch& touch) {
  if (!tracking_) return;
  // Done before the checks and the call-back, so the button is released whatever follows.
  dropTouch();
  if (!enabled_ || !running() || !shown()) return;
  // Looked up afresh at the lift point, so the item under the finger now counts, even if the touch
  // began on another.
  Ref<ImageMenuItem> item = retained(itemAt(touch.location));
  if (!item) return;
  Ref<Menu> keep = retained(this);  // the call-back may remove the menu (a scene change)
  item->activate();
}

void Menu::touchCancelled(const Touch&) { dropTouch(); }

}  // namespace engine
