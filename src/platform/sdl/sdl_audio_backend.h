// The Audio service's backend on the desktop: each voice the service starts is one play on
// the SDL_mixer channels of a MixerAudio, so one-shots overlap, loops repeat until stopped
// and volume changes apply at once. A clip without a file, a file that cannot be decoded
// (one error line) or a muted mixer give a silent voice; play goes on.
//   auto mixer = std::make_shared<MixerAudio>(options.mute);
//   world.Get<Audio>().SetBackend(std::make_unique<SdlAudioBackend>(mixer));
#pragma once

#include <map>
#include <memory>

#include "platform/audio/audio_backend.h"
#include "platform/sdl/mixer_audio.h"

namespace pt {

class SdlAudioBackend final : public AudioBackend {
 public:
  explicit SdlAudioBackend(std::shared_ptr<MixerAudio> mixer) : mixer_(std::move(mixer)) {}

  void Play(const AudioPlay& play) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  /// False only for a voice the mixer played and that has ended. Silent voices (muted, no
  /// device, no file) count as playing and are timed by the service, so the game behaves
  /// the same with and without sound.
  bool IsPlaying(VoiceId voice) const override;

  size_t voiceCount() const { return voices_.size(); }

 private:
  void Prune();

  std::shared_ptr<MixerAudio> mixer_;
  std::map<VoiceId, int> voices_;  // service voice -> mixer voice, for sounds really heard
};

}  // namespace pt
