#pragma once
// Autoplay: from launch, through the main menu and the level map as a player would, plays each
// listed level's walkthrough to its end and moves on through the popup's next button or the map.
#include <string>
#include <vector>

#include "game_driver.h"

namespace harness {

struct AutoplayResult {
  bool succeeded = true;
  std::vector<unsigned> finished;  // levels that reached their end
  std::string failure;             // the level and step that failed
};

// `levels` in the order to play them. Writes `autoplay` trace events as it goes.
AutoplayResult autoplay(GameDriver& driver, const std::vector<unsigned>& levels);
// "all" → every level with a walkthrough; "1,2,5" → those; nothing on a malformed list.
bool parseLevelList(const std::string& text, std::vector<unsigned>& levels, std::string& error);

}  // namespace harness
