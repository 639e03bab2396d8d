// TouchController: a general tap dispatcher beside the item mover. It polls the primary
// pointer, finds the object drawn on top under a press and calls the press, drag and
// release actions of that object's ActionHandler.
//   press -> gettingtheSelectedObject -> OnMouseDown ; held -> OnMouseDrag ; up -> OnMouseUp
#pragma once

#include <vector>

#include "input/touch_location.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

class Camera;

class TouchController : public Behaviour {
  PT_COMPONENT(TouchController, Behaviour)

  static inline Ref<TouchController> instance;
  static inline std::vector<TouchLocation> touches;

  /// The object to dispatch to at world point `location`, or nullptr.
  SceneObject* gettingtheSelectedObject(Vec3 location);
  /// Largest sorting order in the object's subtree (inactive included), -1 without renderers.
  int GetHighestSortingOrder(SceneObject* ObjectToCheck);

  static void ResetStatics();

 protected:
  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<Camera> myCamera;
  bool stop = false;
  bool onTouchMove = false;
  Ref<SceneObject> SelectedItem;
};

}  // namespace pt
