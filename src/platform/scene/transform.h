// Transform: where a scene object is. Local position, rotation (quaternion; Euler angles in
// degrees) and scale relative to the parent; world values derived through the parents and
// cached, and worked out again only when this transform or one above it changed (a setter
// given the value already held changes nothing). Children are ordered; re-parenting keeps the world
// position (and the world rotation and scale as far as the new parent allows) unless asked
// otherwise.
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace pt {

class Transform final : public Component {
  PT_COMPONENT(Transform, Component)

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat q);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

  Vec3 position() const { return WorldMatrix().Translation(); }
  Quat rotation() const {
    WorldMatrix();
    return worldRotation_;
  }
  Vec3 eulerAngles() const { return rotation().EulerAngles(); }
  /// World scale, exact without shear (a rotated parent with non-uniform scale gives the
  /// nearest per-axis scale).
  Vec3 lossyScale() const {
    WorldMatrix();
    return lossyScale_;
  }
  void SetPosition(Vec3 p);
  void SetRotation(Quat q);
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

  Vec3 TransformPoint(Vec3 p) const { return WorldMatrix().Point(p); }
  Vec3 InverseTransformPoint(Vec3 p) const { return WorldToLocalMatrix().Point(p); }
  Vec3 TransformVector(Vec3 v) const { return WorldMatrix().Vector(v); }
  const Affine& WorldMatrix() const {
    if (dirty_) Recompute();
    return world_;
  }
  /// The inverse of WorldMatrix(), cached the same way.
  const Affine& WorldToLocalMatrix() const;
  /// Changes whenever WorldMatrix() may have changed since it was last read (this transform,
  /// an ancestor or the parent link moved). Caches of world-space data compare it.
  uint32_t changeCount() const { return changeCount_; }
  /// Changes with the changeCount() of any transform: unchanged means no world matrix moved.
  static uint64_t changeEpoch() { return changeEpoch_; }
  /// Changes whenever a local value (position, rotation, scale) of this transform changed;
  /// unlike changeCount(), a move of an ancestor leaves it alone. Whoever writes the local
  /// values every frame can tell from it that nobody else wrote them meanwhile.
  uint32_t localChangeCount() const { return localChangeCount_; }

  Transform* parent() const { return parent_; }
  /// Moves under `parent` (nullptr: the scene root), appended as last child. Refused with an
  /// error line when `parent` is inside this transform's own subtree.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  bool IsChildOf(const Transform& ancestor) const;  // true for itself too
  Transform* root();
  /// Child (or deeper, with "a/b/c") by name, or nullptr.
  Transform* Find(std::string_view path) const;

 private:
  friend class World;
  friend class SceneObject;
  void MarkDirty();
  void Recompute() const;

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;  // owned through their scene objects
  // Where it was put among its siblings: the search for it when it leaves starts there
  // (siblings that came or went since shift it a little).
  size_t siblingHint_ = 0;
  mutable Affine world_;
  mutable Affine worldToLocal_;
  mutable Quat worldRotation_{};
  mutable Vec3 lossyScale_{1, 1, 1};
  mutable bool dirty_ = true;
  mutable bool inverseDirty_ = true;
  uint32_t changeCount_ = 0;
  uint32_t localChangeCount_ = 0;
  inline static uint64_t changeEpoch_ = 0;
};

}  // namespace pt
