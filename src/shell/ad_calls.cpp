#include "shell/ad_calls.h"

#if __has_include("ads/mob_ads_network.h")
#include "ads/mob_ads_network.h"
#define PT_HAS_AD_MANAGER 1
#endif

namespace pt {

#ifdef PT_HAS_AD_MANAGER
namespace {
MobAdsNetwork* Manager() {
  return MobAdsNetwork::instance ? &*MobAdsNetwork::instance : nullptr;
}
}  // namespace

bool AdCalls::Live() { return Manager() != nullptr; }
void AdCalls::ShowBanner() { if (auto* m = Manager()) m->ShowBanner(); }
void AdCalls::ShowCustomBanner() { if (auto* m = Manager()) m->ShowCustomBanner(); }
void AdCalls::HideBanner() { if (auto* m = Manager()) m->HideBanner(); }
void AdCalls::HideCustomBanner() { if (auto* m = Manager()) m->HideCustomBanner(); }
void AdCalls::ShowInterstitial() { if (auto* m = Manager()) m->ShowInterstitial(); }
void AdCalls::InitializeAds() { if (auto* m = Manager()) m->InitializeAds(); }
void AdCalls::RateUs() { if (auto* m = Manager()) m->RateUs(); }
#else
// Until the ad manager is part of the build there is never a live one.
bool AdCalls::Live() { return false; }
void AdCalls::ShowBanner() {}
void AdCalls::ShowCustomBanner() {}
void AdCalls::HideBanner() {}
void AdCalls::HideCustomBanner() {}
void AdCalls::ShowInterstitial() {}
void AdCalls::InitializeAds() {}
void AdCalls::RateUs() {}
#endif

}  // namespace pt
