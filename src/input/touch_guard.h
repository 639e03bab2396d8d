// TouchGuard: the one rule for when a world-touch listener ignores a touch. Every listener
// (whatever its entry point: MainScript's events, collider press callbacks, the tap
// dispatcher, or polling the input) asks it with the conditions it heeds:
//   Panel         a UI panel, prompt or menu transition is in front (GameManager.ForUI)
//   Ride          an elevator ride is under way (GameManager.ForMiniGame)
//   Carry         a prop is being carried (ItemMover.selectedItem)
//   PointerOverUi the pointer is over a UI element or one holds the selection
//   if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride)) return;
// docs/writing-a-behaviour.md lists which listener heeds which.
#pragma once

namespace pt {

class World;

struct TouchGuard {
  enum Condition : unsigned {
    Panel = 1u << 0,
    Ride = 1u << 1,
    Carry = 1u << 2,
    PointerOverUi = 1u << 3,
  };
  /// True when any of `conditions` holds now. PointerOverUi needs `world` (the UI to ask);
  /// without it that condition is not checked.
  static bool Ignores(unsigned conditions, World* world = nullptr);
  static bool Ignores(unsigned conditions, World& world) { return Ignores(conditions, &world); }
};

}  // namespace pt
