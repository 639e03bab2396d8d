// The full-screen formats of MobAdsNetwork: the interstitial and the rewarded ad with the
// secondary network as fallback, the app-open ad of the primary network alone, and the
// secondary network's callbacks. The ad callbacks keep isAdRunning, isAdClosed and
// isAppOpenRunning up to date for the resume rule. A rewarded request gets exactly one
// outcome (success or failure), after which both of its callbacks are cleared.
// [scenario log lines] every LogInfo / LogError text in this file is matched by simulator
// scenarios and tests: keep the texts as they are.

#include "ads/mob_ads_network.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/log.h"

namespace pt {

namespace {
// A load can end with neither an ad nor an error, so a null pointer still gives a readable text
// for the log line.
std::string ErrorText(const AdError* e) {
  return e ? e->message : std::string("no ad");
}
}  // namespace

// ---- interstitial ----

void MobAdsNetwork::RequestInterstitial1() {
  if (!AdsAllowed()) return;
  // From here until the new load arrives the slot is empty, so a ShowInterstitial in between takes
  // the secondary network path.
  if (interstitial1) {
    interstitial1->Destroy();
    interstitial1.reset();
  }
  // Only the newest request's ad is kept: an older one still loading is dropped when it
  // arrives, so repeated requests leave one interstitial.
  int request = ++interstitialRequest_;
  Ref<MobAdsNetwork> self(this);
  primary().LoadInterstitial(
      Primo_Interstitial1, CreateAdRequest(),
      [self, request](std::shared_ptr<InterstitialAd> ad, const AdError* error) {
        // Two quick calls take the numbers 1 and 2; when load 1 arrives, 1 differs from the
        // current 2 and its ad is destroyed unused. The arriving ad is owned by nobody else yet,
        // so it has to be destroyed here, also when the manager is gone.
        if (!self || request != self->interstitialRequest_) {
          if (ad) ad->Destroy();
          return;
        }
        self->OnInterstitialLoaded(std::move(ad), error);
      });
}

// Reached only for the newest request. On failure interstitial1 stays empty and no retry is
// started here; the next ShowInterstitial asks again.
void MobAdsNetwork::OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, const AdError* error) {
  if (!ad || error) {
    isAdRunning = false;
    LogError("interstitial ad1 failed to load an ad with error : " + ErrorText(error));
    return;
  }
  LogInfo("Interstitial ad1 loaded with response : ");
  interstitial1 = ad;
  Ref<MobAdsNetwork> self(this);
  // The closed handler is attached at load, once per ad, while the opened and failed ones wait for
  // CheckinterstitialStatus. It captures the manager but not the ad, since an ad held by its own
  // event would keep itself alive.
  ad->OnAdFullScreenContentClosed.Subscribe([self] {
    if (!self) return;
    LogInfo("Interstitial ad1 full screen content closed.");
    // The ad just closed is normally still in interstitial1, so while ads are allowed this
    // destroys it and loads the one for the next show.
    self->RequestInterstitial1();
    self->isAdRunning = false;
    self->isAdClosed = true;
  });
}

// Called right before each show. The same ad may be offered for showing more than once, and a
// second subscription would run every handler twice. An expired weak pointer locks to null, which
// never equals the non-null ad tested here, so a new ad gets its handlers.
void MobAdsNetwork::CheckinterstitialStatus(const std::shared_ptr<InterstitialAd>& interstitial) {
  if (!interstitial || checkedInterstitial_.lock() == interstitial) return;  // once per ad
  checkedInterstitial_ = interstitial;
  Ref<MobAdsNetwork> self(this);
  interstitial->OnAdFullScreenContentOpened.Subscribe([self] {
    if (!self) return;
    self->isAdRunning = true;
    self->NoteFullScreenShown();
    LogInfo("Interstitial opened.");
  });
  interstitial->OnAdFullScreenContentFailed.Subscribe([self](const AdError& e) {
    if (!self) return;
    self->isAdRunning = false;
    LogError("Interstitial failed with error : " + e.message);
  });
}

// Tries the primary ad first. Without one it shows through the secondary network if that has
// started, or asks it for a load if not; both of these paths then go on to request a new primary
// ad. After a primary show the reload comes from the closed handler instead.
void MobAdsNetwork::ShowInterstitial() {
  if (!AdsAllowed()) return;
  if (interstitial1 && interstitial1->CanShowAd()) {
    CheckinterstitialStatus(interstitial1);
    interstitial1->Show();
    return;
  }
  if (secondary().IsInitialized()) {
    // Set ahead of the show here, whereas a primary ad sets it when it closes.
    isAdClosed = true;
    secondary().Show(InterstitialPlacementId, ShowListener());
  } else {
    LoadVendraInterstitial();
  }
  RequestInterstitial1();
}

// Called when any of the formats opens, on either network, so a rewarded or app-open ad also
// delays the next loading screen interstitial. The gap runs from opening, not closing, and
// unscaled time keeps it counting while game time is slowed or stopped.
void MobAdsNetwork::NoteFullScreenShown() {
  lastFullScreenAt_ = world().time().unscaledTime;
  fullScreenShown_ = true;
}

// Only answers the question: it changes no state and does not look at whether an ad is loaded.
bool MobAdsNetwork::LoadingInterstitialWanted(bool firstPass, bool ride) const {
  if (!AdsAllowed()) return false;
  if (firstPass && noInterstitialOnFirstPass) return false;
  if (ride && noInterstitialOnRide) return false;
  // With a gap of 60 and the last ad opened at 100, a pass at 130 is held back (30 < 60) and one
  // at 160 is let through (60 is not less than 60). fullScreenShown_ is needed because
  // lastFullScreenAt_ starts at 0: without it a pass at 20 would count as 20 seconds after an ad
  // that never ran.
  if (interstitialMinGapSeconds > 0 && fullScreenShown_ &&
      world().time().unscaledTime - lastFullScreenAt_ < interstitialMinGapSeconds)
    return false;
  return true;
}

void MobAdsNetwork::ShowLoadingInterstitial(bool firstPass, bool ride) {
  // Without consent ShowInterstitial does nothing of itself, quietly.
  if (!AdsAllowed() || LoadingInterstitialWanted(firstPass, ride)) {
    ShowInterstitial();
    return;
  }
  // Held back: the pass goes on as if no ad were loaded, and nothing is asked for.
  const char* why = firstPass && noInterstitialOnFirstPass ? "the first pass of the run"
                    : ride && noInterstitialOnRide         ? "an elevator ride"
                                                           : "too soon after the last one";
  // The reasons are tested in the same order as in LoadingInterstitialWanted, so a first pass that
  // is also a ride names the first pass. The gap is the reason left over, which holds only because
  // missing consent was handled above. A new rule there needs its own text here.
  LogInfo(std::string("Interstitial skipped: ") + why + ".");
}

// ---- rewarded ----

void MobAdsNetwork::CreateAndLoadRewardedAd() {
  if (!AdsAllowed()) return;
  // isRewardedAdLoaded keeps its old value during the reload, so it says nothing alone;
  // ShowRewardedAd tests the pointer together with it.
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd.reset();
  }
  int request = ++rewardedRequest_;
  Ref<MobAdsNetwork> self(this);
  primary().LoadRewarded(Primo_Rewarded, CreateAdRequest(),
                         [self, request](std::shared_ptr<RewardedAd> ad, const AdError* error) {
                           if (!self || request != self->rewardedRequest_) {
                             if (ad) ad->Destroy();
                             return;
                           }
                           self->OnRewardedLoaded(std::move(ad), error);
                         });
}

void MobAdsNetwork::OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error) {
  if (ad && !error) {
    LogInfo("Rewarded ad loaded with response : ");
    rewardedAd = ad;
    isRewardedAdLoaded = true;
    Ref<MobAdsNetwork> self(this);
    // After an earned reward FinishRewarded has already set rewardedServer_ to None, so the close
    // that follows reports no failure and only reloads. Attached at load, this covers both forms
    // of ShowRewardedAd.
    ad->OnAdFullScreenContentClosed.Subscribe([self] {
      if (!self) return;
      // Closed before the reward was earned: the request fails.
      if (self->rewardedServer_ == RewardedServer::Primary) self->FinishRewarded(false);
      self->CreateAndLoadRewardedAd();
      LogInfo("Rewarded ad full screen content closed.");
      self->isAdRunning = false;
      self->isAdClosed = true;
    });
    return;
  }
  isAdRunning = false;
  LogError("Rewarded ad failed to load an ad with error : " + ErrorText(error));
  isRewardedAdLoaded = false;
}

void MobAdsNetwork::CheckRewardAdStatus(const std::shared_ptr<RewardedAd>& rewardedad) {
  if (!rewardedad || checkedRewarded_.lock() == rewardedad) return;  // once per ad
  checkedRewarded_ = rewardedad;
  Ref<MobAdsNetwork> self(this);
  rewardedad->OnAdFullScreenContentOpened.Subscribe([self] {
    if (!self) return;
    self->isAdRunning = true;
    self->NoteFullScreenShown();
    LogInfo("Rewarded opened.");
  });
  // An ad that cannot open earns no reward, so the waiting request ends here. For a show without
  // callbacks rewardedServer_ is normally None and only the flag and the log change.
  rewardedad->OnAdFullScreenContentFailed.Subscribe([self](const AdError& e) {
    if (!self) return;
    self->isAdRunning = false;
    LogError("Rewarded failed  with error : " + e.message);
    if (self->rewardedServer_ == RewardedServer::Primary) self->FinishRewarded(false);
  });
}

// Both callbacks move to locals and the state is cleared before either runs, so a callback may
// start another rewarded request at once without its new callbacks being wiped. The explicit
// nullptr is needed because a moved-from std::function has an unspecified value. An empty callback
// is skipped.
void MobAdsNetwork::FinishRewarded(bool success) {
  std::function<void()> s = std::move(successAction);
  std::function<void()> f = std::move(failAction);
  successAction = nullptr;
  failAction = nullptr;
  rewardedServer_ = RewardedServer::None;
  if (success) {
    if (s) s();
  } else if (f) {
    f();
  }
}

// An outstanding request must end before the new callbacks are stored, or its own would be
// overwritten unheard. Fail may run before this method returns, so callers should have their state
// ready first.
void MobAdsNetwork::ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail) {
  // A request still waiting for its outcome ends now, so that it still gets exactly one.
  if (rewardedServer_ != RewardedServer::None) FinishRewarded(false);
  successAction = std::move(Success);
  failAction = std::move(Fail);
  if (!AdsAllowed()) {
    FinishRewarded(false);
    return;
  }
  if (rewardedAd && isRewardedAdLoaded) {
    CheckRewardAdStatus(rewardedAd);
    if (!rewardedAd->CanShowAd()) {
      FinishRewarded(false);
      return;
    }
    // Set before Show, because the reward, closed and failed handlers accept an outcome only while
    // this says Primary.
    rewardedServer_ = RewardedServer::Primary;
    Ref<MobAdsNetwork> self(this);
    rewardedAd->Show([self](const Reward&) {
      // If the close came first, the request has already failed and rewardedServer_ is None, so a
      // late reward is ignored.
      if (self && self->rewardedServer_ == RewardedServer::Primary) self->FinishRewarded(true);
    });
    return;
  }
  if (secondary().IsInitialized()) {
    isAdClosed = true;
    // Set before Show for the same reason: the secondary callbacks end the request only while this
    // says Secondary.
    rewardedServer_ = RewardedServer::Secondary;
    secondary().Show(RewardedPlacementId, ShowListener());
    return;
  }
  // Nothing can be shown now, so this request fails at once; the two loads after it serve a later
  // one.
  FinishRewarded(false);
  LoadVendraRewarded();
  CreateAndLoadRewardedAd();
}

// The form without callbacks: it leaves rewardedServer_ alone and drops the reward. With no ad
// ready it only starts a load and shows nothing when that arrives.
void MobAdsNetwork::ShowRewardedAd() {
  if (!AdsAllowed()) return;
  if (rewardedAd && rewardedAd->CanShowAd()) {
    // The same handlers as a request with callbacks: the flags must see this ad too.
    CheckRewardAdStatus(rewardedAd);
    rewardedAd->Show([](const Reward&) {});
  } else {
    CreateAndLoadRewardedAd();
  }
}

// ---- app-open ----

void MobAdsNetwork::LoadAppOpenAd() {
  if (!AdsAllowed()) return;
  if (appOpenAd) {
    appOpenAd->Destroy();
    appOpenAd.reset();
  }
  LogInfo("Loading the app open ad.");
  int request = ++appOpenRequest_;
  Ref<MobAdsNetwork> self(this);
  primary().LoadAppOpen(
      PrimoAppOpen, CreateAdRequest(),
      [self, request](std::shared_ptr<AppOpenAd> ad, const AdError* error) {
        if (!self || request != self->appOpenRequest_) {
          if (ad) ad->Destroy();
          return;
        }
        if (!ad || error) {
          LogError("app open ad failed to load an ad with error : " + ErrorText(error));
          return;
        }
        LogInfo("App open ad loaded with response : " + ad->ResponseInfo());
        self->appOpenAd = ad;
        // Runs once per loaded ad, so no check against double subscription is needed as for the
        // other two formats.
        self->RegisterEventHandlers(ad);
      });
}

// With no ad ready this only logs: unlike ShowInterstitial it starts no load and has no fallback.
void MobAdsNetwork::ShowAppOpenAd() {
  if (appOpenAd && appOpenAd->CanShowAd()) {
    LogInfo("Showing app open ad.");
    appOpenAd->Show();
  } else {
    LogInfo("App open ad is not ready yet.");
  }
}

// App-open ads report through isAppOpenRunning and leave isAdRunning to the other formats.
void MobAdsNetwork::RegisterEventHandlers(const std::shared_ptr<AppOpenAd>& ad) {
  if (!ad) return;
  Ref<MobAdsNetwork> self(this);
  ad->OnAdPaid.Subscribe([](int64_t value, const std::string& currency) {
    LogInfo("App open ad paid " + std::to_string(value) + " " + currency + ".");
  });
  ad->OnAdImpressionRecorded.Subscribe([] { LogInfo("App open ad recorded an impression."); });
  ad->OnAdClicked.Subscribe([] { LogInfo("App open ad was clicked."); });
  ad->OnAdFullScreenContentOpened.Subscribe([self] {
    if (!self) return;
    self->isAppOpenRunning = true;
    self->NoteFullScreenShown();
    LogInfo("App open ad full screen content opened.");
  });
  ad->OnAdFullScreenContentClosed.Subscribe([self] {
    if (!self) return;
    self->isAppOpenRunning = false;
    // The return to the game that this close causes must not open the next app-open ad.
    self->isAdClosed = true;
    LogInfo("App open ad full screen content closed.");
    self->LoadAppOpenAd();
  });
  ad->OnAdFullScreenContentFailed.Subscribe([](const AdError& e) {
    LogError("App open ad failed to open full screen content with error : " + e.message);
  });
}

// ---- secondary network ----

void MobAdsNetwork::LoadVendraInterstitial() {
  if (AdsAllowed()) secondary().Load(InterstitialPlacementId, LoadListener());
}

void MobAdsNetwork::LoadVendraRewarded() {
  if (AdsAllowed()) secondary().Load(RewardedPlacementId, LoadListener());
}

// Goes straight to the secondary network, without trying or reloading the primary interstitial.
void MobAdsNetwork::ShowVendraInterstitial() {
  if (!AdsAllowed() || !secondary().IsInitialized()) return;
  isAdClosed = true;
  secondary().Show(InterstitialPlacementId, ShowListener());
}

// Hands over to ShowRewardedAd, which picks the network itself, so a primary ad that is held still
// comes before the secondary one.
void MobAdsNetwork::ShowVendraRewarded() {
  // The stored callbacks move to the new request: the old one must not end a second time.
  std::function<void()> s = std::move(successAction);
  std::function<void()> f = std::move(failAction);
  successAction = nullptr;
  failAction = nullptr;
  rewardedServer_ = RewardedServer::None;
  ShowRewardedAd(std::move(s), std::move(f));
}

void MobAdsNetwork::OnVendraAdsAdLoaded(const std::string& /*placementId*/) {
  LogInfo("VendraAds OnVendraAdsAdLoaded");
}

void MobAdsNetwork::OnVendraAdsFailedToLoad(const std::string& placementId,
                                            SecondaryLoadError /*error*/,
                                            const std::string& /*message*/) {
  // Both tests matter: a failed interstitial load must not end a rewarded request, nor may a
  // rewarded load failure end one that the primary network is serving.
  if (placementId == RewardedPlacementId && rewardedServer_ == RewardedServer::Secondary)
    FinishRewarded(false);
  LogInfo("VendraAds OnVendraAdsFailedToLoad");
}

// Serves both placements, so an interstitial and a rewarded ad set the same flag and start the
// same gap.
void MobAdsNetwork::OnVendraAdsShowStart(const std::string& /*placementId*/) {
  isAdRunning = true;
  NoteFullScreenShown();
  LogInfo("VendraAds OnVendraAdsShowStart");
}

void MobAdsNetwork::OnVendraAdsShowClick(const std::string& /*placementId*/) {
  LogInfo("VendraAds OnVendraAdsShowClick");
}

void MobAdsNetwork::OnVendraAdsShowFailure(const std::string& placementId,
                                           SecondaryShowError /*error*/,
                                           const std::string& /*message*/) {
  isAdRunning = false;
  if (placementId == RewardedPlacementId && rewardedServer_ == RewardedServer::Secondary)
    FinishRewarded(false);
  LogInfo("VendraAds OnVendraAdsShowFailure");
}

// Each finished show loads its own placement again for the next time. For the rewarded one,
// Completed calls the success callback and any other state the failure callback; the outcome is
// given before the reload, and the reload happens even if no request was waiting.
void MobAdsNetwork::OnVendraAdsShowComplete(const std::string& placementId,
                                            SecondaryShowCompletionState showCompletionState) {
  if (placementId == InterstitialPlacementId) {
    LoadVendraInterstitial();
  } else if (placementId == RewardedPlacementId) {
    // A skipped show earns nothing.
    if (rewardedServer_ == RewardedServer::Secondary)
      FinishRewarded(showCompletionState == SecondaryShowCompletionState::Completed);
    LoadVendraRewarded();
  }
  isAdRunning = false;
  isAdClosed = true;
  LogInfo("VendraAds OnVendraAdsShowComplete");
}

}  // namespace pt
