// GameTest: the fixture of the game's unit tests. The process-wide game state is reset
// before the world is built and again after it is gone, so no test sees another's locks,
// instances or event subscribers.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "room_builder.h"
#include "play/game_statics.h"

namespace pt::testing {

struct StaticsGuard {
  StaticsGuard() { GameStatics::ResetAll(); }
  ~StaticsGuard() { GameStatics::ResetAll(); }
};

class GameTest : public ::testing::Test {
 protected:
  StaticsGuard guard;  // first member: reset before the world exists, after it is gone
  World world;
};

/// A room built by RoomBuilder with the default layout; `room` is ready after one frame.
class RoomTest : public GameTest {
 protected:
  RoomTest() : room(world) {}
  RoomBuilder room;
};

}  // namespace pt::testing
