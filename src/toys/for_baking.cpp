#include "toys/for_baking.h"

#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "play/sound_manager.h"
#include "props/locker_object.h"
#include "toys/cooked_look.h"

namespace pt {

PT_REFLECT(ForBaking) {
  t.Field("BakedChicken", &ForBaking::BakedChicken);
  t.Field("hasChild", &ForBaking::hasChild);
  t.Field("ovenDoor", &ForBaking::ovenDoor);
  t.Field("startBaking", &ForBaking::startBaking);
  t.Field("Chicken", &ForBaking::Chicken);
  t.Field("bakedSound", &ForBaking::bakedSound);
}

void ForBaking::OnStart() {
  if (Chicken) Chicken->color = Color{1, 1, 1, 0};
  hasChild = false;
  startBaking = false;
}

void ForBaking::OnFrame() {
  const bool occupied = transform().childCount() > 0;
  SpriteRenderer* item =
      occupied ? transform().GetChild(0)->sceneObject().GetComponent<SpriteRenderer>() : nullptr;
  // The item that left (taken out, or swapped in one frame) keeps its picture; unbaked, it
  // shows whole again.
  if (inOven_ && inOven_.get() != item) {
    LeaveCookedLook(inOven_.get(), Chicken.get());
    inOven_.reset();
  }
  if (Chicken) Chicken->SetEnabled(occupied);
  // 1. The item is gone. If it went mid-bake (taken by something other than the child,
  // who cannot open the locked door) the door is given back, or it would stay locked.
  if (hasChild && !occupied) {
    if (startBaking && ovenDoor) ovenDoor->SetEnabled(true);
    hasChild = false;
    startBaking = false;
  }
  // 2. Baking begins behind the closed door.
  if (!hasChild && occupied && ovenDoor && ovenDoor->currentState == lockerState::close) {
    hasChild = true;
    startBaking = true;
    ovenDoor->SetEnabled(false);
    inOven_ = item;
  }
  // 3. Fade.
  if (startBaking && Chicken) {
    if (Chicken->color.a < 1) {
      Chicken->color = Color{1, 1, 1, Chicken->color.a + 0.25f * world().time().deltaTime};
      FollowCookedLook(inOven_.get(), Chicken.get(), 0);
    } else {
      FollowCookedLook(inOven_.get(), Chicken.get(), 0);
      startBaking = false;
      if (ovenDoor) ovenDoor->SetEnabled(true);
      if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffect(bakedSound);
    }
  }
}

}  // namespace pt
