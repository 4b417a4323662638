/*
 * Passes each audio call straight to the page script and keeps no state on the C++ side. Flags
 * cross as 0 or 1 and become booleans again in the script. Paths cross as pointers that
 * UTF8ToString copies during the call, so the caller's string need not live longer.
 */
#include "web_audio.h"

#include <emscripten.h>

namespace web {

namespace {
// clang-format off
EM_JS(void, audioPlayMusic, (const char* path, int loop), {
  Module.tovarinPage.audio.playMusic(UTF8ToString(path), loop != 0);
});
EM_JS(void, audioStopMusic, (), { Module.tovarinPage.audio.stopMusic(); });
EM_JS(void, audioMusicVolume, (float volume), { Module.tovarinPage.audio.setMusicVolume(volume); });
EM_JS(void, audioPlayEffect, (unsigned id, const char* path, int loop, float pitch, float pan, float gain), {
  Module.tovarinPage.audio.playEffect(id, UTF8ToString(path), loop != 0, pitch, pan, gain);
});
// The id must be the one given to audioPlayEffect; both pass it on unchanged.
EM_JS(void, audioStopEffect, (unsigned id), { Module.tovarinPage.audio.stopEffect(id); });
EM_JS(void, audioStopAllEffects, (), { Module.tovarinPage.audio.stopAllEffects(); });
EM_JS(void, audioPause, (int paused), { Module.tovarinPage.audio.setPaused(paused != 0); });
// clang-format on
}  // namespace

void WebAudio::playMusic(const std::string& path, bool loop) { audioPlayMusic(path.c_str(), loop ? 1 : 0); }
void WebAudio::stopMusic() { audioStopMusic(); }
void WebAudio::setMusicVolume(float volume) { audioMusicVolume(volume); }
void WebAudio::playEffect(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain) {
  audioPlayEffect(id, path.c_str(), loop ? 1 : 0, pitch, pan, gain);
}
void WebAudio::stopEffect(unsigned id) { audioStopEffect(id); }
void WebAudio::stopAllEffects() { audioStopAllEffects(); }
// Pausing and resuming share one script entry and differ only in the flag.
void WebAudio::pauseAll() { audioPause(1); }
void WebAudio::resumeAll() { audioPause(0); }

}  // namespace web
