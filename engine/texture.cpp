#include "engine/texture.h"

#include <png.h>

#include <cstdio>
#include <unistd.h>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/trace.h"

namespace engine {

bool readPng(const std::string& path, Image& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  // Refuse absurd sizes from a damaged or hostile file before allocating.
  if (png.width == 0 || png.height == 0 || png.width > 8192 || png.height > 8192) {
    png_image_free(&png);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels = std::move(pixels);
  return true;
}

bool writePng(const std::string& path, const Image& image) {
  if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) return false;
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGBA;
  const std::string temporary = temporaryPathFor(path);
  if (!png_image_write_to_file(&png, temporary.c_str(), 0, image.pixels.data(), 0, nullptr)) {
    png_image_free(&png);
    std::remove(temporary.c_str());
    return false;
  }
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

Ref<Texture> Texture::create(Image image, std::string name) {
  return Ref<Texture>(new (std::nothrow) Texture(std::move(image), std::move(name)));
}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Ref<Texture> TextureCache::load(const std::string& name) {
  for (const auto& e : entries_)
    if (e.name == name) return e.texture;
  const std::string path = Files::instance().fullPath(name);
  Image image;
  if (path.empty() || !readPng(path, image)) {
    reportMissing("image " + name);
    return nullptr;
  }
  Ref<Texture> texture = Texture::create(std::move(image), name);
  if (texture) entries_.push_back({name, texture});
  return texture;
}

Ref<Texture> TextureCache::loadFile(const std::string& path) {
  for (const auto& e : entries_)
    if (e.name == path) return e.texture;
  Image image;
  if (!readPng(path, image)) {
    reportMissing("image " + path);
    return nullptr;
  }
  Ref<Texture> texture = Texture::create(std::move(image), path);
  if (texture) entries_.push_back({path, texture});
  return texture;
}

void TextureCache::removeAll() { entries_.clear(); }

void TextureCache::remove(const std::string& name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

void TextureCache::removeUnused() {
  std::erase_if(entries_, [](const Entry& e) { return !e.texture || e.texture->referenceCount() <= 1; });
}

std::size_t TextureCache::size() const { return entries_.size(); }

}  // namespace engine
