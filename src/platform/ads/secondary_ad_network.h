// The secondary ad network: full-screen placements (interstitial, rewarded) named by
// identifier, started with a game identifier. Its answers come through listener objects,
// on the frame thread. The network keeps only weak pointers to listeners, so a listener
// that is gone is simply not called.
//   auto& net = world.Get<AdNetworks>().secondary();
//   if (!net.IsInitialized() && net.IsSupported()) net.Initialize(gameId, testMode, listener);
//   net.Load("Interstitial_Android", loadListener);   net.Show("Interstitial_Android",
//   showListener);
#pragma once

#include <memory>
#include <string>

namespace pt {

enum class SecondaryInitializationError {
  Unknown,
  InternalError,
  InvalidArgument,
  AdBlockerDetected
};
enum class SecondaryLoadError {
  Unknown,
  Initializing,
  InternalError,
  InvalidArgument,
  NoFill,
  Timeout
};
enum class SecondaryShowError {
  Unknown,
  NotInitialized,
  NotReady,
  VideoPlayerError,
  InvalidArgument,
  NoConnection,
  AlreadyShowing,
  InternalError,
  Timeout
};
/// How a show ended: watched to the end, or skipped by the viewer.
enum class SecondaryShowCompletionState { Completed, Skipped, Unknown };

class SecondaryInitializationListener {
 public:
  virtual ~SecondaryInitializationListener() = default;
  virtual void OnInitializationComplete() = 0;
  virtual void OnInitializationFailed(SecondaryInitializationError error,
                                      const std::string& message) = 0;
};

class SecondaryLoadListener {
 public:
  virtual ~SecondaryLoadListener() = default;
  virtual void OnAdLoaded(const std::string& placementId) = 0;
  virtual void OnAdFailedToLoad(const std::string& placementId, SecondaryLoadError error,
                                const std::string& message) = 0;
};

class SecondaryShowListener {
 public:
  virtual ~SecondaryShowListener() = default;
  virtual void OnShowStart(const std::string& placementId) = 0;
  virtual void OnShowClick(const std::string& placementId) = 0;
  virtual void OnShowFailure(const std::string& placementId, SecondaryShowError error,
                             const std::string& message) = 0;
  virtual void OnShowComplete(const std::string& placementId,
                              SecondaryShowCompletionState state) = 0;
};

class SecondaryAdNetwork {
 public:
  virtual ~SecondaryAdNetwork() = default;
  /// Whether the network runs on this device at all.
  virtual bool IsSupported() const = 0;
  /// True once its initialisation has completed.
  virtual bool IsInitialized() const = 0;
  virtual void Initialize(const std::string& gameId, bool testMode,
                          std::weak_ptr<SecondaryInitializationListener> listener) = 0;
  virtual void Load(const std::string& placementId,
                    std::weak_ptr<SecondaryLoadListener> listener) = 0;
  virtual void Show(const std::string& placementId,
                    std::weak_ptr<SecondaryShowListener> listener) = 0;
};

/// The network's standard placement names and its test game identifier.
struct SecondaryStandard {
  static constexpr const char* kInterstitialPlacement = "interstitialAndroid";
  static constexpr const char* kRewardedPlacement = "rewardedAndroid";
  static constexpr const char* kTestGameId = "demo-game-0000000";
};

const char* SecondaryShowCompletionStateName(SecondaryShowCompletionState s);

}  // namespace pt
