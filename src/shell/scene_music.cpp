#include "shell/scene_music.h"

#include "platform/audio/audio_source.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(SceneMusic) {
  t.Field("clip", &SceneMusic::clip);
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

}  // namespace pt
