#include "platform/sdl/frame_pacer.h"

#include <gtest/gtest.h>

namespace pt {
namespace {

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacer, SleepsToASteadySixtyHertzWithoutVsync) {
  FramePacer p;
  double now = 10.0;
  EXPECT_EQ(p.BeginFrame(now), 0.0f);
  // Frames of 4 ms of work: the pacer asks for the rest of each 1/60 s.
  for (int i = 0; i < 5; ++i) {
    double sleep = p.EndFrame(now + 0.004, true);
    EXPECT_NEAR(sleep, kPeriod - 0.004, 1e-9);
    now += 0.004 + sleep;
    EXPECT_NEAR(p.BeginFrame(now), kPeriod, 1e-6);
  }
}

TEST(FramePacer, LongFramesAreFedAsATenthOfASecond) {
  FramePacer p;
  p.BeginFrame(0);
  p.EndFrame(0.001, true);
  EXPECT_FLOAT_EQ(p.BeginFrame(2.5), 0.1f);
  // After a stall the beat restarts: no burst of zero-sleep frames to catch up.
  EXPECT_NEAR(p.EndFrame(2.501, true), kPeriod - 0.001, 1e-9);
}

TEST(FramePacer, NeverAsksForANegativeOrBusyWait) {
  FramePacer p;
  double now = 0;
  p.BeginFrame(now);
  // A frame that overruns its period: sleep nothing, then pace again.
  EXPECT_EQ(p.EndFrame(now + 0.03, true), 0.0);
  now += 0.03;
  p.BeginFrame(now);
  double s = p.EndFrame(now + 0.001, true);
  EXPECT_GE(s, 0.0);
  EXPECT_LE(s, kPeriod);
}

TEST(FramePacer, TrustsVsyncUntilPresentsDoNotWait) {
  FramePacer p;
  p.SetVsync(true);
  double now = 0;
  p.BeginFrame(now);
  // A display that really waits: frames come a period apart, no sleep is asked.
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(p.EndFrame(now + kPeriod, true), 0.0);
    now += kPeriod;
    p.BeginFrame(now);
  }
  EXPECT_TRUE(p.vsync());
  // A frame that did not present (nothing changed) still sleeps to the beat.
  EXPECT_GT(p.EndFrame(now + 0.001, false), 0.01);

  // A display that claims vsync but returns at once: after a burst of fast frames the
  // pacer falls back to sleeping.
  FramePacer q;
  q.SetVsync(true);
  now = 0;
  q.BeginFrame(now);
  for (int i = 0; i < 40; ++i) {
    q.EndFrame(now + 0.0005, true);
    now += 0.0005;
    q.BeginFrame(now);
  }
  EXPECT_FALSE(q.vsync());
  EXPECT_GT(q.EndFrame(now + 0.0005, true), 0.01);
}

TEST(FramePacer, AStillSceneIsTickedSlowerUntilSomethingIsPresented) {
  FramePacer p;
  double now = 0;
  p.BeginFrame(now);
  // Runs a frame of 1 ms that presents or not, sleeps as asked, and gives the sleep.
  auto frame = [&](bool presented) {
    double sleep = p.EndFrame(now + 0.001, presented);
    now += 0.001 + sleep;
    p.BeginFrame(now);
    return sleep;
  };
  for (int i = 0; i < FramePacer::kIdleFrames - 1; ++i) {
    EXPECT_NEAR(frame(false), kPeriod - 0.001, 1e-9) << "frame " << i;
    EXPECT_FALSE(p.idle());
  }
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(frame(false), FramePacer::kIdleSlowdown * kPeriod - 0.001, 1e-9)
        << "still frame " << i;
    EXPECT_TRUE(p.idle());
  }
  // Something moves: the next frame comes at the normal beat.
  EXPECT_NEAR(frame(true), kPeriod - 0.001, 1e-9);
  EXPECT_FALSE(p.idle());

  // Woken early by input during a still wait: the frame begins within a normal beat, and
  // the beat restarts from it.
  for (int i = 0; i < FramePacer::kIdleFrames; ++i) frame(false);
  ASSERT_TRUE(p.idle());
  p.EndFrame(now + 0.001, false);
  EXPECT_NEAR(p.earliestNext(), now + kPeriod, 1e-9);
  now += 0.005;  // the touch came 5 ms into the wait
  p.BeginFrame(now);
  EXPECT_NEAR(p.EndFrame(now + 0.001, true), kPeriod - 0.001, 1e-9);
}

}  // namespace
}  // namespace pt
