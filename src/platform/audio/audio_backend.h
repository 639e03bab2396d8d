// The audio backend: what actually makes sound. The Audio service gives every sound it
// starts a voice id and then talks to the backend only through these four calls; the
// desktop backend plays them with SDL_mixer, the recording backend writes them down.
//   backend.Play({.voice = 7, .clip = click, .volume = 1, .oneShot = true});
//   backend.SetVolume(7, 0.5f);   backend.Stop(7);
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"

namespace pt {

/// Identifies one playing sound. Never reused within a run; 0 means none.
using VoiceId = uint64_t;

struct AudioPlay {
  VoiceId voice = 0;
  /// The audio source's name for logs (its label, or its object's path).
  std::string source;
  /// Never null. Its `file` is what to open; clips made in code have none.
  std::shared_ptr<const AudioClip> clip;
  /// 0..1, with the source's mute and a one-shot's volume scale already applied.
  float volume = 1;
  /// Repeat until stopped (only a source's main clip loops; one-shots never do).
  bool loop = false;
  /// Played with PlayOneShot: overlaps whatever else the source plays.
  bool oneShot = false;
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts the clip from its beginning.
  virtual void Play(const AudioPlay& play) = 0;
  /// Changes the volume (0..1) of a voice that is still playing.
  virtual void SetVolume(VoiceId voice, float volume) = 0;
  /// Silences a voice that is still playing; its id is not used again.
  virtual void Stop(VoiceId voice) = 0;
  /// False when the voice ended early on the backend's side (say, no free channel). The
  /// service already ends a non-looping voice after its clip's length, so a backend that
  /// cannot tell may keep this default.
  virtual bool IsPlaying(VoiceId /*voice*/) const { return true; }
};

}  // namespace pt
