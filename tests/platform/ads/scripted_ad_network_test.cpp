// The scripted ad networks answer on later frames, as told: after a delay, when a held
// kind is released, with a failure when a kind fails; and the simulator's `ad` commands
// reach them or say what is wrong.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/ads/ad_networks.h"
#include "platform/ads/scripted_ad_network.h"
#include "platform/sim/ad_script.h"

namespace pt {
namespace {

// The world is declared first because both references are taken from its AdNetworks service: net
// steers the answers, primary is the side a caller uses.
class ScriptedAdsTest : public ::testing::Test {
 protected:
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
  }
  World world;
  ScriptedAdNetworks& net = *world.Get<AdNetworks>().scripted();
  PrimaryAdNetwork& primary = world.Get<AdNetworks>().primary();
};

TEST_F(ScriptedAdsTest, AnswersComeOnALaterFrameAfterDelaysAndHolds) {
  int loaded = 0, failed = 0;
  // The callback keeps no pointer to the ad, yet both loaded ads still count as live at the end,
  // so that count does not depend on the caller holding them.
  auto load = [&] {
    primary.LoadInterstitial("u/1", AdRequest{},
                             [&](std::shared_ptr<InterstitialAd> ad, const AdError* e) {
                               if (ad && !e) {
                                 ++loaded;
                               } else {
                                 ++failed;
                               }
                             });
  };
  load();
  EXPECT_EQ(loaded, 0) << "never inside the call";
  Frames(1);
  EXPECT_EQ(loaded, 1);

  // Half a second is 30 frames: after 20 the answer is still due, after 35 it has come.
  net.SetDelay("interstitial.load", 0.5f);
  load();
  Frames(20);
  EXPECT_EQ(loaded, 1);
  Frames(15);
  EXPECT_EQ(loaded, 2);

  // With the delay back at zero, only the hold keeps the answer waiting through the ten frames.
  net.SetDelay("interstitial.load", 0);
  net.Hold("interstitial.load");
  net.SetFailing("interstitial.load", true);
  load();
  Frames(10);
  EXPECT_EQ(net.Pending("interstitial.load"), 1);
  // Release does not answer by itself; the failure arrives on the next frame.
  net.Release("interstitial.load");
  Frames(1);
  EXPECT_EQ(failed, 1);
  EXPECT_EQ(net.live().interstitials, 2) << "the two loaded ads, none for the failure";
}

TEST_F(ScriptedAdsTest, AShownAdStaysOnScreenUntilClosedAndShowsOnce) {
  std::shared_ptr<InterstitialAd> ad;
  primary.LoadInterstitial("u/1", AdRequest{},
                           [&](std::shared_ptr<InterstitialAd> a, const AdError*) { ad = a; });
  Frames(1);
  ASSERT_TRUE(ad);
  int opened = 0, closed = 0, failed = 0;
  ad->OnAdFullScreenContentOpened.Subscribe([&] { ++opened; });
  ad->OnAdFullScreenContentClosed.Subscribe([&] { ++closed; });
  ad->OnAdFullScreenContentFailed.Subscribe([&](const AdError&) { ++failed; });
  EXPECT_FALSE(net.Close(ScriptedAdNetworks::ShowEnd::Watched)) << "nothing on screen yet";
  ad->Show();
  // The ad counts as used as soon as Show is called, a frame before the opened event.
  EXPECT_FALSE(ad->CanShowAd());
  Frames(1);
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(net.fullScreenOnScreen());
  // Closing raises the closed event inside the call, so no frame is needed before the count is
  // checked.
  EXPECT_TRUE(net.Close(ScriptedAdNetworks::ShowEnd::Watched));
  EXPECT_EQ(closed, 1);
  ad->Show();  // a second show of the same ad fails to open
  Frames(1);
  EXPECT_EQ(failed, 1);
  // Destroy is what takes the ad off the live count.
  ad->Destroy();
  EXPECT_EQ(net.live().interstitials, 0);
}

TEST_F(ScriptedAdsTest, TheSimulatorsAdCommandsReachTheNetworksOrSayWhatIsWrong) {
  std::ostringstream out;
  AdScript script(
      world, [&](const std::string& k, const std::string& t) { out << k << ' ' << t << '\n'; });
  std::string error;
  EXPECT_TRUE(script.Execute({"consent", "region", "required"}, error)) << error;
  EXPECT_EQ(net.consentRegion, ConsentStatus::Required);
  // The words after "error" are joined with spaces into one message.
  EXPECT_TRUE(script.Execute({"consent", "error", "no", "connection"}, error));
  EXPECT_EQ(net.gatherError, "no connection");
  EXPECT_TRUE(script.Execute({"secondary", "unsupported"}, error));
  EXPECT_FALSE(net.secondarySupported);
  // The exact match below also shows that the three commands before this call print nothing.
  primary.Initialize([](const InitializationStatus&) {});
  EXPECT_EQ(out.str(),
            "ad primary initialize | live banner=0 interstitial=0 rewarded=0 app-open=0\n");

  const std::vector<std::vector<std::string>> bad = {
      {"hold", "banner.loads"},
      {"delay", "banner.load", "-1"},
      {"close"},
      {"consent", "answer", "maybe"},
      {"fly"},
  };
  for (const auto& args : bad) {
    // Cleared on each pass so that a message left by the previous command cannot satisfy the
    // check.
    error.clear();
    EXPECT_FALSE(script.Execute(args, error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

}  // namespace
}  // namespace pt
