/*
 * Holds the pair of ad networks in use and turns ad enums and request settings into text. The
 * constructor makes both networks from one ScriptedAdNetworks object, so they answer from the same
 * script. Install later swaps the pair and drops the scripted object.
 */
#include "platform/ads/ad_networks.h"

#include "platform/ads/scripted_ad_network.h"

namespace pt {

const char* AdPositionName(AdPosition p) {
  switch (p) {
    case AdPosition::Top:
      return "Top";
    case AdPosition::Bottom:
      return "Bottom";
    case AdPosition::TopLeft:
      return "TopLeft";
    case AdPosition::TopRight:
      return "TopRight";
    case AdPosition::BottomLeft:
      return "BottomLeft";
    case AdPosition::BottomRight:
      return "BottomRight";
    case AdPosition::Center:
      return "Center";
  }
  // Reached when the value matches no enumerator, such as an integer cast out of range.
  return "?";
}

const char* BannerSizeName(BannerSize s) {
  switch (s) {
    case BannerSize::Banner:
      return "Banner";
    case BannerSize::SmartBanner:
      return "SmartBanner";
    case BannerSize::MediumRectangle:
      return "MediumRectangle";
  }
  return "?";
}

// Each part starts with a space, so the result can be appended directly to other text; a request
// with no tags gives an empty string.
std::string AdRequestTags(const AdRequest& r) {
  std::string t;
  if (r.tagForChildDirectedTreatment) t += " child-directed";
  if (r.tagForUnderAgeOfConsent) t += " under-age";
  if (!r.maxAdContentRating.empty()) t += " max-rating=" + r.maxAdContentRating;
  return t;
}

const char* SecondaryShowCompletionStateName(SecondaryShowCompletionState s) {
  switch (s) {
    case SecondaryShowCompletionState::Completed:
      return "COMPLETED";
    case SecondaryShowCompletionState::Skipped:
      return "SKIPPED";
    case SecondaryShowCompletionState::Unknown:
      return "UNKNOWN";
  }
  return "?";
}

AdNetworks::AdNetworks(World& world) : scripted_(std::make_shared<ScriptedAdNetworks>(world)) {
  primary_ = scripted_->MakePrimary();
  secondary_ = scripted_->MakeSecondary();
}

AdNetworks::~AdNetworks() = default;

void AdNetworks::Install(std::unique_ptr<PrimaryAdNetwork> primary,
                         std::unique_ptr<SecondaryAdNetwork> secondary) {
  // Assigning destroys the previous network, so references obtained earlier from primary() or
  // secondary() must not be used after this.
  primary_ = std::move(primary);
  secondary_ = std::move(secondary);
  scripted_.reset();
}

}  // namespace pt
