/*
 * Turns a percentage into the part of a sprite's image to show and adds that part to the draw list
 * as one textured quad. The setters clamp their input, so the span worked out from midpoint,
 * change rate and percentage stays within the image. Drawing uses that span twice, for the texels
 * to read and for the place in the bar's space. The action at the end moves the percentage over
 * time through the same clamping setter.
 */
#include "engine/progress_bar.h"

#include <algorithm>
#include <cmath>

#include "engine/action.h"
#include "engine/draw_list.h"

namespace engine {
namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
Point clampUnit(Point p) {
  auto unit = [](float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); };
  return {unit(p.x), unit(p.y)};
}

// The uncovered part as fractions of the image on each axis, y up.
struct Span {
  float minX, minY, maxX, maxY;
};

// The shown length is shared out on both sides of the midpoint in proportion to the room there.
// Midpoint x 0.5, rate 1 at 50 percent gives 0.25 to 0.75; midpoint x 0 gives 0 to 0.5.
Span uncovered(Point midpoint, Point rate, float percentage) {
  const float alpha = percentage / 100;
  // An axis that does not follow the percentage stays whole.
  const float shownX = (1 - rate.x) + rate.x * alpha;
  const float shownY = (1 - rate.y) + rate.y * alpha;
  return {midpoint.x - shownX * midpoint.x, midpoint.y - shownY * midpoint.y,
          midpoint.x + shownX * (1 - midpoint.x), midpoint.y + shownY * (1 - midpoint.y)};
}

}  // namespace

Ref<ProgressBar> ProgressBar::create(const Ref<Sprite>& sprite) {
  if (!sprite) return nullptr;
  Ref<ProgressBar> bar = make<ProgressBar>();
  if (!bar) return nullptr;
  bar->sprite_ = sprite;
  bar->setAnchor({0.5f, 0.5f});
  bar->setContentSize(sprite->contentSize());
  return bar;
}

void ProgressBar::setMidpoint(Point midpoint) { midpoint_ = clampUnit(midpoint); }

void ProgressBar::setChangeRate(Point rate) { changeRate_ = clampUnit(rate); }

void ProgressBar::setPercentage(float percent) {
  percentage_ = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
}

Rect ProgressBar::visibleRect() const {
  const Span span = uncovered(midpoint_, changeRate_, percentage_);
  const Size size = contentSize();
  return {{span.minX * size.width, span.minY * size.height},
          {(span.maxX - span.minX) * size.width, (span.maxY - span.minY) * size.height}};
}

void ProgressBar::draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const {
  if (!sprite_ || !sprite_->texture() || !sprite_->visible()) return;
  const Span span = uncovered(midpoint_, changeRate_, percentage_);
  if (span.maxX <= span.minX || span.maxY <= span.minY) return;
  const Texture& texture = *sprite_->texture();
  const float width = static_cast<float>(texture.width());
  const float height = static_cast<float>(texture.height());
  // Texture rows run top down; a flipped sprite shows its image mirrored.
  const float left = sprite_->flippedX() ? 1 - span.maxX : span.minX;
  DrawQuad quad;
  quad.texture = sprite_->texture();
  // The top of the span becomes the first texture row: y from 0 to 0.25 of a 100-row texture reads
  // 25 rows from row 75.
  quad.source = {{left * width, (1 - span.maxY) * height},
                 {(span.maxX - span.minX) * width, (span.maxY - span.minY) * height}};
  const Rect shown = visibleRect();
  quad.offset = shown.origin;
  quad.size = shown.size;
  // Mirrors x about the middle of the shown rectangle, which therefore stays in place: with origin
  // 10 and width 30, 10 and 40 change places.
  quad.toWorld = sprite_->flippedX()
                     ? toWorld * Transform{-1, 0, 0, 1, 2 * shown.origin.x + shown.size.width, 0}
                     : toWorld;
  quad.opacity = static_cast<uint8_t>(opacity * sprite_->opacity() / 255);
  const Color own = sprite_->color();
  quad.tint = {static_cast<uint8_t>(tint.r * own.r / 255), static_cast<uint8_t>(tint.g * own.g / 255),
               static_cast<uint8_t>(tint.b * own.b / 255)};
  list.add(std::move(quad));
}

namespace {

// Moves a progress bar's percentage from where it is at the start to `to`.
class ProgressTo : public Action {
 public:
  ProgressTo(double seconds, float to) : Action(seconds), to_(to) {}
  // The starting percentage is read here, not at construction, so changes made before the action
  // starts count.
  void start(Node* target) override {
    Action::start(target);
    if (auto* bar = dynamic_cast<ProgressBar*>(target)) from_ = bar->percentage();
  }
  void update(double t) override {
    if (stopped_) return;
    // From 20 to 80, t = 0.25 sets 35. A target of another type is left alone.
    if (auto* bar = dynamic_cast<ProgressBar*>(target_)) bar->setPercentage(static_cast<float>(from_ + (to_ - from_) * t));
  }
  Ref<Action> copy() const override { return make<ProgressTo>(duration_, to_); }

 private:
  float to_;
  float from_ = 0;
};

}  // namespace

namespace actions {
Ref<Action> progressTo(double seconds, float percent) { return make<ProgressTo>(seconds, percent); }
}  // namespace actions

}  // namespace engine
