/*
 * Owns the tree of scene objects and drives it frame by frame. Link and Unlink move ownership
 * between sibling lists, RefreshActive works out which objects are active and has the lifecycle
 * callbacks sent, and Step runs one frame in a fixed order. Destroy only marks and queues;
 * FlushDestroys frees near the end of the step. RunFrame compares treeVersion_ and runChanges_ to
 * tell whether its cached lists still hold, so code that changes which behaviours run must raise
 * runChanges_.
 */
#include "platform/scene/world.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <unordered_map>

#include "platform/core/log.h"

namespace pt {
namespace {
World* g_current = nullptr;

// Visits an object before its children. The children lists are iterated in place, so f must not
// link or unlink anything.
template <class F>
void Walk(SceneObject& o, F&& f) {
  f(o);
  for (Transform* c : o.transform().children()) Walk(c->sceneObject(), f);
}
}  // namespace

World::World() : scheduler_(time_), previous_(g_current) {
  g_current = this;
}

World::~World() {
  // Objects go first, while the scheduler and services that their callbacks may use still exist;
  // the loop also takes roots that such callbacks add. Services then go last to first, so each can
  // still use those listed before it.
  tearingDown_ = true;
  while (!roots_.empty()) DestroyNow(*roots_.back());
  scheduler_.Purge();
  while (!serviceOrder_.empty()) {
    size_t slot = serviceOrder_.back().slot;
    serviceOrder_.back().service.reset();
    serviceSlots_[slot] = nullptr;
    serviceOrder_.pop_back();
  }
  if (g_current == this) g_current = previous_;
}

World& World::Current() {
  assert(g_current && "no World exists");
  return *g_current;
}
bool World::HasCurrent() {
  return g_current != nullptr;
}

// ---- tree ----

std::vector<std::unique_ptr<SceneObject>>& World::SiblingsOf(Transform* parent) {
  return parent ? parent->sceneObject().children_ : roots_;
}

// Inserts at the same position in the owner list and the parent's children list, which must stay
// parallel. A negative index or one past the end appends: 5 among 3 siblings becomes 3. Active
// flags are not touched, so a caller that changes the parent must call RefreshActive.
void World::Link(std::unique_ptr<SceneObject> obj, Transform* parent, int index) {
  auto& owners = SiblingsOf(parent);
  size_t at = index < 0 || static_cast<size_t>(index) > owners.size() ? owners.size()
                                                                      : static_cast<size_t>(index);
  Transform* t = &obj->transform();
  t->parent_ = parent;
  t->siblingHint_ = at;
  if (parent) parent->children_.insert(parent->children_.begin() + static_cast<long>(at), t);
  owners.insert(owners.begin() + static_cast<long>(at), std::move(obj));
  // MarkDirty stops at a transform that is already dirty, so the flag is cleared to make it walk
  // the whole subtree.
  t->dirty_ = false;
  t->MarkDirty();
  MarkDestroying(*t->owner_);
}

void World::MarkDestroying(SceneObject& obj) {
  Transform* p = obj.transform().parent_;
  bool on = obj.pendingDestroy_ || (p && p->sceneObject().destroying_);
  // The flags below follow this one's, so an unchanged flag means an unchanged subtree.
  if (on == obj.destroying_) return;
  ++runChanges_;
  // Walk takes parents before children, so up already holds its new value when a child reads it.
  Walk(obj, [](SceneObject& o) {
    Transform* up = o.transform().parent_;
    o.destroying_ = o.pendingDestroy_ || (up && up->sceneObject().destroying_);
  });
}

// Hands ownership to the caller: unless the result is linked again, the object dies with it.
std::unique_ptr<SceneObject> World::Unlink(SceneObject& obj) {
  Transform* t = &obj.transform();
  auto& owners = SiblingsOf(t->parent_);
  // Outward from where it was put: a prop picked from a floor of thousands is found in a
  // few steps. The children list runs parallel to the owners.
  const size_t n = owners.size(), hint = std::min(t->siblingHint_, n ? n - 1 : 0);
  size_t at = n;
  // Step d looks at hint - d and hint + d until both run off the list. With hint 5 and one earlier
  // sibling gone since, the object sits at 4 and is found at d = 1.
  for (size_t d = 0; at == n && (d <= hint || hint + d < n); ++d) {
    if (d <= hint && owners[hint - d].get() == &obj)
      at = hint - d;
    else if (hint + d < n && owners[hint + d].get() == &obj)
      at = hint + d;
  }
  assert(at < n);
  std::unique_ptr<SceneObject> owned = std::move(owners[at]);
  owners.erase(owners.begin() + static_cast<long>(at));
  if (t->parent_) {
    auto& kids = t->parent_->children_;
    if (at < kids.size() && kids[at] == t)
      kids.erase(kids.begin() + static_cast<long>(at));
    else
      std::erase(kids, t);
  }
  t->parent_ = nullptr;
  return owned;
}

// The transform goes in directly as the first component, without Attach and its OnAttach. The
// object counts as inactive until RefreshActive runs.
SceneObject* World::NewObject(std::string name, Transform* parent) {
  std::unique_ptr<SceneObject> obj(new SceneObject(*this, std::move(name)));
  auto tr = std::make_unique<Transform>();
  tr->owner_ = obj.get();
  obj->transform_ = tr.get();
  obj->components_.push_back(std::move(tr));
  SceneObject* raw = obj.get();
  Link(std::move(obj), parent);
  TouchTree();
  return raw;
}

SceneObject* World::CreateObject(std::string name, Transform* parent) {
  SceneObject* o = NewObject(std::move(name), parent);
  RefreshActive(*o);
  return o;
}

void World::Attach(SceneObject& obj, Component& c) {
  c.owner_ = &obj;
  c.OnAttach();
  TouchTree();
  auto* b = dynamic_cast<Behaviour*>(&c);
  if (!b || !obj.activeInHierarchy_ || suspended_ > 0) return;
  b->created_ = true;
  b->OnCreate();
  // Asked again after OnCreate, which may have disabled the behaviour, enabled it already or
  // deactivated the object.
  if (b->enabled_ && !b->enableNotified_ && obj.activeInHierarchy_) EnableBehaviour(*b);
}

// ---- activity and lifecycle ----

void World::EnableBehaviour(Behaviour& b) {
  // Set before the callback, so a behaviour that disables itself in OnEnable is seen as enabled
  // and gets its OnDisable.
  b.enableNotified_ = true;
  ++runChanges_;
  if (!b.started_ && !b.startQueued_) {
    b.startQueued_ = true;
    startQueue_.emplace_back(&b);
  }
  b.OnEnable();
}

void World::DisableBehaviour(Behaviour& b) {
  b.enableNotified_ = false;
  ++runChanges_;
  b.OnDisable();
}

void World::Activate(SceneObject& obj) {
  // A snapshot: callbacks may add components or change the tree.
  std::vector<Ref<Component>> comps;
  for (auto& c : obj.components_) comps.emplace_back(c.get());
  for (auto& r : comps) {
    if (!obj.activeInHierarchy_) return;
    auto* b = dynamic_cast<Behaviour*>(r.get());
    if (!b || b->pendingDestroy_) continue;
    if (!b->created_) {
      b->created_ = true;
      b->OnCreate();
    }
    if (b->enabled_ && !b->enableNotified_ && obj.activeInHierarchy_) EnableBehaviour(*b);
  }
}

namespace {
// The components as they are now: OnDisable and OnDestroy may add or remove components.
std::vector<Ref<Component>> Snapshot(const std::vector<std::unique_ptr<Component>>& comps) {
  std::vector<Ref<Component>> out;
  out.reserve(comps.size());
  for (auto& c : comps) out.emplace_back(c.get());
  return out;
}
}  // namespace

void World::Deactivate(SceneObject& obj) {
  for (auto& c : Snapshot(obj.components_)) {
    auto* b = dynamic_cast<Behaviour*>(c.get());
    if (!b) continue;
    // Done for disabled behaviours too, since disabling leaves routines going. Delayed calls are
    // not cancelled here and still fire on an inactive object.
    scheduler_.StopAll(*b);
    if (b->enableNotified_) DisableBehaviour(*b);
  }
}

// The flags of the whole subtree are settled before the first callback, so callbacks see a
// consistent tree. They can destroy or switch objects still on the lists, which is why the lists
// hold Refs that are checked again before use.
void World::RefreshActive(SceneObject& root) {
  std::vector<Ref<SceneObject>> on, off;
  Transform* p = root.transform().parent();
  bool parentActive = !p || p->sceneObject().activeInHierarchy_;
  auto rec = [&](auto& self, SceneObject& o, bool parentOn) -> void {
    bool now = o.activeSelf_ && parentOn;
    if (now != o.activeInHierarchy_) {
      (now ? on : off).emplace_back(&o);
      NoteActivity(activity_.objects, o);
    }
    o.activeInHierarchy_ = now;
    for (Transform* c : o.transform().children()) self(self, c->sceneObject(), now);
  };
  rec(rec, root, parentActive);
  if (on.empty() && off.empty()) return;
  Touch();
  if (suspended_ > 0) return;
  for (auto& o : off)
    if (o) Deactivate(*o);
  for (auto& o : on)
    if (o && o->activeInHierarchy_) Activate(*o);
}

void World::SuspendActivation() {
  ++suspended_;
}

void World::ResumeActivation() {
  assert(suspended_ > 0);
  // Suspensions nest, and only the last resume acts. Activate skips what is already created and
  // enabled, so walking all objects repeats no callback.
  if (--suspended_ > 0) return;
  std::vector<Ref<SceneObject>> order;
  for (auto& r : roots_)
    Walk(*r, [&](SceneObject& o) {
      if (o.activeInHierarchy_) order.emplace_back(&o);
    });
  for (auto& o : order)
    if (o && o->activeInHierarchy_) Activate(*o);
}

// ---- copies ----

namespace {
// A reference to something outside the copied subtree is not in the map and keeps its original
// target.
void RemapRef(const FieldInfo& f, void* elem,
              const std::unordered_map<const Object*, Object*>& map) {
  if (f.kind == FieldKind::ObjectRef) {
    auto* r = static_cast<Ref<SceneObject>*>(elem);
    auto it = map.find(r->get());
    if (it != map.end()) *r = Ref<SceneObject>(static_cast<SceneObject*>(it->second));
  } else if (f.kind == FieldKind::ComponentRef) {
    Component* c = f.getComponent(elem);
    auto it = map.find(c);
    if (it != map.end()) f.setComponent(elem, static_cast<Component*>(it->second));
  }
}
}  // namespace

// Works in two passes: first objects, components and field values, then references, since a field
// may point at an object that is copied later. Activation is suspended meanwhile, so OnCreate
// finds fields and references in place. If a caller has suspended it as well, the callbacks wait
// for that outer resume.
SceneObject* World::Instantiate(const SceneObject& original, Transform* parent) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  SuspendActivation();
  auto clone = [&](auto& self, const SceneObject& src, Transform* under) -> SceneObject* {
    SceneObject* o = NewObject(src.name, under);
    o->tag = src.tag;
    o->layer = src.layer;
    o->activeSelf_ = src.activeSelf_;
    Transform& t = o->transform();
    t.localPosition_ = src.transform().localPosition_;
    t.localRotation_ = src.transform().localRotation_;
    t.localScale_ = src.transform().localScale_;
    t.dirty_ = false;
    t.MarkDirty();
    map[&src] = o;
    map[&src.transform()] = &t;
    for (auto& c : src.components_) {
      if (c.get() == src.transform_ || c->pendingDestroy_) continue;
      Component* copy = o->AddComponent(c->Type());
      if (!copy) continue;
      for (const FieldInfo* f : c->Type().AllFields())
        f->copy(f->At(*copy), f->address(const_cast<Component&>(*c)));
      map[c.get()] = copy;
      pairs.emplace_back(c.get(), copy);
    }
    for (Transform* child : src.transform().children()) self(self, child->sceneObject(), &t);
    return o;
  };
  SceneObject* root = clone(clone, original, parent);
  for (auto& [src, copy] : pairs) {
    for (const FieldInfo* f : copy->Type().AllFields()) {
      if (f->kind != FieldKind::ObjectRef && f->kind != FieldKind::ComponentRef) continue;
      void* v = f->At(*copy);
      if (!f->isArray) {
        RemapRef(*f, v, map);
        continue;
      }
      for (size_t i = 0, n = f->arraySize(v); i < n; ++i) RemapRef(*f, f->arrayAt(v, i), map);
    }
  }
  RefreshActive(*root);
  ResumeActivation();
  return root;
}

// ---- destruction ----

void World::Destroy(SceneObject* object) {
  if (!object || object->pendingDestroy_) return;
  // The mark takes effect at once, so RunFrame skips the subtree for the rest of the frame, and a
  // repeated call queues nothing.
  object->pendingDestroy_ = true;
  MarkDestroying(*object);
  destroyObjects_.emplace_back(object);
}

void World::Destroy(Component* component) {
  if (!component || component->pendingDestroy_) return;
  if (component == component->owner_->transform_) {
    LogError("Destroy: the transform of " + component->owner_->Path() +
             " cannot be destroyed; destroy the object instead.");
    return;
  }
  component->pendingDestroy_ = true;
  // MarkDestroying is not called for a component, so the count is raised here; otherwise RunFrame
  // would keep using a run list that holds it.
  ++runChanges_;
  destroyComponents_.emplace_back(component);
}

void World::DestroyComponentNow(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    if (b->enableNotified_) DisableBehaviour(*b);
    scheduler_.StopAll(*b);
    scheduler_.CancelInvoke(*b, {});
    if (b->created_) b->OnDestroy();
  }
  c.OnDetach();
  SceneObject& o = *c.owner_;
  auto it = std::find_if(o.components_.begin(), o.components_.end(),
                         [&](auto& p) { return p.get() == &c; });
  if (it != o.components_.end()) o.components_.erase(it);
  TouchTree();
}

// Goes through the subtree in stages: disable, OnDestroy, OnDetach, then free. An OnDestroy can
// therefore still reach its neighbours in the subtree. Each stage tests its Refs, as callbacks may
// free objects early.
void World::DestroyNow(SceneObject& obj) {
  Ref<SceneObject> keep(&obj);
  obj.pendingDestroy_ = true;
  MarkDestroying(obj);
  std::vector<Ref<SceneObject>> subtree;
  Walk(obj, [&](SceneObject& o) { subtree.emplace_back(&o); });
  for (auto& o : subtree)
    if (o && o->activeInHierarchy_) Deactivate(*o);
  for (auto& o : subtree) {
    if (!o) continue;
    if (o->activeInHierarchy_) NoteActivity(activity_.objects, *o);
    o->activeInHierarchy_ = false;
    for (auto& c : Snapshot(o->components_)) {
      auto* b = dynamic_cast<Behaviour*>(c.get());
      if (!b) continue;
      // Deactivate stopped these already, but an OnDisable may have started new routines while the
      // object still counted as active.
      scheduler_.StopAll(*b);
      scheduler_.CancelInvoke(*b, {});
      if (b->created_) {
        b->created_ = false;
        b->OnDestroy();
      }
    }
  }
  for (auto& o : subtree)
    if (o)
      for (auto& c : Snapshot(o->components_))
        if (c) c->OnDetach();
  if (!keep) return;
  std::unique_ptr<SceneObject> owned = Unlink(obj);
  owned.reset();
  TouchTree();
}

void World::FlushDestroys() {
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // Moved out first, because callbacks may queue more; the outer loop goes round until both
    // queues are empty. Entries that were freed along with their parent are null by then and
    // skipped.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& c : comps)
      if (c) DestroyComponentNow(*c);
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& o : objs)
      if (o) DestroyNow(*o);
  }
  scheduler_.Purge();
}

void World::KeepAcrossLoads(SceneObject* object) {
  if (!object) return;
  // The mark goes on the root, as DestroySceneObjects looks at roots only and takes whole trees.
  object->transform().root()->sceneObject().persistent_ = true;
}

void World::DestroySceneObjects() {
  std::vector<Ref<SceneObject>> doomed;
  for (auto& r : roots_)
    if (!r->persistent_) doomed.emplace_back(r.get());
  for (auto& o : doomed)
    if (o) DestroyNow(*o);
  scheduler_.Purge();
}

// ---- queries ----

std::vector<Component*> World::FindComponents(const TypeInfo& type, bool includeInactive) const {
  std::vector<Component*> out;
  for (auto& r : roots_) r->CollectInChildren(type, includeInactive, out);
  return out;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  auto all = FindObjectsWithTag(tag);
  return all.empty() ? nullptr : all.front();
}

std::vector<SceneObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  for (auto& r : roots_)
    Walk(*r, [&](SceneObject& o) {
      if (o.activeInHierarchy_ && !o.pendingDestroy_ && o.tag == tag) out.push_back(&o);
    });
  return out;
}

// A path such as Room/Table/Tray is tried under each root called Room in turn and also finds
// inactive objects; a plain name finds active ones only.
SceneObject* World::Find(std::string_view nameOrPath) const {
  size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    std::string_view first = nameOrPath.substr(0, slash);
    for (auto& r : roots_)
      if (r->name == first)
        if (Transform* t = r->transform().Find(nameOrPath.substr(slash + 1)))
          return &t->sceneObject();
    return nullptr;
  }
  SceneObject* found = nullptr;
  for (auto& r : roots_) {
    Walk(*r, [&](SceneObject& o) {
      if (!found && o.activeInHierarchy_ && o.name == nameOrPath) found = &o;
    });
    if (found) break;
  }
  return found;
}

// ---- frame loop ----

void World::AddPhaseHook(Phase phase, std::function<void()> hook) {
  if (runningHooks_ > 0) {
    // Growing the list under a running hook could move the function being executed, so additions
    // wait until the outermost RunHooks ends. A Late hook added during Input still runs in the
    // same step.
    pendingHooks_.emplace_back(phase, std::move(hook));
    return;
  }
  hooks_[static_cast<size_t>(phase)].push_back(std::move(hook));
}

size_t World::NextServiceSlot() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

void World::RunHooks(Phase p) {
  ++runningHooks_;
  auto& hooks = hooks_[static_cast<size_t>(p)];
  for (size_t i = 0; i < hooks.size(); ++i) hooks[i]();
  if (--runningHooks_ > 0 || pendingHooks_.empty()) return;
  auto pending = std::move(pendingHooks_);
  pendingHooks_.clear();
  for (auto& [phase, hook] : pending) AddPhaseHook(phase, std::move(hook));
}

void World::RunStarts() {
  // Behaviours first enabled by an OnStart go into the emptied queue and start in the next step.
  auto queue = std::move(startQueue_);
  startQueue_.clear();
  for (auto& r : queue) {
    Behaviour* b = r.get();
    if (!b) continue;
    // Cleared even when the start is skipped below, so enabling the behaviour later queues it
    // again.
    b->startQueued_ = false;
    if (b->started_ || !b->enableNotified_ || b->IsDestroying()) continue;
    b->started_ = true;
    ++runChanges_;
    b->OnStart();
  }
}

void World::RunFrame() {
  // Every behaviour of the tree that has a per-frame step, active or not, in scene order: an
  // object switched on or off (a blink, a light) does not rebuild it; the checks below skip
  // what must not run.
  if (frameListVersion_ != treeVersion_) {
    frameList_.clear();
    for (auto& r : roots_)
      Walk(*r, [&](SceneObject& o) {
        for (auto& c : o.components_)
          if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->Type().runsEachFrame)
            frameList_.push_back(b);
      });
    frameListVersion_ = treeVersion_;
    // runList_ holds indices into the list just rebuilt, so it must be rebuilt too.
    ++runChanges_;
  }
  auto runs = [](const Behaviour& b) {
    return b.started_ && b.enableNotified_ && !b.pendingDestroy_ && !b.owner_->destroying_;
  };
  // Of those, the ones that would run now, kept until a behaviour is enabled, disabled,
  // started or destroyed: while nothing of that happens they all still run, with no checks
  // on the way. Objects are only freed at the end of the frame, so these pointers stay valid
  // here; the lists are only rebuilt here, so they are walked in place, without a copy.
  if (runListChanges_ != runChanges_) {
    runList_.clear();
    for (size_t i = 0; i < frameList_.size(); ++i)
      if (runs(*frameList_[i])) runList_.push_back({frameList_[i], i});
    runListChanges_ = runChanges_;
  }
  const uint64_t changes = runChanges_;
  const Running* const begin = runList_.data();
  const Running* const end = begin + runList_.size();
  const Running* at = begin;
  for (; at != end && runChanges_ == changes; ++at) at->behaviour->OnFrame();
  if (runChanges_ == changes) return;
  // k steps have run, and the checked pass goes on behind the last of them. If the run list has
  // indices 0, 2 and 5 and the behaviour at 2 enables an already started one at 4, k is 2 and the
  // pass begins at 3, so 4 and 5 run. One enabled at index 1 waits for the next frame.
  size_t k = static_cast<size_t>(at - begin);
  // A step enabled, disabled or destroyed something: the rest of the frame asks every
  // behaviour, as one switched on now runs in this frame when it comes after the one that
  // switched it.
  for (size_t i = k == 0 ? 0 : runList_[k - 1].index + 1; i < frameList_.size(); ++i)
    if (Behaviour* b = frameList_[i]; runs(*b)) b->OnFrame();
}

// Starts come before OnFrame, so a behaviour first enabled by an Input hook can get both in this
// step, while one first enabled during RunFrame starts in the next. Routines and delayed calls run
// after all OnFrame steps. Queued destruction follows the Late hooks, so these can still reach
// objects destroyed earlier in the frame.
void World::Step(float dt) {
  assert(!inFrame_ && "World::Step called from inside a frame");
  inFrame_ = true;
  time_.Advance(dt);
  RunHooks(Phase::Input);
  runningStarts_ = true;
  RunStarts();
  runningStarts_ = false;
  RunHooks(Phase::Started);
  RunHooks(Phase::Physics);
  RunHooks(Phase::UiPointer);
  RunHooks(Phase::WorldPointer);
  RunFrame();
  scheduler_.Tick();
  RunHooks(Phase::Tweens);
  RunHooks(Phase::Late);
  FlushDestroys();
  inFrame_ = false;
  RunHooks(Phase::SceneLoad);
  RunHooks(Phase::End);
}

void World::SetAppPaused(bool paused) {
  for (auto* c : FindComponents(Behaviour::StaticType(), false)) {
    auto* b = static_cast<Behaviour*>(c);
    // The search filters by active objects only; this adds the enabled flag and catches behaviours
    // switched off by an earlier callback.
    if (b->isActiveAndEnabled()) b->SendAppPause(paused);
  }
  for (size_t i = 0; i < pauseHooks_.size(); ++i) pauseHooks_[i](paused);
}

}  // namespace pt
