#pragma once
// A level scene that is not built yet: it enters, shows nothing and does nothing.
#include "toolkit/load_ad.h"
#include "toolkit/scene_entry.h"

template <class Self>
class PlaceholderLevel : public loadAd {
 public:
  static engine::Ref<engine::Scene> createScene() { return toolkit::buildScene<Self>(true); }
};

