// MobAdsNetwork: the game's one ad manager. It lives on an object of the main menu that
// survives every scene load (a later copy removes itself), gathers consent first, then
// starts the primary network (banners, interstitial, rewarded, app-open) and the secondary
// one (interstitial and rewarded placements, the fallback). Nothing is requested while the
// consent controller does not allow ads. Banners: mob_ads_network_banners.cpp; full-screen
// ads and the secondary network's callbacks: mob_ads_network_full_screen.cpp.
//   MobAdsNetwork::instance->ShowBanner();   MobAdsNetwork::instance->ShowInterstitial();
//   MobAdsNetwork::instance->ShowRewardedAd([] { grant(); }, [] { /* nothing */ });
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/consent_controller.h"
#include "platform/ads/primary_ad_network.h"
#include "platform/ads/secondary_ad_network.h"
#include "platform/scene/component.h"

namespace pt {

enum class AdSizes { Banner = 0, SmartBanner = 1 };
enum class BannerStatus { Show = 0, Hide = 1 };

class MobAdsNetwork : public Behaviour {
  PT_COMPONENT(MobAdsNetwork, Behaviour)

  MobAdsNetwork();
  ~MobAdsNetwork() override;

  /// The live ad manager: the first one created in the run.
  static inline Ref<MobAdsNetwork> instance;

  // ---- set by code ----
  std::shared_ptr<InterstitialAd> interstitial1;
  std::shared_ptr<BannerView> bannerView;
  std::shared_ptr<BannerView> customBannerView;
  std::shared_ptr<RewardedAd> rewardedAd;
  std::shared_ptr<AppOpenAd> appOpenAd;

  // ---- scene values ----
  /// The primary network's consent controller; required (without it no ad is requested).
  Ref<ConsentController> _consentController;
  /// The game's store package identifier, for RateUs.
  std::string PackageName;
  /// The secondary network runs in test mode.
  bool TestMode = true;
  /// The secondary network's game identifier.
  std::string VendraIdAndroid;
  /// Copied from VendraIdAndroid at each initialisation.
  std::string _gameId;
  std::string RewardedPlacementId;
  std::string InterstitialPlacementId;
  AdSizes _bannerType = AdSizes::Banner;
  AdPosition _bannerPosition = AdPosition::Bottom;
  /// Last requested visibility of the main banner; applies when its view finishes loading.
  BannerStatus statusOfBanner = BannerStatus::Show;
  std::string Primo_Banner;
  AdPosition _customBannerPosition = AdPosition::TopRight;
  BannerStatus statusOfCustomBanner = BannerStatus::Show;
  std::string Primo_Custom_Banner;
  std::string Primo_Interstitial1;
  std::string Primo_Rewarded;
  /// App-open ads on return to the foreground. Off in the shipped game (a family game may
  /// not show them); scenes for tests may switch it on.
  bool AppOpenRequired = false;
  std::string PrimoAppOpen;
  /// Fewest seconds (real time) from one full-screen ad on screen to the next interstitial
  /// the loading screen asks for; a request inside the gap is skipped as if no ad were
  /// loaded. 0: every pass asks.
  float interstitialMinGapSeconds = 0;
  /// The first pass through the loading screen in a run (before the child has played)
  /// asks for no interstitial.
  bool noInterstitialOnFirstPass = false;
  /// A pass through the loading screen on an elevator ride asks for no interstitial.
  bool noInterstitialOnRide = false;

  // ---- full-screen state ----
  bool isAdRunning = false;
  bool isAdClosed = false;
  bool isAppOpenRunning = false;
  bool isRewardedAdLoaded = false;
  /// The current rewarded request's callbacks; both cleared once it has its one outcome.
  std::function<void()> successAction;
  std::function<void()> failAction;

  // ---- start-up (mob_ads_network.cpp) ----
  void InitializeConsentBasedAds();
  void InitializePrimoAdsConsent();
  /// Starts both networks; does nothing while the consent controller does not allow ads.
  void InitializeAds();
  void InitComplete(const InitializationStatus& initstatus);
  AdRequest CreateAdRequest() const;
  /// Opens the store page of the game, behind the grown-ups' gate.
  void RateUs();
  void OnInitializationComplete();
  void OnInitializationFailed(SecondaryInitializationError error, const std::string& message);
  /// True when the consent controller allows ad requests now.
  bool AdsAllowed() const;
  /// The parent's stored choice allows ads (what the parents' corner shows).
  bool AdsChosen() const;
  /// The parent gives (true) or withdraws (false) the ad choice. Withdrawing stops every
  /// ad request at once and destroys the live ads; giving starts the networks as consent
  /// gathering does.
  void SetAdsChoice(bool allow);
  /// Destroys every live ad and drops the loads still on their way.
  void StopAds();

  // ---- the loading screen's interstitial (mob_ads_full_screen.cpp) ----
  /// Whether the loading screen's pass may ask for its interstitial: ads are allowed and
  /// neither the first-pass, the ride nor the gap rule holds it back.
  bool LoadingInterstitialWanted(bool firstPass, bool ride) const;
  /// The loading screen's request: ShowInterstitial, or nothing (one information line) when
  /// a rule holds it back.
  void ShowLoadingInterstitial(bool firstPass, bool ride);

  // ---- banners (mob_ads_network_banners.cpp) ----
  void ShowBanner();
  void HideBanner();
  void ShowCustomBanner();
  void HideCustomBanner();
  void RequestBanner();
  void RequestCustomBanner();
  void BannerAdLoaded();
  void CustomBannerAdLoaded();
  void RemoveBanner();

  // ---- full-screen ads (mob_ads_network_full_screen.cpp) ----
  void RequestInterstitial1();
  void CheckinterstitialStatus(const std::shared_ptr<InterstitialAd>& interstitial);
  void ShowInterstitial();
  void CreateAndLoadRewardedAd();
  void CheckRewardAdStatus(const std::shared_ptr<RewardedAd>& rewardedad);
  /// Exactly one of the two is called, once, for this request.
  void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
  void ShowRewardedAd();
  void LoadAppOpenAd();
  void ShowAppOpenAd();
  void RegisterEventHandlers(const std::shared_ptr<AppOpenAd>& ad);
  void LoadVendraInterstitial();
  void LoadVendraRewarded();
  void ShowVendraInterstitial();
  void ShowVendraRewarded();
  void OnVendraAdsAdLoaded(const std::string& placementId);
  void OnVendraAdsFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                               const std::string& message);
  void OnVendraAdsShowStart(const std::string& placementId);
  void OnVendraAdsShowClick(const std::string& placementId);
  void OnVendraAdsShowFailure(const std::string& placementId, SecondaryShowError error,
                              const std::string& message);
  void OnVendraAdsShowComplete(const std::string& placementId,
                               SecondaryShowCompletionState showCompletionState);

  static void ResetStatics();

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnAppPause(bool pause) override;

 private:
  class Listener;
  enum class RewardedServer { None, Primary, Secondary };

  PrimaryAdNetwork& primary() const;
  SecondaryAdNetwork& secondary() const;
  /// The manager as the secondary network's listener (weak: dropped when it is gone).
  std::weak_ptr<SecondaryLoadListener> LoadListener() const;
  std::weak_ptr<SecondaryShowListener> ShowListener() const;
  /// Ends the current rewarded request with its one outcome and clears both callbacks.
  void FinishRewarded(bool success);
  void OnInterstitialLoaded(std::shared_ptr<InterstitialAd> ad, const AdError* error);
  /// A full-screen ad came on screen now (starts the interstitial gap).
  void NoteFullScreenShown();
  void OnRewardedLoaded(std::shared_ptr<RewardedAd> ad, const AdError* error);

  std::shared_ptr<Listener> listener_;
  RewardedServer rewardedServer_ = RewardedServer::None;
  // Numbers of the newest load of each format; an older load's ad is dropped on arrival.
  int interstitialRequest_ = 0, rewardedRequest_ = 0, appOpenRequest_ = 0;
  // The ads whose opened and failed handlers are attached (once per ad). Weak, so that a
  // new ad made where an old one lay in memory is not taken for it.
  std::weak_ptr<InterstitialAd> checkedInterstitial_;
  std::weak_ptr<RewardedAd> checkedRewarded_;
  // When the last full-screen ad came on screen (real seconds), if one did in this run.
  double lastFullScreenAt_ = 0;
  bool fullScreenShown_ = false;
};

}  // namespace pt
