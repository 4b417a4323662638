// Only web and store links reach the desktop's opener.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "harness/desktop_places.h"
#include "harness/programs.h"

namespace host {
namespace {

// The scheme is matched without regard to case, and a scheme alone is not enough: "https:" is
// refused. A good prefix does not excuse the rest, so a newline or the 0x7f control character
// later in the string refuses the link. A leading dash is refused too, as a program given the link
// as an argument could read it as an option.
TEST(DesktopLinks, OnlyWebAndStoreLinksAreOpenable) {
  struct Case {
    const char* url;
    bool openable;
  };
  const Case cases[] = {
      {"https://play.example.com/store/apps/developer?id=Quorviks", true},
      {"http://example.com/privacy", true},
      {"HTTPS://EXAMPLE.COM", true},
      {"market://search?q=pub:Quorviks", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"-https://example.com", false},
      {"https:", false},
      {"example.com", false},
      {"", false},
      {"https://example.com/\nsecond line", false},
      {"https://example.com/\x7f", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isOpenableLink(c.url), c.openable) << c.url;
}

TEST(DesktopLinks, RefusedLinksStartNothing) {
  EXPECT_FALSE(openLinkOnDesktop("file:///etc/passwd"));
  EXPECT_FALSE(openLinkOnDesktop("-e"));
}

}  // namespace
}  // namespace host

namespace host {
namespace {

// Sets environment variables for one test and puts them back afterwards.
class ScopedEnvironment {
 public:
  void set(const char* name, const std::string& value) {
    remember(name);
    setenv(name, value.c_str(), 1);
  }
  // A variable that did not exist before the test is removed, not set to an empty string, since
  // programs can tell the two apart.
  ~ScopedEnvironment() {
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
  }

 private:
  // The old value is copied into a string because a later setenv may invalidate the pointer getenv
  // returned. An empty optional marks a variable that was not set.
  void remember(const char* name) {
    const char* old = std::getenv(name);
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(DesktopPictures, FollowsTheUsersDirectoriesFileElseHomePictures) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folders.
  const fs::path home = fs::temp_directory_path() / ("pictures-home-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home / ".config");
  // The temporary stream closes at the end of this statement, so the file is complete before any
  // program reads it. $HOME is written literally and is left for the reader of the file to expand.
  std::ofstream(home / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  ScopedEnvironment environment;
  environment.set("HOME", home.string());
  environment.set("XDG_CONFIG_HOME", (home / ".config").string());

  if (runAndRead({"xdg-user-dir", "PICTURES"})) {
    EXPECT_EQ(picturesFolder(), (home / "Bilder").string());
  } else {
    std::printf("xdg-user-dir is not installed (Debian package xdg-user-dirs); only the fallback is checked\n");
  }
  // This folder is never created, so the xdg-user-dir lookup finds no program. The answer must
  // then be Pictures, although user-dirs.dirs still names Bilder.
  environment.set("PATH", (home / "no-programs-here").string());
  EXPECT_EQ(picturesFolder(), (home / "Pictures").string());
  fs::remove_all(home);
}

TEST(DesktopPictures, AnAnswerOfTheHomeFolderItselfMeansHomePictures) {
  namespace fs = std::filesystem;
  const fs::path home = fs::temp_directory_path() / ("pictures-answer-" + std::to_string(::getpid()));
  fs::remove_all(home);
  fs::create_directories(home / "bin");
  ScopedEnvironment environment;
  environment.set("HOME", home.string());
  environment.set("PATH", (home / "bin").string());
  struct Case {
    std::string answer;  // what a stand-in xdg-user-dir prints
    std::string folder;
  };
  const Case cases[] = {
      {home.string(), (home / "Pictures").string()},
      {home.string() + "/", (home / "Pictures").string()},
      {(home / "Bilder").string(), (home / "Bilder").string()},
      {"relative/Pictures", (home / "Pictures").string()},
  };
  for (const Case& c : cases) {
    const fs::path program = home / "bin" / "xdg-user-dir";
    // The stream must be closed before the script is run, because Linux refuses to execute a file
    // that is open for writing. echo ends the answer with a newline, which the expected folder
    // does not have.
    std::ofstream(program) << "#!/bin/sh\necho '" << c.answer << "'\n";
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EQ(picturesFolder(), c.folder) << c.answer;
  }
  fs::remove_all(home);
}

}  // namespace
}  // namespace host
