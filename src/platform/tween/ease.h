// Easing curves for tweens: each maps the normalised time t in [0, 1] to the share of the
// way covered (0 at t = 0, 1 at t = 1; back and elastic curves overshoot in between).
//   float s = Evaluate(Ease::OutBounce, 0.5f);   // 0.765625
// OutQuad is the default ease of every tween.
#pragma once

#include <string_view>

namespace pt {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
  InExpo,
  OutExpo,
  InOutExpo,
};

/// The ease a tween gets unless it is told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

/// Share of the way at normalised time t; t is clamped to [0, 1].
float Evaluate(Ease ease, float t);

/// The ease named `name` ("Linear", "OutBounce", ...); false when there is none by that name.
bool EaseFromName(std::string_view name, Ease& out);
std::string_view EaseName(Ease ease);

}  // namespace pt
