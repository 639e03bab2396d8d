/*
 * Manages the component list of a scene-graph node and answers queries over it and its subtree.
 * Adding a component stores it here and then hands it to the world; a change of the active flag is
 * likewise passed on to the world. Lookups pass over components awaiting destruction and return
 * borrowed pointers, since the object keeps ownership.
 */
#include "platform/scene/scene_object.h"

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace pt {

SceneObject::SceneObject(World& world, std::string n) : name(std::move(n)), world_(&world) {}

SceneObject::~SceneObject() {
  // Children first, so that a component never outlives the object above it.
  children_.clear();
  components_.clear();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->RefreshActive(*this);
}

bool SceneObject::persistent() const {
  const Transform* t = transform_;
  while (t->parent()) t = t->parent();
  // Only the root's flag counts, so a child is kept or dropped together with its whole tree.
  return t->sceneObject().persistent_;
}

Component* SceneObject::AddComponent(const TypeInfo& type) {
  if (!type.create) {
    LogError("AddComponent: " + type.name + " is abstract or has no default constructor");
    return nullptr;
  }
  if (&type == &Transform::StaticType()) {
    LogError("AddComponent: " + Path() + " already has its transform");
    return transform_;
  }
  std::unique_ptr<Component> c = type.create();
  Component* raw = c.get();
  components_.push_back(std::move(c));
  // The component is already in the list at this point, so GetComponent can find it while it is
  // being attached.
  world_->Attach(*this, *raw);
  return raw;
}

// The first match in list order wins, and a derived type counts as a match.
Component* SceneObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->pendingDestroy_ && c->Type().IsA(type)) return c.get();
  return nullptr;
}

void SceneObject::CollectInChildren(const TypeInfo& type, bool includeInactive,
                                    std::vector<Component*>& out) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (auto& c : components_)
    if (!c->pendingDestroy_ && c->Type().IsA(type)) out.push_back(c.get());
  for (auto& child : children_) child->CollectInChildren(type, includeInactive, out);
}

Component* SceneObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (Component* c = GetComponent(type)) return c;
  for (auto& child : children_)
    if (Component* c = child->GetComponentInChildren(type, includeInactive)) return c;
  return nullptr;
}

std::string SceneObject::Path() const {
  std::string p = name;
  // Each parent is put in front: "Tray", then "Table/Tray", then "Room/Table/Tray".
  for (const Transform* t = transform_->parent(); t; t = t->parent())
    p = t->sceneObject().name + "/" + p;
  return p;
}

}  // namespace pt
