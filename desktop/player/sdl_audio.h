#pragma once
// The game's sound through SDL2_mixer: the background music on the music stream, each effect
// on a mixer channel of its own.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace player {

class SdlAudio : public engine::AudioBackEnd {
 public:
  // Opens the audio device; null (with one log line) when there is none, so that the game
  // keeps the silent recording back end. `sayDevice`: also log which device it plays through.
  static std::unique_ptr<SdlAudio> open(bool sayDevice = false);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  // `gain` 0..1 sets the channel's volume, `pan` −1 (left) .. 1 (right); pitch is not supported
  // by the mixer and is ignored.
  void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAll() override;
  void resumeAll() override;

  // The channel playing effect `id` now, or -1; and whether music plays (for tests).
  int channelOf(unsigned id) const;
  bool musicPlaying() const;

 private:
  SdlAudio() = default;
  Mix_Chunk* chunkFor(const std::string& path);
  void dropIdleChunks();
  void reportOnce(const std::string& path, const std::string& why);

  Mix_Music* music_ = nullptr;
  std::string musicPath_;
  std::map<std::string, Mix_Chunk*> chunks_;
  std::size_t chunkBytes_ = 0;
  std::vector<unsigned> channelEffect_;  // effect id per channel
  std::set<std::string> reported_;
};

}  // namespace player
