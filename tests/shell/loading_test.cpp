// The loading screen: when its ad request and its scene load happen, what it shows, and
// the mended start-full bar.
#include "shell/loading.h"
#include "ads/mob_ads_network.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/core/log.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "shell/ad_calls.h"
#include "shell_test.h"

namespace pt::testing {
namespace {

class LoadingTest : public ShellTest {
 protected:
  /// Asks for build index `target` through the loading screen and lets the screen build
  /// (its first frame has not run yet when this returns).
  void Enter(int target) {
    Loading::LoadingScene(target);
    Frames(1);
    ASSERT_EQ(Scene(), "Loading");
  }
  Image* Bar() { return Get<Image>("/Canvas/BarBack/Bar"); }
};

TEST_F(LoadingTest, APassAsksForTheAdAt40PercentAndLoadsTheTargetAtTheEnd) {
  Load("MainMenu");
  MobAdsNetwork::instance->sceneObject().SetActive(false);
  world.Destroy(&MobAdsNetwork::instance->sceneObject());
  Frames(1);
  ASSERT_FALSE(AdCalls::Live()) << "a screen without the run's ad manager still runs";
  ForUI() = true;  // a transition's lock must not reach the next scene
  Enter(1);
  EXPECT_TRUE(Loading::LoadingAd);
  EXPECT_EQ(Loading::SceneToLoad, 1);
  Run(1.9f);
  EXPECT_FALSE(Loading::AdsDisplayed);
  Run(0.2f);
  EXPECT_TRUE(Loading::AdsDisplayed);  // 2 s: 40 % of the bar
  EXPECT_NEAR(Bar()->fillAmount, 0.42f, 0.01f);
  world.Get<Tweens>().Float(*At("/Canvas"), 0, 1, 60, [](float) {});
  float t = RunUntilScene("Selection", 4);
  EXPECT_NEAR(t, 2.9f, 0.05f);  // 5 s after the start, in all
  EXPECT_FALSE(ForUI());
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0) << "the tweens of the screen are killed";
}

TEST_F(LoadingTest, WhereTheBarStartsDecidesWhenThingsHappen) {
  struct Case {
    float start;
    float adAfter;    // seconds until the ad request (0: in the first frame)
    float loadAfter;  // seconds until the target scene
  };
  for (Case c : {Case{0, 2, 5}, Case{0.5f, 0, 2.5f}, Case{0.9f, 0, 0.5f}}) {
    SCOPED_TRACE(c.start);
    GameStatics::ResetAll();
    Enter(3);
    Bar()->fillAmount = c.start;
    float adAt = -1;
    float t = 0;
    while (Scene() == "Loading" && t < 6) {
      Frames(1);
      t += kFrame;
      if (adAt < 0 && Loading::AdsDisplayed) adAt = t;
    }
    EXPECT_NEAR(adAt, c.adAfter + kFrame, 0.05f);
    EXPECT_NEAR(t, c.loadAfter + kFrame, 0.05f);
    EXPECT_EQ(Scene(), "Kitchen");
    Frames(1);  // the room starts before the next pass leaves it
  }
}

TEST_F(LoadingTest, ABarThatStartsFullIsReportedAndCountsAsFull) {
  Enter(1);
  Bar()->fillAmount = 1;
  LogCapture log;
  Frames(1);
  EXPECT_TRUE(log.ContainsError("scenes/loading.json: /Loading: Loading.Bar: the bar starts full"))
      << (log.lines().empty() ? "no lines" : log.lines().back().text);
  EXPECT_TRUE(Loading::AdsDisplayed);
  Frames(1);
  EXPECT_EQ(Scene(), "Selection");
}

TEST_F(LoadingTest, ALongFrameStillAsksForTheAdBeforeItLoads) {
  Enter(1);
  Frames(1);
  ASSERT_LT(Bar()->fillAmount, 0.4f);
  world.time().timeScale = 300;
  Frames(1);  // 5 s of game time: from below 40 % straight to the end
  EXPECT_TRUE(Loading::AdsDisplayed);
  EXPECT_EQ(Scene(), "Selection");
}

TEST_F(LoadingTest, TheCaptionSaysWhetherAnAdIsOnItsWay) {
  struct Case {
    bool online;
    bool adWanted;
    bool adCaption;
  };
  for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << "online " << c.online << " ad " << c.adWanted);
    device().reachable = c.online;
    ASSERT_TRUE(world.Get<SceneManager>().LoadSceneNow("Loading"));
    Loading::LoadingAd = c.adWanted;
    Frames(1);
    EXPECT_EQ(Shown("/Canvas/CarWithScreen"), c.adCaption);
    EXPECT_EQ(Shown("/Canvas/Car"), !c.adCaption);
  }
}

class LoadingWithAdsTest : public LoadingTest {
 protected:
  ScriptedAdNetworks& Ads() { return *world.Get<AdNetworks>().scripted(); }
  std::string Calls() {
    std::string all;
    for (auto& c : Ads().calls()) all += c + "\n";
    return all;
  }
};

TEST_F(LoadingWithAdsTest, APassShowsTheBannersAsksForTheInterstitialAndHidesTheBannersAtTheEnd) {
  prefs().SetInt("PolicyOff", 100);
  Load("MainMenu");
  Run(1);  // consent and the networks' start-up
  MobAdsNetwork* ads = MobAdsNetwork::instance.get();
  ASSERT_NE(ads, nullptr);
  // With the rules that hold ads back at their defaults, the pass is the plain one.
  ads->interstitialMinGapSeconds = 0;
  ads->noInterstitialOnFirstPass = false;
  ads->noInterstitialOnRide = false;
  Ads().ClearCalls();
  Click("/Canvas/Play");
  ASSERT_GT(RunUntilScene("Loading", 2), 0);
  Frames(1);
  EXPECT_EQ(ads->statusOfBanner, BannerStatus::Show);
  EXPECT_EQ(ads->statusOfCustomBanner, BannerStatus::Show);
  Run(1.9f);
  EXPECT_EQ(Ads().CountCalls("primary interstitial.show"), 0) << Calls();
  Run(0.2f);
  EXPECT_EQ(Ads().CountCalls("primary interstitial.show"), 1) << Calls();
  if (Ads().fullScreenOnScreen()) Ads().Close(ScriptedAdNetworks::ShowEnd::Watched);
  ASSERT_GT(RunUntilScene("Selection", 4), 0);
  EXPECT_EQ(ads->statusOfBanner, BannerStatus::Hide);
  EXPECT_EQ(ads->statusOfCustomBanner, BannerStatus::Hide);
  Frames(1);
  EXPECT_EQ(ads->statusOfBanner, BannerStatus::Show) << "the places show the main banner again";
  EXPECT_EQ(ads->statusOfCustomBanner, BannerStatus::Hide);
}

TEST_F(LoadingWithAdsTest, TheShippedRulesHoldBackTheFirstPassARideAndAdsInsideTheGap) {
  prefs().SetInt("PolicyOff", 100);
  Load("MainMenu");
  Run(1);
  MobAdsNetwork* ads = MobAdsNetwork::instance.get();
  ASSERT_NE(ads, nullptr);
  EXPECT_EQ(ads->interstitialMinGapSeconds, 180);
  EXPECT_TRUE(ads->noInterstitialOnFirstPass);
  EXPECT_TRUE(ads->noInterstitialOnRide);
  struct Pass {
    const char* what;
    bool ride;
    float waitBefore;  // seconds of play before the pass
    int shows;         // interstitial requests it makes
  };
  for (Pass p :
       {Pass{"the first pass of the run", false, 0, 0},
        Pass{"the second pass: no ad yet in this run", false, 0, 1},
        Pass{"a pass inside the gap", false, 60, 0}, Pass{"a ride after the gap", true, 130, 0},
        Pass{"a pass after the gap", false, 0, 1},
        Pass{"the next pass, inside the gap again", false, 0, 0}}) {
    SCOPED_TRACE(p.what);
    Run(p.waitBefore);
    Ads().ClearCalls();
    if (p.ride) {
      Loading::LoadingSceneByRide(1);
    } else {
      Loading::LoadingScene(1);
    }
    Frames(2);
    ASSERT_EQ(Scene(), "Loading");
    EXPECT_EQ(Shown("/Canvas/CarWithScreen"), p.shows > 0) << "the ad caption only with an ad";
    EXPECT_EQ(Shown("/Canvas/Car"), p.shows == 0);
    Run(2.1f);
    EXPECT_EQ(Ads().CountCalls("primary interstitial.show"), p.shows) << Calls();
    if (p.shows == 0) {
      EXPECT_EQ(Ads().CountCalls("primary interstitial") + Ads().CountCalls("secondary"), 0)
          << "a held-back pass asks for nothing: " << Calls();
    }
    if (Ads().fullScreenOnScreen()) Ads().Close(ScriptedAdNetworks::ShowEnd::Watched);
    ASSERT_GT(RunUntilScene("Selection", 4), 0);
  }
}

}  // namespace
}  // namespace pt::testing
