// World: the running game. It owns the scene objects, runs the frame loop and holds the
// platform's services. One frame, in this order:
//   1 input          the backend's input of this frame is applied
//   2 start          OnStart of behaviours that became active since the last frame, then
//                    the Started hooks (work that the starts asked for, done once)
//   3 physics        fixed steps of 0.02 s (trigger-stay contacts)
//   4 pointer        UI first, then pointer callbacks on world colliders
//   5 frame          OnFrame of every active, enabled behaviour, scene order
//   6 deferred       timed routines, then delayed calls
//   7 tweens         tween steps and their completions
//   8 late           animation, particles
//   9 destroy        objects and components destroyed during the frame are freed
//  10 scene load     a requested scene change happens here
//  11 end            per-frame input state is cleared
// Services register phase hooks; game code reaches services through the world.
//   World world;  SceneObject* cup = world.CreateObject("Cup");  world.Step(1 / 60.f);
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/routine/scheduler.h"
#include "platform/scene/scene_object.h"
#include "platform/time/time.h"

namespace pt {

enum class Phase { Input, Started, Physics, UiPointer, WorldPointer, Tweens, Late, SceneLoad, End };
inline constexpr size_t kPhaseCount = 9;

/// Base of world services (physics, tweens, input, audio, scenes, ...).
class Service {
 public:
  virtual ~Service() = default;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The world most recently created and still alive.
  static World& Current();
  static bool HasCurrent();

  // ---- objects ----
  /// A new active object at the root (or under `parent`, keeping local values at zero).
  SceneObject* CreateObject(std::string name, Transform* parent = nullptr);
  /// Deep copy of `original` and its subtree: components and their registered field values;
  /// references into the copied subtree point into the copy. Placed under `parent`.
  SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
  /// Destroyed at the end of this frame (OnDisable, OnDestroy, then freed).
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  /// Keeps a root object (and its subtree) across scene loads.
  void KeepAcrossLoads(SceneObject* object);
  /// Destroys every object not kept across loads, now (used by scene loading).
  void DestroySceneObjects();
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }

  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  /// First object with this name (or path "A/B") in scene order, active ones only.
  SceneObject* Find(std::string_view nameOrPath) const;
  std::vector<Component*> FindComponents(const TypeInfo& type, bool includeInactive) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    auto all = FindComponents(T::StaticType(), includeInactive);
    return all.empty() ? nullptr : static_cast<T*>(all.front());
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto* c : FindComponents(T::StaticType(), includeInactive))
      out.push_back(static_cast<T*>(c));
    return out;
  }

  /// While suspended, new objects are built without lifecycle calls; Resume activates
  /// everything built meanwhile, in scene order (scene loading uses this).
  void SuspendActivation();
  void ResumeActivation();

  // ---- frame loop ----
  /// Runs one frame of `dt` real seconds.
  void Step(float dt);
  /// Raises OnAppPause on every active behaviour, then runs the pause hooks.
  void SetAppPaused(bool paused);
  /// Called with the flag at every SetAppPaused, after the behaviours (services that must
  /// act before the app may be closed without warning, such as the preference store).
  void AddPauseHook(std::function<void(bool)> hook) { pauseHooks_.push_back(std::move(hook)); }
  void AddPhaseHook(Phase phase, std::function<void()> hook);

  /// True while a frame's steps run (input to destroy): objects of the frame are in use,
  /// so nothing may free them at once. The scene-load and end phases are outside it.
  bool InFrame() const { return inFrame_; }
  /// True while the start pass runs OnStart of the behaviours (phase 2).
  bool RunningStarts() const { return runningStarts_; }

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Scheduler& scheduler() { return scheduler_; }

  /// The world's service of type S, created on first use as S(World&).
  template <class S>
  S& Get() {
    size_t slot = ServiceSlot<S>();
    if (slot < serviceSlots_.size() && serviceSlots_[slot])
      return static_cast<S&>(*serviceSlots_[slot]);
    return Make<S>(slot);
  }
  template <class S>
  S* Find() const {
    size_t slot = ServiceSlot<S>();
    return slot < serviceSlots_.size() ? static_cast<S*>(serviceSlots_[slot]) : nullptr;
  }

  /// Bumped whenever the tree, activity or enabled flags change.
  uint64_t structureVersion() const { return version_; }
  void Touch() { ++version_; }
  /// The same for changes of the tree itself (objects and components made, freed or moved),
  /// which are rarer than changes of activity: the frame's behaviour list follows only these.
  void TouchTree() {
    TouchParents();
    ++membersVersion_;
    ++enabledVersion_;
  }
  /// The same for a change of parents or sibling order alone (nothing made or freed).
  void TouchParents() {
    ++version_;
    ++treeVersion_;
  }
  /// Bumped by TouchTree and TouchParents: unchanged means the same objects, components and
  /// parents.
  uint64_t treeVersion() const { return treeVersion_; }
  /// Bumped by TouchTree only: unchanged means the same objects and components, wherever
  /// they hang, for an index that does not care about parents (a carried prop is re-parented
  /// at every pick and drop).
  uint64_t membersVersion() const { return membersVersion_; }
  /// Bumped by TouchTree and whenever a behaviour is switched on or off: unchanged means the
  /// same components with the same enabled flags, whatever became active or inactive or
  /// moved.
  uint64_t enabledVersion() const { return enabledVersion_; }

  /// Objects whose activeInHierarchy flipped and behaviours whose enabled flag was set since
  /// the list was last cleared, for an index that would otherwise look at every object after
  /// each change. `all` when more changed than is kept: then anything may have changed.
  /// One reader (the physics service) clears it.
  struct ActivityChanges {
    std::vector<Ref<SceneObject>> objects;
    std::vector<Ref<Behaviour>> behaviours;
    bool all = false;
    bool empty() const { return !all && objects.empty() && behaviours.empty(); }
    void clear() {
      objects.clear();
      behaviours.clear();
      all = false;
    }
  };
  ActivityChanges& activityChanges() { return activity_; }

 private:
  friend class SceneObject;
  friend class Transform;
  friend class Behaviour;

  // Apart from Get, which is asked many times a frame and so stays small enough to inline.
  template <class S>
  [[gnu::noinline]] S& Make(size_t slot) {
    auto s = std::make_unique<S>(*this);
    S& ref = *s;
    if (slot >= serviceSlots_.size()) serviceSlots_.resize(slot + 1, nullptr);
    serviceSlots_[slot] = s.get();
    serviceOrder_.push_back({slot, std::move(s)});
    return ref;
  }
  SceneObject* NewObject(std::string name, Transform* parent);
  void Attach(SceneObject& obj, Component& c);
  void Activate(SceneObject& root);
  void Deactivate(SceneObject& root);
  void RefreshActive(SceneObject& root);
  template <class T>
  void NoteActivity(std::vector<Ref<T>>& list, T& changed) {
    if (activity_.all) return;
    if (activity_.objects.size() + activity_.behaviours.size() >= kActivityKept) {
      activity_.clear();
      activity_.all = true;
      return;
    }
    list.emplace_back(&changed);
  }
  static constexpr size_t kActivityKept = 4096;
  void EnableBehaviour(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void RunStarts();
  void RunFrame();
  void RunHooks(Phase p);
  void FlushDestroys();
  void DestroyNow(SceneObject& obj);
  void DestroyComponentNow(Component& c);
  std::unique_ptr<SceneObject> Unlink(SceneObject& obj);
  void Link(std::unique_ptr<SceneObject> obj, Transform* parent, int index = -1);
  /// Sets the destroying flag of `obj` and below from its parent's and its own.
  void MarkDestroying(SceneObject& obj);
  std::vector<std::unique_ptr<SceneObject>>& SiblingsOf(Transform* parent);

  Time time_;
  Random random_;
  Scheduler scheduler_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Ref<Behaviour>> startQueue_;
  std::vector<Ref<SceneObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  int suspended_ = 0;
  uint64_t version_ = 1;
  ActivityChanges activity_;
  uint64_t treeVersion_ = 1;
  uint64_t membersVersion_ = 1;
  uint64_t enabledVersion_ = 1;
  uint64_t frameListVersion_ = 0;
  std::vector<Behaviour*> frameList_;
  // Bumped whenever a behaviour is enabled, disabled, started or destroyed (or saved from
  // destruction by a move), and when frameList_ is rebuilt.
  uint64_t runChanges_ = 1;
  uint64_t runListChanges_ = 0;
  struct Running {
    Behaviour* behaviour;
    size_t index;  // in frameList_
  };
  std::vector<Running> runList_;
  // The hooks of each phase, in registration order.
  std::array<std::vector<std::function<void()>>, kPhaseCount> hooks_;
  // Hooks added while hooks run (a service made on first use inside a hook) wait here, so
  // the running list neither moves under the running hook nor runs one twice.
  std::vector<std::pair<Phase, std::function<void()>>> pendingHooks_;
  std::vector<std::function<void(bool)>> pauseHooks_;
  int runningHooks_ = 0;
  // Services by a number given to each service type on first use: a lookup is an index,
  // as services are asked for many times a frame.
  static size_t NextServiceSlot();
  template <class S>
  static size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }
  std::vector<Service*> serviceSlots_;
  struct OwnedService {
    size_t slot;
    std::unique_ptr<Service> service;
  };
  std::vector<OwnedService> serviceOrder_;  // in the order made, freed in reverse
  World* previous_ = nullptr;
  bool tearingDown_ = false;
  bool inFrame_ = false;
  bool runningStarts_ = false;
};

}  // namespace pt
