/*
 * Keeps a copy of the stored sound and effect switches and puts them between the scenes and the
 * audio engine. Background music is muted through its volume, while effects are refused before
 * they reach the engine. A tap on the button runs through menuSoundCallback to toggleSound, which
 * updates the store, the copy, the volume and the button's picture together.
 */
#include "toolkit/music.h"

#include "engine/audio.h"
#include "engine/menu.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/sprite.h"

namespace {
engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }
constexpr const char* kSoundOnImage = "soundOn.png";
constexpr const char* kSoundOffImage = "soundOff.png";
}  // namespace

Music::Music() {
  soundOn_ = settings().getBool("soundState", false);
  effectsOn_ = settings().getBool("effectState", false);
  engine::Audio::instance().setBackgroundMusicVolume(soundOn_ ? 1.0f : 0.0f);
}

void Music::playbackGroundMusic(const std::string& file) {
  if (soundOn_) engine::Audio::instance().playBackgroundMusic(file, true);
}

void Music::setbackGroundMusicVolume(float volume) { engine::Audio::instance().setBackgroundMusicVolume(volume); }

unsigned Music::playEffect(const std::string& file, bool loop) {
  // The 0 returned here means no effect was started.
  if (!effectsOn_) return 0;
  return engine::Audio::instance().playEffect(file, loop, 1.0f, 0.0f, 1.0f);
}

void Music::stopAllEffect() { engine::Audio::instance().stopAllEffects(); }

void Music::addSoundButton(engine::Point position, engine::Layer* layer) {
  if (!layer) return;
  const char* image = soundOn_ ? kSoundOnImage : kSoundOffImage;
  // The callback holds a raw `this`, so this object must outlive the button.
  auto item = engine::ImageMenuItem::create(image, image, [this](engine::Object* sender) { menuSoundCallback(sender); });
  if (!item) return;
  item->setPosition(position);
  auto menu = engine::Menu::create();
  if (!menu) return;
  menu->setPosition(0, 0);
  menu->add(item);
  layer->add(menu, 2);
  // Weak references: the layer's tree keeps the button alive, so later methods check for null
  // before they use it.
  soundItem_ = item.get();
  soundMenu_ = menu.get();
}

void Music::addSoundButton(float x, float y, engine::Layer* layer) { addSoundButton(engine::Point{x, y}, layer); }

void Music::menuSoundCallback(engine::Object* sender) {
  // Only the most recently added button counts; a tap from an earlier one is ignored.
  if (sender && sender == soundItem_.get()) toggleSound();
}

void Music::toggleSound() {
  // Read from the store on each call; an absent "touchState" counts as open.
  if (!settings().getBool("touchState", true)) return;
  const char* image;
  if (soundOn_) {
    // Stored as well as copied, so that a Music built later starts in the same state.
    settings().setBool("soundState", false);
    soundOn_ = false;
    setbackGroundMusicVolume(0.0f);
    image = kSoundOffImage;
  } else {
    settings().setBool("soundState", true);
    soundOn_ = true;
    setbackGroundMusicVolume(1.0f);
    image = kSoundOnImage;
  }
  engine::ImageMenuItem* item = soundItem_.get();
  // Without a button the music has still been switched; only the picture change is skipped.
  if (!item) return;
  item->setNormalImage(engine::Sprite::create(image));
  item->setPressedImage(engine::Sprite::create(image));
}

void Music::showSoundBtn() {
  if (engine::Menu* menu = soundMenu_.get()) {
    menu->setVisible(true);
    menu->setEnabled(true);
  }
}

void Music::hideSoundBtn() {
  if (engine::Menu* menu = soundMenu_.get()) {
    menu->setVisible(false);
    menu->setEnabled(false);
  }
}

engine::ImageMenuItem* Music::soundItem() const { return soundItem_.get(); }
engine::Menu* Music::soundMenu() const { return soundMenu_.get(); }
