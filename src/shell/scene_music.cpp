/*
 * Puts a scene's clip on the sound manager's shared music source at start, then mutes that source
 * while a listed source plays. The mute is separate from the volume, so the music setting survives
 * it.
 */
#include "shell/scene_music.h"

#include "platform/audio/audio_source.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(SceneMusic) {
  t.Field("clip", &SceneMusic::clip);
  t.Field("quietWhile", &SceneMusic::quietWhile);
}

void SceneMusic::OnStart() {
  SoundManager* sm = SoundManager::Instance();
  if (!sm || !sm->BGSound || !clip) return;
  AudioSource& music = *sm->BGSound;
  if (music.clip == clip && music.isPlaying()) return;
  music.clip = clip;
  music.loop = true;
  music.Play();
}

void SceneMusic::OnFrame() {
  bool other = false;
  for (const auto& s : quietWhile) other = other || (s && s->isPlaying());
  // Acts only when the state changes; muted_ also tells OnDisable whether there is a mute to undo.
  if (other != muted_) Mute(other);
}

void SceneMusic::OnDisable() {
  // The music source outlives the scene: it is not left muted for the next one.
  if (muted_) Mute(false);
}

void SceneMusic::Mute(bool on) {
  muted_ = on;
  SoundManager* sm = SoundManager::Instance();
  if (sm && sm->BGSound) sm->BGSound->mute = on;
}

}  // namespace pt
