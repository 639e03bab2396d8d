// AdNetworks: the world service that holds the two ad networks the game talks to. Until a
// backend installs its own, scripted networks answer (tests and the simulator): they
// record every call and are told by the test or script how to answer.
//   auto& ads = world.Get<AdNetworks>();
//   ads.primary().Initialize(done);   ads.secondary().IsInitialized();
//   ads.Install(std::make_unique<DemoPrimaryNetwork>(...),
//   std::make_unique<DemoSecondary...>(...)); ScriptedAdNetworks* s = ads.scripted();   // null
//   once other networks are installed
#pragma once

#include <memory>

#include "platform/ads/primary_ad_network.h"
#include "platform/ads/secondary_ad_network.h"
#include "platform/scene/world.h"

namespace pt {

class ScriptedAdNetworks;

class AdNetworks final : public Service {
 public:
  explicit AdNetworks(World& world);
  ~AdNetworks() override;

  PrimaryAdNetwork& primary() { return *primary_; }
  SecondaryAdNetwork& secondary() { return *secondary_; }
  /// Replaces both networks (a backend does this once, before the first scene loads).
  void Install(std::unique_ptr<PrimaryAdNetwork> primary,
               std::unique_ptr<SecondaryAdNetwork> secondary);
  /// The scripted networks while they are the ones in use, else nullptr.
  ScriptedAdNetworks* scripted() { return scripted_.get(); }

 private:
  std::shared_ptr<ScriptedAdNetworks> scripted_;
  std::unique_ptr<PrimaryAdNetwork> primary_;
  std::unique_ptr<SecondaryAdNetwork> secondary_;
};

}  // namespace pt
