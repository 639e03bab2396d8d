// SettingPopup: the settings panel that every scene carries behind its gear button. Three
// toggles and Home: Music switches the sound effects (the sound manager's effect and loop
// sources and the scene's ExtraSound sources), Volume the background music, Vibration a
// stored preference that vibrates once when turned on. While open the panel holds the UI
// lock and silences the loop and extra sounds. A scene with a panel applies the stored
// settings to the sound manager when it starts; the first start ever stores the defaults.
// Values: 1 on, anything else off ("Music", "Volume", "Vibration", "IsFirstTime").
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace pt {

class AudioSource;
class Button;
struct Sprite;

class SettingPopup : public Behaviour {
  PT_COMPONENT(SettingPopup, Behaviour)

  /// The panel of the current scene (an unloaded scene's panel counts as none).
  static inline Ref<SettingPopup> instance;

  Ref<SceneObject> SettingPanelPopup;
  Ref<Button> SettingOpenButton;
  Ref<Button> SettingCloseButton;
  Ref<Button> HomeButton;
  Ref<Button> MusicButton;
  std::shared_ptr<Sprite> MusicOn;
  std::shared_ptr<Sprite> MusicOff;
  Ref<Button> VolumeButton;
  std::shared_ptr<Sprite> VolumeOn;
  std::shared_ptr<Sprite> VolumeOff;
  Ref<Button> VibrationButton;
  std::shared_ptr<Sprite> VibrationOn;
  std::shared_ptr<Sprite> VibrationOff;
  /// Further sound sources of the scene that follow the Music setting.
  std::vector<Ref<AudioSource>> ExtraSound;

  void MusicBtn();
  void VolumeBtn();
  void VibrationBtn();
  void HomeBtn();
  void settingPanelOpen();
  void settingPanelClose();
  void waitingforSound();
  void BackBtnPress();

  static void ResetStatics();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  void SetEffectVolumes(float v);
  void SetBackgroundVolume(float v);
  static void SetImage(const Ref<Button>& button, const std::shared_ptr<Sprite>& sprite);
};

}  // namespace pt
