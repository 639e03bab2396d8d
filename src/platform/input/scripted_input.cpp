/*
 * Turns script calls into pointer, touch and mouse events on the world's Input. The held flag and
 * last position are its only state, so a press ends where the pointer was last put.
 */
#include "platform/input/scripted_input.h"

namespace pt {

ScriptedInput::ScriptedInput(World& world) : input_(world.Get<Input>()) {}

void ScriptedInput::press(float x, float y) {
  // Ends a held press at its old position, before pos_ changes, so touch 0 never begins twice.
  if (pressed_) release();
  pos_ = {x, y};
  pressed_ = true;
  input_.FeedPointerMoved(pos_);
  input_.FeedTouchBegan(0, pos_);
  input_.FeedMouseButtonDown(0);
}

void ScriptedInput::move(float x, float y) {
  pos_ = {x, y};
  input_.FeedPointerMoved(pos_);
  if (pressed_) input_.FeedTouchMoved(0, pos_);
}

void ScriptedInput::release() {
  if (!pressed_) return;
  pressed_ = false;
  input_.FeedTouchEnded(0, pos_);
  input_.FeedMouseButtonUp(0);
}

void ScriptedInput::cancel() {
  if (!pressed_) return;
  pressed_ = false;
  input_.FeedTouchCanceled(0, pos_);
  input_.FeedMouseButtonUp(0);
}

void ScriptedInput::pressBack() {
  input_.FeedBackKeyDown();
  input_.FeedBackKeyUp();
}

}  // namespace pt
