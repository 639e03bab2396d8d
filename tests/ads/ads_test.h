// AdsTest: the fixture of the ad manager's tests: a world whose ad networks are the
// scripted ones, and a manager built the way the main menu holds it (its object carries the
// consent controller). Tests set the scripted answers before the first frame.
#pragma once

#include <string>

#include "../input/game_test.h"
#include "ads/mob_ads_network.h"
#include "platform/ads/ad_networks.h"
#include "platform/ads/scripted_ad_network.h"

namespace pt::testing {

class AdsTest : public GameTest {
 protected:
  AdsTest() : net(*world.Get<AdNetworks>().scripted()) {}

  /// A manager on a new object of `w`; `withController` false leaves its consent
  /// controller unset. It starts at the next frame.
  static MobAdsNetwork* AddManager(World& w, const char* name = "AdsManager",
                                   bool withController = true) {
    SceneObject* o = w.CreateObject(name);
    o->SetActive(false);
    auto* m = o->AddComponent<MobAdsNetwork>();
    if (withController) m->_consentController = o->AddComponent<ConsentController>();
    m->VendraIdAndroid = "game-1";
    o->SetActive(true);
    return m;
  }
  MobAdsNetwork* MakeManager(const char* name = "AdsManager", bool withController = true) {
    return AddManager(world, name, withController);
  }
  /// A manager whose start-up has run with consent already stored, and whose ads loaded.
  MobAdsNetwork* ReadyManager() {
    net.consentStored = ConsentStatus::Obtained;
    MobAdsNetwork* m = MakeManager();
    Frames(10);
    return m;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
  }
  int Calls(const std::string& prefix) const { return net.CountCalls(prefix); }

  ScriptedAdNetworks& net;
  LogCapture log;
};

/// Counts the outcomes of one rewarded request.
struct Outcomes {
  int success = 0, fail = 0;
  std::function<void()> Success() {
    return [this] { ++success; };
  }
  std::function<void()> Fail() {
    return [this] { ++fail; };
  }
};

}  // namespace pt::testing
