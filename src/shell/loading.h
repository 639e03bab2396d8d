// Loading: the loading screen every ad-carrying transition passes through. LoadingScene(n)
// remembers the target and opens the screen; the screen shows the banners and a caption,
// fills its bar in 5 s (0.2 a second of scaled time), asks for an interstitial once the bar
// reaches 40 %, and at 100 % hides the banners, kills all tweens, clears the UI lock and
// loads build index SceneToLoad.
// The ad manager may hold the interstitial back (the first pass of a run, an elevator ride,
// too soon after the last full-screen ad): the pass then runs as if none were loaded, and
// the caption is the plain one.
//   Loading::LoadingScene(1);   // the level selection, through the loading screen
#pragma once

#include "platform/scene/component.h"

namespace pt {

class Image;

class Loading : public Behaviour {
  PT_COMPONENT(Loading, Behaviour)

  /// Build index loaded when the bar is full; set by LoadingScene.
  static inline int SceneToLoad = 0;
  /// An interstitial is wanted; every LoadingScene sets it, nothing clears it.
  static inline bool LoadingAd = false;
  /// This pass has made its interstitial request; cleared when the screen starts.
  static inline bool AdsDisplayed = false;
  /// This pass is an elevator ride (set by LoadingSceneByRide, cleared by LoadingScene).
  static inline bool ByRide = false;
  /// Passes through the loading screen in this run, this one included.
  static inline int Passes = 0;

  /// Caption while no ad is expected, and while one is.
  Ref<SceneObject> LoadingText;
  Ref<SceneObject> LoadingAdText;
  /// The bar is running.
  bool isLoading = false;
  /// The progress bar (its fill amount, 0..1). A bar that starts full is reported as a
  /// scene-file error and counts as full: the pass asks for its ad and moves on at once.
  Ref<Image> Bar;

  /// Target `sceneNumber`, then the scene named "Loading" (at the end of this frame).
  static void LoadingScene(int sceneNumber);
  /// LoadingScene for an elevator ride: the ad manager may hold back the ride's ad.
  static void LoadingSceneByRide(int sceneNumber);
  void showAds();
  void LoadNextScene();

  static void ResetStatics();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void Advance(float delta);
  float fill_ = 0;  // the bar's progress, kept here too so that a missing bar still runs
};

}  // namespace pt
