#pragma once
// The audio engine: looping background music with a volume, and sound effects with ids.
//
// Audio is the front every caller uses; it reports the `music` and `effect` trace events and a
// `missing` event for a file the asset search cannot find (nothing is then played), and passes
// the rest to the back end the host installed (recording by default; SDL_mixer in the player).
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioBackEnd {
 public:
  virtual ~AudioBackEnd() = default;
  // `path` is the resolved full path of the file.
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual void setMusicVolume(float volume) = 0;
  virtual void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
  virtual void stopEffect(unsigned id) = 0;
  virtual void stopAllEffects() = 0;
  virtual void pauseAll() {}
  virtual void resumeAll() {}
};

// Remembers what it was asked (tests read it); plays nothing.
class RecordingAudio : public AudioBackEnd {
 public:
  struct Effect {
    unsigned id;
    std::string path;
    bool loop;
    bool stopped;
  };
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override { music.clear(); }
  void setMusicVolume(float volume) override { musicVolume = volume; }
  void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;

  std::string music;
  bool musicLoops = false;
  float musicVolume = 1;
  std::vector<Effect> effects;
  int stopAllCount = 0;
};

class Audio {
 public:
  static Audio& instance();
  // Installs the back end (null restores a recording one).
  void setBackEnd(std::unique_ptr<AudioBackEnd> backEnd);
  AudioBackEnd& backEnd() { return *backEnd_; }

  void playBackgroundMusic(const std::string& file, bool loop);
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float volume);
  float backgroundMusicVolume() const { return volume_; }
  const std::string& backgroundMusic() const { return music_; }
  // Returns the effect's id (never 0); a missing file gets an id too but plays nothing.
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1, float pan = 0, float gain = 1);
  void stopEffect(unsigned id);
  void stopAllEffects();

  void reset();

 private:
  Audio();
  std::unique_ptr<AudioBackEnd> backEnd_;
  float volume_ = 1;
  std::string music_;
  unsigned nextId_ = 1;
};

}  // namespace engine
