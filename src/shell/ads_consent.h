// AdsConsent: the privacy-policy overlay of a first run. It shows until its button is
// tapped; the tap stores the acceptance ("PolicyOff" = 100), hides the overlay and starts
// the ad networks again. While it shows, the main menu's back key does nothing. A stored
// value other than 100 (never accepted, or a damaged value) shows it, and the button then
// accepts, so the overlay can always be dismissed.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class Button;

class AdsConsent : public Behaviour {
  PT_COMPONENT(AdsConsent, Behaviour)

  Ref<Button> PolicyButton;

  void ButtonTapped();

 protected:
  void OnStart() override;
};

}  // namespace pt
