// The main menu: first and later starts, the policy overlay, Play, the exit prompt, the
// forced rating popup and its answers, and the gate in front of every link out.
#include "shell/main_menu.h"
#include "platform/rate/rate_popup.h"
#include "platform/tween/tweens.h"
#include "shell/loading.h"
#include "shell/parental_gate.h"
#include "shell_test.h"

namespace pt::testing {
namespace {

// Drives the main menu by simulated clicks and back-key presses, and judges it by the stored
// prefs, by what the fake device recorded and by `ForUI`, the lock shared by Play, the popups and
// the gate. Tests that need a free menu call `Accepted()` before `Load`, since the policy overlay
// opens during loading and then holds off the back key. Links out go through the gate, whose
// question is random, so `AnswerGate` reads the right answer from the open gate and can only be
// called while one is open.
class MainMenuTest : public ShellTest {
 protected:
  void Accepted() { prefs().SetInt("PolicyOff", 100); }
  _1MainMenu* Menu() { return Get<_1MainMenu>("/Main Camera"); }
  /// Answers the open gate right (or wrong).
  void AnswerGate(bool right) {
    ASSERT_TRUE(ParentalGate::instance);
    int k = ParentalGate::instance->correctIndex;
    // The wrong answer is the next button, wrapped to stay within 0 to 2: for k = 2 it is (2 + 1)
    // % 3 = 0, which can never equal k.
    Click("/ParentalGate/Panel/Answer" + std::to_string(right ? k : (k + 1) % 3));
  }
};

TEST_F(MainMenuTest, TheFirstStartShowsThePolicyOverlayAndStoresTheFirstRunKeys) {
  Load("MainMenu");
  EXPECT_TRUE(Shown("/Popups/PolicyOverlay"));
  EXPECT_TRUE(_1MainMenu::isPolicy);
  for (const char* key : {"IsFirst", "level1", "ConsentSet"})
    EXPECT_EQ(prefs().GetInt(key), 1) << key;
  // Showing the overlay must not count as accepting it; the value becomes 100 only through the
  // Accept button below.
  EXPECT_EQ(prefs().GetInt("PolicyOff"), 0);
  EXPECT_TRUE(device().screenKeptAwake);
  EXPECT_FALSE(world.Get<Input>().multiTouchEnabled);
  Back();
  EXPECT_FALSE(Shown("/Popups/ExitPopup")) << "the back key waits for the overlay";

  Click("/Popups/PolicyOverlay/Box/Accept");
  EXPECT_EQ(prefs().GetInt("PolicyOff"), 100);
  EXPECT_FALSE(Shown("/Popups/PolicyOverlay"));
  EXPECT_FALSE(_1MainMenu::isPolicy);
}

TEST_F(MainMenuTest, LaterStartsKeepTheOverlayHidden) {
  Accepted();
  // `IsFirst` marks the first start as done. The 7 below differs from the 1 a first start writes,
  // so an overwrite would show.
  prefs().SetInt("IsFirst", 1);
  prefs().SetInt("level1", 7);  // only the first start writes it
  Load("MainMenu");
  EXPECT_FALSE(Shown("/Popups/PolicyOverlay"));
  EXPECT_FALSE(_1MainMenu::isPolicy);
  EXPECT_EQ(prefs().GetInt("level1"), 7);
}

TEST_F(MainMenuTest, ADamagedPolicyValueShowsTheOverlayAndItsButtonStillAccepts) {
  // 42 is neither the missing value 0 nor the accepted 100, so a plain non-zero test in the menu
  // would wrongly hide the overlay here.
  prefs().SetInt("PolicyOff", 42);
  Load("MainMenu");
  EXPECT_TRUE(Shown("/Popups/PolicyOverlay"));
  Click("/Popups/PolicyOverlay/Box/Accept");
  EXPECT_FALSE(Shown("/Popups/PolicyOverlay"));
  EXPECT_EQ(prefs().GetInt("PolicyOff"), 100);
  Back();
  EXPECT_TRUE(Shown("/Popups/ExitPopup")) << "the back key works again";
}

TEST_F(MainMenuTest, PlayPulsesAndGoesToThePlacesThroughTheLoadingScreen) {
  Accepted();
  Load("MainMenu");
  // By now the button must have come to rest at y = -250. The scale is sampled at this one moment,
  // so a change to the pulse's timing can break the check below without the pulse being gone.
  Run(1.5f);
  Transform& play = At("/Canvas/Play")->transform();
  EXPECT_NEAR(play.localPosition().y, -250, 0.01f);
  EXPECT_LT(play.localScale().x, 1.0f) << "the pulse runs";
  Click("/Canvas/Play");
  EXPECT_TRUE(ForUI());
  Click("/Canvas/Play");  // the second press does nothing
  // Play waits 1 s from the first press. The second click comes before the measuring starts, hence
  // one frame less than the full second.
  float t = RunUntilScene("Loading", 2);
  EXPECT_NEAR(t, 1 - kFrame, 0.05f);
  EXPECT_EQ(Loading::SceneToLoad, 1);
  EXPECT_FALSE(ForUI());
  EXPECT_NEAR(RunUntilScene("Selection", 6), 5, 0.05f);
}

TEST_F(MainMenuTest, TheExitPromptOpensOnTheKeysReleaseAndAnswers) {
  Accepted();
  Load("MainMenu");
  BackDown();
  EXPECT_FALSE(Shown("/Popups/ExitPopup")) << "not on the press";
  BackUp();
  EXPECT_TRUE(Shown("/Popups/ExitPopup"));
  EXPECT_TRUE(ForUI());
  Click("/Popups/ExitPopup/Box/No");
  EXPECT_FALSE(Shown("/Popups/ExitPopup"));
  EXPECT_FALSE(ForUI());
  // "No" has to leave the menu able to open the prompt again, or the click on "Yes" would find
  // nothing to press.
  Back();
  Click("/Popups/ExitPopup/Box/Yes");
  EXPECT_TRUE(device().quitRequested);
}

TEST_F(MainMenuTest, TheBackKeyDoesNothingWhileAPanelIsOpen) {
  Accepted();
  Load("MainMenu");
  Click("/Canvas/Policy");
  ASSERT_TRUE(Shown("/Popups/PrivacyPopup"));
  Back();
  EXPECT_FALSE(Shown("/Popups/ExitPopup"));
  Click("/Popups/PrivacyPopup/Box/Ok");
  // The lock has to be free again here, so that in the second half it is the rating popup alone
  // that holds off the back key.
  EXPECT_FALSE(ForUI());
  Click("/Canvas/Rate");
  Back();
  EXPECT_FALSE(Shown("/Popups/ExitPopup")) << "nor while the rating popup shows";
}

TEST_F(MainMenuTest, TheForcedRatingPopupAndItsAnswers) {
  struct Case {
    const char* answer;
    int stars;
    int done;     // RatePrompt.Done afterwards
    bool thanks;  // the thanks panel shows
    bool gate;    // the grown-ups' gate opens (towards the store)
  };
  // With 0 stars `answer` names a button of the popup; "low" and "high" are only labels, and the
  // number of stars decides: 2 leads to the thanks panel, 5 to the gate.
  for (Case c : {Case{"NotNow", 0, 0, false, false}, Case{"Never", 0, 1, false, false},
                 Case{"low", 2, 1, true, false}, Case{"high", 5, 1, false, true}}) {
    SCOPED_TRACE(c.answer);
    prefs().SetInt(RatePrompt::kDone, 1);  // even after "never" the button shows it
    Accepted();
    Load("MainMenu");
    // Back to 0 before the popup opens, so that the value checked later comes from the answer
    // itself: "NotNow" leaves 0, the other three turn it into 1.
    prefs().SetInt(RatePrompt::kDone, 0);
    Click("/Canvas/Rate");
    EXPECT_TRUE(ForUI()) << "the lock comes first";
    ASSERT_TRUE(Shown("/RatePopup"));
    if (c.stars == 0) {
      Click(std::string("/RatePopup/Panel/") + c.answer);
    } else {
      EXPECT_FALSE(Get<Button>("/RatePopup/Panel/Send")->interactable) << "no stars yet";
      Click("/RatePopup/Panel/Star" + std::to_string(c.stars));
      Click("/RatePopup/Panel/Send");
    }
    EXPECT_FALSE(Shown("/RatePopup"));
    EXPECT_EQ(prefs().GetInt(RatePrompt::kDone), c.done);
    EXPECT_EQ(Shown("/Popups/Thanks"), c.thanks);
    EXPECT_EQ(static_cast<bool>(ParentalGate::instance), c.gate);
    // In the "low" row the thanks panel is showing at this point, yet the lock must be free: the
    // panel does not take it.
    EXPECT_EQ(ForUI(), c.gate) << "only the gate still holds the lock";
    if (c.gate) {
      EXPECT_TRUE(device().urls.empty()) << "nothing opens before the gate";
      AnswerGate(true);
      EXPECT_EQ(device().urls, std::vector<std::string>{"market://details?id=org.playtown.game"});
      EXPECT_FALSE(ForUI());
    }
    Run(2.1f);
    EXPECT_FALSE(Shown("/Popups/Thanks")) << "the thanks go after 2 s";
  }
}

TEST_F(MainMenuTest, EveryLinkOutWaitsForTheGrownUpsGate) {
  struct Case {
    const char* method;
    std::string url;
  };
  Accepted();
  Load("MainMenu");
  _1MainMenu* menu = Menu();
  // `method` is also the name of the button in the privacy popup. The expected address is read
  // from the loaded menu component, so the test follows the scene's data.
  for (Case c : {Case{"PolicyPage", menu->privacyPolicyUrl}, Case{"HomePage", menu->homePageUrl}}) {
    SCOPED_TRACE(c.method);
    device().urls.clear();
    Click("/Canvas/Policy");
    Click(std::string("/Popups/PrivacyPopup/Box/") + c.method);
    ASSERT_TRUE(ParentalGate::instance);
    // The numbers are copied now because the wrong answer closes the gate, after which `instance`
    // is empty and can't be read.
    int first = ParentalGate::instance->first, second = ParentalGate::instance->second;
    AnswerGate(false);
    EXPECT_FALSE(ParentalGate::instance) << "a wrong answer just closes it";
    EXPECT_TRUE(device().urls.empty());
    EXPECT_TRUE(ForUI()) << "the privacy popup under it still holds the lock";
    Click(std::string("/Popups/PrivacyPopup/Box/") + c.method);
    EXPECT_TRUE(first != ParentalGate::instance->first || second != ParentalGate::instance->second)
        << "a new question each time";
    AnswerGate(true);
    // Comparing the whole list also proves that the link opened exactly once and that the wrong
    // answer added nothing.
    EXPECT_EQ(device().urls, std::vector<std::string>{c.url});
    Click("/Popups/PrivacyPopup/Box/Ok");
    EXPECT_FALSE(ForUI());
  }
}

TEST_F(MainMenuTest, TheGateTakesEveryPressAndItsCloseButtonJustCloses) {
  Accepted();
  Load("MainMenu");
  ParentalGate::Ask(world, [] { ADD_FAILURE() << "closing must not go on"; });
  Frames(1);
  EXPECT_TRUE(ForUI());
  Click("/Canvas/Play");
  EXPECT_TRUE(Shown("/ParentalGate"));
  // 70 frames are a little over the 1 s that Play waits, so a press that got through the gate
  // would have reached the loading screen by now.
  Frames(70);
  EXPECT_EQ(Scene(), "MainMenu") << "Play is locked behind the gate";
  Click("/ParentalGate/Panel/Close");
  EXPECT_FALSE(ParentalGate::instance);
  EXPECT_FALSE(ForUI());
}

}  // namespace
}  // namespace pt::testing
