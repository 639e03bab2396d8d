// SoundManager: the one place the game plays its sounds through: one-shot effects, one
// looping sound at a time and the background music, each on its own audio source. It
// lives on an object that survives scene loads; a later copy removes itself, so the first
// one created stays reachable through `instance` for the whole run.
//   SoundManager::instance->PlayEffect(clip);   SoundManager::instance->PlayLoop(tick);
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/event/live_callback.h"
#include "platform/scene/component.h"

namespace pt {

struct AudioClip;
class AudioSource;
class ParticleSystem;

class SoundManager : public Behaviour {
  PT_COMPONENT(SoundManager, Behaviour)

  static inline Ref<SoundManager> instance;
  static SoundManager* Instance() { return instance.get(); }

  Ref<AudioSource> effectSource;  ///< every one-shot effect
  Ref<AudioSource> loopSource;    ///< the one looping sound
  std::shared_ptr<AudioClip> ClockSound;
  std::shared_ptr<AudioClip> buttonClick;
  std::shared_ptr<AudioClip> SelectClick;
  std::shared_ptr<AudioClip> hitPSEffect;
  Ref<AudioSource> BGSound;  ///< background music
  std::vector<std::shared_ptr<AudioClip>> arrayOfCheerUps;
  Ref<ParticleSystem> PS;

  /// The settings panel's extra sound sources; empty until a settings panel provides them,
  /// and again once that panel is destroyed.
  ///   SoundManager::extraSoundsOfSettingPanel.Set(*this, [this] { return ExtraSound; });
  static inline LiveCallback<std::vector<Ref<AudioSource>>()> extraSoundsOfSettingPanel;

  void PlayEffect(const std::shared_ptr<AudioClip>& x);
  void PlayLoop(const std::shared_ptr<AudioClip>& x);
  void StopLoop();
  void ButtonSound();
  void ButtonClickEffect();
  void ClickEffect();
  void PlayCherUp();
  void PlayExtraSounds();
  void StopExtraSounds();

  static void ResetStatics();

 protected:
  void OnCreate() override;

 private:
  void SetExtraVolume(float v);
};

}  // namespace pt
