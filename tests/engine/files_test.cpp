// Files written through a temporary name, and what a killed game leaves in its writable folder.
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

#include "engine/files.h"
#include "engine/settings.h"
#include "engine/texture.h"
#include "support/engine_fixture.h"

namespace {

using namespace engine;
using tovarin::testing::EngineTest;
using tovarin::testing::TemporaryFolder;
using tovarin::testing::writeText;

constexpr const char* kPhoto = "GalleryImageName.png";

std::set<std::string> namesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// A game that saves its settings and its photo over and over until it is killed; it says so
// through `ready` once both files are whole on disk.
[[noreturn]] void writeUntilKilled(const std::string& folder, int ready) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives a test that failed before the kill
  SettingsStore& settings = SettingsStore::instance();
  settings.open(folder);
  Image photo = tovarin::testing::plainImage(512, 512, {200, 120, 40, 255});
  const std::string padding(256 * 1024, 'x');  // long enough that a kill lands mid-write
  for (int round = 0; round < 100000; ++round) {
    settings.setInteger("round", round);
    settings.setString("padding", padding);
    photo.pixels[static_cast<std::size_t>(round % (512 * 512)) * 4] = static_cast<uint8_t>(round);
    if (!settings.flushAndWait() || !writePng(folder + "/" + kPhoto, photo)) ::_exit(2);
    if (round == 0 && ::write(ready, "!", 1) != 1) ::_exit(3);
  }
  ::_exit(0);
}

class FilesAfterAKill : public EngineTest {
 protected:
  TemporaryFolder folder;
};

TEST_F(FilesAfterAKill, TheNextStartFindsWholeFilesAndNoTemporaries) {
  ASSERT_FALSE(folder.path().empty());
  // Left by an earlier version, which named its temporaries after the process, and by a
  // download cut short; a file of the folder that only looks alike stays.
  const std::set<std::string> stale = {"settings.json.tmp4242", "GalleryImageName.png.tmp17",
                                       "exitImage.png.download-a1B2c3"};
  for (const std::string& name : stale) writeText(folder.file(name), "half");
  writeText(folder.file("notes.tmp.txt"), "kept");

  for (int kill = 0; kill < 5; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t game = ::fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      ::close(ready[0]);
      writeUntilKilled(folder.path(), ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    // Killed in the middle of a write: of the settings, then of the photo, and so on.
    const std::string writing = kill % 2 ? std::string(kPhoto) + ".tmp" : std::string("settings.json.tmp");
    bool caught = false;
    for (int look = 0; started && look < 100000 && !caught; ++look) {
      for (const std::string& name : namesIn(folder.path()))
        if (name.rfind(writing, 0) == 0 && !stale.count(name)) caught = true;
      if (!caught) ::usleep(20);
    }
    ::kill(game, SIGKILL);
    int status = 0;
    ::waitpid(game, &status, 0);
    ::close(ready[0]);
    ASSERT_TRUE(started) << "the game wrote nothing";
    ASSERT_TRUE(caught) << "never seen writing " << writing;
    ASSERT_TRUE(WIFSIGNALED(status));
    // However often it is killed, each file has at most its one temporary.
    const std::set<std::string> ours = {"settings.json", "settings.json.tmp", kPhoto, "GalleryImageName.png.tmp",
                                        "notes.tmp.txt"};
    for (const std::string& name : namesIn(folder.path())) EXPECT_TRUE(ours.count(name) || stale.count(name)) << name;
  }

  // The next start.
  Files::instance().setWritableFolder(folder.path());
  SettingsStore::instance().clear();
  SettingsStore::instance().open(folder.path());

  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"settings.json", kPhoto, "notes.tmp.txt"}));
  EXPECT_GE(SettingsStore::instance().getInteger("round", -1), 0);
  EXPECT_EQ(SettingsStore::instance().getString("padding").size(), 256u * 1024);
  Image photo;
  ASSERT_TRUE(readPng(folder.file(kPhoto), photo));
  EXPECT_EQ(photo.width, 512);
  EXPECT_EQ(photo.height, 512);
}

}  // namespace
