// Every live touch target is big enough for a small finger and keeps room from its neighbours:
// at least 60 design points on its shorter side, 8 points apart, on every scene a child can
// reach. A new scene is one more line in the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/level_up.h"
#include "engine/button.h"
#include "engine/menu.h"
#include "game/scene_order.h"
#include "harness/game_driver.h"
#include "engine/texture.h"
#include "harness/walkthrough.h"
#include "menu_support.h"
#include "photo/photo_capture.h"
#include "photo/snap_shot.h"
#include "toolkit/music.h"

namespace {

using harness::GameDriver;
using menu_test::enterMap;
using menu_test::mapReady;
using menu_test::reachMenu;

constexpr float kShortestSide = 60;  // 48 dp on a 10-inch tablet
constexpr float kRoom = 8;
constexpr float kRounding = 0.01f;  // a 70-point picture drawn at 60/70 is 59.99999 points

struct Target {
  std::string name;
  engine::Rect box;  // scene space, design points
};

bool shownOnScreen(const engine::Node* node) {
  for (const engine::Node* n = node; n; n = n->parent())
    if (!n->visible() || n->opacity() == 0) return false;
  const engine::Point centre = node->worldBoundingBox().center();
  return centre.x >= 0 && centre.x <= 960 && centre.y >= 0 && centre.y <= 640;
}

// Menu items and button widgets take their touches themselves: every shown one is live.
void collectWidgets(const engine::Node* node, const engine::ImageMenuItem* soundItem, std::vector<Target>& out) {
  for (const auto& child : node->children()) {
    const bool widget = dynamic_cast<const engine::ImageMenuItem*>(child.get()) ||
                        dynamic_cast<const engine::Button*>(child.get());
    if (widget && shownOnScreen(child.get())) {
      std::string name = child.get() == soundItem ? "sound" : child->name();
      if (name.empty()) name = "unnamed widget";
      out.push_back({name, child->worldBoundingBox()});
    }
    collectWidgets(child.get(), soundItem, out);
  }
}

const engine::ImageMenuItem* soundItemOf(const engine::Node* node) {
  if (!node) return nullptr;
  if (auto* music = dynamic_cast<const Music*>(node); music && music->soundItem()) return music->soundItem();
  for (const auto& child : node->children())
    if (const engine::ImageMenuItem* item = soundItemOf(child.get())) return item;
  return nullptr;
}

// The named targets (paths as GameDriver::find takes them) that are shown, and the widgets.
std::vector<Target> liveTargets(GameDriver& driver, const std::vector<std::string>& paths) {
  std::vector<Target> targets;
  for (const std::string& path : paths) {
    const engine::Node* node = driver.find(path);
    EXPECT_NE(node, nullptr) << "no node " << path;
    if (node && shownOnScreen(node)) targets.push_back({path, node->worldBoundingBox()});
  }
  collectWidgets(driver.scene(), soundItemOf(driver.scene()), targets);
  return targets;
}

// The clear space between two boxes along the axis that separates them (negative: overlap).
float roomBetween(const engine::Rect& a, const engine::Rect& b) {
  const float across = std::max(b.minX() - a.maxX(), a.minX() - b.maxX());
  const float along = std::max(b.minY() - a.maxY(), a.minY() - b.maxY());
  return std::max(across, along);
}

std::string describe(const Target& t) {
  char text[160];
  std::snprintf(text, sizeof text, "%s (%.0f x %.0f at %.0f, %.0f)", t.name.c_str(), t.box.size.width,
                t.box.size.height, t.box.origin.x, t.box.origin.y);
  return text;
}

using Pair = std::pair<std::string, std::string>;

void expectReachable(const std::vector<Target>& targets, const std::set<Pair>& placedTouching) {
  for (const Target& t : targets)
    EXPECT_GE(std::min(t.box.size.width, t.box.size.height), kShortestSide - kRounding) << describe(t);
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      const Target &a = targets[i], &b = targets[j];
      const bool excused = placedTouching.count({a.name, b.name}) || placedTouching.count({b.name, a.name});
      // Placed side by side with no room by their positions: they may touch but never overlap.
      EXPECT_GE(roomBetween(a.box, b.box), (excused ? 0 : kRoom) - kRounding) << describe(a) << " and " << describe(b);
    }
}

// A level past its loading overlay, with its opening buttons live.
std::function<bool(GameDriver&)> level(unsigned number) {
  return [number](GameDriver& driver) {
    if (!driver.enterLevel(number)) return false;
    driver.advance(8);
    return true;
  };
}

// A level-complete popup over a bare scene, shown.
bool popup(GameDriver& driver) {
  if (!reachMenu(driver)) return false;
  engine::Ref<engine::Scene> host = engine::Scene::create();
  engine::Ref<engine::Layer> layer = engine::Layer::create();
  host->add(layer);
  if (!driver.enterScene(host)) return false;
  engine::Ref<LevelUp> levelUp = LevelUp::createLevelUp(nullptr, layer.get(), 2);
  if (!levelUp) return false;
  layer->add(levelUp, 20);
  driver.advanceFrames(1);
  levelUp->showLevel();
  driver.advance(2);
  return true;
}

// The photo scene over a plain photo.
bool photoScene(GameDriver& driver) {
  if (!reachMenu(driver)) return false;
  engine::Image photo{960, 640, std::vector<uint8_t>(960u * 640u * 4u, 200)};
  if (!engine::writePng(photo::photoPath(), photo)) return false;
  if (!driver.enterScene(game::photoScene())) return false;
  driver.advance(1);
  return true;
}

struct SceneCase {
  const char* scene;
  std::function<bool(GameDriver&)> reach;
  std::vector<std::string> targets;  // live sprites the scene hit-tests itself (widgets are found)
  std::set<Pair> placedTouching;      // neighbours whose positions leave no room (docs/decisions.md)
};

TEST(TouchTargets, EveryLiveTargetIsBigEnoughAndApartFromItsNeighbours) {
  const std::vector<SceneCase> cases = {
      {"main menu", reachMenu, {"mainMenu/playBtn", "mainMenu/moreFun", "mainAd/privacyBtn"}, {}},
      {"exit panel",
       [](GameDriver& d) {
         if (!reachMenu(d)) return false;
         d.advance(3);
         d.back();
         d.advance(1.5);
         return true;
       },
       {"exitMenu/text/yes", "exitMenu/text/no"},
       {}},
      {"level map", [](GameDriver& d) { return enterMap(d) && mapReady(d); }, {}, {}},
      {"level-complete popup", popup, {"levelUpMenu/bg/home", "levelUpMenu/bg/refresh", "levelUpMenu/bg/next"}, {}},
      {"level 1", level(1), {"home", "next"}, {}},
      {"level 2", level(2), {"home", "next", "capture"}, {}},
      {"level 3", level(3), {"home", "next", "capture", "btn_0", "btn_1", "btn_2", "btn_3"}, {}},
      {"level 4",
       level(4),
       {"home", "next", "capture", "grid_left1/btn_0", "grid_left1/btn_1", "grid_left1/btn_2", "char_btn/girl",
        "char_btn/boy"},
       {{"sound", "capture"}}},
      {"level 5", level(5), {"home", "next", "capture"}, {}},
      {"level 6", level(6), {"home", "next", "btns/btn1", "btns/btn2", "btns/btn3", "btns/btn4", "btns/btn5"}, {}},
      {"level 7", level(7), {"home", "next"}, {}},
      {"level 8", level(8), {"home", "next"}, {}},
      {"level 9", level(9), {"home", "next", "nextBtn"}, {}},
      {"level 10", level(10), {"home", "camera", "dButton_0", "dButton_1", "dButton_2"}, {}},
      {"photo scene", photoScene, {}, {}},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.scene);
    GameDriver driver;
    ASSERT_TRUE(c.reach(driver));
    const std::vector<Target> targets = liveTargets(driver, c.targets);
    EXPECT_FALSE(targets.empty());
    expectReachable(targets, c.placedTouching);
  }
}

// What a walkthrough touches is live when it touches it: each is measured at that moment.
TEST(TouchTargets, EverythingAWalkthroughTouchesIsBigEnough) {
  for (unsigned number : harness::levelsWithWalkthroughs()) {
    SCOPED_TRACE("level " + std::to_string(number));
    const harness::Walkthrough* walkthrough = harness::walkthroughFor(number);
    ASSERT_NE(walkthrough, nullptr);
    GameDriver driver;
    ASSERT_TRUE(driver.enterLevel(number));
    for (const harness::Step& step : walkthrough->steps) {
      using Kind = harness::Step::Kind;
      if (step.kind == Kind::Tap || step.kind == Kind::Drag || step.kind == Kind::DragToPoint ||
          step.kind == Kind::Rub) {
        if (const engine::Node* node = driver.find(step.path)) {
          const Target target{step.path, node->worldBoundingBox()};
          EXPECT_GE(std::min(target.box.size.width, target.box.size.height), kShortestSide - kRounding)
              << describe(target) << (step.note.empty() ? "" : ": " + step.note);
        }
      }
      std::string message;
      ASSERT_TRUE(harness::playStep(driver, step, message)) << message;
    }
  }
}

}  // namespace
