#pragma once
// A bar-type progress node: shows the part of a sprite's image that its percentage uncovers,
// growing from a midpoint along the axes whose change rate is 1 (a loading bar filling from
// left to right is midpoint (0, 0.5), change rate (1, 0)). actions::progressTo animates it.
#include "engine/node.h"
#include "engine/sprite.h"

namespace engine {

class ProgressBar : public Node {
 public:
  // Null for a null sprite. The bar takes the sprite's content size; its anchor is the middle,
  // like a sprite's. The sprite is drawn by the bar, not added to the tree.
  static Ref<ProgressBar> create(const Ref<Sprite>& sprite);

  const Ref<Sprite>& sprite() const { return sprite_; }
  // Where the bar grows from, as a fraction of the content size on each axis (0..1, clamped).
  void setMidpoint(Point midpoint);
  Point midpoint() const { return midpoint_; }
  // How much each axis follows the percentage: 1 grows with it, 0 is always whole (0..1, clamped).
  void setChangeRate(Point rate);
  Point changeRate() const { return changeRate_; }
  // 0..100 (clamped); 0 shows nothing, 100 the whole image.
  void setPercentage(float percent);
  float percentage() const { return percentage_; }
  // The uncovered part in the bar's own space, (0, 0) at its bottom left.
  Rect visibleRect() const;

  void draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const override;

 public:
  ProgressBar() = default;

 private:
  Ref<Sprite> sprite_;
  Point midpoint_{0.5f, 0.5f};
  Point changeRate_{1, 1};
  float percentage_ = 0;
};

}  // namespace engine
