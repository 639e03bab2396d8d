/*
 * Turns each backend call into an event that Record appends to the list and passes to the
 * listener. Play also files its event under the voice number; volume and stop events start from
 * that copy, so they still name the clip and source. Stop drops the entry.
 */
#include "platform/audio/recording_audio_backend.h"

#include <cstdio>

namespace pt {
namespace {
std::string Number(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3g", static_cast<double>(v));
  return buf;
}
}  // namespace

std::string AudioEvent::Describe() const {
  std::string s = "sound ";
  switch (kind) {
    case Kind::Play:
      s += oneShot ? "one-shot " : loop ? "loop " : "play ";
      s += clip + " volume " + Number(volume);
      break;
    case Kind::SetVolume:
      s += "volume " + clip + " " + Number(volume);
      break;
    case Kind::Stop:
      s += "stop " + clip;
      break;
  }
  return s + " source " + source;
}

void RecordingAudioBackend::Record(AudioEvent e) {
  events_.push_back(e);
  // The reference points into the vector, so a listener must copy what it keeps; a later event may
  // reallocate.
  if (listener) listener(events_.back());
}

void RecordingAudioBackend::Play(const AudioPlay& play) {
  AudioEvent e;
  e.kind = AudioEvent::Kind::Play;
  e.voice = play.voice;
  e.source = play.source;
  e.clip = play.clip->path.empty() ? play.clip->name : play.clip->path;
  e.volume = play.volume;
  e.loop = play.loop;
  e.oneShot = play.oneShot;
  voices_[play.voice] = e;
  Record(std::move(e));
}

void RecordingAudioBackend::SetVolume(VoiceId voice, float volume) {
  // A copy: the filed entry keeps its Play volume, which a later Stop event then carries.
  AudioEvent e = voices_[voice];
  e.kind = AudioEvent::Kind::SetVolume;
  e.voice = voice;
  e.volume = volume;
  Record(std::move(e));
}

void RecordingAudioBackend::Stop(VoiceId voice) {
  auto it = voices_.find(voice);
  // A voice without an entry still yields a Stop event, with empty clip and source.
  AudioEvent e = it != voices_.end() ? it->second : AudioEvent{};
  e.kind = AudioEvent::Kind::Stop;
  e.voice = voice;
  if (it != voices_.end()) voices_.erase(it);
  Record(std::move(e));
}

std::vector<AudioEvent> RecordingAudioBackend::Plays(std::string_view clip) const {
  std::vector<AudioEvent> out;
  for (auto& e : events_)
    if (e.kind == AudioEvent::Kind::Play && (clip.empty() || e.clip == clip)) out.push_back(e);
  return out;
}

}  // namespace pt
