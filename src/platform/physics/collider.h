// 2D colliders: box, circle and polygon shapes on a scene object, found by the physics
// queries (physics.h). A collider's local shape lies in its object's local XY plane and is
// carried into the world by the object's full 3D transform, then projected onto the world
// XY plane: a box turned 60° about Y is half as wide. The world shape is cached and rebuilt
// only when the transform or a shape field changes.
//   auto* box = cup->AddComponent<BoxCollider2D>();  box->SetSize({0.8f, 1.2f});
//   Bounds b = box->bounds();
#pragma once

#include <vector>

#include "platform/core/bounds.h"
#include "platform/physics/world_shape.h"
#include "platform/scene/component.h"

namespace pt {

class Physics;

/// Base of all 2D colliders. Shape fields go through setters so that queries see a change
/// at once; fields written by the scene loader or a copy are picked up on activation.
class Collider : public Behaviour {
  PT_COMPONENT(Collider, Behaviour)

  /// A trigger collider reports colliders that stay inside it (OnTriggerStay on its
  /// object's behaviours, each physics step). Triggers are found by queries like any other.
  bool isTrigger = false;

  /// Shift of the shape's centre in the object's local units. Default (0, 0).
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 o);

  /// Axis-aligned world bounds of the world shape (z: the world z of the offset point,
  /// zero z extent). Computed whether or not the collider is enabled.
  Bounds bounds() const;
  /// The current world shape (rebuilt here when the transform or a shape field changed).
  const WorldShape& worldShape() const;

  /// Order of registration with the physics service; queries list results in this order.
  uint64_t creationIndex() const { return creationIndex_; }
  /// Enabled, on an active object, and neither it nor its object is being destroyed.
  bool IsQueryable() const;
  /// Changes whenever a shape field is set (size, offset, radius, points), so that an index
  /// of world shapes can tell which to look at again; with Transform::changeCount() it
  /// covers every change of worldShape().
  uint32_t shapeChangeCount() const { return shapeChangeCount_; }
  /// Changes with the shapeChangeCount() of any collider.
  static uint64_t shapeEpoch() { return shapeEpoch_; }

 protected:
  void OnAttach() override;
  void OnDetach() override;
  void OnEnable() override;
  /// Tells the cache and the physics service that a shape field changed.
  void ShapeChanged();
  /// Builds the world shape from the world matrix and records the inputs it used.
  virtual WorldShape BuildShape(const Affine& world) const = 0;
  /// True when a shape field differs from the inputs of the last BuildShape.
  virtual bool ShapeInputsChanged() const = 0;

  Vec2 offset_{};
  mutable Vec2 builtOffset_{};

 private:
  friend class Physics;
  bool NeedsRebuild() const;

  mutable WorldShape shape_;
  mutable uint32_t builtChangeCount_ = 0;
  mutable bool shapeValid_ = false;
  uint64_t creationIndex_ = 0;
  size_t entry_ =
      0;  // its place among the physics entries, set at registration and by each full pass
  uint32_t shapeChangeCount_ = 0;
  inline static uint64_t shapeEpoch_ = 0;
};

/// A rectangle centred on the offset, `size` in local units. When added to an object whose
/// sprite renderer shows a sprite, it starts fitted to that sprite (size and offset);
/// otherwise 1 x 1 at the origin.
class BoxCollider2D : public Collider {
  PT_COMPONENT(BoxCollider2D, Collider)

  Vec2 size() const { return size_; }
  void SetSize(Vec2 s);
  /// Fits size and offset to the sprite drawn on this object; false (nothing changes)
  /// when it draws none.
  bool FitToSprite();

 protected:
  void OnAttach() override;
  WorldShape BuildShape(const Affine& world) const override;
  bool ShapeInputsChanged() const override;

 private:
  Vec2 size_{1, 1};
  mutable Vec2 builtSize_{};
};

/// A disc centred on the offset. `radius` in local units, default 0.5. Under non-uniform
/// scale (or a turn about X or Y) the world shape stays a circle whose radius is scaled by
/// the larger of the two projected axis scales, so it covers the true ellipse.
class CircleCollider2D : public Collider {
  PT_COMPONENT(CircleCollider2D, Collider)

  float radius() const { return radius_; }
  void SetRadius(float r);

 protected:
  WorldShape BuildShape(const Affine& world) const override;
  bool ShapeInputsChanged() const override;

 private:
  float radius_ = 0.5f;
  mutable float builtRadius_ = 0;
};

/// A polygon through `points` (local units, shifted by the offset), in order, closed from
/// the last point back to the first. Convex or concave outlines are both exact; a
/// self-crossing outline counts by the even-odd rule. Fewer than three points make a
/// segment or a point, and none makes a collider that is never found. Default: no points.
class PolygonCollider2D : public Collider {
  PT_COMPONENT(PolygonCollider2D, Collider)

  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> pts);

 protected:
  WorldShape BuildShape(const Affine& world) const override;
  bool ShapeInputsChanged() const override;

 private:
  std::vector<Vec2> points_;
  mutable std::vector<Vec2> builtPoints_;
};

/// Definitions for adding a collider in one call:
///   AddBoxCollider2D(*cup, {.size = {0.8f, 1.2f}, .isTrigger = true});
struct BoxCollider2DDef {
  /// Zero (the default): the size it starts with, fitted to the object's sprite or 1 x 1.
  Vec2 size{};
  /// Used when non-zero or when `size` is given; else the offset it starts with.
  Vec2 offset{};
  bool isTrigger = false;
};
struct CircleCollider2DDef {
  float radius = 0.5f;
  Vec2 offset{};
  bool isTrigger = false;
};
struct PolygonCollider2DDef {
  std::vector<Vec2> points;
  Vec2 offset{};
  bool isTrigger = false;
};
BoxCollider2D* AddBoxCollider2D(SceneObject& obj, const BoxCollider2DDef& def = {});
CircleCollider2D* AddCircleCollider2D(SceneObject& obj, const CircleCollider2DDef& def = {});
PolygonCollider2D* AddPolygonCollider2D(SceneObject& obj, const PolygonCollider2DDef& def);

}  // namespace pt
