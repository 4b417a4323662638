/*
 * Shows one texture as a single quad the size of the node. Every way of giving it a picture ends
 * in setTexture(), which also sets the content size that draw() uses.
 */
#include "engine/sprite.h"

#include "engine/draw_list.h"

namespace engine {

Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Ref<Sprite> Sprite::create(const std::string& file) {
  Ref<Texture> texture = TextureCache::instance().load(file);
  if (!texture) return nullptr;
  Ref<Sprite> sprite = createWithTexture(texture);
  if (sprite) sprite->imageName_ = file;
  return sprite;
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture) {
  Ref<Sprite> sprite = make<Sprite>();
  if (sprite) sprite->setTexture(texture);
  return sprite;
}

Ref<Sprite> Sprite::createEmpty() { return make<Sprite>(); }

bool Sprite::setImage(const std::string& file) {
  Ref<Texture> texture = TextureCache::instance().load(file);
  // Leaves before anything is changed, so the old picture and name stay together.
  if (!texture) return false;
  setTexture(texture);
  imageName_ = file;
  return true;
}

void Sprite::setTexture(const Ref<Texture>& texture) {
  texture_ = texture;
  // A null texture keeps the last content size.
  if (texture_) setContentSize({static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
}

void Sprite::draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const {
  if (!texture_) return;
  DrawQuad quad;
  quad.texture = texture_;
  quad.source = {{0, 0}, {static_cast<float>(texture_->width()), static_cast<float>(texture_->height())}};
  quad.size = contentSize();
  // Mirrors inside the sprite's own box before placing it: x becomes width - x, so at width 100
  // the edges 0 and 100 swap.
  quad.toWorld = flippedX_ ? toWorld * Transform{-1, 0, 0, 1, contentSize().width, 0} : toWorld;
  quad.opacity = opacity;
  quad.tint = tint;
  quad.additive = additive_;
  list.add(std::move(quad));
}

}  // namespace engine
