/*
 * Passes each call on to the consent object of whichever primary network AdNetworks holds at that
 * moment; the component keeps no state, so it needs no update when other networks are installed.
 */
#include "platform/ads/consent_controller.h"

#include "platform/ads/ad_networks.h"
#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(ConsentController) {}

bool ConsentController::CanRequestAds() const {
  return world().Get<AdNetworks>().primary().consent().CanRequestAds();
}

void ConsentController::GatherConsent(std::function<void(std::optional<std::string>)> done) {
  world().Get<AdNetworks>().primary().consent().GatherConsent(std::move(done));
}

void ConsentController::SetAdsChoice(bool allow) {
  world().Get<AdNetworks>().primary().consent().SetAdsChoice(allow);
}

bool ConsentController::AdsChosen() const {
  return world().Get<AdNetworks>().primary().consent().AdsChosen();
}

void ConsentController::SetFormMessage(const std::string& title, const std::string& body) {
  world().Get<AdNetworks>().primary().consent().SetFormMessage(title, body);
}

}  // namespace pt
