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
  static void InitializeAds();
  /// Opens the store page for rating.
  static void RateUs();
};

}  // namespace pt
