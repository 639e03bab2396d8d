#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace pt {
namespace {

// A service made on first use inside a hook registers its own hook from there.
TEST(PhaseHooks, HookAddedWhileHooksRunStartsNextTimeAndRunsNoHookTwice) {
  World world;
  int late = 0, tweens = 0, extra = 0;
  world.AddPhaseHook(Phase::Late, [&] {
    ++late;
    if (late != 1) return;
    for (int i = 0; i < 20; ++i) world.AddPhaseHook(Phase::Tweens, [&] { ++tweens; });
    world.AddPhaseHook(Phase::Late, [&] { ++extra; });
  });
  world.Step(1 / 60.f);
  EXPECT_EQ(late, 1);
  EXPECT_EQ(tweens, 0);
  EXPECT_EQ(extra, 0);
  world.Step(1 / 60.f);
  EXPECT_EQ(late, 2);
  EXPECT_EQ(tweens, 20);
  EXPECT_EQ(extra, 1);
}

}  // namespace
}  // namespace pt
