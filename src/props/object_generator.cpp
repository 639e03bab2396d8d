#include "props/object_generator.h"

#include "input/interactable.h"
#include "input/item_mover.h"
#include "input/touch_guard.h"
#include "platform/audio/audio_clip.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/play_locks.h"
#include "props/container_common.h"

namespace pt {

PT_REFLECT(ObjectGenerator) {
  t.Field("arrayOfObjectsHolding", &ObjectGenerator::arrayOfObjectsHolding);
  t.Field("isObjectToHideAutoAtStart", &ObjectGenerator::isObjectToHideAutoAtStart);
  t.Field("currentIndexToActive", &ObjectGenerator::currentIndexToActive);
  t.Field("instantiationPoint", &ObjectGenerator::instantiationPoint);
  t.Field("isGenerateInfinite", &ObjectGenerator::isGenerateInfinite);
  t.Field("isObjectPickWhenClick", &ObjectGenerator::isObjectPickWhenClick);
  t.Field("tappingSound", &ObjectGenerator::tappingSound);
}

namespace {
Interactable* ItemOf(SceneObject& obj) {
  return obj.GetComponent<Interactable>();
}
}  // namespace

void ObjectGenerator::OnCreate() {
  // At the object's first activation, whether or not the dispenser is enabled yet: a
  // fridge switches its dispensers off before their first frame, and the stock must still
  // start hidden and locked.
  for (auto& obj : arrayOfObjectsHolding) {
    if (!obj) continue;
    if (auto* item = ItemOf(*obj)) item->isAllowToDrag = false;
    if (isObjectToHideAutoAtStart) obj->SetActive(false);
  }
}

Vec3 ObjectGenerator::OutputPosition() const {
  return instantiationPoint ? instantiationPoint->position() : transform().position();
}

void ObjectGenerator::OnPointerDown() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Carry)) return;
  PlayLocks::Take(PlayLock::Camera, *this);
  containers::PlayEffect(tappingSound);

  int count = static_cast<int>(arrayOfObjectsHolding.size());
  if (currentIndexToActive >= count) {
    if (!isGenerateInfinite) {
      HandOutChildAtIndexOne();
      return;
    }
    currentIndexToActive = 0;
  }
  if (currentIndexToActive < 0 || currentIndexToActive >= count) return;  // no stock at all

  SceneObject* obj = arrayOfObjectsHolding[static_cast<size_t>(currentIndexToActive)].get();
  ++currentIndexToActive;
  if (!obj) return;
  obj->transform().SetParent(nullptr, true);
  obj->SetActive(true);
  Interactable* item = ItemOf(*obj);
  if (item) item->isAllowToDrag = true;

  if (isObjectPickWhenClick) {
    GiveToFinger(*obj);
  } else {
    obj->transform().SetPosition(OutputPosition());
    if (item) item->InteractedWith();
  }
}

void ObjectGenerator::GiveToFinger(SceneObject& obj) {
  Vec3 screen = world().Get<Input>().mousePosition();
  Vec3 p;
  if (containers::TestPoint(world(), Vec3{screen.x, screen.y, 0}, p))
    obj.transform().SetPosition(p);
  Ref<SceneObject> keep(&obj);
  if (ItemMover* mover = ItemMover::instance.get())
    mover->OnTouchBegin(Vec3{screen.x, screen.y, 0});
  if (!keep || DragState::IsCarried(obj)) return;
  // The pick refused (the drag lock was set) or took another prop: let it come to rest.
  if (Interactable* item = ItemOf(obj)) item->InteractedWith();
}

void ObjectGenerator::HandOutChildAtIndexOne() {
  Transform& tr = transform();
  if (tr.childCount() < 2) return;
  SceneObject& obj = tr.GetChild(1)->sceneObject();
  obj.SetActive(true);
  obj.transform().SetPosition(OutputPosition());
  Interactable* item = ItemOf(obj);
  if (item) item->isAllowToDrag = true;
  // Detached before the drop, so that the place the drop chooses is kept.
  obj.transform().SetParent(nullptr, true);
  if (item) item->InteractedWith();
}

void ObjectGenerator::OnPointerUp() {
  if (TouchGuard::Ignores(TouchGuard::Panel)) return;
  PlayLocks::GiveBack(PlayLock::Camera, *this);
}

void ObjectGenerator::OnDisable() {
  PlayLocks::GiveBackAll(*this);
}

}  // namespace pt
