/*
 * Plays one restartable main clip and any number of overlapping one-shots for a scene object. It
 * holds only voice ids; the Audio service owns the voices and reads volume and mute back through
 * EffectiveVolume. Enabling can start the main clip, and disabling stops everything the source
 * plays.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(AudioSource) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("mute", &AudioSource::mute)
      .Field("label", &AudioSource::label);
  t.Method("Play", &AudioSource::Play).Method("Stop", &AudioSource::Stop);
}

bool AudioSource::CanPlay() const {
  // Not isActiveAndEnabled: a behaviour enabled before this one on the same object may
  // play it from its OnEnable, before this source has had its own.
  return enabled() && sceneObject().activeInHierarchy() && !IsDestroying();
}

void AudioSource::Play() {
  auto& audio = world().Get<Audio>();
  // The previous main sound stops even when there is no clip or the source may not play; one-shots
  // carry on.
  if (main_) audio.Stop(main_);
  main_ = 0;
  if (!clip) return;
  if (!CanPlay()) {
    LogInfo("AudioSource " + DisplayName() + ": Play ignored, the source is disabled");
    return;
  }
  main_ = audio.Start(*this, clip, 1, loop, false);
}

void AudioSource::Stop() {
  Audio* audio = world().Find<Audio>();
  if (!audio) return;
  if (main_) audio->Stop(main_);
  for (VoiceId v : oneShots_) audio->Stop(v);
  main_ = 0;
  oneShots_.clear();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot) return;
  if (!CanPlay()) {
    LogInfo("AudioSource " + DisplayName() + ": PlayOneShot ignored, the source is disabled");
    return;
  }
  auto& audio = world().Get<Audio>();
  // Ids of finished one-shots are dropped before each new one, so the list does not grow with
  // every sound played.
  std::erase_if(oneShots_, [&](VoiceId v) { return !audio.IsPlaying(v); });
  // A negative scale counts as 0. A scale above 1 can lift a quiet source: volume 0.4 at scale 2
  // plays at 0.8, and Audio caps the product at 1.
  oneShots_.push_back(
      audio.Start(*this, std::move(oneShot), std::max(volumeScale, 0.0f), false, true));
}

bool AudioSource::isPlaying() const {
  const Audio* audio = world().Find<Audio>();
  if (!audio) return false;
  if (main_ && audio->IsPlaying(main_)) return true;
  return std::any_of(oneShots_.begin(), oneShots_.end(),
                     [&](VoiceId v) { return audio->IsPlaying(v); });
}

void AudioSource::SetVolume(float v) {
  // Takes effect at once, whereas a direct write to the field waits for Audio's late pass.
  volume = Clamp01(v);
  if (Audio* audio = world().Find<Audio>()) audio->SyncVolume(*this);
}

float AudioSource::EffectiveVolume() const {
  // Clamped here as well, because the field can be set without going through SetVolume.
  return mute ? 0.0f : Clamp01(volume);
}

std::string AudioSource::DisplayName() const {
  return label.empty() ? sceneObject().Path() : label;
}

void AudioSource::OnStart() {
  if (playOnAwake) Play();
}

void AudioSource::OnEnable() {
  // The first enabling is followed by OnStart, which does the play-on-awake.
  if (started() && playOnAwake) Play();
}

void AudioSource::OnDisable() {
  // Clears the ids too, so enabling the source again can only start the main clip from its
  // beginning, never resume a sound.
  Stop();
}

}  // namespace pt
