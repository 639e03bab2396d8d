/*
 * Runs coroutine routines and calls by method name in a small world and checks when they resume,
 * what ends them and when they are freed. Starting a routine runs it to its first wait; after that
 * it moves on only as the world is stepped, by 1/60 s a frame. The test behaviours write marks,
 * count calls or count live routines, and the tests compare these after a number of frames.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

class Waiter : public Behaviour {
  PT_COMPONENT(Waiter, Behaviour)
  std::vector<std::string> log;
  int ticks = 0;

  Routine WaitThenMark(float s, std::string mark) {
    co_await WaitSeconds(s);
    log.push_back(mark);
  }
  Routine Outer() {
    log.push_back("outer-begin");
    // The outer routine stays suspended until the inner one has ended, so its last mark comes
    // after the inner mark.
    co_await WaitThenMark(0.1f, "inner-done");
    log.push_back("outer-end");
  }
  Routine Real(float s) {
    co_await WaitRealSeconds(s);
    log.push_back("real");
  }
  void Tick() { ++ticks; }
};
// Invoke finds methods by their registered name, so without this line "Tick" would be as unknown
// as "Nope".
PT_REFLECT(Waiter) { t.Method("Tick", &Waiter::Tick); }

// Counts the routines holding one that are still alive (not yet freed).
struct Held {
  // Copying is forbidden because a copy would lower the count without having raised it.
  int* alive;
  explicit Held(int* a) : alive(a) { ++*alive; }
  Held(const Held&) = delete;
  ~Held() { --*alive; }
};
class Holder : public Behaviour {
  PT_COMPONENT(Holder, Behaviour)
  int alive = 0;
  RoutineId other = 0;
  Routine Hold(float s) {
    // A local of the coroutine, so it is destroyed when the body ends or when a suspended routine
    // is freed. Either way the count drops exactly then.
    Held h(&alive);
    co_await WaitSeconds(s);
  }
  // Stops the other routine from inside a routine, where freeing must wait.
  Routine StopOther() {
    // Shorter than one frame, so the stop happens while the first frame is running routines.
    co_await WaitSeconds(0.01f);
    StopRoutine(other);
    co_await WaitSeconds(10);
  }
};
PT_REFLECT(Holder) {}

struct DeferredTest : ::testing::Test {
  World world;
  SceneObject* obj = world.CreateObject("W");
  Waiter* w = obj->AddComponent<Waiter>();
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(1 / 60.f);
  }
};

TEST_F(DeferredTest, ScaledWaitResumesOnTheFrameItsTimeIsReached) {
  w->StartRoutine(w->WaitThenMark(0.05f, "done"));
  Frames(2);
  EXPECT_TRUE(w->log.empty());
  Frames(1);  // 3 x 1/60 s = 0.05 s
  EXPECT_EQ(w->log, std::vector<std::string>{"done"});
}

// Stopped, cancelled or finished work is freed by the end of the frame, whichever way it
// ended, also when it was stopped while routines ran; the frames between free nothing twice.
TEST_F(DeferredTest, EndedRoutinesAreFreedByTheEndOfTheirFrame) {
  auto* h = obj->AddComponent<Holder>();
  h->StartRoutine(h->Hold(0.05f));  // finishes by itself
  RoutineId stopped = h->StartRoutine(h->Hold(10));
  h->other = h->StartRoutine(h->Hold(10));
  h->StartRoutine(h->StopOther());
  // Three and not four: StopOther holds no Held.
  EXPECT_EQ(h->alive, 3);
  h->StopRoutine(stopped);
  Frames(1);
  EXPECT_EQ(h->alive, 1) << "the stopped one, and the one stopped by a routine";
  Frames(5);
  EXPECT_EQ(h->alive, 0) << "the one that ran to its end";
  h->StartRoutine(h->Hold(10));
  Frames(2);
  EXPECT_EQ(h->alive, 1);
  h->StopAllRoutines();
  Frames(1);
  EXPECT_EQ(h->alive, 0);
}

TEST_F(DeferredTest, RealWaitIgnoresTimeScale) {
  world.time().timeScale = 0;
  w->StartRoutine(w->WaitThenMark(0.05f, "scaled"));
  w->StartRoutine(w->Real(0.05f));
  // Ten frames are about 0.167 s unscaled, well over the wait, while scaled time stands still.
  Frames(10);
  EXPECT_EQ(w->log, std::vector<std::string>{"real"});
}

TEST_F(DeferredTest, RoutineAwaitsAnotherRoutine) {
  w->StartRoutine(w->Outer());
  EXPECT_EQ(w->log, std::vector<std::string>{"outer-begin"}) << "runs at once to its first wait";
  // 6 x 1/60 s = 0.1 s: the inner wait ends and the outer routine finishes in that same frame.
  Frames(6);
  EXPECT_EQ(w->log, (std::vector<std::string>{"outer-begin", "inner-done", "outer-end"}));
}

TEST_F(DeferredTest, RoutinesEndOnDeactivateAndDestroyButNotOnDisable) {
  w->StartRoutine(w->WaitThenMark(0.05f, "a"));
  w->SetEnabled(false);
  Frames(3);
  EXPECT_EQ(w->log, std::vector<std::string>{"a"}) << "disabling keeps routines";

  w->StartRoutine(w->WaitThenMark(0.05f, "b"));
  obj->SetActive(false);
  obj->SetActive(true);
  Frames(5);
  EXPECT_EQ(w->log, std::vector<std::string>{"a"}) << "deactivation ended the routine";

  w->StartRoutine(w->WaitThenMark(0.05f, "c"));
  world.Destroy(obj);
  Frames(5);  // must not resume into a destroyed behaviour
  EXPECT_TRUE(world.roots().empty());
}

TEST_F(DeferredTest, DelayedCallsSurviveDeactivationAndEndOnDestroy) {
  w->Invoke("Tick", 0.1f);
  obj->SetActive(false);
  // The object stays inactive throughout, and the call still comes when its 0.1 s are over.
  Frames(6);
  EXPECT_EQ(w->ticks, 1);

  obj->SetActive(true);
  w->Invoke("Tick", 0.1f);
  EXPECT_TRUE(w->IsInvoking("Tick"));
  world.Destroy(w);
  // Well past the due time, so a call left pending would reach a freed behaviour here.
  Frames(10);
  EXPECT_FALSE(obj->GetComponent<Waiter>());
}

TEST_F(DeferredTest, RepeatingAndCancelledCalls) {
  w->Invoke("Tick", 0.0f, 0.1f);
  Frames(31);  // ~0.517 s: fired at 0, 0.1, ..., 0.5
  EXPECT_EQ(w->ticks, 6);
  w->CancelInvoke("Tick");
  Frames(30);
  EXPECT_EQ(w->ticks, 6);
}

TEST_F(DeferredTest, UnknownMethodIsAnErrorLine) {
  LogCapture log;
  w->Invoke("Nope", 0.1f);
  EXPECT_TRUE(log.ContainsError("Nope"));
  EXPECT_FALSE(w->IsInvoking());
}

}  // namespace
}  // namespace pt
