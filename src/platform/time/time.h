// Frame time and the seedable random source. The frame loop feeds the delta; nothing in
// the platform reads a clock. Scaled time is what game waits use; unscaled time ignores
// the time scale (pauses, slow motion).
#pragma once

#include <cstddef>
#include <cstdint>

namespace pt {

struct Time {
  float deltaTime = 0;          ///< scaled seconds of this frame
  float unscaledDeltaTime = 0;  ///< real seconds of this frame
  float timeScale = 1;          ///< 0 pauses scaled time
  double time = 0;              ///< scaled seconds since start
  double unscaledTime = 0;      ///< real seconds since start
  int frameCount = 0;           ///< frames stepped so far
  float fixedDeltaTime = 0.02f; ///< physics step

  void Advance(float dt) {
    unscaledDeltaTime = dt;
    deltaTime = dt * timeScale;
    time += deltaTime;
    unscaledTime += dt;
    ++frameCount;
  }
};

/// Deterministic random numbers (xorshift64*), the same sequence on every machine.
class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
  void Seed(uint64_t seed) { state_ = seed ? seed : 0x9E3779B97F4A7C15ull; }
  uint64_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
  }
  /// Uniform integer in [a, b); a when b <= a.
  int Range(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(Next() % static_cast<uint64_t>(static_cast<int64_t>(b) - a));
  }
  /// Uniform index into a list of `count` items (0 when count is 0); the same draw as
  /// Range(0, count).
  size_t Index(size_t count) { return static_cast<size_t>(Range(0, static_cast<int>(count))); }
  /// Uniform float in [a, b].
  float Range(float a, float b) {
    double u = static_cast<double>(Next() >> 11) / static_cast<double>((1ull << 53) - 1);
    return static_cast<float>(a + (b - a) * u);
  }
  float Value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t state_;
};

}  // namespace pt
