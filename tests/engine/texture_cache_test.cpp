// The texture cache and image loading: pictures decoded on workers are there when drawn,
// shared pictures survive a scene emptying the cache while a rewritten file is loaded afresh,
// and pictures nothing holds give their memory back past the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/background_work.h"
#include "engine/files.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::EngineTest;
using tovarin::testing::plainImage;
using tovarin::testing::Rgba;

// The first texel's bytes r, g, b, a.
std::vector<int> firstTexel(Texture& texture) {
  const Image image = texture.premultipliedImage();
  return {image.pixels[0], image.pixels[1], image.pixels[2], image.pixels[3]};
}

class TextureCacheTest : public EngineTest {
 protected:
  void TearDown() override {
    TextureCache::instance().setMemoryBound(8u << 20);
    EngineTest::TearDown();
  }
  TextureCache& cache() { return TextureCache::instance(); }
};

TEST_F(TextureCacheTest, EmptyingKeepsSharedPicturesButNeverDrawsAStaleOne) {
  writeImage("shared.png", 4, 4, Rgba{200, 0, 0, 255});
  writeImage("rewritten.png", 4, 4, Rgba{200, 0, 0, 255});
  const Ref<Texture> shared = cache().load("shared.png");
  const Ref<Texture> before = cache().load("rewritten.png");
  ASSERT_TRUE(shared && before);
  // Drawn once (its decode done) before its file changes, as a picture on screen would be.
  ASSERT_EQ(firstTexel(*before), (std::vector<int>{200, 0, 0, 255}));

  cache().removeAll();  // a scene coming in
  EXPECT_EQ(cache().load("shared.png"), shared) << "an unchanged file is not decoded again";
  EXPECT_EQ(cache().load("rewritten.png"), before);
  writeImage("rewritten.png", 4, 4, Rgba{0, 0, 200, 255});
  EXPECT_EQ(cache().load("rewritten.png"), before) << "until a scene empties the cache again, the texture is shared";

  cache().removeAll();
  const Ref<Texture> after = cache().load("rewritten.png");
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_EQ(firstTexel(*after), (std::vector<int>{0, 0, 200, 255}));
  EXPECT_EQ(firstTexel(*before), (std::vector<int>{200, 0, 0, 255})) << "a sprite showing the old one keeps it";

  // A file that went away is missing again, not served from memory.
  std::filesystem::remove(assetFolder() + "/shared.png");
  cache().removeAll();
  std::vector<std::string> missing;
  collectTrace("missing", missing);
  EXPECT_FALSE(cache().load("shared.png"));
  EXPECT_EQ(missing, std::vector<std::string>{"image shared.png"});
}

TEST_F(TextureCacheTest, PicturesNothingHoldsGoOldestFirstPastTheMemoryBound) {
  for (const char* name : {"a.png", "b.png", "c.png", "d.png", "held.png"}) writeImage(name, 16, 16);
  cache().setMemoryBound(2 * 16 * 16 * 4);  // room for two unheld pictures
  const Ref<Texture> held = cache().load("held.png");
  WeakRef<Texture> a(cache().load("a.png").get());
  WeakRef<Texture> b(cache().load("b.png").get());
  WeakRef<Texture> c(cache().load("c.png").get());
  EXPECT_FALSE(a.alive()) << "the oldest went when the third came";
  EXPECT_TRUE(b.alive() && c.alive());

  cache().load("b.png");  // used again: now c is the oldest
  WeakRef<Texture> d(cache().load("d.png").get());
  EXPECT_FALSE(c.alive());
  EXPECT_TRUE(b.alive() && d.alive());
  EXPECT_EQ(cache().load("held.png"), held) << "a held picture costs the cache nothing and stays";
  EXPECT_EQ(cache().size(), 3u);
}

TEST_F(TextureCacheTest, SizeIsKnownAtOnceAndTheArtIsThereWhenDrawn) {
  writeImage("half.png", 40, 30, Rgba{200, 100, 50, 128});
  // A file whose header is sound but whose picture data was cut short.
  writeImage("cut.png", 40, 30, Rgba{10, 20, 30, 255});
  const std::string cut = assetFolder() + "/cut.png";
  std::filesystem::resize_file(cut, std::filesystem::file_size(cut) - 20);
  writeAsset("text.png", "not a picture at all");
  std::vector<std::string> missing;
  collectTrace("missing", missing);

  const Ref<Texture> half = cache().load("half.png");
  ASSERT_TRUE(half);
  EXPECT_EQ(half->width(), 40);
  EXPECT_EQ(half->height(), 30);
  EXPECT_EQ(firstTexel(*half), (std::vector<int>{100, 50, 25, 128})) << "premultiplied once, at load";

  EXPECT_FALSE(cache().load("text.png"));
  EXPECT_EQ(missing, std::vector<std::string>{"image text.png"}) << "not a PNG: missing at once";

  const Ref<Texture> broken = cache().load("cut.png");
  ASSERT_TRUE(broken) << "its size is read from the header";
  EXPECT_EQ(broken->width(), 40);
  const Image clear = broken->premultipliedImage();
  EXPECT_EQ(std::count(clear.pixels.begin(), clear.pixels.end(), 0), static_cast<long>(clear.pixels.size()))
      << "drawn clear";
  EXPECT_EQ(missing, (std::vector<std::string>{"image text.png", "image cut.png"}));
}

TEST_F(TextureCacheTest, WithoutWorkersJobsRunOnTheCallersThread) {
  const int workers = BackgroundWork::workerCount();
  BackgroundWork::setWorkerCount(0);
  std::thread::id ranOn;
  BackgroundWork::run([&ranOn] { ranOn = std::this_thread::get_id(); });
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  writeImage("plain.png", 8, 8, Rgba{0, 255, 0, 255});
  const Ref<Texture> plain = cache().load("plain.png");
  ASSERT_TRUE(plain);
  EXPECT_TRUE(plain->ready()) << "decoded before load returned";

  BackgroundWork::setWorkerCount(2);
  int done = 0;
  for (int i = 0; i < 20; ++i) BackgroundWork::run([&done] { static std::mutex m; std::lock_guard<std::mutex> l(m); ++done; });
  EXPECT_TRUE(BackgroundWork::waitForAll(10));
  EXPECT_EQ(done, 20);
  EXPECT_EQ(BackgroundWork::inFlight(), 0u);
  BackgroundWork::setWorkerCount(workers);
}

TEST_F(TextureCacheTest, RemoveUnusedForgetsOnlyWhatNoSpriteHolds) {
  writeImage("shown.png", 4, 4, Rgba{255, 0, 0, 255});
  writeImage("dropped.png", 4, 4, Rgba{0, 0, 255, 255});
  auto& cache = TextureCache::instance();
  Ref<Sprite> shown = Sprite::create("shown.png");
  ASSERT_TRUE(shown);
  ASSERT_TRUE(cache.load("dropped.png"));
  ASSERT_EQ(cache.size(), 2u);

  cache.removeUnused();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.load("shown.png"), shown->texture()) << "still shared with the sprite";

  // The dropped one is read again from its file, as it is now.
  writeImage("dropped.png", 2, 2, Rgba{0, 255, 0, 255});
  Ref<Texture> again = cache.load("dropped.png");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->width(), 2);
  shown = nullptr;
  again = nullptr;
}

}  // namespace
}  // namespace engine
