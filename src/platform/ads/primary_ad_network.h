// The primary ad network: consent (through its consent controller), initialisation, banner
// views, and interstitial, rewarded and app-open ads with their load and full-screen
// events. Every event reaches the game on the frame thread. Ad objects are handed out as
// shared pointers; Destroy ends an ad's life on the network (it stops counting as live),
// while the caller's pointer stays valid until it lets go of it.
//   auto& net = world.Get<AdNetworks>().primary();
//   net.Initialize([](const InitializationStatus&) { ... });
//   auto view = net.CreateBannerView(unit, BannerSize::Banner, AdPosition::Bottom);
//   view->OnBannerAdLoaded.Subscribe([] { ... });   view->LoadAd(request);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/event/event.h"

namespace pt {

/// Where a banner sits on the screen.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
/// Banner sizes the network offers: 320x50, the full width at 50 high, 300x250.
enum class BannerSize { Banner, SmartBanner, MediumRectangle };

/// What one ad request asks for. The tags say the audience is children: the request is
/// treated as directed at children and under the age of consent, and no ad above a
/// general-audience rating ("G") is served. They are on by default and nothing in the game
/// turns them off.
struct AdRequest {
  bool tagForChildDirectedTreatment = true;
  bool tagForUnderAgeOfConsent = true;
  std::string maxAdContentRating = "G";
};

/// Why a load or a show failed; `message` is the network's own text.
struct AdError {
  std::string message;
};

/// Result of the network's initialisation (per-adapter detail is not needed by the game).
struct InitializationStatus {
  bool ready = true;
};

/// A reward a rewarded ad grants when it has been watched.
struct Reward {
  std::string type = "reward";
  double amount = 1;
};

/// A banner view: made from an ad unit, a size and a position; loads with a request and
/// then shows or hides its content. Hidden views keep their content.
class BannerView {
 public:
  virtual ~BannerView() = default;
  Event<> OnBannerAdLoaded;
  Event<const AdError&> OnBannerAdLoadFailed;

  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  /// Removes the view from the screen and the network; a destroyed view does nothing more.
  virtual void Destroy() = 0;
};

/// What every full-screen format has: the can-show query, destroy, the response text and
/// the full-screen events.
class FullScreenAd {
 public:
  virtual ~FullScreenAd() = default;
  Event<> OnAdFullScreenContentOpened;
  Event<> OnAdFullScreenContentClosed;
  Event<const AdError&> OnAdFullScreenContentFailed;

  /// True while the ad is loaded, not yet shown and not destroyed: each ad shows once.
  virtual bool CanShowAd() const = 0;
  virtual void Destroy() = 0;
  /// The network's description of the response that served this ad.
  virtual std::string ResponseInfo() const = 0;
};

class InterstitialAd : public FullScreenAd {
 public:
  virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
 public:
  /// `onReward` is called once if the viewer earns the reward, before the ad closes.
  virtual void Show(std::function<void(const Reward&)> onReward) = 0;
};

class AppOpenAd : public FullScreenAd {
 public:
  /// Paid: value in micro units of the currency, and the currency code.
  Event<int64_t, const std::string&> OnAdPaid;
  Event<> OnAdImpressionRecorded;
  Event<> OnAdClicked;
  virtual void Show() = 0;
};

/// Completion of a full-screen load: the ad, or none with an error.
template <class Ad>
using AdLoadCallback = std::function<void(std::shared_ptr<Ad> ad, const AdError* error)>;

/// The network's consent support: the stored consent status and the consent form.
class ConsentInformation {
 public:
  virtual ~ConsentInformation() = default;
  /// True when the stored consent status is obtained or consent is not required.
  virtual bool CanRequestAds() const = 0;
  /// Updates the consent information, loads and shows the consent form when one is
  /// required, then calls `done` once: with an error text, or with none on success.
  virtual void GatherConsent(std::function<void(std::optional<std::string> error)> done) = 0;
  /// The parent's choice made in the game rather than on the form, at any time: true gives
  /// consent, false withdraws it. Kept on the device like the form's answer; a withdrawal
  /// holds on later runs (the form does not ask again).
  virtual void SetAdsChoice(bool allow) = 0;
  /// The stored choice allows ads. The same as CanRequestAds, except on a run that serves
  /// no ads at all, where nothing may be requested whatever the choice.
  virtual bool AdsChosen() const { return CanRequestAds(); }
  /// The words of the consent form, as the game writes them (the network shows its own
  /// until they are set).
  virtual void SetFormMessage(const std::string& /*title*/, const std::string& /*body*/) {}
};

class PrimaryAdNetwork {
 public:
  virtual ~PrimaryAdNetwork() = default;

  virtual ConsentInformation& consent() = 0;
  /// Asks the network to raise its ad events on the main (frame) thread.
  virtual void SetRaiseAdEventsOnMainThread(bool on) = 0;
  /// Starts the network; `done` is called when it is ready. May be called again.
  virtual void Initialize(std::function<void(const InitializationStatus&)> done) = 0;

  virtual std::shared_ptr<BannerView> CreateBannerView(const std::string& adUnitId, BannerSize size,
                                                       AdPosition position) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId, const AdRequest& request,
                                AdLoadCallback<InterstitialAd> done) = 0;
  virtual void LoadRewarded(const std::string& adUnitId, const AdRequest& request,
                            AdLoadCallback<RewardedAd> done) = 0;
  virtual void LoadAppOpen(const std::string& adUnitId, const AdRequest& request,
                           AdLoadCallback<AppOpenAd> done) = 0;
};

/// The network's published test ad units (publisher/unit): they always serve test ads.
struct PrimaryTestUnits {
  static constexpr const char* kBanner = "demo-pub-0000000000000000/1000000001";
  static constexpr const char* kInterstitial = "demo-pub-0000000000000000/1000000002";
  static constexpr const char* kRewarded = "demo-pub-0000000000000000/1000000003";
  static constexpr const char* kAppOpen = "demo-pub-0000000000000000/1000000004";
};

/// Names used in recorded calls and the simulator's lines.
const char* AdPositionName(AdPosition p);
const char* BannerSizeName(BannerSize s);
/// " child-directed under-age max-rating=G" for a request with the children's tags.
std::string AdRequestTags(const AdRequest& r);

}  // namespace pt
