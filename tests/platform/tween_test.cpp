/*
 * Steps a small world at sixty frames a second and checks what tweens do to transforms and setter
 * callbacks over time: path, duration, loops, pausing, killing and how they end. A test makes
 * tweens through the world's Tweens service, chains options on the returned handle, then lets Run
 * advance the world. Tweens move forward inside World::Step, so nothing changes between creation
 * and the next step except through kill calls. The fixture holds one world and one object, and
 * several tests add objects of their own. Values along the way are compared with a tolerance,
 * while many end values are compared exactly, because a finished tween must land on its target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace pt {
namespace {

// One step of a sixtieth of a second, so quarter seconds fall on whole steps: 0.25 s is 15 of
// them.
constexpr float kFrame = 1 / 60.f;

// The tolerance allows for float error from summed frame times and parent transforms. End values
// that must be exact use EXPECT_EQ instead.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Members are initialised in declaration order, so world has to stay first: the other three are
// taken from it. cup and tr refer to the same object, and neither may be used once that object is
// destroyed.
struct TweenTest : ::testing::Test {
  World world;
  Tweens& tweens = world.Get<Tweens>();
  SceneObject* cup = world.CreateObject("Cup");
  Transform& tr = cup->transform();

  // Rounds to whole steps, since a product such as 0.15f * 60 may land just beside 9 and plain
  // truncation could lose a step. Time builds up across calls within a test.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) world.Step(kFrame);
  }
};

TEST_F(TweenTest, MoveReachesWorldTargetOnTimeAndCompletesOnce) {
  SceneObject* table = world.CreateObject("Table");
  table->transform().SetPosition({10, 0, 0});
  table->transform().SetLocalScale({2, 2, 1});
  // The cup keeps its world position at the origin when parented, which is why half way is (6, 2,
  // 0). In the table's space the target is ((12 - 10) / 2, 4 / 2), so a tween that confused the
  // two spaces would miss it.
  tr.SetParent(&table->transform());
  int done = 0;
  tweens.Move(tr, {12, 4, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });

  Run(0.5f);
  ExpectNear(tr.position(), {6, 2, 0});
  EXPECT_EQ(done, 0);
  Run(0.5f);
  EXPECT_EQ(tr.position(), (Vec3{12, 4, 0}));
  EXPECT_EQ(done, 1);
  // Another second past the end shows that the callback is not repeated and the finished tween is
  // dropped from the count.
  Run(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// No ease is set, so the default applies: 1 - (1 - 0.5)^2 = 0.75 at half time, where a linear ease
// would give 0.5.
TEST_F(TweenTest, DefaultEaseIsOutQuad) {
  tweens.LocalMoveX(tr, 1, 1);
  Run(0.5f);
  EXPECT_NEAR(tr.localPosition().x, 0.75f, 1e-4f);
}

TEST_F(TweenTest, StartValueIsReadAtTheFirstStep) {
  tweens.MoveX(tr, 10, 1).SetEase(Ease::Linear);
  tr.SetPosition({6, 0, 0});  // moved after the tween was made, before it stepped
  // From 6 to 10, half way is 8. A start read when the tween was made would be 0 and give 5.
  Run(0.5f);
  EXPECT_NEAR(tr.position().x, 8, 1e-4f);
}

TEST_F(TweenTest, OneAxisTweensLeaveTheOtherAxesFree) {
  tweens.MoveX(tr, 2, 1).SetEase(Ease::Linear);
  tweens.MoveY(tr, -4, 1).SetEase(Ease::Linear);
  // Neither tween targets z, so the 3 written here must survive. A tween that stored and wrote
  // back the whole position could undo it or the other tween's axis.
  tr.SetPosition({0, 0, 3});
  Run(1);
  EXPECT_EQ(tr.position(), (Vec3{2, -4, 3}));
}

TEST_F(TweenTest, LocalMovesAndScaleWorkInTheParentsSpace) {
  SceneObject* point = world.CreateObject("Point");
  point->transform().SetPosition({5, 5, 0});
  point->transform().SetLocalScale({0.5f, 0.5f, 1});
  // Passing false keeps the local values instead of the world position, so the cup takes on the
  // parent's half scale.
  tr.SetParent(&point->transform(), false);
  tr.SetLocalPosition({2, 2, 0});
  tweens.LocalMove(tr, {0, 0, 0}, 0.25f);
  tweens.Scale(tr, 3, 0.25f);
  Run(0.25f);
  EXPECT_EQ(tr.localPosition(), (Vec3{0, 0, 0}));
  EXPECT_EQ(tr.localScale(), (Vec3{3, 3, 3}));
  // Lossy scale multiplies down the tree: 3 * 0.5 = 1.5 on x and y, and 3 * 1 on z.
  ExpectNear(tr.lossyScale(), {1.5f, 1.5f, 3});

  tweens.LocalMoveY(tr, 4, 0.5f);
  Run(0.5f);
  // Local y 4 at half scale is 2 world units above the parent's 5, hence 7. Local x is still 0
  // from the earlier move.
  ExpectNear(tr.position(), {5, 7, 0});
}

// One row of the rotation table, in degrees about z. The halfway angle is what tells the modes
// apart, since both may end in the same orientation.
struct RotateCase {
  const char* name;
  RotateMode mode;
  float fromZ, toZ;
  float halfwayZ;  // expected z after half the time (linear ease)
};

class RotateTest : public TweenTest, public ::testing::WithParamInterface<RotateCase> {};

TEST_P(RotateTest, TurnsTheExpectedWay) {
  const RotateCase& c = GetParam();
  tr.SetEulerAngles({0, 0, c.fromZ});
  tweens.Rotate(tr, {0, 0, c.toZ}, 1, c.mode).SetEase(Ease::Linear);
  Run(0.5f);
  // Compares orientations through the angle between quaternions, because Euler readings of one
  // orientation can differ, such as 0 and 360.
  EXPECT_NEAR(Quat::Angle(tr.rotation(), Quat::Euler(0, 0, c.halfwayZ)), 0, 0.05f)
      << "got z " << tr.eulerAngles().z;
  Run(0.5f);
  EXPECT_NEAR(Quat::Angle(tr.rotation(), Quat::Euler(0, 0, c.toZ)), 0, 0.05f);
}

// Fast takes the shorter arc: 0 to 270 goes back 90 degrees and passes 315, and 350 to 10 passes
// 0. FastBeyond360 follows the numbers as given: 350 to 10 runs down 340 degrees through 180, and
// 720 is at 360, seen as 0, half way. The names become test name suffixes, so they may hold just
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, RotateTest,
    ::testing::Values(RotateCase{"fast_short_way_back", RotateMode::Fast, 0, 270, 315},
                      RotateCase{"fast_across_zero", RotateMode::Fast, 350, 10, 0},
                      RotateCase{"full_literal", RotateMode::FastBeyond360, 0, 270, 135},
                      RotateCase{"full_across_zero_goes_long", RotateMode::FastBeyond360, 350, 10,
                                 180},
                      RotateCase{"full_two_turns", RotateMode::FastBeyond360, 0, 720, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// After 720 degrees the object faces the way it began, so the end pose proves nothing. The turn is
// summed from the per-step changes instead.
TEST_F(TweenTest, FullRotationReallyTurnsTwice) {
  float turned = 0, last = 0;
  tweens.Rotate(tr, {0, 0, 720}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
    float z = tr.eulerAngles().z;
    // Adding 360 before the remainder handles the wrap: from 354 to 6 gives 6 - 354 + 360 = 12,
    // which is the 720 / 60 degrees expected per step. This works while a step turns forward by
    // less than a full circle.
    float step = std::fmod(z - last + 360, 360.f);
    turned += step;
    last = z;
  });
  Run(1);
  EXPECT_NEAR(turned, 720, 0.5f);
}

TEST_F(TweenTest, LocalRotateTurnsRelativeToTheParent) {
  SceneObject* door = world.CreateObject("Door");
  door->transform().SetEulerAngles({0, 0, 90});
  tr.SetParent(&door->transform(), false);
  tweens.LocalRotate(tr, {0, 120, 0}, 1);
  Run(1);
  EXPECT_NEAR(Quat::Angle(tr.localRotation(), Quat::Euler(0, 120, 0)), 0, 0.05f);
  // World rotation is parent times local, in that order. The two turns are about different axes,
  // so swapping the factors would give another orientation.
  EXPECT_NEAR(Quat::Angle(tr.rotation(), Quat::Euler(0, 0, 90) * Quat::Euler(0, 120, 0)), 0, 0.05f);
}

TEST_F(TweenTest, EndlessYoyoRunsBackOnOddPeriodsAndNeverCompletes) {
  bool done = false;
  tweens.LocalMoveX(tr, 1, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { done = true; });
  // OutQuad: 0.75 at half way; going back mirrors time, so 1.5 periods equal 0.5.
  const std::pair<float, float> samples[] = {{0.5f, 0.75f},    {1.25f, 0.9375f}, {1.5f, 0.75f},
                                             {1.75f, 0.4375f}, {2.5f, 0.75f},    {10.5f, 0.75f}};
  float at = 0;
  for (auto [time, x] : samples) {
    // Samples are absolute times in rising order, and each pass runs just the gap since the last
    // one. At 1.75 s the way back has 0.25 left: 1 - 0.75^2 = 0.4375. At 10.5 s ten whole periods
    // have passed, so it runs forward again.
    Run(time - at);
    at = time;
    EXPECT_NEAR(tr.localPosition().x, x, 1e-3f) << "at " << time << " s";
  }
  EXPECT_FALSE(done);
  EXPECT_TRUE(tweens.IsTweening(*cup));
}

TEST_F(TweenTest, CountedLoopsRestartOrYoyoThenCompleteOnce) {
  SceneObject* other = world.CreateObject("Other");
  int done = 0;
  tweens.LocalMoveX(tr, 1, 1).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++done; });
  tweens.LocalMoveX(other->transform(), 1, 1)
      .SetEase(Ease::Linear)
      .SetLoops(2, LoopType::Yoyo)
      .OnComplete([&] { ++done; });
  // At 1.5 s both read 0.5 for different reasons: one is half way through its second forward run,
  // the other half way back.
  Run(1.5f);
  EXPECT_NEAR(tr.localPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(other->transform().localPosition().x, 0.5f, 1e-3f);
  // Now at 2.25 s: the yoyo finished at 2 s, back on 0, and the restarting tween is a quarter into
  // its third run.
  Run(0.75f);
  EXPECT_NEAR(tr.localPosition().x, 0.25f, 1e-3f) << "third loop restarted from the start";
  EXPECT_EQ(other->transform().localPosition().x, 0) << "an even yoyo ends where it began";
  EXPECT_EQ(done, 1);
  Run(1);
  EXPECT_EQ(tr.localPosition().x, 1);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, SpeedBasedDurationComesFromTheDistance) {
  SceneObject* wheel = world.CreateObject("Wheel");
  SceneObject* balloon = world.CreateObject("Balloon");
  tr.SetPosition({1, 0, 0});
  std::vector<std::string> done;
  // The returned callback outlives this call, so it copies the label pointer and refers to the
  // test's vector, which lives until the tweens are finished with.
  auto mark = [&done](const char* what) { return [&done, what] { done.push_back(what); }; };
  // 4 units at 2 per second: 2 s; 90 degrees at 60 per second: 1.5 s;
  // scale (1,1,1) to (3,3,3) at 4 per second: 3.46 / 4 = 0.87 s.
  tweens.MoveX(tr, -3, 2).SetSpeedBased().SetEase(Ease::Linear).OnComplete(mark("move"));
  // With SetSpeedBased the last number is a speed in units or degrees per second, not a duration.
  tweens.Rotate(wheel->transform(), {0, 0, 90}, 60).SetSpeedBased().OnComplete(mark("turn"));
  tweens.Scale(balloon->transform(), 3, 4).SetSpeedBased().OnComplete(mark("scale"));
  // 0.85 s is 51 steps, and the scale tween needs 0.866 s, so it ends on step 52.
  Run(0.85f);
  EXPECT_TRUE(done.empty());
  Run(0.15f);
  EXPECT_EQ(done, std::vector<std::string>{"scale"});
  EXPECT_NEAR(tr.position().x, -1, 1e-3f);
  Run(0.5f);
  EXPECT_EQ(done, (std::vector<std::string>{"scale", "turn"}));
  Run(0.45f);
  // At 1.95 s the move still has 0.05 s to go, which pins its end to the 2 s mark.
  EXPECT_EQ(done.size(), 2u);
  Run(0.05f);
  EXPECT_EQ(done, (std::vector<std::string>{"scale", "turn", "move"}));
  EXPECT_EQ(tr.position().x, -3);
}

TEST_F(TweenTest, DelayWaitsBeforeReadingTheStart) {
  tweens.MoveX(tr, 10, 1).SetDelay(0.5f).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(tr.position().x, 0);
  // Moved during the delay, so the tween must start from 4. At 1 s it is half way through its own
  // second: 4 + 6 / 2 = 7.
  tr.SetPosition({4, 0, 0});
  Run(0.75f);
  EXPECT_NEAR(tr.position().x, 7, 1e-3f);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  SceneObject* panel = world.CreateObject("Panel");
  world.time().timeScale = 0;
  tweens.LocalMoveX(tr, 1, 0.5f);
  // SetUpdate(true) puts this tween on unscaled time, so it finishes while the other one stays at
  // its start under a time scale of 0.
  tweens.LocalMoveX(panel->transform(), 1, 0.5f).SetUpdate(true);
  Run(1);
  EXPECT_EQ(tr.localPosition().x, 0);
  EXPECT_EQ(panel->transform().localPosition().x, 1);
}

// Starts a tween and a waiting routine of equal length inside the same OnFrame call, so a test can
// compare when the two finish.
class Starter : public Behaviour {
  PT_COMPONENT(Starter, Behaviour)
  bool tweenDone = false, waitDone = false;
  int frame = 0;
  Routine Wait() {
    co_await WaitSeconds(0.25f);
    waitDone = true;
  }
  void OnFrame() override {
    // Acts on the third call alone, so the pair is started once and from the middle of a running
    // frame.
    if (++frame != 3) return;
    world().Get<Tweens>().MoveX(transform(), 1, 0.25f).OnComplete([this] { tweenDone = true; });
    StartRoutine(Wait());
  }
};
PT_REFLECT(Starter) {}

TEST_F(TweenTest, TweenMadeDuringAFrameEndsWithAWaitStartedThen) {
  auto* s = cup->AddComponent<Starter>();
  // The pair ends about 15 steps after frame 3. The limit of 40 stops the loop if the wait never
  // finishes, and the check after it then reports the failure.
  for (int i = 0; i < 40 && !s->waitDone; ++i) {
    world.Step(kFrame);
    // Checked on every step, so a tween ending even one frame before or after the wait fails.
    EXPECT_EQ(s->tweenDone, s->waitDone) << "frame " << i;
  }
  EXPECT_TRUE(s->tweenDone);
}

TEST_F(TweenTest, CompletionsMayStartAndKillTweens) {
  SceneObject* other = world.CreateObject("Other");
  std::vector<std::string> log;
  TweenRef victim = tweens.LocalMoveX(other->transform(), 5, 10);
  tweens.LocalMoveX(tr, 1, 0.25f).OnComplete([&] {
    log.push_back("first");
    victim.Kill();
    // Adds 50 tweens while the step that ran this callback is still in progress, so the service
    // has to cope with its set of tweens growing and losing a member at that point.
    for (int i = 0; i < 50; ++i) tweens.LocalMoveY(world.CreateObject("Extra")->transform(), 1, 1);
    tweens.LocalMoveX(tr, 0, 0.25f).OnComplete([&] { log.push_back("second"); });
  });
  Run(0.25f);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_FALSE(victim.IsActive());
  // The 50 extras and the second move remain; the first move is finished and the victim killed.
  EXPECT_EQ(tweens.ActiveCount(), 51);
  Run(0.25f);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
  EXPECT_EQ(tr.localPosition().x, 0);
}

TEST_F(TweenTest, KillAllStopsEverythingWithoutCompletionsUnlessAsked) {
  int done = 0;
  tweens.LocalMoveX(tr, 1, 1).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  tweens.Scale(tr, 2, 1).OnComplete([&] { ++done; });
  Run(0.5f);
  EXPECT_EQ(tweens.KillAll(), 2);
  Run(1);
  EXPECT_EQ(done, 0);
  EXPECT_NEAR(tr.localPosition().x, 0.5f, 1e-3f) << "left where it was";
  EXPECT_EQ(tweens.ActiveCount(), 0);

  // The outer KillAll(true) completes this tween, whose callback asks for the same again. The
  // final count of 2 means one completion for each of the two tweens, and both still reach their
  // end values.
  tweens.LocalMoveX(tr, 3, 1).OnComplete([&] {
    ++done;
    tweens.KillAll(true);  // re-entry from a completion must not complete anything twice
  });
  tweens.Scale(tr, 2, 1).OnComplete([&] { ++done; });
  Run(0.1f);
  tweens.KillAll(true);
  EXPECT_EQ(done, 2);
  EXPECT_EQ(tr.localPosition().x, 3);
  EXPECT_EQ(tr.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, PauseAndPlayByTargetTreatTransformAndObjectAsOne) {
  float alpha = 0;
  tweens.LocalMoveX(tr, 1, 1).SetEase(Ease::Linear);
  // This tween is tied to the object and the one above to its transform. Pause, Play and Kill by
  // either must reach both, hence the counts of 2.
  tweens.Float(*cup, 0, 1, 1, [&](float a) { alpha = a; }).SetEase(Ease::Linear);
  SceneObject* other = world.CreateObject("Other");
  tweens.LocalMoveX(other->transform(), 2, 2).SetEase(Ease::Linear);
  Run(0.25f);
  EXPECT_EQ(tweens.Pause(tr), 2);
  Run(0.5f);
  EXPECT_NEAR(tr.localPosition().x, 0.25f, 1e-3f);
  EXPECT_NEAR(alpha, 0.25f, 1e-3f);
  // The other tween was never paused: 0.75 s of 2 s towards 2 is 0.75.
  EXPECT_NEAR(other->transform().localPosition().x, 0.75f, 1e-3f) << "other targets run on";
  EXPECT_TRUE(tweens.IsTweening(tr)) << "a paused tween still counts";
  tweens.Play(*cup);
  Run(0.25f);
  EXPECT_NEAR(tr.localPosition().x, 0.5f, 1e-3f);
  EXPECT_NEAR(alpha, 0.5f, 1e-3f);
  EXPECT_EQ(tweens.Kill(tr), 2);
  EXPECT_FALSE(tweens.IsTweening(*cup));
  EXPECT_TRUE(tweens.IsTweening(*other));
}

TEST_F(TweenTest, DestroyedTargetEndsQuietly) {
  SceneObject* lamp = world.CreateObject("Lamp");
  SceneObject* child = world.CreateObject("Child", &tr);
  auto* behaviour = lamp->AddComponent<Behaviour>();
  int done = 0, colourSets = 0;
  TweenRef move = tweens.Move(child->transform(), {1, 1, 0}, 0.5f).OnComplete([&] { ++done; });
  // Tied to the component, not its object, so destroying the component alone must end it while the
  // lamp lives on.
  tweens
      .Colour(*behaviour, Color{1, 1, 1, 0}, Color{1, 1, 1, 1}, 0.5f, [&](Color) { ++colourSets; })
      .OnComplete([&] { ++done; });
  Run(0.1f);
  int setsBefore = colourSets;
  world.Destroy(cup);  // takes the child along
  world.Destroy(static_cast<Component*>(behaviour));
  Run(1);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(colourSets, setsBefore) << "no step after the destroy call";
  EXPECT_FALSE(move.IsActive());
  move.SetEase(Ease::Linear).OnComplete([&] { ++done; }).Kill(true);  // inert handle
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0);
}

// Each row ends a fresh tween in another way and expects one OnEnd call carrying the matching
// reason.
TEST_F(TweenTest, TheEndHookRunsOnceHoweverATweenEnds) {
  struct Case {
    const char* name;
    std::function<void(TweenTest&, TweenRef&)> end;
    TweenEnd expected;
  };
  const Case cases[] = {
      {"completed", [](TweenTest& t, TweenRef&) { t.Run(1.5f); }, TweenEnd::Completed},
      {"killed with completion", [](TweenTest&, TweenRef& r) { r.Kill(true); },
       TweenEnd::Completed},
      {"killed", [](TweenTest&, TweenRef& r) { r.Kill(); }, TweenEnd::Killed},
      {"killed by target", [](TweenTest& t, TweenRef&) { t.tweens.Kill(*t.cup); },
       TweenEnd::Killed},
      {"kill all", [](TweenTest& t, TweenRef&) { t.tweens.KillAll(); }, TweenEnd::Killed},
      {"target destroyed",
       [](TweenTest& t, TweenRef&) {
         t.world.Destroy(t.cup);
         t.Run(0.1f);
       },
       TweenEnd::TargetGone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.expected == TweenEnd::TargetGone) {
      // The row destroys its cup, so it gets a new one and the object behind tr is left alone.
      cup = world.CreateObject("Cup");
    }
    std::vector<TweenEnd> ends;
    bool completedFirst = false;
    int completions = 0;
    TweenRef r = tweens.Move(cup->transform(), {1, 0, 0}, 1)
                     .OnComplete([&] { ++completions; })
                     .OnEnd([&](TweenEnd how) {
                       // OnComplete must run before OnEnd, so the count is already 1 here for a
                       // completed tween and still 0 for a killed or orphaned one.
                       completedFirst = completions > 0;
                       ends.push_back(how);
                     });
    Run(0.2f);
    c.end(*this, r);
    // Further steps give a wrongly repeated hook the chance to show up.
    Run(0.2f);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], c.expected);
    EXPECT_EQ(completedFirst, c.expected == TweenEnd::Completed);
  }
}

TEST_F(TweenTest, APausedTweenHasNotEnded) {
  int ends = 0;
  tweens.Move(tr, {1, 0, 0}, 0.5f).OnEnd([&](TweenEnd) { ++ends; });
  tweens.Pause(tr);
  // Four times the duration passes while paused, without ending the tween or using up its time.
  Run(2);
  EXPECT_EQ(ends, 0);
  tweens.Play(tr);
  Run(1);
  EXPECT_EQ(ends, 1);
}

TEST_F(TweenTest, ATweenCanBeMadeWholeFromItsDefinition) {
  SceneObject* lamp = world.CreateObject("Lamp");
  float seen = 0;
  // Builds tweens from a plain definition, with unnamed fields left at their defaults. The target
  // may be an object or a transform, and the kind decides whether the float or the vector fields
  // are used.
  tweens
      .Make({.kind = Tween::Kind::Float,
             .target = lamp,
             .duration = 1,
             .fromF = 2,
             .toF = 4,
             .floatSetter = [&](float v) { seen = v; }})
      .SetEase(Ease::Linear);
  tweens.Make({.kind = Tween::Kind::Rotate, .target = &tr, .duration = 1, .toV = {0, 0, 90}});
  Run(1);
  EXPECT_FLOAT_EQ(seen, 4);
  EXPECT_NEAR(tr.rotation().EulerAngles().z, 90, 1e-3f);
}

TEST_F(TweenTest, HandleKillAndCompleteActOnItsOwnTweenOnly) {
  int done = 0;
  TweenRef a = tweens.LocalMoveX(tr, 2, 1).OnComplete([&] { ++done; });
  TweenRef b = tweens.Scale(tr, 2, 1);
  // Kill(true) jumps to the end value and runs the completion at once, before any step. The scale
  // tween on the same transform must not notice.
  a.Kill(true);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(tr.localPosition().x, 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
  b.Pause();
  Run(0.5f);
  EXPECT_EQ(tr.localScale(), (Vec3{1, 1, 1}));
  b.Play();
  Run(1);
  EXPECT_EQ(tr.localScale(), (Vec3{2, 2, 2}));
  // A handle tests false once its tween has ended.
  EXPECT_FALSE(b);
}

}  // namespace
}  // namespace pt
