// CameraController: lets the child pan the scene's orthographic camera left and right by
// dragging where nothing else claims the press; the view never leaves the background
// horizontally. It polls the pointer itself. Any part that takes over a press sets the
// camera lock ("CameraController.stop", in DragState), which freezes panning at once.
//   press (not on UI, lock clear) -> pan frames -> release
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

class Camera;

class CameraController : public Behaviour {
  PT_COMPONENT(CameraController, Behaviour)

  static inline Ref<CameraController> instance;
  bool isTouchEnabled = true;
  /// Camera x limits that keep the view inside the background (world units).
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  /// A pan is in progress.
  bool onTouchMove = false;

  /// Computes the two limits from the camera, the screen and the background.
  void SetCameraRelatedSettings();
  /// Re-reads the background from the scene's input source and recomputes the limits.
  void OnSceneChange();
  void OnTouchBegin(Vec3 mousePosition);
  void OnTouchMoved();
  void OnTouchEnded();

  static void ResetStatics();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  Ref<Camera> myCamera;
  Vec3 TouchStartingPosition{};
  Vec3 currentTouchPosition{};
  Vec3 CameraStartingPostion{};
  Ref<Transform> bgTransform;
};

}  // namespace pt
