#pragma once
// Choosing one of a grid of pictures (stickers for the car, pictures for a frame, patches): a
// tap on a choice closes the touch gate while a carrier sprite flies the chosen image to where
// it goes; there the image appears, the carrier hops back, a burst and a sound mark it, the
// gate opens and the tick bounces to confirm. The choices carry no flag: the scene file keeps
// the grid out of reach until its animation brings it in. Choosing again replaces the image.
#include <string>

#include "engine/geometry.h"
#include "levels/cues.h"
#include "levels/level_base.h"

namespace kit {

using levels::Cue;
using levels::Cues;

struct ChoiceSet {
  const char* prefix;       // the choices are prefix + 1 ... prefix + count
  int count;
  const char* carrier;      // sprite that carries the image, hidden at rest
  const char* imagePrefix;  // choice k shows imagePrefix + k + ".png"
  engine::Point landing;    // where the carrier flies (its parent's space)
  const char* placed;       // the sprite that shows the chosen image
  engine::Point home;       // where the carrier hops back to
  const char* tick;         // the tick that confirms
  bool moveTick;            // the tick is put at tickAt when a choice is made
  engine::Point tickAt;
  int tickFlag;             // set once the image is in place: the tick answers
};

class ChoiceFlight {
 public:
  // `chosen` receives the 0-based index of the last choice (it may be shared by several sets).
  ChoiceFlight(levels::LevelBase& level, const ChoiceSet& set, int& chosen) : level_(level), set_(set), chosen_(chosen) {}
  // The set is held, not copied: a temporary would dangle.
  ChoiceFlight(levels::LevelBase&, ChoiceSet&&, int&) = delete;

  // Touch began at `layerPoint`, a point of the level's layer (TouchPoint::at, not a world
  // point): every choice under it is chosen, in order.
  void choose(engine::Point layerPoint);
  // The image file of choice index `index` (0-based).
  std::string imageOf(int index) const;

 private:
  void fly();
  // Gate open, the tick shown and bouncing, its flag set.
  void finish();

  levels::LevelBase& level_;
  const ChoiceSet& set_;
  int& chosen_;
};

}  // namespace kit
