// The game's names for what the simulator's monkey checks: the shared locks and when they
// may be held, the props, the room's background and the floor's strips, and the reset of
// every process-wide value between its sessions.
//   Monkey monkey(GameMonkeyRules(), options, std::cout);
#pragma once

#include "platform/sim/monkey.h"

namespace pt {

MonkeyRules GameMonkeyRules();

}  // namespace pt
