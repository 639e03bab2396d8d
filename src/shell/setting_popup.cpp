/*
 * Links the settings buttons to stored preferences and to the sound manager's sources. OnStart
 * binds the buttons and applies the stored values, or stores the defaults on the first start; each
 * toggle then writes its preference and updates what goes with it. Opening the panel takes the
 * shared UI lock and silences the loop and extra sounds, and closing it brings them back according
 * to the Music preference. The two ways out of the scene release the lock and stop the tweens
 * before loading.
 */
#include "shell/setting_popup.h"

#include "play/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "play/game_statics.h"
#include "play/pref_keys.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(SettingPopup) {
  t.Field("SettingPanelPopup", &SettingPopup::SettingPanelPopup);
  t.Field("SettingOpenButton", &SettingPopup::SettingOpenButton);
  t.Field("SettingCloseButton", &SettingPopup::SettingCloseButton);
  t.Field("HomeButton", &SettingPopup::HomeButton);
  t.Field("MusicButton", &SettingPopup::MusicButton);
  t.Field("MusicOn", &SettingPopup::MusicOn);
  t.Field("MusicOff", &SettingPopup::MusicOff);
  t.Field("VolumeButton", &SettingPopup::VolumeButton);
  t.Field("VolumeOn", &SettingPopup::VolumeOn);
  t.Field("VolumeOff", &SettingPopup::VolumeOff);
  t.Field("VibrationButton", &SettingPopup::VibrationButton);
  t.Field("VibrationOn", &SettingPopup::VibrationOn);
  t.Field("VibrationOff", &SettingPopup::VibrationOff);
  t.Field("ExtraSound", &SettingPopup::ExtraSound);
  t.Method("MusicBtn", &SettingPopup::MusicBtn);
  t.Method("VolumeBtn", &SettingPopup::VolumeBtn);
  t.Method("VibrationBtn", &SettingPopup::VibrationBtn);
  t.Method("HomeBtn", &SettingPopup::HomeBtn);
  t.Method("settingPanelOpen", &SettingPopup::settingPanelOpen);
  t.Method("settingPanelClose", &SettingPopup::settingPanelClose);
  t.Method("waitingforSound", &SettingPopup::waitingforSound);
  t.Method("BackBtnPress", &SettingPopup::BackBtnPress);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&SettingPopup::ResetStatics);
// Outside PT_REFLECT: a reference to the type itself needs the type built first.
[[maybe_unused]] const bool g_static =
    RegisterStatic("SettingPopup.instance", &SettingPopup::instance);

SoundManager* Sound() {
  return SoundManager::Instance();
}
void Click() {
  if (SoundManager* sm = Sound()) sm->ButtonClickEffect();
}
bool IsOn(Preferences& prefs, std::string_view key) {
  return prefs.GetInt(key) == 1;
}
// A scene may leave out a panel or button; the helpers here skip an empty reference.
void Show(const Ref<SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
void ShowObjectOf(const Ref<Button>& b, bool on) {
  if (b) b->sceneObject().SetActive(on);
}
// Touches the loop source alone, so the effect source keeps its volume while the panel is open.
void SetLoopVolume(float v) {
  if (SoundManager* sm = Sound(); sm && sm->loopSource) sm->loopSource->SetVolume(v);
}
}  // namespace

void SettingPopup::ResetStatics() {
  instance.reset();
}

void SettingPopup::OnCreate() {
  // The first panel stays the instance for as long as it lives; a later one does not replace it.
  if (!instance) instance = this;
  // The sound manager gets a function instead of a list, so it sees ExtraSound as it is at the
  // time of the call. This is set up before OnStart, which may already ask for the extra sounds to
  // play.
  SoundManager::extraSoundsOfSettingPanel.Set(*this, [this] { return ExtraSound; });
}

void SettingPopup::SetImage(const Ref<Button>& button, const std::shared_ptr<Sprite>& sprite) {
  if (!button) return;
  if (auto* img = button->sceneObject().GetComponent<Image>()) img->sprite = sprite;
}

// Serves the Music preference, despite the names: Music drives the effect and loop sources, while
// Volume drives the background music through SetBackgroundVolume.
void SettingPopup::SetEffectVolumes(float v) {
  SoundManager* sm = Sound();
  if (!sm) return;
  if (sm->effectSource) sm->effectSource->SetVolume(v);
  if (sm->loopSource) sm->loopSource->SetVolume(v);
}

void SettingPopup::SetBackgroundVolume(float v) {
  SoundManager* sm = Sound();
  if (!sm || !sm->BGSound) return;
  if (auto* bg = sm->BGSound->sceneObject().GetComponent<AudioSource>()) bg->SetVolume(v);
}

void SettingPopup::OnStart() {
  auto bind = [this](const Ref<Button>& b, void (SettingPopup::*fn)()) {
    if (b) b->onClick.Subscribe(this, fn);
  };
  bind(MusicButton, &SettingPopup::MusicBtn);
  bind(VolumeButton, &SettingPopup::VolumeBtn);
  bind(VibrationButton, &SettingPopup::VibrationBtn);
  bind(HomeButton, &SettingPopup::HomeBtn);
  bind(SettingOpenButton, &SettingPopup::settingPanelOpen);
  bind(SettingCloseButton, &SettingPopup::settingPanelClose);
  ShowObjectOf(SettingCloseButton, false);

  auto& prefs = world().Get<Preferences>();
  // A stored 1 means the defaults were written on an earlier start, so the preferences can be
  // relied on. Any other value leads to the branch that writes them.
  if (prefs.GetInt(PrefKeys::IsFirstTime) == 1) {
    if (IsOn(prefs, PrefKeys::Music)) {
      SetEffectVolumes(1);
      SetImage(MusicButton, MusicOn);
      if (SoundManager* sm = Sound()) sm->PlayExtraSounds();
    } else {
      SetEffectVolumes(0);
      SetImage(MusicButton, MusicOff);
      if (SoundManager* sm = Sound()) sm->StopExtraSounds();
    }
    bool music = IsOn(prefs, PrefKeys::Volume);
    SetBackgroundVolume(music ? 1 : 0);
    SetImage(VolumeButton, music ? VolumeOn : VolumeOff);
    SetImage(VibrationButton, IsOn(prefs, PrefKeys::Vibration) ? VibrationOn : VibrationOff);
  } else {
    // On this first start all three settings are on and the volumes are set to match. The button
    // sprites are not touched, so they stay as the scene file set them.
    prefs.SetInt(PrefKeys::IsFirstTime, 1);
    prefs.SetInt(PrefKeys::Music, 1);
    prefs.SetInt(PrefKeys::Volume, 1);
    prefs.SetInt(PrefKeys::Vibration, 1);
    SetEffectVolumes(1);
    SetBackgroundVolume(1);
  }
}

void SettingPopup::settingPanelOpen() {
  GameManager& gm = GameManager::Instance();
  // Another panel may hold the lock; opening over it would let this panel's close release a lock
  // that is not its own.
  if (gm.ForUI) return;
  Show(SettingPanelPopup, true);
  Click();
  SetLoopVolume(0);
  gm.ForUI = true;
  ShowObjectOf(SettingCloseButton, true);
  if (SoundManager* sm = Sound()) sm->StopExtraSounds();
}

void SettingPopup::settingPanelClose() {
  Click();
  // The state is read from the preference, not remembered from the opening, because MusicBtn may
  // have changed it in between. Opened with Music at 1 and switched to 0, the panel closes with
  // the loop volume at 0 and the extra sounds stopped.
  bool music = IsOn(world().Get<Preferences>(), PrefKeys::Music);
  SetLoopVolume(music ? 1 : 0);
  if (SoundManager* sm = Sound()) {
    if (music)
      sm->PlayExtraSounds();
    else
      sm->StopExtraSounds();
  }
  GameManager::Instance().ForUI = false;
  Show(SettingPanelPopup, false);
  ShowObjectOf(SettingCloseButton, false);
}

void SettingPopup::MusicBtn() {
  Click();
  auto& prefs = world().Get<Preferences>();
  // With 1 stored, turnOn is false, so 0 is stored, the volumes go to 0 and MusicOff is shown. The
  // extra sounds are left alone here; settingPanelClose starts or stops them.
  bool turnOn = !IsOn(prefs, PrefKeys::Music);
  prefs.SetInt(PrefKeys::Music, turnOn ? 1 : 0);
  SetEffectVolumes(turnOn ? 1 : 0);
  SetImage(MusicButton, turnOn ? MusicOn : MusicOff);
}

// Switches the background music only; the effect and loop sources keep their volume.
void SettingPopup::VolumeBtn() {
  Click();
  auto& prefs = world().Get<Preferences>();
  bool turnOn = !IsOn(prefs, PrefKeys::Volume);
  prefs.SetInt(PrefKeys::Volume, turnOn ? 1 : 0);
  SetBackgroundVolume(turnOn ? 1 : 0);
  SetImage(VolumeButton, turnOn ? VolumeOn : VolumeOff);
}

void SettingPopup::VibrationBtn() {
  Click();
  auto& prefs = world().Get<Preferences>();
  if (IsOn(prefs, PrefKeys::Vibration)) {
    prefs.SetInt(PrefKeys::Vibration, 0);
    SetImage(VibrationButton, VibrationOff);
  } else {
    prefs.SetInt(PrefKeys::Vibration, 1);
    // Only switching on vibrates, so the player feels at once what was enabled.
    world().Get<Device>().services().Vibrate();
    SetImage(VibrationButton, VibrationOn);
  }
}

void SettingPopup::HomeBtn() {
  Click();
  // Time runs at normal speed again before leaving, so a slowed or stopped scale is not carried
  // into the next scene.
  world().time().timeScale = 1;
  // The lock is held through the quarter second before the load, so the gear button cannot open
  // the panel in between.
  GameManager::Instance().ForUI = true;
  Invoke("waitingforSound", 0.25f);
}

void SettingPopup::waitingforSound() {
  // Releases the lock HomeBtn took; while it is set, settingPanelOpen returns without doing
  // anything.
  GameManager::Instance().ForUI = false;
  world().Get<Tweens>().KillAll();
  world().Get<SceneManager>().LoadScene(0);
}

// Leaves for build index 1 at once, where HomeBtn goes to index 0 after a delay. OnStart binds no
// button to it, but it can be reached by its reflected name.
void SettingPopup::BackBtnPress() {
  Click();
  GameManager::Instance().ForUI = false;
  world().Get<Tweens>().KillAll();
  world().Get<SceneManager>().LoadScene(1);
}

}  // namespace pt
