/*
 * Shows or hides the policy overlay from the stored acceptance, and mirrors that in
 * _1MainMenu::isPolicy, which the menu reads to block its back key and tuck its banner. OnFrame
 * rewrites the text only when the ad choice differs from the one last shown.
 */
#include "shell/ads_consent.h"

#include "platform/prefs/preferences.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "play/parent_texts.h"
#include "play/pref_keys.h"
#include "shell/ad_calls.h"
#include "shell/main_menu.h"

namespace pt {

PT_REFLECT(AdsConsent) {
  t.Field("PolicyButton", &AdsConsent::PolicyButton);
  t.Field("Body", &AdsConsent::Body);
  t.Method("ButtonTapped", &AdsConsent::ButtonTapped);
}

namespace {
constexpr int kAccepted = 100;
}

void AdsConsent::OnStart() {
  auto& prefs = world().Get<Preferences>();
  prefs.SetInt(PrefKeys::ConsentSet, 1);
  if (PolicyButton) PolicyButton->onClick.Subscribe(this, &AdsConsent::ButtonTapped);
  if (prefs.GetInt(PrefKeys::PolicyOff) == kAccepted) {
    sceneObject().SetActive(false);
    _1MainMenu::isPolicy = false;
  } else {
    _1MainMenu::isPolicy = true;
    ShowText();
  }
}

void AdsConsent::OnFrame() {
  // shown_ starts at -1, which equals neither choice, so the first comparison writes the text if
  // OnStart has not done so.
  if (shown_ != static_cast<int>(AdCalls::AdsChosen())) ShowText();
}

void AdsConsent::ShowText() {
  bool on = AdCalls::AdsChosen();
  shown_ = on ? 1 : 0;
  if (Body) Body->text = ParentTexts::Overlay(on);
}

void AdsConsent::ButtonTapped() {
  auto& prefs = world().Get<Preferences>();
  // Any value but "accepted" accepts: a damaged value must not leave an overlay that can
  // never be dismissed.
  if (prefs.GetInt(PrefKeys::PolicyOff) == kAccepted) return;
  prefs.SetInt(PrefKeys::PolicyOff, kAccepted);
  sceneObject().SetActive(false);
  // Clearing the flag together with the overlay matters: left true, it would keep the menu's back
  // key dead.
  _1MainMenu::isPolicy = false;
  AdCalls::InitializeAds();
}

}  // namespace pt
