/*
 * Plays the game's effects, its one looping sound and the cheers through audio sources set on the
 * component. The first copy created claims the static instance and is kept across scene loads, and
 * the named click methods all go through PlayEffect. Missing clips and sources are skipped, so a
 * partly filled component stays silent. The settings panel's extra sources are reached through a
 * static callback and only have their volume changed.
 */
#include "play/sound_manager.h"

#include "platform/audio/audio_source.h"
#include "platform/render/particle_system.h"
#include "platform/scene/world.h"
#include "play/game_statics.h"

namespace pt {

PT_REFLECT(SoundManager) {
  t.Field("effectSource", &SoundManager::effectSource);
  t.Field("loopSource", &SoundManager::loopSource);
  t.Field("ClockSound", &SoundManager::ClockSound);
  t.Field("buttonClick", &SoundManager::buttonClick);
  t.Field("SelectClick", &SoundManager::SelectClick);
  t.Field("hitPSEffect", &SoundManager::hitPSEffect);
  t.Field("BGSound", &SoundManager::BGSound);
  t.Field("arrayOfCheerUps", &SoundManager::arrayOfCheerUps);
  t.Field("PS", &SoundManager::PS);
  t.Method("StopLoop", &SoundManager::StopLoop);
  t.Method("ButtonSound", &SoundManager::ButtonSound);
  t.Method("ButtonClickEffect", &SoundManager::ButtonClickEffect);
  t.Method("ClickEffect", &SoundManager::ClickEffect);
  t.Method("PlayCherUp", &SoundManager::PlayCherUp);
  t.Method("PlayExtraSounds", &SoundManager::PlayExtraSounds);
  t.Method("StopExtraSounds", &SoundManager::StopExtraSounds);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&SoundManager::ResetStatics);
// Outside PT_REFLECT: a reference to the type itself needs the type built first.
[[maybe_unused]] const bool g_static =
    RegisterStatic("SoundManager.instance", &SoundManager::instance);
}  // namespace

void SoundManager::ResetStatics() {
  instance.reset();
  extraSoundsOfSettingPanel.Clear();
}

void SoundManager::OnCreate() {
  if (instance && instance.get() != this) {
    // Removes the whole scene object, not just this component, and returns before touching
    // instance, so the first copy stays in place.
    world().Destroy(&sceneObject());
    return;
  }
  instance = this;
  world().KeepAcrossLoads(&sceneObject());
}

void SoundManager::PlayEffect(const std::shared_ptr<AudioClip>& x) {
  // Played as a one-shot, so the source's own clip is left as it is.
  if (x && effectSource) effectSource->PlayOneShot(x);
}

void SoundManager::PlayLoop(const std::shared_ptr<AudioClip>& x) {
  if (!loopSource) return;
  // There is a single loop source, so a new loop takes the place of the one before it.
  loopSource->clip = x;
  loopSource->Play();
}

void SoundManager::StopLoop() {
  if (!loopSource) return;
  loopSource->Stop();
  loopSource->clip = nullptr;
}

void SoundManager::ButtonSound() {
  PlayEffect(buttonClick);
}
void SoundManager::ButtonClickEffect() {
  PlayEffect(buttonClick);
}
void SoundManager::ClickEffect() {
  PlayEffect(SelectClick);
}

void SoundManager::PlayCherUp() {
  // The check keeps an empty list from being indexed. The hit sound and the particles below play
  // either way, on top of the cheer if there was one.
  if (!arrayOfCheerUps.empty()) {
    PlayEffect(arrayOfCheerUps[world().random().Index(arrayOfCheerUps.size())]);
  }
  PlayEffect(hitPSEffect);
  if (PS) PS->Play();
}

void SoundManager::SetExtraVolume(float v) {
  // Without a settings panel the callback is empty and there is nothing to change.
  if (!extraSoundsOfSettingPanel) return;
  for (auto& source : extraSoundsOfSettingPanel())
    if (source) source->volume = v;
}

void SoundManager::PlayExtraSounds() {
  // Sets the volume only: a source that is not playing is not started here, nor is one stopped by
  // the 0 below.
  SetExtraVolume(1);
}
void SoundManager::StopExtraSounds() {
  SetExtraVolume(0);
}

}  // namespace pt
