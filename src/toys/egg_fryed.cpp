#include "toys/egg_fryed.h"

#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "props/object_generator.h"
#include "props/switcher_object.h"
#include "toys/cooked_look.h"

namespace pt {

PT_REFLECT(EggFryed) {
  t.Field("FullEgg", &EggFryed::FullEgg);
  t.Field("hasChild", &EggFryed::hasChild);
  t.Field("Fire", &EggFryed::Fire);
  t.Field("OnBotton", &EggFryed::OnBotton);
  t.Field("startBaking", &EggFryed::startBaking);
  t.Field("Egg", &EggFryed::Egg);
  t.Field("parents", &EggFryed::parents);
  t.Field("EggGenerate", &EggFryed::EggGenerate);
  t.Field("pan", &EggFryed::pan);
  t.Field("count", &EggFryed::count);
}

namespace {

void SetBoxCollider(const Ref<SceneObject>& o, bool on) {
  if (o)
    if (auto* box = o->GetComponent<BoxCollider2D>()) box->SetEnabled(on);
}

void SetDispenserCollider(const Ref<ObjectGenerator>& g, bool on) {
  if (g)
    if (auto* poly = g->GetComponent<PolygonCollider2D>()) poly->SetEnabled(on);
}

void SetSwitchSound(const Ref<SwitcherObject>& sw, bool on) {
  if (sw)
    if (auto* source = sw->GetComponent<AudioSource>()) source->SetEnabled(on);
}

}  // namespace

void EggFryed::OnStart() {
  SetEggAlpha(0);
  hasChild = false;
  startBaking = false;
}

void EggFryed::SetEggAlpha(float a) {
  if (Egg) Egg->color = Color{1, 1, 1, a};
}

void EggFryed::StopFire() {
  if (Fire) Fire->Stop();
  // The switch would still show "on" with the flame out, and the child's next tap would
  // only turn it "off": it is switched off with the flame (sound and effects too).
  if (OnBotton && OnBotton->IsOn()) OnBotton->CustomCallFromOthers();
}

void EggFryed::OnFrame() {
  const bool occupied = transform().childCount() > 0;

  // 1. Arrival.
  if (occupied && count == 0) {
    SetBoxCollider(parents, false);
    SetDispenserCollider(EggGenerate, false);
    count = 4;
    if (FullEgg) FullEgg->SetActive(false);
    SetEggAlpha(0.2f);
    inPan_ = transform().GetChild(0)->sceneObject().GetComponent<SpriteRenderer>();
  }
  // 2. Frying begins.
  if (!hasChild && occupied && Fire && Fire->isPlaying()) {
    hasChild = true;
    startBaking = true;
    SetBoxCollider(pan, false);
    if (OnBotton) OnBotton->SetEnabled(false);
  }
  // 3. Removal. An egg taken away before it fried (a cold pan, or mid-fry) undoes its
  // arrival as well, so the pan and the dispenser never stay locked or half shown.
  if (!occupied && (hasChild || count != 0)) {
    hasChild = false;
    startBaking = false;
    StopFire();
    if (OnBotton) OnBotton->SetEnabled(true);
    count = 0;
    LeaveCookedLook(inPan_.get(), Egg.get());
    inPan_.reset();
    SetEggAlpha(0);
    if (FullEgg) FullEgg->SetActive(true);
    SetSwitchSound(OnBotton, true);
    SetBoxCollider(parents, true);
    SetBoxCollider(pan, true);
    SetDispenserCollider(EggGenerate, true);
  }
  // 4. Fade.
  if (startBaking && Egg) {
    if (Egg->color.a < 1) {
      SetEggAlpha(Egg->color.a + 0.25f * world().time().deltaTime);
      FollowCookedLook(inPan_.get(), Egg.get(), 0.2f);
    } else {
      FollowCookedLook(inPan_.get(), Egg.get(), 0.2f);
      startBaking = false;
      StopFire();
      SetBoxCollider(pan, true);
      SetDispenserCollider(EggGenerate, true);
      SetSwitchSound(OnBotton, false);
    }
  }
}

}  // namespace pt
