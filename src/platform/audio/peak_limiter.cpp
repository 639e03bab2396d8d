#include "platform/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace pt {

PeakLimiter::PeakLimiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(ceiling),
      release_(std::exp(-1.0f / (std::max(1e-4f, releaseSeconds) *
                                 static_cast<float>(std::max(1, sampleRate))))) {}

void PeakLimiter::Process(float* samples, size_t frames, int channels) {
  if (channels <= 0) return;
  const auto n = static_cast<size_t>(channels);
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * n;
    float peak = 0;
    for (size_t c = 0; c < n; ++c) {
      if (!std::isfinite(frame[c])) frame[c] = 0;
      peak = std::max(peak, std::fabs(frame[c]));
    }
    // The gain is kept as its distance below 1: near 1 a float gain could not move by the
    // tiny steps of the release and would stay stuck just under it.
    cut_ *= release_;
    if (cut_ < 1e-7f) cut_ = 0;
    if (peak * (1 - cut_) > ceiling_) cut_ = 1 - ceiling_ / peak;
    if (cut_ == 0) continue;
    float gain = 1 - cut_;
    for (size_t c = 0; c < n; ++c) frame[c] = std::clamp(frame[c] * gain, -ceiling_, ceiling_);
  }
}

}  // namespace pt
