// The Java side's stand-in answers the game's messages as the Android app would: the banner
// report after a moment, the interstitial's close report, and photos copied under dated names
// that never replace a file.
#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/trace.h"
#include "harness/desktop_java_side.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The placeholder lets a comparison tell an absent file from an empty one.
std::string readAll(const fs::path& path) { return engine::readFile(path.string()).value_or("<none>"); }

void writeAll(const fs::path& path, const std::string& content) { std::ofstream(path, std::ios::binary) << content; }

// What the game's toolkit sends, as the `message` trace event carries it.
void gameSends(const std::string& json, double at) {
  // The time is set first so that the event is recorded at `at`. The side picks messages up from
  // the trace, so a test has to create it before sending.
  engine::Trace::setTime(at);
  engine::Trace::record("message", json);
}

// Wires a side to temporary folders, a fixed clock and two lists: replies_ collects what it
// answers to the game, log_ what it writes to the log.
class DesktopJavaSideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() / ("java-side-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    // Only the data folder is made; the pictures folder stays absent so that tests can see whether
    // saving creates it.
    fs::create_directories(root_ / "data");
    setup_.writableFolder = (root_ / "data").string();
    setup_.picturesFolder = (root_ / "Pictures").string();
    // A clock that stands still gives all photos of a test the same dated name, which forces the
    // numbering of duplicates.
    setup_.clock = [] { return std::time_t(1700000000); };
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
  }
  void TearDown() override {
    // The sink set in SetUp points into this fixture, so it must be gone before the fixture is.
    // The trace time is shared too and goes back to 0 for the next test.
    engine::setLogSink({});
    engine::Trace::setTime(0);
    fs::remove_all(root_);
  }
  // setup_ is read at this moment, so a test that changes it must do so before calling make().
  std::unique_ptr<DesktopJavaSide> make() {
    return std::make_unique<DesktopJavaSide>(setup_, [this](const std::string& json) { replies_.push_back(json); });
  }
  // The dated file name without its extension. It is computed in local time rather than written
  // out, because the same instant gives different text in different time zones.
  std::string expectedStem() const {
    std::time_t when = 1700000000;
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "Tovarin-%Y%m%d-%H%M%S", &local);
    return stamp;
  }

  fs::path root_;
  DesktopJavaSide::Setup setup_;
  std::vector<std::string> replies_;
  std::vector<std::string> log_;
};

// The first request at 10 makes the report due at 11. The second, at 10.5, must neither delay it
// nor add another, which the update at 12 would bring out.
TEST_F(DesktopJavaSideTest, BannerReportComesAMomentLaterWithTheStripHeight) {
  auto side = make();
  side->setBannerHeight(75);
  gameSends(R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})", 10);
  // Asked again before the answer: still one report.
  gameSends(R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})", 10.5);
  side->update(10.9);
  EXPECT_TRUE(replies_.empty());
  side->update(11.0);
  side->update(12.0);
  ASSERT_EQ(replies_.size(), 1u);

  json_error_t error;
  json_t* reply = json_loads(replies_[0].c_str(), 0, &error);
  ASSERT_NE(reply, nullptr) << replies_[0];
  EXPECT_STREQ(json_string_value(json_object_get(reply, "calling_method_name")), "returnFromBanner");
  // The height travels as text, under the same "bundleid" key that the request uses.
  EXPECT_STREQ(json_string_value(json_object_get(json_object_get(reply, "calling_method_params"), "bundleid")), "75");
  // json_loads gave this test its own reference, while the strings and inner objects read above
  // are borrowed and end with it.
  json_decref(reply);
}

TEST_F(DesktopJavaSideTest, StripShowsOnlyOnceABannerIsLoaded) {
  auto side = make();
  gameSends(R"({"calling_method_name":"showAd"})", 1);
  EXPECT_FALSE(side->bannerShown()) << "no banner was loaded yet";

  gameSends(R"({"calling_method_name":"loadAdMobBanner","calling_method_params":{"bundleid":"loadADMob"}})", 2);
  // One second after the request, so the banner counts as loaded from here on.
  side->update(3);
  gameSends(R"({"calling_method_name":"hideAd"})", 3);  // the bridge hides it after the report
  EXPECT_FALSE(side->bannerShown());
  gameSends(R"({"calling_method_name":"showAd"})", 4);
  EXPECT_TRUE(side->bannerShown());
  // No height was set in this test, so this is the default.
  EXPECT_EQ(side->shownBannerHeight(), 50);
  // A later resize changes the next report, not the banner already shown.
  side->setBannerHeight(80);
  EXPECT_EQ(side->shownBannerHeight(), 50);
  gameSends(R"({"calling_method_name":"hideAd"})", 5);
  EXPECT_FALSE(side->bannerShown());
}

// A card shown at 20 closes at 23. The request at 22 must not restart that time, so one second is
// left then and nothing is reported at 22.9.
TEST_F(DesktopJavaSideTest, InterstitialCardClosesByItselfAndReportsOnce) {
  auto side = make();
  gameSends(R"({"calling_method_name":"requestAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})", 20);
  ASSERT_TRUE(side->interstitialShown());
  // The overlay's close-report step asks for the next one while the card is still up: one card.
  gameSends(R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})", 22);
  EXPECT_DOUBLE_EQ(side->interstitialSecondsLeft(22), 1.0);
  side->update(22.9);
  EXPECT_TRUE(replies_.empty());
  side->update(23.0);
  EXPECT_FALSE(side->interstitialShown());
  // Well past the time a second card opened at 22 would have needed, so a wrongly queued one would
  // show up as a second reply.
  side->update(30);
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0], R"({"calling_method_name":"onCloseReturn"})");
}

TEST_F(DesktopJavaSideTest, ClosingTheCardReportsAtOnce) {
  auto side = make();
  gameSends(R"({"calling_method_name":"loadAdMobInterstitial","calling_method_params":{"bundleid":"loadADMob"}})", 5);
  // Closing by hand reports inside the call; no update is needed.
  side->closeInterstitial();
  EXPECT_FALSE(side->interstitialShown());
  ASSERT_EQ(replies_.size(), 1u);
  EXPECT_EQ(replies_[0], R"({"calling_method_name":"onCloseReturn"})");
  // Neither closing again nor passing the time at which the card would have closed by itself may
  // repeat the report.
  side->closeInterstitial();
  side->update(100);
  EXPECT_EQ(replies_.size(), 1u);
}

// Starts without a reply function, so the first report goes to the log; after setReply the next
// one goes to the function and the log stays as it was. The requests carry no parameters, so the
// card does not depend on them.
TEST_F(DesktopJavaSideTest, RepliesGoWhereTheyAreToldAndAreLoggedOtherwise) {
  std::vector<std::string> bridge;
  DesktopJavaSide side(setup_);
  gameSends(R"({"calling_method_name":"requestAdMobInterstitial"})", 1);
  side.closeInterstitial();
  ASSERT_EQ(log_.size(), 1u);
  EXPECT_NE(log_[0].find(R"({"calling_method_name":"onCloseReturn"})"), std::string::npos) << log_[0];

  side.setReply([&](const std::string& json) { bridge.push_back(json); });
  gameSends(R"({"calling_method_name":"requestAdMobInterstitial"})", 2);
  side.closeInterstitial();
  EXPECT_EQ(bridge.size(), 1u);
  EXPECT_EQ(log_.size(), 1u);
}

TEST_F(DesktopJavaSideTest, OtherTextChangesNothing) {
  auto side = make();
  // Covers text that is not JSON, a list instead of an object, a name that is not a string, no
  // name, an unknown name and an empty message.
  for (const char* text : {"not json", "[1,2]", R"({"calling_method_name":5})", R"({"calling_method_params":{}})",
                           R"({"calling_method_name":"somethingElse"})", ""}) {
    gameSends(text, 1);
  }
  engine::Trace::record("effect", R"({"calling_method_name":"requestAdMobInterstitial"})");  // not a message event
  // Late enough for a banner or card report started by mistake to have come out.
  side->update(50);
  EXPECT_TRUE(replies_.empty());
  EXPECT_FALSE(side->interstitialShown());
  EXPECT_FALSE(side->bannerShown());
}

// With the clock fixed, three files compete for one name: the existing file keeps it, and the two
// photos get "-2" and "-3".
TEST_F(DesktopJavaSideTest, SavePhotoCopiesUnderDatedNamesAndNeverReplacesAFile) {
  auto side = make();
  writeAll(root_ / "data" / "GalleryImageName.png", "first photo");
  fs::create_directories(root_ / "Pictures");
  // Someone's file already has this second's name.
  writeAll(root_ / "Pictures" / (expectedStem() + ".png"), "not ours");

  gameSends(R"({"calling_method_name":"savePhoto"})", 1);
  // The content has to change, because the same photo again would not be saved a second time.
  writeAll(root_ / "data" / "GalleryImageName.png", "second photo");
  // Called directly to get the path back, which a message cannot return.
  const std::string second = side->savePhoto();

  EXPECT_EQ(readAll(root_ / "Pictures" / (expectedStem() + ".png")), "not ours");
  EXPECT_EQ(readAll(root_ / "Pictures" / (expectedStem() + "-2.png")), "first photo");
  EXPECT_EQ(second, (root_ / "Pictures" / (expectedStem() + "-3.png")).string());
  EXPECT_EQ(readAll(second), "second photo");
  EXPECT_EQ(readAll(root_ / "data" / "GalleryImageName.png"), "second photo") << "the game's own file stays";
  bool logged = false;
  for (const auto& line : log_) logged = logged || line.find(second) != std::string::npos;
  EXPECT_TRUE(logged) << "the log says where the photo went";
}

// A photo is compared with the last one saved, not with all earlier ones. So first, first, second,
// second, first gives three files: the two immediate repeats are dropped, and the return to the
// first look is saved again.
TEST_F(DesktopJavaSideTest, TheSamePhotoAskedForAgainIsSavedOnce) {
  auto side = make();
  const fs::path photo = root_ / "data" / "GalleryImageName.png";
  writeAll(photo, "first look");
  gameSends(R"({"calling_method_name":"savePhoto"})", 1);
  gameSends(R"({"calling_method_name":"savePhoto"})", 3.2);  // the game's second ask
  writeAll(photo, "second look");
  gameSends(R"({"calling_method_name":"savePhoto"})", 5);
  gameSends(R"({"calling_method_name":"savePhoto"})", 7.2);
  writeAll(photo, "first look");  // the first look again, after another: a new picture
  gameSends(R"({"calling_method_name":"savePhoto"})", 9);

  std::vector<std::string> saved;
  for (const auto& entry : fs::directory_iterator(root_ / "Pictures")) saved.push_back(readAll(entry.path()));
  // Directory order is unspecified, so the contents are sorted before comparing.
  std::sort(saved.begin(), saved.end());
  EXPECT_EQ(saved, (std::vector<std::string>{"first look", "first look", "second look"}));
  EXPECT_EQ(side->savePhoto(), (root_ / "Pictures" / (expectedStem() + "-3.png")).string())
      << "a repeat answers with the file that holds it";
}

// An absent photo and an empty one are treated alike: nothing is saved.
TEST_F(DesktopJavaSideTest, SavePhotoWithoutAPhotoWritesNothing) {
  auto side = make();
  EXPECT_EQ(side->savePhoto(), "");
  writeAll(root_ / "data" / "GalleryImageName.png", "");
  gameSends(R"({"calling_method_name":"savePhoto"})", 1);
  // The folder itself may exist, as long as it is empty.
  EXPECT_FALSE(fs::exists(root_ / "Pictures") && !fs::is_empty(root_ / "Pictures"));
  EXPECT_FALSE(log_.empty());
}

TEST_F(DesktopJavaSideTest, SavePhotoIntoAFolderThatCannotBeMadeWritesNothing) {
  writeAll(root_ / "blocker", "a file where the folder should be");
  // The parent of this path is a regular file, so the folder cannot be created. It is set before
  // make(), which hands the setup over.
  setup_.picturesFolder = (root_ / "blocker" / "Pictures").string();
  auto side = make();
  writeAll(root_ / "data" / "GalleryImageName.png", "photo");
  EXPECT_EQ(side->savePhoto(), "");
  // The file in the way must survive the failed attempt.
  EXPECT_EQ(readAll(root_ / "blocker"), "a file where the folder should be");
}

// A host that keeps photos its own way (the browser's download) gets the photo and the dated
// name; the pictures folder is left alone, and without a photo it is not asked.
TEST_F(DesktopJavaSideTest, SavePhotoHandsThePhotoToTheHostsOwnKeeper) {
  std::vector<std::pair<std::string, std::string>> kept;
  setup_.keepPhoto = [&](const std::string& photo, const std::string& stem) {
    // The photo is read during the call, so the test records what the file held when the keeper
    // was asked.
    kept.emplace_back(readAll(photo), stem);
    return std::string("offered");
  };
  auto side = make();
  EXPECT_EQ(side->savePhoto(), "");
  EXPECT_TRUE(kept.empty());
  writeAll(root_ / "data" / "GalleryImageName.png", "photo");
  gameSends(R"({"calling_method_name":"savePhoto"})", 1);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(kept[0].first, "photo");
  // The plain stem, without extension or number: naming the final file is left to the keeper.
  EXPECT_EQ(kept[0].second, expectedStem());
  // The keeper's own answer is passed on as the result of savePhoto.
  EXPECT_EQ(side->savePhoto(), "offered");
  EXPECT_FALSE(fs::exists(root_ / "Pictures"));
}

}  // namespace
}  // namespace host
