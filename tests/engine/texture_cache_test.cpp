// The texture cache and image loading: pictures decoded on workers are there when drawn,
// shared pictures survive a scene emptying the cache while a rewritten file is loaded afresh,
// and pictures nothing holds give their memory back past the bound.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/background_work.h"
#include "engine/files.h"
#include "engine/scene_controller.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "support/engine_fixture.h"

namespace engine {
namespace {

using tovarin::testing::EngineTest;
using tovarin::testing::plainImage;
using tovarin::testing::Rgba;
using tovarin::testing::TemporaryFolder;

// The first texel's bytes r, g, b, a.
std::vector<int> firstTexel(Texture& texture) {
  const Image image = texture.premultipliedImage();
  return {image.pixels[0], image.pixels[1], image.pixels[2], image.pixels[3]};
}

class TextureCacheTest : public EngineTest {
 protected:
  void TearDown() override {
    if (blocked_) release();
    TextureCache::instance().setMemoryBound(8u << 20);
    TextureCache::instance().setDecodeAhead(true);
    BackgroundWork::setWorkerCount(workers_);
    EngineTest::TearDown();
  }
  TextureCache& cache() { return TextureCache::instance(); }

  // One worker, kept busy until release(): as a worker the scheduler gives no time. It lets go
  // by itself after 20 s, and the test fails then, rather than hang.
  void blockTheWorker() {
    BackgroundWork::setWorkerCount(1);
    blocked_ = true;
    BackgroundWork::run([this] {
      std::unique_lock<std::mutex> lock(mutex_);
      if (!wake_.wait_for(lock, std::chrono::seconds(20), [this] { return released_; })) timedOut_ = true;
    });
  }
  void release() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      released_ = true;
    }
    wake_.notify_all();
    blocked_ = false;
    EXPECT_TRUE(BackgroundWork::waitForAll(30));
    EXPECT_FALSE(timedOut_) << "the main thread waited for the worker";
  }

 private:
  int workers_ = BackgroundWork::workerCount();
  std::mutex mutex_;
  std::condition_variable wake_;
  bool blocked_ = false, released_ = false, timedOut_ = false;
};

TEST_F(TextureCacheTest, AFirstDrawNeverWaitsForAWorkerThatHasNotDecoded) {
  writeImage("late.png", 8, 8, Rgba{10, 200, 30, 255});
  blockTheWorker();
  const std::size_t before = Texture::decodedOnMainThread();
  const Ref<Texture> late = cache().load("late.png");
  ASSERT_TRUE(late);
  EXPECT_FALSE(late->ready()) << "queued behind the busy worker";
  EXPECT_EQ(firstTexel(*late), (std::vector<int>{10, 200, 30, 255})) << "decoded here, not waited for";
  EXPECT_EQ(Texture::decodedOnMainThread(), before + 1);
  const std::size_t decodes = Texture::decodes();
  release();
  EXPECT_EQ(Texture::decodes(), decodes) << "the worker's queued decode was dropped";
}

TEST_F(TextureCacheTest, DecodesOfAScenesPicturesAreDroppedOnceTheSceneHasGone) {
  constexpr int kScenes = 20, kPictures = 5;
  for (int i = 0; i < kScenes * kPictures; ++i) writeImage("scene" + std::to_string(i) + ".png", 4, 4);
  blockTheWorker();
  const std::size_t decodes = Texture::decodes();
  // Scenes that each come and go before a worker has had time for their pictures.
  for (int scene = 0; scene < kScenes; ++scene) {
    cache().removeAll();  // the scene coming in
    std::vector<Ref<Texture>> held;
    for (int i = 0; i < kPictures; ++i) held.push_back(cache().load("scene" + std::to_string(scene * kPictures + i) + ".png"));
    EXPECT_LE(cache().decodesQueued(), std::size_t(2 * kPictures)) << "scene " << scene;
  }  // the last scene has gone too
  cache().removeAll();
  EXPECT_EQ(cache().decodesQueued(), 0u);
  release();
  EXPECT_EQ(Texture::decodes(), decodes) << "no dropped picture was decoded";

  // A dropped picture asked for again is decoded again.
  const Ref<Texture> again = cache().load("scene0.png");
  ASSERT_TRUE(again);
  EXPECT_EQ(firstTexel(*again), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(TextureCacheTest, WithoutDecodingAheadAPictureIsDecodedWhenFirstDrawn) {
  writeImage("lazy.png", 8, 8, Rgba{0, 0, 255, 255});
  cache().setDecodeAhead(false);
  const std::size_t decodes = Texture::decodes();
  const Ref<Texture> lazy = cache().load("lazy.png");
  ASSERT_TRUE(lazy);
  EXPECT_EQ(lazy->width(), 8);
  BackgroundWork::waitForAll(10);
  EXPECT_FALSE(lazy->ready());
  EXPECT_EQ(Texture::decodes(), decodes) << "loading decodes nothing";
  EXPECT_EQ(firstTexel(*lazy), (std::vector<int>{0, 0, 255, 255}));
  EXPECT_EQ(Texture::decodes(), decodes + 1);

  // A host without workers decodes what scenes hold a slice at a time, between frames.
  writeImage("held1.png", 8, 8);
  writeImage("held2.png", 8, 8);
  writeImage("unheld.png", 8, 8);
  const Ref<Texture> one = cache().load("held1.png"), two = cache().load("held2.png");
  cache().load("unheld.png");
  EXPECT_EQ(cache().decodeSome(0), 1u) << "one at least, then the time is up";
  EXPECT_EQ(cache().decodeSome(10), 0u);
  EXPECT_TRUE(one->ready() && two->ready());
  EXPECT_EQ(Texture::decodes(), decodes + 3) << "nothing holds the third: not decoded";
}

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

// A scene's decodes begin once its frame is over, so that on one core no worker takes the
// core from the frame that asked; the host's release, the next frame or a wait starts them.
TEST_F(TextureCacheTest, DecodesAskedInAFrameBeginAfterIt) {
  const int workers = BackgroundWork::workerCount();
  BackgroundWork::setWorkerCount(1);
  writeImage("later.png", 8, 8, Rgba{0, 0, 255, 255});
  const Ref<Texture> later = cache().load("later.png");
  ASSERT_TRUE(later);
  EXPECT_EQ(BackgroundWork::inFlight(), 1u) << "held, and counted";
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(later->ready()) << "no worker began it before the frame was over";
  BackgroundWork::releaseHeld();
  EXPECT_TRUE(BackgroundWork::waitForAll(10));
  EXPECT_TRUE(later->ready());

  writeImage("waited.png", 8, 8, Rgba{0, 0, 255, 255});
  const Ref<Texture> waited = cache().load("waited.png");
  ASSERT_TRUE(waited);
  EXPECT_TRUE(BackgroundWork::waitForAll(10)) << "a wait releases what is held";
  EXPECT_TRUE(waited->ready());

  writeImage("next.png", 8, 8, Rgba{0, 0, 255, 255});
  const Ref<Texture> next = cache().load("next.png");
  ASSERT_TRUE(next);
  SceneController::instance().advanceFrame();
  for (int i = 0; i < 1000 && !next->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_TRUE(next->ready()) << "the next frame released it";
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

// One PNG encoder for frames and photos: rows read through a stride make the same file as the
// tight image. One decoder: a caller's smaller side limit and damaged rows are refused.
TEST(PngFiles, StridedRowsEncodeAsTheImageAndTheDecoderKeepsTheCallersLimit) {
  Image image = plainImage(5, 3, {10, 200, 30, 255});
  image.pixels[4 * 7] = 99;
  std::vector<uint8_t> padded(3 * 24, 0xEE);
  for (int y = 0; y < 3; ++y) std::copy_n(image.pixels.begin() + y * 20, 20, padded.begin() + y * 24);
  std::string tight, strided;
  ASSERT_TRUE(encodePng(image, tight));
  ASSERT_TRUE(encodePng(padded.data(), 5, 3, 24, strided));
  EXPECT_EQ(strided, tight);
  EXPECT_FALSE(encodePng(padded.data(), 5, 3, 19, strided)) << "rows overlap";
  EXPECT_TRUE(strided.empty());

  TemporaryFolder folder;
  const std::string good = folder.file("good.png"), cut = folder.file("cut.png");
  std::ofstream(good, std::ios::binary) << tight;
  std::ofstream(cut, std::ios::binary) << tight.substr(0, tight.size() - 20);
  Image read;
  EXPECT_TRUE(readPng(good, read));
  EXPECT_EQ(read.pixels, image.pixels);
  EXPECT_TRUE(pngDecodes(good, 5));
  EXPECT_FALSE(pngDecodes(good, 4)) << "a side over the caller's limit";
  EXPECT_FALSE(readPng(good, read, 4));
  EXPECT_FALSE(pngDecodes(cut)) << "rows cut short";
  EXPECT_FALSE(pngDecodes(folder.file("absent.png")));
}

}  // namespace
}  // namespace engine
