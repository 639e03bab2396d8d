// HingeMachinesObjects: the handle of a jointed prop (a desk lamp's head, a shower arm).
// Dragging it moves the target of the platform's IK chain, so the chain bends after the
// finger as far as it reaches, and the handle turns smoothly towards its focus point.
//   OnPointerDown (offset) -> OnPointerDrag (IK_CCD follows the finger) -> OnPointerUp
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

class HingeMachinesObjects : public Behaviour {
  PT_COMPONENT(HingeMachinesObjects, Behaviour)

  Vec3 offset{};          ///< handle position minus IK target position, taken at the press
  Vec3 curScreenPoint{};  ///< pointer on screen during the drag (z = 0)
  Vec3 curPosition{};     ///< last position given to the IK target
  /// Target transform of the IK chain that bends the prop.
  Ref<Transform> IK_CCD;
  /// Optional point the handle turns towards while dragged.
  Ref<Transform> focusPoint;

 protected:
  void OnPointerDown() override;
  void OnPointerDrag() override;
  void OnPointerUp() override;
  void OnDisable() override;

 private:
  bool pressAccepted_ = false;  // drags of a refused press move nothing
};

}  // namespace pt
