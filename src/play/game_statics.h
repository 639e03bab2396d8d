// GameStatics: the one list of functions that put the game's process-wide state (records,
// static `instance`s, shared locks, static events) back to how a fresh run starts. Each
// module registers its reset from a static initializer; tests call ResetAll between cases
// and the simulator between runs.
//   static const bool reg = GameStatics::Register(&ItemMover::ResetStatics);
//   GameStatics::ResetAll();
#pragma once

namespace pt {

class GameStatics {
 public:
  /// Adds a reset function; returns true so that it can initialise a static bool.
  static bool Register(void (*reset)());
  /// Calls every registered reset, in registration order.
  static void ResetAll();
};

}  // namespace pt
