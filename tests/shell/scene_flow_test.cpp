// Scene flow: the splash, the scene-change button and the back key in each scene.
#include <functional>

#include "play/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/tween/tweens.h"
#include "shell/back_button_script.h"
#include "shell/loading.h"
#include "shell/scene_changer.h"
#include "play/sound_manager.h"
#include "shell/splash_controller.h"
#include "shell_test.h"

namespace pt::testing {
namespace {

class SceneFlowTest : public ShellTest {
 protected:
  // The main menu's Accept button stores this 100. Without it the policy overlay would hold back
  // the exit prompt that the back key should open.
  void AcceptedBefore() { prefs().SetInt("PolicyOff", 100); }
};

TEST_F(SceneFlowTest, TheSplashOpensWithItsSceneAndIsForgottenWithIt) {
  Load("Selection");
  ASSERT_TRUE(SplashController::instance);
  EXPECT_EQ(&SplashController::instance->sceneObject(), At("/Splash"));
  EXPECT_EQ(Get<Animator>("/Splash")->state, "splash_open");
  Run(1);
  EXPECT_FALSE(Shown("/Splash/Curtain")) << "the lifted curtain takes no presses";

  // The static pointer must be cleared with the scene that owned the splash, or it would point to
  // a destroyed object here.
  Load("Loading");  // a scene without a splash
  EXPECT_FALSE(SplashController::instance);
  Run(0.1f);  // closing "the splash" now does nothing, and nothing breaks
}

TEST_F(SceneFlowTest, ASceneChangerClosesTheSplashAndGoesThroughTheLoadingScreen) {
  Load("Kitchen");
  Run(1);
  SceneObject* o = world.CreateObject("Changer");
  auto* button = o->AddComponent<Button>();
  auto* changer = o->AddComponent<SceneChanger>();
  changer->BackButton = button;
  // In spite of its name this is a scene's index, and it arrives unchanged in
  // Loading::SceneToLoad.
  changer->nextSceneName = 1;
  Frames(1);
  button->Click();
  Run(1);
  button->Click();  // a second press during the wait starts a second routine
  EXPECT_EQ(Get<Animator>("/Splash")->state, "splash_close");
  EXPECT_TRUE(Shown("/Splash/Curtain"));
  // One second has passed since the first press, so one more is left. If the second press
  // restarted the wait, this would come out near 2.
  float t = RunUntilScene("Loading", 2);
  EXPECT_NEAR(t, 1, 0.05f);  // 2 s after the first press
  EXPECT_EQ(Loading::SceneToLoad, 1);
  EXPECT_TRUE(Loading::LoadingAd);
}

TEST_F(SceneFlowTest, AChangeOfSceneThatFailsGivesBackTheUiLock) {
  Load("Kitchen");
  Run(0.5f);
  auto& scenes = world.Get<SceneManager>();
  LogCapture log;
  const std::function<void()> failing[] = {
      [&] { scenes.LoadScene("Nowhere"); },
      [&] { scenes.LoadScene(99); },
      [&] { scenes.LoadSceneAsync("Nowhere"); },
      [&] { scenes.LoadSceneFile(std::string(PLAYTOWN_SOURCE_DIR) + "/no/such/scene.json"); },
  };
  // Each round opens the settings panel to take the lock, then lets one kind of load fail: an
  // unknown name, an index out of range, an unknown name loaded asynchronously and a missing file.
  // The lock must come back and Kitchen must stay the active scene.
  for (const auto& load : failing) {
    Click("/Settings/OpenButton");
    ASSERT_TRUE(ForUI());
    load();
    Frames(1);
    EXPECT_FALSE(ForUI()) << "every button would stay dead";
    EXPECT_EQ(Scene(), "Kitchen");
    Click("/Settings/OpenButton");  // the panel opens again: the game answers
    EXPECT_TRUE(ForUI());
    // Released by hand because the open button does nothing while the lock is held, and the next
    // round begins with that button.
    ForUI() = false;
  }
}

TEST_F(SceneFlowTest, TheBackKeyInEachScene) {
  struct Case {
    const char* scene;
    const char* after;  // scene after the key; the same scene: nothing left
  };
  AcceptedBefore();
  // MainMenu has to be the last row: the check after the loop looks for the exit prompt in the
  // scene that is still loaded.
  for (Case c : {Case{"Kitchen", "Selection"}, Case{"Selection", "MainMenu"},
                 Case{"Loading", "Loading"}, Case{"MainMenu", "MainMenu"}}) {
    SCOPED_TRACE(c.scene);
    Load(c.scene);
    Run(0.2f);
    Back();
    Run(0.1f);
    EXPECT_EQ(Scene(), c.after);
  }
  // The main menu answers with its exit prompt instead (on the key's release).
  EXPECT_TRUE(Shown("/Popups/ExitPopup"));
}

TEST_F(SceneFlowTest, TheBackKeyLeavesWithoutTheUiLockAndOnlyOnce) {
  Load("Kitchen");
  Run(0.5f);
  Click("/Settings/OpenButton");
  ASSERT_TRUE(ForUI());
  // The press alone is enough to leave here, while the main menu waits for the release.
  BackDown();
  EXPECT_FALSE(ForUI()) << "an open panel's lock would freeze the next scene";
  EXPECT_TRUE(Get<BackButtonScript>("/BackKey")->stop);
  Run(0.1f);
  EXPECT_EQ(Scene(), "Selection");
  Run(0.5f);
  Click("/Settings/OpenButton");
  EXPECT_TRUE(ForUI()) << "the selection's panel opens";
}

TEST_F(SceneFlowTest, TheBackKeyDoesNothingDuringAnElevatorRide) {
  Load("Kitchen");
  Run(0.2f);
  GameManager::Instance().ForMiniGame = true;
  Back();
  Run(0.2f);
  EXPECT_EQ(Scene(), "Kitchen");
  // An ignored press must not set stop, or the key would stay dead after the ride.
  EXPECT_FALSE(Get<BackButtonScript>("/BackKey")->stop);
  GameManager::Instance().ForMiniGame = false;  // the ride ends: the key works again
  Back();
  Run(0.1f);
  EXPECT_EQ(Scene(), "Selection");
}

TEST_F(SceneFlowTest, EachSceneBringsItsMusicToTheRunsSourceAndKeepsItsVolume) {
  AcceptedBefore();
  Load("MainMenu");
  // This reference is used across several loads. That works because the sound manager and its
  // music source belong to the run and not to one scene.
  AudioSource& music = *SoundManager::Instance()->BGSound;
  Click("/Settings/OpenButton");
  Click("/Settings/Panel/Box/Music");  // music off
  Click("/Settings/CloseButton");
  Load("Kitchen");
  Frames(1);
  EXPECT_EQ(music.clip->path, "sounds/music_kitchen.ogg");
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.volume, 0) << "the setting holds";
  Load("Selection");
  Frames(1);
  EXPECT_EQ(music.clip->path, "sounds/music_menu.ogg");
  auto& rec = *world.Get<Audio>().recorder();
  // Selection and MainMenu share the same loop, so an unchanged number of plays means that the
  // music ran on through the change.
  size_t plays = rec.Plays("sounds/music_menu.ogg").size();
  ASSERT_GT(plays, 0u);
  Load("MainMenu");
  Frames(1);
  EXPECT_EQ(rec.Plays("sounds/music_menu.ogg").size(), plays) << "the same loop is not restarted";
}

}  // namespace
}  // namespace pt::testing
