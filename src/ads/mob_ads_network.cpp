/*
 * Runs the game's ads over a primary and a secondary network, and lets nothing start until the
 * consent controller permits it. The first manager created becomes the shared instance, and its
 * start leads through the consent check to InitializeAds. From there the primary network's answer
 * starts a routine that requests its ads one frame later, while the secondary's answers come back
 * through a listener object. A parent's choice can start the same path again or stop it, which
 * destroys the held ads and outdates pending loads. Callbacks that may come late hold a checked or
 * weak reference, because the manager may be gone by then.
 */
#include "ads/mob_ads_network.h"

// [scenario log lines] every LogInfo / LogError text in this file is matched by simulator
// scenarios and tests: keep the texts as they are.

#include "platform/ads/ad_networks.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/world.h"
#include "play/game_statics.h"
#include "play/parent_texts.h"
#include "play/parental_gate.h"
#include "play/pref_keys.h"

namespace pt {

namespace {
// Shared by both position fields, so the ordinary and the custom banner accept the same names.
const std::vector<std::string> kPositions = {"Top",        "Bottom",      "TopLeft", "TopRight",
                                             "BottomLeft", "BottomRight", "Center"};
}  // namespace

// Scene files set fields by these quoted names, so a member can be renamed freely only if its
// string stays as it is.
PT_REFLECT(MobAdsNetwork) {
  t.Field("_consentController", &MobAdsNetwork::_consentController);
  t.Field("PackageName", &MobAdsNetwork::PackageName);
  t.Field("TestMode", &MobAdsNetwork::TestMode);
  t.Field("VendraIdAndroid", &MobAdsNetwork::VendraIdAndroid);
  t.Field("_gameId", &MobAdsNetwork::_gameId);
  t.Field("RewardedPlacementId", &MobAdsNetwork::RewardedPlacementId);
  t.Field("InterstitialPlacementId", &MobAdsNetwork::InterstitialPlacementId);
  t.Field("_bannerType", &MobAdsNetwork::_bannerType, {"Banner", "SmartBanner"});
  t.Field("_bannerPosition", &MobAdsNetwork::_bannerPosition, kPositions);
  t.Field("statusOfBanner", &MobAdsNetwork::statusOfBanner, {"Show", "Hide"});
  t.Field("Primo_Banner", &MobAdsNetwork::Primo_Banner);
  t.Field("_customBannerPosition", &MobAdsNetwork::_customBannerPosition, kPositions);
  t.Field("statusOfCustomBanner", &MobAdsNetwork::statusOfCustomBanner, {"Show", "Hide"});
  t.Field("Primo_Custom_Banner", &MobAdsNetwork::Primo_Custom_Banner);
  t.Field("Primo_Interstitial1", &MobAdsNetwork::Primo_Interstitial1);
  t.Field("Primo_Rewarded", &MobAdsNetwork::Primo_Rewarded);
  t.Field("AppOpenRequired", &MobAdsNetwork::AppOpenRequired);
  t.Field("PrimoAppOpen", &MobAdsNetwork::PrimoAppOpen);
  t.Field("interstitialMinGapSeconds", &MobAdsNetwork::interstitialMinGapSeconds);
  t.Field("noInterstitialOnFirstPass", &MobAdsNetwork::noInterstitialOnFirstPass);
  t.Field("noInterstitialOnRide", &MobAdsNetwork::noInterstitialOnRide);
  t.Field("isAdRunning", &MobAdsNetwork::isAdRunning);
  t.Field("isAdClosed", &MobAdsNetwork::isAdClosed);
  t.Field("isAppOpenRunning", &MobAdsNetwork::isAppOpenRunning);
  t.Field("isRewardedAdLoaded", &MobAdsNetwork::isRewardedAdLoaded);
  t.Method("InitializeAds", &MobAdsNetwork::InitializeAds);
  t.Method("RateUs", &MobAdsNetwork::RateUs);
  t.Method("ShowBanner", &MobAdsNetwork::ShowBanner);
  t.Method("HideBanner", &MobAdsNetwork::HideBanner);
  t.Method("ShowCustomBanner", &MobAdsNetwork::ShowCustomBanner);
  t.Method("HideCustomBanner", &MobAdsNetwork::HideCustomBanner);
  t.Method("RequestBanner", &MobAdsNetwork::RequestBanner);
  t.Method("RequestCustomBanner", &MobAdsNetwork::RequestCustomBanner);
  t.Method("RemoveBanner", &MobAdsNetwork::RemoveBanner);
  t.Method("RequestInterstitial1", &MobAdsNetwork::RequestInterstitial1);
  t.Method("ShowInterstitial", &MobAdsNetwork::ShowInterstitial);
  t.Method("CreateAndLoadRewardedAd", &MobAdsNetwork::CreateAndLoadRewardedAd);
  // The cast picks the overload without arguments, since the name alone does not say which one is
  // meant.
  t.Method("ShowRewardedAd",
           static_cast<void (MobAdsNetwork::*)()>(&MobAdsNetwork::ShowRewardedAd));
  t.Method("LoadAppOpenAd", &MobAdsNetwork::LoadAppOpenAd);
  t.Method("ShowAppOpenAd", &MobAdsNetwork::ShowAppOpenAd);
  t.Method("LoadVendraInterstitial", &MobAdsNetwork::LoadVendraInterstitial);
  t.Method("LoadVendraRewarded", &MobAdsNetwork::LoadVendraRewarded);
  t.Method("ShowVendraInterstitial", &MobAdsNetwork::ShowVendraInterstitial);
  t.Method("ShowVendraRewarded", &MobAdsNetwork::ShowVendraRewarded);
}

namespace {
// Registered outside the type's own registration: the reference's type is this type.
[[maybe_unused]] const bool g_registered =
    RegisterStatic("MobAdsNetwork.instance", &MobAdsNetwork::instance) &&
    GameStatics::Register(&MobAdsNetwork::ResetStatics);
}  // namespace

// The secondary network keeps weak pointers to its listeners; this one forwards to the
// manager and dies with it, so an answer that arrives after the manager is gone is dropped.
class MobAdsNetwork::Listener final : public SecondaryInitializationListener,
                                      public SecondaryLoadListener,
                                      public SecondaryShowListener {
 public:
  explicit Listener(MobAdsNetwork& m) : m_(m) {}
  void OnInitializationComplete() override { m_.OnInitializationComplete(); }
  void OnInitializationFailed(SecondaryInitializationError e, const std::string& msg) override {
    m_.OnInitializationFailed(e, msg);
  }
  void OnAdLoaded(const std::string& p) override { m_.OnVendraAdsAdLoaded(p); }
  void OnAdFailedToLoad(const std::string& p, SecondaryLoadError e,
                        const std::string& msg) override {
    m_.OnVendraAdsFailedToLoad(p, e, msg);
  }
  void OnShowStart(const std::string& p) override { m_.OnVendraAdsShowStart(p); }
  void OnShowClick(const std::string& p) override { m_.OnVendraAdsShowClick(p); }
  void OnShowFailure(const std::string& p, SecondaryShowError e, const std::string& msg) override {
    m_.OnVendraAdsShowFailure(p, e, msg);
  }
  void OnShowComplete(const std::string& p, SecondaryShowCompletionState s) override {
    m_.OnVendraAdsShowComplete(p, s);
  }

 private:
  // A plain reference is enough because the manager owns this listener through listener_. Code
  // that locks a weak pointer to it must not keep the result beyond the call, or the reference
  // could outlive the manager.
  MobAdsNetwork& m_;
};

// The ad units start as the test units and the placements as the standard ones; all are reflected,
// so a scene can replace them. The listener is made here so that it exists before InitializeAds
// hands it out, and it only stores the reference while the manager is still being built.
MobAdsNetwork::MobAdsNetwork()
    : RewardedPlacementId(SecondaryStandard::kRewardedPlacement),
      InterstitialPlacementId(SecondaryStandard::kInterstitialPlacement),
      Primo_Banner(PrimaryTestUnits::kBanner),
      Primo_Custom_Banner(PrimaryTestUnits::kBanner),
      Primo_Interstitial1(PrimaryTestUnits::kInterstitial),
      Primo_Rewarded(PrimaryTestUnits::kRewarded),
      PrimoAppOpen(PrimaryTestUnits::kAppOpen),
      listener_(std::make_shared<Listener>(*this)) {}

MobAdsNetwork::~MobAdsNetwork() = default;

// Registered with GameStatics. It only forgets the reference and destroys no object; afterwards
// the next manager created can take the role instead of removing itself in OnCreate.
void MobAdsNetwork::ResetStatics() {
  instance.reset();
}

PrimaryAdNetwork& MobAdsNetwork::primary() const {
  return world().Get<AdNetworks>().primary();
}
SecondaryAdNetwork& MobAdsNetwork::secondary() const {
  return world().Get<AdNetworks>().secondary();
}

std::weak_ptr<SecondaryLoadListener> MobAdsNetwork::LoadListener() const {
  return listener_;
}
std::weak_ptr<SecondaryShowListener> MobAdsNetwork::ShowListener() const {
  return listener_;
}

void MobAdsNetwork::OnCreate() {
  world().KeepAcrossLoads(&sceneObject());
  if (instance && instance.get() != this) {
    // The first manager wins. A later copy removes its whole scene object, with whatever else is
    // attached, and leaves instance untouched.
    world().Destroy(&sceneObject());
    return;
  }
  instance = this;
}

void MobAdsNetwork::OnStart() {
  // A later copy is already on its way out: it must not start a second consent round.
  if (instance.get() != this) return;
  InitializeConsentBasedAds();
}

// A missing controller counts as no consent, so an incomplete scene shows no ads.
bool MobAdsNetwork::AdsAllowed() const {
  return _consentController && _consentController->CanRequestAds();
}

bool MobAdsNetwork::AdsChosen() const {
  return _consentController && _consentController->AdsChosen();
}

void MobAdsNetwork::SetAdsChoice(bool allow) {
  if (!_consentController) return;
  // Must come before InitializeAds, which asks the controller again and returns at once if ads are
  // not yet permitted.
  _consentController->SetAdsChoice(allow);
  if (allow) {
    LogInfo("Ads allowed by a parent.");
    InitializeAds();
  } else {
    LogInfo("Ads withdrawn by a parent: every ad is stopped.");
    StopAds();
  }
}

// Ends all ad activity after consent is withdrawn. The rewarded outcome comes last, when the ads
// are already gone and the counters have moved on, and it is given only if a server is engaged or
// a callback is still held.
void MobAdsNetwork::StopAds() {
  // Generic because the handles differ in type. An empty handle is skipped, so stopping twice does
  // no harm here.
  auto destroy = [](auto& ad) {
    if (ad) ad->Destroy();
    ad.reset();
  };
  destroy(bannerView);
  destroy(customBannerView);
  destroy(interstitial1);
  destroy(rewardedAd);
  destroy(appOpenAd);
  // Kept in step with rewardedAd, which has just been emptied.
  isRewardedAdLoaded = false;
  // Loads still on their way become stale: their ads are destroyed when they arrive.
  ++interstitialRequest_;
  ++rewardedRequest_;
  ++appOpenRequest_;
  // A rewarded request waiting for its outcome gets it now.
  if (rewardedServer_ != RewardedServer::None || successAction || failAction) FinishRewarded(false);
}

void MobAdsNetwork::InitializeConsentBasedAds() {
  if (!_consentController) {
    LogError("MobAdsNetwork on '" + sceneObject().name +
             "': _consentController is not set; no ad is requested in this run");
    return;
  }
  // The form says what the game's other texts for parents say.
  _consentController->SetFormMessage(ParentTexts::DialogTitle(), ParentTexts::DialogBody());
  // Consent already on hand starts the ads without waiting for the form. Gathering still follows
  // and can call InitializeAds a second time, so whatever is added there must bear repeated calls.
  if (_consentController->CanRequestAds()) InitializeAds();
  InitializePrimoAdsConsent();
}

void MobAdsNetwork::InitializePrimoAdsConsent() {
  if (!_consentController) return;
  // The answer may come after the manager is destroyed; the reference then tests false, where a
  // captured this would dangle.
  Ref<MobAdsNetwork> self(this);
  _consentController->GatherConsent([self](std::optional<std::string> error) {
    if (!self) return;
    if (error) {
      LogError("Failed to gather consent with error: " + *error);
      self->world().Get<Preferences>().SetInt(std::string(PrefKeys::Consent), 0);
    } else {
      LogInfo("Consent information updated.");
    }
    // Asked after a failure as well as a success: an error alone does not rule ads out, the
    // controller decides.
    if (self->AdsAllowed()) self->InitializeAds();
  });
}

void MobAdsNetwork::InitializeAds() {
  // Nothing starts without consent: this is also what a tap on the policy overlay reaches.
  if (!AdsAllowed()) return;
  PrimaryAdNetwork& net = primary();
  // Set before Initialize, so it is in force before the first ad is requested.
  net.SetRaiseAdEventsOnMainThread(true);
  Ref<MobAdsNetwork> self(this);
  net.Initialize([self](const InitializationStatus& status) {
    if (self) self->InitComplete(status);
  });
  // Overwrites any value a scene gave _gameId; VendraIdAndroid is the one to set.
  _gameId = VendraIdAndroid;
  SecondaryAdNetwork& second = secondary();
  // InitializeAds can be reached several times in one run, so a network that is already up is not
  // initialized again.
  if (!second.IsInitialized() && second.IsSupported())
    second.Initialize(_gameId, TestMode, listener_);
}

namespace {
// The reference is passed by value so that the coroutine keeps its own copy while suspended.
Routine InitCompleteSteps(Ref<MobAdsNetwork> self) {
  co_await NextFrame();
  // The manager may have been destroyed during the frame just waited.
  if (!self) co_return;
  self->RequestBanner();
  self->RequestCustomBanner();
  self->RequestInterstitial1();
  self->CreateAndLoadRewardedAd();
  // No step of the flow loads the first app-open ad; it is loaded here, and only where
  // app-open ads are wanted at all.
  if (self->AppOpenRequired) self->LoadAppOpenAd();
}
}  // namespace

// The status is not looked at: the requests follow whatever it reports.
void MobAdsNetwork::InitComplete(const InitializationStatus& /*initstatus*/) {
  StartRoutine(InitCompleteSteps(Ref<MobAdsNetwork>(this)));
}

AdRequest MobAdsNetwork::CreateAdRequest() const {
  // No keywords or extras; the children's tags are set on every request.
  AdRequest r;
  r.tagForChildDirectedTreatment = true;
  r.tagForUnderAgeOfConsent = true;
  r.maxAdContentRating = "G";
  return r;
}

void MobAdsNetwork::RateUs() {
  // The store is a way out of the game: only a grown-up past the gate goes there.
  World& w = world();
  std::string url = "market://details?id=" + PackageName;
  // The gate may answer after this method has returned, so url is copied. The manager itself is
  // not captured, and the answer does not depend on it still existing.
  ParentalGate::Ask(w, [&w, url] { w.Get<Device>().services().OpenUrl(url); });
}

void MobAdsNetwork::OnInitializationComplete() {
  LoadVendraInterstitial();
  LoadVendraRewarded();
  LogInfo("VendraAds OnInitializationComplete");
}

// A failure is only logged, and the primary network's ads carry on independently.
void MobAdsNetwork::OnInitializationFailed(SecondaryInitializationError /*error*/,
                                           const std::string& /*message*/) {
  LogInfo("VendraAds OnInitializationFailed");
}

// Acts on the return to the game, not on leaving it, and not while another ad is running.
void MobAdsNetwork::OnAppPause(bool pause) {
  if (!AppOpenRequired || pause || isAdRunning) return;
  // A one-time pass: with isAdClosed set, the first return only clears it, and the second may show
  // an app-open ad. Without it, coming back from a closed ad could bring up another at once.
  if (isAdClosed) {
    isAdClosed = false;
    return;
  }
  if (!isAppOpenRunning) ShowAppOpenAd();
}

}  // namespace pt
