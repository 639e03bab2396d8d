/*
 * Plays the part of both ad networks with panels drawn on one shared DemoAdStage: banners,
 * full-screen cards and a consent form. Loads, initialisation and full-screen shows are answered
 * later through the stage's After, and callbacks hold weak pointers, so an answer whose ad or
 * stage has gone does nothing. Full-screen formats of both networks end in ShowCard, which pauses
 * the app; the ended callback they give it resumes the app. The consent status lives in
 * Preferences and is read afresh each time it is needed.
 */
#include "platform/ads/demo_ad_network.h"

#include <algorithm>
#include <cmath>

#include "platform/ads/ad_networks.h"
#include "platform/ads/demo_ad_stage.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace pt {
namespace {

constexpr Color kInk{0.12f, 0.12f, 0.16f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kTestYellow{1.0f, 0.8f, 0.0f, 1};
constexpr Color kBannerFill{1.0f, 0.96f, 0.78f, 1};
constexpr Color kShade{0, 0, 0, 0.78f};
constexpr Color kGreen{0.18f, 0.62f, 0.3f, 1};
constexpr Color kGrey{0.45f, 0.5f, 0.56f, 1};
constexpr Color kBlue{0.2f, 0.45f, 0.8f, 1};
constexpr Color kRingOn{0.2f, 0.45f, 0.8f, 1};
constexpr Color kRingOff{0.82f, 0.85f, 0.88f, 1};
constexpr int kRingDots = 24;
constexpr double kPi = 3.14159265358979323846;

// Where the network keeps its consent status on the device (its own key, as a phone's
// consent support keeps its own).
constexpr const char* kConsentKey = "DemoAdNetwork.ConsentStatus";
// Refused: a parent withdrew consent in the game; the form does not ask again.
enum class Status { Unknown = 0, NotRequired = 1, Required = 2, Obtained = 3, Refused = 4 };

const char* kOffline = "ads are off on this run (--no-ads)";

struct FormMessage {
  std::string title = "For a parent or grown-up";
  std::string body = "May Playtown show ads?";
};

// ---- banners ----

class DemoBanner final : public BannerView, public std::enable_shared_from_this<DemoBanner> {
 public:
  DemoBanner(std::shared_ptr<DemoAdStage> stage, BannerSize size, AdPosition position)
      : stage_(std::move(stage)), size_(size), position_(position) {}
  // The panel belongs to the scene, not to this object, so it has to be destroyed explicitly or it
  // would stay on screen.
  ~DemoBanner() override { RemovePanel(); }

  void LoadAd(const AdRequest&) override {
    if (destroyed_) return;
    // A pending load must not keep the banner alive. shared_from_this needs the banner to be owned
    // by a shared_ptr, as CreateBannerView makes it.
    std::weak_ptr<DemoBanner> self = shared_from_this();
    stage_->After(DemoAdTimings::kLoad, [self] {
      auto b = self.lock();
      // Checked a second time because Destroy may have been called while the load was waiting.
      if (!b || b->destroyed_) return;
      if (b->stage_->offline()) {
        b->OnBannerAdLoadFailed.Raise(AdError{kOffline});
        return;
      }
      // The panel is built before the event is raised, so a handler that calls Show or Hide
      // already has a panel to act on.
      b->Build();
      b->OnBannerAdLoaded.Raise();
    });
  }
  // May come before the load has finished: the flag is remembered and Build applies it to the new
  // panel.
  void Show() override {
    shown_ = true;
    if (panel_) panel_->SetActive(true);
  }
  void Hide() override {
    shown_ = false;
    if (panel_) panel_->SetActive(false);
  }
  // Final for this banner: nothing sets destroyed_ back, so later loads are ignored without an
  // event.
  void Destroy() override {
    destroyed_ = true;
    RemovePanel();
  }

 private:
  void Build() {
    // A repeated load replaces the earlier panel instead of stacking a second one over it.
    RemovePanel();
    DemoAdStage::PanelDef def;
    Vec2 a{0.5f, 0.5f};
    switch (position_) {
      case AdPosition::Top:
        a = {0.5f, 1};
        break;
      case AdPosition::Bottom:
        a = {0.5f, 0};
        break;
      case AdPosition::TopLeft:
        a = {0, 1};
        break;
      case AdPosition::TopRight:
        a = {1, 1};
        break;
      case AdPosition::BottomLeft:
        a = {0, 0};
        break;
      case AdPosition::BottomRight:
        a = {1, 0};
        break;
      case AdPosition::Center:
        break;
    }
    // Using one point for anchors and pivot puts the panel flush against its edge or corner. For
    // Top, {0.5, 1} lays the middle of the panel's upper edge on the middle of the root's upper
    // edge.
    def.anchorMin = def.anchorMax = def.pivot = a;
    bool big = size_ == BannerSize::MediumRectangle;
    def.size = big ? Vec2{450, 375} : Vec2{640, 100};
    // A smart banner spans the whole width: its anchors run from 0 to 1, so size.x is what is
    // added to that span, here nothing. The height stays 100.
    if (size_ == BannerSize::SmartBanner) {
      def.anchorMin.x = 0;
      def.anchorMax.x = 1;
      def.size.x = 0;
    }
    def.color = kTestYellow;
    SceneObject* frame = stage_->Panel(stage_->Root(), big ? "MediumRectangle" : "Banner", def);
    // Stretched over the frame but 12 smaller each way, which leaves a yellow border 6 wide on
    // every side.
    SceneObject* fill = stage_->Panel(
        frame, "Fill",
        {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-12, -12}, .color = kBannerFill});
    if (big) {
      DemoAdStage::PanelDef top{.anchorMin = {0, 0.55f}, .anchorMax = {1, 1}, .size = {-20, 0}};
      DemoAdStage::PanelDef bottom{.anchorMin = {0, 0}, .anchorMax = {1, 0.55f}, .size = {-20, 0}};
      stage_->Label(fill, "Title", "TEST AD", 72, kInk, &top);
      stage_->Label(fill, "Text", "Medium rectangle\ndemo network, not a real ad", 28, kInk,
                    &bottom);
    } else {
      stage_->Label(fill, "Text", "TEST AD  -  demo banner", 44, kInk);
    }
    panel_ = frame;
    // A banner that was loaded but not yet shown stays hidden, as shown_ starts out false.
    frame->SetActive(shown_);
  }
  void RemovePanel() {
    if (panel_) stage_->world().Destroy(panel_.get());
    panel_.reset();
  }

  std::shared_ptr<DemoAdStage> stage_;
  BannerSize size_;
  AdPosition position_;
  Ref<SceneObject> panel_;
  bool shown_ = false;
  bool destroyed_ = false;
};

// ---- full-screen cards ----

/// One full-screen test ad on screen: a shaded cover, a card with its marking, and the
/// buttons of its format. `ended(watched)` runs when it is closed.
struct CardDef {
  std::string title;  // "Interstitial", ...
  std::string network;
  // Read only when rewardAfter is 0. With both at 0 the close button is there from the start.
  float closeAfter = 0;   // seconds until the close button shows
  float rewardAfter = 0;  // > 0: a rewarded card with a countdown and a skip button
  std::function<void()> opened;
  std::function<void()> rewarded;
  // Also marks whether the card is still open: it is emptied on closing, and an empty one makes
  // the buttons and the countdown do nothing. A card therefore needs it set to be closable.
  std::function<void(bool watched)> ended;
};

// Builds the card, starts its countdown, pauses the app and then calls `opened`. The function
// returns at once; the rest happens in the button callbacks and the per-frame function, which
// share the card's state.
void ShowCard(const std::shared_ptr<DemoAdStage>& stage, CardDef def) {
  SceneObject* root = stage->Root();
  // The cover's name is how an earlier card is found, so that at most one is up.
  if (Transform* old = root->transform().Find("FullScreenAd"))
    stage->world().Destroy(&old->sceneObject());
  SceneObject* cover =
      stage->Panel(root, "FullScreenAd",
                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}, .color = kShade});
  SceneObject* card = stage->Panel(cover, "Card", {.size = {1100, 660}, .color = kWhite});
  SceneObject* strip = stage->Panel(card, "Marking",
                                    {.anchorMin = {0, 1},
                                     .anchorMax = {1, 1},
                                     .pivot = {0.5f, 1},
                                     .size = {0, 130},
                                     .color = kTestYellow});
  stage->Label(strip, "Label", "TEST AD", 84, kInk);
  DemoAdStage::PanelDef titleRect{.size = {1000, 90}, .position = {0, 150}};
  stage->Label(card, "Title", def.title, 60, kInk, &titleRect);
  DemoAdStage::PanelDef bodyRect{.size = {1000, 150}, .position = {0, 30}};
  stage->Label(
      card, "Body",
      "Shown by the " + def.network + " to test the game.\nIt is not a real advertisement.", 34,
      kGrey, &bodyRect);
  DemoAdStage::PanelDef countRect{.size = {1000, 70}, .position = {0, -90}};
  stage->Label(card, "Countdown", "", 40, kBlue, &countRect);

  // `def` is moved from here on, so later code must read `state`. It is shared because the buttons
  // and the countdown outlive this call.
  auto state = std::make_shared<CardDef>(std::move(def));
  Ref<SceneObject> coverRef(cover);
  std::weak_ptr<DemoAdStage> weakStage = stage;
  // Both ways out of a card end here. The callback is taken out first, so a second press finds it
  // empty and `ended` runs at most once; the cover is destroyed before the callback runs.
  auto finish = [weakStage, coverRef, state](bool watched) {
    auto s = weakStage.lock();
    if (!s || !coverRef || !state->ended) return;
    auto ended = std::move(state->ended);
    // A moved-from std::function is not guaranteed to be empty, and the tests of `ended` rely on
    // it being so.
    state->ended = nullptr;
    s->world().Destroy(coverRef.get());
    ended(watched);
  };
  // The way out: a large close icon in the card's top right corner. Until it may be used,
  // a ring of dots around its place fills up as the countdown runs, with the seconds left
  // inside; then the icon appears inside the full ring.
  const Vec2 closeAt{415, 195};
  SceneObject* ring = stage->Panel(
      card, "Ring",
      {.size = {230, 230}, .position = closeAt, .color = {0, 0, 0, 0}, .takesPresses = false});
  std::vector<Ref<SceneObject>> dots;
  for (int i = 0; i < kRingDots; ++i) {
    // Clockwise from the top.
    double a = kPi / 2 - 2 * kPi * i / kRingDots;
    // The 24 dots stand 15 degrees apart on a circle of radius 98: dot 0 is at (0, 98), dot 6 at
    // (98, 0).
    Vec2 at{static_cast<float>(98 * std::cos(a)), static_cast<float>(98 * std::sin(a))};
    dots.emplace_back(stage->Panel(ring, "Dot" + std::to_string(i),
                                   {.size = {24, 24},
                                    .position = at,
                                    .color = kRingOff,
                                    .takesPresses = false,
                                    .sprite = "sprites/ui/ring_dot.svg"}));
  }
  DemoAdStage::PanelDef secondsRect{.size = {150, 120}};
  stage->Label(ring, "Seconds", "", 72, kBlue, &secondsRect);
  SceneObject* close = stage->Panel(
      card, "Close",
      {.size = {160, 160}, .position = closeAt, .color = kWhite, .sprite = "sprites/ui/close.svg"});
  // Closing counts as watched, because this button is hidden until the countdown has run out.
  close->AddComponent<Button>()->onClick.Subscribe([finish] { finish(true); });
  if (state->rewardAfter > 0)
    stage->MakeButton(card, "Skip", "Skip (no reward)", {0, -230}, {420, 100}, kGrey,
                      [finish] { finish(false); });

  double start = stage->Now();
  Ref<SceneObject> closeRef(close), cardRef(card), ringRef(ring);
  // Fills the ring to `done` (0..1) and shows the seconds left, or the close icon at 1.
  auto showRing = [dots, closeRef, ringRef](DemoAdStage& s, double done, double left) {
    // Rounds down, so a dot lights only once its full share of the time has passed: 0.5 lights 12
    // of 24, 0.99 lights 23.
    int lit = static_cast<int>(done * kRingDots);
    for (int i = 0; i < kRingDots; ++i)
      if (dots[static_cast<size_t>(i)])
        if (auto* img = dots[static_cast<size_t>(i)]->GetComponent<Image>())
          img->color = done >= 1 || i < lit ? kRingOn : kRingOff;
    // The seconds are rounded up, so 2.1 left reads 3 and the number does not reach 0 while time
    // remains.
    s.SetLabel(ringRef.get(), "Seconds",
               done >= 1 ? "" : std::to_string(static_cast<int>(std::ceil(left))));
    if (closeRef) closeRef->SetActive(done >= 1);
  };
  float total = state->rewardAfter > 0 ? state->rewardAfter : state->closeAfter;
  // Sets the first state without waiting for a frame. A total of 0 counts as done, so the close
  // button shows immediately.
  showRing(*stage, total <= 0 ? 1 : 0, total);
  // Runs each frame for as long as it returns true. It stops when the card is closed or gone, or
  // when the time is up.
  stage->EveryFrame([weakStage, state, start, cardRef, showRing, total]() {
    auto s = weakStage.lock();
    if (!s || !cardRef || !state->ended) return false;
    double t = s->Now() - start;
    double left = total - t;
    // The division happens only while time is left, which implies a total above 0, so a card
    // without a wait never divides by zero.
    showRing(*s, left > 0 ? t / total : 1, left);
    if (state->rewardAfter > 0) {
      if (left > 0) {
        s->SetLabel(cardRef.get(), "Countdown",
                    "Reward in " + std::to_string(static_cast<int>(std::ceil(left))));
        return true;
      }
      s->SetLabel(cardRef.get(), "Countdown", "Reward earned!");
      // Skip disappears before the reward is given, so an earned reward cannot be followed by a
      // skipped ending.
      if (Transform* skip = cardRef->transform().Find("Skip")) skip->sceneObject().SetActive(false);
      // The reward comes when the countdown ends, not when the card is closed. Returning false
      // right after keeps it to one reward per card.
      if (state->rewarded) state->rewarded();
      return false;
    }
    return left > 0;
  });
  // A full-screen ad covers the game as a screen of its own: the game goes to the
  // background while it is up.
  stage->world().SetAppPaused(true);
  if (state->opened) state->opened();
}

// What the primary network's three full-screen formats share: each ad object can be shown once,
// and its events follow the card. The derived classes only choose the timings and what to do on
// opening or reward.
template <class Base>
class DemoFullScreen : public Base, public std::enable_shared_from_this<DemoFullScreen<Base>> {
 public:
  DemoFullScreen(std::shared_ptr<DemoAdStage> stage, std::string title)
      : stage_(std::move(stage)), title_(std::move(title)) {}
  bool CanShowAd() const override { return !shown_ && !destroyed_; }
  void Destroy() override { destroyed_ = true; }
  std::string ResponseInfo() const override { return "demo network test ad (" + title_ + ")"; }

 protected:
  void ShowCardWith(float closeAfter, float rewardAfter, std::function<void()> onReward) {
    std::weak_ptr<DemoFullScreen> self = this->shared_from_this();
    // A refused show is reported through After like the other answers, so the failure event is not
    // raised from inside the caller's Show.
    if (!CanShowAd()) {
      stage_->After(0, [self] {
        if (auto ad = self.lock())
          ad->OnAdFullScreenContentFailed.Raise(AdError{"The ad has already been shown."});
      });
      return;
    }
    // Set at the call, not when the card appears, so two Show calls in a row give one card and one
    // failure.
    shown_ = true;
    stage_->After(0, [self, closeAfter, rewardAfter, onReward] {
      auto ad = self.lock();
      if (!ad) return;
      CardDef def;
      def.title = ad->title_;
      def.network = "demo network";
      def.closeAfter = closeAfter;
      def.rewardAfter = rewardAfter;
      def.opened = [self] {
        if (auto a = self.lock()) {
          a->OnAdFullScreenContentOpened.Raise();
          a->Opened();
        }
      };
      def.rewarded = onReward;
      // The closed event is raised before the app resumes, so its handlers run while the game is
      // still paused.
      def.ended = [self](bool) {
        auto a = self.lock();
        if (!a) return;
        a->OnAdFullScreenContentClosed.Raise();
        a->stage_->world().SetAppPaused(false);
      };
      ShowCard(ad->stage_, std::move(def));
    });
  }
  virtual void Opened() {}

  std::shared_ptr<DemoAdStage> stage_;
  std::string title_;
  bool shown_ = false;
  bool destroyed_ = false;
};

class DemoInterstitial final : public DemoFullScreen<InterstitialAd> {
 public:
  using DemoFullScreen::DemoFullScreen;
  void Show() override { ShowCardWith(DemoAdTimings::kCloseAfter, 0, nullptr); }
};

class DemoRewarded final : public DemoFullScreen<RewardedAd> {
 public:
  using DemoFullScreen::DemoFullScreen;
  void Show(std::function<void(const Reward&)> onReward) override {
    // The close delay of 0 has no effect, since ShowCard counts by the reward time when there is
    // one.
    ShowCardWith(0, DemoAdTimings::kRewardAfter, [onReward] {
      if (onReward) onReward(Reward{});
    });
  }
};

class DemoAppOpen final : public DemoFullScreen<AppOpenAd> {
 public:
  using DemoFullScreen::DemoFullScreen;
  void Show() override { ShowCardWith(0, 0, nullptr); }

 private:
  // Only the app-open format reports an impression and a payment, the latter with a value of 0.
  void Opened() override {
    OnAdImpressionRecorded.Raise();
    OnAdPaid.Raise(0, "USD");
  }
};

// ---- consent ----

Status StoredStatus(DemoAdStage& stage) {
  int v = stage.world().Get<Preferences>().GetInt(kConsentKey);
  // A stored number outside the enum, such as 7 or -1, reads as Unknown, so the form is shown
  // again. The upper bound must follow the last value of Status.
  return v >= 0 && v <= 4 ? static_cast<Status>(v) : Status::Unknown;
}
void StoreStatus(DemoAdStage& stage, Status s) {
  stage.world().Get<Preferences>().SetInt(kConsentKey, static_cast<int>(s));
}

void ShowConsentForm(const std::shared_ptr<DemoAdStage>& stage, const FormMessage& message,
                     std::function<void(std::optional<std::string>)> done) {
  SceneObject* cover =
      stage->Panel(stage->Root(), "ConsentDialog",
                   {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}, .color = kShade});
  SceneObject* card = stage->Panel(cover, "Card", {.size = {1400, 980}, .color = kWhite});
  SceneObject* strip = stage->Panel(card, "Header",
                                    {.anchorMin = {0, 1},
                                     .anchorMax = {1, 1},
                                     .pivot = {0.5f, 1},
                                     .size = {0, 130},
                                     .color = kBlue});
  stage->Label(strip, "Label", message.title, 64, kWhite);
  DemoAdStage::PanelDef bodyRect{.size = {1300, 660}, .position = {0, 10}};
  stage->Label(card, "Body", message.body, 32, kInk, &bodyRect)
      ->GetComponent<Text>()
      ->horizontalAlign = HAlign::Left;
  Ref<SceneObject> coverRef(cover);
  std::weak_ptr<DemoAdStage> weak = stage;
  // The status is stored before `done` runs, so a caller that checks consent there sees the new
  // answer. Refusing also passes no error: it is an answer, not a failure.
  auto answer = [weak, coverRef, done](Status s) {
    auto st = weak.lock();
    if (!st || !coverRef) return;
    StoreStatus(*st, s);
    st->world().Destroy(coverRef.get());
    done(std::nullopt);
  };
  // Refusing is as easy as allowing: the same size, side by side.
  stage->MakeButton(card, "Allow", "Allow ads", {-250, -390}, {420, 120}, kGreen,
                    [answer] { answer(Status::Obtained); });
  stage->MakeButton(card, "NoAds", "No ads", {250, -390}, {420, 120}, kGrey,
                    [answer] { answer(Status::Refused); });
}

class DemoConsent final : public ConsentInformation {
 public:
  explicit DemoConsent(std::shared_ptr<DemoAdStage> stage) : stage_(std::move(stage)) {}
  // Offline, nothing may be requested whatever the parent chose; the stored choice is
  // left as it is for the runs with ads.
  bool CanRequestAds() const override { return !stage_->offline() && AdsChosen(); }
  bool AdsChosen() const override {
    Status s = StoredStatus(*stage_);
    return s == Status::NotRequired || s == Status::Obtained;
  }
  void GatherConsent(std::function<void(std::optional<std::string>)> done) override {
    std::weak_ptr<DemoAdStage> weak = stage_;
    // The words are copied at the call, so a later SetFormMessage does not alter a form already
    // asked for.
    FormMessage message = message_;
    stage_->After(DemoAdTimings::kAnswer, [weak, done, message] {
      auto stage = weak.lock();
      if (!stage) return;
      // Read after the delay, so a choice made through SetAdsChoice in the meantime counts and no
      // form appears.
      Status s = StoredStatus(*stage);
      if (stage->offline() || s == Status::Obtained || s == Status::Refused) {
        done(std::nullopt);
      } else {
        // Stored before the form opens: if it is never answered, the next GatherConsent finds
        // Required and asks again.
        StoreStatus(*stage, Status::Required);
        ShowConsentForm(stage, message, done);
      }
    });
  }
  void SetAdsChoice(bool allow) override {
    StoreStatus(*stage_, allow ? Status::Obtained : Status::Refused);
  }
  void SetFormMessage(const std::string& title, const std::string& body) override {
    message_ = {title, body};
  }

 private:
  std::shared_ptr<DemoAdStage> stage_;
  FormMessage message_;
};

class DemoPrimary final : public PrimaryAdNetwork {
 public:
  // Members are initialised in the order they are declared, so stage_ copies the pointer before
  // consent_ takes it over. Declaring consent_ first would leave stage_ empty.
  explicit DemoPrimary(std::shared_ptr<DemoAdStage> stage)
      : stage_(stage), consent_(std::move(stage)) {}
  ConsentInformation& consent() override { return consent_; }
  void SetRaiseAdEventsOnMainThread(bool) override {}  // every event is raised on the frame thread
  void Initialize(std::function<void(const InitializationStatus&)> done) override {
    stage_->After(DemoAdTimings::kAnswer, [done] { done(InitializationStatus{}); });
  }
  std::shared_ptr<BannerView> CreateBannerView(const std::string&, BannerSize size,
                                               AdPosition position) override {
    return std::make_shared<DemoBanner>(stage_, size, position);
  }
  void LoadInterstitial(const std::string&, const AdRequest&,
                        AdLoadCallback<InterstitialAd> done) override {
    Load<DemoInterstitial, InterstitialAd>("Interstitial", std::move(done));
  }
  void LoadRewarded(const std::string&, const AdRequest&,
                    AdLoadCallback<RewardedAd> done) override {
    Load<DemoRewarded, RewardedAd>("Rewarded ad", std::move(done));
  }
  void LoadAppOpen(const std::string&, const AdRequest&, AdLoadCallback<AppOpenAd> done) override {
    Load<DemoAppOpen, AppOpenAd>("Welcome back! (app-open ad)", std::move(done));
  }

 private:
  // `Ad` is the class that is made, `Interface` the type the callback expects. The callback gets
  // either an ad or an error, with the other one null.
  template <class Ad, class Interface>
  void Load(std::string title, AdLoadCallback<Interface> done) {
    std::weak_ptr<DemoAdStage> weak = stage_;
    stage_->After(DemoAdTimings::kLoad, [weak, title, done] {
      auto stage = weak.lock();
      if (!stage) return;
      if (stage->offline()) {
        // The error lives only for the duration of the callback, which must copy what it wants to
        // keep.
        AdError e{kOffline};
        done(nullptr, &e);
        return;
      }
      // Made as a shared_ptr because showing the ad calls shared_from_this.
      done(std::make_shared<Ad>(stage, title), nullptr);
    });
  }
  std::shared_ptr<DemoAdStage> stage_;
  DemoConsent consent_;
};

// ---- secondary network ----

class DemoSecondary final : public SecondaryAdNetwork {
 public:
  explicit DemoSecondary(std::shared_ptr<DemoAdStage> stage) : stage_(std::move(stage)) {}
  bool IsSupported() const override { return !stage_->offline(); }
  bool IsInitialized() const override { return st_->initialized; }
  void Initialize(const std::string&, bool,
                  std::weak_ptr<SecondaryInitializationListener> listener) override {
    // The pending answer shares the state instead of pointing at the network, so it can still
    // write there after the network object is gone.
    std::shared_ptr<State> st = st_;
    stage_->After(DemoAdTimings::kAnswer, [st, listener] {
      st->initialized = true;
      if (auto l = listener.lock()) l->OnInitializationComplete();
    });
  }
  void Load(const std::string& placement, std::weak_ptr<SecondaryLoadListener> listener) override {
    std::shared_ptr<State> st = st_;
    stage_->After(DemoAdTimings::kLoad, [st, placement, listener] {
      auto l = listener.lock();
      // Tested when the delay is over, so a load requested before initialisation finishes can
      // still succeed.
      if (!st->initialized) {
        if (l)
          l->OnAdFailedToLoad(placement, SecondaryLoadError::Initializing,
                              "The network is not initialised.");
        return;
      }
      // Each load adds an entry, even for a placement already in the list, and each show uses one
      // up: two loads allow two shows. A listener that has gone does not stop the placement from
      // being loaded.
      st->loaded.push_back(placement);
      if (l) l->OnAdLoaded(placement);
    });
  }
  void Show(const std::string& placement, std::weak_ptr<SecondaryShowListener> listener) override {
    std::shared_ptr<State> st = st_;
    std::weak_ptr<DemoAdStage> weak = stage_;
    stage_->After(0, [st, weak, placement, listener] {
      auto stage = weak.lock();
      if (!stage) return;
      auto it = std::find(st->loaded.begin(), st->loaded.end(), placement);
      if (it == st->loaded.end()) {
        if (auto l = listener.lock())
          l->OnShowFailure(placement, SecondaryShowError::NotReady, "The placement is not loaded.");
        return;
      }
      st->loaded.erase(it);
      // Leaving out the first letter matches both "Rewarded" and "rewarded" in a placement's name;
      // any other name is treated as an interstitial.
      bool rewarded = placement.find("ewarded") != std::string::npos;
      CardDef def;
      def.title = rewarded ? "Rewarded video" : "Interstitial video";
      def.network = "second demo network";
      def.closeAfter = rewarded ? 0 : DemoAdTimings::kCloseAfter;
      def.rewardAfter = rewarded ? DemoAdTimings::kRewardAfter : 0;
      def.opened = [placement, listener] {
        if (auto l = listener.lock()) l->OnShowStart(placement);
      };
      // This network has no separate reward callback: the listener learns from Completed or
      // Skipped whether the video was watched. The app resumes even when the listener has gone.
      def.ended = [weak, placement, listener](bool watched) {
        if (auto l = listener.lock())
          l->OnShowComplete(placement, watched ? SecondaryShowCompletionState::Completed
                                               : SecondaryShowCompletionState::Skipped);
        if (auto s = weak.lock()) s->world().SetAppPaused(false);
      };
      ShowCard(stage, std::move(def));
    });
  }

 private:
  struct State {
    bool initialized = false;
    std::vector<std::string> loaded;
  };
  std::shared_ptr<DemoAdStage> stage_;
  std::shared_ptr<State> st_ = std::make_shared<State>();
};

}  // namespace

void InstallDemoAdNetworks(World& world, DemoAdOptions options) {
  // Both networks share this one stage, so they draw under the same root and go offline together.
  // Their shared pointers, and those of the ads they make, keep it alive.
  auto stage = std::make_shared<DemoAdStage>(world, options.offline);
  world.Get<AdNetworks>().Install(std::make_unique<DemoPrimary>(stage),
                                  std::make_unique<DemoSecondary>(stage));
}

}  // namespace pt
