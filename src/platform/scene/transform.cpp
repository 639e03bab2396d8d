#include "platform/scene/transform.h"

#include <algorithm>
#include <cstring>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pt {

// Transform values are read and written through the scene format and the dumps directly,
// not as generic fields, so that every change goes through the setters below.
PT_REFLECT(Transform) {}

void Transform::MarkDirty() {
  // A dirty transform always has dirty descendants, so an already dirty one stops the walk.
  if (dirty_) return;
  dirty_ = true;
  // Counted once per change from clean to dirty: three setters without a read between them add 1,
  // not 3.
  ++changeCount_;
  ++changeEpoch_;
  for (Transform* c : children_) c->MarkDirty();
}

namespace {
// The very same bits: a write of -0 over 0 still counts as a change.
template <class T>
bool Same(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

void Transform::SetLocalPosition(Vec3 p) {
  if (Same(p, localPosition_)) return;
  localPosition_ = p;
  ++localChangeCount_;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat q) {
  q = q.Normalized();
  if (Same(q, localRotation_)) return;
  localRotation_ = q;
  ++localChangeCount_;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  if (Same(s, localScale_)) return;
  localScale_ = s;
  ++localChangeCount_;
  MarkDirty();
}

// The world rotation and scale are kept with the matrix, each from the parent's cached one,
// so that reading them does not walk up to the root.
void Transform::Recompute() const {
  Affine local = Affine::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    world_ = parent_->WorldMatrix() * local;
    worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
    lossyScale_ = Vec3::Scale(parent_->lossyScale_, localScale_);
  } else {
    world_ = local;
    worldRotation_ = localRotation_;
    lossyScale_ = localScale_;
  }
  dirty_ = false;
  inverseDirty_ = true;
}

const Affine& Transform::WorldToLocalMatrix() const {
  const Affine& m = WorldMatrix();
  if (inverseDirty_) {
    worldToLocal_ = m.Inverse();
    inverseDirty_ = false;
  }
  return worldToLocal_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quat q) {
  SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return t;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) {
    auto& roots = sceneObject().world().roots();
    for (size_t i = 0; i < roots.size(); ++i)
      if (roots[i].get() == &sceneObject()) return static_cast<int>(i);
    return 0;
  }
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::SetSiblingIndex(int index) {
  World& w = sceneObject().world();
  Transform* parent = parent_;
  auto owned = w.Unlink(sceneObject());
  w.Link(std::move(owned), parent, index);
  w.TouchParents();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  while (!path.empty() && t) {
    // "Table/Tray" gives "Table" now and leaves "Tray" for the next round. An empty path returns
    // this transform; of children with equal names the first wins.
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : t->children_)
      if (c->sceneObject().name == part) {
        next = c;
        break;
      }
    t = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(t);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent && parent->IsChildOf(*this)) {
    LogError("SetParent: " + parent->sceneObject().Path() + " is inside " + sceneObject().Path() +
             "; a transform cannot become its own descendant.");
    return;
  }
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  World& w = sceneObject().world();
  auto owned = w.Unlink(sceneObject());
  w.Link(std::move(owned), parent);
  if (worldPositionStays) {
    Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    auto div = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
    localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    ++localChangeCount_;
    localRotation_ = parent ? (parent->rotation().Inverse() * worldRot).Normalized() : worldRot;
    dirty_ = false;  // force MarkDirty to walk the moved subtree
    MarkDirty();
    localPosition_ = parent ? parent->InverseTransformPoint(worldPos) : worldPos;
  }
  dirty_ = false;
  MarkDirty();
  w.RefreshActive(sceneObject());
  w.TouchParents();
}

}  // namespace pt
