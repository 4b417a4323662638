#pragma once
// Images in memory and the texture cache that shares them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

// RGBA, 8 bits a channel, straight (not premultiplied) alpha, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4
  bool empty() const { return width <= 0 || height <= 0; }
};

bool readPng(const std::string& path, Image& image);
// Writes through a temporary file and a rename; false leaves no file under `path`.
bool writePng(const std::string& path, const Image& image);

class Texture : public Object {
 public:
  static Ref<Texture> create(Image image, std::string name);
  const Image& image() const { return image_; }
  int width() const { return image_.width; }
  int height() const { return image_.height; }
  const std::string& name() const { return name_; }

 private:
  Texture(Image image, std::string name) : image_(std::move(image)), name_(std::move(name)) {}
  Image image_;
  std::string name_;
};

class TextureCache {
 public:
  static TextureCache& instance();
  // The texture of an asset image, loaded once and shared; null (and a missing event) when the
  // file cannot be found or read.
  Ref<Texture> load(const std::string& name);
  // Loads a file by its full path (downloaded images in the writable folder).
  Ref<Texture> loadFile(const std::string& path);
  // Forgets every texture; sprites keep theirs until they go.
  void removeAll();
  // Forgets the texture loaded under this name or path (a file rewritten since, such as a photo).
  void remove(const std::string& name);
  // Forgets every texture that no sprite holds any more.
  void removeUnused();
  std::size_t size() const;

 private:
  TextureCache() = default;
  struct Entry {
    std::string name;
    Ref<Texture> texture;
  };
  std::vector<Entry> entries_;
};

}  // namespace engine
