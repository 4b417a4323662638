// The table of every level's walkthrough. Each level's steps live in walkthroughs/<key>.cpp,
// named by the level's key as its folder under src/levels/ (01_collection … 10_music_stage).
#include "walkthrough.h"

namespace harness {

const Walkthrough& collectionWalkthrough();  // walkthroughs/01_collection.cpp
const Walkthrough& hairStyleWalkthrough();  // walkthroughs/02_hair_style.cpp
const Walkthrough& makeUpWalkthrough();  // walkthroughs/03_make_up.cpp
const Walkthrough& dressUpWalkthrough();  // walkthroughs/04_dress_up.cpp
const Walkthrough& boySpaWalkthrough();  // walkthroughs/05_boy_spa.cpp
const Walkthrough& carRepairWalkthrough();  // walkthroughs/06_car_repair.cpp
const Walkthrough& juiceWalkthrough();  // walkthroughs/07_juice.cpp
const Walkthrough& cleaningWalkthrough();  // walkthroughs/08_cleaning.cpp
const Walkthrough& shoppingWalkthrough();  // walkthroughs/09_shopping.cpp
const Walkthrough& musicStageWalkthrough();  // walkthroughs/10_music_stage.cpp

namespace {
struct Entry {
  unsigned level;
  const Walkthrough& (*walkthrough)();
};
// Every level, in order.
const Entry kWalkthroughs[] = {
    {1, &collectionWalkthrough},
    {2, &hairStyleWalkthrough},
    {3, &makeUpWalkthrough},
    {4, &dressUpWalkthrough},
    {5, &boySpaWalkthrough},
    {6, &carRepairWalkthrough},
    {7, &juiceWalkthrough},
    {8, &cleaningWalkthrough},
    {9, &shoppingWalkthrough},
    {10, &musicStageWalkthrough},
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
