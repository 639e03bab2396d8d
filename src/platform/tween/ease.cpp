/*
 * Turns a normalised time into the share of the way covered, and converts eases to and from their
 * names. Evaluate clamps the time, then applies one closed formula per ease; the bounce cases
 * share a helper that is mirrored or halved as needed. Both name lookups use a table indexed by
 * the enum value, so table and enum must keep the same order. No state is kept between calls.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <iterator>

#include "platform/core/math.h"

namespace pt {
namespace {

constexpr float kBack = 1.70158f;  // overshoot of the back curves (about 10 %)
constexpr float kBackInOut = kBack * 1.525f;

float OutBounce(float t) {
  // Four parabolic hops of shrinking height.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

constexpr std::string_view kNames[] = {
    "Linear",      "InQuad",    "OutQuad",    "InOutQuad",    "InCubic",  "OutCubic",
    "InOutCubic",  "InSine",    "OutSine",    "InOutSine",    "InBack",   "OutBack",
    "InOutBack",   "InElastic", "OutElastic", "InOutElastic", "InBounce", "OutBounce",
    "InOutBounce", "InExpo",    "OutExpo",    "InOutExpo",
};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(std::size(kNames) == static_cast<size_t>(Ease::InOutExpo) + 1);

}  // namespace

float Evaluate(Ease ease, float t) {
  t = Clamp01(t);
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic: {
      float u = 1 - t;
      return 1 - u * u * u;
    }
    case Ease::InOutCubic: {
      if (t < 0.5f) return 4 * t * t * t;
      float u = 1 - t;
      return 1 - 4 * u * u * u;
    }
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return (1 - std::cos(t * kPi)) / 2;
    case Ease::InBack:
      return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return 1 + u * u * ((kBack + 1) * u + kBack);
    }
    case Ease::InOutBack: {
      float u = 2 * t;
      if (u < 1) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
      u -= 2;
      return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
    }
    case Ease::InElastic:
      // The ends are returned as they are because the formula misses them: at t = 0 it would give
      // about -0.0005.
      if (t <= 0 || t >= 1) return t;
      return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
    case Ease::OutElastic:
      if (t <= 0 || t >= 1) return t;
      return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * kPi / 3)) + 1;
    case Ease::InOutElastic: {
      if (t <= 0 || t >= 1) return t;
      float s = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
      return t < 0.5f ? -std::exp2(20 * t - 10) * s / 2 : std::exp2(-20 * t + 10) * s / 2 + 1;
    }
    case Ease::InBounce:
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      // Each half runs a whole bounce at double speed over half the way: t = 0.25 gives (1 -
      // 0.765625) / 2, about 0.117.
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::InExpo:
      return t <= 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
  }
  // Reached only by a value outside the enum, which then behaves as Linear.
  return t;
}

// The match is exact and case-sensitive; `out` keeps its old value when nothing matches.
bool EaseFromName(std::string_view name, Ease& out) {
  for (size_t i = 0; i < std::size(kNames); ++i) {
    if (kNames[i] == name) {
      out = static_cast<Ease>(i);
      return true;
    }
  }
  return false;
}

std::string_view EaseName(Ease ease) {
  auto i = static_cast<size_t>(ease);
  return i < std::size(kNames) ? kNames[i] : std::string_view{};
}

}  // namespace pt
