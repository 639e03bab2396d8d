/*
 * Turns a switch's objects or effects, and its sound, on and off. A press from the input source
 * passes the guards and the hit test in Tapped, while another object's call comes in through
 * CustomCallFromOthers; both end in Switch, which reads touchCount to choose the direction. A tap
 * also takes the camera lock, which Up gives back on release and OnDisable gives back if the
 * switcher goes away first. While a loop is on, its clip stays on the audio source, so OnEnable
 * can restart it with a bare Play.
 */
#include "props/switcher_object.h"

#include "input/main_script.h"
#include "input/touch_guard.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/prefs/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/play_locks.h"
#include "play/pref_keys.h"

namespace pt {

PT_REFLECT(SwitcherObject) {
  t.Field("isParticleSystemBased", &SwitcherObject::isParticleSystemBased);
  t.Field("arrayOfToTurnOn", &SwitcherObject::arrayOfToTurnOn);
  t.Field("isAlreadyOn", &SwitcherObject::isAlreadyOn);
  t.Field("arrayOfParticleSystems", &SwitcherObject::arrayOfParticleSystems);
  t.Field("isParticleLoopBased", &SwitcherObject::isParticleLoopBased);
  t.Field("isWorkingIndependently", &SwitcherObject::isWorkingIndependently);
  t.Field("tappingSound", &SwitcherObject::tappingSound);
  t.Field("audioSourceObject", &SwitcherObject::audioSourceObject);
  t.Field("touchCount", &SwitcherObject::touchCount);
  t.Field("isTapped", &SwitcherObject::isTapped);
  t.Method("CustomCallFromOthers", &SwitcherObject::CustomCallFromOthers);
  t.Method("Up", &SwitcherObject::Up);
  t.Method("TurnOffSoundAfterTime", &SwitcherObject::TurnOffSoundAfterTime);
}

PT_REFLECT(SwitcherObject1) {
  t.Field("counterforHandling", &SwitcherObject1::counterforHandling);
}

namespace {

// The wait can outlive the audio source, so the reference is tested again before it is used.
Routine StopSoundAfter(Ref<AudioSource> source, float seconds) {
  co_await WaitSeconds(seconds);
  if (!source) co_return;
  source->Stop();
  source->clip = nullptr;
}

}  // namespace

void SwitcherObject::OnCreate() {
  // touchCount is false in the on position, so the first tap on a prop that starts on switches it
  // off.
  if (isAlreadyOn) touchCount = false;
  audioSourceObject = GetComponent<AudioSource>();
  if (auto* box = GetComponent<BoxCollider2D>()) box->isTrigger = true;
  if (!audioSourceObject) {
    auto* added = sceneObject().AddComponent<AudioSource>();
    added->playOnAwake = false;
    added->loop = true;
    added->volume = 0.3f;
    audioSourceObject = added;
  }
}

void SwitcherObject::OnEnable() {
  // Without this flag a second enable would add the handlers twice, and one tap would switch the
  // prop on and straight off again.
  if (isWorkingIndependently && !subscribed_) {
    MainScript::OnMouseDown.Subscribe(this, &SwitcherObject::Tapped);
    MainScript::OnMouseEnded.Subscribe(this, &SwitcherObject::Up);
    subscribed_ = true;
  }
  // Until isTapped is set, the state the scene came with is left alone. Switching through
  // CustomCallFromOthers does not set it, so that alone is not restored here.
  if (!isTapped) return;
  if (touchCount) {
    StopSound();
    for (auto& ps : arrayOfParticleSystems)
      if (ps) ps->Stop();
  } else {
    if (audioSourceObject) audioSourceObject->Play();
    for (auto& ps : arrayOfParticleSystems)
      if (ps) ps->Play();
  }
}

void SwitcherObject::OnDisable() {
  // This comes before the early return: a disabled switcher is no longer subscribed, so no release
  // would reach Up to give the camera lock back.
  PlayLocks::GiveBackAll(*this);
  // Unsubscribes what OnEnable subscribed, even if the flag was changed in between.
  if (!subscribed_) return;
  MainScript::OnMouseDown.Unsubscribe(this, &SwitcherObject::Tapped);
  MainScript::OnMouseEnded.Unsubscribe(this, &SwitcherObject::Up);
  subscribed_ = false;
}

void SwitcherObject::Tapped(Vec3 loc) {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Carry)) return;
  Camera* cam = Camera::Main(world());
  auto* box = GetComponent<BoxCollider2D>();
  if (!cam || !box) return;
  Vec3 p = cam->ScreenToWorldPoint(loc);
  // The z is replaced by 0, so the camera's depth plays no part in the hit test.
  if (!box->bounds().Contains({p.x, p.y, 0})) return;
  PlayLocks::Take(PlayLock::Camera, *this);
  Switch(true);
}

void SwitcherObject::Up() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride)) return;
  // Up hears the end of every press, also of one that missed the box, so it names this switcher as
  // the holder to release.
  PlayLocks::GiveBack(PlayLock::Camera, *this);
}

void SwitcherObject::CustomCallFromOthers() {
  Switch(false);
}

void SwitcherObject::TurnOffSoundAfterTime(float timer) {
  StartRoutine(StopSoundAfter(audioSourceObject, timer));
}

void SwitcherObject::PlayLoopSound() {
  if (!audioSourceObject) return;
  audioSourceObject->clip = tappingSound;
  audioSourceObject->Play();
}

void SwitcherObject::StopSound() {
  if (!audioSourceObject) return;
  audioSourceObject->Stop();
  audioSourceObject->clip = nullptr;
}

// touchCount is read as the position before this call: true means this call turns things on.
// Particle mode returns early and sets touchCount itself; object mode flips it at the end.
void SwitcherObject::Switch(bool fromTap) {
  if (isParticleSystemBased) {
    if (touchCount) {
      PlayLoopSound();
      for (auto& ps : arrayOfParticleSystems)
        if (ps) ps->Play();
      if (isParticleLoopBased) {
        if (fromTap) isTapped = true;
        touchCount = false;
      } else {
        // The first effect sets the sound's length. Without any effect the switch is
        // misconfigured; the tap sound then plays once, for its own length, rather than
        // looping on the added source for ever.
        float length = 0;
        if (!arrayOfParticleSystems.empty() && arrayOfParticleSystems.front())
          length = arrayOfParticleSystems.front()->duration;
        else if (tappingSound)
          length = tappingSound->length;
        // touchCount stays true on this path, so the next tap plays the effects again instead of
        // stopping them. With a first effect of 2 s and a clip of 0.5 s, a looping source repeats
        // the clip about four times before the timer stops it.
        TurnOffSoundAfterTime(length);
      }
    } else {
      StopSound();
      for (auto& ps : arrayOfParticleSystems)
        if (ps) ps->Stop();
      if (fromTap) isTapped = true;
      touchCount = true;
    }
    return;
  }

  // The loop follows the switch position, but the one-shot sounds in both directions, and only if
  // the Music preference is stored as 1; a missing value reads as 0 and stays silent.
  if (isParticleLoopBased) {
    if (touchCount)
      PlayLoopSound();
    else
      StopSound();
  } else if (tappingSound && audioSourceObject &&
             world().Get<Preferences>().GetInt(PrefKeys::Music, 0) == 1) {
    audioSourceObject->PlayOneShot(tappingSound);
  }
  // Only a tap goes through the virtual step. A call from another object flips each object even on
  // a SwitcherObject1, and leaves its index where it was.
  if (fromTap)
    SwitchObjectsOnTap();
  else
    FlipEachObject();
  if (fromTap) isTapped = true;
  touchCount = !touchCount;
}

void SwitcherObject::SwitchObjectsOnTap() {
  FlipEachObject();
}

// Each object is reversed from its own state, so a pair that starts as on and off becomes off and
// on: one tap can swap two pictures.
void SwitcherObject::FlipEachObject() {
  for (auto& o : arrayOfToTurnOn)
    if (o) o->SetActive(!o->activeSelf());
}

void SwitcherObject1::SwitchObjectsOnTap() {
  for (auto& o : arrayOfToTurnOn)
    if (o) o->SetActive(false);
  // The index moves before anything is shown: with three objects and index 0 the first tap shows
  // object 1, and from index 2 it reaches 3 and wraps to 0.
  counterforHandling = counterforHandling + 1;
  // A negative index from a scene file starts the cycle over instead of reading outside.
  if (counterforHandling < 0 || counterforHandling >= static_cast<int>(arrayOfToTurnOn.size()))
    counterforHandling = 0;
  if (arrayOfToTurnOn.empty()) return;
  // An empty slot still takes its turn in the cycle; on that tap nothing is shown.
  if (auto& o = arrayOfToTurnOn[static_cast<size_t>(counterforHandling)]) o->SetActive(true);
}

}  // namespace pt
