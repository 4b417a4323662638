// The runner's shared run: a run that draws nothing decodes no picture, one that draws decodes
// what it shows.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/background_work.h"
#include "engine/texture.h"
#include "runner/session.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

TEST(SessionTest, ARunThatDrawsNothingDecodesNoPicture) {
  const fs::path folder = fs::temp_directory_path() / ("session-" + std::to_string(::getpid()));
  struct Case {
    const char* name;
    bool draw;
  };
  for (const Case& c : {Case{"headless, nothing drawn", false}, Case{"every frame drawn", true}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    Options options;
    options.headless = true;
    options.seconds = 12;  // the splash and the policy, into the main menu
    options.dataDir = (folder / "data").string();
    options.renderEveryFrame = c.draw;
    const std::size_t before = engine::Texture::decodes();
    EXPECT_EQ(runSession(options, Presentation{}), 0);
    engine::BackgroundWork::waitForAll(30);
    if (c.draw) EXPECT_GT(engine::Texture::decodes(), before + 10);
    else EXPECT_EQ(engine::Texture::decodes(), before);
  }
  fs::remove_all(folder);
}

}  // namespace
}  // namespace runner
