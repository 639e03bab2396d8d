/*
 * Runs one pass through the loading screen. The static entry points store the target and the kind
 * of pass, because statics outlive the scene change that destroys the caller. OnStart then picks
 * the caption and the starting fill, OnFrame feeds time to Advance, and Advance triggers the ad
 * request and then the scene load as the fill crosses 0.4 and 1.
 */
#include "shell/loading.h"

#include <algorithm>

#include "play/game_manager.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/scenes/field_values.h"
#include "platform/scenes/scene_manager.h"
#include "platform/tween/tweens.h"
#include "platform/ui/image.h"
#include "shell/ad_calls.h"
#include "play/game_statics.h"

namespace pt {

PT_REFLECT(Loading) {
  t.Field("LoadingText", &Loading::LoadingText);
  t.Field("LoadingAdText", &Loading::LoadingAdText);
  t.Field("isLoading", &Loading::isLoading);
  t.Field("Bar", &Loading::Bar);
  t.Static("SceneToLoad", &Loading::SceneToLoad);
  t.Static("LoadingAd", &Loading::LoadingAd);
  t.Static("AdsDisplayed", &Loading::AdsDisplayed);
  t.Static("ByRide", &Loading::ByRide);
  t.Static("Passes", &Loading::Passes);
  t.Method("showAds", &Loading::showAds);
  t.Method("LoadNextScene", &Loading::LoadNextScene);
}

namespace {
// The statics last for the whole run, so their reset is registered here, at program start, before
// a Loading object exists.
[[maybe_unused]] const bool g_reset = GameStatics::Register(&Loading::ResetStatics);
[[maybe_unused]] const bool g_required =
    (SceneManager::RequireScene("Loading", "the loading screen every room opens through"), true);
}

void Loading::ResetStatics() {
  SceneToLoad = 0;
  LoadingAd = false;
  AdsDisplayed = false;
  ByRide = false;
  Passes = 0;
}

void Loading::LoadingSceneByRide(int sceneNumber) {
  LoadingScene(sceneNumber);
  // Must follow LoadingScene, which clears ByRide.
  ByRide = true;
}

void Loading::LoadingScene(int sceneNumber) {
  ByRide = false;
  SceneToLoad = sceneNumber;
  World::Current().Get<SceneManager>().LoadScene("Loading");
  LoadingAd = true;
}

void Loading::OnStart() {
  AdCalls::ShowBanner();
  AdCalls::ShowCustomBanner();
  // Counted before the first use, so the caption here and the request in showAds both see 1 on the
  // first pass.
  ++Passes;
  bool online = world().Get<Device>().services().IsInternetReachable();
  // The ad caption only where an ad may come: not with ads refused or held back.
  bool adExpected = online && LoadingAd && AdCalls::LoadingInterstitialWanted(Passes == 1, ByRide);
  SceneObject* caption = adExpected ? LoadingAdText.get() : LoadingText.get();
  if (caption) caption->SetActive(true);
  AdsDisplayed = false;
  isLoading = true;

  std::string where = world().Get<SceneManager>().activeScene().path + ": " +
                      ObjectPath(sceneObject()) + ": Loading.Bar";
  if (!Bar) {
    LogError(where + ": no progress bar is set; the screen counts 5 s without one");
    fill_ = 0;
  } else if (Bar->fillAmount >= 1) {
    // A bar that starts full would never run: no ad, no scene load, a screen for ever.
    LogError(where + ": the bar starts full (Image.fillAmount of " +
             ObjectPath(Bar->sceneObject()) +
             " is 1); it must start below 1, so it counts as full and the screen moves on");
    fill_ = 1;
    // With the fill already at 1, a step of 0 passes both thresholds at once: the ad is requested
    // and the next scene is loaded within OnStart.
    Advance(0);
  } else {
    // A negative start counts as 0, so the run never takes longer than 5 s of scaled time.
    fill_ = std::max(0.0f, Bar->fillAmount);
  }
}

void Loading::OnFrame() {
  if (!isLoading || fill_ >= 1) return;
  // At 0.2 a second the ad request comes after about 2 s and the scene load after 5 s.
  Advance(world().time().deltaTime * 0.2f);
}

void Loading::Advance(float delta) {
  fill_ = std::min(1.0f, fill_ + delta);
  if (Bar) Bar->fillAmount = fill_;
  // Tested before the full mark, so one long frame that jumps from 0.3 to 1 still makes the
  // request before it loads the scene. AdsDisplayed keeps later frames from asking again.
  if (fill_ >= 0.4f && !AdsDisplayed) {
    AdsDisplayed = true;
    showAds();
  }
  if (fill_ >= 1) {
    // Cleared first, so OnFrame does not advance a finished bar and load the scene twice.
    isLoading = false;
    LoadNextScene();
  }
}

void Loading::showAds() {
  if (LoadingAd) AdCalls::ShowLoadingInterstitial(Passes == 1, ByRide);
}

void Loading::LoadNextScene() {
  AdCalls::HideBanner();
  AdCalls::HideCustomBanner();
  world().Get<Tweens>().KillAll();
  GameManager::Instance().ForUI = false;
  world().Get<SceneManager>().LoadScene(SceneToLoad);
}

}  // namespace pt
