// window_probe: where the window test must click. Plays the game headless (the layout is the
// same in any window, since the design area is stretched over it) and prints the design-space
// centre of the main menu's play button and of the map's first level button:
//   playBtn <x> <y>      or  playBtn none
//   moreFun <x> <y>      or  moreFun none
//   Button_1 <x> <y>     or  Button_1 none
#include <cstdio>
#include <string>

#include "harness/game_driver.h"

namespace {

bool report(harness::GameDriver& driver, const std::string& path) {
  engine::Node* node = driver.find(path);
  if (!node || !node->visible()) {
    std::printf("%s none\n", path.c_str());
    return false;
  }
  const engine::Point centre = driver.centerOf(*node);
  std::printf("%s %.1f %.1f\n", path.c_str(), centre.x, centre.y);
  return true;
}

}  // namespace

int main() {
  harness::GameDriver driver;
  if (!driver.waitForScene("MainMenu", 20) || !report(driver, "playBtn")) {
    std::printf("moreFun none\nButton_1 none\n");
    return 0;
  }
  report(driver, "moreFun");
  // As the window test does: tap the play button until the map comes, then let the map arm its buttons.
  bool onMap = false;
  for (int tries = 0; tries < 15 && !onMap; ++tries) {
    driver.tap("playBtn");
    onMap = driver.waitForScene("GamePlaySceneSelection", 1);
  }
  if (!onMap) {
    std::printf("Button_1 none\n");
    return 0;
  }
  driver.advance(3.5);
  report(driver, "Button_1");
  return 0;
}
