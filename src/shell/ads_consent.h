// AdsConsent: the privacy-policy overlay of a first run. It shows until its button is
// tapped; the tap stores the acceptance ("PolicyOff" = 100), hides the overlay and starts
// the ad networks again. While it shows, the main menu's back key does nothing. A stored
// value other than 100 (never accepted, or a damaged value) shows it, and the button then
// accepts, so the overlay can always be dismissed. Its words are the parents' text for the
// current ad choice (with ads off they speak of none), kept up to date while it shows: the
// consent dialog over it may change the choice.
#pragma once

#include "platform/scene/component.h"

namespace pt {

class Button;
class Text;

class AdsConsent : public Behaviour {
  PT_COMPONENT(AdsConsent, Behaviour)

  Ref<Button> PolicyButton;
  /// The overlay's text about ads and data.
  Ref<Text> Body;

  void ButtonTapped();

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  void ShowText();
  int shown_ = -1;  // the ad choice the text shows (-1: none yet)
};

}  // namespace pt
