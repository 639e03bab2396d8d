// AdCalls: the shell's calls into the run-wide ad manager, in one place. Each call does
// nothing when no ad manager is live (a scene started on its own has none), so the
// loading screen, the selection and the main menu never depend on the manager.
//   if (AdCalls::Live()) ...;   AdCalls::ShowBanner();   AdCalls::ShowInterstitial();
#pragma once

namespace pt {

struct AdCalls {
  /// A live ad manager exists.
  static bool Live();
  static void ShowBanner();
  static void ShowCustomBanner();
  static void HideBanner();
  static void HideCustomBanner();
  static void ShowInterstitial();
  /// The loading screen's interstitial: asked for unless the manager's rules hold it back.
  static void ShowLoadingInterstitial(bool firstPass, bool ride);
  /// Whether that request would ask for an ad (true without a live manager: the design's
  /// caption rule alone decides then).
  static bool LoadingInterstitialWanted(bool firstPass, bool ride);
  /// Hides the custom banner if it is meant to show; true when it did (so that the caller
  /// can show it again with ShowCustomBanner).
  static bool TuckCustomBanner();
  /// Shows it again after TuckCustomBanner; a view not yet made is left to the manager's
  /// own requests.
  static void UntuckCustomBanner();
  /// The parent's ad choice (false without a live manager).
  static bool AdsChosen();
  static void SetAdsChoice(bool allow);
  static void InitializeAds();
  /// Opens the store page for rating.
  static void RateUs();
};

}  // namespace pt
