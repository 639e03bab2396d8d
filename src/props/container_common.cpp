/*
 * These free functions keep no state: a call changes the scene objects it is given or, for a turn,
 * the owner's handle, counter and flag. A tap test pairs TestPoint with BoundsOf, and a missing
 * camera or component gives false or far-off bounds instead of a failure. SetItemsOf belongs
 * before a hiding SwitchArea, because its last search covers the active subtree and would pass
 * over nested items of an area already hidden.
 */
#include "props/container_common.h"

#include "input/interactable.h"
#include "input/placing_object_data.h"
#include "input/touch_guard.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/sound_manager.h"

namespace pt::containers {

namespace {
void Allow(Transform* t, bool allow) {
  if (!t) return;
  if (auto* item = t->sceneObject().GetComponent<Interactable>()) item->isAllowToDrag = allow;
}
}  // namespace

void SetItemsOf(SceneObject& area, bool allow) {
  auto* placing = area.GetComponent<PlacingObjectData>();
  if (!placing) return;
  Transform& tr = area.transform();
  int points = static_cast<int>(placing->arrayOfPoints.size());
  if (points > 0) {
    // The list gives only the count; the points themselves are the area's children by index, so
    // they must come first among its children. With 4 points listed and 3 children, k stops after
    // 2.
    for (int k = 0; k < points && k < tr.childCount(); ++k) {
      Transform* point = tr.GetChild(k);
      if (point->childCount() > 0) Allow(point->GetChild(0), allow);
    }
  } else {
    for (Transform* child : tr.children()) Allow(child, allow);
  }
  // Items nested deeper (a ring on a tray on a point) are reached here.
  for (Interactable* item : area.GetComponentsInChildren<Interactable>())
    item->isAllowToDrag = allow;
}

void SwitchArea(Collider& area, bool on, bool hide) {
  area.SetEnabled(on);
  if (hide) area.sceneObject().SetActive(on);
}

Bounds BoundsOf(const SceneObject* image, bool colliderBased) {
  constexpr float kFar = 1e9f;
  Bounds none{{kFar, kFar, kFar}, {}};
  if (!image) return none;
  if (colliderBased) {
    auto* c = image->GetComponent<Collider>();
    return c ? c->bounds() : none;
  }
  auto* r = image->GetComponent<SpriteRenderer>();
  return r ? r->bounds() : none;
}

bool ColliderReady(const SceneObject* image) {
  if (!image) return false;
  auto* c = image->GetComponent<Collider>();
  return c && c->isActiveAndEnabled();
}

bool TestPoint(World& world, Vec3 mousePosition, Vec3& out) {
  Camera* cam = Camera::Main(world);
  if (!cam) return false;
  Vec3 w = cam->ScreenToWorldPoint(mousePosition);
  out = Vec3{w.x, w.y, 0};
  return true;
}

void PlayEffect(const std::shared_ptr<AudioClip>& clip) {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffect(clip);
}

void TurnAboutY(Behaviour& owner, float angleY, TweenRef& turn, int& turnCount, bool& stop,
                std::function<void()> arrived) {
  // The count rises before the old turn is killed, so that turn's end no longer matches: if turn 1
  // is replaced by turn 2, its end compares 2 with 1 and leaves stop alone.
  int mine = ++turnCount;
  turn.Kill();
  Transform& t = owner.transform();
  Vec3 e = t.eulerAngles();
  // The end callback holds turnCount and stop by reference, so self must be tested before either
  // is read; both have to live as long as the owner.
  Ref<Behaviour> self(&owner);
  turn = owner.world()
             .Get<Tweens>()
             .LocalRotate(t, Vec3{e.x, angleY, e.z}, 1.0f, RotateMode::Fast)
             .OnComplete([self, arrived = std::move(arrived)] {
               if (self && arrived) arrived();
             })
             .OnEnd([self, mine, &turnCount, &stop](TweenEnd) {
               // However the turn ends, taps are taken again, so a container never stays deaf.
               if (self && turnCount == mine) stop = false;
             });
}

bool TouchesBlocked() {
  return TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Carry | TouchGuard::Ride);
}

}  // namespace pt::containers
