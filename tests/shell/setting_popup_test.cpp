// The settings panel: first and later starts, each toggle stored and applied, opening and
// closing with the UI lock, Home.
#include "shell/setting_popup.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "play/sound_manager.h"
#include "shell_test.h"

namespace pt::testing {
namespace {

// The names cross over: the Sound button stores the key "Music" and drives the effect, loop and
// extra sources, while the Music button stores the key "Volume" and drives the background music.
// Keep this in mind when reading any check below.
class SettingPopupTest : public ShellTest {
 protected:
  SoundManager& Sound() { return *SoundManager::Instance(); }
  float Effects() { return Sound().effectSource->volume; }
  float LoopVolume() { return Sound().loopSource->volume; }
  float MusicVolume() { return Sound().BGSound->volume; }
  // The splash's audio source serves as the example of a scene's extra sounds, which follow the
  // same setting as the effects.
  float Extra() { return Get<AudioSource>("/Splash")->volume; }
  // Gives the path of the sprite that a button shows, or an empty string when the image or its
  // sprite is missing. Inside the class this method hides the type of the same name, so the type
  // is written as pt::Image.
  std::string Image(const std::string& button) {
    auto* img = Get<pt::Image>("/Settings/Panel/Box/" + button);
    return img && img->sprite ? img->sprite->path : "";
  }
  void SetStored(int music, int volume, int vibration) {
    // Marks the first start as done, so the load applies the three values below instead of writing
    // the defaults. Call this before Load.
    prefs().SetInt("IsFirstTime", 1);
    prefs().SetInt("Music", music);
    prefs().SetInt("Volume", volume);
    prefs().SetInt("Vibration", vibration);
  }
};

TEST_F(SettingPopupTest, TheFirstStartStoresTheDefaultsAndPlaysEverything) {
  Load("Kitchen");
  for (const char* key : {"IsFirstTime", "Music", "Volume", "Vibration"})
    EXPECT_EQ(prefs().GetInt(key), 1) << key;
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(LoopVolume(), 1);
  EXPECT_EQ(MusicVolume(), 1);
}

TEST_F(SettingPopupTest, LaterStartsApplyTheStoredSettings) {
  struct Case {
    int music, volume, vibration;
  };
  // The first two rows give "Music" and "Volume" opposite values, so a mix-up of the two keys
  // would show. {0, 1, 0} silences the effects, the loop and the splash but leaves the background
  // music at 1.
  for (Case c : {Case{0, 1, 0}, Case{1, 0, 1}, Case{5, 5, 5}}) {  // 5: damaged, counts as off
    SCOPED_TRACE(::testing::Message() << c.music << c.volume << c.vibration);
    SetStored(c.music, c.volume, c.vibration);
    Load("Kitchen");
    // Only an exact 1 counts as on, so the 5 gives false for all three.
    bool music = c.music == 1, volume = c.volume == 1, vibration = c.vibration == 1;
    EXPECT_EQ(Effects(), music ? 1 : 0);
    EXPECT_EQ(LoopVolume(), music ? 1 : 0);
    EXPECT_EQ(Extra(), music ? 1 : 0);
    EXPECT_EQ(MusicVolume(), volume ? 1 : 0);
    EXPECT_EQ(Image("Sound"), music ? "sprites/ui/sound_on.svg" : "sprites/ui/sound_off.svg");
    EXPECT_EQ(Image("Music"), volume ? "sprites/ui/music_on.svg" : "sprites/ui/music_off.svg");
    EXPECT_EQ(Image("Vibration"),
              vibration ? "sprites/ui/vibration_on.svg" : "sprites/ui/vibration_off.svg");
  }
}

TEST_F(SettingPopupTest, EachToggleIsStoredAndApplied) {
  SetStored(1, 1, 1);
  Load("Kitchen");
  Click("/Settings/OpenButton");
  Click("/Settings/Panel/Box/Sound");
  EXPECT_EQ(prefs().GetInt("Music"), 0);
  EXPECT_EQ(Effects(), 0);
  EXPECT_EQ(Image("Sound"), "sprites/ui/sound_off.svg");
  Click("/Settings/Panel/Box/Music");
  EXPECT_EQ(prefs().GetInt("Volume"), 0);
  EXPECT_EQ(MusicVolume(), 0);
  EXPECT_EQ(Image("Music"), "sprites/ui/music_off.svg");
  Click("/Settings/Panel/Box/Vibration");
  EXPECT_EQ(prefs().GetInt("Vibration"), 0);
  EXPECT_EQ(device().vibrations, 0) << "turning it off never vibrates";
  Click("/Settings/Panel/Box/Vibration");
  EXPECT_EQ(prefs().GetInt("Vibration"), 1);
  EXPECT_EQ(device().vibrations, 1) << "turning it on vibrates once";
  Click("/Settings/Panel/Box/Music");
  // Switching back on is checked as well: the volume returns to 1 without a new load.
  EXPECT_EQ(MusicVolume(), 1);

  prefs().SetInt("Music", 3);  // a damaged value counts as off, and toggling stores 1
  Click("/Settings/Panel/Box/Sound");
  EXPECT_EQ(prefs().GetInt("Music"), 1);
  EXPECT_EQ(Effects(), 1);
}

TEST_F(SettingPopupTest, TheOpenPanelHoldsTheLockAndSilencesLoopAndExtraSounds) {
  SetStored(1, 1, 1);
  Load("Kitchen");
  EXPECT_FALSE(Shown("/Settings/CloseButton"));
  Click("/Settings/OpenButton");
  EXPECT_TRUE(Shown("/Settings/Panel"));
  EXPECT_TRUE(Shown("/Settings/CloseButton"));
  EXPECT_TRUE(ForUI());
  // The panel silences these two only for as long as it is open; the stored settings stay at 1,
  // and closing brings the sounds back.
  EXPECT_EQ(LoopVolume(), 0);
  EXPECT_EQ(Extra(), 0);
  EXPECT_EQ(Effects(), 1) << "the clicks still sound";
  Click("/Settings/CloseButton");
  EXPECT_FALSE(Shown("/Settings/Panel"));
  EXPECT_FALSE(ForUI());
  EXPECT_EQ(LoopVolume(), 1);
  EXPECT_EQ(Extra(), 1);

  Click("/Settings/OpenButton");
  Click("/Settings/Panel/Box/Sound");  // effects off while open
  Click("/Settings/CloseButton");
  // Closing must apply the stored setting again. Putting both volumes back to 1 would undo the
  // toggle just made.
  EXPECT_EQ(LoopVolume(), 0);
  EXPECT_EQ(Extra(), 0) << "they stay silent after closing";
}

TEST_F(SettingPopupTest, OpeningWhileSomethingElseHoldsTheLockDoesNothing) {
  Load("Kitchen");
  // Takes the lock without opening any panel, so the lock is the only thing that can stop the
  // button.
  ForUI() = true;
  Click("/Settings/OpenButton");
  EXPECT_FALSE(Shown("/Settings/Panel"));
}

TEST_F(SettingPopupTest, HomeWaitsForItsClickThenLoadsTheMainMenu) {
  prefs().SetInt("PolicyOff", 100);
  Load("Kitchen");
  // Half speed and a 30 s tween are leftovers that Home has to clear: the time scale goes back to
  // 1, and no tween may be running in the new scene.
  world.time().timeScale = 0.5f;
  world.Get<Tweens>().Float(*At("/Room"), 0, 1, 30, [](float) {});
  Click("/Settings/OpenButton");
  Click("/Settings/Panel/Box/Home");
  EXPECT_EQ(world.time().timeScale, 1);
  EXPECT_TRUE(ForUI());
  // The wait is about 15 frames, and the lock stays held all through it so that no other button
  // can answer. It is free again once the menu is loaded.
  EXPECT_NEAR(RunUntilScene("MainMenu", 1), 0.25f, 0.03f);
  EXPECT_FALSE(ForUI());
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0);
}

TEST_F(SettingPopupTest, BackGoesToThePlaces) {
  Load("Kitchen");
  Click("/Settings/OpenButton");
  Click("/Settings/Panel/Box/Back");
  // Unlike Home, Back has no wait: the new scene is there after the one frame that Click runs.
  EXPECT_EQ(Scene(), "Selection");
  EXPECT_FALSE(ForUI());
}

TEST_F(SettingPopupTest, TheSettingsHoldInAnotherScene) {
  Load("MainMenu");  // the run's sound manager
  // The pointer is compared after the change of scene: the same manager must live on, and a second
  // one from Kitchen must not replace it.
  SoundManager* first = SoundManager::Instance();
  Click("/Settings/OpenButton");
  Click("/Settings/Panel/Box/Music");
  Click("/Settings/CloseButton");
  Load("Kitchen");
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_EQ(MusicVolume(), 0);
  EXPECT_EQ(Image("Music"), "sprites/ui/music_off.svg");
}

}  // namespace
}  // namespace pt::testing
