// The main menu: first and later starts, the policy overlay, Play, the exit prompt, the
// forced rating popup and its answers, the gate in front of every link out and of the
// parents' corner, and the corner's ad choice.
#include "shell/main_menu.h"
#include "ads/mob_ads_network.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/rate/rate_popup.h"
#include "platform/tween/tweens.h"
#include "platform/ui/text.h"
#include "play/parent_texts.h"
#include "play/parental_gate.h"
#include "shell/loading.h"
#include "shell_test.h"

namespace pt::testing {
namespace {

// Every helper here goes through ShellTest::Click, so each press also runs one frame. AnswerGate
// and OpenCorner contain ASSERT checks, and a failed one leaves only the helper: the test that
// called it goes on.
class MainMenuTest : public ShellTest {
 protected:
  // Stores the same 100 that the overlay's Accept button writes. Call it before Load, because the
  // scene's first frame already decides whether the overlay shows.
  void Accepted() { prefs().SetInt("PolicyOff", 100); }
  _1MainMenu* Menu() { return Get<_1MainMenu>("/Main Camera"); }
  /// Types `digits` on the open gate's number pad.
  void TypeOnGate(const std::string& digits) {
    // The gate has no confirm key here: the press of the last digit gives the answer.
    for (char c : digits) Click(std::string("/ParentalGate/Panel/Key") + c);
  }
  /// Answers the open gate right (or wrong: each digit one off).
  void AnswerGate(bool right) {
    ASSERT_TRUE(ParentalGate::instance);
    // This has to be a copy. TypeOnGate reads its argument by reference while the presses can
    // close the gate or give it a new number.
    std::string d = ParentalGate::instance->digits;
    // Every digit moves up by one and 9 wraps to 0, so "725" is typed as "836" and "090" as "101".
    // No digit stays the same, so the answer is wrong whatever the number is.
    if (!right)
      for (char& c : d) c = static_cast<char>('0' + (c - '0' + 1) % 10);
    TypeOnGate(d);
  }
  /// Opens the parents' corner through its gate.
  void OpenCorner() {
    Click("/Canvas/Policy");
    ASSERT_FALSE(Shown("/Popups/PrivacyPopup")) << "the corner waits for the gate";
    AnswerGate(true);
    ASSERT_TRUE(Shown("/Popups/PrivacyPopup"));
  }
};

TEST_F(MainMenuTest, TheFirstStartShowsThePolicyOverlayAndStoresTheFirstRunKeys) {
  Load("MainMenu");
  EXPECT_TRUE(Shown("/Popups/PolicyOverlay"));
  EXPECT_TRUE(_1MainMenu::isPolicy);
  for (const char* key : {"IsFirst", "level1", "ConsentSet"})
    EXPECT_EQ(prefs().GetInt(key), 1) << key;
  // The overlay is up but nobody has accepted yet; only the press on Accept below turns this into
  // 100.
  EXPECT_EQ(prefs().GetInt("PolicyOff"), 0);
  EXPECT_TRUE(device().screenKeptAwake);
  EXPECT_FALSE(world.Get<Input>().multiTouchEnabled);
  // Back sends the press and the release. The exit prompt opens on the release, so a press alone
  // would prove nothing here.
  Back();
  EXPECT_FALSE(Shown("/Popups/ExitPopup")) << "the back key waits for the overlay";

  Click("/Popups/PolicyOverlay/Box/Accept");
  EXPECT_EQ(prefs().GetInt("PolicyOff"), 100);
  EXPECT_FALSE(Shown("/Popups/PolicyOverlay"));
  EXPECT_FALSE(_1MainMenu::isPolicy);
}

TEST_F(MainMenuTest, LaterStartsKeepTheOverlayHidden) {
  Accepted();
  prefs().SetInt("IsFirst", 1);
  // 7 differs from the 1 that a first start writes, so finding it unchanged after the load shows
  // that the first-run branch was skipped.
  prefs().SetInt("level1", 7);  // only the first start writes it
  Load("MainMenu");
  EXPECT_FALSE(Shown("/Popups/PolicyOverlay"));
  EXPECT_FALSE(_1MainMenu::isPolicy);
  EXPECT_EQ(prefs().GetInt("level1"), 7);
}

TEST_F(MainMenuTest, ADamagedPolicyValueShowsTheOverlayAndItsButtonStillAccepts) {
  // 42 is neither the 0 of a fresh start nor the 100 of an accepted policy. The overlay must go by
  // the exact 100, not by any value other than zero.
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
  Run(1.5f);
  Transform& play = At("/Canvas/Play")->transform();
  EXPECT_NEAR(play.localPosition().y, -250, 0.01f);
  EXPECT_LT(play.localScale().x, 1.0f) << "the pulse runs";
  Click("/Canvas/Play");
  EXPECT_TRUE(ForUI());
  Click("/Canvas/Play");  // the second press does nothing
  // The two clicks have already used up frames of their own, so a wait of 1 s is seen here as
  // about 59 frames. The tolerance of 0.05 s is three frames.
  float t = RunUntilScene("Loading", 2);
  EXPECT_NEAR(t, 1 - kFrame, 0.05f);
  EXPECT_EQ(Loading::SceneToLoad, 1);
  EXPECT_FALSE(ForUI());
  // Index 1 turns out to be the scene Selection. The loading screen stays for about 5 s, and the
  // limit of 6 leaves a margin before RunUntilScene gives up and returns -1.
  EXPECT_NEAR(RunUntilScene("Selection", 6), 5, 0.05f);
}

TEST_F(MainMenuTest, TheExitPromptOpensOnTheKeysReleaseAndAnswers) {
  Accepted();
  Load("MainMenu");
  // Press and release are sent separately, so that the frame between them can be checked.
  BackDown();
  EXPECT_FALSE(Shown("/Popups/ExitPopup")) << "not on the press";
  BackUp();
  EXPECT_TRUE(Shown("/Popups/ExitPopup"));
  EXPECT_TRUE(ForUI());
  Click("/Popups/ExitPopup/Box/No");
  EXPECT_FALSE(Shown("/Popups/ExitPopup"));
  EXPECT_FALSE(ForUI());
  Back();
  Click("/Popups/ExitPopup/Box/Yes");
  // The recording device only notes the request, so the test is still running to check it.
  EXPECT_TRUE(device().quitRequested);
}

TEST_F(MainMenuTest, TheBackKeyDoesNothingWhileAPanelIsOpen) {
  Accepted();
  Load("MainMenu");
  OpenCorner();
  Back();
  EXPECT_FALSE(Shown("/Popups/ExitPopup"));
  Click("/Popups/PrivacyPopup/Box/Ok");
  // The lock must be free at this point, so that the second half tests the rating popup and not a
  // lock left over from the corner.
  EXPECT_FALSE(ForUI());
  Click("/Canvas/Rate");
  Back();
  EXPECT_FALSE(Shown("/Popups/ExitPopup")) << "nor while the rating popup shows";
}

TEST_F(MainMenuTest, TheForcedRatingPopupAndItsAnswers) {
  // With 0 stars, answer is the name of the button to press. With stars it is only a label for the
  // trace, and the number picks the star that is tapped before Send.
  struct Case {
    const char* answer;
    int stars;
    int done;     // RatePrompt.Done afterwards
    bool thanks;  // the thanks panel shows
    bool gate;    // the grown-ups' gate opens (towards the store)
  };
  // Two stars end in the thanks panel, five lead to the store through the gate. NotNow is the one
  // answer that leaves the prompt open for another time.
  for (Case c : {Case{"NotNow", 0, 0, false, false}, Case{"Never", 0, 1, false, false},
                 Case{"low", 2, 1, true, false}, Case{"high", 5, 1, false, true}}) {
    SCOPED_TRACE(c.answer);
    prefs().SetInt(RatePrompt::kDone, 1);  // even after "never" the button shows it
    Accepted();
    Load("MainMenu");
    // Set back to 0 after the load, so that the value checked below is what the answer wrote:
    // NotNow leaves 0, the other three store 1.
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
    EXPECT_EQ(ForUI(), c.gate) << "only the gate still holds the lock";
    if (c.gate) {
      // The list of links is not cleared between the rows, so this also shows that the three
      // earlier answers opened nothing.
      EXPECT_TRUE(device().urls.empty()) << "nothing opens before the gate";
      AnswerGate(true);
      EXPECT_EQ(device().urls, std::vector<std::string>{"market://details?id=org.playtown.game"});
      EXPECT_FALSE(ForUI());
    }
    // 2.1 s is 126 frames, just past the 2 s of the thanks panel. Only the "low" row has a panel
    // to wait for.
    Run(2.1f);
    EXPECT_FALSE(Shown("/Popups/Thanks")) << "the thanks go after 2 s";
  }
}

TEST_F(MainMenuTest, EveryWayOutWaitsForTheGrownUpsGate) {
  // The overlay's policy link, the ad manager's store link (as a scene may call it), and
  // the parents' corner: nothing opens before the right number; inside the corner the
  // grown-up who passed is not asked again.
  Load("MainMenu");
  _1MainMenu* menu = Menu();
  Click("/Popups/PolicyOverlay/Box/ReadPolicy");
  ASSERT_TRUE(ParentalGate::instance);
  // Kept as a copy, because the wrong answer replaces the number inside the same gate.
  std::string first = ParentalGate::instance->digits;
  AnswerGate(false);
  EXPECT_TRUE(ParentalGate::instance) << "a wrong answer asks again";
  EXPECT_NE(ParentalGate::instance->digits, first) << "with a new number";
  EXPECT_TRUE(device().urls.empty());
  AnswerGate(true);
  EXPECT_EQ(device().urls, std::vector<std::string>{menu->privacyPolicyUrl});
  Click("/Popups/PolicyOverlay/Box/Accept");

  // Emptied so that the comparison below sees only what RateUs opens.
  device().urls.clear();
  auto* ads = Get<MobAdsNetwork>("/MobAdsNetwork");
  ads->RateUs();
  // RateUs is called directly and not through Click, so the frame in which the gate comes up must
  // be run by hand.
  Frames(1);
  EXPECT_TRUE(device().urls.empty()) << "RateUs itself stands behind the gate";
  AnswerGate(true);
  EXPECT_EQ(device().urls, std::vector<std::string>{"market://details?id=org.playtown.game"});

  OpenCorner();
  device().urls.clear();
  Click("/Popups/PrivacyPopup/Box/PolicyPage");
  Click("/Popups/PrivacyPopup/Box/HomePage");
  // Both links were pressed inside the corner, whose gate has been passed, so they open at once
  // and in the order of the presses.
  EXPECT_FALSE(ParentalGate::instance);
  EXPECT_EQ(device().urls, (std::vector<std::string>{menu->privacyPolicyUrl, menu->homePageUrl}));
  Click("/Popups/PrivacyPopup/Box/Ok");
  EXPECT_FALSE(ForUI());
  // The pass belongs to the open corner: Ok drops it, and the next link out has to ask again.
  EXPECT_FALSE(ParentalGate::grownUpHere);
  ads->RateUs();
  Frames(1);
  EXPECT_TRUE(ParentalGate::instance) << "with the corner closed the gate asks again";
}

TEST_F(MainMenuTest, TheGateAsksForANumberInWordsAndLocksAfterThreeWrongAnswers) {
  EXPECT_EQ(ParentalGate::InWords("725"), "seven, two, five");
  EXPECT_EQ(ParentalGate::InWords("090"), "zero, nine, zero");
  Accepted();
  Load("MainMenu");
  int passed = 0;
  // The callback holds a reference to the local counter. Four calls of Ask share it, and only the
  // last may raise it.
  ParentalGate::Ask(world, [&] { ++passed; });
  Frames(1);
  auto* question = Get<Text>("/ParentalGate/Panel/Question");
  EXPECT_NE(question->text.find(ParentalGate::InWords(ParentalGate::instance->digits)),
            std::string::npos);
  // Typing, taking back, and two wrong answers: still open, still asking.
  TypeOnGate(std::string(1, ParentalGate::instance->digits[0]));
  Click("/ParentalGate/Panel/Delete");
  // A digit left over here would shift the next answer by one place, so Delete has to leave the
  // entry empty.
  EXPECT_EQ(ParentalGate::instance->typed, "");
  AnswerGate(false);
  AnswerGate(false);
  ASSERT_TRUE(ParentalGate::instance);
  AnswerGate(false);
  EXPECT_FALSE(ParentalGate::instance) << "the third wrong answer closes it";
  EXPECT_FALSE(ForUI());

  // Locked: asking again shows only the time left, the right number cannot be typed.
  ParentalGate::Ask(world, [&] { ++passed; });
  Frames(1);
  ASSERT_TRUE(ParentalGate::instance);
  EXPECT_TRUE(ParentalGate::instance->locked);
  // Find is used because a missing key is the expected result; At would report it as a failure.
  EXPECT_FALSE(Find("/ParentalGate/Panel/Key0"));
  EXPECT_NE(Get<Text>("/ParentalGate/Panel/Note")->text.find("30 s"), std::string::npos);
  Run(29);
  EXPECT_NE(Get<Text>("/ParentalGate/Panel/Note")->text.find("1 s"), std::string::npos);
  Click("/ParentalGate/Panel/Close");
  // Closing the locked gate and asking again must not end the lock early.
  ParentalGate::Ask(world, [&] { ++passed; });
  Frames(1);
  EXPECT_TRUE(ParentalGate::instance->locked) << "still inside the 30 s";
  Click("/ParentalGate/Panel/Close");

  // The 29 s, this 1.1 s and the few single frames between them add up to just over 30 s.
  Run(1.1f);
  ParentalGate::Ask(world, [&] { ++passed; });
  Frames(1);
  ASSERT_FALSE(ParentalGate::instance->locked) << "30 s later it asks again";
  AnswerGate(true);
  EXPECT_EQ(passed, 1);
  // The count is static and outlives each gate, so it has to be back at 0 for the next one.
  EXPECT_EQ(ParentalGate::misses, 0);
}

TEST_F(MainMenuTest, TheParentsCornerWithdrawsAndGivesTheAdChoice) {
  auto& net = *world.Get<AdNetworks>().scripted();
  // The consent is in place before the load, so the menu's first frames can already bring up the
  // ads counted below.
  net.consentStored = ConsentStatus::Obtained;
  Accepted();
  Load("MainMenu");
  Frames(5);
  ASSERT_EQ(net.live().banners, 2) << "both banners of the menu are up";
  ASSERT_EQ(net.live().interstitials, 1);
  OpenCorner();
  auto* state = Get<Text>("/Popups/PrivacyPopup/Box/AdsState");
  auto* body = Get<Text>("/Popups/PrivacyPopup/Box/Body");
  EXPECT_EQ(state->text, ParentTexts::CornerState(true));
  EXPECT_EQ(body->text, ParentTexts::Corner(true));

  // Cleared before the withdrawal, so the counts that follow cover only what happens from that
  // press on.
  net.ClearCalls();
  Click("/Popups/PrivacyPopup/Box/Ads");
  EXPECT_EQ(state->text, ParentTexts::CornerState(false));
  EXPECT_EQ(net.live().banners + net.live().interstitials + net.live().rewarded, 0)
      << "every live ad is destroyed at once";
  // Half a second without a new request, from the primary network or the secondary one, shows that
  // the withdrawal lasts and is not just a single clean-up.
  Frames(30);
  EXPECT_EQ(net.CountCalls("primary banner.create") + net.CountCalls("primary interstitial.load") +
                net.CountCalls("primary rewarded.load") + net.CountCalls("secondary"),
            0);
  Click("/Popups/PrivacyPopup/Box/Ads");
  EXPECT_EQ(state->text, ParentTexts::CornerState(true));
  Frames(5);
  // Counted since the clear before the withdrawal: switching off and on again initializes the
  // primary network once in all.
  EXPECT_EQ(net.CountCalls("primary initialize"), 1);
  EXPECT_EQ(net.live().interstitials, 1) << "giving starts the ads again";
  auto* ads = Get<MobAdsNetwork>("/MobAdsNetwork");
  ASSERT_TRUE(ads->customBannerView);
  EXPECT_EQ(ads->statusOfCustomBanner, BannerStatus::Hide)
      << "the medium rectangle stays hidden while the corner is open";
  // Cleared again so that the one banner.show counted below can only come from closing the corner.
  net.ClearCalls();
  Click("/Popups/PrivacyPopup/Box/Ok");
  EXPECT_EQ(ads->statusOfCustomBanner, BannerStatus::Show);
  EXPECT_EQ(net.CountCalls("primary banner.show unit=demo-pub-0000000000000000/1000000001 "
                           "size=MediumRectangle"),
            1);
}

TEST_F(MainMenuTest, TheGateTakesEveryPressAndItsCloseButtonJustCloses) {
  Accepted();
  Load("MainMenu");
  // The callback fails the test if it runs at all, so Close must drop it and not treat closing as
  // an answer.
  ParentalGate::Ask(world, [] { ADD_FAILURE() << "closing must not go on"; });
  Frames(1);
  EXPECT_TRUE(ForUI());
  Click("/Canvas/Play");
  EXPECT_TRUE(Shown("/ParentalGate"));
  // 70 frames are longer than the 1 s Play needs to reach the loading screen, so a press that got
  // through would show up here.
  Frames(70);
  EXPECT_EQ(Scene(), "MainMenu") << "Play is locked behind the gate";
  Click("/ParentalGate/Panel/Close");
  EXPECT_FALSE(ParentalGate::instance);
  EXPECT_FALSE(ForUI());
}

}  // namespace
}  // namespace pt::testing
