#pragma once
// The engine's audio back end in a browser: WebAudio, through the page script (page.js).
// Music is one looping source with a gain; each effect is a source of its own under its id, so
// stopping one never stops another. A file that cannot be read or decoded is silence with one
// log line (once per file). Browsers start sound only after the person's first tap or key:
// music asked for before then starts with it, effects asked for before then are dropped.
#include "engine/audio.h"

namespace web {

class WebAudio : public engine::AudioBackEnd {
 public:
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void pauseAll() override;
  void resumeAll() override;
};

}  // namespace web
