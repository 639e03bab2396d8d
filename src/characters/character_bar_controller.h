// CharacterBarController: the slide-out strip at the bottom of a play scene that stores
// the characters not in play, one per standing point (its children). Its toggle button
// opens it (the strip rises while the camera moves down by its height, so the scene is
// pushed up) and closes it. Open, it scrolls sideways, gives out characters dragged off it
// and takes back characters dropped on it; a character taken from it and dragged along it
// opens a gap under the finger. One per scene, reached through `instance`.
//   set-up -> ClosePanel (silent) -> button: OpenPanel -> touches -> button: ClosePanel
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

class Button;
class Camera;
class SpriteRenderer;

class CharacterBarController : public Behaviour {
  PT_COMPONENT(CharacterBarController, Behaviour)

  static inline Ref<CharacterBarController> instance;

  /// Stretch the strip at set-up so that it cannot scroll; cleared once applied.
  bool isScrollingOff = false;
  /// True from the end of opening to the end of closing.
  bool isCharacterPanelOpen = false;
  /// The standing points are the bar's direct children, in child order.
  bool isAutoGetStandingPoints = false;
  /// Each holds at most one character, as its first child. At least one is required.
  std::vector<Ref<Transform>> arrayOfStandingPoints;
  /// Scale of a character on the open bar and of one put back into it.
  float CharacterScalingUpFactor = 0.7f;
  /// Thumbnail scale of the characters while the bar is closed.
  float CharacterScalingDownFactor = 0.1f;
  /// Set-up makes CharacterScalingUpFactor the stored scale of the characters in the bar.
  bool MakeScalingUpFactor_CharacterScale = false;
  /// The toggle button's transform; it moves with the bar.
  Ref<Transform> characterPanelTransform;
  Ref<Button> characterPanelButton;
  /// Local y of the button while the bar is closed / open.
  float ButtonYPositionWithHiddenPanel = 0;
  float ButtonYPositionWithShowingPanel = 0;
  Ref<Camera> myCamera;
  /// The strip's renderer on the bar's own object; its bounds are the touch area.
  Ref<SpriteRenderer> myBarRenderer;
  /// Closed or opening: touches on the bar are ignored.
  bool stop = true;
  Vec3 location{};
  /// The current touch began on the open bar.
  bool onTouchMove = false;
  float panelHeight = 0;
  float originalPositionY = 0;
  float cameraInitPositionY = 0;
  /// Limits of the bar's local x while scrolling.
  float minimum_CameraX = 0;
  float maximum_CameraX = 0;
  Vec3 TouchStartingPosition{};
  Vec3 currentTouchPosition{};
  Vec3 PanelStartingPostion{};
  /// Set by the first close (the one of set-up, which is silent).
  bool isFirstTime = false;

  void PanelButtonFunction();
  void OpenPanel();
  void ClosePanel();
  void ScaleUpCharacter();
  void ScaleDownCharacter();
  void SetPanelRelatedSettings();
  void CalculatePositionsData();
  void OnTouchBegin(Vec3 mosPos);
  void OnTouchMoved();
  void OnTouchEnded();
  /// Index of the standing point nearest to `t` (the first on ties).
  int FindTheNearestChildPoint(const Transform& t) const;
  /// Index of the nearest free standing point, or -1 when all hold a character.
  int FindTheNearestChild_WithoutParent(const Transform& t) const;

  /// Scrolls the strip to local x `x`, clamped to the limits (the simulator's handle).
  void ScrollTo(float x);
  float scrollPosition() const;
  /// The character on standing point `i`, or nullptr.
  SceneObject* CharacterOn(size_t i) const;

  static void ResetStatics();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  friend struct CharacterBarRegistration;
  /// Puts the dragged character `obj` on the nearest free standing point.
  void TakeCharacter(SceneObject& obj);
  /// Shifts the stored characters so the point nearest the dragged one is free.
  void OpenGapUnder(Transform& dragged);
  bool StripContains(Vec3 p) const;
  Vec3 PointerWorld() const;
  /// Open or opening, as the simulator's "CharacterBarController.isCharacterPanelOpen" sees
  /// it before a script sets the flag; the slides write the flag itself.
  bool openShadow_ = false;
  /// The scroll position as the simulator last read or set it.
  float scrollShadow_ = 0;
  /// x clamped to the scroll limits; a strip too short to scroll stays where it is.
  float ClampScroll(float x, float current) const;
};

}  // namespace pt
