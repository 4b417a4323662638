#include "app/main_menu.h"

#include "toolkit/scene_entry.h"

engine::Ref<engine::Scene> MainMenu::createScene() { return toolkit::buildScene<MainMenu>(true); }
