#pragma once
// The sound manager every scene carries: background music, sound effects and the on-screen
// sound button that mutes and unmutes the music.
#include <string>

#include "engine/geometry.h"
#include "engine/menu.h"
#include "engine/object.h"
#include "engine/scene.h"

class Music {
 public:
  // Copies "soundState" and "effectState" and sets the music volume to match.
  Music();
  virtual ~Music() = default;

  // Plays `file` looping when sound is on; starts nothing while muted.
  void playbackGroundMusic(const std::string& file);
  // 0.0 to 1.0.
  void setbackGroundMusicVolume(float volume);
  // Plays an effect when effects are on and returns its id; 0 (and nothing played) otherwise.
  unsigned playEffect(const std::string& file, bool loop = false);
  void stopAllEffect();

  // The sound button at `position` (layer space), in a menu at z-order 2 of `layer`.
  void addSoundButton(engine::Point position, engine::Layer* layer);
  void addSoundButton(float x, float y, engine::Layer* layer);
  void menuSoundCallback(engine::Object* sender);
  // Flips the music on or off; ignored while the touch gate is closed.
  void toggleSound();
  void showSoundBtn();
  void hideSoundBtn();

  bool soundOn() const { return soundOn_; }
  bool effectsOn() const { return effectsOn_; }
  engine::ImageMenuItem* soundItem() const;
  engine::Menu* soundMenu() const;

 private:
  bool soundOn_ = false;
  bool effectsOn_ = false;
  engine::WeakRef<engine::ImageMenuItem> soundItem_;
  engine::WeakRef<engine::Menu> soundMenu_;
};
