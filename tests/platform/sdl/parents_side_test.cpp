// The parent's side of the shipped game, drawn offscreen: the consent dialog, the first-run
// overlay and the parents' corner say the same words; the corner stands behind the gate
// and gives or withdraws the ad choice; the medium-rectangle ad covers no panel; a test
// ad closes with a large close icon inside a ring that counts down. And a whole journey
// with --no-ads: no dialog, no word of ads outside the corner, nothing on the terminal.
// With PLAYTOWN_SHOT_DIR set the pictures are saved there as PNGs.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "ads/mob_ads_network.h"
#include "app_on_screen.h"
#include "platform/ads/demo_ad_network.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/scene/scene_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "play/parent_texts.h"
#include "play/parental_gate.h"

namespace pt {
namespace {

// Plays the shipped game by object path: the helpers find an object, read its text or call its
// button's Click directly, with no pointer events, and then run frames so that the effect shows. A
// test calls Start itself, since the ad choice differs between them. Visible, TextAt and Find look
// at the live scene, but SeesBannerFill reads the picture of the last Shot, so a Shot must come
// first. A failed ASSERT inside a helper ends that helper only, and the test goes on after it.
class ParentsSide : public test::AppOnScreen {
 protected:
  void Start(bool noAds) {
    LaunchOptions o;
    o.noAds = noAds;
    AppOnScreen::Start(o);
  }
  std::string TextAt(const std::string& path) {
    SceneObject* o = Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    // A missing object or text gives a marker with the path instead of a null access, so the
    // failed comparison prints which path was wrong.
    return t ? t->text : "<no text at " + path + ">";
  }
  void Click(const std::string& path) {
    SceneObject* o = Find(path);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    ASSERT_NE(b, nullptr) << path;
    b->Click();
    // Six frames at 1/60 s, for the click to take effect before the next check.
    Seconds(0.1f);
  }
  void PassGate() {
    ASSERT_TRUE(ParentalGate::instance);
    // Loops over a copy of the digits, because the gate is gone once the last key is clicked. The
    // digit 7, say, clicks ParentalGate/Panel/Key7.
    for (char c : std::string(ParentalGate::instance->digits))
      Click(std::string("ParentalGate/Panel/Key") + c);
    ASSERT_FALSE(ParentalGate::instance);
  }
  std::string Scene() { return app_->world().Get<SceneManager>().activeScene().name; }
  bool SeesBannerFill(int x, int y) const {
    const Uint8* p = PixelBytes(x, y);
    // Each channel may be off by up to 13. White still does not count as the fill: its blue is 255
    // - 199 = 56 away.
    return std::abs(p[0] - 255) < 14 && std::abs(p[1] - 245) < 14 && std::abs(p[2] - 199) < 14;
  }
};

TEST_F(ParentsSide, OneTextAChoiceBehindTheGateAndAnAdThatClosesWithAnIcon) {
  Start(false);
  Seconds(1);
  Shot("parents_1_consent");
  ASSERT_TRUE(Visible(DemoAdNames::kConsent));
  EXPECT_EQ(TextAt("DemoAds/ConsentDialog/Card/Body"), ParentTexts::DialogBody());
  EXPECT_EQ(TextAt("DemoAds/ConsentDialog/Card/Header/Label"), ParentTexts::DialogTitle());

  Click(DemoAdNames::kAllow);
  Seconds(1.5f);
  Shot("parents_2_overlay");
  ASSERT_TRUE(Visible("Popups/PolicyOverlay"));
  EXPECT_EQ(TextAt("Popups/PolicyOverlay/Box/Body"), ParentTexts::Overlay(true));
  EXPECT_FALSE(Visible("DemoAds/MediumRectangle")) << "the big ad waits for the overlay";

  Click("Popups/PolicyOverlay/Box/Accept");
  Seconds(1.5f);
  Shot("parents_3_menu");
  EXPECT_TRUE(Visible("DemoAds/MediumRectangle"));
  // 1280 x 720: the medium rectangle (300 x 250) sits in the bottom left corner, below the
  // logo and clear of the information button (top left) and of Play (the middle).
  EXPECT_TRUE(SeesBannerFill(150, 600));
  // A 300 x 250 rectangle in the bottom left corner spans roughly x 0 to 300 and y 470 to 720. The
  // point above is near its middle; these two lie higher than its top edge.
  EXPECT_FALSE(SeesBannerFill(75, 75)) << "the information button";
  EXPECT_FALSE(SeesBannerFill(400, 300)) << "the logo";

  Click("Canvas/Policy");
  Shot("parents_4_gate");
  EXPECT_FALSE(Visible("Popups/PrivacyPopup"));
  // The question is searched for the digits written in words, so the text around them is free to
  // change.
  EXPECT_NE(TextAt("ParentalGate/Panel/Question")
                .find(ParentalGate::InWords(ParentalGate::instance->digits)),
            std::string::npos);
  PassGate();
  Seconds(0.5f);
  Shot("parents_5_corner");
  ASSERT_TRUE(Visible("Popups/PrivacyPopup"));
  EXPECT_EQ(TextAt("Popups/PrivacyPopup/Box/Body"), ParentTexts::Corner(true));
  EXPECT_EQ(TextAt("Popups/PrivacyPopup/Box/AdsState"), ParentTexts::CornerState(true));
  EXPECT_FALSE(Visible("DemoAds/MediumRectangle")) << "no ad over the corner";

  Click("Popups/PrivacyPopup/Box/Ads");
  Seconds(1);
  Shot("parents_6_corner_ads_off");
  EXPECT_EQ(TextAt("Popups/PrivacyPopup/Box/AdsState"), ParentTexts::CornerState(false));
  // A null from Find asks for more than Visible being false, which an object that is there but
  // inactive gives too.
  EXPECT_EQ(Find("DemoAds/Banner"), nullptr) << "withdrawn: the banners are gone";
  EXPECT_EQ(Find("DemoAds/MediumRectangle"), nullptr);
  EXPECT_FALSE(MobAdsNetwork::instance->interstitial1);
  // The same button gives the choice back. The wait leaves time for new ads to load, and the
  // corner is closed before the banner is looked for.
  Click("Popups/PrivacyPopup/Box/Ads");
  Seconds(1.5f);
  Click("Popups/PrivacyPopup/Box/Ok");
  Seconds(0.5f);
  EXPECT_TRUE(Visible("DemoAds/Banner")) << "given again: the ads come back";
  // An ASSERT, because the countdown below needs a loaded interstitial to show.
  ASSERT_TRUE(MobAdsNetwork::instance->interstitial1);

  MobAdsNetwork::instance->ShowInterstitial();
  Seconds(1.6f);
  Shot("parents_7_ad_countdown");
  EXPECT_FALSE(Visible(DemoAdNames::kClose)) << "not yet";
  // With 2 on the ring at 1.6 s and the close icon due by 3.6 s, the ad's waiting time has to end
  // between those two moments.
  EXPECT_EQ(TextAt("DemoAds/FullScreenAd/Card/Ring/Seconds"), "2");
  Seconds(2);
  Shot("parents_8_ad_close_icon");
  ASSERT_TRUE(Visible(DemoAdNames::kClose));
  Click(DemoAdNames::kClose);
  Seconds(0.5f);
  EXPECT_EQ(Find(DemoAdNames::kFullScreen), nullptr);

  Click("Canvas/Rate");
  Seconds(0.3f);
  Shot("parents_9_rate");
  EXPECT_TRUE(Visible("RatePopup/Panel/Picture"));
  Click("RatePopup/Panel/NotNow");
  app_->world().Get<Input>().FeedBackKeyDown();
  // Frames run between key down and key up, so the game sees the key held and then released.
  Seconds(0.1f);
  app_->world().Get<Input>().FeedBackKeyUp();
  Seconds(0.5f);
  Shot("parents_10_exit");
  EXPECT_TRUE(Visible("Popups/ExitPopup/Box/Door"));
}

TEST_F(ParentsSide, AWholeJourneyWithoutAdsIsQuietAndSpeaksOfNoAds) {
  ::testing::internal::CaptureStderr();
  // Declared outside the block, since the log capture ends with the block and the lines are
  // compared after it. Stderr is captured from before Start, so output while starting up counts
  // too.
  std::string errors;
  {
    LogCapture log;
    Start(true);
    Seconds(1);
    Shot("noads_1_overlay");
    EXPECT_EQ(Find(DemoAdNames::kConsent), nullptr) << "no consent dialog";
    EXPECT_EQ(TextAt("Popups/PolicyOverlay/Box/Body"), ParentTexts::Overlay(false));
    // Looks for the two letters anywhere, so even a word such as "read" in this text would fail.
    EXPECT_EQ(ParentTexts::Overlay(false).find("ad"), std::string::npos);
    Click("Popups/PolicyOverlay/Box/Accept");
    Seconds(2);
    Click("Canvas/Play");
    Seconds(2.5f);
    // The loading scene must still be up about 2.5 s after the click and be over 4 s later.
    // Changing its length or the fades around it can break these waits.
    EXPECT_EQ(Scene(), "Loading");
    EXPECT_TRUE(Visible("Canvas/Car")) << "the plain caption: no ad on its way";
    EXPECT_FALSE(Visible("Canvas/CarWithScreen"));
    Seconds(4);
    // An ASSERT, because the clicks that follow name objects of this scene.
    ASSERT_EQ(Scene(), "Selection");
    Seconds(7);
    Click("Canvas/Grid/Content/Kitchen");
    Seconds(3.5f);
    ASSERT_EQ(Scene(), "Loading");
    EXPECT_TRUE(Visible("Canvas/Car"));
    Seconds(5);
    ASSERT_EQ(Scene(), "Kitchen");
    Seconds(2);
    Click("Settings/OpenButton");
    Seconds(0.5f);
    Click("Settings/Panel/Box/Home");
    Seconds(1.5f);
    ASSERT_EQ(Scene(), "MainMenu");
    Click("Canvas/Policy");
    PassGate();
    Seconds(0.5f);
    Shot("noads_2_corner");
    // A game started without ads shows the same state line as one where the choice was withdrawn.
    EXPECT_EQ(TextAt("Popups/PrivacyPopup/Box/AdsState"), ParentTexts::CornerState(false));
    Click("Popups/PrivacyPopup/Box/Ok");
    EXPECT_EQ(Find("DemoAds/Banner"), nullptr);
    EXPECT_EQ(Find(DemoAdNames::kFullScreen), nullptr);
    for (const auto& line : log.lines())
      if (line.level == LogLevel::Error) errors += line.text + "\n";
    // Closes the app while stderr is still captured, so output from shutting down is checked as
    // well. TearDown then finds the pointer already empty.
    app_.reset();
  }
  std::string terminal = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors, "") << "no error line";
  EXPECT_EQ(terminal, "") << "nothing else on the terminal";
}

}  // namespace
}  // namespace pt
