/*
 * Touches reach the button through one TouchListener, registered in entered() and dropped in
 * cleanUp(). Its began closure decides whether to claim a touch and sets tracking_, without which
 * the later phases are ignored. held_ follows the finger and picks the image in draw(), while
 * notify() passes each phase to the listeners.
 */
#include "engine/button.h"

#include "engine/draw_list.h"

namespace engine {

Button::Button() { setAnchor({0.5f, 0.5f}); }

Ref<Button> Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
  Ref<Button> button = make<Button>();
  if (!button) return nullptr;
  button->setNormalImage(normal);
  button->setPressedImage(pressed);
  button->setDisabledImage(disabled);
  return button;
}

void Button::loadState(State& state, const std::string& file) {
  state.name = file;
  state.texture = file.empty() ? nullptr : TextureCache::instance().load(file);
}

void Button::setNormalImage(const std::string& file) {
  loadState(normal_, file);
  // If the image fails to load, the content size stays as it was.
  if (normal_.texture)
    setContentSize({static_cast<float>(normal_.texture->width()), static_cast<float>(normal_.texture->height())});
}

void Button::setPressedImage(const std::string& file) { loadState(pressed_, file); }
void Button::setDisabledImage(const std::string& file) { loadState(disabled_, file); }

void Button::addTouchEventListener(TouchEventListener listener) {
  // Calling an empty std::function throws, so one is never stored.
  if (listener) listeners_.push_back(std::move(listener));
}

bool Button::visibleInTree() const {
  for (const Node* at = this; at; at = at->parent())
    if (!at->visible()) return false;
  return true;
}

bool Button::takesTouchAt(Point world) const {
  return running() && enabled_ && touchEnabled_ && visibleInTree() && worldBoundingBox().holds(world);
}

void Button::notify(ButtonTouch phase) {
  Ref<Button> keep(this);  // a listener may remove the button (a scene change)
  // Iterates over a copy, because a listener may add or clear listeners. One added now is first
  // called in the next phase; one removed now still hears this phase.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener(this, phase);
}

void Button::entered() {
  Node::entered();
  // Entered again after an exit without clean-up: one listener, not two.
  if (touchListener_) EventDispatcher::instance().removeListener(touchListener_.get());
  touchListener_ = TouchListener::create();
  if (!touchListener_) return;
  touchListener_->swallowsTouches = true;
  // The button owns the listener and the listener owns these closures, so a strong reference here
  // would form a cycle and keep the button alive.
  WeakRef<Button> self(this);
  touchListener_->began = [self](const Touch& touch) {
    Button* button = self.get();
    if (!button || !button->takesTouchAt(touch.location)) return false;
    button->tracking_ = true;
    button->held_ = true;
    button->notify(ButtonTouch::Began);
    return true;
  };
  touchListener_->moved = [self](const Touch& touch) {
    Button* button = self.get();
    if (!button || !button->tracking_) return;
    button->held_ = button->worldBoundingBox().holds(touch.location);
    button->notify(ButtonTouch::Moved);
  };
  touchListener_->ended = [self](const Touch& touch) {
    Button* button = self.get();
    if (!button || !button->tracking_) return;
    // Both flags are cleared before notify(), so a listener sees held() as false and may clean up
    // the button without its state being changed afterwards.
    button->tracking_ = false;
    button->held_ = false;
    // Tests the full conditions again, not just the box: a button disabled during the touch
    // reports Cancelled even with the finger still inside.
    button->notify(button->takesTouchAt(touch.location) ? ButtonTouch::Ended : ButtonTouch::Cancelled);
  };
  touchListener_->cancelled = [self](const Touch&) {
    Button* button = self.get();
    if (!button || !button->tracking_) return;
    button->tracking_ = false;
    button->held_ = false;
    button->notify(ButtonTouch::Cancelled);
  };
  EventDispatcher::instance().addTouchListener(touchListener_, this);
}

void Button::cleanUp() {
  Node::cleanUp();  // drops the touch listener tied to this button
  touchListener_ = nullptr;
  listeners_.clear();
  tracking_ = false;
  held_ = false;
}

void Button::draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const {
  const State* state = &normal_;
  // A disabled button without a disabled image shows the normal one, never the pressed one, even
  // if held_ is still set.
  if (!enabled_ && disabled_.texture) state = &disabled_;
  else if (enabled_ && held_ && pressed_.texture) state = &pressed_;
  const Ref<Texture>& texture = state->texture;
  if (!texture) return;
  DrawQuad quad;
  quad.texture = texture;
  quad.source = {{0, 0}, {static_cast<float>(texture->width()), static_cast<float>(texture->height())}};
  quad.size = contentSize();
  // Mirrors x and shifts it back by the width, so the image stays in its own box: at width 100, x
  // = 0 maps to 100 and x = 30 to 70.
  quad.toWorld = flippedX_ ? toWorld * Transform{-1, 0, 0, 1, contentSize().width, 0} : toWorld;
  quad.opacity = opacity;
  quad.tint = tint;
  list.add(std::move(quad));
}

}  // namespace engine
