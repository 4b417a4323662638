/*
 * Play requests are traced first, then their file name is resolved, and only a path that was found
 * goes on to the installed back end. The volume, music name and next effect id live in Audio
 * itself, so they outlast a change of back end; music already playing is not started again on the
 * new one.
 */
#include "engine/audio.h"

#include <algorithm>

#include "engine/files.h"
#include "engine/trace.h"

namespace engine {

void RecordingAudio::playMusic(const std::string& path, bool loop) {
  music = path;
  musicLoops = loop;
}

void RecordingAudio::playEffect(unsigned id, const std::string& path, bool loop, float, float, float) {
  effects.push_back({id, path, loop, false});
}

void RecordingAudio::stopEffect(unsigned id) {
  for (auto& e : effects)
    if (e.id == id) e.stopped = true;
}

void RecordingAudio::stopAllEffects() {
  ++stopAllCount;
  for (auto& e : effects) e.stopped = true;
}

Audio& Audio::instance() {
  static Audio audio;
  return audio;
}

Audio::Audio() : backEnd_(std::make_unique<RecordingAudio>()) {}

void Audio::setBackEnd(std::unique_ptr<AudioBackEnd> backEnd) {
  backEnd_ = backEnd ? std::move(backEnd) : std::make_unique<RecordingAudio>();
  // The new back end has not heard the volume set earlier, so it is told at once.
  backEnd_->setMusicVolume(volume_);
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  Trace::record("music", file);
  music_ = file;
  const std::string path = Files::instance().fullPath(file);
  if (path.empty()) {
    reportMissing("sound " + file);
    // Silences the previous track; music_ still names the file that was not found.
    backEnd_->stopMusic();
    return;
  }
  backEnd_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic() {
  music_.clear();
  backEnd_->stopMusic();
}

void Audio::setBackgroundMusicVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  backEnd_->setMusicVolume(volume_);
}

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const unsigned id = nextId_++;
  // Unsigned overflow wraps the counter to 0, which is skipped because no effect may have that id.
  if (nextId_ == 0) nextId_ = 1;
  Trace::record("effect", file);
  const std::string path = Files::instance().fullPath(file);
  if (path.empty()) {
    reportMissing("sound " + file);
    return id;
  }
  backEnd_->playEffect(id, path, loop, pitch, pan, gain);
  return id;
}

void Audio::stopEffect(unsigned id) { backEnd_->stopEffect(id); }

void Audio::stopAllEffects() { backEnd_->stopAllEffects(); }

void Audio::reset() {
  backEnd_ = std::make_unique<RecordingAudio>();
  volume_ = 1;
  music_.clear();
  nextId_ = 1;
}

}  // namespace engine
