// ParentsCorner: the grown-ups' panel of the main menu, opened from its information button
// behind the grown-ups' gate. It tells which ads and which data (the same words as the
// consent dialog and the first-run overlay), gives or withdraws the ad choice with one tap
// either way, and holds the links out: the privacy-policy page, the home page and the
// rating. While it is open the UI lock stays set and the gate lets the links through
// (a grown-up is here); closing it ends both.
//   {"type": "ParentsCorner", "Body": "Box/Body", "AdsState": "Box/AdsState",
//    "AdsButton": "Box/Ads", "AdsButtonLabel": "Box/Ads/Label"}
#pragma once

#include "platform/scene/component.h"

namespace pt {

class Button;
class Text;

class ParentsCorner : public Behaviour {
  PT_COMPONENT(ParentsCorner, Behaviour)

  /// The privacy text, the line on the current choice, and the one button that changes it.
  Ref<Text> Body;
  Ref<Text> AdsState;
  Ref<Button> AdsButton;
  Ref<Text> AdsButtonLabel;

  /// Withdraws the ad choice when ads are on, gives it when they are off.
  void ToggleAds();

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Show(bool adsOn);
  int shown_ = -1;  // the choice the texts show (-1: none yet)
};

}  // namespace pt
