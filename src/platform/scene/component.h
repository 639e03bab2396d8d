// Components and behaviours. A component is a piece of a scene object (transform, renderer,
// collider, a game behaviour). A behaviour is a component with an enabled flag and the
// lifecycle hooks that the frame loop calls at fixed moments:
//   OnCreate   once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes enabled and active
//   OnStart    once, before its first frame (at the start of the next frame step)
//   OnFrame    every frame while enabled and active
//   OnDisable  when disabled, deactivated, or before it is destroyed
//   OnDestroy  when destroyed (only if it was created)
// plus pointer callbacks on its object's collider, trigger-stay contacts and app pause.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/reflect.h"
#include "platform/routine/routine.h"

namespace pt {

class SceneObject;
class Transform;
class World;
class Collider;

class Component : public Object {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& Type() const { return StaticType(); }
  ~Component() override = default;

  SceneObject& sceneObject() const { return *owner_; }
  // These four are asked many times a frame: inline, defined in scene_object.h.
  inline Transform& transform() const;
  inline World& world() const;
  /// First component of type T on the same object, or nullptr.
  template <class T>
  T* GetComponent() const;
  /// True once Destroy was called on it or on its object (it dies at the end of the frame).
  inline bool IsDestroying() const;

 protected:
  /// Called right after the component is attached to its object (fields may still change
  /// until the object is activated).
  virtual void OnAttach() {}
  /// Called just before the component is freed.
  virtual void OnDetach() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class UiSystem;
  SceneObject* owner_ = nullptr;
  bool pendingDestroy_ = false;
};

class Behaviour : public Component {
  PT_COMPONENT(Behaviour, Component)

  bool enabled() const { return enabled_; }
  /// Enables or disables it; calls OnEnable / OnDisable when that changes what runs.
  /// Disabling does not stop its timed routines.
  void SetEnabled(bool on);
  inline bool isActiveAndEnabled() const;

  // ---- deferred work ----
  /// Starts a timed routine that belongs to this behaviour: it runs at once up to its first
  /// wait, and ends when the object is deactivated or destroyed.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();
  /// Calls the registered method `method` after `delay` seconds of scaled time (and then
  /// every `repeat` seconds when repeat > 0). Ends when the behaviour is destroyed.
  void Invoke(std::string_view method, float delay, float repeat = 0);
  void CancelInvoke(std::string_view method = {});
  bool IsInvoking(std::string_view method = {}) const;

  // ---- entry points for the platform's dispatchers (physics, UI, app state) ----
  enum class PointerEvent { Down, Drag, Up };
  void SendPointer(PointerEvent e);
  void SendTriggerStay(Collider& other) { OnTriggerStay(other); }
  void SendAppPause(bool paused) { OnAppPause(paused); }
  bool created() const { return created_; }
  bool started() const { return started_; }

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  /// Pointer went down on / moved over / was released from this object's collider.
  virtual void OnPointerDown() {}
  virtual void OnPointerDrag() {}
  virtual void OnPointerUp() {}
  /// `other` stays inside this object's trigger collider; once per physics step.
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnAppPause(bool /*paused*/) {}

 private:
  friend class World;
  bool enabled_ = true;
  bool created_ = false;
  bool enableNotified_ = false;  // OnEnable called, OnDisable not yet
  bool started_ = false;
  bool startQueued_ = false;
};

}  // namespace pt
