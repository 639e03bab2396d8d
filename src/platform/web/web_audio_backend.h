// The Audio service's backend in the browser: the desktop's (SdlAudioBackend over a
// MixerAudio), except that a long looping sound not read yet (a place's music) is decoded
// by the browser off the main thread instead of in the frame that starts it, where it
// would take tens of milliseconds. Its voice counts as playing from the start and is
// heard once its samples are in, about a tenth of a second later; volume changes and a
// stop meanwhile apply to it. A file the browser cannot decode is read by the mixer as on
// the desktop (with its error line).
//   auto mixer = std::make_shared<MixerAudio>(options.mute);
//   world.Get<Audio>().SetBackend(std::make_unique<WebAudioBackend>(mixer));
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_audio_backend.h"

namespace pt {

class WebAudioBackend final : public AudioBackend {
 public:
  /// Files at least this long are decoded by the browser when they loop.
  static constexpr long kPageDecodeBytes = 64 * 1024;

  explicit WebAudioBackend(std::shared_ptr<MixerAudio> mixer);
  ~WebAudioBackend() override;
  WebAudioBackend(const WebAudioBackend&) = delete;
  WebAudioBackend& operator=(const WebAudioBackend&) = delete;

  void Play(const AudioPlay& play) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) const override;

  /// Pauses or resumes every sound (the page was hidden and shown); a sound whose samples
  /// come in meanwhile starts on resume.
  void SetPaused(bool paused);
  /// The page's answer for decode `id`: samples as the mixer plays them (SDL_malloc'd,
  /// taken over), or none when the browser could not decode the file.
  void Decoded(int id, float* samples, size_t frames);

 private:
  std::shared_ptr<MixerAudio> mixer_;
  SdlAudioBackend sdl_;
  std::map<int, std::string> decoding_;  // decode id -> file
  int nextId_ = 1;
  std::vector<AudioPlay> waiting_;  // plays of files being decoded, in order
  bool paused_ = false;

  /// Starts the waiting plays whose samples are in.
  void StartReady();
};

}  // namespace pt
