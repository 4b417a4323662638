// The scene files of the main menu, the map and the popup: every timeline drives nodes that
// exist where the game attaches it, and every button can be seen and reached.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene_file.h"
#include "engine/timeline.h"
#include "menu_support.h"

namespace {

using harness::GameDriver;
using namespace menu_test;

TEST(MenuAssets, EveryTimelineFindsItsNodes) {
  GameDriver driver;  // asset roots and search paths
  const struct {
    const char* sceneFile;
    const char* node;  // where the game attaches the timeline ("" the file's root)
    const char* timeline;
    std::vector<const char*> animations;
  } cases[] = {
      {"mainMenu.csb", "title", "text.csb", {"income", "constant", "touch"}},
      {"mainMenu.csb", "playBtn", "playBtn.csb", {"playAni"}},
      {"mainMenu.csb", "moreFun", "moreFun.csb", {"moreAni"}},
      {"mainMenu.csb", "boy", "boyMain.csb", {"breathing", "relex", "ticket"}},
      {"mainMenu.csb", "girl", "girlMain.csb", {"breathing", "popCorns"}},
      {"mainMenu.csb", "popCorn", "popCorn.csb", {"popCorn"}},
      {"mainMenu.csb", "ticket", "tickMatchine.csb", {"tick"}},
      {"selection.csb", "", "selection.csb", {"zoom_out", "level_1", "level_2", "level_3", "level_4", "level_5",
                                              "level_6", "level_7", "level_8", "level_9", "level_10", "car1",
                                              "car2", "fish1", "fish2"}},
      {"selection.csb", "bird", "bird.csb", {"bird"}},
      {"selection.csb", "bird1", "bird2.csb", {"bird1"}},
      {"selection.csb", "ships", "ships.csb", {"ship1", "ship2", "ship3", "beach"}},
      {"levelUpMenu.csb", "", "levelUpMenu.csb", {"enter", "star1", "star2"}},
  };
  std::vector<std::string> logged;
  engine::setLogSink([&](const std::string& line) { logged.push_back(line); });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.timeline);
    engine::Ref<engine::Node> root = engine::SceneFile::load(c.sceneFile);
    ASSERT_TRUE(root);
    engine::Node* target = *c.node ? root->child(c.node) : root.get();
    ASSERT_TRUE(target);
    engine::Ref<engine::Timeline> timeline = engine::Timeline::load(c.timeline);
    ASSERT_TRUE(timeline);
    ASSERT_TRUE(timeline->attachTo(target));
    for (const char* animation : c.animations) EXPECT_TRUE(timeline->has(animation)) << animation;
  }
  engine::setLogSink({});
  // Loading and attaching said nothing: no unknown key, kind or image, no track without its node.
  EXPECT_EQ(logged, std::vector<std::string>{});
}

// Each animation of the show must end before the next step on its timeline cuts it off.
TEST(MenuAssets, MapAnimationsFitTheirTurnInTheShow) {
  GameDriver driver;
  using Track = GamePlaySceneSelection::ShowTrack;
  engine::Ref<engine::Timeline> map = engine::Timeline::load("selection.csb");
  engine::Ref<engine::Timeline> ships = engine::Timeline::load("ships.csb");
  ASSERT_TRUE(map && ships);
  const auto& show = GamePlaySceneSelection::show();
  for (std::size_t i = 0; i < show.size(); ++i) {
    const auto& step = show[i];
    if (step.loop || (step.track != Track::Map && step.track != Track::Ships)) continue;
    double turn = 0;
    std::size_t next = i;
    do turn += show[next++].wait;
    while (next < show.size() && show[next].track != step.track);
    if (next == show.size()) continue;  // nothing cuts the last one off
    const engine::Timeline& timeline = step.track == Track::Map ? *map : *ships;
    EXPECT_LE(timeline.duration(step.animation), turn) << i << " " << step.animation;
  }
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// The big picture buttons are at least 80 points; the small round home and sound buttons, the
// same in every scene, at least 60 (a small finger's size, as every touch target).
float smallestSide(const std::string& name) { return name == "home" || name == "sound" ? 59.99f : 80; }

void expectReachable(const std::vector<std::pair<std::string, engine::Rect>>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    const auto& [name, box] = buttons[i];
    EXPECT_GE(box.size.width, smallestSide(name)) << name;
    EXPECT_GE(box.size.height, smallestSide(name)) << name;
    // A point of margin: the pictures leave a transparent rim around the face.
    EXPECT_GE(box.minX(), -1) << name;
    EXPECT_GE(box.minY(), -1) << name;
    EXPECT_LE(box.maxX(), 961) << name;
    EXPECT_LE(box.maxY(), 641) << name;
    for (std::size_t j = i + 1; j < buttons.size(); ++j)
      EXPECT_FALSE(overlap(box, buttons[j].second)) << name << " and " << buttons[j].first;
  }
}

TEST(MenuAssets, MenuButtonsCanBeSeenAndReached) {
  GameDriver driver;
  ASSERT_TRUE(reachMenu(driver));
  driver.advance(3);  // the title has come in
  std::vector<std::pair<std::string, engine::Rect>> buttons;
  for (const char* name : {"playBtn", "moreFun", "title"}) {
    engine::Node* node = driver.find(name);
    ASSERT_TRUE(node) << name;
    buttons.push_back({name, node->worldBoundingBox()});
  }
  ASSERT_TRUE(tovarin::testing::soundButton(driver));
  buttons.push_back({"sound", tovarin::testing::soundButton(driver)->worldBoundingBox()});
  expectReachable(buttons);
}

TEST(MenuAssets, MapButtonsCanBeSeenAndReached) {
  GameDriver driver;
  ASSERT_TRUE(enterMap(driver));
  ASSERT_TRUE(mapReady(driver));
  driver.advance(1);  // between two level_n jumps
  std::vector<std::pair<std::string, engine::Rect>> buttons;
  for (int n = 1; n <= 10; ++n) {
    engine::Node* node = driver.find("water/Button_" + std::to_string(n));
    ASSERT_TRUE(node) << n;
    buttons.push_back({node->name(), node->worldBoundingBox()});
  }
  // Home and the sound button stand where the map has always had them, side by side, with room
  // between them, and clear of every level button.
  engine::Node* home = driver.find("home");
  ASSERT_TRUE(home && tovarin::testing::soundButton(driver));
  const engine::Rect homeBox = home->worldBoundingBox();
  const engine::Rect soundBox = tovarin::testing::soundButton(driver)->worldBoundingBox();
  EXPECT_GE(soundBox.minX() - homeBox.maxX(), 8);
  buttons.push_back({"home", homeBox});
  expectReachable(buttons);
  buttons.back() = {"sound", soundBox};
  expectReachable(buttons);
}

}  // namespace
