// ItemMover: the drag controller of a play scene. A press picks the topmost draggable
// prop under the finger, lifts it onto "Drag_Layer" and carries it, clamped to the
// playfield's height and scaled with its height to fake depth; 0.05 s after the release
// the prop's InteractedWith decides where it lands. The drag state it writes (the carried
// prop "ItemMover.selectedItem", the drag lock "ItemMover.stop") lives in DragState.
//   OnMouseDown -> OnTouchBegin (pick) ; OnMouseMoved -> OnTouchMoved ; OnMouseEnded -> release
#pragma once

#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

class Camera;

class ItemMover : public Behaviour {
  PT_COMPONENT(ItemMover, Behaviour)

  static inline Ref<ItemMover> instance;
  /// Physics layers the pick looks at (props are on "InteractableObject").
  LayerMask interactableLayer = LayerMask::Of({LayerFromName("InteractableObject")});
  /// Depth scaling while dragging.
  bool isScalingEffectUse = true;
  float TopYLimit = 0;
  /// World y at which the depth scale reaches maxScaling.
  float BottomYLimit = -2;
  float minScaling = 0.4f;  ///< depth scale at world y 0 and above
  float maxScaling = 1;     ///< depth scale at BottomYLimit and below

  /// The pick, at screen position `mosPos` (pixels).
  void OnTouchBegin(Vec3 mosPos);
  /// The drag step: follows the pointer.
  void OnTouchMoved();
  /// Starts the release step (on every end of a press).
  void OnTouchEnded();
  /// Applies the depth scale for the object's current world y.
  void ChangeMyScaleAccordingToWorld(Transform& objectToScale);

  static void ResetStatics();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  /// The release step of one press; `carried` is what that press carried when it ended.
  Routine ReleaseStep(Ref<SceneObject> carried);
  float DepthScale(float y) const;
  Camera* EnsureCamera();

  Ref<Camera> myCamera;
  Vec3 location{};
  Vec3 offset{};
  Vec3 curScreenPoint{};
  Vec3 curPosition{};
  float screenMaxHeight = 0;
};

}  // namespace pt
