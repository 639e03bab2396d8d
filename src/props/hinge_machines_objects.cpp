/*
 * Turns a drag on the handle into movement of an IK target. The press stores the offset and takes
 * the camera lock, each accepted drag moves the target and then turns the handle, and the release
 * or a disable returns the lock. pressAccepted_ links the three steps.
 */
#include "props/hinge_machines_objects.h"

#include <cmath>
#include "input/touch_guard.h"

#include "platform/audio/audio_clip.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/play_locks.h"
#include "props/container_common.h"

namespace pt {

PT_REFLECT(HingeMachinesObjects) {
  t.Field("offset", &HingeMachinesObjects::offset);
  t.Field("curScreenPoint", &HingeMachinesObjects::curScreenPoint);
  t.Field("curPosition", &HingeMachinesObjects::curPosition);
  t.Field("IK_CCD", &HingeMachinesObjects::IK_CCD);
  t.Field("focusPoint", &HingeMachinesObjects::focusPoint);
}

void HingeMachinesObjects::OnPointerDown() {
  pressAccepted_ = false;
  if (TouchGuard::Ignores(TouchGuard::Panel) || !IK_CCD) return;
  PlayLocks::Take(PlayLock::Camera, *this);
  // Keeps the gap between handle and target through the drag. With the handle at x = 5 and the
  // target at x = 4 the offset is 1, so a pointer at x = 6 puts the target at 5.
  offset = transform().position() - IK_CCD->position();
  pressAccepted_ = true;
}

void HingeMachinesObjects::OnPointerDrag() {
  // A press refused at its start, or a panel that came up since, moves nothing.
  if (!pressAccepted_ || !IK_CCD || TouchGuard::Ignores(TouchGuard::Panel)) return;
  Vec3 pointer = world().Get<Input>().mousePosition();
  curScreenPoint = Vec3{pointer.x, pointer.y, 0};
  Vec3 w;
  if (!containers::TestPoint(world(), curScreenPoint, w)) return;
  curPosition = w - offset;
  IK_CCD->SetPosition(curPosition);

  if (!focusPoint) return;
  Vec3 focus = focusPoint->position();
  Vec3 here = transform().position();
  float a = std::atan2(focus.y - here.y, focus.x - here.x) * 57.29578f;
  Quat target = Quat::Euler(0, 0, a);
  // At 60 frames a second the share is about 0.17 of the remaining angle; from 0.1 seconds a frame
  // it is capped at 1, which completes the turn.
  float share = Clamp01(world().time().deltaTime * 10);
  transform().SetRotation(Quat::Slerp(transform().rotation(), target, share));
}

void HingeMachinesObjects::OnPointerUp() {
  pressAccepted_ = false;
  if (TouchGuard::Ignores(TouchGuard::Panel)) return;
  PlayLocks::GiveBack(PlayLock::Camera, *this);
}

void HingeMachinesObjects::OnDisable() {
  PlayLocks::GiveBackAll(*this);
}

}  // namespace pt
