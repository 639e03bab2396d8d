/*
 * Tracks each sound from start to end in a table of voices and relays it to the backend. Start
 * adds a voice; Stop, the late-phase pass or the next Start removes it once it is stopped, has
 * ended or has lost its source. Volume reaches the backend at Start, then through SendVolume,
 * which both SyncVolume and the late pass use.
 */
#include "platform/audio/audio.h"

#include "platform/audio/audio_source.h"

namespace pt {

Audio::Audio(World& world) : world_(world), backend_(std::make_unique<RecordingAudioBackend>()) {
  world.AddPhaseHook(Phase::Late, [this] { Late(); });
}

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
  // The old voices get no Stop call, and next_ keeps counting, so an id a source still holds
  // matches no voice started later.
  voices_.clear();
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
}

RecordingAudioBackend* Audio::recorder() {
  return dynamic_cast<RecordingAudioBackend*>(backend_.get());
}

VoiceId Audio::Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale,
                     bool loop, bool oneShot) {
  // Forget voices that have ended, so the table holds only what may still sound.
  for (auto it = voices_.begin(); it != voices_.end();)
    it = Ended(it->second, it->first) ? voices_.erase(it) : std::next(it);
  VoiceId id = next_++;
  Voice v;
  v.source = &source;
  v.start = world_.time().unscaledTime;
  v.length = clip->length;
  v.scale = scale;
  v.sentVolume = Clamp01(source.EffectiveVolume() * scale);
  v.loop = loop;
  voices_.emplace(id, v);
  backend_->Play({.voice = id,
                  .source = source.DisplayName(),
                  .clip = std::move(clip),
                  .volume = v.sentVolume,
                  .loop = loop,
                  .oneShot = oneShot});
  return id;
}

void Audio::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Asked before the erase, which destroys the voice that Ended looks at.
  bool sounding = !Ended(it->second, voice);
  voices_.erase(it);
  if (sounding) backend_->Stop(voice);
}

void Audio::SyncVolume(const AudioSource& source) {
  for (auto& [id, v] : voices_) {
    if (v.source.get() == &source && !Ended(v, id)) SendVolume(id, v, source);
  }
}

void Audio::SendVolume(VoiceId id, Voice& v, const AudioSource& source) {
  float vol = Clamp01(source.EffectiveVolume() * v.scale);
  // Compared after clamping, so a change from 1 to 1.5 sends nothing.
  if (vol == v.sentVolume) return;
  v.sentVolume = vol;
  backend_->SetVolume(id, vol);
}

bool Audio::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && !Ended(it->second, voice);
}

bool Audio::Ended(const Voice& v, VoiceId id) const {
  // A 1.5 s clip started at 10 s ends at 11.5 s, even if the backend still reports it playing.
  if (!v.loop && world_.time().unscaledTime >= v.start + static_cast<double>(v.length)) return true;
  return !backend_->IsPlaying(id);
}

void Audio::Late() {
  for (auto it = voices_.begin(); it != voices_.end();) {
    auto& [id, v] = *it;
    if (Ended(v, id)) {
      it = voices_.erase(it);
      continue;
    }
    AudioSource* s = v.source.get();
    if (!s) {
      // Its source is gone without having stopped it; a loop would never end otherwise.
      backend_->Stop(id);
      // `id` refers into this map entry, so the erase must follow the Stop that uses it.
      it = voices_.erase(it);
      continue;
    }
    SendVolume(id, v, *s);
    ++it;
  }
}

}  // namespace pt
