#include "platform/audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace pt {
namespace {

constexpr int kRate = 44100;

// Interleaved stereo: a tone of `amp` on the left, `amp * rightShare` on the right.
std::vector<float> Tone(float seconds, float amp, float hz, float rightShare = 1) {
  auto frames = static_cast<size_t>(seconds * kRate);
  std::vector<float> s(2 * frames);
  for (size_t i = 0; i < frames; ++i) {
    float v = amp * std::sin(2 * std::numbers::pi_v<float> * hz * static_cast<float>(i) / kRate);
    s[2 * i] = v;
    s[2 * i + 1] = v * rightShare;
  }
  return s;
}

float Peak(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
  float p = 0;
  for (size_t i = from; i < std::min(to, s.size()); ++i) p = std::max(p, std::fabs(s[i]));
  return p;
}

TEST(PeakLimiter, AMixUnderTheCeilingPassesUnchanged) {
  PeakLimiter limiter(kRate);
  std::vector<float> in = Tone(0.5f, 0.85f, 440);
  std::vector<float> out = in;
  limiter.Process(out.data(), out.size() / 2, 2);
  EXPECT_EQ(out, in);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

TEST(PeakLimiter, OverlapsThatSumPastFullScaleNeverPassTheCeilingAndTheGainComesBack) {
  // Three loud sounds at once (up to 2.4), then a quiet one: processed in buffers of uneven
  // sizes, as a device asks for them.
  std::vector<float> s = Tone(0.3f, 2.4f, 330);
  std::vector<float> quiet = Tone(1.0f, 0.2f, 330);
  size_t loudEnd = s.size();
  s.insert(s.end(), quiet.begin(), quiet.end());
  std::vector<float> in = s;
  PeakLimiter limiter(kRate);
  size_t frames = s.size() / 2;
  for (size_t f = 0, k = 0; f < frames; ++k) {
    size_t n = std::min(frames - f, static_cast<size_t>(97 + 300 * (k % 5)));
    limiter.Process(s.data() + 2 * f, n, 2);
    f += n;
  }
  EXPECT_LE(Peak(s), limiter.ceiling());
  EXPECT_GT(Peak(s, 0, loudEnd), 0.95f * limiter.ceiling())
      << "limited to the ceiling, not far under";
  // Half a second after the loud part the quiet one is back at its own level.
  size_t late = loudEnd + 2 * static_cast<size_t>(0.5f * kRate);
  EXPECT_NEAR(Peak(s, late), 0.2f, 0.002f);
  EXPECT_GT(limiter.gain(), 0.9999f);
  // While recovering the gain only rises, in small steps: the level never jumps.
  float lastGain = 0;
  float biggestRise = 0;
  for (size_t i = loudEnd; i < s.size(); i += 2) {
    if (std::fabs(in[i]) < 0.05f) continue;  // near a zero crossing the ratio says little
    float g = s[i] / in[i];
    if (lastGain > 0) biggestRise = std::max(biggestRise, g - lastGain);
    EXPECT_GE(g, lastGain - 1e-4f) << "frame " << i / 2;
    lastGain = g;
  }
  EXPECT_LT(biggestRise, 0.01f);
}

TEST(PeakLimiter, ChannelsShareOneGainSoTheBalanceStays) {
  PeakLimiter limiter(kRate);
  std::vector<float> in = Tone(0.2f, 1.8f, 220, /*rightShare=*/0.25f);
  std::vector<float> s = in;
  limiter.Process(s.data(), s.size() / 2, 2);
  for (size_t i = 0; i < s.size(); i += 2) {
    if (std::fabs(in[i]) < 0.1f) continue;
    ASSERT_NEAR(s[i + 1] / s[i], 0.25f, 1e-4f) << "frame " << i / 2;
  }
  EXPECT_LE(Peak(s), limiter.ceiling());
}

TEST(PeakLimiter, BuffersSplitAnywhereGiveTheSameSamplesAsOneBuffer) {
  std::vector<float> whole = Tone(0.25f, 1.6f, 500);
  std::vector<float> split = whole;
  PeakLimiter a(kRate);
  a.Process(whole.data(), whole.size() / 2, 2);
  PeakLimiter b(kRate);
  size_t frames = split.size() / 2;
  for (size_t f = 0; f < frames; f += 33)
    b.Process(split.data() + 2 * f, std::min<size_t>(33, frames - f), 2);
  EXPECT_EQ(whole, split);
}

TEST(PeakLimiter, ANonFiniteSampleIsSilencedAndLeavesTheGainAlone) {
  PeakLimiter limiter(kRate);
  float s[] = {0.5f,
               std::numeric_limits<float>::quiet_NaN(),
               std::numeric_limits<float>::infinity(),
               -0.5f,
               0.3f,
               0.3f};
  limiter.Process(s, 3, 2);
  EXPECT_EQ(s[0], 0.5f);
  EXPECT_EQ(s[1], 0.0f);
  EXPECT_EQ(s[2], 0.0f);
  EXPECT_EQ(s[3], -0.5f);
  EXPECT_EQ(s[4], 0.3f);
  EXPECT_EQ(limiter.gain(), 1.0f);
}

}  // namespace
}  // namespace pt
