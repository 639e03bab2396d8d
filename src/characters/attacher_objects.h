// AttacherObjects: a prop tied to a fixed anchor by a visible thread (a balloon on the
// bedpost, a phone's receiver). It places itself only on its placing areas, never on the
// ground, and slides back to where it started when it is let go anywhere else. The thread
// is a copy of a template made when the prop is first enabled; its last point follows the
// prop every frame. Given to a character's hand it is tied to the hand instead: it floats
// `riseInHand` above it on its thread, and goes where the character goes.
//   enable -> thread copy -> carried -> InteractedWith -> an area | ResetAttacherObject
#pragma once

#include "input/interactable.h"

namespace pt {

class ThreadRenderer;

class AttacherObjects : public Interactable {
  PT_COMPONENT(AttacherObjects, Interactable)

  /// Fixed anchor: the thread's first point is put there.
  Ref<Transform> startingStaticPoint;
  /// Moving anchor on the prop: the thread's last point follows it.
  Ref<Transform> endingMovingPoint;
  /// Thread template (a ThreadRenderer and a LineRenderer), copied at the first enabling.
  Ref<SceneObject> ThreadTemplate;
  /// Optional sprite the line is drawn with (the line's material).
  std::shared_ptr<Sprite> threadMaterial;
  Color threadColor;
  float threadWidth = 0.03f;
  /// The thread made for this prop, and its last point.
  Ref<ThreadRenderer> threadUsing;
  Ref<Transform> endPoint;
  /// Local position after set-up: where the slide back ends.
  Vec3 initialPosition{};
  /// How far above a character's hand it floats when the hand holds it (world units).
  float riseInHand = 1.5f;

  /// Held by a character's hand: its thread starts at the hand.
  bool TiedToHand() const { return tiedToHand_; }

  void InteractedWith() override;
  /// Slides back to the start in 0.25 s. Called by a pick of the character it hangs on and
  /// by the character bar; the drag lock is theirs.
  void ResetAttacherObject();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnFrame() override;

 private:
  /// The slide back; `endsOwnDrop`: it ends this prop's drop, so it holds the drag lock until it
  /// ends.
  void SlideHome(bool endsOwnDrop);
  void MakeThread();
  /// The thread's start follows `anchor` from now on.
  void TieTo(Transform* anchor, bool hand);

  Ref<Transform> tiedTo_;
  bool tiedToHand_ = false;
};

}  // namespace pt
