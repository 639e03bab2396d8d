#include "toys/clock_rotation.h"

#include "input/main_script.h"
#include "input/touch_guard.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/scene/world.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(ClockRotation) {
  t.Field("isTapped", &ClockRotation::isTapped);
  t.Field("bx", &ClockRotation::bx);
  t.Field("myCamera", &ClockRotation::myCamera);
}

void ClockRotation::OnStart() {
  bx = GetComponent<BoxCollider2D>();
  myCamera = Camera::Main(world());
}

void ClockRotation::OnFrame() {
  Input& in = world().Get<Input>();
  if (!in.GetMouseButtonDown(0) || TouchGuard::Ignores(TouchGuard::PointerOverUi, world())) return;
  Camera* cam = myCamera ? myCamera.get() : Camera::Main(world());
  if (!cam || !bx) return;
  Vec3 p = cam->ScreenToWorldPoint(in.mousePosition());
  if (!bx->bounds().Contains({p.x, p.y, 0})) return;
  SetRunning(!isTapped);
}

void ClockRotation::SetRunning(bool running) {
  isTapped = running;
  if (auto* anim = GetComponent<Animator>()) anim->SetEnabled(running);
  SoundManager* sm = SoundManager::Instance();
  if (!sm) return;
  if (running)
    sm->PlayLoop(sm->ClockSound);
  else if (!OtherClockRuns())  // the loop is shared: it ticks while any clock runs
    sm->StopLoop();
}

bool ClockRotation::OtherClockRuns() const {
  for (ClockRotation* c : world().FindObjectsOfType<ClockRotation>())
    if (c != this && c->isTapped && c->isActiveAndEnabled() && !c->IsDestroying()) return true;
  return false;
}

void ClockRotation::OnEnable() {
  if (!isTapped) return;
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayLoop(sm->ClockSound);
}

void ClockRotation::OnDisable() {
  // The sound manager outlives the room: a running clock that goes away (the scene is
  // left, the clock hidden) takes its ticking with it, unless another clock still runs.
  if (!isTapped || OtherClockRuns()) return;
  SoundManager* sm = SoundManager::Instance();
  if (sm && sm->loopSource && sm->loopSource->clip == sm->ClockSound) sm->StopLoop();
}

}  // namespace pt
