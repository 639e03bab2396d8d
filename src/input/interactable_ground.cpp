// Ground detection and depth sorting: a prop let go in the open falls onto the nearest
// ground strip below it, and the props that touch it are drawn in order of their height
// (the higher on the screen, the further back).
#include <algorithm>
#include <functional>
#include <limits>
#include <unordered_set>

#include "input/interactable.h"
#include "input/main_script.h"
#include "input/prop_grid.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "play/drag_state.h"
#include "play/play_locks.h"

namespace pt {

Transform* Interactable::NearestGroundBelow() const {
  float best = 100;
  Transform* ground = nullptr;
  Vec3 pos = transform().position();
  for (const RaycastHit& hit : world().Get<Physics>().RaycastAll(pos.xy(), kDown)) {
    if (!hit.collider->sceneObject().CompareTag("Ground")) continue;
    float d = Vec3::Distance(hit.collider->transform().position(), pos);
    if (d < best) {
      best = d;
      ground = &hit.collider->transform();
    }
  }
  return ground;
}

void Interactable::DetectNearestGround(bool onGround) {
  Physics& physics = world().Get<Physics>();
  Vec3 pos = transform().position();
  if (onGround) {
    for (Collider* hit : physics.OverlapCircleAll(pos.xy(), kPickRadius)) {
      if (!hit->sceneObject().CompareTag("Ground")) continue;
      ChangeMySortingOrderAccordingToWorld();
      PlayLocks::GiveBack(PlayLock::Drag, *this);
      return;
    }
    DetectNearestGround(false);
    return;
  }

  Ref<Transform> ground = NearestGroundBelow();
  if (!ground) {
    // Nothing to stand on below: go home rather than hang in the air, which also puts the
    // prop back in order and gives back the drag lock.
    ResetMe();
    return;
  }
  Ref<Interactable> self(this);
  TweenRef fall =
      world().Get<Tweens>().MoveY(transform(), ground->position().y, 0.5f).OnComplete([self] {
        if (self) self->ChangeMySortingOrderAccordingToWorld();
      });
  PlayLocks::HoldUntilEnd(PlayLock::Drag, fall, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);
}

void Interactable::ChangeMySortingOrderAccordingToWorld() {
  // Set-up sorts still waiting come first, as they were asked for first.
  if (SetUpSorts* waiting = world().Find<SetUpSorts>()) waiting->Flush();
  thread_local std::vector<WorldSortMember> cluster;
  GatherWorldSortCluster(cluster);
  ApplyWorldSort(cluster, nullptr);
}

void Interactable::GatherWorldSortCluster(std::vector<WorldSortMember>& cluster) {
  Physics& physics = world().Get<Physics>();
  PropGrid& grid = world().Get<PropGrid>();
  grid.Sync();
  SceneObject* carried = DragState::Carried();
  cluster.clear();
  cluster.push_back({&sceneObject(), sceneObject().GetComponent<Interactable>(), 0, true});

  // Overlap closure: each member, in list order, pulls in the free props its box touches,
  // in collider creation order. Whether an object joins cannot change during the walk, so
  // each object met is judged once; a collider that touched a member is not offered again.
  // Marks on the grid's objects: 0 met, 1 in the cluster.
  thread_local std::vector<std::pair<Collider*, uint32_t>> touching;
  const uint32_t walk = grid.BeginWalk();
  SceneObject* self = &sceneObject();
  if (int n = grid.ObjectNumber(*self); n >= 0) {
    grid.Mark(static_cast<uint32_t>(n), 0, walk);
    grid.Mark(static_cast<uint32_t>(n), 1, walk);
  }
  // The grid's number of each member the walk goes on from (-1: found otherwise).
  thread_local std::vector<int> numbers;
  numbers.assign(1, grid.ObjectNumber(*self));
  for (size_t m = 0; m < cluster.size(); ++m) {
    Collider* shape = nullptr;
    if (numbers[m] >= 0) {
      shape = grid.Shape(static_cast<uint32_t>(numbers[m]));
    } else {
      shape = self->GetComponent<BoxCollider2D>();
      if (!shape) shape = self->GetComponent<Collider>();
    }
    if (!shape) continue;
    const WorldShape& s = shape->worldShape();
    if (s.kind == WorldShape::Kind::Empty) continue;
    touching.clear();
    grid.ForEachNew(s.min, s.max, walk, [&](Collider& c, uint32_t object) {
      if (&c == shape || !c.IsQueryable() || !Overlaps(s, c.worldShape())) return false;
      touching.emplace_back(&c, object);
      return true;
    });
    std::sort(touching.begin(), touching.end(), [](const auto& a, const auto& b) {
      return a.first->creationIndex() < b.first->creationIndex();
    });
    for (auto [c, object] : touching) {
      if (!grid.Mark(object, 0, walk)) continue;
      SceneObject* o = &c->sceneObject();
      if (o == carried) continue;
      Interactable* other = grid.Prop(object);
      if (other && !other->ChildOfPAO) {
        cluster.push_back({o, other, 0, true});
        numbers.push_back(static_cast<int>(object));
        grid.Mark(object, 1, walk);
      }
    }
  }
  // Props straight above this one, placed or not, not expanded.
  for (const RaycastHit& hit : physics.RaycastAll(transform().position().xy(), Vec2{0, 1})) {
    SceneObject* o = &hit.collider->sceneObject();
    if (o == carried || o == self) continue;
    auto* other = o->GetComponent<Interactable>();
    if (!other) continue;
    // An object with an Interactable and a collider (it was hit) has a number.
    int n = grid.ObjectNumber(*o);
    if (n < 0 || !grid.Mark(static_cast<uint32_t>(n), 1, walk)) continue;
    cluster.push_back({o, other, 0, false});
  }
  // The highest first; on equal height the earlier member.
  for (WorldSortMember& m : cluster) m.y = m.object->transform().position().y;
  std::stable_sort(cluster.begin(), cluster.end(),
                   [](const WorldSortMember& a, const WorldSortMember& b) { return a.y > b.y; });
}

bool Interactable::IsWorldSorted(const WorldSortMember& m) {
  SceneObject* o = m.object;
  Interactable* prop = m.prop;
  if (o == DragState::Carried() || !prop) return false;
  bool plainProp = !o->CompareTag("Character") && !prop->ChildOfPAO;
  bool freeCharacter = prop->IsCharacter() && !prop->IsInCharacterBar() && !prop->ChildOfPAO;
  return plainProp || freeCharacter;
}

void Interactable::ApplyWorldSort(const std::vector<WorldSortMember>& cluster,
                                  const std::function<bool(const SceneObject&)>* keep) {
  int order = MainScript::instance ? MainScript::instance->minimumSortingOrderForScene : 0;
  const std::string layer = "Default";
  for (const WorldSortMember& m : cluster) {
    if (!IsWorldSorted(m)) continue;
    // A member kept as it is still takes its block of orders.
    if (keep && (*keep)(*m.object))
      order = m.prop->SortingSpanEnd(order) + 1;
    else
      order = m.prop->ShiftSortingOrders(order, layer) + 1;
  }
}

int Interactable::SortingSpanEnd(int l) const {
  int low = 0, high = 0;
  return SortingRange(low, high) ? l + high - low : 0;
}

// ---- set-up sorts ----

SetUpSorts::SetUpSorts(World& world) : world_(world) {
  world.AddPhaseHook(Phase::Started, [this] { Flush(); });
}

void SetUpSorts::Add(Interactable& prop) {
  if (!batch || !world_.RunningStarts()) {
    prop.ChangeMySortingOrderAccordingToWorld();
    return;
  }
  pending_.emplace_back(&prop);
}

void SetUpSorts::Flush() {
  if (pending_.empty() || flushing_) return;
  flushing_ = true;
  std::vector<Ref<Interactable>> pending = std::move(pending_);
  pending_.clear();
  // One after the other, each set-up sort would have ordered the props of its group again,
  // and the last one of a group leaves the orders that stay. So the sorts are done from the
  // last back: a prop whose group a later sort walked through (it was a member the walk
  // went on from) and whose props straight above were ordered by later sorts too, would
  // only have had its orders replaced; a prop ordered by a later sort keeps those orders,
  // yet still takes its place in an earlier sort's count.
  std::unordered_set<const SceneObject*> ordered, walked;
  std::vector<WorldSortMember> cluster;
  PropGrid& grid = world_.Get<PropGrid>();
  std::function<bool(const SceneObject&)> keep = [&](const SceneObject& o) {
    return ordered.count(&o) > 0;
  };
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    Interactable* prop = it->get();
    if (!prop || prop->IsDestroying()) continue;
    if (walked.count(&prop->sceneObject())) {
      // Straight above it, as the upward ray of its sort would find them.
      bool covered = true;
      SceneObject* carried = DragState::Carried();
      Vec2 from = prop->transform().position().xy();
      grid.Sync();
      grid.ForEachAbove(from, [&](Collider& c, uint32_t) {
        SceneObject* o = &c.sceneObject();
        if (!covered || o == carried || ordered.count(o) || !c.IsQueryable()) return;
        auto* other = o->GetComponent<Interactable>();
        ShapeRayHit hit;
        if (other && Interactable::IsWorldSorted({o, other, 0, false}) &&
            Raycast(c.worldShape(), from, Vec2{0, 1}, std::numeric_limits<float>::infinity(), hit))
          covered = false;
      });
      if (covered) continue;
    }
    prop->GatherWorldSortCluster(cluster);
    Interactable::ApplyWorldSort(cluster, &keep);
    for (const WorldSortMember& m : cluster) {
      if (Interactable::IsWorldSorted(m)) ordered.insert(m.object);
      if (m.expanded) walked.insert(m.object);
    }
  }
  flushing_ = false;
}

}  // namespace pt
