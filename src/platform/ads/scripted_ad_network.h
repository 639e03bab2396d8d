// Scripted ad networks: the primary and secondary networks of tests and the simulator. They
// serve no ads; they record every call the game makes as a line and answer the way they
// are told. Every answer is a piece of work of a named kind ("consent.gather",
// "consent.form", "primary.init", "banner.load", "interstitial.load", "rewarded.load",
// "app-open.load", "interstitial.show", "rewarded.show", "app-open.show", "secondary.init",
// "secondary.load", "secondary.show") delivered on a later frame: after the kind's delay
// (none: the next frame), unless the kind is held; a kind set to fail answers with a
// failure. A shown full-screen ad stays on screen until Close; while one is on screen the
// game is told it is in the background, as on a phone.
//   auto* s = world.Get<AdNetworks>().scripted();
//   s->consentRegion = ConsentStatus::Required;  s->formAccepts = false;
//   s->SetFailing("interstitial.load", true);    s->Hold("banner.load");
//   ... s->Release("banner.load");   s->Close(ShowEnd::Watched);
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/primary_ad_network.h"
#include "platform/ads/secondary_ad_network.h"

namespace pt {

class World;

/// Consent status as the network stores it on the device. Refused: a parent withdrew it in
/// the game; gathering keeps it so.
enum class ConsentStatus { Unknown, NotRequired, Required, Obtained, Refused };
const char* ConsentStatusName(ConsentStatus s);

/// Live ad objects: banner views made and not destroyed, full-screen ads handed out and
/// not destroyed.
struct LiveAds {
  int banners = 0, interstitials = 0, rewarded = 0, appOpen = 0;
};

class ScriptedAdNetworks : public std::enable_shared_from_this<ScriptedAdNetworks> {
 public:
  /// How a full-screen ad on screen ends: watched to the end (a rewarded ad grants its
  /// reward, a secondary show completes) or skipped.
  enum class ShowEnd { Watched, Skipped };

  explicit ScriptedAdNetworks(World& world);
  ~ScriptedAdNetworks();

  /// The two networks over this state; AdNetworks owns them.
  std::unique_ptr<PrimaryAdNetwork> MakePrimary();
  std::unique_ptr<SecondaryAdNetwork> MakeSecondary();

  // ---- how to answer ----
  /// Stored on the device from an earlier run.
  ConsentStatus consentStored = ConsentStatus::Unknown;
  /// What gathering finds for this device: NotRequired or Required.
  ConsentStatus consentRegion = ConsentStatus::NotRequired;
  /// The parent's answer on the consent form.
  bool formAccepts = true;
  /// Gathering reports this error (and changes nothing).
  std::optional<std::string> gatherError;
  bool secondarySupported = true;

  /// Work of `kind` fails; with a `target` only the work for that ad unit, banner size
  /// ("Banner", "SmartBanner", "MediumRectangle") or secondary placement fails.
  void SetFailing(const std::string& kind, bool failing, const std::string& target = {});
  /// A secondary show (of `placement`, or of any when empty) starts and then, at the next
  /// frame, fails while on screen.
  void SetFailAfterStart(bool on, const std::string& placement = {});
  bool FailsAfterStart(const std::string& placement) const;
  void SetDelay(const std::string& kind, float seconds);
  void Hold(const std::string& kind);
  void Release(const std::string& kind);
  /// Ends the full-screen ad on screen; false when none is.
  bool Close(ShowEnd end);
  /// A click on the full-screen ad on screen (app-open ads and secondary shows report it).
  bool Click();

  /// Makes a rewarded request on behalf of a caller, as a game screen offering a reward
  /// would: calls `success` or `failure` once. Installed by whoever owns the ad manager
  /// (the simulator's glue); empty where no manager is reachable.
  std::function<void(std::function<void()> success, std::function<void()> failure)>
      rewardedRequester;
  /// A rewarded request for `caller` through rewardedRequester; its outcome is recorded as
  /// "reward caller=CALLER success|failure" (and "reward caller=CALLER asked" first). False
  /// when no requester is installed.
  bool RequestRewardedFor(const std::string& caller);

  // ---- what happened ----
  /// Every call, in order, e.g. "primary banner.load unit=... child-directed under-age
  /// max-rating=G".
  const std::vector<std::string>& calls() const { return calls_; }
  /// Calls that start with `prefix`.
  int CountCalls(const std::string& prefix) const;
  void ClearCalls() { calls_.clear(); }
  LiveAds live() const { return live_; }
  bool secondaryInitialized() const { return secondaryInitialized_; }
  bool fullScreenOnScreen() const { return static_cast<bool>(onScreenClose_); }
  /// Work not yet delivered, by kind (held or waiting for its delay).
  int Pending(const std::string& kind = {}) const;
  /// Called with each recorded call (the simulator prints them).
  std::function<void(const std::string& call, const LiveAds& live)> listener;

  // ---- for the network objects ----
  void Record(const std::string& call);
  /// Queues `deliver(failed)` as a piece of work of `kind`; `targets` name what it is for
  /// (ad unit, banner size, placement), for failures of one of them alone.
  void Queue(const std::string& kind, std::function<void(bool failed)> deliver,
             std::vector<std::string> targets = {});
  /// Puts a full-screen ad on screen; `close` runs when Close ends it, `click` on Click.
  void PutOnScreen(std::function<void(ShowEnd)> close, std::function<void()> click);
  void SetAppPaused(bool paused);
  LiveAds& liveCounts() { return live_; }
  void MarkSecondaryInitialized() { secondaryInitialized_ = true; }
  std::set<std::string>& secondaryLoaded() { return secondaryLoaded_; }

 private:
  struct Work {
    std::string kind;
    double readyAt = 0;
    std::function<void(bool)> deliver;
    std::vector<std::string> targets;
  };
  bool Failing(const Work& w) const;
  void Deliver();
  double Now() const;

  World& world_;
  std::vector<std::string> calls_;
  std::vector<Work> pending_;
  std::set<std::string> failing_, held_;
  // "kind target" for failures of one unit, size or placement alone.
  std::set<std::string> failingTargets_;
  // Placements whose shows fail after they started ("" for every placement).
  std::set<std::string> failAfterStart_;
  std::map<std::string, float> delays_;
  LiveAds live_;
  bool secondaryInitialized_ = false;
  std::set<std::string> secondaryLoaded_;
  std::function<void(ShowEnd)> onScreenClose_;
  std::function<void()> onScreenClick_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pt
