// The texture cache lets go of what no sprite holds, and keeps sharing what sprites still show.
#include <gtest/gtest.h>

#include "engine/sprite.h"
#include "engine/texture.h"
#include "support/engine_fixture.h"

using namespace engine;
using tovarin::testing::EngineTest;

class TextureCacheTest : public EngineTest {};

TEST_F(TextureCacheTest, RemoveUnusedForgetsOnlyWhatNoSpriteHolds) {
  writeImage("shown.png", 4, 4, {255, 0, 0, 255});
  writeImage("dropped.png", 4, 4, {0, 0, 255, 255});
  auto& cache = TextureCache::instance();
  Ref<Sprite> shown = Sprite::create("shown.png");
  ASSERT_TRUE(shown);
  ASSERT_TRUE(cache.load("dropped.png"));
  ASSERT_EQ(cache.size(), 2u);

  cache.removeUnused();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.load("shown.png"), shown->texture()) << "still shared with the sprite";

  // The dropped one is read again from its file, as it is now.
  writeImage("dropped.png", 2, 2, {0, 255, 0, 255});
  Ref<Texture> again = cache.load("dropped.png");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->width(), 2);
  shown = nullptr;
  again = nullptr;
}
