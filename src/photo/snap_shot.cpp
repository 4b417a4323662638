/*
 * Shows the captured photo across the whole screen under a small menu of home, replay and save.
 * setUp builds the menu and the photo, and every press comes through eventHandler. Home and replay
 * leave the scene by the exits it was given; save hides the menu, captures the screen again and
 * ends in onScreenShot, which asks for the gallery copy and brings the menu back.
 */
#include "photo/snap_shot.h"

#include "engine/log.h"
#include "engine/scene_controller.h"
#include "engine/texture.h"
#include "photo/photo_capture.h"
#include "promotion/exit_menu.h"
#include "toolkit/leaving.h"
#include "toolkit/messages.h"
#include "toolkit/scene_entry.h"

using namespace engine;

namespace {
constexpr int kMenuZ = 5;
constexpr int kPhotoZ = 0;
constexpr int kExitPanelZ = 30;
constexpr float kExitPanelGlobalZ = 10;
constexpr const char* kClick = "sounds/selection.mp3";
constexpr const char* kShutter = "sounds/camera.mp3";
}  // namespace

Ref<Scene> GamePlaySceneSnapShot::createScene(Exits exits) {
  return toolkit::buildScene<GamePlaySceneSnapShot>(false, exits);
}

// Gives null when the item cannot be created, which is why setUp checks the items before using
// them.
Ref<ImageMenuItem> GamePlaySceneSnapShot::makeItem(const char* name, const char* normal, const char* pressed,
                                                   Point place) {
  Ref<ImageMenuItem> item = ImageMenuItem::create(normal, pressed, [this](Object* sender) { eventHandler(sender); });
  if (!item) return nullptr;
  item->setName(name);
  item->setPosition(place);
  scaleUpDown(item.get(), 0.3f, 1.1f, 1.0f);
  return item;
}

bool GamePlaySceneSnapShot::setUp() {
  if (!Layer::setUp()) return false;

  Ref<ImageMenuItem> home = makeItem("home", "home.png", "home.png", kHomePlace);
  Ref<ImageMenuItem> save = makeItem("save", "save.png", "", kSavePlace);
  Ref<ImageMenuItem> replay = makeItem("replay", "replay.png", "", kReplayPlace);
  if (save) save->setVisible(false);
  if (replay) replay->setVisible(true);
  home_ = home.get();
  save_ = save.get();
  replay_ = replay.get();

  if (Ref<Menu> menu = Menu::create({home, replay, save})) {
    menu->setName("buttonMenu");
    menu->setPosition(0, 0);
    add(menu, kMenuZ);
    menu_ = menu.get();
  }

  addPhoto();
  // Runs after addPhoto, when the photo's sprite already holds its texture, so that one counts as
  // used and stays.
  TextureCache::instance().removeUnused();

  toolkit::addBannerCover(this);
  promotion::addExitPanel(this, kExitPanelZ, kExitPanelGlobalZ);
  return true;
}

void GamePlaySceneSnapShot::addPhoto() {
  const std::string path = photo::photoPath();
  // The capture hands its picture to the cache; a file rewritten any other way is read again.
  TextureCache::instance().forgetIfChanged(path);
  Ref<Sprite> photo = Sprite::create(path);
  // A missing photo does not fail setUp: the player still gets the buttons to leave by.
  if (!photo) {
    logLine("photo scene: cannot show the photo " + path + " (missing or not a PNG); only the buttons show");
    return;
  }
  photo->setName("photo");
  // With the anchor and position both at the lower left corner, the scaling below stretches the
  // photo from there over the screen.
  photo->setAnchor({0, 0});
  photo->setPosition(0, 0);
  add(photo, kPhotoZ);
  photo_ = photo.get();

  // The design area in pixels at a content scale of 1: whatever the capture's pixel size, the
  // photo covers the screen exactly (the view stretches the design area over the window).
  const Size area = SceneController::instance().designSize();
  const Rect box = photo->boundingBox();
  // Each axis has its own factor: a 1920 x 1280 photo on a 960 x 640 design area gets 0.5 on both.
  // An empty box would mean dividing by zero and keeps its scale.
  if (box.size.width > 0 && box.size.height > 0)
    photo->setScale(area.width / box.size.width, area.height / box.size.height);
}

void GamePlaySceneSnapShot::eventHandler(Object* sender) {
  // Which of the menu's own items was pressed is told by identity: no kind to check.
  ImageMenuItem* item = nullptr;
  // Null entries are skipped, or a null sender would match an item that was never made.
  for (ImageMenuItem* own : {home_.get(), replay_.get(), save_.get()})
    if (own && own == sender) item = own;
  const bool home = item && item == home_.get();
  if (home || (item && item == replay_.get())) {
    // Disabled first, so that a second press cannot start leaving again.
    item->setEnabled(false);
    toolkit::Leaving how;
    how.sounds = {kClick};
    how.keepListeners = !home;  // replay leaves them to go with this scene
    toolkit::leaveScene(*this, home ? exits_.mainMenu : exits_.replay, how);
    return;
  }
  // Silences running effects before the click, which would otherwise be cut off too.
  stopAllEffect();
  playEffect(kClick);
  if (item && item == save_.get()) {
    item->setEnabled(false);
    // The capture takes what is on screen, so the menu must be hidden before it is requested.
    if (Menu* menu = menu_.get()) menu->setVisible(false);
    playEffect(kShutter);
    // Capturing `this` holds because requestCapture drops the call once the scene has gone.
    photo::requestCapture(*this, [this](bool succeeded, const std::string& path) { onScreenShot(succeeded, path); });
  }
}

void GamePlaySceneSnapShot::onScreenShot(bool succeeded, const std::string&) {
  if (succeeded) {
    toolkit::sendMessage("savePhoto");
  } else {
    logLine("photo scene: the photo could not be saved; the buttons come back");
  }
  // Done after success and failure alike, since eventHandler hid the menu and the player needs it
  // to leave.
  if (Menu* menu = menu_.get()) menu->setVisible(true);
}
