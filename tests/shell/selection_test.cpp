// The places: the street's introduction, choosing during it, choosing twice, the rating
// popup's conditional showing and its thanks.
#include <algorithm>

#include "platform/tween/tweens.h"
#include "platform/ui/scroll_view.h"
#include "shell/loading.h"
#include "shell/selection.h"
#include "shell_test.h"

namespace pt::testing {
namespace {

// Follows the street screen from its opening slide to the handover to the loading screen, and the
// rating popup that a visit can bring up. A choice starts a wait of 1 s, after which
// `Loading::SceneToLoad` tells which place won. The rating state sits in the world's `RatePrompt`
// and outlasts a `Load`, so tests prepare it before loading and can count several visits.
class SelectionTest : public ShellTest {
 protected:
  float ContentX() { return At("/Canvas/Grid/Content")->transform().localPosition().x; }
  ScrollView* Scroll() { return Get<ScrollView>("/Canvas/Grid"); }
};

TEST_F(SelectionTest, TheStreetSlidesAcrossOnceThenScrolls) {
  Load("Selection");
  float leftmost = 0;
  // Steps through the first 3 s frame by frame, since both the leftmost point and the disabled
  // scrolling have to be caught on the way.
  for (int i = 0; i < 3 * 60; ++i) {
    EXPECT_FALSE(Scroll()->enabled()) << "no scrolling during the introduction";
    Frames(1);
    leftmost = std::min(leftmost, ContentX());
  }
  EXPECT_NEAR(leftmost, -1225.717f, 0.01f);  // the right end of the street in view
  Run(3.05f);
  EXPECT_NEAR(ContentX(), 1250.574f, 0.01f);  // then the left end
  EXPECT_TRUE(Scroll()->enabled());
  EXPECT_FALSE(Get<_2Selection>("/Main Camera")->tapped);
}

TEST_F(SelectionTest, ChoosingDuringTheIntroductionStopsTheStreetAndLoadsThePlace) {
  Load("Selection");
  Run(1);
  Click("/Canvas/Grid/Content/Kitchen");
  EXPECT_NEAR(RunUntilScene("Loading", 2), 1, 0.05f);
  EXPECT_EQ(Loading::SceneToLoad, 3);
  EXPECT_EQ(world.Get<Tweens>().ActiveCount(), 0) << "the introduction was killed";
  EXPECT_GT(RunUntilScene("Kitchen", 6), 0);
}

TEST_F(SelectionTest, OnlyTheFirstChoiceCounts) {
  Load("Selection");
  auto* selection = Get<_2Selection>("/Main Camera");
  // Both calls come within one frame, so the first must block the second at once, not when its
  // wait ends.
  selection->LevelSelected(3);
  selection->LevelSelected(1);
  Run(1.1f);
  EXPECT_EQ(Loading::SceneToLoad, 3);
  EXPECT_EQ(Scene(), "Loading");
}

TEST_F(SelectionTest, ThePlacesAreNotLockedByTheRatingPopup) {
  RatePrompt& rate = world.Get<RatePrompt>();
  rate.MakeConditionsMet();
  Load("Selection");
  ASSERT_TRUE(rate.showing()) << "the conditions hold: it asks";
  EXPECT_FALSE(ForUI()) << "a conditional showing leaves the lock alone";
  Get<_2Selection>("/Main Camera")->LevelSelected(3);
  EXPECT_NEAR(RunUntilScene("Loading", 2), 1, 0.05f);
}

TEST_F(SelectionTest, ALowRatingSentHereShowsThisScreensThanks) {
  RatePrompt& rate = world.Get<RatePrompt>();
  rate.MakeConditionsMet();
  Load("Selection");
  // Three stars still count as low, so the answer leads to the thanks panel.
  rate.Answer(RateAnswer::Send, 3);
  Frames(1);
  EXPECT_TRUE(Shown("/Canvas/Thanks"));
  Run(2.05f);
  EXPECT_FALSE(Shown("/Canvas/Thanks"));
}

TEST_F(SelectionTest, EachVisitCountsOneEventAndTheFacilityAsksByItsSettings) {
  RatePrompt& rate = world.Get<RatePrompt>();
  // With a threshold of 2 the first visit stays quiet and the second asks. "Not now" returns the
  // count to 0, so the third visit is quiet and the fourth asks again.
  rate.settings = {.launchesBeforeShow = 1, .eventsBeforeShow = 2};
  Load("Selection");
  EXPECT_FALSE(rate.showing());
  Load("Selection");
  EXPECT_TRUE(rate.showing());
  rate.Answer(RateAnswer::NotNow);
  Load("Selection");
  EXPECT_FALSE(rate.showing()) << "not now: the count starts again";
  Load("Selection");
  EXPECT_TRUE(rate.showing());
  rate.Answer(RateAnswer::Never);
  // Three visits pass the threshold of 2, so the silence comes from "never" and not from a low
  // count.
  for (int i = 0; i < 3; ++i) Load("Selection");
  EXPECT_FALSE(rate.showing()) << "never: no more conditional showings";
}

}  // namespace
}  // namespace pt::testing
