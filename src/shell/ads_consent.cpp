#include "shell/ads_consent.h"

#include "platform/prefs/preferences.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "shell/ad_calls.h"
#include "shell/main_menu.h"
#include "play/pref_keys.h"

namespace pt {

PT_REFLECT(AdsConsent) {
  t.Field("PolicyButton", &AdsConsent::PolicyButton);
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
  }
}

void AdsConsent::ButtonTapped() {
  auto& prefs = world().Get<Preferences>();
  // Any value but "accepted" accepts: a damaged value must not leave an overlay that can
  // never be dismissed.
  if (prefs.GetInt(PrefKeys::PolicyOff) == kAccepted) return;
  prefs.SetInt(PrefKeys::PolicyOff, kAccepted);
  sceneObject().SetActive(false);
  _1MainMenu::isPolicy = false;
  AdCalls::InitializeAds();
}

}  // namespace pt
