#include "support/level_test.h"

#include "support/story.h"
#include "support/walkthrough_steps.h"

namespace tovarin::testing {

engine::Point centre(const harness::GameDriver& driver, const std::string& path) {
  const engine::Node* node = driver.find(path);
  EXPECT_NE(node, nullptr) << "no node " << path;
  return node ? driver.centerOf(*node) : engine::Point{-100, -100};
}

int savePhotos(const harness::GameDriver& driver, std::size_t since) {
  int count = 0;
  for (const auto& e : driver.eventsSince(since, "message")) count += e.detail == kSavePhotoMessage;
  return count;
}

void tapNode(harness::GameDriver& driver, const std::string& path) { ASSERT_TRUE(driver.tap(path)) << path; }

std::vector<std::string> levelEvents(const harness::GameDriver& driver, std::size_t since,
                                     const std::vector<std::string>& idle) {
  std::vector<std::string> found;
  for (const auto& e : driver.eventsSince(since)) {
    if (e.kind != "effect" && e.kind != "anim") continue;
    bool quiet = false;
    for (const std::string& name : idle) quiet = quiet || (e.kind == "anim" && e.detail.rfind(name + " ", 0) == 0);
    if (!quiet) found.push_back(e.kind + " " + e.detail);
  }
  return found;
}

void LevelTest::noMissingSinceEntry() const {
  for (const auto& e : driver.eventsSince(entered, "missing")) ADD_FAILURE() << "missing " << e.detail;
}

::testing::AssertionResult LevelTest::playUntil(harness::GameDriver& on, const std::string& note) const {
  return testing::playUntil(on, level_, note);
}

}  // namespace tovarin::testing
