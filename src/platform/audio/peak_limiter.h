// PeakLimiter: keeps the final mix under a ceiling so that sounds that overlap never clip.
// It works on the mixed frames as they leave for the device, without look-ahead: where a
// frame would pass the ceiling the gain drops at once to just what fits (so no sample ever
// passes it), and afterwards it rises back to 1 smoothly, along an exponential of
// `releaseSeconds`. Channels share one gain, so a limited stereo picture keeps its balance.
// Below the ceiling, with the gain back at 1, samples pass unchanged.
//   PeakLimiter limiter(44100);
//   limiter.Process(samples, frames, /*channels=*/2);   // interleaved floats, in place
#pragma once

#include <cstddef>

namespace pt {

class PeakLimiter {
 public:
  /// `ceiling` is linear (0.891 is -1 dBFS).
  explicit PeakLimiter(int sampleRate, float ceiling = 0.891f, float releaseSeconds = 0.08f);

  /// Limits `frames` interleaved frames of `channels` samples in place. A sample that is not
  /// a finite number becomes silence rather than disturbing the gain.
  void Process(float* samples, size_t frames, int channels);

  /// The gain applied to the last frame (1: not limiting).
  float gain() const { return 1 - cut_; }
  float ceiling() const { return ceiling_; }

 private:
  float ceiling_;
  float release_;  // per frame: how much of the distance to 1 is kept
  float cut_ = 0;  // 1 - gain
};

}  // namespace pt
