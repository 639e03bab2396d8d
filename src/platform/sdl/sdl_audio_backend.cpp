#include "platform/sdl/sdl_audio_backend.h"

namespace pt {

void SdlAudioBackend::Play(const AudioPlay& play) {
  if (!mixer_->open() || !play.clip || play.clip->file.empty()) return;
  if (voices_.size() > 64) Prune();
  int v = mixer_->Play(play.clip->file.string(), play.volume, play.loop);
  if (v >= 0) voices_[play.voice] = v;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) mixer_->SetVolume(it->second, volume);
}

void SdlAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  mixer_->Stop(it->second);
  voices_.erase(it);
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
  // Only a voice the mixer really played can be seen to end early; silent ones (muted,
  // no file, not decodable) are left to the service's timing.
  auto it = voices_.find(voice);
  return it == voices_.end() || mixer_->IsPlaying(it->second);
}

void SdlAudioBackend::Prune() {
  // One-shots end on their own; forget the ones that have.
  std::erase_if(voices_, [this](const auto& kv) { return !mixer_->IsPlaying(kv.second); });
}

}  // namespace pt
