// The table of every level's walkthrough. Each level's steps live in walkthroughs/levelN.cpp.
#include "walkthrough.h"

namespace harness {

// walkthroughs/levelN.cpp
const Walkthrough& level1Walkthrough();
const Walkthrough& level2Walkthrough();
const Walkthrough& level3Walkthrough();
const Walkthrough& level4Walkthrough();
const Walkthrough& level5Walkthrough();
const Walkthrough& level6Walkthrough();
const Walkthrough& level7Walkthrough();
const Walkthrough& level8Walkthrough();
const Walkthrough& level9Walkthrough();
const Walkthrough& level10Walkthrough();

namespace {
struct Entry {
  unsigned level;
  const Walkthrough& (*walkthrough)();
};
// Every level, in order.
const Entry kWalkthroughs[] = {
    {1, &level1Walkthrough},
    {2, &level2Walkthrough},
    {3, &level3Walkthrough},
    {4, &level4Walkthrough},
    {5, &level5Walkthrough},
    {6, &level6Walkthrough},
    {7, &level7Walkthrough},
    {8, &level8Walkthrough},
    {9, &level9Walkthrough},
    {10, &level10Walkthrough},
};
}  // namespace

const Walkthrough* walkthroughFor(unsigned level) {
  for (const Entry& e : kWalkthroughs)
    if (e.level == level) return &e.walkthrough();
  return nullptr;
}

std::vector<unsigned> levelsWithWalkthroughs() {
  std::vector<unsigned> levels;
  for (const Entry& e : kWalkthroughs) levels.push_back(e.level);
  return levels;
}

// Scenes a level leads to, each with its own walkthrough (walkthroughs/<scene>.cpp).
const Walkthrough& snapShotWalkthrough();

const Walkthrough* followUpWalkthroughFor(const std::string& sceneClass) {
  const Walkthrough* followUps[] = {&snapShotWalkthrough()};
  for (const Walkthrough* w : followUps)
    if (w->sceneClass == sceneClass) return w;
  return nullptr;
}

}  // namespace harness
