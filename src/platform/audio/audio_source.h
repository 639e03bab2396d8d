// AudioSource: a component that plays clips from its object. Its main clip plays with
// Play (looping or once) and stops with Stop; PlayOneShot overlaps further clips without
// cutting anything. A source that is disabled or whose object goes inactive falls silent.
//   auto* src = obj->AddComponent<AudioSource>();
//   src->playOnAwake = false;  src->loop = true;  src->volume = 0.3f;
//   src->clip = grind;  src->Play();  ...  src->PlayOneShot(click);  src->Stop();
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/scene/component.h"

namespace pt {

class AudioSource : public Behaviour {
  PT_COMPONENT(AudioSource, Behaviour)

  /// Played by Play and by play-on-awake; nothing plays while it is empty.
  std::shared_ptr<AudioClip> clip;
  /// 0..1 (values outside are clamped when sent). A change reaches playing sounds, their
  /// one-shots included, at once through SetVolume, or at the end of the frame.
  float volume = 1;
  /// Play repeats the clip until Stop. Read when Play starts it.
  bool loop = false;
  /// The clip starts by itself when the source starts, and again whenever it is
  /// re-enabled after that.
  bool playOnAwake = true;
  /// Keeps playing silently (volume 0) while set.
  bool mute = false;
  /// The name logs and the simulator give this source; empty: its object's path.
  std::string label;

  /// (Re)starts `clip` from its beginning; does nothing without a clip, or while the
  /// source is disabled or its object inactive.
  void Play();
  /// Stops the main clip and every one-shot of this source.
  void Stop();
  /// Plays `oneShot` once over whatever plays, at volume × volumeScale. Not affected by
  /// `loop`, nor stopped by a later Play.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1);
  /// True while the main clip or a one-shot of this source still sounds: a looping clip
  /// until Stop, anything else for its length in unscaled seconds.
  bool isPlaying() const;
  /// Sets `volume` (clamped to 0..1) and applies it to the playing sounds now.
  void SetVolume(float v);

  /// What the backend is sent: 0 when muted, else `volume` clamped to 0..1.
  float EffectiveVolume() const;
  std::string DisplayName() const;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool CanPlay() const;
  VoiceId main_ = 0;
  std::vector<VoiceId> oneShots_;
};

}  // namespace pt
