// The promotion fetch against a loopback server: lists into the settings, images into the
// writable folder, and every way the server can fail.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/files.h"
#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "promotion/promotion.h"
#include "promotion_network.h"

using engine::SettingsStore;
using test_support::TestHttpServer;
using Answer = TestHttpServer::Answer;

namespace {

const char* kExitPath = Promotion::kExitListPath;
const char* kStartPath = Promotion::kStartListPath;

// An empty address leaves the img element in place but with nothing in it, which is how the tests
// serve an exit list that has no picture to fetch.
std::string exitList(const std::string& imageUrl) {
  return "<ids>com.quorviks.one,com.quorviks.two,com.quorviks.three,com.quorviks.four</ids><img>" + imageUrl + "</img>";
}

// Fields are parted by "|", and `timing` may carry several of them at once, such as
// "useCase=2|load=5|show=1". An empty image address leaves "newImg=" or "adImg=" without a value,
// so that picture is not fetched.
std::string startList(const std::string& timing, const std::string& newImage, const std::string& adImage) {
  return "first=on|second=off|" + timing + "|ids=com.quorviks.one|newImg=" + newImage + "|adId=com.quorviks.ad|adImg=" +
         adImage;
}

std::size_t count(const std::vector<std::string>& paths, const std::string& path) {
  std::size_t n = 0;
  for (const auto& p : paths) n += p == path;
  return n;
}

// Works as a wait only when both keys start out as "NULL"; with older text in them it would be
// true before anything had arrived.
bool listsStored() {
  auto& store = SettingsStore::instance();
  return store.getString("rulesMetaResponce") != "NULL" && store.getString("rulesExitMetaResponce") != "NULL";
}

// Time of the first trace event `kind` `detail`, or -1.
double timeOf(const harness::GameDriver& driver, const std::string& kind, const std::string& detail) {
  for (const auto& event : driver.events())
    if (event.kind == kind && event.detail == detail) return event.time;
  return -1;
}

}  // namespace

TEST_F(PromotionNetwork, StartListWithoutImagesSetsTheTimingAndDownloadsNothing) {
  server_.writeFile(kExitPath, exitList(""));
  server_.writeFile(kStartPath, startList("useCase=2|load=5|show=1", "", ""));
  auto& driver = start(false);
  auto& store = SettingsStore::instance();
  resetPromotionState();
  // The 9s differ from the 2, 5 and 1 in the served list, so the values checked below can have
  // come from that list alone. They are written after the reset so that it cannot undo them.
  store.setInteger("useCase", 9);
  store.setInteger("load", 9);
  store.setInteger("show", 9);

  Promotion::instance().callForLinks();
  ASSERT_TRUE(driver.advanceUntil(listsStored, 5));

  EXPECT_EQ(store.getInteger("useCase"), 2);
  EXPECT_EQ(store.getInteger("load"), 5);
  EXPECT_EQ(store.getInteger("show"), 1);
  EXPECT_EQ(text("rulesMetaResponce"), startList("useCase=2|load=5|show=1", "", ""));
  for (auto image : {Promotion::Image::Exit, Promotion::Image::Ad, Promotion::Image::New})
    EXPECT_FALSE(Promotion::instance().downloadStarted(image));
  for (const char* key : {"exitImagePath", "adImagePath", "newImagePath"}) EXPECT_EQ(text(key), "NULL") << key;
  // The flag is true although there was no picture to fetch, so it does not tell that images have
  // arrived.
  EXPECT_TRUE(store.getBool("laodingImages"));
  const auto paths = server_.requestedPaths();
  // The total matters as much as the two counts below: one request for each list adds up to 2,
  // which leaves no room for an image request.
  EXPECT_EQ(paths.size(), 2u);
  EXPECT_EQ(count(paths, kExitPath), 1u);
  EXPECT_EQ(count(paths, kStartPath), 1u);
}

TEST_F(PromotionNetwork, SplashDownloadsTheThreeImagesOnceUnderTheirNames) {
  const std::string exitPicture = servePicture("/img/e.png", 30, 20);
  const std::string adPicture = servePicture("/img/a.png", 20, 30);
  const std::string newPicture = servePicture("/img/n.png", 10, 10);
  server_.answer("/img/n.png", Answer::Unsized);  // whole, though no length said so
  server_.writeFile(kExitPath, exitList(server_.url("/img/e.png")));
  server_.writeFile(kStartPath, startList("useCase=3|load=4|show=2", server_.url("/img/n.png"), server_.url("/img/a.png")));
  auto& driver = start(true);
  auto& store = SettingsStore::instance();

  // Nothing here calls callForLinks, since the splash does the asking. exists() is tested first so
  // that the wait does not reach for the instance before the splash has used it.
  ASSERT_TRUE(driver.advanceUntil([] { return Promotion::exists() && Promotion::instance().finishedDownloads() == 3; }, 5));
  const std::string folder = driver.host().dataDir();
  struct Expected {
    const char* file;
    const std::string& content;
    const char* pathKey;
    const char* flag;
  };
  // The rows tie an image to its fixed local name, whatever the server calls it: "/img/e.png" must
  // end up as "exitImage.png". They hold the picture bytes by reference, which is fine as those
  // strings outlive the loop.
  for (const Expected& e : {Expected{"exitImage.png", exitPicture, "exitImagePath", "downloadExitImageComplete"},
                            Expected{"adImage.png", adPicture, "adImagePath", "downloadAdImageComplete"},
                            Expected{"newImage.png", newPicture, "newImagePath", "downloadThumbImageComplete"}}) {
    SCOPED_TRACE(e.file);
    EXPECT_EQ(engine::readFile(folder + "/" + e.file).value_or("(none)"), e.content);
    EXPECT_EQ(text(e.pathKey), folder + "/" + e.file);
    // Written true on arrival and false again at once.
    EXPECT_FALSE(store.getBool(e.flag, true));
  }
  EXPECT_TRUE(store.getBool("laodingImages"));
  EXPECT_EQ(store.getInteger("useCase"), 3);
  EXPECT_EQ(store.getInteger("load"), 4);
  EXPECT_EQ(store.getInteger("show"), 2);
  EXPECT_EQ(text("rulesExitMetaResponce"), exitList(server_.url("/img/e.png")));

  // Every later call fetches the lists again, never the images.
  const std::size_t before = server_.requestedPaths().size();
  Promotion::instance().callForLinks();
  // The wait ends when the two requests reach the server, not when their answers are handled. The
  // half second after it gives the answers time to come in and to start a download, if one were
  // going to start.
  ASSERT_TRUE(driver.advanceUntil([&] { return server_.requestedPaths().size() >= before + 2; }, 5));
  driver.advance(0.5);
  const auto paths = server_.requestedPaths();
  for (const char* image : {"/img/e.png", "/img/a.png", "/img/n.png"}) EXPECT_EQ(count(paths, image), 1u) << image;
  EXPECT_EQ(count(paths, kStartPath), 2u);
  EXPECT_EQ(Promotion::instance().finishedDownloads(), 3);
}

TEST_F(PromotionNetwork, FailingListsKeepTheStoredTextAndTheSplashGoesOnOnTime) {
  struct Case {
    const char* name;
    // Sets the server up and returns the base URL to use.
    std::function<std::string(TestHttpServer&)> prepare;
  };
  // The lists served here are well formed and say useCase=3, so if one were accepted in spite of
  // the failure, the check for 2 further down would catch it.
  auto answering = [](Answer how) {
    return [how](TestHttpServer& server) {
      server.writeFile(kExitPath, exitList(server.url("/img/e.png")));
      server.writeFile(kStartPath, startList("useCase=3|load=3|show=3", "", ""));
      server.answer(kExitPath, how);
      server.answer(kStartPath, how);
      return server.url("");
    };
  };
  // The cases share one server, so the answer kind left by an earlier case must be set back to
  // File. Otherwise "not text" would still get the garbage answer and its body would never be
  // tried.
  auto serving = [](const std::string& body) {
    return [body](TestHttpServer& server) {
      server.answer(kExitPath, Answer::File);
      server.answer(kStartPath, Answer::File);
      server.writeFile(kExitPath, body);
      server.writeFile(kStartPath, body);
      return server.url("");
    };
  };
  // The last two cases are answered in full and fail by their content: bytes that are not valid
  // text, and a body one byte over kListLimit.
  const std::vector<Case> cases = {
      {"not found", answering(Answer::NotFound)},
      {"server error", answering(Answer::ServerError)},
      {"slow body", answering(Answer::SlowBody)},
      {"cut body", answering(Answer::CutBody)},
      {"garbage", answering(Answer::Garbage)},
      {"refused", [](TestHttpServer&) { return TestHttpServer::refusedUrl(""); }},
      {"not text", serving("useCase=\xff\xfe|load=\x80")},
      {"too large", serving(std::string(Promotion::kListLimit + 1, 'x'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& driver = start(true, c.prepare(server_));
    auto& store = SettingsStore::instance();
    // The splash has been built and has asked; nothing can have answered yet.
    ASSERT_TRUE(driver.advanceUntil([] { return engine::SceneController::instance().incomingScene() != nullptr; }, 2));
    // Text is planted in both keys so that two faults can be told apart: a list wrongly stored
    // would replace it, and one wrongly cleared would read "NULL".
    store.setString("rulesExitMetaResponce", "kept exit list");
    store.setString("rulesMetaResponce", "kept start list");

    // The default of true makes an absent flag count as not yet settled, so the wait needs a false
    // that was really written. The pending count then makes sure that both requests have ended,
    // not just the first.
    ASSERT_TRUE(driver.advanceUntil(
        [&] { return !store.getBool("laodingImages", true) && engine::HttpClient::instance().pendingCount() == 0; }, 4));
    EXPECT_EQ(text("rulesExitMetaResponce"), "kept exit list");
    EXPECT_EQ(text("rulesMetaResponce"), "kept start list");
    EXPECT_EQ(store.getInteger("useCase"), 2);

    ASSERT_TRUE(driver.waitForScene("MainMenu", 10));
    // The same time is expected for quick failures and for slow ones, which shows that the splash
    // does not wait for the lists: the menu must come between 6.33 and 6.47 s.
    EXPECT_NEAR(timeOf(driver, "scene", "MainMenu"), 6.4, 0.07);
    EXPECT_TRUE(filesStartingWith("exitImage.png").empty());
  }
}

// The start list names no image, so the exit picture is the one download and is sure to be the
// first to end. A failed download still adds to finishedDownloads, which is why the test can wait
// for 1.
TEST_F(PromotionNetwork, FailedImageDownloadLeavesNoFileAndClearsTheFirstList) {
  const std::string exitText = exitList(server_.url("/img/e.png"));
  const std::string startText = startList("useCase=2|load=5|show=1", "", "");
  const std::string picture = servePicture("/img/whole.png", 64, 64);
  struct Case {
    const char* name;
    Answer how;
    std::string body;
  };
  // CutBody can be noticed from the announced length. The last case sends half a picture with no
  // length at all, so the content itself has to show that it is incomplete.
  const std::vector<Case> cases = {
      {"not found", Answer::NotFound, picture},
      {"server error", Answer::ServerError, picture},
      {"cut short of its length", Answer::CutBody, picture},
      {"stalled", Answer::SlowBody, picture},
      // Whole answers whose body is no picture: they must not lie under a ".png" name.
      {"not a PNG", Answer::File, "<html>no pictures here</html>"},
      {"PNG cut short, no length", Answer::Unsized, picture.substr(0, picture.size() / 2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer how = c.how;
    server_.writeFile("/img/e.png", c.body);
    server_.writeFile(kExitPath, exitText);
    server_.writeFile(kStartPath, startText);
    server_.answer("/img/e.png", how);
    auto& driver = start(false);
    resetPromotionState();
    Promotion::instance().callForLinks();

    ASSERT_TRUE(driver.advanceUntil([] { return Promotion::instance().downloadStarted(Promotion::Image::Exit); }, 5));
    driver.advance(0.2);
    // Whatever has come so far is not under the image's name.
    EXPECT_FALSE(std::filesystem::exists(driver.host().dataDir() + "/exitImage.png"));
    ASSERT_TRUE(driver.advanceUntil([] { return Promotion::instance().finishedDownloads() == 1; }, 5));

    EXPECT_TRUE(filesStartingWith("exitImage.png").empty());
    // The first download to end failed: the exit list goes.
    EXPECT_EQ(text("rulesExitMetaResponce"), "NULL");
    EXPECT_FALSE(SettingsStore::instance().getBool("downloadExitImageComplete", true));
    // The start list has its own request and may arrive after the image has failed, hence the
    // wait. Its text must be stored in full, since this failure clears the exit list alone.
    EXPECT_TRUE(driver.advanceUntil([&] { return text("rulesMetaResponce") == startText; }, 5));
  }
}

// The order of the downloads is forced: the exit picture must have ended well before the start
// list names an ad image, so that the missing ad image is the second to end. The exit picture is
// not fetched again on the second call, so the count goes from 1 to 2 by the ad image alone.
TEST_F(PromotionNetwork, SecondDownloadToEndFailingClearsTheStartList) {
  const std::string exitText = exitList(server_.url("/img/e.png"));
  servePicture("/img/e.png", 8, 8);
  server_.writeFile(kExitPath, exitText);
  server_.writeFile(kStartPath, startList("useCase=2|load=5|show=1", "", ""));
  auto& driver = start(false);
  resetPromotionState();
  Promotion::instance().callForLinks();
  ASSERT_TRUE(driver.advanceUntil([] { return Promotion::instance().finishedDownloads() == 1; }, 5));

  server_.writeFile(kStartPath, startList("useCase=2|load=5|show=1", "", server_.url("/img/missing.png")));
  Promotion::instance().callForLinks();
  ASSERT_TRUE(driver.advanceUntil([] { return Promotion::instance().finishedDownloads() == 2; }, 5));
  EXPECT_EQ(text("rulesMetaResponce"), "NULL");
  EXPECT_FALSE(SettingsStore::instance().getBool("downloadAdImageComplete", true));
  // The failure must not touch the other list: the exit list fetched by the second call is stored
  // as usual.
  EXPECT_TRUE(driver.advanceUntil([&] { return text("rulesExitMetaResponce") == exitText; }, 5));
  EXPECT_TRUE(filesStartingWith("adImage.png").empty());
}

// A server that sends a byte now and then: every scene entry asks for the lists, but while one
// fetch of a list is open no other starts, and the deadline closes it.
TEST_F(PromotionNetwork, ATricklingServerGetsOneRequestPerListUntilTheDeadlineEndsIt) {
  // Nine calls 0.1 s apart take 0.9 s, which stays inside the 1.5 s deadline, so the first fetch
  // of each list is still open when the requests are counted.
  Promotion::setListDeadline(1.5);
  server_.answer(kExitPath, Answer::Trickle);
  server_.answer(kStartPath, Answer::Trickle);
  auto& driver = start(false);
  resetPromotionState();
  auto& promotion = Promotion::instance();
  int panelAnswers = 0;
  // Starts as true so that the false expected later can only have been set by the callback.
  bool panelHeardAnAnswer = true;
  for (int scene = 0; scene < 9; ++scene) {
    promotion.callForLinks();
    driver.advance(0.1);
  }
  // The more-apps panel's own ask joins the fetch under way.
  promotion.fetchStartList([&](bool answered) {
    ++panelAnswers;
    panelHeardAnAnswer = answered;
  });
  EXPECT_TRUE(promotion.exitListInFlight());
  EXPECT_TRUE(promotion.startListInFlight());
  EXPECT_EQ(count(server_.requestedPaths(), kExitPath), 1u);
  EXPECT_EQ(count(server_.requestedPaths(), kStartPath), 1u);

  ASSERT_TRUE(driver.advanceUntil([&] { return !promotion.exitListInFlight() && !promotion.startListInFlight(); }, 5));
  EXPECT_EQ(panelAnswers, 1);
  EXPECT_FALSE(panelHeardAnAnswer);
  EXPECT_FALSE(SettingsStore::instance().getBool("laodingImages", true));

  // Once it has ended, the next scene asks again for both (the two requests may arrive in either order).
  promotion.callForLinks();
  // Waiting for both counts allows for either order of arrival. They are compared again afterwards
  // so that a failure shows the numbers.
  EXPECT_TRUE(driver.advanceUntil([&] {
    return count(server_.requestedPaths(), kStartPath) == 2 && count(server_.requestedPaths(), kExitPath) == 2;
  }, 2));
  EXPECT_EQ(count(server_.requestedPaths(), kStartPath), 2u);
  EXPECT_EQ(count(server_.requestedPaths(), kExitPath), 2u);
}

// A server that cannot be reached is the normal case off line: its failures are detail lines,
// logged only when asked for (the runner's --verbose or --trace).
TEST_F(PromotionNetwork, AnUnreachableServerIsLoggedOnlyWithDetailLogging) {
  std::vector<std::string> lines;
  // Puts the log sink and the detail setting back in its destructor, so they are restored even
  // when an ASSERT leaves the test early. It must be declared after `lines`, because the sink
  // writes into that vector and has to go first.
  struct Capture {
    explicit Capture(std::vector<std::string>& into) {
      engine::setLogSink([&into](const std::string& line) { into.push_back(line); });
    }
    ~Capture() {
      engine::setDetailLogging(false);
      engine::setLogSink({});
    }
  } capture(lines);
  for (bool detail : {false, true}) {
    SCOPED_TRACE(detail ? "detail on" : "detail off");
    lines.clear();
    // Set before the game starts, so that lines logged during the start are held to the same rule.
    engine::setDetailLogging(detail);
    auto& driver = start(false, TestHttpServer::refusedUrl(""));
    resetPromotionState();
    Promotion::instance().callForLinks();
    ASSERT_TRUE(driver.advanceUntil([] { return engine::HttpClient::instance().pendingCount() == 0; }, 5));
    std::size_t failures = 0;
    // rfind with position 0 matches at the start of the line alone, so this counts lines that
    // begin with the prefix. Two lists refused give 2 with detail on and 0 with it off.
    for (const auto& line : lines) failures += line.rfind("http: GET ", 0) == 0;
    EXPECT_EQ(failures, detail ? 2u : 0u);
    // Also rules out other lines: with detail off the log must be empty, and with it on it holds
    // the two failures and nothing else.
    EXPECT_EQ(lines.size(), failures);
  }
}
