// Sound on the desktop through SDL_mixer. Every sound plays on a mixer channel of its own,
// so one-shots mix over each other and over looping sounds. The mix is made in floats, so
// overlapping sounds may sum past full scale, and a peak limiter on it (a post-mix step)
// brings them under -1 dBFS instead of letting them clip. A voice id names one play of
// one sound; it stays valid (and simply stops being "playing") after its channel is
// reused. Without an audio device, or when muted, everything is accepted and silent.
//   MixerAudio audio(/*mute=*/false);
//   int v = audio.Play("assets/sounds/music.ogg", 0.4f, /*loop=*/true);  audio.SetVolume(v, 0.2f);
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio/peak_limiter.h"

namespace pt {

class MixerAudio {
 public:
  explicit MixerAudio(bool mute);
  ~MixerAudio();
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  /// True when a device is open and sounds are heard.
  bool open() const { return open_; }

  /// Reads the sound file at `path` if not read yet. False, with one error
  /// line for the file, when it is missing or damaged.
  bool Load(const std::string& path);
  /// Whether the sound file at `path` has been read (or found unreadable).
  bool Loaded(const std::string& path) const { return chunks_.count(path) != 0; }
  /// The samples the mixer plays: float, interleaved, at this rate and channel count.
  int rate() const { return rate_; }
  int channels() const { return deviceChannels_; }
  /// Takes the sound of `path` decoded elsewhere (a browser decodes off its main thread):
  /// `frames` frames of samples as rate() and channels() say, allocated with SDL_malloc;
  /// the mixer frees them. A sound already read keeps what it had (the samples are freed).
  void Adopt(const std::string& path, float* samples, size_t frames);
  /// Starts `path` at `volume` (0..1), once or looping. Returns the voice id, or -1 when
  /// the file cannot be read (an error line) or nothing can be heard.
  int Play(const std::string& path, float volume, bool loop);
  void SetVolume(int voice, float volume);
  /// Ends the voice at once for the caller; the sound itself fades out over 15 ms.
  void Stop(int voice);
  bool IsPlaying(int voice) const;
  /// Whether some channel plays the sound file at `path`.
  bool PlayingFile(const std::string& path) const;
  /// The voice's volume as the mixer has it (0..1); -1 for a voice that is not playing.
  float Volume(int voice) const;
  void StopAll();
  /// Pauses or resumes every channel (the application went to the background and back).
  void SetPaused(bool paused);

 private:
  Mix_Chunk* Chunk(const std::string& path);
  /// Frees a chunk, and its samples when the mixer owns them.
  void Free(Mix_Chunk* c);
  int ChannelOf(int voice) const;
  static void SDLCALL LimitMix(void* self, Uint8* stream, int len);
  /// Frees the long sounds (music) that no channel plays.
  void ForgetIdleLongSounds();

  bool open_ = false;
  std::map<std::string, Mix_Chunk*> chunks_;  // null: could not be read
  std::map<Mix_Chunk*, void*> adopted_;       // samples the mixer owns (Adopt)
  int rate_ = 44100;
  std::vector<int> generation_;      // per channel, bumped on every play
  std::vector<Mix_Chunk*> playing_;  // per channel, the chunk of the last play
  int deviceChannels_ = 2;
  PeakLimiter limiter_{44100};  // only the audio thread touches it once the device is open
};

}  // namespace pt
