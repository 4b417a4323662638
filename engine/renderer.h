#pragma once
// Turns the scene graph into pixels.
//
// Rules every back end keeps (docs/rendering.md has the details):
// - A tree is visited depth first: children with z-order < 0, then the node itself, then the
//   other children (siblings by z-order, then arrival). An invisible node hides its subtree;
//   opacity and tint multiply down the tree.
// - Each node adds its quads through Node::draw; the quads are then drawn ordered by global
//   z-order (higher on top), visiting order among equal global z-orders.
// - Textures hold premultiplied alpha; quads blend source-over (or add, for additive quads) onto an
//   opaque frame cleared to black.
// - The design space (y up) fills the whole frame (exact fit); image rows go top to bottom.
// - During a fade the first half shows the old scene fading to black, the second half the new
//   scene coming out of black; the midpoint is black.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/draw_list.h"
#include "engine/geometry.h"
#include "engine/texture.h"

namespace engine {

class Node;
class BandThreads;
struct PixelBox;
struct PixelTarget;

// A way of drawing frames. The software renderer is the only one so far; a GPU back end would
// be another implementation of the same rules.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // Draws what the scene controller shows now into `frame`, resized to `pixels` (each side
  // rounded, 1..maxFrameSide); every pixel opaque. False when the size is not drawable.
  // Main thread only: it reads the scene tree.
  virtual bool drawFrame(Image& frame, Size pixels) = 0;
  // drawFrame for a frame the caller keeps between frames and changes in no other way (the
  // frame a host shows): only what changed since this renderer last drew it need be drawn
  // again. `changed` is false when no pixel was drawn. The default draws it all.
  virtual bool redrawFrame(Image& frame, Size pixels, bool& changed);
  // drawFrame into premultiplied texels, `width` × `height` of them (the frame is opaque, so
  // they are its bytes): a photo's one buffer. The default draws an image and copies it.
  virtual bool drawFrameTexels(Texels& texels, int& width, int& height, Size pixels);
};

// The largest frame side drawn, in pixels (larger requests are refused, not clamped).
constexpr int maxFrameSide = 4096;

// Draws into memory with the CPU, in up to four bands of rows at once (on helper threads it
// keeps between frames). Deterministic: the same tree gives the same pixels. Textures are
// sampled bilinearly, clamped to the quad's source rectangle. Rows hidden under an opaque quad
// are not drawn under it; redrawFrame draws only the box around the quads that changed.
class SoftwareRenderer : public Renderer {
 public:
  SoftwareRenderer();
  ~SoftwareRenderer() override;
  bool drawFrame(Image& frame, Size pixels) override;
  bool redrawFrame(Image& frame, Size pixels, bool& changed) override;
  bool drawFrameTexels(Texels& texels, int& width, int& height, Size pixels) override;
  // Draws with at most `threads` threads (1..4); 0, the default, uses the cores this process
  // may run on, up to 4. One thread makes no helper threads at all.
  void setThreadLimit(int threads);

  // Draws one tree (usually a scene) over what `frame` holds, mapping `design` (the design
  // size, points) onto the whole frame. Nothing is cleared; a frame whose pixels do not match
  // its size is left alone.
  void drawTree(const Node& root, Size design, Image& frame);

  // Collects the quads of a tree in visiting order, each stamped with its node's global z-order.
  static void collect(const Node& root, DrawList& list);
  // Darkens every pixel toward black: 0 leaves the frame, 255 makes it black.
  static void fadeToBlack(Image& frame, uint8_t amount);
  static void fadeToBlack(const PixelTarget& frame, const PixelBox& region, uint8_t amount);

 private:
  // What a quad of the kept frame was drawn from, to tell whether it changed.
  struct ShownQuad;
  // Draws the current frame into `target`; with `kept`, only what changed since the kept frame
  // was drawn. False when no pixel was drawn.
  bool paint(const PixelTarget& target, bool kept);
  // Collects and sorts the tree's quads into list_ and fetches their texels.
  void gather(const Node& root);
  // Draws list_ into the pixels of `region`, over what they hold or (`cleared`) over opaque
  // black; rows an opaque quad hides are not cleared.
  void drawQuads(const PixelTarget& target, const Transform& designToPixels, const PixelBox& region, bool cleared);

  DrawList list_;  // kept between frames for its capacity
  std::vector<const uint32_t*> texels_;
  std::vector<ShownQuad> shown_;  // the kept frame's quads
  const uint8_t* shownPixels_ = nullptr;  // the kept frame, while shown_ tells what it holds
  int shownWidth_ = 0, shownHeight_ = 0, shownFade_ = 0;
  Size shownDesign_;
  std::unique_ptr<BandThreads> bandThreads_;
  int threadLimit_ = 0;
};

// The renderer frames are drawn with (the software renderer unless the host set another).
Renderer& frameRenderer();
// Replaces the renderer frames are drawn with; null goes back to the software renderer.
void setFrameRenderer(std::unique_ptr<Renderer> renderer);

}  // namespace engine
