#pragma once
// Taking a photo of a level: what a scene hides and shows around the screen capture, the
// thumbnail that shrinks away afterwards, and the "savePhoto" message that asks the app's Java
// side to copy the photo into the gallery. Each capturing scene keeps its own `onScreenShot`
// and calls these pieces with its own set of nodes.
//
// The photo is "GalleryImageName.png" in the writable folder; every photo overwrites it.
#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"
#include "toolkit/load_ad.h"

namespace photo {

inline constexpr const char* kPhotoFile = "GalleryImageName.png";

// The nodes of a scene around a photo, held weakly: null entries and nodes that have gone are
// skipped.
struct PhotoSet {
  using Nodes = std::vector<engine::WeakRef<engine::Node>>;
  Nodes controls;                             // home, next and photo buttons: hidden, then shown
  Nodes hiddenPanels;                         // item panels hidden for the photo and left hidden
  Nodes restoredPanels;                       // hidden for the photo and shown again afterwards
  engine::WeakRef<engine::Node> touchParticle;  // the finger sparkle: hidden, then shown
  Nodes categoryButtons;                      // hidden, then shown
  engine::WeakRef<engine::Node> frame;        // "frame.png": shown for the photo, hidden on success
  std::string shutterSound = "sounds/camera.mp3";
  std::string completionSound = "sounds/completion.mp3";
  bool emptyTextureCache = false;             // empty the texture cache just before the capture
};

using Done = std::function<void(bool succeeded, const std::string& path)>;

// The writable folder's path of the photo.
std::string photoPath();

// Asks the engine to capture the frame into kPhotoFile; `done` is called next frame on the main
// thread unless `scene` has gone by then (level 10 and the photo scene use it directly).
void requestCapture(engine::Node& scene, Done done);

// Starts a photo, all in this frame: closes the touch gate, clears `captureEnabled`, plays the
// shutter and completion sounds, hides the controls and the sound button, hides the panels,
// shows the frame, hides the touch particle and the category buttons, sets the scene's scale to
// (1, 1) and asks the engine to capture into kPhotoFile. `done` (the scene's onScreenShot) is
// called next frame unless the scene has gone by then.
void takePhoto(loadAd& scene, const PhotoSet& set, bool& captureEnabled, Done done);

// The first half of every onScreenShot, success or not: opens the touch gate, sets
// `captureEnabled`, shows the controls, the sound button, the restored panels, the touch particle
// and the category buttons, and fits the scene under the banner again. The frame stays shown.
void restoreAfterPhoto(loadAd& scene, const PhotoSet& set, bool& captureEnabled);

// After a successful capture: hides the frame, sends "savePhoto" at once when `saveAtOnce`,
// and lets a thumbnail of the photo (a child of the scene at (480, 320), z-order 5, half the
// screen) wait 1 s, drop to (480, -130) while shrinking, go to z-order 0 and save: `save` when
// given (a scene that must save a photo also when it is left before then), else "savePhoto".
// The thumbnail stays, out of sight, until the scene goes. Returns it (null if the photo cannot
// be read back; then `save` is not run).
engine::Node* showThumbnail(loadAd& scene, const PhotoSet& set, bool saveAtOnce, std::function<void()> save = {});

// Seconds from the start of the thumbnail to its "savePhoto".
inline constexpr double kThumbnailSeconds = 2.2;

}  // namespace photo
