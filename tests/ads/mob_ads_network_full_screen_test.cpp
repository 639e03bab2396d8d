/*
 * Follows interstitial, rewarded and app-open ads from request to close and reload, on the primary
 * network and on the secondary one it falls back to. The scripted networks decide what loads,
 * shows or fails, and Close ends the ad on screen, after which the tests read the manager's flags,
 * its callbacks, the log and the recorded calls. The flags carry state from one ad to the next:
 * isAdRunning holds back an app-open ad while another covers the game, and isAdClosed makes the
 * next return to the game pass without one. A failure meant for a show is therefore set before
 * that show, while one meant for start-up's loads is set before the manager starts.
 */
#include "ads_test.h"

namespace pt::testing {
namespace {

using MobAdsFullScreenTest = AdsTest;
using ShowEnd = ScriptedAdNetworks::ShowEnd;

TEST_F(MobAdsFullScreenTest, AnInterstitialShowsClosesAndIsReplaced) {
  MobAdsNetwork* m = ReadyManager();
  // Weak and let go before the replacement loads: the shown ad's memory must be free, so
  // that the new one may be made where it lay.
  std::weak_ptr<InterstitialAd> shown = m->interstitial1;
  m->ShowInterstitial();
  Frames(1);
  EXPECT_TRUE(log.Contains("Interstitial opened."));
  EXPECT_TRUE(m->isAdRunning);
  // The ad is still owned while it is on screen, so lock() gives a live object here; having been
  // shown once, it cannot be shown again.
  EXPECT_FALSE(shown.lock()->CanShowAd());
  // The baseline is taken while the ad is open, so that the one extra load below can be put down
  // to the close.
  int loads = Calls("primary interstitial.load");
  ASSERT_TRUE(net.Close(ShowEnd::Watched));
  EXPECT_TRUE(log.Contains("Interstitial ad1 full screen content closed."));
  EXPECT_FALSE(m->isAdRunning);
  EXPECT_TRUE(m->isAdClosed);
  EXPECT_EQ(Calls("primary interstitial.load"), loads + 1);
  EXPECT_TRUE(shown.expired()) << "the shown ad is let go";
  shown.reset();
  Frames(2);
  ASSERT_TRUE(m->interstitial1);
  EXPECT_TRUE(m->interstitial1->CanShowAd());
  EXPECT_EQ(net.live().interstitials, 1);

  // The next one gets its own handlers and keeps the flags as well.
  m->ShowInterstitial();
  Frames(1);
  // The log has not been cleared since the first show, so the count covers both: 1 + 1.
  EXPECT_EQ(log.Count("Interstitial opened."), 2);
  EXPECT_TRUE(m->isAdRunning);
}

TEST_F(MobAdsFullScreenTest, AnInterstitialThatFailsToOpenClearsTheRunningFlag) {
  MobAdsNetwork* m = ReadyManager();
  net.SetFailing("interstitial.show", true);
  m->ShowInterstitial();
  Frames(1);
  EXPECT_TRUE(log.ContainsError("Interstitial failed with error : "));
  EXPECT_FALSE(m->isAdRunning);
}

// The loading screen's request when the primary network has no interstitial.
TEST_F(MobAdsFullScreenTest, TheInterstitialFallsBackToTheSecondaryNetworkOrOnlyLoads) {
  for (bool secondaryUp : {true, false}) {
    SCOPED_TRACE(secondaryUp ? "secondary initialised" : "no network at all");
    GameStatics::ResetAll();
    World w;
    LogCapture lines;
    // The answers go to the networks of this pass's own world; the fixture's `net` belongs to
    // another world and has no part in this test.
    auto& s = *w.Get<AdNetworks>().scripted();
    s.consentStored = ConsentStatus::Obtained;
    s.secondarySupported = secondaryUp;
    s.SetFailing("interstitial.load", true);
    MobAdsNetwork* m = AddManager(w);
    for (int i = 0; i < 10; ++i) w.Step(1 / 60.f);
    EXPECT_TRUE(lines.ContainsError("interstitial ad1 failed to load an ad with error : No fill."));
    // Start-up has asked for primary interstitials already; without the clearing, the exact counts
    // below would include those loads.
    s.ClearCalls();
    // Held: its failure would clear isAdRunning again, as every failed primary load does.
    s.Hold("interstitial.load");
    m->ShowInterstitial();
    const std::string placement = SecondaryStandard::kInterstitialPlacement;
    // With the secondary network up, the request becomes one show and no load; with it down, no
    // show and one load. In both cases the primary is asked for a new ad as well.
    EXPECT_EQ(s.CountCalls("secondary show placement=" + placement), secondaryUp ? 1 : 0);
    EXPECT_EQ(s.CountCalls("secondary load placement=" + placement), secondaryUp ? 0 : 1);
    EXPECT_EQ(s.CountCalls("primary interstitial.load"), 1);
    // Read before the next step: asking the secondary network for a show sets this flag at once,
    // long before the ad closes.
    EXPECT_EQ(m->isAdClosed, secondaryUp);
    w.Step(1 / 60.f);
    EXPECT_EQ(m->isAdRunning, secondaryUp);
    EXPECT_EQ(s.fullScreenOnScreen(), secondaryUp);
    if (secondaryUp) {
      // Leaves just the load that follows the close to be counted.
      s.ClearCalls();
      s.Close(ShowEnd::Watched);
      EXPECT_TRUE(lines.Contains("VendraAds OnVendraAdsShowComplete"));
      EXPECT_EQ(s.CountCalls("secondary load placement=" + placement), 1)
          << "reloaded after its show";
      EXPECT_FALSE(m->isAdRunning);
      EXPECT_TRUE(m->isAdClosed);
    }
  }
}

// How a rewarded request is set up, how its ad ends, and the one outcome it must get.
struct RewardedCase {
  const char* name;
  bool primaryFills;
  bool secondaryUp;
  const char* failing;  // a piece of work that fails, or nullptr
  // Empty when no ad gets on screen, so that there is nothing to close.
  std::optional<ShowEnd> end;
  bool success;
};

// Runs each row in a world of its own and wants success + fail to end at exactly 1. For
// "secondary, skipped" the primary load fails, the secondary ad shows, both counts stay 0 while it
// is open, and closing it as Skipped gives fail = 1 and success = 0. Rows without an end must
// reach their failure from the request alone.
TEST_F(MobAdsFullScreenTest, EveryRewardedRequestGetsExactlyOneOutcome) {
  const RewardedCase cases[] = {
      {"primary, watched", true, true, nullptr, ShowEnd::Watched, true},
      {"primary, closed without reward", true, true, nullptr, ShowEnd::Skipped, false},
      {"primary fails to open", true, true, "rewarded.show", std::nullopt, false},
      {"secondary, watched", false, true, nullptr, ShowEnd::Watched, true},
      {"secondary, skipped", false, true, nullptr, ShowEnd::Skipped, false},
      {"secondary fails to show", false, true, "secondary.show", std::nullopt, false},
      {"no network at all", false, false, nullptr, std::nullopt, false},
  };
  for (const RewardedCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameStatics::ResetAll();
    World w;
    auto& s = *w.Get<AdNetworks>().scripted();
    s.consentStored = ConsentStatus::Obtained;
    s.secondarySupported = c.secondaryUp;
    if (!c.primaryFills) s.SetFailing("rewarded.load", true);
    MobAdsNetwork* m = AddManager(w);
    for (int i = 0; i < 10; ++i) w.Step(1 / 60.f);
    // Set after start-up, so the loads have gone through and it is the show that fails.
    if (c.failing) s.SetFailing(c.failing, true);
    // The callbacks hold a pointer to `o`, so it must stay in place for as long as the manager may
    // call them.
    Outcomes o;
    m->ShowRewardedAd(o.Success(), o.Fail());
    for (int i = 0; i < 3; ++i) w.Step(1 / 60.f);
    if (c.end) {
      EXPECT_EQ(o.success + o.fail, 0) << "no outcome while the ad is on screen";
      ASSERT_TRUE(s.Close(*c.end));
    }
    // Whatever else arrives later (reloads that fail, closes) decides nothing more.
    s.SetFailing("secondary.load", true);
    // Both placements are loaded, the rewarded one too, because a late load failure there is the
    // event most easily taken for the outcome of the finished request.
    m->LoadVendraRewarded();
    m->LoadVendraInterstitial();
    for (int i = 0; i < 5; ++i) w.Step(1 / 60.f);
    EXPECT_EQ(o.success, c.success ? 1 : 0);
    EXPECT_EQ(o.fail, c.success ? 0 : 1);
    EXPECT_FALSE(m->successAction || m->failAction) << "both callbacks are cleared";
    EXPECT_FALSE(m->isAdRunning);
  }
}

TEST_F(MobAdsFullScreenTest, ALoadedRewardedAdThatCannotShowReportsFailure) {
  MobAdsNetwork* m = ReadyManager();
  m->ShowRewardedAd();  // on screen now: the loaded ad is spent
  Frames(1);
  Outcomes o;
  m->ShowRewardedAd(o.Success(), o.Fail());
  // The failure is reported within the call itself: no frame has been stepped since the request.
  EXPECT_EQ(o.fail, 1);
  net.Close(ShowEnd::Watched);
  EXPECT_EQ(o.success, 0) << "the earlier show was not this request's";
}

TEST_F(MobAdsFullScreenTest, OnlyEventsOfTheRewardedPlacementDecideASecondaryRequest) {
  // Set before the manager starts, so that no primary rewarded ad is at hand and the request goes
  // to the secondary network.
  net.SetFailing("rewarded.load", true);
  MobAdsNetwork* m = ReadyManager();
  Outcomes o;
  // Keeps the rewarded request undecided while the interstitial's load fails, so the two overlap.
  net.Hold("secondary.show");
  m->ShowRewardedAd(o.Success(), o.Fail());
  net.SetFailing("secondary.load", true);
  m->LoadVendraInterstitial();  // fails: another placement's load
  Frames(2);
  EXPECT_EQ(o.success + o.fail, 0);
  // Proves that the foreign failure did arrive; without it, the zero outcomes above could just
  // mean that nothing had happened yet.
  EXPECT_TRUE(log.Contains("VendraAds OnVendraAdsFailedToLoad"));
  net.Release("secondary.show");
  Frames(1);
  net.Close(ShowEnd::Watched);
  EXPECT_EQ(o.success, 1);
  EXPECT_EQ(o.fail, 0);
}

TEST_F(MobAdsFullScreenTest, ARewardedAdClosesAndIsReloaded) {
  MobAdsNetwork* m = ReadyManager();
  Outcomes o;
  m->ShowRewardedAd(o.Success(), o.Fail());
  Frames(1);
  EXPECT_TRUE(log.Contains("Rewarded opened."));
  EXPECT_TRUE(m->isAdRunning);
  int loads = Calls("primary rewarded.load");
  net.Close(ShowEnd::Watched);
  EXPECT_TRUE(log.Contains("Rewarded ad full screen content closed."));
  EXPECT_EQ(Calls("primary rewarded.load"), loads + 1);
  EXPECT_TRUE(m->isAdClosed);
  Frames(2);
  EXPECT_EQ(net.live().rewarded, 1);
  EXPECT_TRUE(m->rewardedAd->CanShowAd());
}

TEST_F(MobAdsFullScreenTest, TheRewardedShowWithoutCallbacksStillKeepsTheFlags) {
  MobAdsNetwork* m = ReadyManager();
  m->AppOpenRequired = true;
  // Start-up ran with app-open ads off, so one is loaded by hand. With an ad ready, it is the
  // running flag that keeps it from showing below.
  m->LoadAppOpenAd();
  Frames(2);
  m->ShowRewardedAd();
  Frames(1);
  EXPECT_TRUE(log.Contains("Rewarded opened."));
  EXPECT_TRUE(m->isAdRunning);
  log.Clear();
  world.SetAppPaused(false);  // a return to the game while the ad covers it
  EXPECT_FALSE(log.Contains("Showing app open ad.")) << "no app-open ad over a running one";
  net.Close(ShowEnd::Watched);
  EXPECT_FALSE(m->isAdRunning);
}

TEST_F(MobAdsFullScreenTest, TheAppOpenAdCycleAndTheReturnFromAClosedFullScreenAd) {
  net.consentStored = ConsentStatus::Obtained;
  MobAdsNetwork* m = MakeManager();
  // Set before the first frame, so that start-up itself loads the app-open ad.
  m->AppOpenRequired = true;
  Frames(10);
  EXPECT_TRUE(log.Contains("Loading the app open ad."));
  EXPECT_TRUE(log.Contains("App open ad loaded with response : scripted app-open"));
  ASSERT_TRUE(m->appOpenAd);

  world.SetAppPaused(true);
  world.SetAppPaused(false);
  EXPECT_TRUE(log.Contains("Showing app open ad."));
  Frames(1);
  EXPECT_TRUE(m->isAppOpenRunning);
  EXPECT_TRUE(log.Contains("App open ad full screen content opened."));
  EXPECT_TRUE(log.Contains("App open ad recorded an impression."));
  EXPECT_TRUE(log.Contains("App open ad paid 0 USD."));
  net.Click();
  EXPECT_TRUE(log.Contains("App open ad was clicked."));
  // "Loading the app open ad." is in the log from start-up; clearing it makes the check below
  // speak of the reload after the close.
  log.Clear();
  net.Close(ShowEnd::Watched);
  EXPECT_FALSE(m->isAppOpenRunning);
  EXPECT_TRUE(log.Contains("App open ad full screen content closed."));
  EXPECT_TRUE(log.Contains("Loading the app open ad."));
  EXPECT_FALSE(log.Contains("App open ad is not ready yet."))
      << "its own close does not ask for another";
  // Lets the reload finish: the last check of this test needs an app-open ad that is ready.
  Frames(2);

  // Back from a closed interstitial: no app-open ad; the return after that shows one.
  m->ShowInterstitial();
  Frames(1);
  log.Clear();
  net.Close(ShowEnd::Watched);  // the interstitial closes and the game comes back
  EXPECT_FALSE(log.Contains("Showing app open ad."));
  // The return that came with the close has used the flag up, which is why the next return is free
  // to show an ad.
  EXPECT_FALSE(m->isAdClosed);
  world.SetAppPaused(true);
  world.SetAppPaused(false);
  EXPECT_TRUE(log.Contains("Showing app open ad."));
}

TEST_F(MobAdsFullScreenTest, WithoutALoadedAppOpenAdTheReturnOnlyLogs) {
  net.SetFailing("app-open.load", true);
  net.consentStored = ConsentStatus::Obtained;
  MobAdsNetwork* m = MakeManager();
  m->AppOpenRequired = true;
  Frames(10);
  EXPECT_TRUE(log.ContainsError("app open ad failed to load an ad with error : No fill."));
  world.SetAppPaused(true);
  world.SetAppPaused(false);
  EXPECT_TRUE(log.Contains("App open ad is not ready yet."));
  // The return stops at the log line and does not send an empty show request to the network.
  EXPECT_EQ(Calls("primary app-open.show"), 0);
}

TEST_F(MobAdsFullScreenTest, ASecondaryShowAskedSetsTheClosedFlagEvenIfItFails) {
  net.SetFailing("interstitial.load", true);
  MobAdsNetwork* m = ReadyManager();
  // Set after start-up, so no app-open ad is loaded. A return that got as far as the app-open ad
  // would log "not ready yet", and the last check relies on that line being absent.
  m->AppOpenRequired = true;
  net.SetFailing("secondary.show", true);
  m->ShowInterstitial();
  Frames(2);
  EXPECT_TRUE(log.Contains("VendraAds OnVendraAdsShowFailure"));
  EXPECT_TRUE(m->isAdClosed);
  world.SetAppPaused(false);
  EXPECT_FALSE(m->isAdClosed) << "the next return consumes it";
  EXPECT_FALSE(log.Contains("App open ad is not ready yet."));
}

}  // namespace
}  // namespace pt::testing
