#pragma once
// A node that shows an image (or part of one).
#include <string>

#include "engine/node.h"
#include "engine/texture.h"

namespace engine {

class Sprite : public Node {
 public:
  // Null (and a missing event) when the image cannot be found.
  static Ref<Sprite> create(const std::string& file);
  static Ref<Sprite> createWithTexture(const Ref<Texture>& texture);
  // A sprite with no image (draws nothing until given one).
  static Ref<Sprite> createEmpty();

  // Changes the picture, keeping position, anchor and scale; the content size follows the new
  // image. False (picture unchanged, a missing event) when the file cannot be found.
  bool setImage(const std::string& file);
  void setTexture(const Ref<Texture>& texture);
  const Ref<Texture>& texture() const { return texture_; }
  const std::string& imageName() const { return imageName_; }
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool flippedX() const { return flippedX_; }
  void setAdditive(bool additive) { additive_ = additive; }

  void draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const override;

 public:
  Sprite();

 private:
  Ref<Texture> texture_;
  std::string imageName_;
  bool flippedX_ = false;
  bool additive_ = false;
};

}  // namespace engine
