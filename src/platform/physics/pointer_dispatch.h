// PointerDispatch: the press, drag and release callbacks on world colliders. Each frame, in
// the world-pointer phase (after the UI has had the pointer), it reads the primary pointer
// (touch 0, else the primary mouse button) and tells the object whose collider is topmost
// under it:
//   press began        OnPointerDown on every active, enabled behaviour of that object
//   held, pointer moved OnPointerDrag on the same object, while its collider can be found
//   released           OnPointerUp on the same object, wherever the pointer is now
// "Topmost" is draw order: the frontmost sprite renderer on the collider's object or below
// it (sorting layer, then sorting order, then scene order); a collider with no drawn sprite
// ranks below every drawn one, and ties go to the older collider. Only the objects under the
// pointer are looked at: the draw list is not built for a press. A press the UI took
// (Input::pressTakenByUI) is left alone. Owned and run by the Physics service.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace pt {

class Collider;
class SceneObject;
class Physics;
class World;

class PointerDispatch {
 public:
  PointerDispatch(World& world, Physics& physics) : world_(world), physics_(physics) {}

  /// One frame's dispatch (the Physics service calls it in Phase::WorldPointer).
  void Run();
  /// The object holding the current press, or empty.
  SceneObject* pressedObject() const { return pressed_.get(); }
  /// The collider topmost in draw order under the world point `p`, or nullptr.
  Collider* TopmostAt(Vec2 p);

 private:
  void Send(Behaviour::PointerEvent e);
  void Release();

  World& world_;
  Physics& physics_;
  Ref<SceneObject> pressed_;
  Ref<Collider> pressedCollider_;
  Vec2 lastMouse_{};                       // pointer position at the previous frame, to tell a drag
  std::vector<Ref<Behaviour>> receivers_;  // reused by Send
};

}  // namespace pt
