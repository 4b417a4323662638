// The rasteriser's four-pixels-at-a-time path against its scalar reference, clipping, and the
// renderer's kept frame drawn again only where something changed.
//
// Tolerance: none. Every colour operation is integer, so for premultiplied texels (colour <=
// alpha) the vectorised path must give exactly the scalar path's bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "engine/capture.h"
#include "engine/draw_list.h"
#include "engine/rasteriser.h"
#include "engine/renderer.h"
#include "engine/scene_controller.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "support/drawing.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::colourQuad;
using tovarin::testing::EngineTest;

// Premultiplied texels of every kind: opaque, clear, and part clear with colour <= alpha.
Ref<Texture> mixedTexture(int width, int height, unsigned seed) {
  // A fixed seed gives the same sequence on each run, so a failing picture can be reproduced.
  std::mt19937 random(seed);
  Texels texels(static_cast<std::size_t>(width) * height);
  for (uint32_t& texel : texels) {
    // Kinds 0 and 1 are opaque and clear; 2 and 3 both take a random alpha, so about half the
    // texels are blended.
    const int kind = static_cast<int>(random() % 4);
    const uint8_t alpha = kind == 0 ? 255 : kind == 1 ? 0 : static_cast<uint8_t>(random() % 256);
    uint8_t bytes[4] = {0, 0, 0, alpha};
    // The modulus keeps colour within 0 to alpha: with alpha 100, random() % 101 gives 0 to 100. A
    // colour above its alpha would break the premultiplied rule that the exact byte comparison
    // rests on.
    for (int i = 0; i < 3; ++i) bytes[i] = static_cast<uint8_t>(alpha ? random() % (alpha + 1u) : 0);
    std::memcpy(&texel, bytes, 4);
  }
  return Texture::createPremultiplied(width, height, std::move(texels), "mixed");
}

Image noisyFrame(int width, int height) {
  std::mt19937 random(5);
  Image frame{width, height, std::vector<uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  // Every fourth byte is alpha and stays 255, so the frame is opaque; the noise in the other three
  // makes a wrong blend with the background show up.
  for (std::size_t i = 0; i < frame.pixels.size(); ++i) frame.pixels[i] = i % 4 == 3 ? 255 : random() % 256;
  return frame;
}

struct QuadCase {
  const char* what;
  bool textured;
  Transform toWorld;  // pixels here: the design space is the frame, y down
  Size size;
  uint8_t opacity;
  Color tint;
  bool additive;
  Rect source;  // empty: the whole texture
};

std::vector<QuadCase> quadCases() {
  const Color white{}, tint{200, 90, 30};
  return {
      {"one texel a pixel, on centres", true, Transform::translation(3, 2), {37, 29}, 255, white, false, {}},
      {"one texel a pixel, faded", true, Transform::translation(3, 2), {37, 29}, 140, white, false, {}},
      {"one texel a pixel, tinted", true, Transform::translation(3, 2), {37, 29}, 255, tint, false, {}},
      {"one texel a pixel, additive", true, Transform::translation(3, 2), {37, 29}, 200, white, true, {}},
      {"half a texel off: on texel rows, between columns", true, Transform::translation(3.5f, 2), {37, 29}, 255,
       white, false, {}},
      {"scaled up, not turned", true, {1.7f, 0, 0, 1.4f, -2.3f, 1.1f}, {37, 29}, 255, white, false, {}},
      {"scaled down and faded", true, {0.6f, 0, 0, 0.8f, 5.2f, 3.7f}, {37, 29}, 90, white, false, {}},
      {"scaled, tinted, part of the texture", true, {1.3f, 0, 0, 1.3f, 1, 1}, {20, 15}, 230, tint, false,
       {{6, 4}, {20, 15}}},
      {"turned", true, Transform::rotation(23) * Transform::scaling(1.2f, 1.2f), {37, 29}, 255, white, false, {}},
      {"turned, additive, past the frame's edges", true, {0.9f, 1.4f, -1.1f, 0.8f, 30, -9}, {37, 29}, 180, tint,
       true, {}},
      {"plain, opaque", false, Transform::translation(7.3f, 5.1f), {30, 20}, 255, white, false, {}},
      {"plain, tinted and faded", false, Transform::translation(7.3f, 5.1f), {30, 20}, 77, tint, false, {}},
      {"plain, additive", false, Transform::translation(7.3f, 5.1f), {30, 20}, 160, tint, true, {}},
  };
}

// Turns a case into the quad the rasteriser takes. A plain case leaves the texture and source
// unset, and its callers then pass null texels to match.
DrawQuad quadOf(const QuadCase& c, const Ref<Texture>& texture) {
  DrawQuad quad;
  if (c.textured) {
    quad.texture = texture;
    const Rect whole{{0, 0}, {float(texture->width()), float(texture->height())}};
    quad.source = c.source.size.width > 0 ? c.source : whole;
  }
  // The flip below uses this height too: at 29, the quad's y of 29 becomes row 0 and its y of 0
  // becomes 29, before the case's own transform is applied.
  quad.size = c.size;
  // The quad's own space has y up; flip it so that the cases read in frame pixels.
  quad.toWorld = c.toWorld * Transform{1, 0, 0, -1, 0, c.size.height};
  quad.opacity = c.opacity;
  quad.tint = c.tint;
  quad.additive = c.additive;
  return quad;
}

class Rastering : public EngineTest {
 protected:
  // The drawing path is a static setting shared by all tests. Restoring it here keeps a test that
  // stops halfway, with the scalar path selected, from changing what later ones run.
  void TearDown() override {
    Rasteriser::setVectorised(true);
    EngineTest::TearDown();
  }
};

TEST_F(Rastering, FourPixelsAtATimeGiveTheScalarBytes) {
  // If the four-pixel path were off by default, a pass further down would say little about what
  // normally draws, so the test stops here.
  ASSERT_TRUE(Rasteriser::vectorised()) << "this machine draws four pixels at a time by default";
  const Ref<Texture> texture = mixedTexture(37, 29, 11);
  const Transform frameSpace = Transform::identity();  // the cases are in frame pixels already
  const Image background = noisyFrame(61, 47);
  for (const QuadCase& c : quadCases()) {
    SCOPED_TRACE(c.what);
    const DrawQuad quad = quadOf(c, texture);
    // Both copies start from the same noise, because blended and additive quads read what is
    // already in the frame.
    Image scalar = background, vectorised = background;
    const uint32_t* texels = c.textured ? texture->texels() : nullptr;
    Rasteriser::setVectorised(false);
    Rasteriser::draw(quad, texels, frameSpace, {scalar.pixels.data(), 61, 47}, {0, 0, 61, 47});
    Rasteriser::setVectorised(true);
    Rasteriser::draw(quad, texels, frameSpace, {vectorised.pixels.data(), 61, 47}, {0, 0, 61, 47});
    // Guards against an empty pass: two paths that both drew nothing would also agree byte for
    // byte.
    EXPECT_NE(scalar.pixels, background.pixels) << "the case draws something";
    std::size_t differ = 0;
    for (std::size_t i = 0; i < scalar.pixels.size(); ++i) differ += scalar.pixels[i] != vectorised.pixels[i];
    EXPECT_EQ(differ, 0u) << "bytes that differ from the scalar path";
  }
}

TEST_F(Rastering, APixelIsTheSameWhateverTheClip) {
  const Ref<Texture> texture = mixedTexture(37, 29, 3);
  const Image background = noisyFrame(61, 47);
  for (const QuadCase& c : quadCases()) {
    SCOPED_TRACE(c.what);
    const DrawQuad quad = quadOf(c, texture);
    const uint32_t* texels = c.textured ? texture->texels() : nullptr;
    // The pieces must tile the frame without overlap, since a faded or additive quad drawn twice
    // on a pixel would change it twice. Left edges run 0, 13, 26, 39, 52, mostly not multiples of
    // four, and std::min trims the last column to 9 pixels and the last row to 7.
    Image whole = background, pieces = background;
    Rasteriser::draw(quad, texels, Transform::identity(), {whole.pixels.data(), 61, 47}, {0, 0, 61, 47});
    // Pieces whose edges fall inside spans and inside groups of four pixels.
    for (int left = 0; left < 61; left += 13)
      for (int top = 0; top < 47; top += 10)
        Rasteriser::draw(quad, texels, Transform::identity(), {pieces.pixels.data(), 61, 47},
                         {left, top, std::min(61, left + 13), std::min(47, top + 10)});
    EXPECT_EQ(whole.pixels, pieces.pixels);
  }
}

// A scene that changes a little each step; the kept frame, drawn again only where it changed,
// must always equal a frame drawn whole.
TEST_F(Rastering, AKeptFrameDrawnAgainWhereItChangedEqualsAWholeFrame) {
  Ref<Scene> scene = startScene({96, 64}, {96, 64});
  // Centred at (48, 32), this 96 × 64 picture fills the frame. Its clear and part-clear texels let
  // the plain quad beneath show, so redrawing a region has to blend the layers again in order.
  Ref<Sprite> background = Sprite::createWithTexture(mixedTexture(96, 64, 1));
  background->setPosition(48, 32);
  scene->add(colourQuad({10, 40, 90}, {96, 64}, {0, 0}));
  scene->add(background);
  Ref<Sprite> mover = Sprite::createWithTexture(mixedTexture(17, 13, 2));
  scene->add(mover);
  Ref<Sprite> corner = Sprite::createWithTexture(mixedTexture(9, 9, 4));
  corner->setPosition(88, 8);
  scene->add(corner);
  Ref<Sprite> cover =
      Sprite::createWithTexture(Texture::create(tovarin::testing::plainImage(96, 20, {0, 200, 0, 255}), "cover"));
  cover->setPosition(48, 54);  // an opaque band over the top rows
  scene->add(cover);

  SoftwareRenderer renderer;
  // The kept image must be the same object from step to step, as redrawFrame updates what the last
  // call left in it; whole is the reference, drawn afresh each time.
  Image kept, whole;
  bool changed = false;
  enum Expect { Unchanged, Changed, Either };
  // A failed ASSERT inside this lambda leaves the lambda, not the test, so later steps still run.
  const auto check = [&](const char* step, Expect expect) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(renderer.redrawFrame(kept, {96, 64}, changed));
    // The reference comes from the same renderer, so a whole frame drawn into another image
    // between two redraws must not upset the kept one.
    ASSERT_TRUE(renderer.drawFrame(whole, {96, 64}));
    if (expect != Either) {
      EXPECT_EQ(changed, expect == Changed);
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing the 24576 bytes (96 × 64 × 4) of
    // each image.
    EXPECT_TRUE(kept.pixels == whole.pixels);
  };
  check("first frame", Changed);
  check("nothing changed", Unchanged);
  // By step 5 the mover is at (46.5, 35.5), turned by 85, and the corner's opacity is down to 105.
  // Both the place a quad left and the place it now takes must be redrawn.
  for (int step = 0; step < 6; ++step) {
    const float f = static_cast<float>(step);
    mover->setPosition(10.0f + f * 7.3f, 20.0f + f * 3.1f);
    mover->setRotation(f * 17.0f);
    corner->setOpacity(static_cast<uint8_t>(255 - step * 30));
    check("moving", Changed);
  }
  // Size, position and opacity stay as they were, so the change can be noticed only through the
  // texture.
  corner->setTexture(mixedTexture(9, 9, 6));  // the same place, another picture
  check("a picture replaced", Changed);
  // Nothing new is drawn here: the renderer must remember where the missing quad was to restore
  // what lay beneath it.
  mover->removeFromParent();
  check("a quad gone", Changed);
  scene->add(colourQuad({250, 250, 0}, {5, 5}, {40, 30}));
  check("a quad come", Changed);
  // The frame stays 96 × 64, so a design 80 wide is stretched by 1.2 across. A comparison of the
  // quads' design-space values alone would miss this.
  SceneController::instance().setDesignResolution({80, 64}, FitPolicy::ExactFit);  // the same quads, stretched
  check("another design size", Changed);
  SceneController::instance().replaceScene(Scene::create(), 1.0);
  // At 30 frames a second the one-second fade takes 30 frames, so 40 also cover the time after it
  // ends.
  for (int frame = 0; frame < 40; ++frame) {
    SceneController::instance().advanceFrame();
    // Either outcome is right: the dimming alters most frames, but the new scene is empty, so
    // later ones can be equally black. The pixels must still match the whole frame.
    check("fading", Either);
  }
}

}  // namespace
}  // namespace engine
