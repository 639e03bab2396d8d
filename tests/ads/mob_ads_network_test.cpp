/*
 * Checks when the manager starts the ad networks and what it asks of them: by stored and gathered
 * consent, after errors, with a second manager and without a consent controller. The scripted
 * networks record their calls in order, so a test can compare counts, positions and wording.
 * Consent stored on the device allows one initialisation at start-up, and the answer from
 * gathering can bring another, so the tests also check that repeated initialisations do not pile
 * up ads. Cases in a loop use a world of their own and reset the game's statics first.
 */
#include "ads_test.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "play/parental_gate.h"

namespace pt::testing {
namespace {

using MobAdsStartTest = AdsTest;

// Where each initialisation comes from, by what the device has stored and what gathering finds.
struct StartCase {
  const char* name;
  ConsentStatus stored;
  ConsentStatus region;
  bool formAccepts;
  int initsAtStart;  // before gathering has answered
  int initsInAll;
};

// Holding the gathering splits each case in two. In "later run, obtained", the stored status gives
// 1 initialisation while the gathering waits, and its release brings the total to 2. In "first
// run, required, accepted", it is 0 before and 1 after.
TEST_F(MobAdsStartTest, InitialisesAsSoonAsConsentAllowsAndNotBefore) {
  const StartCase cases[] = {
      {"first run, not required", ConsentStatus::Unknown, ConsentStatus::NotRequired, true, 0, 1},
      {"later run, not required", ConsentStatus::NotRequired, ConsentStatus::NotRequired, true, 1,
       2},
      {"later run, obtained", ConsentStatus::Obtained, ConsentStatus::Required, true, 1, 2},
      {"first run, required, accepted", ConsentStatus::Unknown, ConsentStatus::Required, true, 0,
       1},
      {"first run, required, refused", ConsentStatus::Unknown, ConsentStatus::Required, false, 0,
       0},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameStatics::ResetAll();
    World w;
    auto& s = *w.Get<AdNetworks>().scripted();
    s.consentStored = c.stored;
    s.consentRegion = c.region;
    s.formAccepts = c.formAccepts;
    // Has to be held before the first step, or the gathering could answer before the first count
    // is read.
    s.Hold("consent.gather");
    AddManager(w);
    for (int i = 0; i < 5; ++i) w.Step(1 / 60.f);
    EXPECT_EQ(s.CountCalls("primary initialize"), c.initsAtStart);
    s.Release("consent.gather");
    for (int i = 0; i < 10; ++i) w.Step(1 / 60.f);
    EXPECT_EQ(s.CountCalls("primary initialize"), c.initsInAll);
    // The form is due where the region requires consent and none is stored as obtained, which is
    // true of the two "first run, required" rows.
    EXPECT_EQ(s.CountCalls("primary consent.form"),
              c.region == ConsentStatus::Required && c.stored != ConsentStatus::Obtained ? 1 : 0);
    // The secondary network starts once, whatever the number of primary initialisations.
    EXPECT_EQ(s.CountCalls("secondary initialize"), c.initsInAll > 0 ? 1 : 0);
    if (c.initsInAll == 0) {
      EXPECT_EQ(s.calls().size(), 2u) << "only the gathering and the form";
    } else {
      LiveAds live = s.live();
      // Two stays right after two initialisations as well, since each new banner request replaces
      // the view it finds.
      EXPECT_EQ(live.banners, 2);
      EXPECT_EQ(live.interstitials, 1);
      EXPECT_EQ(live.rewarded, 1);
      EXPECT_EQ(live.appOpen, 0) << "app-open ads are off unless a scene asks for them";
    }
  }
}

TEST_F(MobAdsStartTest, AFirstRunInitialisesAfterGatheringAndLogsEachStep) {
  MobAdsNetwork* m = MakeManager();
  Frames(10);
  const auto& calls = net.calls();
  // The fixed positions read below exist only if there are at least four calls, so the test stops
  // here otherwise.
  ASSERT_GE(calls.size(), 4u);
  EXPECT_EQ(calls[0], "primary consent.gather");
  EXPECT_EQ(calls[1], "primary events-on-main-thread on");
  EXPECT_EQ(calls[2], "primary initialize");
  // The game id comes from VendraIdAndroid, which AddManager fills in while the object is
  // inactive, before start-up can read it.
  EXPECT_EQ(calls[3], "secondary initialize game=game-1 test-mode");
  EXPECT_EQ(m->_gameId, "game-1");
  EXPECT_TRUE(log.Contains("Consent information updated."));
  EXPECT_EQ(log.Count("VendraAds OnInitializationComplete"), 1);
  EXPECT_EQ(log.Count("Interstitial ad1 loaded with response : "), 1);
  EXPECT_EQ(log.Count("Rewarded ad loaded with response : "), 1);
  EXPECT_TRUE(m->isRewardedAdLoaded);
  // Both placements of the secondary network are loaded at its start.
  EXPECT_EQ(Calls("secondary load placement=interstitialAndroid"), 1);
  EXPECT_EQ(Calls("secondary load placement=rewardedAndroid"), 1);
  EXPECT_EQ(log.Count("VendraAds OnVendraAdsAdLoaded"), 2);
}

TEST_F(MobAdsStartTest, EveryAdRequestSaysItsAudienceIsChildren) {
  MobAdsNetwork* m = ReadyManager();
  // Turned on after start-up, so the two initialisations load no app-open ad and the explicit load
  // below adds exactly one.
  m->AppOpenRequired = true;
  m->LoadAppOpenAd();
  Frames(2);
  int loads = 0;
  for (const std::string& c : net.calls()) {
    if (c.starts_with("primary") && c.find(".load ") != std::string::npos) {
      ++loads;
      EXPECT_TRUE(c.ends_with(" child-directed under-age max-rating=G")) << c;
    }
  }
  // The four are the two banners, the interstitial and the rewarded ad, which makes 9 loads in
  // all. The count also keeps the loop from passing with nothing matched.
  EXPECT_EQ(loads, 2 * 4 + 1) << "two initialisations of four loads, and the app-open load";
}

TEST_F(MobAdsStartTest, RefusedConsentRequestsNothingEvenThroughThePolicyOverlayOrTheScreens) {
  net.consentRegion = ConsentStatus::Required;
  net.formAccepts = false;
  MobAdsNetwork* m = MakeManager();
  Frames(10);
  // Drops the gathering and the form, so that the empty list below speaks of the requests that
  // follow.
  net.ClearCalls();
  Outcomes rewarded;
  m->InitializeAds();  // the policy overlay's acceptance
  m->ShowBanner();
  m->ShowCustomBanner();
  m->ShowInterstitial();
  m->ShowRewardedAd(rewarded.Success(), rewarded.Fail());
  m->ShowRewardedAd();
  // The hides come after the shows, so Hide is the status each banner is left with and the one a
  // later initialisation must apply.
  m->HideBanner();
  m->HideCustomBanner();
  Frames(10);
  // front() on an empty list would be undefined, but the message is evaluated only when the check
  // fails, and then there is a call to print.
  EXPECT_TRUE(net.calls().empty()) << net.calls().front();
  EXPECT_FALSE(m->bannerView);
  EXPECT_EQ(m->statusOfBanner, BannerStatus::Hide);
  EXPECT_EQ(m->statusOfCustomBanner, BannerStatus::Hide);
  // The request with callbacks fails exactly once; the one without callbacks after it must not
  // report to them again.
  EXPECT_EQ(rewarded.fail, 1);
  EXPECT_EQ(rewarded.success, 0);
  EXPECT_FALSE(m->successAction || m->failAction);

  // Consent given later (a form in a later gathering): the remembered statuses apply.
  net.consentStored = ConsentStatus::Obtained;
  m->InitializeAds();
  Frames(10);
  EXPECT_EQ(Calls("primary initialize"), 1);
  EXPECT_EQ(Calls("primary banner.show"), 0);
  EXPECT_GE(Calls("primary banner.hide"), 2);
}

TEST_F(MobAdsStartTest, AGatheringErrorIsLoggedAndStoredAndAdsThenFollowTheStoredStatus) {
  for (ConsentStatus stored : {ConsentStatus::Unknown, ConsentStatus::Obtained}) {
    SCOPED_TRACE(ConsentStatusName(stored));
    GameStatics::ResetAll();
    World w;
    LogCapture lines;
    auto& s = *w.Get<AdNetworks>().scripted();
    s.consentStored = stored;
    s.gatherError = "offline";
    // Any value other than 0 will do: the 0 read back must then have been written by the error
    // path, and the default of -1 would give away a missing key.
    w.Get<Preferences>().SetInt("Consent", 7);
    AddManager(w);
    for (int i = 0; i < 10; ++i) w.Step(1 / 60.f);
    EXPECT_TRUE(lines.ContainsError("Failed to gather consent with error: offline"));
    EXPECT_EQ(w.Get<Preferences>().GetInt("Consent", -1), 0);
    // With Obtained stored, one initialisation comes at start-up and one after the failed
    // gathering; with Unknown, neither is allowed.
    EXPECT_EQ(s.CountCalls("primary initialize"), stored == ConsentStatus::Obtained ? 2 : 0);
  }
}

TEST_F(MobAdsStartTest, ThreeInitialisationsLeaveOneOfEachAdEvenWhenLoadsOverlap) {
  net.consentStored = ConsentStatus::Obtained;
  // Held loads stay open through all three initialisations, so three requests of a kind are under
  // way together when they are released.
  for (const char* kind : {"banner.load", "interstitial.load", "rewarded.load"}) net.Hold(kind);
  MobAdsNetwork* m = MakeManager();
  Frames(10);
  m->InitializeAds();  // the third one: the policy overlay
  Frames(10);
  EXPECT_EQ(Calls("primary initialize"), 3);
  EXPECT_EQ(Calls("primary interstitial.load"), 3);
  for (const char* kind : {"banner.load", "interstitial.load", "rewarded.load"}) net.Release(kind);
  Frames(5);
  LiveAds live = net.live();
  EXPECT_EQ(live.banners, 2);
  EXPECT_EQ(live.interstitials, 1);
  EXPECT_EQ(live.rewarded, 1);
  // Three loads were asked for, but only one may be taken over by the manager and logged.
  EXPECT_EQ(log.Count("Interstitial ad1 loaded with response : "), 1);
  EXPECT_EQ(Calls("secondary initialize"), 1);
}

TEST_F(MobAdsStartTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsAds) {
  MobAdsNetwork* first = ReadyManager();
  // A mark on the first manager: if the second one touched its state, the check after the frames
  // would show it.
  first->isAdClosed = true;
  EXPECT_TRUE(first->sceneObject().persistent());
  int callsBefore = static_cast<int>(net.calls().size());
  // The new manager has not started yet, so its object can still be referenced here; the Ref reads
  // as empty once the object is gone.
  Ref<SceneObject> second(&MakeManager("AdsManagerAgain")->sceneObject());
  Frames(5);
  EXPECT_FALSE(second);
  EXPECT_EQ(MobAdsNetwork::instance.get(), first);
  EXPECT_TRUE(first->isAdClosed);
  EXPECT_TRUE(first->interstitial1);
  EXPECT_EQ(static_cast<int>(net.calls().size()), callsBefore) << "the copy started nothing";
}

TEST_F(MobAdsStartTest, WithoutAConsentControllerTheSceneIsNamedAndNothingIsRequested) {
  MakeManager("Menu/Ads", false);
  Frames(5);
  EXPECT_TRUE(log.ContainsError("_consentController is not set"));
  EXPECT_TRUE(net.calls().empty());
}

TEST_F(MobAdsStartTest, RateUsOpensTheStorePageOfThePackageBehindTheGate) {
  MobAdsNetwork* m = MakeManager();
  auto* device = world.Get<Device>().recording();
  for (const char* package : {"", "org.example.playtown"}) {
    m->PackageName = package;
    m->RateUs();
    ASSERT_TRUE(ParentalGate::instance) << "the store waits for a grown-up";
    EXPECT_TRUE(device->urls.empty());
    // Closing the gate without passing it must open nothing, and it lets the next round bring up a
    // gate of its own.
    ParentalGate::instance->Close();
  }
  ParentalGate::grownUpHere = true;  // as in the parents' corner, past the gate
  // PackageName still holds the last value of the loop, so the first address ends in
  // org.example.playtown and the second, after the clearing, in nothing.
  m->RateUs();
  m->PackageName = "";
  m->RateUs();
  ASSERT_EQ(device->urls.size(), 2u);
  EXPECT_EQ(device->urls[0], "market://details?id=org.example.playtown");
  EXPECT_EQ(device->urls[1], "market://details?id=");
}

TEST_F(MobAdsStartTest, AFailedSecondaryStartIsLoggedAndLoadsNothingThere) {
  net.SetFailing("secondary.init", true);
  MakeManager();
  Frames(10);
  EXPECT_EQ(log.Count("VendraAds OnInitializationFailed"), 1);
  // The prefix names no placement, so this covers the interstitial and the rewarded load alike.
  EXPECT_EQ(Calls("secondary load"), 0);
  EXPECT_FALSE(net.secondaryInitialized());
}

}  // namespace
}  // namespace pt::testing
