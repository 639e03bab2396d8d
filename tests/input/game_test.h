// GameTest: the fixture of the game's unit tests. The process-wide game state is reset
// before the world is built and again after it is gone, so no test sees another's locks,
// instances or event subscribers.
#pragma once

#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "room_builder.h"
#include "play/game_statics.h"
#include "play/play_locks.h"

namespace pt::testing {

struct StaticsGuard {
  StaticsGuard() { GameStatics::ResetAll(); }
  ~StaticsGuard() { GameStatics::ResetAll(); }
};

/// A holder that is not part of the room: someone else holding a lock (a snap elsewhere,
/// a container's press).
inline const LockHolder& OtherHolder() {
  static const LockHolder holder("another holder");
  return holder;
}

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
