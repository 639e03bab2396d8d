/*
 * Checks how the manager's two banners follow show, hide and remove requests that come before,
 * during and after loading. A test scripts the network's answers, makes the manager, steps frames
 * so that start-up and the loads can run, then reads the recorded calls and the count of live
 * views. Held work lets a request land in the middle of a load or an initialisation. What start-up
 * should see has to be set before the first Frames call.
 */
#include "ads_test.h"

namespace pt::testing {
namespace {

using MobAdsBannersTest = AdsTest;

TEST_F(MobAdsBannersTest, BothBannersAreMadeWithTheirUnitSizeAndPositionAndShownOnceLoaded) {
  net.consentStored = ConsentStatus::NotRequired;
  MobAdsNetwork* m = MakeManager();
  // Start-up waits for the next frame, so fields written here are still in time for the first
  // banner requests.
  m->_bannerType = AdSizes::SmartBanner;
  m->_bannerPosition = AdPosition::Top;
  m->_customBannerPosition = AdPosition::BottomLeft;
  m->Primo_Custom_Banner = "demo-pub-1/2";
  Frames(10);
  const std::string unit = PrimaryTestUnits::kBanner;
  // At least one, not exactly one: with consent stored, start-up can initialise more than once and
  // request the banners anew each time. The live count below must still be two.
  EXPECT_GE(Calls("primary banner.create unit=" + unit + " size=SmartBanner position=Top"), 1);
  EXPECT_GE(
      Calls("primary banner.create unit=demo-pub-1/2 size=MediumRectangle position=BottomLeft"), 1);
  EXPECT_GE(Calls("primary banner.show unit=" + unit), 1);
  EXPECT_GE(Calls("primary banner.show unit=demo-pub-1/2"), 1);
  EXPECT_EQ(net.live().banners, 2);
}

TEST_F(MobAdsBannersTest, AHideBeforeTheLoadFinishesKeepsTheBannerHidden) {
  net.consentStored = ConsentStatus::Obtained;
  net.Hold("banner.load");
  MobAdsNetwork* m = MakeManager();
  Frames(10);
  ASSERT_TRUE(m->bannerView && m->customBannerView);
  m->HideBanner();
  m->HideCustomBanner();
  net.ClearCalls();
  net.Release("banner.load");
  Frames(3);
  EXPECT_EQ(Calls("primary banner.show"), 0);
  // One hide for each banner as its load ends; ClearCalls has dropped whatever the two hide
  // requests themselves recorded.
  EXPECT_EQ(Calls("primary banner.hide"), 2);
  // The next show switches the loaded view on without a new request.
  m->ShowBanner();
  EXPECT_EQ(Calls("primary banner.show"), 1);
  EXPECT_EQ(Calls("primary banner.create"), 0);
}

TEST_F(MobAdsBannersTest, AShowBeforeInitialisationRequestsAtOnceAndInitialisationReplacesTheView) {
  net.consentStored = ConsentStatus::Obtained;
  net.Hold("primary.init");
  MobAdsNetwork* m = MakeManager();
  Frames(3);
  EXPECT_EQ(Calls("primary banner.create"), 0);
  m->ShowBanner();
  EXPECT_EQ(Calls("primary banner.create"), 1);
  EXPECT_EQ(Calls("primary banner.load"), 1);
  std::shared_ptr<BannerView> early = m->bannerView;
  net.Release("primary.init");
  Frames(10);
  // `early` still owns the first view, so its memory cannot be reused and unequal pointers do mean
  // another view.
  EXPECT_NE(m->bannerView, early) << "each request replaces the view it finds";
  EXPECT_EQ(net.live().banners, 2);
}

TEST_F(MobAdsBannersTest, ABannerThatFailsToLoadStaysEmptyUntilTheNextRequest) {
  net.consentStored = ConsentStatus::Obtained;
  net.SetFailing("banner.load", true);
  MobAdsNetwork* m = MakeManager();
  Frames(10);
  EXPECT_EQ(Calls("primary banner.show"), 0);
  ASSERT_TRUE(m->bannerView);
  int creates = Calls("primary banner.create");
  m->ShowBanner();  // the empty view is shown; no retry
  EXPECT_EQ(Calls("primary banner.create"), creates);
}

TEST_F(MobAdsBannersTest, RemoveBannerClearsTheViewSoALaterShowRequestsANewOne) {
  MobAdsNetwork* m = ReadyManager();
  m->RemoveBanner();
  EXPECT_FALSE(m->bannerView);
  // The custom banner is the one left.
  EXPECT_EQ(net.live().banners, 1);
  m->RemoveBanner();  // nothing left to remove
  int creates = Calls("primary banner.create");
  m->ShowBanner();
  EXPECT_EQ(Calls("primary banner.create"), creates + 1);
  Frames(2);
  EXPECT_EQ(net.live().banners, 2);
  EXPECT_GE(Calls("primary banner.show"), 1);
}

}  // namespace
}  // namespace pt::testing
