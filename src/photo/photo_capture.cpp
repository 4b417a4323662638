/*
 * Prepares a scene for a screen capture, puts it back afterwards and animates a thumbnail of the
 * result. takePhoto and restoreAfterPhoto are a pair working on the same PhotoSet and flag: the
 * first closes the touch gate, so the scene's callback has to call the second even after a failed
 * capture.
 */
#include "photo/photo_capture.h"

#include "engine/action.h"
#include "engine/capture.h"
#include "engine/files.h"
#include "engine/scene_controller.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "toolkit/messages.h"

using namespace engine;

namespace photo {

namespace {
constexpr int kThumbnailZ = 5;

void setShown(const WeakRef<Node>& weak, bool shown) {
  if (Node* node = weak.get()) node->setVisible(shown);
}

void setShown(const PhotoSet::Nodes& nodes, bool shown) {
  for (const WeakRef<Node>& node : nodes) setShown(node, shown);
}
}  // namespace

std::string photoPath() { return Files::instance().writablePath(kPhotoFile); }

void takePhoto(loadAd& scene, const PhotoSet& set, bool& captureEnabled, Done done) {
  Animations::disableSceneTouch();
  captureEnabled = false;
  scene.playEffect(set.shutterSound);
  scene.playEffect(set.completionSound);
  setShown(set.controls, false);
  scene.hideSoundBtn();
  setShown(set.hiddenPanels, false);
  setShown(set.restoredPanels, false);
  setShown(set.frame, true);
  setShown(set.touchParticle, false);
  setShown(set.categoryButtons, false);
  // Undo the banner squash so that the photo shows the whole scene undistorted.
  static_cast<Node&>(scene).setScale(1.0f, 1.0f);  // loadBanner's setScale() asks for a banner
  if (set.emptyTextureCache) TextureCache::instance().removeAll();
  requestCapture(scene, std::move(done));
}

void requestCapture(Node& scene, Done done) {
  // The callback usually reaches into the scene, so the weak reference is checked before it is
  // called; an empty `done` is skipped as well.
  WeakRef<Node> alive(&scene);
  ScreenCapture::capture(kPhotoFile, [alive, done = std::move(done)](bool succeeded, const std::string& path) {
    if (alive.get() && done) done(succeeded, path);
  });
}

void restoreAfterPhoto(loadAd& scene, const PhotoSet& set, bool& captureEnabled) {
  Animations::enableSceneTouch();
  captureEnabled = true;
  setShown(set.controls, true);
  scene.showSoundBtn();
  setShown(set.restoredPanels, true);
  setShown(set.touchParticle, true);
  setShown(set.categoryButtons, true);
  scene.setSceneScale(&scene);
}

Node* showThumbnail(loadAd& scene, const PhotoSet& set, bool saveAtOnce, std::function<void()> save) {
  setShown(set.frame, false);
  // Sent before the photo is read back, so the message goes out even when no thumbnail can be
  // made.
  if (saveAtOnce) toolkit::sendMessage("savePhoto");
  Ref<Sprite> thumbnail = Sprite::create(photoPath());
  if (!thumbnail) return nullptr;
  thumbnail->setPosition(480, 320);
  scene.add(thumbnail, kThumbnailZ);

  auto& controller = SceneController::instance();
  const Size window = controller.windowSizeInPixels();
  const Rect box = thumbnail->boundingBox();
  // Half the window on each axis: a 960 x 640 photo in a 960 x 640 window gets 0.5. An empty box
  // is left unscaled, which avoids dividing by zero.
  if (box.size.width > 0 && box.size.height > 0)
    thumbnail->setScale(window.width / box.size.width * 0.5f, window.height / box.size.height * 0.5f);
  const double viewScale = controller.viewScaleY();
  // Divides out the view's vertical scale: 1.5 gives 0.1, and a scale of 0 or less falls back to
  // 0.15.
  const float endScale = static_cast<float>(viewScale > 0 ? 0.15 / viewScale : 0.15);
  Sprite* shown = thumbnail.get();
  // The steps last 1.0 + 1.0 + 0.2 = 2.2 s, as the move of 0.5 s runs within the scaling of 1.0 s.
  // kThumbnailSeconds has to change along with them.
  shown->run(actions::sequence({
      actions::delay(1.0),
      actions::spawn({actions::eased(Ease::CubicIn, actions::moveTo(0.5, {480, -130})),
                      actions::scaleTo(1.0, endScale)}),
      actions::delay(0.2),
      actions::callback([shown] { shown->setZOrder(0); }),
      save ? actions::callback(std::move(save)) : actions::callback([] { toolkit::sendMessage("savePhoto"); }),
  }));
  return shown;
}

}  // namespace photo
