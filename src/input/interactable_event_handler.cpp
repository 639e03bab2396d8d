/*
 * Ties a carry effect to the pick and release events of the Interactable on the same object.
 * Enabling subscribes and disabling unsubscribes, while the start records the resting angle that
 * each release turns back to. Both handlers turn the prop through TurnTo, which keeps the one
 * running tween.
 */
#include "input/interactable_event_handler.h"

#include "input/interactable.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(InteractableEventHandler) {
  // A value loaded into initialAngle lasts only until OnStart overwrites it.
  t.Field("rotationAngle", &InteractableEventHandler::rotationAngle);
  t.Field("initialAngle", &InteractableEventHandler::initialAngle);
  t.Field("grainPS", &InteractableEventHandler::grainPS);
  t.Field("soundToPlay", &InteractableEventHandler::soundToPlay);
  t.Method("StartEffect", &InteractableEventHandler::StartEffect);
  t.Method("EndEffect", &InteractableEventHandler::EndEffect);
}

void InteractableEventHandler::OnStart() {
  initialAngle = transform().eulerAngles().z;
}

void InteractableEventHandler::OnEnable() {
  auto* prop = GetComponent<Interactable>();
  if (!prop) return;
  prop->OnTouchDown.Subscribe(this, &InteractableEventHandler::StartEffect);
  prop->OnTouchEnded.Subscribe(this, &InteractableEventHandler::EndEffect);
  // Remembered so that OnDisable unsubscribes from this same prop; without an Interactable it
  // stays empty and OnDisable does nothing.
  subscribedTo = prop;
}

void InteractableEventHandler::OnDisable() {
  if (!subscribedTo) return;
  subscribedTo->OnTouchDown.Unsubscribe(this, &InteractableEventHandler::StartEffect);
  subscribedTo->OnTouchEnded.Unsubscribe(this, &InteractableEventHandler::EndEffect);
  subscribedTo.reset();
}

void InteractableEventHandler::TurnTo(float angle, float seconds) {
  // Only one turn at a time: a quick release must not leave the unfinished tilt running
  // after the return, or the prop would come to rest tilted.
  turn_.Kill();
  turn_ = world().Get<Tweens>().Rotate(transform(), Vec3{0, 0, angle}, seconds, RotateMode::Fast);
}

void InteractableEventHandler::StartEffect() {
  TurnTo(rotationAngle, 0.5f);
  if (grainPS) grainPS->Play();
  if (soundToPlay)
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayLoop(soundToPlay);
}

void InteractableEventHandler::EndEffect() {
  // Released 0.1 s into the 0.5 s tilt, the old turn would have 0.4 s left, outlasting this 0.2 s
  // return.
  TurnTo(initialAngle, 0.2f);
  if (grainPS) grainPS->Stop();
  // A prop without a sound must not stop a loop it never started.
  if (soundToPlay)
    if (SoundManager* sm = SoundManager::Instance()) sm->StopLoop();
}

}  // namespace pt
