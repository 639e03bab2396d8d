// The null audio backend of tests and the simulator: it plays nothing and records every
// call, so a test can check "ui_click played once at volume 1" and the simulator can print
// each sound as a line (through `listener`).
//   auto* rec = world.Get<Audio>().recorder();
//   source->Play();   EXPECT_EQ(rec->Plays("sounds/ui_click.wav").size(), 1u);
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace pt {

struct AudioEvent {
  enum class Kind { Play, SetVolume, Stop };
  Kind kind = Kind::Play;
  VoiceId voice = 0;
  std::string source;
  /// The clip's asset path, or its name for clips made in code.
  std::string clip;
  float volume = 1;  ///< Play, SetVolume: the new volume
  bool loop = false;
  bool oneShot = false;
  /// One line for logs and the simulator, e.g.
  /// `sound one-shot sounds/ui_click.wav volume 1 source Menu/SoundManager`.
  std::string Describe() const;
};

class RecordingAudioBackend : public AudioBackend {
 public:
  void Play(const AudioPlay& play) override;
  void SetVolume(VoiceId voice, float volume) override;
  void Stop(VoiceId voice) override;

  /// Every call so far, in order.
  const std::vector<AudioEvent>& events() const { return events_; }
  /// The Play events of `clip` (asset path or code-made name); all plays when empty.
  std::vector<AudioEvent> Plays(std::string_view clip = {}) const;
  void Clear() { events_.clear(); }
  /// Called with each event as it is recorded (the simulator prints them).
  std::function<void(const AudioEvent&)> listener;

 private:
  void Record(AudioEvent e);
  std::vector<AudioEvent> events_;
  std::map<VoiceId, AudioEvent> voices_;  // the Play event of each voice, for later calls
};

}  // namespace pt
