// ClockRotation: a wall clock whose hands run (its animator) and tick (the sound manager's
// loop) while a tap has switched it on; the next tap stops both. It reads the pointer
// itself and ignores presses on the UI.
//   press on the clock -> isTapped flips -> animator enabled + PlayLoop(ClockSound) / off
#pragma once

#include "platform/scene/component.h"

namespace pt {

class BoxCollider2D;
class Camera;

class ClockRotation : public Behaviour {
  PT_COMPONENT(ClockRotation, Behaviour)

  /// The clock is running.
  bool isTapped = false;
  Ref<BoxCollider2D> bx;
  Ref<Camera> myCamera;

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetRunning(bool running);
  /// Another clock of the scene is running (and needs the shared ticking loop).
  bool OtherClockRuns() const;
};

}  // namespace pt
