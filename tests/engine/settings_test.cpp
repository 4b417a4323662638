// The settings store: defaults, persistence, bad files, write-behind and safe writes.
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <jansson.h>

#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/settings.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using tovarin::testing::EngineTest;
using tovarin::testing::readText;
using tovarin::testing::TemporaryFolder;
using tovarin::testing::writeText;

// Gives each test an empty folder of its own and a captured log. The store itself is a single
// shared instance, so a test that wants to read from disk has to go through restart().
class SettingsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A fatal failure in SetUp makes the test framework skip the test body, so no test opens the
    // store on an empty path.
    ASSERT_FALSE(folder.path().empty());
    captureLog();
  }
  static SettingsStore& settings() { return SettingsStore::instance(); }
  // What a new run of the game would find: the store opened afresh on the same folder.
  void restart() {
    // Without clear() the reopened store could answer from memory, since opening again keeps
    // unwritten changes, and a persistence check would prove nothing.
    settings().clear();
    settings().open(folder.path());
  }
  std::string file() const { return folder.file("settings.json"); }

  TemporaryFolder folder;
};

TEST_F(SettingsTest, ReadsGiveTheirDefaultForMissingKeysAndWrongTypes) {
  writeText(file(), R"({"flag": "yes", "count": 2.5, "name": 7, "big": 12, "on": true, "text": "hi"})");
  settings().open(folder.path());
  EXPECT_TRUE(logLines.empty());
  EXPECT_TRUE(settings().getBool("missing", true));
  EXPECT_EQ(settings().getInteger("missing", 42), 42);
  EXPECT_EQ(settings().getString("missing", "fallback"), "fallback");
  // Asked twice with opposite defaults: a store that converted "yes" to a boolean would give the
  // same answer both times and fail one of the checks.
  EXPECT_FALSE(settings().getBool("flag"));
  EXPECT_TRUE(settings().getBool("flag", true));
  // 2.5 must give the default of -1, not a truncated 2. In the same way the true under "on" gives
  // 5 below, not 1.
  EXPECT_EQ(settings().getInteger("count", -1), -1);
  EXPECT_EQ(settings().getString("name", "n"), "n");
  EXPECT_EQ(settings().getInteger("on", 5), 5);
  EXPECT_EQ(settings().getInteger("big"), 12);
  EXPECT_TRUE(settings().getBool("on"));
  EXPECT_EQ(settings().getString("text"), "hi");
}

TEST_F(SettingsTest, ValuesSurviveARestart) {
  settings().open(folder.path());
  settings().setBool("music", false);
  // Nine billion does not fit in 32 bits, so a narrower type anywhere between setter and file
  // would change it.
  settings().setInteger("stars", 9000000000);
  // The explicit length of 5 keeps the NUL and what follows it; built from the bare literal, the
  // string would end after "Ma".
  settings().setString("name", std::string("Ma\0ra", 5));
  settings().setString("greeting", "añoranza");
  EXPECT_TRUE(settings().flush());
  restart();
  EXPECT_TRUE(settings().has("music"));
  EXPECT_FALSE(settings().getBool("music", true));
  EXPECT_EQ(settings().getInteger("stars"), 9000000000);
  EXPECT_EQ(settings().getString("name"), std::string("Ma\0ra", 5));
  EXPECT_EQ(settings().getString("greeting"), "añoranza");
  EXPECT_TRUE(logLines.empty());
}

TEST_F(SettingsTest, OpeningAgainKeepsChangesNotWrittenYet) {
  settings().open(folder.path());
  settings().setInteger("level", 3);
  // There is no clear() and no flush before this second open, so the 3 exists only in memory and a
  // plain reread of the folder would lose it.
  settings().open(folder.path());
  EXPECT_EQ(settings().getInteger("level"), 3);
}

TEST_F(SettingsTest, TextThatIsNotUtf8IsRefusedWithALogLineAndKeepsTheOldValue) {
  settings().open(folder.path());
  settings().setString("name", "Mara");
  // The first name must be on disk before the refused calls; otherwise the store would still be
  // dirty from it and the dirty() check below could not hold.
  ASSERT_TRUE(settings().flushAndWait());
  settings().setString("name", "Ma\xff" "ra");
  // The byte c3 opens a two-byte sequence but a space follows, so here it is the key that is not
  // UTF-8. Each of the two refused calls logs one line.
  settings().setInteger("bad \xc3 key", 3);
  EXPECT_EQ(logLines.size(), 2u);
  EXPECT_EQ(settings().getString("name"), "Mara");
  EXPECT_FALSE(settings().dirty()) << "nothing changed, nothing to write";
  restart();
  EXPECT_EQ(settings().getString("name"), "Mara");
}

TEST_F(SettingsTest, ACorruptFileGivesDefaultsAndOneLogLine) {
  struct Case {
    const char* name;
    std::string content;
  };
  // The array and the number are valid JSON but not objects, and they must be turned down just
  // like text that does not parse.
  const std::vector<Case> cases = {
      {"garbage", "\x01\xff not json at all \x7f"},
      {"truncated", R"({"music": true, "stars": 1)"},
      {"an array", R"([{"music": true}])"},
      {"a number", "17"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the log and the store are emptied each time; otherwise the
    // count of one line would include earlier cases.
    logLines.clear();
    settings().clear();
    writeText(file(), c.content);
    settings().open(folder.path());
    EXPECT_EQ(logLines.size(), 1u);
    EXPECT_FALSE(settings().getBool("music"));
    // Nothing is salvaged from a damaged file: the truncated case holds a readable "stars" of 1,
    // yet the default of 5 is returned.
    EXPECT_EQ(settings().getInteger("stars", 5), 5);
    // Writing works afterwards and replaces the bad file with a good one.
    settings().setInteger("stars", 2);
    EXPECT_TRUE(settings().flush());
    restart();
    EXPECT_EQ(settings().getInteger("stars"), 2);
    // Still one line after the restart, which shows that the rewritten file was opened without a
    // new complaint.
    EXPECT_EQ(logLines.size(), 1u);
  }
}

TEST_F(SettingsTest, AnUnreadableSettingsPathIsLoggedNotIgnored) {
  // A folder under the file's name exists but cannot be read as a file. That earns a log line,
  // whereas a file that does not exist yet, as on a first run, is opened silently.
  std::filesystem::create_directory(file());  // not a file at all
  settings().open(folder.path());
  EXPECT_EQ(logLines.size(), 1u);
  EXPECT_FALSE(settings().has("music"));
}

TEST_F(SettingsTest, ManyWritesInOneFrameWriteTheFileOnceAtTheEndOfTheFrame) {
  settings().open(folder.path());
  auto scene = startScene();
  std::string seenDuringTheFrame;
  scene->scheduleOnce("save", 0, [&] {
    for (int i = 0; i < 20; ++i) settings().setInteger("key" + std::to_string(i), i);
    settings().setBool("music", true);
    // Read inside the callback, after 21 changes in the same frame. The expected "<missing>" shows
    // that no setter writes to disk by itself.
    seenDuringTheFrame = readText(file());
  });
  advanceFrames(1);
  EXPECT_EQ(seenDuringTheFrame, "<missing>");
  EXPECT_EQ(settings().writeCount(), 1);
  EXPECT_TRUE(settings().flushAndWait());
  EXPECT_FALSE(settings().dirty());
  advanceFrames(5);  // nothing new: nothing written
  EXPECT_EQ(settings().writeCount(), 1);
  restart();
  EXPECT_EQ(settings().getInteger("key19"), 19);
  EXPECT_TRUE(settings().getBool("music"));
}

TEST_F(SettingsTest, StoppingTheFrameLoopWritesPendingChanges) {
  settings().open(folder.path());
  startScene();
  settings().setBool("music", false);
  SceneController::instance().stopFrameLoop();
  // No frame has been advanced since the change, so this one write must come from stopping the
  // loop.
  EXPECT_EQ(settings().writeCount(), 1);
  // Changes made in the background still reach the disk.
  settings().setInteger("stars", 4);
  advanceFrames(1);
  EXPECT_EQ(settings().writeCount(), 2);
  restart();
  EXPECT_FALSE(settings().getBool("music", true));
  EXPECT_EQ(settings().getInteger("stars"), 4);
}

TEST_F(SettingsTest, AFailedWriteLeavesTheOldFileReportsFalseAndTriesAgain) {
  settings().open(folder.path());
  settings().setInteger("stars", 1);
  ASSERT_TRUE(settings().flushAndWait());
  const std::string before = readText(file());

  // The file cannot be replaced: its name is taken by a folder with something in it.
  std::filesystem::rename(file(), folder.file("saved.json"));
  std::filesystem::create_directory(file());
  // The file inside matters: an empty folder is easier to remove or replace, while one with
  // content makes the replacement fail. Its text is checked later to show that the failed write
  // left it alone.
  writeText(folder.file("settings.json/keep"), "x");
  settings().setInteger("stars", 2);
  EXPECT_FALSE(settings().flushAndWait());
  // The store stays dirty after a failure; this is what makes later frames try again without
  // another set call.
  EXPECT_TRUE(settings().dirty());
  EXPECT_EQ(readText(folder.file("settings.json/keep")), "x");
  EXPECT_EQ(readText(folder.file("saved.json")), before);
  // Only the blocking folder and the saved copy may remain, so a failed write has to remove any
  // temporary file it made.
  for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
    EXPECT_TRUE(entry.path().filename() == "settings.json" || entry.path().filename() == "saved.json")
        << "left behind: " << entry.path();

  // Every frame tries again; the log says so once, not every frame.
  startScene();
  advanceFrames(10);
  EXPECT_EQ(logLines.size(), 1u);
  std::filesystem::remove_all(file());
  // Success depends on another thread, so the loop polls instead of expecting it after a fixed
  // number of frames. The limit of 500 rounds, each sleeping 2 ms, ends the test after roughly a
  // second of sleep if the write never succeeds.
  for (int frame = 0; frame < 500 && settings().dirty(); ++frame) {
    advanceFrames(1);
    ::usleep(2000);  // the writer's turn
  }
  EXPECT_FALSE(settings().dirty());
  restart();
  EXPECT_EQ(settings().getInteger("stars"), 2);
}

TEST_F(SettingsTest, AFailedWriteIntoAReadOnlyFolderLeavesTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "root ignores folder modes";
  settings().open(folder.path());
  settings().setInteger("stars", 1);
  ASSERT_TRUE(settings().flushAndWait());
  const std::string before = readText(file());
  ::chmod(folder.path().c_str(), 0500);
  settings().setInteger("stars", 2);
  // Mode 0500 forbids creating or renaming entries in the folder. This is an EXPECT so that the
  // test goes on to restore 0700 even on failure; otherwise the temporary folder could not be
  // emptied.
  EXPECT_FALSE(settings().flushAndWait());
  ::chmod(folder.path().c_str(), 0700);
  EXPECT_EQ(readText(file()), before);
}

// A reader of the file beside a game that saves a setting many times a frame's length: every
// read finds one whole version, never an older one after a newer, and after a flush the last.
TEST_F(SettingsTest, TheFileIsAlwaysOneWholeVersionInOrderAndTheLastWinsAfterAFlush) {
  settings().open(folder.path());
  settings().setString("padding", std::string(64 * 1024, 'x'));  // long enough to be read mid-write
  std::atomic<bool> done{false};
  std::atomic<int> reads{0}, bad{0}, backwards{0};
  std::thread reader([&] {
    // Starts below the first round, 0, so the first version read does not count as a step
    // backwards.
    json_int_t newest = -1;
    while (!done.load()) {
      const std::string text = readText(file());
      // Until the first write lands there is no file, which is not an error and counts neither as
      // a read nor as bad.
      if (text == "<missing>") continue;
      json_error_t error;
      json_t* root = json_loadb(text.data(), text.size(), 0, &error);
      json_t* round = root ? json_object_get(root, "round") : nullptr;
      // The check accepts a null pointer, so text that does not parse and an object without an
      // integer "round" both count as bad. Since "round" is set before the first flush, every
      // version written has one.
      if (!json_is_integer(round)) {
        ++bad;
      } else {
        // Strictly less, because reading the same version twice in a row is normal.
        if (json_integer_value(round) < newest) ++backwards;
        newest = json_integer_value(round);
        ++reads;
      }
      // Releases the whole document; "round" is a borrowed reference and must not be released
      // separately. A null root is accepted.
      json_decref(root);
    }
  });
  constexpr int kRounds = 3000;
  for (int round = 0; round < kRounds; ++round) {
    settings().setInteger("round", round);
    settings().flush();
  }
  // Kept as an EXPECT because the reader is still running: a fatal check would return before
  // join(), and destroying a joinable thread ends the program.
  EXPECT_TRUE(settings().flushAndWait());
  EXPECT_FALSE(settings().dirty());
  done = true;
  reader.join();
  EXPECT_EQ(bad.load(), 0) << "a read found a half-written file";
  EXPECT_EQ(backwards.load(), 0) << "an older version replaced a newer one";
  // Without at least one good read, the two zero counts above would prove nothing.
  EXPECT_GT(reads.load(), 0);
  restart();
  EXPECT_EQ(settings().getInteger("round", -1), kRounds - 1);
}

}  // namespace
