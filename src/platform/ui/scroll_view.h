// ScrollView: lets a drag move its content sideways inside its object's rectangle (the
// viewport). The content is a child of the scroll view's object (the first child unless
// `content` names one); a drag never takes it past its bounds: content wider than the
// viewport always covers it, narrower content stays inside it. Clamping happens while
// dragging or gliding; code and tweens may place the content anywhere. Disabling the
// component stops dragging only. Set clipChildren on the RectTransform to hide what lies
// outside the viewport.
#pragma once

#include "platform/scene/component.h"
#include "platform/ui/rect_transform.h"

namespace pt {

class ScrollView final : public Behaviour {
  PT_COMPONENT(ScrollView, Behaviour)

  /// The content to move; unset: the object's first child.
  Ref<Transform> content;
  /// Dragging sideways moves the content.
  bool horizontal = true;
  /// After a release the content glides on at the drag's last speed, slowing down.
  bool inertia = true;
  /// Fraction of its speed that a gliding content keeps after one second (0..1).
  float decelerationRate = 0.135f;

  /// The content's transform now, or nullptr.
  Transform* Content() const;
  /// Moves the content by `pixels` along x (screen pixels), clamped to its bounds.
  void DragBy(float pixels);
  /// Canvas units per second of the glide (0 when at rest).
  float velocity() const { return velocity_; }
  void StopMovement() { velocity_ = 0; }

 protected:
  void OnFrame() override;
  void OnDisable() override { velocity_ = 0; }

 private:
  friend class UiSystem;
  /// Moves the content by `units` of its parent along x, clamped; returns the move made.
  float MoveClamped(float units);
  float velocity_ = 0;
  bool dragging_ = false;
};

}  // namespace pt
