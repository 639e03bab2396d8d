#include "props/elevator_handling.h"

#include "input/interactable.h"
#include "input/main_script.h"
#include "input/placing_object_data.h"
#include "input/touch_guard.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/tween/tweens.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/game_statics.h"
#include "play/play_locks.h"
#include "props/container_common.h"
#include "shell/loading.h"
#include "shell/splash_controller.h"

namespace pt {

namespace {

// One entry of a rider's placing areas: an area inside the rider itself (a hand of a
// character, which rides along) is kept; one of the storey is known by its path and name,
// to be looked up in the next storey.
struct RiderArea {
  Ref<Collider> inside;
  std::string path;
  std::string name;
};
struct RiderAreas {
  Ref<Interactable> prop;
  std::vector<RiderArea> areas;
};
struct Rider {
  Ref<SceneObject> object;
  size_t area = 0;   // index of the cabin's area it stood on
  size_t point = 0;  // and of the snap point
  std::vector<RiderAreas> lists;
};
// The riders between the storeys: children of an inactive object kept across loads.
struct InTransit {
  Ref<SceneObject> holder;
  std::vector<Rider> riders;
};
InTransit& Transit() {
  static InTransit* t = new InTransit();
  return *t;
}

bool IsInside(const SceneObject& o, const SceneObject& root) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->sceneObject() == &root) return true;
  return false;
}

std::string RelativePath(const SceneObject& o, const SceneObject& root) {
  std::string p;
  for (const Transform* t = &o.transform(); t && &t->sceneObject() != &root; t = t->parent())
    p = p.empty() ? t->sceneObject().name : t->sceneObject().name + "/" + p;
  return p;
}

std::vector<RiderAreas> AreasOf(SceneObject& rider) {
  std::vector<RiderAreas> lists;
  for (Interactable* prop : rider.GetComponentsInChildren<Interactable>(/*includeInactive=*/true)) {
    RiderAreas list{prop, {}};
    for (const Ref<Collider>& c : prop->arrayOfAreasToCollideWith) {
      if (!c) continue;
      if (IsInside(c->sceneObject(), rider))
        list.areas.push_back({c, "", ""});
      else
        list.areas.push_back({{}, c->sceneObject().Path(), c->sceneObject().name});
    }
    lists.push_back(std::move(list));
  }
  return lists;
}

[[maybe_unused]] const bool g_reset = GameStatics::Register(&ElevatorHandling::ResetStatics);

}  // namespace

void ElevatorHandling::ResetStatics() {
  Transit().holder.reset();
  Transit().riders.clear();
}

const LockHolder& ElevatorHandling::RideHolder() {
  static const auto* holder = new LockHolder("elevator ride");
  return *holder;
}

PT_REFLECT(ElevatorHandling) {
  // The names stand for the enum's values in order, open = 0 and close = 1, so a new state must be
  // added in both places.
  t.Field("currentState", &ElevatorHandling::currentState, {"open", "close"});
  t.Field("arrayOfAreaUnderConsidration", &ElevatorHandling::arrayOfAreaUnderConsidration);
  t.Field("isWorkingIndependently", &ElevatorHandling::isWorkingIndependently);
  t.Field("isLiftTapped", &ElevatorHandling::isLiftTapped);
  t.Field("UpButton", &ElevatorHandling::UpButton);
  t.Field("DownButton", &ElevatorHandling::DownButton);
  t.Field("SceneToLoadUp", &ElevatorHandling::SceneToLoadUp);
  t.Field("SceneToLoadDown", &ElevatorHandling::SceneToLoadDown);
  t.Field("clipsOnOpen", &ElevatorHandling::clipsOnOpen);
  t.Field("clipsOnClose", &ElevatorHandling::clipsOnClose);
  t.Field("openingSound", &ElevatorHandling::openingSound);
  t.Field("closingSound", &ElevatorHandling::closingSound);
  t.Field("ElevatorDoor", &ElevatorHandling::ElevatorDoor);
  t.Method("OpenTheLocker", &ElevatorHandling::OpenTheLocker);
  t.Method("CloseTheLocker", &ElevatorHandling::CloseTheLocker);
  t.Method("LockObjects", &ElevatorHandling::LockObjects);
  t.Method("UnlockObjects", &ElevatorHandling::UnlockObjects);
  t.Method("WaitForAnimation", &ElevatorHandling::WaitForAnimation);
  t.Method("GoingUp", &ElevatorHandling::GoingUp);
  t.Method("GoingDown", &ElevatorHandling::GoingDown);
  t.Method("OnTouchEnded", &ElevatorHandling::OnTouchEnded);
}

void ElevatorHandling::OnEnable() {
  if (isWorkingIndependently) {
    MainScript::OnMouseDown.Subscribe(this, &ElevatorHandling::OnTouchBegin);
    MainScript::OnMouseEnded.Subscribe(this, &ElevatorHandling::OnTouchEnded);
  }
  // Done without the touch subscription too: DelayToOn also lifts the freeze a ride left behind,
  // however taps reach this elevator.
  GameManager::Instance().ForLift = false;
  StartRoutine(DelayToOn());
}

void ElevatorHandling::OnDisable() {
  PlayLocks::GiveBackAll(*this);
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Unsubscribe(this, &ElevatorHandling::OnTouchBegin);
  MainScript::OnMouseEnded.Unsubscribe(this, &ElevatorHandling::OnTouchEnded);
}

Routine ElevatorHandling::DelayToOn() {
  co_await WaitSeconds(2);
  // The ride that brought us here (if any) is over, and so is any press of ours.
  PlayLocks::GiveBackAll(RideHolder());
  PlayLocks::GiveBackAll(*this);
  GameManager& game = GameManager::Instance();
  game.ForMiniGame = false;
  game.ForUI = false;
  game.ForLift = true;
}

// Grows the button to 1.1 in 0.5 s and shrinks it back in the next 0.5 s, without end, since -1
// sets no limit on the loops.
void ElevatorHandling::Pulse(Collider& button) {
  world()
      .Get<Tweens>()
      .Scale(button.transform(), 1.1f, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
}

void ElevatorHandling::OnStart() {
  // The storey is the scene this elevator stands in (known once its load has completed),
  // not whatever the last ride left in SelectedLevel: a ride goes one up or one down from it.
  int storey = world().Get<SceneManager>().activeScene().buildIndex;
  if (storey >= 0) GameManager::Instance().SelectedLevel = storey;
  isLiftTapped = false;
  UnlockObjects();
  if (auto* cabin = GetComponent<Collider>()) LiftBounds = cabin->bounds();
  if (UpButton) {
    UpButtonBounds = UpButton->bounds();
    Pulse(*UpButton);
  }
  if (DownButton) {
    DownButtonBounds = DownButton->bounds();
    Pulse(*DownButton);
  }
  currentState = LiftStatus::open;
  // The riders stand on the cabin's points before the doors open and free the cabin.
  BringRiders();
  OpenTheLocker();
}

void ElevatorHandling::CurrentState(LiftStatus value) {
  currentState = value;
  if (value == LiftStatus::close)
    CloseTheLocker();
  else
    OpenTheLocker();
}

// Without a clip or an animator the doors show no movement, but the callers still change the state
// and the locks.
void ElevatorHandling::PlayClip(const std::shared_ptr<AnimationClip>& clip) {
  if (!clip) return;
  if (auto* animator = GetComponent<Animator>()) animator->Play(clip->name);
}

void ElevatorHandling::OpenTheLocker() {
  PlayClip(clipsOnOpen);
  // CancelInvoke in CloseTheLocker uses this same name; if the two differ, a cabin shut within 0.1
  // s gets its items unlocked again.
  Invoke("UnlockObjects", 0.1f);
}

void ElevatorHandling::CloseTheLocker() {
  // A pending unlock of an earlier open would free the items of the shut cabin.
  CancelInvoke("UnlockObjects");
  // Locked before the clip starts, so no item stays free while the doors are still moving.
  LockObjects();
  PlayClip(clipsOnClose);
}

// Handles the items of all areas first and the areas themselves in a second pass; empty entries in
// the list are skipped.
void ElevatorHandling::SetItems(bool allow) {
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SetItemsOf(area->sceneObject(), allow);
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SwitchArea(*area, allow, /*hide=*/false);
}

void ElevatorHandling::LockObjects() {
  SetItems(false);
}
void ElevatorHandling::UnlockObjects() {
  SetItems(true);
}
void ElevatorHandling::WaitForAnimation() {
  isLiftTapped = false;
}

void ElevatorHandling::OnTouchBegin(Vec3 mousePosition) {
  GameManager& game = GameManager::Instance();
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Carry | TouchGuard::PointerOverUi,
                          world()))
    return;
  Vec3 p;
  if (!containers::TestPoint(world(), mousePosition, p)) return;
  if (!game.ForLift) return;

  if (LiftBounds.Contains(p) && !isLiftTapped) {
    isLiftTapped = true;
    PlayLocks::Take(PlayLock::Camera, *this);
    if (currentState == LiftStatus::close) {
      currentState = LiftStatus::open;
      OpenTheLocker();
    } else {
      currentState = LiftStatus::close;
      CloseTheLocker();
    }
    containers::PlayEffect(ElevatorDoor);
    Invoke("WaitForAnimation", 1.25f);
  }
  auto button = [&](const Ref<Collider>& b, const Bounds& bounds, void (ElevatorHandling::*go)()) {
    if (!b || !bounds.Contains(p)) return;
    PlayLocks::Take(PlayLock::Camera, *this);
    isLiftTapped = true;
    containers::PlayEffect(openingSound);
    if (currentState == LiftStatus::open) containers::PlayEffect(ElevatorDoor);
    currentState = LiftStatus::close;
    CloseTheLocker();
    (this->*go)();
  };
  button(UpButton, UpButtonBounds, &ElevatorHandling::GoingUp);
  button(DownButton, DownButtonBounds, &ElevatorHandling::GoingDown);
}

void ElevatorHandling::GoingUp() {
  Ride(+1);
}
void ElevatorHandling::GoingDown() {
  Ride(-1);
}

void ElevatorHandling::Ride(int step) {
  // The ride's holds outlive this scene on purpose: the destination's elevator gives them
  // back.
  PlayLocks::Take(PlayLock::Camera, RideHolder());
  PlayLocks::Take(PlayLock::Drag, RideHolder());
  GameManager& game = GameManager::Instance();
  game.ForMiniGame = true;
  game.ForUI = true;
  game.ForLift = false;
  game.SelectedLevel += step;
  StartRoutine(CallSplash());
}

Routine ElevatorHandling::CallSplash() {
  co_await WaitSeconds(1);
  if (SplashController::instance) SplashController::instance->CloseSplash();
  co_await WaitSeconds(0.5f);
  co_await WaitSeconds(0.1f);
  co_await WaitSeconds(1);
  TakeRiders();
  Loading::LoadingSceneByRide(GameManager::Instance().SelectedLevel);
}

void ElevatorHandling::OnTouchEnded() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride) || !isLiftTapped) return;
  PlayLocks::GiveBack(PlayLock::Camera, *this);
}

}  // namespace pt

namespace pt {

// ---- riders ----

void ElevatorHandling::TakeRiders() {
  InTransit& transit = Transit();
  transit.riders.clear();
  std::vector<Rider> found;
  for (size_t k = 0; k < arrayOfAreaUnderConsidration.size(); ++k) {
    Collider* c = arrayOfAreaUnderConsidration[k].get();
    auto* area = c ? c->sceneObject().GetComponent<PlacingObjectData>() : nullptr;
    if (!area) continue;
    std::vector<Transform*> holders;
    if (area->arrayOfPoints.empty()) holders.push_back(&area->transform());
    for (const Ref<Transform>& p : area->arrayOfPoints) holders.push_back(p.get());
    for (size_t j = 0; j < holders.size(); ++j) {
      if (!holders[j]) continue;
      for (int i = 0; i < holders[j]->childCount(); ++i) {
        SceneObject& o = holders[j]->GetChild(i)->sceneObject();
        if (o.GetComponent<Interactable>()) found.push_back({&o, k, j, AreasOf(o)});
      }
    }
  }
  if (found.empty()) return;
  SceneObject* holder = world().CreateObject("ElevatorRiders");
  holder->SetActive(false);
  world().KeepAcrossLoads(holder);
  for (Rider& rider : found) rider.object->transform().SetParent(&holder->transform(), true);
  transit.holder = holder;
  transit.riders = std::move(found);
}

void ElevatorHandling::BringRiders() {
  InTransit& transit = Transit();
  Ref<SceneObject> holder = transit.holder;
  std::vector<Rider> riders = std::move(transit.riders);
  transit.holder.reset();
  transit.riders.clear();
  if (!holder) return;

  // A character arrives where the storey has one of the same name already (in its room or
  // in its bar): that one steps aside, hidden, and the arriving one takes its place: its
  // seats here, and everything of the storey that could be given to its hands or head.
  SceneObject* asideRoot = nullptr;
  std::vector<Interactable*> storey;
  for (Interactable* prop : world().FindObjectsOfType<Interactable>(/*includeInactive=*/true))
    if (!IsInside(prop->sceneObject(), *holder)) storey.push_back(prop);
  for (Rider& rider : riders) {
    if (!rider.object) continue;
    SceneObject& o = *rider.object;
    auto* self = o.GetComponent<Interactable>();
    if (!self || !self->IsCharacter()) continue;
    Interactable* twin = nullptr;
    for (Interactable* prop : storey)
      if (prop->IsCharacter() && prop->sceneObject().name == o.name &&
          prop->sceneObject().activeSelf())
        twin = prop;
    if (!twin) continue;
    SceneObject& twinObject = twin->sceneObject();
    self->arrayOfAreasToCollideWith = twin->arrayOfAreasToCollideWith;
    for (RiderAreas& list : rider.lists)
      if (list.prop == self) list.areas.clear();  // its own list is the twin's now
    for (Interactable* prop : storey) {
      for (Ref<Collider>& c : prop->arrayOfAreasToCollideWith) {
        if (!c || !IsInside(c->sceneObject(), twinObject)) continue;
        Transform* same = o.transform().Find(RelativePath(c->sceneObject(), twinObject));
        c = same ? same->sceneObject().GetComponent<Collider>() : nullptr;
      }
    }
    if (!asideRoot) {
      asideRoot = world().CreateObject("ElevatorSteppedAside");
      asideRoot->SetActive(false);
    }
    twinObject.transform().SetParent(&asideRoot->transform(), true);
  }

  // Every other list: the rider's own areas stay, the storey's are looked up by path, and
  // one that listed people's hands or heads lists those of this storey's people.
  std::vector<Collider*> peopleAreas;
  for (Interactable* prop : world().FindObjectsOfType<Interactable>(/*includeInactive=*/true)) {
    if (!prop->IsCharacter() || (asideRoot && IsInside(prop->sceneObject(), *asideRoot))) continue;
    for (PlacingObjectData* a :
         prop->sceneObject().GetComponentsInChildren<PlacingObjectData>(true))
      if (auto* c = a->GetComponent<Collider>()) peopleAreas.push_back(c);
  }
  for (Rider& rider : riders) {
    for (RiderAreas& list : rider.lists) {
      if (!list.prop || list.areas.empty()) continue;
      std::vector<Ref<Collider>> areas;
      auto add = [&](Collider* c) {
        if (!c) return;
        for (const Ref<Collider>& a : areas)
          if (a.get() == c) return;
        areas.emplace_back(c);
      };
      for (const RiderArea& a : list.areas) {
        if (a.inside) {
          add(a.inside.get());
        } else if (SceneObject* here = world().Find(a.path)) {
          if (!asideRoot || !IsInside(*here, *asideRoot)) add(here->GetComponent<Collider>());
        }
      }
      for (const RiderArea& a : list.areas)
        if (!a.inside && a.name.rfind("PlacingObjectFor", 0) == 0)
          for (Collider* c : peopleAreas)
            if (c->sceneObject().name == a.name) add(c);
      list.prop->arrayOfAreasToCollideWith = std::move(areas);
    }
  }

  // Onto this cabin: the point it stood on, else the first free one, else the cabin's first
  // area, whose drop puts it down.
  auto pointOf = [&](size_t k, size_t j) -> Transform* {
    if (k >= arrayOfAreaUnderConsidration.size() || !arrayOfAreaUnderConsidration[k])
      return nullptr;
    auto* area = arrayOfAreaUnderConsidration[k]->sceneObject().GetComponent<PlacingObjectData>();
    if (!area) return nullptr;
    if (area->arrayOfPoints.empty()) return j == 0 ? &area->transform() : nullptr;
    if (j >= area->arrayOfPoints.size() || !area->arrayOfPoints[j]) return nullptr;
    Transform* p = area->arrayOfPoints[j].get();
    return p->childCount() == 0 ? p : nullptr;
  };
  for (Rider& rider : riders) {
    if (!rider.object) continue;
    SceneObject& o = *rider.object;
    Transform* point = pointOf(rider.area, rider.point);
    for (size_t k = 0; !point && k < arrayOfAreaUnderConsidration.size(); ++k)
      for (size_t j = 0; !point && j < 8; ++j) point = pointOf(k, j);
    auto* prop = o.GetComponent<Interactable>();
    if (!point) {
      // A full cabin: it is let go over the cabin and lands as any drop does.
      o.transform().SetParent(nullptr, true);
      Vec3 at = LiftBounds.center;
      o.transform().SetPosition(Vec3{at.x, at.y, 0});
      if (prop) prop->InteractedWith();
      continue;
    }
    Vec3 scale = o.transform().localScale();
    o.transform().SetParent(point, false);
    o.transform().SetLocalPosition(Vec3{0, 0, 0});
    o.transform().SetLocalScale(scale);
    if (!prop) continue;
    prop->ChildOfPAO = true;
    if (auto* area = point->sceneObject().GetComponentInParent<PlacingObjectData>())
      prop->ChangeMySortingOrderAccordingToPlace(area->getSortingOrderToPlace(), "Default");
    // Its home is this cabin now: a reset brings it back here.
    if (!prop->IsCharacter()) prop->MakeHomeHere();
  }
  world().Destroy(holder.get());
}

}  // namespace pt
