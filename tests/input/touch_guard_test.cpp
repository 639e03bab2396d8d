// The one rule for ignoring a touch: each condition holds exactly when its state is set.
#include <functional>

#include "game_test.h"
#include "input/touch_guard.h"
#include "play/drag_state.h"
#include "play/game_manager.h"

namespace pt::testing {
namespace {

// Sets one state at a time and asks the guard three ways: for that condition alone, for all of
// them, and for all but that one.
TEST_F(RoomTest, EachConditionOfTheTouchGuardHoldsOnlyWhileItsStateIsSet) {
  SceneObject* cup = room.Prop({.name = "Cup", .at = {0, 0}});
  room.Frame();
  struct Case {
    const char* state;
    // Called with true to bring the state about and with false to undo it, so the next case starts
    // with nothing set.
    std::function<void(bool)> set;
    unsigned condition;
  } cases[] = {
      {"a panel in front", [](bool on) { GameManager::Instance().ForUI = on; }, TouchGuard::Panel},
      {"a ride", [](bool on) { GameManager::Instance().ForMiniGame = on; }, TouchGuard::Ride},
      {"a carried prop",
       [cup](bool on) { on ? DragState::Carry(*cup, {}) : DragState::Drop(); }, TouchGuard::Carry},
  };
  // PointerOverUi is in the mask though no case sets it, so it has to stay false throughout.
  const unsigned all = TouchGuard::Panel | TouchGuard::Ride | TouchGuard::Carry |
                       TouchGuard::PointerOverUi;
  EXPECT_FALSE(TouchGuard::Ignores(all, world)) << "nothing set";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    c.set(true);
    EXPECT_TRUE(TouchGuard::Ignores(c.condition, world));
    EXPECT_TRUE(TouchGuard::Ignores(all, world));
    EXPECT_FALSE(TouchGuard::Ignores(all & ~c.condition, world)) << "only its own condition";
    c.set(false);
    EXPECT_FALSE(TouchGuard::Ignores(all, world));
  }
}

}  // namespace
}  // namespace pt::testing
