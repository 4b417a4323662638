#include "engine/texture.h"

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

#include "engine/background_work.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/trace.h"

namespace engine {
namespace {

// Larger sides are refused before allocating: a damaged or hostile file.
constexpr png_uint_32 maxSide = maxPngSide;

// Gives a * b / 255, rounded, without a division, for inputs up to 255. For 255 and 255, t is
// 65153, and (65153 + 254) >> 8 is 255; for 128 and 128 the result is 64.
inline uint8_t multiply255(uint32_t a, uint32_t b) {
  const uint32_t t = a * b + 128;
  return static_cast<uint8_t>((t + (t >> 8)) >> 8);
}

// Identity, size and change time of a file, as one number that changes when any does (a file
// replaced through a rename is a new inode even within the clock's tick); 0 when absent.
long long fileStamp(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return 0;
#if defined(__APPLE__)
  const long long nanoseconds = info.st_mtimespec.tv_nsec;
#else
  const long long nanoseconds = info.st_mtim.tv_nsec;
#endif
  // Unsigned on purpose: the products may overflow, and unsigned overflow wraps where signed would
  // be undefined.
  const auto time = static_cast<unsigned long long>(info.st_mtime) * 1000000000ULL + static_cast<unsigned long long>(nanoseconds);
  const unsigned long long stamp = (time * 31 + static_cast<unsigned long long>(info.st_size)) * 1000003ULL +
                                   static_cast<unsigned long long>(info.st_ino);
  return static_cast<long long>(stamp | 1);  // never 0, the mark of an absent file
}

// ANDs all texels together, so the alpha byte stays 255 only if every alpha is 255; a single 254
// clears a bit. Copying to bytes finds alpha at index 3 whatever the machine's byte order. An
// empty buffer is not opaque.
bool allOpaque(const Texels& texels) {
  uint32_t all = ~0u;
  for (uint32_t texel : texels) all &= texel;
  uint8_t bytes[4];
  std::memcpy(bytes, &all, 4);
  return !texels.empty() && bytes[3] == 255;
}

}  // namespace

namespace {

// Reads a PNG file's header; false (nothing left open) when it is not one, or when a side is 0
// or over `largestSide`.
bool beginPng(const std::string& path, png_image& png, int largestSide) {
  png = png_image{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  const auto largest = static_cast<png_uint_32>(std::clamp(largestSide, 0, static_cast<int>(maxSide)));
  if (png.width == 0 || png.height == 0 || png.width > largest || png.height > largest) {
    png_image_free(&png);
    return false;
  }
  return true;
}

// Decodes the rows begun by beginPng in `format` into `pixels`.
bool finishPng(png_image& png, png_uint_32 format, std::vector<uint8_t>& pixels) {
  png.format = format;
  pixels.resize(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) return true;
  png_image_free(&png);
  return false;
}

}  // namespace

bool readPngSize(const std::string& path, int& width, int& height) {
  png_image png;
  if (!beginPng(path, png, static_cast<int>(maxSide))) return false;
  png_image_free(&png);
  width = static_cast<int>(png.width);
  height = static_cast<int>(png.height);
  return true;
}

bool readPng(const std::string& path, Image& image, int largestSide) {
  png_image png;
  std::vector<uint8_t> pixels;
  if (!beginPng(path, png, largestSide) || !finishPng(png, PNG_FORMAT_RGBA, pixels)) return false;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.pixels = std::move(pixels);
  return true;
}

bool pngDecodes(const std::string& path, int largestSide) {
  png_image png;
  std::vector<uint8_t> grey;
  return beginPng(path, png, largestSide) && finishPng(png, PNG_FORMAT_GRAY, grey);
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}
void flushNothing(png_structp) {}

// The encoding itself; libpng reports errors by a long jump back here, so nothing in this
// frame needs a destructor.
bool encodeRows(png_structp png, png_infop info, const uint8_t* pixels, int width, int height, std::size_t stride,
                std::string* bytes) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, bytes, appendBytes, flushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Photos and screenshots: a quick, light compression (a tenth of the time of the thorough
  // one, files a quarter larger).
  png_set_compression_level(png, 3);
  png_set_filter(png, 0, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, pixels + stride * static_cast<std::size_t>(y));
  png_write_end(png, info);
  return true;
}

}  // namespace

bool encodePng(const uint8_t* pixels, int width, int height, std::size_t stride, std::string& bytes) {
  bytes.clear();
  if (!pixels || width <= 0 || height <= 0 || width > static_cast<int>(maxSide) || height > static_cast<int>(maxSide) ||
      stride < static_cast<std::size_t>(width) * 4)
    return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool encoded = info && encodeRows(png, info, pixels, width, height, stride, &bytes);
  png_destroy_write_struct(&png, info ? &info : nullptr);
  if (!encoded) bytes.clear();
  return encoded;
}

bool encodePng(const Image& image, std::string& bytes) {
  if (image.empty() || image.pixels.size() < static_cast<std::size_t>(image.width) * image.height * 4) {
    bytes.clear();
    return false;
  }
  return encodePng(image.pixels.data(), image.width, image.height, static_cast<std::size_t>(image.width) * 4, bytes);
}

bool writePng(const std::string& path, const Image& image) {
  std::string bytes;
  // The whole image is encoded in memory first, so a failed encoding never touches the file.
  return encodePng(image, bytes) && writeFileAtomically(path, bytes);
}

namespace {

// Premultiplies texels in place that hold straight bytes r, g, b, a.
void premultiplyInPlace(Texels& texels) {
  for (uint32_t& texel : texels) {
    uint8_t p[4];
    std::memcpy(p, &texel, 4);
    if (p[3] == 255) continue;
    // Straight (200, 100, 0, 128) becomes (100, 50, 0, 128); alpha itself is kept.
    const uint8_t bytes[4] = {multiply255(p[0], p[3]), multiply255(p[1], p[3]), multiply255(p[2], p[3]), p[3]};
    std::memcpy(&texel, bytes, 4);
  }
}

// Decodes a PNG file of the given size straight into texels, premultiplied: one buffer, no
// straight copy.
bool decodeTexels(const std::string& path, int width, int height, Texels& texels) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  // The texture already has its size from the header, and its texel buffer must match that.
  if (png.width != static_cast<png_uint_32>(width) || png.height != static_cast<png_uint_32>(height)) {
    png_image_free(&png);  // rewritten to another size since its header was read
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  // One 32-bit texel takes the four bytes of an RGBA pixel, so libpng can write directly into this
  // buffer.
  texels.assign(static_cast<std::size_t>(width) * height, 0);
  if (!png_image_finish_read(&png, nullptr, texels.data(), 0, nullptr)) {
    png_image_free(&png);
    texels.clear();
    return false;
  }
  premultiplyInPlace(texels);
  return true;
}

}  // namespace

Texels premultiply(const Image& image) {
  const std::size_t count = static_cast<std::size_t>(std::max(0, image.width)) * std::max(0, image.height);
  Texels texels(count, 0);
  // Stops at the last whole pixel present, leaving the rest transparent. A 2 by 2 image with 10
  // bytes gives two converted texels and two zeros.
  for (std::size_t i = 0; i < count && i * 4 + 3 < image.pixels.size(); ++i) {
    const uint8_t* p = &image.pixels[i * 4];
    const uint8_t bytes[4] = {multiply255(p[0], p[3]), multiply255(p[1], p[3]), multiply255(p[2], p[3]), p[3]};
    std::memcpy(&texels[i], bytes, 4);
  }
  return texels;
}

// Shared by a texture and the worker that may decode its file. The worker writes the result
// only while the state is Running; whoever moves the state on owns what follows.
struct Texture::Decode {
  enum State { Waiting, Queued, Running, Done, Dropped };
  Decode(std::string file, int w, int h) : path(std::move(file)), width(w), height(h) {}
  const std::string path;
  const int width, height;
  std::atomic<int> state{Waiting};
  bool succeeded = false;
  bool opaque = false;
  Texels texels;
};

namespace {
std::atomic<std::size_t> mainThreadDecodes{0}, allDecodes{0};
// Texels this large are freed on a worker: giving a whole-screen picture back to the system
// takes a frame's noticeable share.
constexpr std::size_t kFreedOnWorker = 256u << 10;
}  // namespace

std::size_t Texture::decodedOnMainThread() { return mainThreadDecodes.load(); }
std::size_t Texture::decodes() { return allDecodes.load(); }

Ref<Texture> Texture::create(Image image, std::string name) {
  Texels texels = premultiply(image);
  return createPremultiplied(image.width, image.height, std::move(texels), std::move(name));
}

Ref<Texture> Texture::createPremultiplied(int width, int height, Texels texels, std::string name) {
  width = std::max(0, width);
  height = std::max(0, height);
  Ref<Texture> texture(new (std::nothrow) Texture(width, height, std::move(name)));
  if (!texture) return nullptr;
  // Pads with transparent texels or cuts, so the buffer always fits the size. This goes before the
  // opacity test, since padding makes a texture not opaque.
  texels.resize(static_cast<std::size_t>(width) * height, 0);
  texture->opaque_ = allOpaque(texels);
  texture->texels_ = std::move(texels);
  return texture;
}

Texture::~Texture() {
  if (decode_) {
    int queued = Decode::Queued;
    decode_->state.compare_exchange_strong(queued, Decode::Dropped);  // a worker need not begin it
  }
  if (texels_.size() * sizeof(uint32_t) >= kFreedOnWorker)
    BackgroundWork::runAfterFrame([texels = std::make_shared<Texels>(std::move(texels_))] {});
}

bool Texture::ready() const { return !decode_ || decode_->state.load() == Decode::Done; }

bool Texture::decodeQueued() const { return decode_ && decode_->state.load() == Decode::Queued; }

bool Texture::decodeAhead() {
  if (!decode_) return false;
  int waiting = Decode::Waiting;
  if (!decode_->state.compare_exchange_strong(waiting, Decode::Queued)) return waiting != Decode::Done;
  std::shared_ptr<Decode> decode = decode_;
  WeakRef<Texture> weak(this);
  // Begun after the frame that asks (a scene's set-up asks for dozens), not during it.
  BackgroundWork::runAfterFrame([decode, weak] {
    int queued = Decode::Queued;
    if (!decode->state.compare_exchange_strong(queued, Decode::Running)) return;  // dropped, or decoded already
    Texels texels;
    decode->succeeded = decodeTexels(decode->path, decode->width, decode->height, texels);
    decode->opaque = decode->succeeded && allOpaque(texels);
    decode->texels = std::move(texels);
    ++allDecodes;
    int running = Decode::Running;
    if (!decode->state.compare_exchange_strong(running, Decode::Done)) {
      Texels().swap(decode->texels);  // the main thread decoded it meanwhile
      return;
    }
    // The texture takes its texels on the main thread in a following frame (or at its first
    // draw, whichever comes first).
    SceneController::instance().post([weak] {
      if (Texture* texture = weak.get()) texture->settle();
    });
  });
  return true;
}

void Texture::cancelDecode() {
  if (!decode_) return;
  int queued = Decode::Queued;
  if (decode_->state.compare_exchange_strong(queued, Decode::Dropped))
    decode_ = std::make_shared<Decode>(decode_->path, decode_->width, decode_->height);
}

void Texture::settle() {
  if (!decode_) return;
  const std::shared_ptr<Decode> decode = std::move(decode_);
  bool succeeded = false;
  int state = decode->state.load();
  // Done: take the worker's texels. Otherwise no worker has them ready: decode them here,
  // and a worker that has begun throws its copy away.
  while (state != Decode::Done && !decode->state.compare_exchange_weak(state, Decode::Dropped)) {
  }
  if (state == Decode::Done) {
    succeeded = decode->succeeded;
    if (succeeded) {
      texels_ = std::move(decode->texels);
      opaque_ = decode->opaque;
    }
  } else {
    succeeded = decodeTexels(decode->path, width_, height_, texels_);
    if (succeeded) opaque_ = allOpaque(texels_);
    ++allDecodes;
    ++mainThreadDecodes;
  }
  if (!succeeded) {
    texels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    reportMissing("image " + name_);
  }
}

const uint32_t* Texture::texels() {
  settle();
  return texels_.data();
}

Image Texture::premultipliedImage() {
  settle();
  Image image{width_, height_, std::vector<uint8_t>(bytes())};
  if (!texels_.empty()) std::memcpy(image.pixels.data(), texels_.data(), image.pixels.size());
  return image;
}

TextureCache& TextureCache::instance() {
  static TextureCache cache;
  return cache;
}

Ref<Texture> TextureCache::load(const std::string& name) {
  for (auto& e : entries_) {
    if (e.name != name) continue;
    if (e.checkedIn != generation_) {
      const std::string path = Files::instance().fullPath(name);
      if (path != e.path || fileStamp(path) != e.fileStamp) break;  // changed since: load again
      e.checkedIn = generation_;
    }
    e.lastUse = ++uses_;
    if (decodeAhead_) e.texture->decodeAhead();  // again, if it was dropped while unheld
    return e.texture;
  }
  const std::string path = Files::instance().fullPath(name);
  if (path.empty()) {
    remove(name);
    reportMissing("image " + name);
    return nullptr;
  }
  return loadPath(name, path);
}

Ref<Texture> TextureCache::loadFile(const std::string& path) {
  for (auto& e : entries_) {
    if (e.name != path) continue;
    if (e.checkedIn != generation_) {
      if (fileStamp(path) != e.fileStamp) break;
      e.checkedIn = generation_;
    }
    e.lastUse = ++uses_;
    if (decodeAhead_) e.texture->decodeAhead();
    return e.texture;
  }
  return loadPath(path, path);
}

Ref<Texture> TextureCache::loadPath(const std::string& name, const std::string& path) {
  remove(name);
  const long long stamp = fileStamp(path);
  int width = 0, height = 0;
  if (!readPngSize(path, width, height)) {
    reportMissing("image " + name);
    return nullptr;
  }
  Ref<Texture> texture(new (std::nothrow) Texture(width, height, name));
  if (!texture) return nullptr;
  texture->decode_ = std::make_shared<Texture::Decode>(path, width, height);
  if (decodeAhead_) texture->decodeAhead();
  entries_.push_back({name, path, texture, stamp, generation_, ++uses_});
  trim(texture.get());
  return texture;
}

// An absent file gets stamp 0, so a texture added under a path with no file stays valid for
// loadFile() until a file appears there. A null texture just removes the entry.
void TextureCache::add(const std::string& path, const Ref<Texture>& texture) {
  remove(path);
  if (!texture) return;
  entries_.push_back({path, path, texture, fileStamp(path), generation_, ++uses_});
  trim();
}

// Marks every entry for a check against its file at its next lookup instead of dropping it;
// unchanged images are then reused without decoding. Only trim() may drop some here.
void TextureCache::removeAll() {
  ++generation_;
  trim();
}

void TextureCache::remove(const std::string& name) {
  std::erase_if(entries_, [&](const Entry& e) { return e.name == name; });
}

void TextureCache::forgetIfChanged(const std::string& path) {
  // Compares paths, not names, so every entry made from this file goes if it has changed.
  std::erase_if(entries_, [&](const Entry& e) { return e.path == path && fileStamp(path) != e.fileStamp; });
}

void TextureCache::removeUnused() {
  // A count of 1 is the cache's own reference.
  std::erase_if(entries_, [](const Entry& e) { return !e.texture || e.texture->referenceCount() <= 1; });
}

void TextureCache::clear() {
  entries_.clear();
  generation_ = 0;
  uses_ = 0;
}

std::size_t TextureCache::size() const { return entries_.size(); }

void TextureCache::setMemoryBound(std::size_t bytes) {
  bound_ = bytes;
  trim();
}

std::size_t TextureCache::decodeSome(double seconds) {
  const auto start = std::chrono::steady_clock::now();
  std::size_t left = 0;
  bool first = true;
  for (const Entry& e : entries_) {
    // Only what a scene holds: a picture only the cache keeps may never be drawn again.
    if (e.texture->ready() || e.texture->referenceCount() <= 1) continue;
    if (seconds < 0 ||
        (!first && std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)) {
      ++left;
      continue;
    }
    first = false;
    e.texture->settle();
  }
  return left;
}

std::size_t TextureCache::decodesQueued() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.texture->decodeQueued(); }));
}

void TextureCache::trim(const Texture* fresh) {
  // Only textures nothing else holds cost memory the cache could give back. The one just
  // loaded counts as such (its caller may drop it) but is the last to go.
  const auto unheldTexture = [fresh](const Entry& e) {
    return e.texture->referenceCount() == 1 || (e.texture.get() == fresh && e.texture->referenceCount() == 2);
  };
  std::size_t unheld = 0;
  for (const Entry& e : entries_) {
    if (!unheldTexture(e)) continue;
    unheld += e.texture->bytes();
    // A scene that has been left: its pictures need not be decoded unless asked for again.
    if (e.texture.get() != fresh) e.texture->cancelDecode();
  }
  while (unheld > bound_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->texture.get() != fresh && it->texture->referenceCount() == 1 &&
          (oldest == entries_.end() || it->lastUse < oldest->lastUse))
        oldest = it;
    if (oldest == entries_.end()) break;
    unheld -= oldest->texture->bytes();
    entries_.erase(oldest);
  }
}

}  // namespace engine
