/*
 * Forwards each call to the live ad manager, if there is one. The manager is looked up afresh on
 * every call and no pointer is kept, so the answer follows the manager as it comes and goes.
 */
#include "shell/ad_calls.h"

#include "ads/mob_ads_network.h"

namespace pt {
namespace {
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
void AdCalls::ShowLoadingInterstitial(bool firstPass, bool ride) {
  if (auto* m = Manager()) m->ShowLoadingInterstitial(firstPass, ride);
}
bool AdCalls::LoadingInterstitialWanted(bool firstPass, bool ride) {
  auto* m = Manager();
  return !m || m->LoadingInterstitialWanted(firstPass, ride);
}
bool AdCalls::TuckCustomBanner() {
  auto* m = Manager();
  // The test reads the wanted status and not the view, so a banner that is wanted but has no view
  // yet counts as tucked too.
  if (!m || m->statusOfCustomBanner != BannerStatus::Show) return false;
  m->HideCustomBanner();
  return true;
}
void AdCalls::UntuckCustomBanner() {
  auto* m = Manager();
  if (!m) return;
  if (m->customBannerView) {
    m->ShowCustomBanner();
  } else {
    // Without a view only the wish to show is restored, undoing the hide that TuckCustomBanner
    // asked for.
    m->statusOfCustomBanner = BannerStatus::Show;
  }
}
bool AdCalls::AdsChosen() {
  auto* m = Manager();
  return m && m->AdsChosen();
}
void AdCalls::SetAdsChoice(bool allow) {
  if (auto* m = Manager()) m->SetAdsChoice(allow);
}
void AdCalls::InitializeAds() {
  if (auto* m = Manager()) m->InitializeAds();
}
void AdCalls::RateUs() {
  if (auto* m = Manager()) m->RateUs();
}

}  // namespace pt
