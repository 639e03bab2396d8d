// SceneObject: a node of the scene graph. It has a name, a tag, a physics layer, an active
// flag, a transform and an ordered list of components. The world owns root objects; a
// parent owns its children. Everything else holds Ref<SceneObject>.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/transform.h"

namespace pt {

class SceneObject final : public Object {
 public:
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  ///< physics layer number (see layers.h)

  SceneObject(const SceneObject&) = delete;
  ~SceneObject() override;

  World& world() const { return *world_; }
  Transform& transform() const { return *transform_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activates or deactivates; behaviours below get OnCreate/OnEnable or OnDisable at once,
  /// and deactivation ends their timed routines.
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }
  /// True once Destroy was called on it or on an object above it.
  bool IsDestroying() const { return destroying_; }
  bool persistent() const;  ///< kept across scene loads

  Component* AddComponent(const TypeInfo& type);
  template <class T>
  T* AddComponent() {
    return static_cast<T*>(AddComponent(T::StaticType()));
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  T* GetComponent() const {
    return static_cast<T*>(GetComponent(T::StaticType()));
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (c->Type().IsA(T::StaticType()) && !c->pendingDestroy_) out.push_back(static_cast<T*>(c.get()));
    return out;
  }
  /// Components in this object and its subtree, depth first in child order. Without
  /// includeInactive, inactive objects (and everything below them) are skipped.
  void CollectInChildren(const TypeInfo& type, bool includeInactive,
                         std::vector<Component*>& out) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<Component*> raw;
    CollectInChildren(T::StaticType(), includeInactive, raw);
    std::vector<T*> out;
    out.reserve(raw.size());
    for (auto* c : raw) out.push_back(static_cast<T*>(c));
    return out;
  }
  Component* GetComponentInChildren(const TypeInfo& type, bool includeInactive = false) const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(GetComponentInChildren(T::StaticType(), includeInactive));
  }
  /// This object's component of type T, or the nearest parent's.
  template <class T>
  T* GetComponentInParent() const {
    for (Transform* t = transform_; t; t = t->parent())
      if (T* c = t->sceneObject().GetComponent<T>()) return c;
    return nullptr;
  }
  /// Path from the root, "Room/Table/Tray".
  std::string Path() const;

 private:
  friend class World;
  friend class Transform;
  SceneObject(World& world, std::string name);

  World* world_;
  Transform* transform_ = nullptr;  // components_[0]
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<SceneObject>> children_;  // same order as transform children
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool pendingDestroy_ = false;
  // pendingDestroy_ here or on an object above: kept by Destroy and by re-parenting
  // (World::MarkDestroying), so the test needs no walk to the root.
  bool destroying_ = false;
  bool persistent_ = false;
};

template <class T>
T* Component::GetComponent() const {
  return owner_->GetComponent<T>();
}
inline Transform& Component::transform() const {
  return owner_->transform();
}
inline World& Component::world() const {
  return owner_->world();
}
inline bool Component::IsDestroying() const {
  return pendingDestroy_ || owner_->IsDestroying();
}
inline bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && enableNotified_ && sceneObject().activeInHierarchy();
}

}  // namespace pt
