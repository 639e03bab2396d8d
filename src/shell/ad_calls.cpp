/*
 * Forwards each shell call to the current MobAdsNetwork instance, or drops it when there is none.
 */
#include "shell/ad_calls.h"

#include "ads/mob_ads_network.h"

namespace pt {
namespace {
// Looked up again on every call rather than cached, so a manager that appears or goes away between
// calls is noticed.
MobAdsNetwork* Manager() {
  return MobAdsNetwork::instance.get();
}
}  // namespace

bool AdCalls::Live() {
  return Manager() != nullptr;
}
void AdCalls::ShowBanner() {
  if (auto* m = Manager()) m->ShowBanner();
}
void AdCalls::ShowCustomBanner() {
  if (auto* m = Manager()) m->ShowCustomBanner();
}
void AdCalls::HideBanner() {
  if (auto* m = Manager()) m->HideBanner();
}
void AdCalls::HideCustomBanner() {
  if (auto* m = Manager()) m->HideCustomBanner();
}
void AdCalls::ShowInterstitial() {
  if (auto* m = Manager()) m->ShowInterstitial();
}
void AdCalls::InitializeAds() {
  if (auto* m = Manager()) m->InitializeAds();
}
void AdCalls::RateUs() {
  if (auto* m = Manager()) m->RateUs();
}

}  // namespace pt
