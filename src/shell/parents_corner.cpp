/*
 * Keeps the grown-ups' panel in step with the ad choice held by AdCalls. Enabling it sets the
 * gate's grownUpHere flag and fills in the texts, disabling it clears the flag, and each frame
 * renews the UI lock and compares the choice with the one shown. Both the button and the frame
 * check end in Show, which writes the texts, label and colour together.
 */
#include "shell/parents_corner.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "play/game_manager.h"
#include "play/parent_texts.h"
#include "play/parental_gate.h"
#include "play/sound_manager.h"
#include "shell/ad_calls.h"

namespace pt {

PT_REFLECT(ParentsCorner) {
  t.Field("Body", &ParentsCorner::Body);
  t.Field("AdsState", &ParentsCorner::AdsState);
  t.Field("AdsButton", &ParentsCorner::AdsButton);
  t.Field("AdsButtonLabel", &ParentsCorner::AdsButtonLabel);
  t.Method("ToggleAds", &ParentsCorner::ToggleAds);
}

void ParentsCorner::OnStart() {
  if (AdsButton) AdsButton->onClick.Subscribe(this, &ParentsCorner::ToggleAds);
}

void ParentsCorner::OnEnable() {
  ParentalGate::grownUpHere = true;
  shown_ = -1;
  Show(AdCalls::AdsChosen());
}

void ParentsCorner::OnDisable() {
  ParentalGate::grownUpHere = false;
}

void ParentsCorner::OnFrame() {
  // The rating popup's answers clear the lock; the corner is still open under it.
  GameManager::Instance().ForUI = true;
  bool on = AdCalls::AdsChosen();
  // A choice changed elsewhere is picked up here; shown_ keeps the texts from being rewritten on
  // each frame.
  if (static_cast<int>(on) != shown_) Show(on);
}

void ParentsCorner::ToggleAds() {
  if (SoundManager* sm = SoundManager::Instance()) sm->ButtonClickEffect();
  AdCalls::SetAdsChoice(!AdCalls::AdsChosen());
  // The choice is read back from AdCalls, so the texts show what it now reports.
  Show(AdCalls::AdsChosen());
}

void ParentsCorner::Show(bool adsOn) {
  shown_ = adsOn ? 1 : 0;
  if (Body) Body->text = ParentTexts::Corner(adsOn);
  if (AdsState) AdsState->text = ParentTexts::CornerState(adsOn);
  if (AdsButtonLabel) AdsButtonLabel->text = adsOn ? "Turn ads off" : "Allow ads";
  if (AdsButton)
    if (auto* img = AdsButton->sceneObject().GetComponent<Image>())
      // Coral to take away, leaf to give: both one tap.
      Color::FromHex(adsOn ? "#E76F51" : "#90BE6D", img->color);
}

}  // namespace pt
