// ClockTimer: a digital timer on a shelf that counts up to 24:00 and starts over. The
// count and the pause state are kept in the preference store under two keys named in the
// scene, so they survive closing the game; a press on its button pauses or resumes it.
//   each frame: button press -> isAllowedToWork flips; counting -> timer += dt, stored, shown
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace pt {

class BoxCollider2D;
class Text;

class ClockTimer : public Behaviour {
  PT_COMPONENT(ClockTimer, Behaviour)

  /// The longest count in seconds; the count starts over from 0 there.
  static constexpr float kLongestCount = 1440;

  /// Counted seconds.
  float timer = 0;
  Ref<Text> TimerText;
  /// Preference key of the counted time (float).
  std::string myPref;
  /// Preference key of the pause state (int).
  std::string buttonState;
  /// 0 = counting, anything else = paused.
  int isAllowedToWork = 0;
  /// The pause button's collider; its bounds are the button's tap area.
  Ref<BoxCollider2D> Button;

  /// "MM:SS" of `seconds`, both fields at least two digits.
  static std::string Format(float seconds);

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void Show();

  // What the display was last given: the text is made again only when the whole minutes or
  // seconds change (or something else wrote the display), not every frame.
  int shownMinutes_ = -1, shownSeconds_ = -1;
  std::string shown_;
};

}  // namespace pt
