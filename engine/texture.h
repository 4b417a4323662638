#pragma once
// Images in memory and the texture cache that shares them.
#include <cstdint>
#include <memory>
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

// The largest side of a PNG read or written; larger files are refused before anything is allocated.
constexpr int maxPngSide = 8192;

// Decodes a PNG file; false when it is not one, cannot be decoded, or a side is over
// `largestSide` (at most maxPngSide). Any thread.
bool readPng(const std::string& path, Image& image, int largestSide = maxPngSide);
// Whether every row of a PNG file decodes, with readPng's limit, reading them as one grey byte
// a pixel (a quarter of readPng's memory). Any thread.
bool pngDecodes(const std::string& path, int largestSide = maxPngSide);
// The size of a PNG file from its header, without decoding it; false when it is not a PNG
// that readPng would take.
bool readPngSize(const std::string& path, int& width, int& height);
// Encodes a PNG file in memory; false (nothing in `bytes`) when the image cannot be encoded.
bool encodePng(const Image& image, std::string& bytes);
// The same from `height` rows of RGBA bytes, `stride` bytes apart, starting at `pixels`.
bool encodePng(const uint8_t* pixels, int width, int height, std::size_t stride, std::string& bytes);
// Writes through a temporary file and a rename; false leaves no file under `path`.
bool writePng(const std::string& path, const Image& image);

// Texels premultiplied by alpha, one 32-bit word each, bytes r, g, b, a in memory order.
using Texels = std::vector<uint32_t>;
// Premultiplies straight-alpha pixels (rounded: c * a / 255).
Texels premultiply(const Image& image);

// A picture ready to be drawn: its texels are premultiplied once, when it is made, and only
// that copy is kept. A texture loaded from a file knows its size at once; its texels are decoded
// when first read (drawn or captured), or before on a worker when the cache decodes ahead.
// Reading texels a worker has not finished decodes them on the main thread there and then: a
// frame never waits on a worker, and nothing is drawn without its art.
class Texture : public Object {
 public:
  // From straight-alpha pixels.
  static Ref<Texture> create(Image image, std::string name);
  // From texels already premultiplied (width * height of them).
  static Ref<Texture> createPremultiplied(int width, int height, Texels texels, std::string name);
  ~Texture() override;
  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }
  // The premultiplied texels, width * height of them (all clear when the file could not be
  // decoded, reported then as missing). Decodes them here when no worker has. Main thread.
  const uint32_t* texels();
  // True once the texels are decoded (reading them costs nothing).
  bool ready() const;
  // True when every texel is opaque (known once the texels are in; false before).
  bool opaque() const { return opaque_; }
  // The texels as an image of premultiplied bytes (equal to the straight pixels where opaque).
  Image premultipliedImage();
  // Bytes the texels take.
  std::size_t bytes() const { return static_cast<std::size_t>(width_) * height_ * 4; }

  struct Decode;  // a decode on a worker; defined in the .cpp

  // Texels decoded on the main thread because no worker had them ready (since the start).
  static std::size_t decodedOnMainThread();
  // Texels decoded so far, anywhere (since the start).
  static std::size_t decodes();

 private:
  friend class TextureCache;
  Texture(int width, int height, std::string name) : width_(width), height_(height), name_(std::move(name)) {}
  void settle();
  // Queues the decode on a worker (once); false when there is nothing left to decode.
  bool decodeAhead();
  // Drops a queued decode no worker has begun (the texture may be asked again later).
  void cancelDecode();
  bool decodeQueued() const;
  int width_;
  int height_;
  std::string name_;
  Texels texels_;
  bool opaque_ = false;
  std::shared_ptr<Decode> decode_;  // while the texels are being decoded
};

// Textures by asset name or file path. Entries stay across scenes: a scene asking to empty the
// cache (removeAll) only makes each entry look at its file again before it is shared once more,
// so nothing stale is drawn; textures no sprite holds are dropped, least recently used first,
// once they take more than the memory bound.
class TextureCache {
 public:
  static TextureCache& instance();
  // The texture of an asset image, loaded once and shared; null (and a missing event) when the
  // file cannot be found or is not a PNG. The texels are decoded on a worker.
  Ref<Texture> load(const std::string& name);
  // Loads a file by its full path (downloaded images in the writable folder).
  Ref<Texture> loadFile(const std::string& path);
  // Shares `texture` under a full path as though it had been loaded from that file (a photo
  // just drawn, while its file is still being written).
  void add(const std::string& path, const Ref<Texture>& texture);
  // Every entry checks its file before it is shared again, and unheld textures go.
  void removeAll();
  // Forgets the texture loaded under this name or path (a file rewritten since, such as a photo).
  void remove(const std::string& name);
  // Forgets the texture loaded from this full path only if the file has changed since.
  void forgetIfChanged(const std::string& path);
  // Forgets every texture that no sprite holds any more.
  void removeUnused();
  std::size_t size() const;
  // Bytes that textures held by nothing but the cache may take (default 24 MB).
  void setMemoryBound(std::size_t bytes);
  // Forgets everything at once (a new host).
  void clear();
  // Whether textures are decoded on a worker as soon as they are loaded (default), or only
  // when first drawn or captured (a host that draws nothing decodes nothing).
  void setDecodeAhead(bool ahead) { decodeAhead_ = ahead; }
  bool decodesAhead() const { return decodeAhead_; }
  // Decodes the textures scenes hold and no one has decoded yet, on this thread, until `seconds`
  // have passed (at least one when any waits; none when `seconds` < 0): a host without workers
  // spreads a scene's decodes over frames. Returns how many are left. Main thread.
  std::size_t decodeSome(double seconds);
  // Decodes queued on workers for textures that are still wanted.
  std::size_t decodesQueued() const;

 private:
  TextureCache() = default;
  struct Entry {
    std::string name;
    std::string path;
    Ref<Texture> texture;
    long long fileStamp = 0;   // size and change time of the file when loaded
    uint64_t checkedIn = 0;    // the removeAll() generation the entry was last checked in
    uint64_t lastUse = 0;
  };
  Ref<Texture> loadPath(const std::string& name, const std::string& path);
  void trim(const Texture* fresh = nullptr);
  std::vector<Entry> entries_;
  uint64_t generation_ = 0;
  uint64_t uses_ = 0;
  std::size_t bound_ = 8u << 20;
  bool decodeAhead_ = true;
};

}  // namespace engine
