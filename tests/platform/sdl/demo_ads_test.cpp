// The desktop's demo ad networks, drawn offscreen: the consent dialog for a parent comes
// first, the banners appear once it is answered, and an interstitial covers the game until
// its close button, which appears after a few seconds, is used. The pictures are checked
// where the ads should be; with PLAYTOWN_SHOT_DIR set they are also saved there as PNGs.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "ads/mob_ads_network.h"
#include "app_on_screen.h"
#include "platform/ads/demo_ad_network.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/sdl_app.h"
#include "platform/ui/button.h"

namespace pt {
namespace {

struct Rgb {
  int r, g, b;
};

class DemoAdsOnScreen : public test::AppOnScreen {
 protected:
  void SetUp() override {
    LaunchOptions o;
    o.scene = PLAYTOWN_SOURCE_DIR "/tests/fixtures/ads/scenes/ads_menu.json";
    o.noAds = noAds;
    Start(o);
  }

  Rgb Pixel(int x, int y) const {
    const Uint8* p = PixelBytes(x, y);
    return {p[0], p[1], p[2]};
  }
  static bool Near(Rgb c, Rgb want) {
    return std::abs(c.r - want.r) < 14 && std::abs(c.g - want.g) < 14 &&
           std::abs(c.b - want.b) < 14;
  }
  bool Click(const char* path) {
    SceneObject* o = app_->world().Find(path);
    Button* b = o ? o->GetComponent<Button>() : nullptr;
    if (!b) return false;
    b->Click();
    return true;
  }
  bool noAds = false;
};

constexpr Rgb kBannerFill{255, 245, 199}, kTestYellow{255, 204, 0}, kWhite{255, 255, 255};

TEST_F(DemoAdsOnScreen, ConsentDialogThenBannersThenAnInterstitialThatCloses) {
  Seconds(1);
  Shot("ads_1_consent");
  ASSERT_NE(app_->world().Find(DemoAdNames::kConsent), nullptr) << "the dialog is up";
  EXPECT_TRUE(Near(Pixel(640, 400), kWhite)) << "the dialog's card covers the middle";
  EXPECT_EQ(app_->world().Find("DemoAds/Banner"), nullptr) << "nothing is loaded before the answer";

  ASSERT_TRUE(Click(DemoAdNames::kAllow));
  Seconds(1.5f);
  Shot("ads_2_banners");
  EXPECT_EQ(app_->world().Find(DemoAdNames::kConsent), nullptr);
  // 1280 x 720 at 2/3 pixel per canvas unit: the banner is 427 x 67 at the bottom centre,
  // the medium rectangle 300 x 250 in the top right corner.
  EXPECT_TRUE(Near(Pixel(460, 700), kBannerFill)) << "banner strip";
  EXPECT_TRUE(Near(Pixel(500, 718), kTestYellow)) << "the banner's marking frame";
  EXPECT_TRUE(Near(Pixel(1280 - 290, 150), kBannerFill)) << "medium rectangle";

  ASSERT_TRUE(Click("Canvas/Interstitial"));
  Seconds(1);
  Shot("ads_3_interstitial");
  ASSERT_NE(app_->world().Find(DemoAdNames::kFullScreen), nullptr);
  EXPECT_FALSE(Visible(DemoAdNames::kClose)) << "no close button yet";
  EXPECT_TRUE(Near(Pixel(640 - 330, 165), kTestYellow)) << "the card's TEST AD strip";
  EXPECT_TRUE(MobAdsNetwork::instance->isAdRunning);

  Seconds(DemoAdTimings::kCloseAfter);
  Shot("ads_4_interstitial_can_close");
  EXPECT_TRUE(Visible(DemoAdNames::kClose));
  ASSERT_TRUE(Click(DemoAdNames::kClose));
  Seconds(1);
  Shot("ads_5_closed");
  EXPECT_EQ(app_->world().Find(DemoAdNames::kFullScreen), nullptr);
  EXPECT_FALSE(MobAdsNetwork::instance->isAdRunning);
  EXPECT_TRUE(MobAdsNetwork::instance->interstitial1) << "a new one was loaded";
  EXPECT_TRUE(Near(Pixel(460, 700), kBannerFill)) << "the banner is still there";

  ASSERT_TRUE(Click("Canvas/Rewarded"));
  Seconds(1);
  Shot("ads_6_rewarded");
  EXPECT_TRUE(Visible(DemoAdNames::kSkip));
  EXPECT_FALSE(Visible(DemoAdNames::kClose));
  Seconds(DemoAdTimings::kRewardAfter);
  EXPECT_FALSE(Visible(DemoAdNames::kSkip)) << "reward earned: only close is left";
  EXPECT_TRUE(Visible(DemoAdNames::kClose));
  ASSERT_TRUE(Click(DemoAdNames::kClose));
}

class DemoAdsOff : public DemoAdsOnScreen {
 protected:
  DemoAdsOff() { noAds = true; }
};

TEST_F(DemoAdsOff, WithoutAdsNoDialogNoBannerAndTheButtonsDoNothingVisible) {
  Seconds(2);
  ASSERT_TRUE(Click("Canvas/Interstitial"));
  Seconds(1);
  Shot("ads_7_no_ads");
  EXPECT_EQ(app_->world().Find(DemoAdNames::kConsent), nullptr);
  EXPECT_EQ(app_->world().Find("DemoAds/Banner"), nullptr);
  EXPECT_EQ(app_->world().Find(DemoAdNames::kFullScreen), nullptr);
  EXPECT_FALSE(MobAdsNetwork::instance->interstitial1);
}

}  // namespace
}  // namespace pt
