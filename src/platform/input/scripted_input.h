// ScriptedInput: drives Input from code, for tests and the simulator. A press is fed both as
// touch 0 and as the primary mouse button, as the desktop backend feeds the mouse, so every
// touch path and every mouse path sees it.
//   auto& si = world.Get<ScriptedInput>();
//   si.press(640, 360);  world.Step(dt);  si.move(700, 360);  world.Step(dt);  si.release();
#pragma once

#include "platform/core/math.h"
#include "platform/input/input.h"

namespace pt {

class ScriptedInput : public Service {
 public:
  explicit ScriptedInput(World& world);

  /// Finger 0 and the primary button go down at (x, y) pixels, origin bottom left.
  void press(float x, float y);
  /// The held press (or the bare pointer, when nothing is pressed) moves to (x, y).
  void move(float x, float y);
  /// The held press ends where the pointer is; nothing when nothing is pressed.
  void release();
  /// The press ends as cancelled (touch only; the mouse button goes up).
  void cancel();
  /// Back key down and up; the up is seen one frame after the down.
  void pressBack();
  bool pressed() const { return pressed_; }
  Vec2 position() const { return pos_; }

 private:
  Input& input_;
  bool pressed_ = false;
  Vec2 pos_{};
};

}  // namespace pt
