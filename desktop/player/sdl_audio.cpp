/*
 * Plays the game's music and effects through SDL_mixer. Music is one stream loaded anew for each
 * track, while effects are decoded once, kept by path and played on a fixed set of channels. An
 * effect's id is noted against its channel, and later calls find the channel again through that
 * note. A file that fails is logged once and then skipped, so a missing sound never stops the
 * game.
 */
#include "sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"

#if TOVARIN_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace player {

namespace {
// Also the size of channelEffect_ and the bound of the channel loops, so the three stay in step.
constexpr int kChannels = 32;
// Decoded effects kept beyond this are freed when no channel plays them.
constexpr std::size_t kMostChunkBytes = 48u << 20;

#if TOVARIN_HAVE_ALSA
// The ALSA library writes its own lines to standard error while SDL looks for a device (eight
// of them on a machine without a sound card); SDL's error says the same in one.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
#endif

void quietAlsa() {
#if TOVARIN_HAVE_ALSA
  snd_lib_error_set_handler(ignoreAlsaMessage);
#endif
}
}  // namespace

// Returns null when there is no audio or no device, after undoing what it had started; the player
// then leaves the engine's back end as it was. A missing MP3 decoder is only logged.
std::unique_ptr<SdlAudio> SdlAudio::open(bool sayDevice) {
  // Must come before SDL looks for a device, as that is when ALSA writes its lines.
  quietAlsa();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::logLine(std::string("audio: no sound (") + SDL_GetError() + "); the game plays silently");
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    engine::logLine(std::string("audio: no sound device (") + Mix_GetError() + "); the game plays silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
    engine::logLine(std::string("audio: this SDL_mixer cannot decode MP3 (") + Mix_GetError() + "); sounds stay silent");
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  Mix_AllocateChannels(kChannels);
  // Indexed by channel number, so it needs one entry per allocated channel.
  audio->channelEffect_.assign(kChannels, 0);
  if (sayDevice)
    engine::logLine(std::string("audio: playing through ") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?"));
  return audio;
}

// Playback stops first, then the sounds are freed, and the device closes last.
SdlAudio::~SdlAudio() {
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::reportOnce(const std::string& path, const std::string& why) {
  // The set does two jobs: insert succeeds only for a new path, which limits the log to one line,
  // and the loaders check it to avoid trying a failed file again.
  if (reported_.insert(path).second) engine::logLine("audio: cannot play " + path + " (" + why + "); silence instead");
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
  stopMusic();
  if (reported_.count(path)) return;
  music_ = Mix_LoadMUS(path.c_str());
  if (!music_) {
    reportOnce(path, Mix_GetError());
    return;
  }
  musicPath_ = path;
  // For music 1 means play once, whereas an effect that plays once passes 0; -1 loops both without
  // end.
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) reportOnce(path, Mix_GetError());
}

void SdlAudio::stopMusic() {
  Mix_HaltMusic();
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
  musicPath_.clear();
}

void SdlAudio::setMusicVolume(float volume) {
  // Clamped before scaling: 0.5 gives 64 of SDL_mixer's 128, and 1.7 gives 128.
  Mix_VolumeMusic(static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// The cache keeps ownership of the chunk; callers must not free it. Null means the file could not
// be loaded.
Mix_Chunk* SdlAudio::chunkFor(const std::string& path) {
  if (auto found = chunks_.find(path); found != chunks_.end()) return found->second;
  if (reported_.count(path)) return nullptr;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (!chunk) {
    reportOnce(path, Mix_GetError());
    return nullptr;
  }
  // Runs before the new chunk joins the map; it is not playing yet and would be freed at once.
  if (chunkBytes_ + chunk->alen > kMostChunkBytes) dropIdleChunks();
  chunks_[path] = chunk;
  chunkBytes_ += chunk->alen;
  return chunk;
}

void SdlAudio::dropIdleChunks() {
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool playing = false;
    // A paused channel still counts as playing, so its chunk is kept too. The total can therefore
    // stay above the limit.
    for (int channel = 0; channel < kChannels && !playing; ++channel)
      playing = Mix_Playing(channel) && Mix_GetChunk(channel) == it->second;
    if (playing) {
      ++it;
      continue;
    }
    chunkBytes_ -= it->second->alen;
    Mix_FreeChunk(it->second);
    it = chunks_.erase(it);
  }
}

void SdlAudio::playEffect(unsigned id, const std::string& path, bool loop, float, float pan, float gain) {
  Mix_Chunk* chunk = chunkFor(path);
  if (!chunk) return;
  // Channel -1 asks for the first free one.
  const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return;  // every channel busy: this effect is dropped
  channelEffect_[channel] = id;
  // A channel keeps the volume of its last effect, so it is set for each new one.
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // Centre is full volume on both sides (which also takes the panning effect off the channel).
  const float p = std::clamp(pan, -1.0f, 1.0f);
  // Only the side away from the sound gets quieter: pan 0.5 gives left 0.5 and right 1, sent as
  // 128 and 255.
  const float left = p <= 0 ? 1 : 1 - p, right = p >= 0 ? 1 : 1 + p;
  Mix_SetPanning(channel, static_cast<Uint8>(std::lround(left * 255)), static_cast<Uint8>(std::lround(right * 255)));
}

// Ids are not cleared when an effect ends, so a match counts only while the channel plays. Returns
// -1 if none does.
int SdlAudio::channelOf(unsigned id) const {
  for (int channel = 0; channel < kChannels; ++channel)
    if (channelEffect_[channel] == id && Mix_Playing(channel)) return channel;
  return -1;
}

// Paused music still counts as playing.
bool SdlAudio::musicPlaying() const { return Mix_PlayingMusic() != 0; }

void SdlAudio::stopEffect(unsigned id) {
  // The channel may have moved on to another effect since; stop it only if it still plays this one.
  if (const int channel = channelOf(id); channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::stopAllEffects() { Mix_HaltChannel(-1); }

// Keeps every position, so resumeAll carries on from the same place.
void SdlAudio::pauseAll() {
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudio::resumeAll() {
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace player
