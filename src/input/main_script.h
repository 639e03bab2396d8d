// MainScript: the single input source of a play scene. Each frame it turns the first
// touch (or, on the mouse path, the primary button) into three process-wide events that
// every world-touch listener subscribes to while it is enabled. It also publishes the
// playfield's half height (from the background sprite) and the scene's base sorting order.
//   MainScript::OnMouseDown.Subscribe(this, &ItemMover::OnTouchBegin);
#pragma once

#include "platform/core/math.h"
#include "platform/event/event.h"
#include "platform/scene/component.h"

namespace pt {

class MainScript : public Behaviour {
  PT_COMPONENT(MainScript, Behaviour)

  using TouchBegin = Event<Vec3>::Handler;
  using TouchMoved = Event<>::Handler;
  using TouchEnded = Event<>::Handler;

  /// The scene's input source; set when created.
  static inline Ref<MainScript> instance;
  /// Value given to the platform's multi-touch switch at first activation.
  bool multiTouch = false;
  /// The scene's background; its sprite renderer's bounds define the playfield.
  Ref<Transform> bgTransform;
  /// Touch path (true) or mouse path (false).
  bool isTouchEnabled = true;
  /// A press began, with its screen position in pixels (z = 0).
  static inline Event<Vec3> OnMouseDown;
  /// The press moved (touch) or is held (mouse).
  static inline Event<> OnMouseMoved;
  static inline Event<> OnMouseEnded;
  /// Half the height, in world units, of the background sprite's bounds.
  static inline float maxHeightFromCenter = 0;
  /// First sorting order handed out by the world re-sort in this scene.
  int minimumSortingOrderForScene = 0;

  /// The UI guard: true when the pointer is over a UI element or one holds the selection.
  static bool UiGuardHolds(World& world);
  static void ResetStatics();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};

}  // namespace pt
