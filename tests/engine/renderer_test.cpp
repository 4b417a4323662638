// The software renderer: drawing order, blending, inherited opacity and tint, the fade.
//
// The scene test compares against tests/data/golden/renderer_scene.png pixel for pixel. After an
// intended change to the renderer, look at the new picture and regenerate it with
//   TOVARIN_UPDATE_GOLDEN=1 ./engine_tests --gtest_filter='SoftwareRendering.*'
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>

#include "engine/capture.h"
#include "engine/draw_list.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "support/drawing.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::colourQuad;
using tovarin::testing::ColourQuad;
using tovarin::testing::EngineTest;
using tovarin::testing::plainImage;

// Draws the left `fraction` of a part of its texture (all of it unless told), as a bar that is
// partly full does.
class PartSprite : public Node {
 public:
  Ref<Texture> texture;
  Rect source;
  float fraction = 1;
  void draw(DrawList& list, const Transform& toWorld, uint8_t opacity, Color tint) const override {
    DrawQuad quad;
    quad.texture = texture;
    const Size whole = source.size.width > 0 ? source.size : Size{float(texture->width()), float(texture->height())};
    quad.source = {source.origin, {whole.width * fraction, whole.height}};
    quad.size = {contentSize().width * fraction, contentSize().height};
    quad.toWorld = toWorld;
    quad.opacity = opacity;
    quad.tint = tint;
    list.add(std::move(quad));
  }
};

struct Rgb {
  int r, g, b;
  friend bool operator==(Rgb x, Rgb y) { return x.r == y.r && x.g == y.g && x.b == y.b; }
  friend std::ostream& operator<<(std::ostream& out, Rgb c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
  }
};

Rgb pixelAt(const Image& image, int x, int row) {
  const uint8_t* p = &image.pixels[(static_cast<std::size_t>(row) * image.width + x) * 4];
  return {p[0], p[1], p[2]};
}

// The pixel whose centre is the design point (x, y), for a frame the size of the design.
Rgb atDesign(const Image& image, float x, float y) {
  return pixelAt(image, static_cast<int>(std::floor(x)), image.height - 1 - static_cast<int>(std::floor(y)));
}

Image filled(int width, int height, Rgb colour, int alpha = 255) {
  return plainImage(width, height,
                    {static_cast<uint8_t>(colour.r), static_cast<uint8_t>(colour.g), static_cast<uint8_t>(colour.b),
                     static_cast<uint8_t>(alpha)});
}

void paint(Image& image, int x0, int y0, int x1, int y1, Rgb colour, int alpha = 255) {
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
      p[0] = static_cast<uint8_t>(colour.r);
      p[1] = static_cast<uint8_t>(colour.g);
      p[2] = static_cast<uint8_t>(colour.b);
      p[3] = static_cast<uint8_t>(alpha);
    }
}

class SoftwareRendering : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Quadrants, image rows top to bottom: red | green over blue | white.
    Image quadrants = filled(8, 8, {255, 255, 255});
    paint(quadrants, 0, 0, 4, 4, {255, 0, 0});
    paint(quadrants, 4, 0, 8, 4, {0, 255, 0});
    paint(quadrants, 0, 4, 4, 8, {0, 0, 255});
    writeImage("quadrants.png", quadrants);
    writeImage("white.png", 4, 4);
    // A white dot with a transparent (black) border, so bilinear edges show their fringe.
    Image dot = filled(8, 8, {0, 0, 0}, 0);
    paint(dot, 1, 1, 7, 7, {255, 255, 255});
    writeImage("dot.png", dot);
  }
  static Ref<Sprite> sprite(const std::string& file, Point position, Point anchor = {0, 0}) {
    Ref<Sprite> sprite = Sprite::create(file);
    EXPECT_TRUE(sprite) << file;
    sprite->setAnchor(anchor);
    sprite->setPosition(position);
    return sprite;
  }
};

// A small scene with one case of each rule, 1 design point = 1 pixel (64 × 48).
void buildScene(Scene& scene) {
  scene.add(colourQuad({40, 40, 60}, {64, 48}, {0, 0}));

  // Rotated and scaled: bilinear sampling of a turned picture.
  Ref<Sprite> turned = Sprite::create("quadrants.png");
  turned->setPosition(10, 38);
  turned->setRotation(30);
  turned->setScale(1.5f);
  scene.add(turned);

  // Half of a picture, as a half-full bar: the right half's colours must not bleed in.
  Ref<PartSprite> part = make<PartSprite>();
  part->texture = TextureCache::instance().load("quadrants.png");
  part->setContentSize({8, 8});
  part->fraction = 0.5f;
  part->setScale(2);
  part->setPosition(22, 32);
  scene.add(part);

  // Half-transparent white square; its child picture inherits the half opacity.
  Ref<ColourQuad> faded = colourQuad({255, 255, 255}, {12, 12}, {34, 34});
  faded->setOpacity(128);
  Ref<Sprite> inside = Sprite::create("quadrants.png");
  inside->setAnchor({0, 0});
  inside->setPosition(2, 2);
  faded->add(inside);
  scene.add(faded);

  // Local z puts red above white; white's global z puts it above red and the later blue.
  Ref<Node> stack = Node::create();
  stack->setPosition(48, 34);
  stack->add(colourQuad({255, 0, 0}, {10, 10}, {0, 0}), 5);
  Ref<ColourQuad> white = colourQuad({255, 255, 255}, {10, 10}, {4, 4});
  white->setGlobalZOrder(1);
  stack->add(white, 0);
  scene.add(stack);
  scene.add(colourQuad({0, 0, 255}, {6, 6}, {58, 36}));

  // Tint, own and inherited.
  Ref<Sprite> orange = Sprite::create("white.png");
  orange->setAnchor({0, 0});
  orange->setPosition(2, 2);
  orange->setScale(2.5f);
  orange->setColor({255, 128, 0});
  scene.add(orange);
  Ref<Node> tinted = Node::create();
  tinted->setPosition(14, 2);
  tinted->setColor({255, 128, 255});
  Ref<Sprite> tintedChild = Sprite::create("white.png");
  tintedChild->setAnchor({0, 0});
  tintedChild->setScale(2.5f);
  tintedChild->setColor({128, 255, 255});
  tinted->add(tintedChild);
  scene.add(tinted);

  // A child with negative z goes under its parent.
  Ref<ColourQuad> yellow = colourQuad({255, 255, 0}, {10, 10}, {28, 2});
  yellow->add(colourQuad({255, 0, 255}, {10, 10}, {5, 5}), -1);
  scene.add(yellow);

  // An invisible node hides its visible child.
  Ref<Node> hidden = Node::create();
  hidden->setPosition(44, 20);
  hidden->setVisible(false);
  hidden->add(colourQuad({255, 255, 255}, {8, 8}, {0, 0}));
  scene.add(hidden);

  // Additive glow at opacity 100.
  Ref<Sprite> glow = Sprite::create("dot.png");
  glow->setPosition(54, 8);
  glow->setScale(2);
  glow->setAdditive(true);
  glow->setOpacity(100);
  scene.add(glow);

  // Mirrored: green comes to the top left.
  Ref<Sprite> mirrored = Sprite::create("quadrants.png");
  mirrored->setPosition(8, 20);
  mirrored->setFlippedX(true);
  scene.add(mirrored);

  // Magnified by a fraction: bilinear in between texel centres.
  Ref<Sprite> enlarged = Sprite::create("dot.png");
  enlarged->setPosition(30, 22);
  enlarged->setScale(1.7f);
  scene.add(enlarged);
}

TEST_F(SoftwareRendering, SceneMatchesGoldenPicture) {
  Ref<Scene> scene = startScene({64, 48}, {64, 48});
  buildScene(*scene);
  SceneController::instance().advanceFrame();
  Image frame;
  ASSERT_TRUE(renderFrame(frame));
  ASSERT_EQ(frame.width, 64);
  ASSERT_EQ(frame.height, 48);

  // Spot checks with the colour worked out by hand, so that a wrong golden cannot hide a fault.
  const struct {
    const char* what;
    float x, y;
    Rgb expected;
  } cases[] = {
      {"background", 1.5f, 30.5f, {40, 40, 60}},
      {"global z over local z", 53.5f, 39.5f, {255, 255, 255}},
      {"global z over a later sibling", 59.5f, 39.5f, {255, 255, 255}},
      {"local z alone", 49.5f, 35.5f, {255, 0, 0}},
      // white at 128 over the background, then red at the inherited 128 over that
      {"inherited opacity", 37.5f, 42.5f, {202, 74, 79}},
      {"parent at half opacity", 34.5f, 34.5f, {148, 148, 158}},
      {"tint", 7.5f, 7.5f, {255, 128, 0}},
      {"inherited tint", 19.5f, 7.5f, {128, 128, 255}},
      {"parent above its negative-z child", 35.5f, 9.5f, {255, 255, 0}},
      {"negative-z child, magenta tinted by its yellow parent", 40.5f, 14.5f, {255, 0, 0}},
      {"invisible subtree", 47.5f, 23.5f, {40, 40, 60}},
      {"additive", 54.5f, 8.5f, {140, 140, 160}},
      {"mirrored", 5.5f, 22.5f, {0, 255, 0}},
      {"part: drawn half", 23.5f, 45.5f, {255, 0, 0}},
      {"part: edge clamped to its half", 29.5f, 45.5f, {255, 0, 0}},
      {"part: undrawn half", 30.5f, 45.5f, {40, 40, 60}},
  };
  for (const auto& c : cases) EXPECT_EQ(atDesign(frame, c.x, c.y), c.expected) << c.what;

  const std::string golden = std::string(TOVARIN_TEST_DATA_DIR) + "/golden/renderer_scene.png";
  if (const char* update = std::getenv("TOVARIN_UPDATE_GOLDEN"); update && *update == '1') {
    ASSERT_TRUE(writePng(golden, frame));
    GTEST_SKIP() << "golden picture written: " << golden;
  }
  Image expected;
  ASSERT_TRUE(readPng(golden, expected)) << golden;
  ASSERT_EQ(expected.width, frame.width);
  ASSERT_EQ(expected.height, frame.height);
  int differing = 0;
  for (int row = 0; row < frame.height; ++row)
    for (int x = 0; x < frame.width; ++x)
      if (!(pixelAt(frame, x, row) == pixelAt(expected, x, row)) && ++differing <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << row << ") is " << pixelAt(frame, x, row) << ", golden "
                      << pixelAt(expected, x, row);
  EXPECT_EQ(differing, 0);
}

TEST_F(SoftwareRendering, SamplingNeverReadsOutsideTheSourceRectangle) {
  // Blue texels framed by red ones; the quads show only the blue part, so any red is a read
  // outside the source rectangle, whatever the turn, scale or sub-texel position.
  Image framed = filled(8, 8, {255, 0, 0});
  paint(framed, 2, 2, 6, 6, {0, 0, 255});
  const Ref<Texture> texture = Texture::create(framed, "framed");
  Ref<Scene> scene = startScene({96, 96}, {96, 96});
  for (int i = 0; i < 40; ++i) {
    Ref<PartSprite> quad = make<PartSprite>();
    quad->texture = texture;
    quad->source = {{2, 2}, {4, 4}};
    const auto f = [](int n) { return static_cast<float>(n); };
    quad->setContentSize({4 + f(i % 7) * 0.37f, 4 + f(i % 5) * 0.61f});
    quad->setAnchor({0.5f, 0.5f});
    quad->setPosition(8 + f(i % 8) * 11.13f, 10 + f(i / 8) * 17.29f);
    quad->setRotation(f(i) * 23.7f);
    quad->setScale(0.4f + f(i % 6) * 0.55f, 0.5f + f(i % 4) * 0.8f);
    scene->add(quad);
  }
  Image frame;
  ASSERT_TRUE(renderFrame(frame));
  int blue = 0;
  for (int row = 0; row < frame.height; ++row)
    for (int x = 0; x < frame.width; ++x) {
      const Rgb c = pixelAt(frame, x, row);
      ASSERT_EQ(c.r, 0) << "red read at " << x << ", " << row;
      ASSERT_EQ(c.g, 0);
      blue += c.b == 255;
    }
  EXPECT_GT(blue, 500) << "the quads were drawn";
}

TEST_F(SoftwareRendering, BandsDrawnAtOnceGiveTheSamePixelsAsOneThread) {
  Ref<Scene> scene = startScene({64, 48}, {64, 48});
  buildScene(*scene);
  Image alone, together;
  SoftwareRenderer one;
  one.setThreadLimit(1);
  ASSERT_TRUE(one.drawFrame(alone, {320, 240}));  // scaled by 5: every pixel between texels
  // The helper threads stay between frames: later frames, other sizes and limits reuse them.
  for (int threads : {4, 2, 3}) {
    SCOPED_TRACE(threads);
    SoftwareRenderer banded;
    banded.setThreadLimit(threads);
    for (int frame = 0; frame < 3; ++frame) {
      ASSERT_TRUE(banded.drawFrame(together, {320, 240}));
      EXPECT_TRUE(alone.pixels == together.pixels) << "frame " << frame;
      ASSERT_TRUE(banded.drawFrame(together, {64, 48}));
    }
  }
}

#if defined(__linux__)
TEST_F(SoftwareRendering, OneThreadDrawsWithoutMakingAnyThread) {
  Ref<Scene> scene = startScene({64, 48}, {64, 48});
  buildScene(*scene);
  const auto threadsNow = [] {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
  };
  SoftwareRenderer one;
  one.setThreadLimit(1);
  Image frame;
  const std::size_t before = threadsNow();
  ASSERT_TRUE(one.drawFrame(frame, {640, 480}));
  EXPECT_EQ(threadsNow(), before) << "a single-threaded build must draw on the caller's thread alone";
}
#endif

TEST_F(SoftwareRendering, OnlyAWholeOpaqueCoverHidesWhatIsUnderIt) {
  Image clearCorner = plainImage(32, 24, {0, 0, 200, 255});
  clearCorner.pixels[3] = 0;  // one clear texel
  const struct {
    const char* what;
    Image image;
    Point position;  // of the cover's centre; the frame's centre is (16, 12)
    float scale;
    uint8_t opacity;
    float rotation;
    bool hides;
  } cases[] = {
      {"opaque, the whole frame", plainImage(32, 24, {0, 0, 200, 255}), {16, 12}, 1, 255, 0, true},
      {"opaque, larger than the frame", plainImage(32, 24, {0, 0, 200, 255}), {16, 12}, 1.5f, 255, 0, true},
      {"one pixel short", plainImage(32, 24, {0, 0, 200, 255}), {17, 12}, 1, 255, 0, false},
      {"faded", plainImage(32, 24, {0, 0, 200, 255}), {16, 12}, 1, 254, 0, false},
      {"a clear texel", clearCorner, {16, 12}, 1, 255, 0, false},
      {"turned: its box holds the frame, its corners do not", plainImage(32, 24, {0, 0, 200, 255}), {16, 12}, 1, 255, 10, false},
  };
  Ref<Scene> scene = startScene({32, 24}, {32, 24});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scene->removeAllChildren();
    scene->add(colourQuad({200, 0, 0}, {32, 24}, {0, 0}));
    Ref<Sprite> cover = Sprite::createWithTexture(Texture::create(c.image, "cover"));
    cover->setPosition(c.position.x, c.position.y);
    cover->setScale(c.scale);
    cover->setOpacity(c.opacity);
    cover->setRotation(c.rotation);
    scene->add(cover);
    scene->add(colourQuad({0, 200, 0}, {4, 4}, {0, 0}));  // drawn over the cover in any case
    Image frame;
    ASSERT_TRUE(renderFrame(frame));
    EXPECT_EQ(pixelAt(frame, 1, 22), (Rgb{0, 200, 0}));
    bool redShows = false;
    for (int row = 0; row < 24; ++row)
      for (int x = 0; x < 32; ++x) redShows = redShows || pixelAt(frame, x, row).r > 0;
    EXPECT_EQ(redShows, !c.hides);
  }
}

TEST_F(SoftwareRendering, DesignSpaceIsStretchedOverTheFrameWithYUp) {
  // The design's bottom-left quarter lands in the image's bottom-left quarter.
  Ref<Scene> scene = startScene({96, 64}, {960, 640});
  scene->add(colourQuad({255, 0, 0}, {480, 320}, {0, 0}));
  Image frame;
  ASSERT_TRUE(renderFrame(frame));
  ASSERT_EQ(frame.width, 96);
  ASSERT_EQ(frame.height, 64);
  for (int row = 0; row < 64; ++row)
    for (int x = 0; x < 96; ++x) {
      const bool inQuarter = x < 48 && row >= 32;
      ASSERT_EQ(pixelAt(frame, x, row), (inQuarter ? Rgb{255, 0, 0} : Rgb{0, 0, 0})) << x << ", " << row;
      ASSERT_EQ(frame.pixels[(static_cast<std::size_t>(row) * 96 + x) * 4 + 3], 255) << "opaque frame";
    }
}

TEST_F(SoftwareRendering, FadeDarkensTheOldSceneThenBrightensTheNewOne) {
  Ref<Scene> first = startScene({16, 8}, {16, 8});
  first->add(colourQuad({255, 0, 0}, {16, 8}, {0, 0}));
  Ref<Scene> second = Scene::create();
  second->add(colourQuad({0, 255, 0}, {16, 8}, {0, 0}));
  SceneController& controller = SceneController::instance();
  controller.replaceScene(second, 4 * (1.0 / 30));  // four frames

  const auto sampleAfterFrame = [&] {
    controller.advanceFrame();
    Image frame;
    EXPECT_TRUE(renderFrame(frame));
    return frame;
  };
  EXPECT_EQ(pixelAt(sampleAfterFrame(), 3, 3), (Rgb{127, 0, 0})) << "a quarter through: old scene half dark";
  const Image midpoint = sampleAfterFrame();
  ASSERT_DOUBLE_EQ(controller.fadeProgress(), 0.5);
  for (int row = 0; row < 8; ++row)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(pixelAt(midpoint, x, row), (Rgb{0, 0, 0})) << "midpoint is black";
  const Rgb threeQuarters = pixelAt(sampleAfterFrame(), 3, 3);
  EXPECT_EQ(threeQuarters.r, 0);
  EXPECT_NEAR(threeQuarters.g, 127, 1) << "three quarters through: new scene half bright";
  EXPECT_EQ(pixelAt(sampleAfterFrame(), 3, 3), (Rgb{0, 255, 0})) << "fade over";
}

TEST_F(SoftwareRendering, BrokenPlacementsDrawNothingAndFramesHaveSaneSizes) {
  Ref<Scene> scene = startScene({32, 32}, {32, 32});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float huge = 1e30f;
  Ref<Sprite> flat = sprite("dot.png", {16, 16});
  flat->setScale(0);
  Ref<Sprite> lost = sprite("dot.png", {nan, 16});
  Ref<Sprite> far = sprite("dot.png", {huge, -huge});
  Ref<Sprite> overflowing = sprite("white.png", {16, 16});
  overflowing->setScale(huge, nan);
  for (const auto& s : {flat, lost, far, overflowing}) scene->add(s);

  Image frame;
  ASSERT_TRUE(renderFrame(frame));
  for (int row = 0; row < 32; ++row)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(pixelAt(frame, x, row), (Rgb{0, 0, 0})) << x << ", " << row;

  // Source rectangles off the texture: drawn from the nearest edge texels, or not at all, but
  // never read outside the image (the sanitizer build checks).
  for (Rect source : {Rect{{nan, 0}, {4, 4}}, Rect{{-3e38f, 0}, {4, 4}}, Rect{{3e38f, 3e38f}, {4, 4}},
                      Rect{{2, 2}, {1e30f, 1e30f}}}) {
    Ref<PartSprite> odd = make<PartSprite>();
    odd->texture = TextureCache::instance().load("dot.png");
    odd->source = source;
    odd->setContentSize({32, 32});
    odd->setRotation(10);
    scene->add(odd);
  }
  EXPECT_TRUE(renderFrame(frame));

  SoftwareRenderer renderer;
  for (Size size : {Size{0, 10}, Size{10, 0.2f}, Size{5000, 10}, Size{-3, 4}, Size{nan, 4}})
    EXPECT_FALSE(renderer.drawFrame(frame, size)) << size.width << " x " << size.height;
  EXPECT_TRUE(renderer.drawFrame(frame, {3.4f, 2.6f}));
  EXPECT_EQ(frame.width, 3);
  EXPECT_EQ(frame.height, 3);
}

}  // namespace
}  // namespace engine
