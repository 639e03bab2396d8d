// The main menu as shipped holds the ad manager with the values a game for children needs.
#include "ads_test.h"
#include "platform/assets/asset_cache.h"
#include "platform/scenes/scene_manager.h"

namespace pt::testing {
namespace {

using ShippedMenuTest = AdsTest;

TEST_F(ShippedMenuTest, TheMainMenuHoldsTheManagerWithTestUnitsAndNoAppOpenAds) {
  world.Get<AssetCache>().SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
  auto& scenes = world.Get<SceneManager>();
  ASSERT_TRUE(scenes.ReadBuildList());
  // Scenes are loaded by their index in the build list, so the list has to be read first and the
  // main menu has to be entry 0.
  ASSERT_TRUE(scenes.LoadSceneNow(0));
  Frames(10);
  MobAdsNetwork* m = MobAdsNetwork::instance.get();
  ASSERT_NE(m, nullptr);
  EXPECT_FALSE(m->AppOpenRequired);
  EXPECT_TRUE(m->TestMode);
  EXPECT_TRUE(m->_consentController);
  EXPECT_EQ(m->Primo_Banner, PrimaryTestUnits::kBanner);
  EXPECT_EQ(m->Primo_Custom_Banner, PrimaryTestUnits::kBanner);
  EXPECT_EQ(m->Primo_Interstitial1, PrimaryTestUnits::kInterstitial);
  EXPECT_EQ(m->Primo_Rewarded, PrimaryTestUnits::kRewarded);
  EXPECT_EQ(m->PrimoAppOpen, PrimaryTestUnits::kAppOpen);
  EXPECT_EQ(m->VendraIdAndroid, SecondaryStandard::kTestGameId);
  EXPECT_EQ(Calls("primary initialize"), 1);
  EXPECT_EQ(Calls("primary app-open.load"), 0);
  // Pause and resume stand for leaving the app and coming back; with AppOpenRequired false the
  // return must not lead to an app-open call.
  world.SetAppPaused(true);
  world.SetAppPaused(false);
  EXPECT_EQ(Calls("primary app-open"), 0);

  // It stays for the whole run.
  ASSERT_TRUE(scenes.LoadSceneNow(1));
  Frames(2);
  // m was taken while scene 0 was loaded, so a match means that loading scene 1 neither dropped
  // nor replaced the manager.
  EXPECT_EQ(MobAdsNetwork::instance.get(), m);
}

}  // namespace
}  // namespace pt::testing
