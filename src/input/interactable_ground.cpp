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
  SceneObject* self = &sceneObject();
  cluster.push_back({self, self->GetComponent<Interactable>(), 0, true, grid.ObjectNumber(*self)});

  // Overlap closure: each member, in list order, pulls in the free props its box touches,
  // in collider creation order. Whether an object joins cannot change during the walk, so
  // each object met is judged once; a collider that touched a member is not offered again.
  // Marks on the grid's objects: 0 met, 1 in the cluster.
  thread_local std::vector<std::pair<Collider*, uint32_t>> touching;
  const uint32_t walk = grid.BeginWalk();
  if (int n = cluster[0].number; n >= 0) {
    grid.Mark(static_cast<uint32_t>(n), 0, walk);
    grid.Mark(static_cast<uint32_t>(n), 1, walk);
  }
  for (size_t m = 0; m < cluster.size(); ++m) {
    Collider* shape = nullptr;
    if (int n = cluster[m].number; n >= 0) {
      shape = grid.Shape(static_cast<uint32_t>(n));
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
        cluster.push_back({o, other, 0, true, static_cast<int>(object)});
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
    cluster.push_back({o, other, 0, false, n});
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
                                  const std::function<bool(const WorldSortMember&)>* keep) {
  int order = MainScript::instance ? MainScript::instance->minimumSortingOrderForScene : 0;
  const std::string layer = "Default";
  for (const WorldSortMember& m : cluster) {
    if (!IsWorldSorted(m)) continue;
    // A member kept as it is still takes its block of orders.
    if (keep && (*keep)(m))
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
  // Per prop of the grid (by number): 1 ordered by a later sort, 2 walked through by one.
  // Props without a number (no collider) are kept by name in the sets.
  enum : uint8_t { kOrdered = 1, kWalked = 2 };
  PropGrid& grid = world_.Get<PropGrid>();
  grid.Sync();
  std::vector<uint8_t> seen(grid.objectCount());
  std::unordered_set<const SceneObject*> orderedOther, walkedOther;
  auto has = [&](const WorldSortMember& m, uint8_t flag) {
    if (m.number >= 0) return (seen[static_cast<size_t>(m.number)] & flag) != 0;
    return (flag == kOrdered ? orderedOther : walkedOther).count(m.object) > 0;
  };
  std::vector<WorldSortMember> cluster;
  std::function<bool(const WorldSortMember&)> keep = [&](const WorldSortMember& m) {
    return has(m, kOrdered);
  };
  for (auto it = pending.rbegin(); it != pending.rend(); ++it) {
    Interactable* prop = it->get();
    if (!prop || prop->IsDestroying()) continue;
    SceneObject& self = prop->sceneObject();
    if (has({&self, prop, 0, true, grid.ObjectNumber(self)}, kWalked)) {
      // Straight above it, as the upward ray of its sort would find them.
      bool covered = true;
      SceneObject* carried = DragState::Carried();
      Vec2 from = prop->transform().position().xy();
      grid.Sync();
      grid.ForEachAbove(from, [&](Collider& c, uint32_t number) {
        SceneObject* o = &c.sceneObject();
        if (!covered || o == carried || (seen[number] & kOrdered) || !c.IsQueryable()) return;
        Interactable* other = grid.Prop(number);
        ShapeRayHit hit;
        if (other && Interactable::IsWorldSorted({o, other, 0, false}) &&
            Raycast(c.worldShape(), from, Vec2{0, 1}, std::numeric_limits<float>::infinity(), hit))
          covered = false;
      });
      if (covered) continue;
    }
    prop->GatherWorldSortCluster(cluster);
    Interactable::ApplyWorldSort(cluster, &keep);
    // Nothing is made or freed while the sorts run, so the numbers stay; a size that grew
    // all the same must not be read past.
    seen.resize(std::max(seen.size(), grid.objectCount()));
    for (const WorldSortMember& m : cluster) {
      uint8_t flags = (Interactable::IsWorldSorted(m) ? kOrdered : 0) | (m.expanded ? kWalked : 0);
      if (m.number >= 0) {
        seen[static_cast<size_t>(m.number)] |= flags;
      } else {
        if (flags & kOrdered) orderedOther.insert(m.object);
        if (flags & kWalked) walkedOther.insert(m.object);
      }
    }
  }
  flushing_ = false;
}

}  // namespace pt
