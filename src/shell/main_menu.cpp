/*
 * Drives the main menu: its buttons, its popups and the way out to the loading screen.
 * GameManager's ForUI is the shared lock: opening a panel or pressing play sets it, closing a
 * panel clears it, and the play, policy and back-key handlers do nothing while it is set. OnFrame
 * also watches the lock, together with isPolicy, to move the custom banner out of a panel's way.
 * The policy popup and the web links pass through the parental gate first.
 */
#include "shell/main_menu.h"

#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/rate/rate_prompt.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "play/game_manager.h"
#include "play/game_statics.h"
#include "play/parental_gate.h"
#include "play/pref_keys.h"
#include "play/sound_manager.h"
#include "shell/ad_calls.h"
#include "shell/loading.h"

namespace pt {

PT_REFLECT(_1MainMenu) {
  t.Field("PlayBtn", &_1MainMenu::PlayBtn);
  t.Field("PrivacyPopup", &_1MainMenu::PrivacyPopup);
  t.Field("PolicyBtn", &_1MainMenu::PolicyBtn);
  t.Field("PolicyOkBtn", &_1MainMenu::PolicyOkBtn);
  t.Field("RateusBtn", &_1MainMenu::RateusBtn);
  t.Field("ExitPopup", &_1MainMenu::ExitPopup);
  t.Field("YesBtn", &_1MainMenu::YesBtn);
  t.Field("NoBtn", &_1MainMenu::NoBtn);
  t.Field("thanksforrating", &_1MainMenu::thanksforrating);
  t.Field("homePageUrl", &_1MainMenu::homePageUrl);
  t.Field("privacyPolicyUrl", &_1MainMenu::privacyPolicyUrl);
  t.Static("isPolicy", &_1MainMenu::isPolicy);
  t.Method("PlayBtnPress", &_1MainMenu::PlayBtnPress);
  t.Method("PolicyBtnPress", &_1MainMenu::PolicyBtnPress);
  t.Method("PolicyOkBtnPress", &_1MainMenu::PolicyOkBtnPress);
  t.Method("RateUs", &_1MainMenu::RateUs);
  t.Method("YesBtnPress", &_1MainMenu::YesBtnPress);
  t.Method("NoBtnPress", &_1MainMenu::NoBtnPress);
  t.Method("VisitWebsite", &_1MainMenu::VisitWebsite);
  t.Method("VisitWebsitePolicy", &_1MainMenu::VisitWebsitePolicy);
  t.Method("givingReview", &_1MainMenu::givingReview);
  t.Method("turnOffReview", &_1MainMenu::turnOffReview);
}

namespace {
[[maybe_unused]] const bool g_reset = GameStatics::Register(&_1MainMenu::ResetStatics);

void Click() {
  if (SoundManager* sm = SoundManager::Instance()) sm->ButtonClickEffect();
}
void SetActive(const Ref<SceneObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

void _1MainMenu::ResetStatics() {
  isPolicy = false;
}

void _1MainMenu::OnStart() {
  // The lock outlives scenes, so one left set elsewhere would make the play button dead here.
  GameManager::Instance().ForUI = false;
  auto& device = world().Get<Device>();
  device.services().KeepScreenAwake(true);
  device.SetMultiTouch(false);

  auto bind = [this](const Ref<Button>& b, void (_1MainMenu::*fn)()) {
    if (b) b->onClick.Subscribe(this, fn);
  };
  bind(PlayBtn, &_1MainMenu::PlayBtnPress);
  bind(PolicyBtn, &_1MainMenu::PolicyBtnPress);
  bind(PolicyOkBtn, &_1MainMenu::PolicyOkBtnPress);
  bind(RateusBtn, &_1MainMenu::RateUs);
  bind(YesBtn, &_1MainMenu::YesBtnPress);
  bind(NoBtn, &_1MainMenu::NoBtnPress);

  if (PlayBtn) {
    Transform& play = PlayBtn->transform();
    Ref<Transform> playRef(&play);
    auto& tweens = world().Get<Tweens>();
    // The button slides to its place in 1 s, then shrinks to 0.9 and grows back, 0.8 s each way,
    // without end. The reference is tested because the button may be gone when the slide
    // completes.
    tweens.LocalMove(play, {0, -250, 0}, 1).OnComplete([playRef, &tweens] {
      if (playRef) tweens.Scale(*playRef, {0.9f, 0.9f, 1}, 0.8f).SetLoops(-1, LoopType::Yoyo);
    });
  }

  auto& prefs = world().Get<Preferences>();
  // Runs once per installation's preferences: the marker is stored at once, so later starts leave
  // level1 as it stands.
  if (prefs.GetInt(PrefKeys::IsFirst) == 0) {
    prefs.SetInt(PrefKeys::IsFirst, 1);
    prefs.SetInt(PrefKeys::level1, 1);
  }
}

void _1MainMenu::OnFrame() {
  GameManager& gm = GameManager::Instance();
  // The medium-rectangle ad never covers a panel: it steps aside while one is open and
  // comes back when the menu is free again.
  bool panel = (gm.ForUI && !leaving_) || isPolicy;
  // customBannerTucked_ records that this menu hid the banner, so it brings back only what it hid.
  // If there was nothing to hide, the flag stays false and the call is repeated each frame, which
  // also catches a banner that starts to show while the panel is open.
  if (panel && !customBannerTucked_) {
    customBannerTucked_ = AdCalls::TuckCustomBanner();
  } else if (!panel && customBannerTucked_) {
    customBannerTucked_ = false;
    AdCalls::UntuckCustomBanner();
  }
  // Setting ForUI in the same step keeps another press from opening the popup again, and keeps
  // play from starting behind it.
  if (world().Get<Input>().GetBackKeyUp() && !gm.ForUI && !isPolicy) {
    gm.ForUI = true;
    if (SoundManager* sm = SoundManager::Instance()) sm->ButtonSound();
    SetActive(ExitPopup, true);
  }
}

void _1MainMenu::PlayBtnPress() {
  GameManager& gm = GameManager::Instance();
  if (gm.ForUI) return;
  gm.ForUI = true;
  // ForUI is set here only to block input, not for a panel; leaving_ tells OnFrame so, and the
  // banner stays up during the wait.
  leaving_ = true;
  Click();
  StartRoutine(forLoadingScene());
}

Routine _1MainMenu::forLoadingScene() {
  co_await WaitSeconds(1);
  GameManager::Instance().ForUI = false;
  // The button's endless pulse would not finish by itself, so it is ended before the scene goes.
  world().Get<Tweens>().KillAll();
  leaving_ = false;
  Loading::LoadingScene(1);
}

void _1MainMenu::PolicyBtnPress() {
  GameManager& gm = GameManager::Instance();
  if (gm.ForUI) return;
  Click();
  // The parents' corner stands behind the grown-ups' gate; the gate holds the lock while
  // it asks and gives it back if it is closed.
  Ref<SceneObject> popup = PrivacyPopup;
  // The callback runs only once the gate is passed, perhaps much later, so it captures its own
  // reference to the popup instead of the menu. It takes the lock for the popup, which
  // PolicyOkBtnPress clears.
  ParentalGate::Ask(world(), [popup] {
    GameManager::Instance().ForUI = true;
    SetActive(popup, true);
  });
}

void _1MainMenu::PolicyOkBtnPress() {
  GameManager::Instance().ForUI = false;
  Click();
  SetActive(PrivacyPopup, false);
}

void _1MainMenu::RateUs() {
  Click();
  // The lock first: the popup's answers clear it.
  GameManager::Instance().ForUI = true;
  world().Get<RatePrompt>().ForceShow();
}

void _1MainMenu::YesBtnPress() {
  Click();
  world().Get<Device>().services().Quit();
}

void _1MainMenu::NoBtnPress() {
  Click();
  SetActive(ExitPopup, false);
  GameManager::Instance().ForUI = false;
}

// The address is taken and captured by value, because the answer comes after this call has
// returned. The callback uses the world and not the menu.
void _1MainMenu::OpenAfterGate(std::string url) {
  World& w = world();
  ParentalGate::Ask(w, [&w, url] { w.Get<Device>().services().OpenUrl(url); });
}

void _1MainMenu::VisitWebsite() {
  Click();
  OpenAfterGate(privacyPolicyUrl);
}

void _1MainMenu::VisitWebsitePolicy() {
  Click();
  OpenAfterGate(homePageUrl);
}

void _1MainMenu::givingReview() {
  SetActive(thanksforrating, true);
  // The method is found by its text name, so a rename must change this string and the entry in the
  // table above together.
  Invoke("turnOffReview", 2);
}

void _1MainMenu::turnOffReview() {
  SetActive(thanksforrating, false);
}

}  // namespace pt
