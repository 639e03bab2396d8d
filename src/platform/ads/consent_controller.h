// ConsentController: the scene's handle on the primary network's consent support. The ad
// manager holds it as a scene value and asks it two things: may ads be requested now, and
// gather consent (which may show the consent form to a parent).
//   if (controller->CanRequestAds()) ...;
//   controller->GatherConsent([](std::optional<std::string> error) { ... });
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/scene/component.h"

namespace pt {

class ConsentController final : public Component {
  PT_COMPONENT(ConsentController, Component)

  /// True when the stored consent status is obtained or consent is not required.
  bool CanRequestAds() const;
  /// Updates the consent information, shows the form when one is required, then calls
  /// `done` once on the frame thread: with an error text, or with none on success.
  void GatherConsent(std::function<void(std::optional<std::string> error)> done);
  /// The parent's choice made in the game: gives (true) or withdraws (false) consent.
  void SetAdsChoice(bool allow);
  /// The stored choice allows ads (on a run that serves none, CanRequestAds stays false).
  bool AdsChosen() const;
  /// The consent form's words.
  void SetFormMessage(const std::string& title, const std::string& body);
};

}  // namespace pt
