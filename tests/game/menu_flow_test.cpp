// From the main menu's play button through the whole show of the level map to a level, as a
// player would: the show's animations in order and on time, then a level button.
#include <gtest/gtest.h>

#include <set>

#include "menu_support.h"

namespace {

using harness::GameDriver;
using namespace menu_test;

struct Expected {
  double wait;  // seconds after the previous play
  const char* anim;
};

// The map's show: each entry plays one animation; steps 2 (arming the buttons) and 34's loop
// have no wait after them.
const Expected kShow[] = {
    {0, "selection zoom_out"},
    {3, "bird bird"},          {0, "bird1 bird1"},      {0, "selection level_1"},
    {1, "selection car1"},     {2.6666, "selection level_2"},
    {1, "selection fish1"},    {1.2, "selection level_3"},
    {1, "ships ship1"},        {3.8333, "selection level_4"},
    {1, "selection car2"},     {2.3333, "selection level_5"},
    {1, "selection fish2"},    {1.3666, "selection level_6"},
    {1, "selection car1"},     {2.6666, "selection fish1"},
    {1.2, "selection level_7"}, {1, "ships ship2"},
    {4, "selection level_8"},  {1, "selection car2"},
    {2.3333, "selection fish2"}, {1.3666, "selection level_9"},
    {1, "selection car1"},     {2.6666, "selection fish1"},
    {1.2, "selection level_10"}, {1, "selection car2"},
    {2.3333, "selection fish2"}, {1.3666, "selection level_1"},
    {1, "selection car1"},     {2.6666, "selection fish1"},
    {1.2, "selection car2"},   {2.3333, "selection fish2"},
    {1.3666, "selection level_2"}, {1, "ships ship3"},
    {10.8333, "ships beach"},
};

TEST(MenuFlow, PlayThenTheWholeMapShowThenALevel) {
  GameDriver driver;
  const std::size_t start = driver.mark();
  ASSERT_TRUE(reachMenu(driver));
  ASSERT_TRUE(driver.tap("playBtn"));
  ASSERT_TRUE(driver.waitForScene("GamePlaySceneSelection", 3));
  const double faded = driver.time();
  const std::size_t onMap = driver.mark();
  driver.advance(66);

  const std::set<std::string> mapNodes = {"selection", "bird", "bird1", "ships"};
  std::vector<engine::TraceEvent> played;
  for (const auto& e : driver.eventsSince(onMap, "anim"))
    if (mapNodes.count(e.detail.substr(0, e.detail.find(' ')))) played.push_back(e);
  ASSERT_EQ(played.size(), std::size(kShow));
  // The show starts with the first frame after the fade.
  EXPECT_NEAR(played[0].time - faded, kFrame, 1.5 * kFrame);
  double due = played[0].time;
  for (std::size_t i = 0; i < played.size(); ++i) {
    due += kShow[i].wait;
    EXPECT_EQ(played[i].detail, kShow[i].anim) << i;
    EXPECT_NEAR(played[i].time, due, 1.5 * kFrame) << i << " " << kShow[i].anim;
  }

  ASSERT_TRUE(mapReady(driver));
  const std::size_t beforeLevel = driver.mark();
  ASSERT_TRUE(driver.tap("Button_4"));
  ASSERT_TRUE(driver.waitForScene("GamePlaySceneDressUp", 2));

  // Nothing of the menu or the map was missing (the splash's own files are not ours to check).
  std::vector<std::string> missing;
  const auto& events = driver.events();
  for (std::size_t i = start; i < beforeLevel; ++i)
    if (events[i].kind == "missing" && events[i].detail.find("splash") == std::string::npos)
      missing.push_back(events[i].detail);
  EXPECT_EQ(missing, std::vector<std::string>{});
}

}  // namespace
