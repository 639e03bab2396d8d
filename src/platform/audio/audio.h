// The Audio service: owns the backend and the voices that audio sources start. It times
// each voice (a non-looping voice ends after its clip's length in unscaled seconds, since
// sound does not slow down with the time scale) and, at the end of each frame's late
// phase, passes on volume and mute changes that code made to the fields of a playing
// source. Audio sources are the usual way in; the backend defaults to the recorder.
//   world.Get<Audio>().SetBackend(std::make_unique<SdlAudioBackend>(...));
//   auto* rec = world.Get<Audio>().recorder();   // null once another backend is set
#pragma once

#include <map>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/audio/recording_audio_backend.h"
#include "platform/core/ref.h"
#include "platform/scene/world.h"

namespace pt {

class AudioSource;

class Audio : public Service {
 public:
  explicit Audio(World& world);

  /// Replaces the backend; voices of the old one are forgotten (it goes with them).
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  /// The backend when it is the recording one, else nullptr.
  RecordingAudioBackend* recorder();

  // ---- for AudioSource ----
  /// Starts `clip` for `source` at `scale` times the source's volume; returns its voice.
  VoiceId Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale, bool loop,
                bool oneShot);
  void Stop(VoiceId voice);
  /// Sends the source's current volume and mute to its playing voices.
  void SyncVolume(const AudioSource& source);
  bool IsPlaying(VoiceId voice) const;

 private:
  struct Voice {
    Ref<AudioSource> source;
    double start = 0;  // unscaled seconds
    float length = 0;
    float scale = 1;
    float sentVolume = 1;
    bool loop = false;
  };
  bool Ended(const Voice& v, VoiceId id) const;
  /// Tells the backend the voice's volume from `source` when it differs from the last sent.
  void SendVolume(VoiceId id, Voice& v, const AudioSource& source);
  void Late();

  World& world_;
  std::unique_ptr<AudioBackend> backend_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace pt
