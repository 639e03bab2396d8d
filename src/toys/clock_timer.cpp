/*
 * Keeps a running count in timer and mirrors it to the preference store on each counting frame.
 * OnStart loads the count and the pause state before OnFrame uses them. OnFrame handles the press
 * first, so a pause already holds in the frame of the press, and Show then turns the count into
 * text.
 */
#include "toys/clock_timer.h"

#include <cmath>
#include <cstdio>

#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"

namespace pt {

PT_REFLECT(ClockTimer) {
  t.Field("timer", &ClockTimer::timer);
  t.Field("TimerText", &ClockTimer::TimerText);
  t.Field("myPref", &ClockTimer::myPref);
  t.Field("buttonState", &ClockTimer::buttonState);
  t.Field("isAllowedToWork", &ClockTimer::isAllowedToWork);
  t.Field("Button", &ClockTimer::Button);
}

namespace {
int Minutes(float seconds) {
  return static_cast<int>(std::floor(seconds / 60));
}
// The fmod drops whole minutes and the floor drops the fraction: 75.9 gives 15 here and 1 from
// Minutes, shown as "01:15".
int Seconds(float seconds) {
  return static_cast<int>(std::floor(std::fmod(seconds, 60.0f)));
}
}  // namespace

std::string ClockTimer::Format(float seconds) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", Minutes(seconds), Seconds(seconds));
  return buf;
}

void ClockTimer::OnStart() {
  Preferences& prefs = world().Get<Preferences>();
  timer = prefs.GetFloat(myPref, 0);
  // A damaged store may hold a negative count; the display has no sign, so it starts at 0.
  if (!(timer >= 0)) timer = 0;
  isAllowedToWork = prefs.GetInt(buttonState, 0);
  Show();
}

void ClockTimer::OnFrame() {
  Input& in = world().Get<Input>();
  Preferences& prefs = world().Get<Preferences>();
  if (in.GetMouseButtonDown(0) && Button) {
    if (Camera* cam = Camera::Main(world())) {
      Vec3 p = cam->ScreenToWorldPoint(in.mousePosition());
      if (Button->bounds().Contains({p.x, p.y, 0})) {
        isAllowedToWork = isAllowedToWork == 0 ? 1 : 0;
        prefs.SetInt(buttonState, isAllowedToWork);
      }
    }
  }
  if (isAllowedToWork != 0) return;
  // The stored count is tested before the frame time is added, so a count that reaches 1440 is
  // shown as "24:00" first; the next counting frame resets it without calling Show, and the text
  // changes one frame later.
  if (prefs.GetFloat(myPref, 0) >= kLongestCount) {
    timer = 0;
    prefs.SetFloat(myPref, 0);
    return;
  }
  timer += world().time().deltaTime;
  prefs.SetFloat(myPref, timer);
  Show();
}

void ClockTimer::Show() {
  if (!TimerText) return;
  int minutes = Minutes(timer), seconds = Seconds(timer);
  if (minutes != shownMinutes_ || seconds != shownSeconds_) {
    shownMinutes_ = minutes;
    shownSeconds_ = seconds;
    shown_ = Format(timer);
  } else if (TimerText->text == shown_) {
    return;
  }
  TimerText->text = shown_;
}

}  // namespace pt
