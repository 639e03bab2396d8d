// The simulator's glue between the scripted ad networks and the game's ad manager: the
// script's `ad reward CALLER` asks the live ad manager for a rewarded ad as a screen that
// grants a reward would, and the scripted networks print its one outcome.
#include "ads/mob_ads_network.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/scene/world.h"
#include "platform/sim/sim_extensions.h"

namespace pt {
namespace {

void Attach(SimContext& sim) {
  ScriptedAdNetworks* net = sim.world.Get<AdNetworks>().scripted();
  if (!net) return;
  net->rewardedRequester = [](std::function<void()> success, std::function<void()> failure) {
    if (MobAdsNetwork* m = MobAdsNetwork::instance.get()) {
      m->ShowRewardedAd(std::move(success), std::move(failure));
    } else {
      failure();  // no manager: nothing can grant the reward
    }
  };
}

void Detach(World& world) {
  if (auto* ads = world.Find<AdNetworks>())
    if (ScriptedAdNetworks* net = ads->scripted()) net->rewardedRequester = nullptr;
}

[[maybe_unused]] const bool g_attached = SimExtensions::AddAttach(&Attach, &Detach);

}  // namespace
}  // namespace pt
