// The two banners of MobAdsNetwork: each remembers whether it should be shown, so a view
// that finishes loading takes the status of the last show or hide. Without consent, show
// and hide only set the status; the views come once ads start.
#include "ads/mob_ads_network.h"
#include "platform/ads/ad_networks.h"
#include "platform/core/log.h"

namespace pt {

void MobAdsNetwork::ShowBanner() {
  statusOfBanner = BannerStatus::Show;
  if (bannerView) {
    bannerView->Show();
  } else {
    RequestBanner();
  }
}

void MobAdsNetwork::HideBanner() {
  statusOfBanner = BannerStatus::Hide;
  if (bannerView) bannerView->Hide();
}

void MobAdsNetwork::ShowCustomBanner() {
  statusOfCustomBanner = BannerStatus::Show;
  if (customBannerView) {
    customBannerView->Show();
  } else {
    RequestCustomBanner();
  }
}

void MobAdsNetwork::HideCustomBanner() {
  statusOfCustomBanner = BannerStatus::Hide;
  if (customBannerView) customBannerView->Hide();
}

void MobAdsNetwork::RequestBanner() {
  if (!AdsAllowed()) return;
  if (bannerView) {
    bannerView->Destroy();
    bannerView.reset();
  }
  BannerSize size = _bannerType == AdSizes::Banner ? BannerSize::Banner : BannerSize::SmartBanner;
  bannerView = primary().CreateBannerView(Primo_Banner, size, _bannerPosition);
  Ref<MobAdsNetwork> self(this);
  BannerView* view = bannerView.get();
  bannerView->OnBannerAdLoaded.Subscribe([self, view] {
    // Only the view the manager holds now answers; a replaced one is already destroyed.
    if (self && self->bannerView.get() == view) self->BannerAdLoaded();
  });
  bannerView->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::RequestCustomBanner() {
  if (!AdsAllowed()) return;
  if (customBannerView) {
    customBannerView->Destroy();
    customBannerView.reset();
  }
  customBannerView = primary().CreateBannerView(Primo_Custom_Banner, BannerSize::MediumRectangle,
                                                _customBannerPosition);
  Ref<MobAdsNetwork> self(this);
  BannerView* view = customBannerView.get();
  customBannerView->OnBannerAdLoaded.Subscribe([self, view] {
    if (self && self->customBannerView.get() == view) self->CustomBannerAdLoaded();
  });
  customBannerView->LoadAd(CreateAdRequest());
}

void MobAdsNetwork::BannerAdLoaded() {
  if (statusOfBanner != BannerStatus::Hide) {
    ShowBanner();
  } else if (bannerView) {
    bannerView->Hide();
  }
}

void MobAdsNetwork::CustomBannerAdLoaded() {
  if (statusOfCustomBanner == BannerStatus::Hide) {
    if (customBannerView) customBannerView->Hide();
  } else {
    ShowCustomBanner();
  }
}

void MobAdsNetwork::RemoveBanner() {
  if (!bannerView) return;
  // Cleared as well, so that a later ShowBanner requests a new view instead of showing a
  // destroyed one.
  bannerView->Destroy();
  bannerView.reset();
}

}  // namespace pt
