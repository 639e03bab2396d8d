// Demo ad networks: the two ad networks of the desktop game. They serve test ads that the
// game draws itself on a UI canvas over everything, each plainly marked "TEST AD": a banner
// strip, the medium-rectangle banner, full-screen cards that close with a large close icon
// once a ring of dots around it has filled (after a few seconds; a rewarded card also has
// a skip button), and the consent form as a dialog addressed to a parent, in the words the
// game gives it. Loads take a moment, as on a phone, and never hold up a frame. Offline
// (`playtown --no-ads`) no dialog shows, nothing may be requested whatever the stored
// choice (which is left as it is), and the secondary network is not supported.
//   InstallDemoAdNetworks(world, {.offline = options.noAds});
#pragma once

namespace pt {

class World;

struct DemoAdOptions {
  /// No ads at all: the quiet paths of the game's ad manager.
  bool offline = false;
};

/// Timings of the demo ads, in real seconds.
struct DemoAdTimings {
  static constexpr float kAnswer = 0.3f;       ///< consent update, initialisation
  static constexpr float kLoad = 0.5f;         ///< any ad load
  static constexpr float kCloseAfter = 3.0f;   ///< an interstitial's close icon appears
  static constexpr float kRewardAfter = 5.0f;  ///< a rewarded ad grants its reward
};

/// Object names under which the demo draws, for tests and for finding them on screen.
struct DemoAdNames {
  static constexpr const char* kRoot = "DemoAds";
  static constexpr const char* kConsent = "DemoAds/ConsentDialog";
  static constexpr const char* kAllow = "DemoAds/ConsentDialog/Card/Allow";
  static constexpr const char* kRefuse = "DemoAds/ConsentDialog/Card/NoAds";
  static constexpr const char* kFullScreen = "DemoAds/FullScreenAd";
  static constexpr const char* kClose = "DemoAds/FullScreenAd/Card/Close";
  static constexpr const char* kSkip = "DemoAds/FullScreenAd/Card/Skip";
};

/// Replaces the world's ad networks with the demo ones.
void InstallDemoAdNetworks(World& world, DemoAdOptions options);

}  // namespace pt
