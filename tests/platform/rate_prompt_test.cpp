// The rate-prompt facility: its display conditions, forced showings, what each answer
// stores and reports, and the popup's stars.
#include <gtest/gtest.h>

#include "platform/prefs/preferences.h"
#include "platform/rate/rate_popup.h"
#include "platform/rate/rate_prompt.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"

namespace pt {
namespace {

// The arguments of one call to the answer handler, kept for checking afterwards.
struct Seen {
  RateAnswer answer;
  int stars;
  bool high;
};

class RatePromptTest : public ::testing::Test {
 protected:
  RatePromptTest() {
    RatePrompt::SetAnswerHandler([this](World&, RateAnswer a, int stars, bool high) {
      seen.push_back({a, stars, high});
    });
  }
  // The handler belongs to the class rather than to one RatePrompt and captures `this`, so leaving
  // it set would let a later answer write into a destroyed fixture.
  ~RatePromptTest() override { RatePrompt::SetAnswerHandler({}); }
  void Click(const std::string& path) {
    world.Find(path)->GetComponent<Button>()->Click();
    // The step lets the effects of the click finish, such as the removal of the popup after an
    // answer.
    world.Step(1 / 60.f);
  }
  World world;
  std::vector<Seen> seen;
};

TEST_F(RatePromptTest, AConditionalShowingWaitsForLaunchesAndEvents) {
  Preferences& prefs = world.Get<Preferences>();
  RatePrompt& rate = world.Get<RatePrompt>();
  EXPECT_EQ(prefs.GetInt(RatePrompt::kLaunches), 1) << "this run counts";
  for (int i = 0; i < 5; ++i) {
    rate.LogCustomEvent();
    EXPECT_FALSE(rate.ShowIfConditionsMet()) << "never on the first run";
  }
  // The five events logged above were kept through the refusals, so a second launch is all that is
  // still needed.
  prefs.SetInt(RatePrompt::kLaunches, 2);
  EXPECT_TRUE(rate.ShowIfConditionsMet());
  EXPECT_EQ(prefs.GetInt(RatePrompt::kEvents), 0) << "a showing starts the count again";
  EXPECT_FALSE(rate.ShowIfConditionsMet()) << "not twice at once";
}

TEST_F(RatePromptTest, EachAnswerIsStoredAndReported) {
  struct Case {
    RateAnswer answer;
    int stars;
    int done;
    int reportedStars;
    bool high;
  };
  // NotNow leaves the done mark at 0, so the question may come again, while Never and Send set it.
  // Four stars count as high and three do not; 9 is cut down to 5 before it is reported.
  for (Case c : {Case{RateAnswer::NotNow, 0, 0, 0, false}, Case{RateAnswer::Never, 0, 1, 0, false},
                 Case{RateAnswer::Send, 3, 1, 3, false}, Case{RateAnswer::Send, 4, 1, 4, true},
                 Case{RateAnswer::Send, 9, 1, 5, true}}) {
    // A new world for each case keeps the done mark and the showing state of the last one out.
    World w;
    std::vector<Seen> got;
    // Replaces the fixture's handler with one that refers to this round's `got`. The next round
    // replaces it in turn, and the fixture's destructor clears the last one.
    RatePrompt::SetAnswerHandler([&](World&, RateAnswer a, int s, bool h) {
      got.push_back({a, s, h});
    });
    RatePrompt& rate = w.Get<RatePrompt>();
    rate.Answer(c.answer, c.stars);
    EXPECT_TRUE(got.empty()) << "no popup showing: ignored";
    rate.ForceShow();
    ASSERT_TRUE(rate.showing());
    rate.Answer(c.answer, c.stars);
    EXPECT_FALSE(rate.showing());
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].stars, c.reportedStars);
    EXPECT_EQ(got[0].high, c.high);
    EXPECT_EQ(w.Get<Preferences>().GetInt(RatePrompt::kDone), c.done);
  }
}

TEST_F(RatePromptTest, NeverEndsConditionalShowingsButNotForcedOnes) {
  RatePrompt& rate = world.Get<RatePrompt>();
  rate.ForceShow();
  rate.Answer(RateAnswer::Never);
  // The override outranks the stored Never for one showing. After it, ten launches and ten events
  // are still not enough.
  rate.MakeConditionsMet();
  EXPECT_TRUE(rate.ShowIfConditionsMet()) << "the simulator's override still shows it";
  rate.Answer(RateAnswer::NotNow);
  world.Get<Preferences>().SetInt(RatePrompt::kLaunches, 10);
  for (int i = 0; i < 10; ++i) rate.LogCustomEvent();
  EXPECT_FALSE(rate.ShowIfConditionsMet());
  rate.ForceShow();
  EXPECT_TRUE(rate.showing());
}

TEST_F(RatePromptTest, ThePopupSendsTheChosenStars) {
  RatePrompt& rate = world.Get<RatePrompt>();
  std::vector<std::string> notices;
  rate.notice = [&](std::string_view line) { notices.emplace_back(line); };
  rate.ForceShow();
  world.Step(1 / 60.f);
  Button* send = world.Find("RatePopup/Panel/Send")->GetComponent<Button>();
  // Nothing can be sent until a star has been chosen.
  EXPECT_FALSE(send->interactable);
  Click("RatePopup/Panel/Star4");
  Click("RatePopup/Panel/Star2");  // a change of mind
  EXPECT_TRUE(send->interactable);
  Click("RatePopup/Panel/Send");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].answer, RateAnswer::Send);
  EXPECT_EQ(seen[0].stars, 2);
  EXPECT_EQ(world.Find("RatePopup"), nullptr);
  // Star clicks give no notice of their own; only the showing and the final answer do.
  EXPECT_EQ(notices, (std::vector<std::string>{"show forced", "answer send 2"}));
}

TEST_F(RatePromptTest, APopupRemovedWithItsSceneCountsAsClosed) {
  RatePrompt& rate = world.Get<RatePrompt>();
  rate.ForceShow();
  // The popup goes away without an answer. If it still counted as showing, later conditional
  // showings would be turned down, as two may not be up at once.
  world.Destroy(world.Find("RatePopup"));
  world.Step(1 / 60.f);
  EXPECT_FALSE(rate.showing());
  rate.MakeConditionsMet();
  EXPECT_TRUE(rate.ShowIfConditionsMet());
}

}  // namespace
}  // namespace pt
