/*
 * Plays both ad networks from a script: calls made on them are recorded as text lines, and their
 * answers wait in a queue until the input phase of a later frame. Deliver hands out the answers
 * that are ready and not held, telling each whether the script wants it to fail. A show that
 * succeeds pauses the app and leaves a close and a click callback with the shared
 * ScriptedAdNetworks object, which Close and Click then run. The network, banner and ad objects
 * own that shared object, while queued answers refer to it or to their ad weakly, since the queue
 * lives inside it and strong references would form a cycle.
 */
#include "platform/ads/scripted_ad_network.h"

#include <algorithm>

#include "platform/scene/world.h"

namespace pt {

// With no default case, a compiler that checks enum switches can point out a status left out here;
// a value outside the enum yields "?".
const char* ConsentStatusName(ConsentStatus s) {
  switch (s) {
    case ConsentStatus::Unknown:
      return "unknown";
    case ConsentStatus::NotRequired:
      return "not-required";
    case ConsentStatus::Required:
      return "required";
    case ConsentStatus::Obtained:
      return "obtained";
    case ConsentStatus::Refused:
      return "refused";
  }
  return "?";
}

namespace {

using Net = ScriptedAdNetworks;

// ---- primary network objects ----

class ScriptedBanner final : public BannerView,
                             public std::enable_shared_from_this<ScriptedBanner> {
 public:
  ScriptedBanner(std::shared_ptr<Net> net, std::string unit)
      : net_(std::move(net)), unit_(std::move(unit)) {}
  // Needs the view to be owned by a shared pointer, because the answer holds it weakly: a view
  // released or destroyed before the answer arrives raises no event.
  void LoadAd(const AdRequest& request) override {
    if (destroyed_) return;
    net_->Record("primary banner.load unit=" + unit_ + AdRequestTags(request));
    std::weak_ptr<ScriptedBanner> self = shared_from_this();
    // CreateBannerView passes the unit and size joined in one string, so "u1 size=X" splits into
    // "u1" and "X". Both become targets, which lets the script fail one unit or one size.
    std::string size = unit_.substr(unit_.rfind('=') + 1);
    std::string unit = unit_.substr(0, unit_.find(' '));
    net_->Queue("banner.load",
                [self](bool failed) {
                  auto b = self.lock();
                  if (!b || b->destroyed_) return;
                  if (failed) {
                    b->OnBannerAdLoadFailed.Raise(AdError{"No fill."});
                  } else {
                    b->OnBannerAdLoaded.Raise();
                  }
                },
                {unit, size});
  }
  void Show() override {
    if (!destroyed_) net_->Record("primary banner.show unit=" + unit_);
  }
  void Hide() override {
    if (!destroyed_) net_->Record("primary banner.hide unit=" + unit_);
  }
  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    // The count drops before the call is recorded, so a listener that reads the live counts sees
    // this view already gone.
    --net_->liveCounts().banners;
    net_->Record("primary banner.destroy unit=" + unit_);
  }

 private:
  std::shared_ptr<Net> net_;
  std::string unit_;
  bool destroyed_ = false;
};

// The shared part of the three full-screen formats: shown once, then on screen until the
// script closes it.
template <class Base>
class ScriptedFullScreen : public Base,
                           public std::enable_shared_from_this<ScriptedFullScreen<Base>> {
 public:
  ScriptedFullScreen(std::shared_ptr<Net> net, std::string format, std::string unit,
                     int LiveAds::*count)
      : net_(std::move(net)), format_(std::move(format)), unit_(std::move(unit)), count_(count) {
    // An ad counts as live from its construction, which happens when its load succeeds, until
    // Destroy; letting go of the pointer alone does not lower the count.
    ++(net_->liveCounts().*count_);
  }
  // Turns false as soon as a show is asked for, not when the ad appears, and stays false if that
  // show fails.
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Destroy() override {
    if (destroyed_) return;
    destroyed_ = true;
    --(net_->liveCounts().*count_);
    net_->Record("primary " + format_ + ".destroy unit=" + unit_);
  }
  std::string ResponseInfo() const override { return "scripted " + format_ + " " + unit_; }

 protected:
  // The shared show path. The call is recorded even for a destroyed ad, but nothing is queued for
  // it and no event follows. `onEnd` may be empty; otherwise it receives how the show ended before
  // the closed event is raised.
  void ShowWith(std::function<void(Net::ShowEnd)> onEnd) {
    net_->Record("primary " + format_ + ".show unit=" + unit_);
    if (destroyed_) return;
    // Remembers whether this is a repeat before marking the ad shown. The first call captures
    // false and may open; a second captures true and is answered with the "already been shown"
    // error.
    bool again = shown_;
    shown_ = true;
    std::weak_ptr<ScriptedFullScreen> self = this->shared_from_this();
    net_->Queue(format_ + ".show",
                [self, again, onEnd](bool failed) {
                  // The strong pointer keeps the ad alive through its own events, so a handler may
                  // drop the game's last pointer to it.
                  auto ad = self.lock();
                  if (!ad || ad->destroyed_) return;
                  if (failed || again) {
                    ad->OnAdFullScreenContentFailed.Raise(
                        AdError{again ? "The ad has already been shown." : "Failed to show."});
                    return;
                  }
                  std::weak_ptr<ScriptedFullScreen> w = ad;
                  // The app is paused before the opened event, so handlers of that event already
                  // run in a paused app; the ad can be closed or clicked only once PutOnScreen has
                  // run.
                  ad->net_->SetAppPaused(true);
                  ad->OnAdFullScreenContentOpened.Raise();
                  ad->OnShown();
                  ad->net_->PutOnScreen(
                      [w, onEnd](Net::ShowEnd end) {
                        auto a = w.lock();
                        if (!a) return;
                        // The end goes to `onEnd` first, so a reward is granted before the closed
                        // event, as RewardedAd::Show promises. The app resumes after the closed
                        // handlers have run.
                        if (onEnd) onEnd(end);
                        a->OnAdFullScreenContentClosed.Raise();
                        a->net_->SetAppPaused(false);
                      },
                      [w] {
                        if (auto a = w.lock()) a->OnClicked();
                      });
                },
                {unit_});
  }
  virtual void OnShown() {}
  virtual void OnClicked() {}

  std::shared_ptr<Net> net_;
  std::string format_, unit_;
  int LiveAds::*count_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class ScriptedInterstitial final : public ScriptedFullScreen<InterstitialAd> {
 public:
  using ScriptedFullScreen::ScriptedFullScreen;
  void Show() override { ShowWith(nullptr); }
};

class ScriptedRewarded final : public ScriptedFullScreen<RewardedAd> {
 public:
  using ScriptedFullScreen::ScriptedFullScreen;
  void Show(std::function<void(const Reward&)> onReward) override {
    // Only a show that was watched to its end grants the reward; with any other end the ad just
    // closes.
    ShowWith([onReward](Net::ShowEnd end) {
      if (end == Net::ShowEnd::Watched && onReward) onReward(Reward{});
    });
  }
};

class ScriptedAppOpen final : public ScriptedFullScreen<AppOpenAd> {
 public:
  using ScriptedFullScreen::ScriptedFullScreen;
  void Show() override { ShowWith(nullptr); }

 private:
  // Raised right after the opened event: one impression, then a payment of zero micro units, so
  // handlers of both run without any revenue being reported.
  void OnShown() override {
    OnAdImpressionRecorded.Raise();
    OnAdPaid.Raise(0, "USD");
  }
  void OnClicked() override { OnAdClicked.Raise(); }
};

class ScriptedConsent final : public ConsentInformation {
 public:
  explicit ScriptedConsent(std::shared_ptr<Net> net) : net_(std::move(net)) {}
  bool CanRequestAds() const override {
    return net_->consentStored == ConsentStatus::NotRequired ||
           net_->consentStored == ConsentStatus::Obtained;
  }
  // Answers in two stages when a form is needed. With region Required and status Unknown, the
  // first answer sets Required and queues the form; a later frame's answer sets Obtained if the
  // form accepts, and only then is `done` called.
  void GatherConsent(std::function<void(std::optional<std::string>)> done) override {
    net_->Record("primary consent.gather");
    std::weak_ptr<Net> weak = net_;
    net_->Queue("consent.gather", [weak, done](bool failed) {
      auto net = weak.lock();
      if (!net) return;
      // A scripted error text wins over the general text used when only the kind "consent.gather"
      // is set to fail. Either way the stored status stays as it was.
      if (net->gatherError || failed) {
        done(net->gatherError.value_or("Consent information could not be updated."));
        return;
      }
      // Checked before the region, since the next step would overwrite a refusal with NotRequired
      // and so allow ads again. A refusal counts as a successful gather, without an error.
      if (net->consentStored == ConsentStatus::Refused) {
        done(std::nullopt);
        return;
      }
      // Outside a region that requires consent even an Obtained status is replaced by NotRequired;
      // CanRequestAds accepts both.
      if (net->consentRegion != ConsentStatus::Required) {
        net->consentStored = ConsentStatus::NotRequired;
        done(std::nullopt);
        return;
      }
      if (net->consentStored == ConsentStatus::Obtained) {
        done(std::nullopt);
        return;
      }
      net->consentStored = ConsentStatus::Required;
      net->Record("primary consent.form");
      net->Queue("consent.form", [weak, done](bool formFailed) {
        auto n = weak.lock();
        if (!n) return;
        if (formFailed) {
          done(std::string("The consent form could not be shown."));
          return;
        }
        // A form that is not accepted leaves the status at Required, so the next gather shows the
        // form again, unlike Refused, which skips it.
        if (n->formAccepts) n->consentStored = ConsentStatus::Obtained;
        done(std::nullopt);
      });
    });
  }
  // Takes effect at once, without the queue, so CanRequestAds gives the new answer as soon as this
  // returns.
  void SetAdsChoice(bool allow) override {
    net_->Record(std::string("primary consent.choice ") + (allow ? "allow" : "withdraw"));
    net_->consentStored = allow ? ConsentStatus::Obtained : ConsentStatus::Refused;
  }

 private:
  std::shared_ptr<Net> net_;
};

class ScriptedPrimary final : public PrimaryAdNetwork {
 public:
  // Members are initialised in the order they are declared: net_ copies the pointer first, then
  // consent_ takes it by move. With the declarations swapped, net_ would copy an emptied pointer.
  explicit ScriptedPrimary(std::shared_ptr<Net> net) : net_(net), consent_(std::move(net)) {}
  ConsentInformation& consent() override { return consent_; }
  void SetRaiseAdEventsOnMainThread(bool on) override {
    net_->Record(std::string("primary events-on-main-thread ") + (on ? "on" : "off"));
  }
  void Initialize(std::function<void(const InitializationStatus&)> done) override {
    net_->Record("primary initialize");
    // The failure flag is ignored: the primary network reports ready even when the script fails
    // "primary.init". A delay or a hold on that kind still applies.
    net_->Queue("primary.init", [done](bool) { done(InitializationStatus{}); });
  }
  std::shared_ptr<BannerView> CreateBannerView(const std::string& unit, BannerSize size,
                                               AdPosition position) override {
    ++net_->liveCounts().banners;
    net_->Record("primary banner.create unit=" + unit + " size=" + BannerSizeName(size) +
                 " position=" + AdPositionName(position));
    return std::make_shared<ScriptedBanner>(net_, unit + " size=" + BannerSizeName(size));
  }
  void LoadInterstitial(const std::string& unit, const AdRequest& r,
                        AdLoadCallback<InterstitialAd> done) override {
    Load<ScriptedInterstitial, InterstitialAd>("interstitial", unit, r, &LiveAds::interstitials,
                                               std::move(done));
  }
  void LoadRewarded(const std::string& unit, const AdRequest& r,
                    AdLoadCallback<RewardedAd> done) override {
    Load<ScriptedRewarded, RewardedAd>("rewarded", unit, r, &LiveAds::rewarded, std::move(done));
  }
  void LoadAppOpen(const std::string& unit, const AdRequest& r,
                   AdLoadCallback<AppOpenAd> done) override {
    Load<ScriptedAppOpen, AppOpenAd>("app-open", unit, r, &LiveAds::appOpen, std::move(done));
  }

 private:
  // Common to the three full-screen formats: `format` gives the queue kind, such as
  // "rewarded.load", and `count` picks the live counter the new ad will use.
  template <class Ad, class Interface>
  void Load(const std::string& format, const std::string& unit, const AdRequest& r,
            int LiveAds::*count, AdLoadCallback<Interface> done) {
    net_->Record("primary " + format + ".load unit=" + unit + AdRequestTags(r));
    std::weak_ptr<Net> weak = net_;
    net_->Queue(format + ".load",
                [weak, format, unit, count, done](bool failed) {
                  auto net = weak.lock();
                  if (!net) return;
                  if (failed) {
                    // The error lives on the stack, so the callback may read it only during the
                    // call and must copy what it wants to keep.
                    AdError e{"No fill."};
                    done(nullptr, &e);
                    return;
                  }
                  // The ad is made when the answer is delivered, so a load that is pending or
                  // fails never counts as live.
                  done(std::make_shared<Ad>(net, format, unit, count), nullptr);
                },
                {unit});
  }
  std::shared_ptr<Net> net_;
  ScriptedConsent consent_;
};

// ---- secondary network ----

class ScriptedSecondary final : public SecondaryAdNetwork {
 public:
  explicit ScriptedSecondary(std::shared_ptr<Net> net) : net_(std::move(net)) {}
  bool IsSupported() const override { return net_->secondarySupported; }
  bool IsInitialized() const override { return net_->secondaryInitialized(); }
  void Initialize(const std::string& gameId, bool testMode,
                  std::weak_ptr<SecondaryInitializationListener> listener) override {
    net_->Record("secondary initialize game=" + gameId + (testMode ? " test-mode" : ""));
    std::weak_ptr<Net> weak = net_;
    net_->Queue("secondary.init", [weak, listener](bool failed) {
      auto net = weak.lock();
      if (!net) return;
      // Marked before the listener is told, so IsInitialized is already true inside its callback;
      // it is marked even if the listener is gone.
      if (!failed) net->MarkSecondaryInitialized();
      if (auto l = listener.lock()) {
        if (failed) {
          l->OnInitializationFailed(SecondaryInitializationError::InternalError,
                                    "Initialization failed.");
        } else {
          l->OnInitializationComplete();
        }
      }
    });
  }
  void Load(const std::string& placement, std::weak_ptr<SecondaryLoadListener> listener) override {
    net_->Record("secondary load placement=" + placement);
    std::weak_ptr<Net> weak = net_;
    net_->Queue(
        "secondary.load",
        [weak, placement, listener](bool failed) {
          auto net = weak.lock();
          if (!net) return;
          // Initialisation is checked when the answer is due, not when the load was asked for, so
          // a load made early succeeds if initialisation has finished by then.
          bool ok = !failed && net->secondaryInitialized();
          if (ok) net->secondaryLoaded().insert(placement);
          if (auto l = listener.lock()) {
            if (ok) {
              l->OnAdLoaded(placement);
            } else {
              l->OnAdFailedToLoad(
                  placement,
                  net->secondaryInitialized() ? SecondaryLoadError::NoFill
                                              : SecondaryLoadError::Initializing,
                  net->secondaryInitialized() ? "No fill." : "The network is not initialised.");
            }
          }
        },
        {placement});
  }
  void Show(const std::string& placement, std::weak_ptr<SecondaryShowListener> listener) override {
    net_->Record("secondary show placement=" + placement);
    std::weak_ptr<Net> weak = net_;
    net_->Queue("secondary.show",
                [weak, placement, listener](bool failed) {
                  auto net = weak.lock();
                  if (!net) return;
                  // Readiness too is checked at delivery. A scripted failure of a loaded placement
                  // returns before the erase below, so the placement stays loaded and can be shown
                  // again.
                  bool ready = net->secondaryLoaded().count(placement) > 0;
                  if (failed || !ready) {
                    if (auto l = listener.lock())
                      l->OnShowFailure(
                          placement,
                          ready ? SecondaryShowError::InternalError : SecondaryShowError::NotReady,
                          ready ? "Failed to show." : "The placement is not loaded.");
                    return;
                  }
                  // A load pays for one show: the next show of this placement is NotReady until it
                  // has been loaded again. Two loads in a row also give just one show, if the
                  // placement is kept once.
                  net->secondaryLoaded().erase(placement);
                  net->SetAppPaused(true);
                  if (auto l = listener.lock()) l->OnShowStart(placement);
                  if (net->FailsAfterStart(placement)) {
                    // Started, then broken off on screen: the failure arrives at the next frame.
                    net->PutOnScreen([](Net::ShowEnd) {}, [] {});
                    // Uses the same kind again, so a delay or hold on "secondary.show" also puts
                    // off the break. The failure flag is ignored because this answer is a failure
                    // anyway.
                    net->Queue("secondary.show", [weak, placement, listener](bool) {
                      auto n = weak.lock();
                      if (!n) return;
                      // Clears the empty callbacks from the screen before the listener hears of
                      // the failure, so that a Close made from the listener finds nothing to
                      // close.
                      n->Close(Net::ShowEnd::Skipped);
                      if (auto l = listener.lock())
                        l->OnShowFailure(placement, SecondaryShowError::VideoPlayerError,
                                         "The show broke off after it started.");
                      n->SetAppPaused(false);
                    });
                    return;
                  }
                  net->PutOnScreen(
                      [weak, placement, listener](Net::ShowEnd end) {
                        auto n = weak.lock();
                        if (auto l = listener.lock())
                          l->OnShowComplete(placement, end == Net::ShowEnd::Watched
                                                           ? SecondaryShowCompletionState::Completed
                                                           : SecondaryShowCompletionState::Skipped);
                        // The app resumes after the listener has been told, as with the primary
                        // formats.
                        if (n) n->SetAppPaused(false);
                      },
                      [placement, listener] {
                        if (auto l = listener.lock()) l->OnShowClick(placement);
                      });
                },
                {placement});
  }

 private:
  std::shared_ptr<Net> net_;
};

}  // namespace

ScriptedAdNetworks::ScriptedAdNetworks(World& world) : world_(world) {
  // The hook captures a raw pointer, so a weak token guards it: once this object is gone the token
  // has expired and the hook does nothing.
  std::weak_ptr<bool> alive = alive_;
  world_.AddPhaseHook(Phase::Input, [this, alive] {
    if (alive.lock()) Deliver();
  });
}

ScriptedAdNetworks::~ScriptedAdNetworks() = default;

// Both makers need this object to be owned by a shared pointer already; otherwise shared_from_this
// throws. The networks they return keep it alive.
std::unique_ptr<PrimaryAdNetwork> ScriptedAdNetworks::MakePrimary() {
  return std::make_unique<ScriptedPrimary>(shared_from_this());
}
std::unique_ptr<SecondaryAdNetwork> ScriptedAdNetworks::MakeSecondary() {
  return std::make_unique<ScriptedSecondary>(shared_from_this());
}

// Without a target the whole kind fails; with one, only work that carries that target. Failing
// "banner.load" for "u1" stores the key "banner.load u1". Clearing a single target has no effect
// while the whole kind is still set to fail.
void ScriptedAdNetworks::SetFailing(const std::string& kind, bool failing,
                                    const std::string& target) {
  std::set<std::string>& set = target.empty() ? failing_ : failingTargets_;
  std::string key = target.empty() ? kind : kind + " " + target;
  if (failing) {
    set.insert(key);
  } else if (target.empty()) {
    // Succeeding again clears the kind's single-unit failures too.
    failing_.erase(kind);
    // The space after the kind ends the match there, so clearing one kind leaves alone another
    // whose name merely starts with it.
    std::erase_if(failingTargets_, [&](const std::string& k) { return k.starts_with(kind + " "); });
  } else {
    set.erase(key);
  }
}

// An empty placement stands for every placement, and turning it off also clears those named
// singly. Removing one name does not exempt it while the empty entry is set.
void ScriptedAdNetworks::SetFailAfterStart(bool on, const std::string& placement) {
  if (on) {
    failAfterStart_.insert(placement);
  } else if (placement.empty()) {
    failAfterStart_.clear();
  } else {
    failAfterStart_.erase(placement);
  }
}

bool ScriptedAdNetworks::FailsAfterStart(const std::string& placement) const {
  return failAfterStart_.count("") > 0 || failAfterStart_.count(placement) > 0;
}

bool ScriptedAdNetworks::Failing(const Work& w) const {
  if (failing_.count(w.kind)) return true;
  return std::any_of(w.targets.begin(), w.targets.end(), [&](const std::string& t) {
    return failingTargets_.count(w.kind + " " + t) > 0;
  });
}

// Returns false, with nothing recorded, when no requester is set. Otherwise the request is
// recorded first and its outcome when the requester calls one of the two callbacks, which hold
// this object weakly and may be called late.
bool ScriptedAdNetworks::RequestRewardedFor(const std::string& caller) {
  if (!rewardedRequester) return false;
  Record("reward caller=" + caller + " asked");
  std::weak_ptr<ScriptedAdNetworks> weak = weak_from_this();
  auto outcome = [weak, caller](const char* what) {
    return [weak, caller, what] {
      if (auto n = weak.lock()) n->Record("reward caller=" + caller + " " + what);
    };
  };
  rewardedRequester(outcome("success"), outcome("failure"));
  return true;
}
// Read when work is queued, so a new delay leaves work already waiting as it was.
void ScriptedAdNetworks::SetDelay(const std::string& kind, float seconds) {
  delays_[kind] = seconds;
}
// Checked at delivery, so a hold also stops work that is already queued. After Release that work
// goes out at the next Deliver once its time has come.
void ScriptedAdNetworks::Hold(const std::string& kind) {
  held_.insert(kind);
}
void ScriptedAdNetworks::Release(const std::string& kind) {
  held_.erase(kind);
}

bool ScriptedAdNetworks::Close(ShowEnd end) {
  if (!onScreenClose_) return false;
  // Both callbacks are taken off the screen before the close runs. A nested Close then returns
  // false, and an ad that a handler puts on screen is not wiped afterwards.
  auto close = std::move(onScreenClose_);
  onScreenClose_ = nullptr;
  onScreenClick_ = nullptr;
  close(end);
  return true;
}

bool ScriptedAdNetworks::Click() {
  if (!onScreenClick_) return false;
  // Runs a copy, because a click handler may call Close, which clears the stored function while it
  // would still be executing. The ad stays on screen after a click.
  auto click = onScreenClick_;
  click();
  return true;
}

// Matches by prefix, so "primary banner" counts creates, loads, shows, hides and destroys
// together.
int ScriptedAdNetworks::CountCalls(const std::string& prefix) const {
  return static_cast<int>(std::count_if(
      calls_.begin(), calls_.end(), [&](const std::string& c) { return c.starts_with(prefix); }));
}

// An empty kind counts all waiting work, including work that is held or not yet due.
int ScriptedAdNetworks::Pending(const std::string& kind) const {
  return static_cast<int>(std::count_if(pending_.begin(), pending_.end(), [&](const Work& w) {
    return kind.empty() || w.kind == kind;
  }));
}

void ScriptedAdNetworks::Record(const std::string& call) {
  calls_.push_back(call);
  if (listener) listener(call, live_);
}

double ScriptedAdNetworks::Now() const {
  return world_.time().unscaledTime;
}

// With a delay of 0.5 set for the kind, work queued at time 10 becomes ready just past 10.5;
// without one it is ready just past 10, which a Deliver at that same time does not reach.
void ScriptedAdNetworks::Queue(const std::string& kind, std::function<void(bool)> deliver,
                               std::vector<std::string> targets) {
  auto d = delays_.find(kind);
  Work w;
  w.kind = kind;
  // Never answered inside the call: at the earliest at the next frame.
  w.readyAt = Now() + (d == delays_.end() ? 0.0 : static_cast<double>(d->second)) + 1e-9;
  w.deliver = std::move(deliver);
  w.targets = std::move(targets);
  pending_.push_back(std::move(w));
}

void ScriptedAdNetworks::Deliver() {
  // Work queued by the answers themselves waits for the next frame.
  double now = Now();
  std::vector<Work> due;
  std::vector<Work> keep;
  for (Work& w : pending_) {
    if (w.readyAt <= now && !held_.count(w.kind)) {
      due.push_back(std::move(w));
    } else {
      keep.push_back(std::move(w));
    }
  }
  // The waiting list is put back before any answer runs, so an answer can queue more work without
  // disturbing the loop.
  pending_ = std::move(keep);
  std::weak_ptr<bool> alive = alive_;
  for (Work& w : due) {
    // Failure is decided at this moment, so a SetFailing made after the call but before its answer
    // still counts.
    w.deliver(Failing(w));
    // An answer may release the last owner of this object; the rest of the due work is then
    // dropped, since going on would read freed members.
    if (!alive.lock()) return;
  }
}

// One slot serves both networks, so Close and Click act on the ad that was put up last.
void ScriptedAdNetworks::PutOnScreen(std::function<void(ShowEnd)> close,
                                     std::function<void()> click) {
  onScreenClose_ = std::move(close);
  onScreenClick_ = std::move(click);
}

void ScriptedAdNetworks::SetAppPaused(bool paused) {
  world_.SetAppPaused(paused);
}

}  // namespace pt
