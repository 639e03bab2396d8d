// Ground detection and depth sorting: a prop let go in the open falls onto the nearest
// ground strip below it, and the props that touch it are drawn in order of their height
// (the higher on the screen, the further back).
#include <algorithm>

#include "play/drag_state.h"
#include "play/play_locks.h"
#include "input/interactable.h"
#include "input/main_script.h"
#include "platform/physics/physics.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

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
  Physics& physics = world().Get<Physics>();
  SceneObject* carried = DragState::Carried();
  // Members with their props (the first Interactable of each, looked up once).
  std::vector<SceneObject*> cluster{&sceneObject()};
  std::vector<Interactable*> props{sceneObject().GetComponent<Interactable>()};
  auto contains = [&](SceneObject* o) {
    return std::find(cluster.begin(), cluster.end(), o) != cluster.end();
  };

  // Whether an object joins cannot change while the cluster grows, so each object met is
  // judged once; later meetings skip it.
  std::vector<SceneObject*> met{&sceneObject()};
  std::vector<Collider*> touching;
  for (size_t m = 0; m < cluster.size(); ++m) {
    SceneObject* member = cluster[m];
    Collider* shape = member->GetComponent<BoxCollider2D>();
    if (!shape) shape = member->GetComponent<Collider>();
    if (!shape) continue;
    physics.OverlapCollider(*shape, touching);
    for (Collider* c : touching) {
      SceneObject* o = &c->sceneObject();
      if (std::find(met.begin(), met.end(), o) != met.end()) continue;
      met.push_back(o);
      if (o == carried) continue;
      auto* other = o->GetComponent<Interactable>();
      if (other && !other->ChildOfPAO) {
        cluster.push_back(o);
        props.push_back(other);
      }
    }
  }
  for (const RaycastHit& hit : physics.RaycastAll(transform().position().xy(), Vec2{0, 1})) {
    SceneObject* o = &hit.collider->sceneObject();
    if (o == carried) continue;
    auto* other = o->GetComponent<Interactable>();
    if (!other || contains(o)) continue;
    cluster.push_back(o);
    props.push_back(other);
  }

  int order = MainScript::instance ? MainScript::instance->minimumSortingOrderForScene : 0;
  const std::string layer = "Default";
  struct Member {
    SceneObject* object;
    Interactable* prop;
    float y;
  };
  std::vector<Member> left;
  left.reserve(cluster.size());
  for (size_t m = 0; m < cluster.size(); ++m)
    left.push_back({cluster[m], props[m], cluster[m]->transform().position().y});
  while (!left.empty()) {
    // The highest first; on equal height the earlier member.
    size_t pick = 0;
    for (size_t j = 1; j < left.size(); ++j)
      if (left[j].y > left[pick].y) pick = j;
    SceneObject* o = left[pick].object;
    if (o != carried) {
      Interactable* prop = left[pick].prop;
      bool plainProp = prop && !o->CompareTag("Character") && !prop->ChildOfPAO;
      bool freeCharacter =
          prop && prop->IsCharacter() && !prop->IsInCharacterBar() && !prop->ChildOfPAO;
      if (plainProp || freeCharacter) order = prop->ShiftSortingOrders(order, layer) + 1;
    }
    left.erase(left.begin() + static_cast<long>(pick));
  }
}

}  // namespace pt
