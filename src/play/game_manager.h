// GameManager: the process-wide game-state record. Not a behaviour: it is created on first
// access through Instance(), lives for the whole run and survives scene loads. Its flags
// let one part of the game freeze the others: while ForUI (a panel in front) or
// ForMiniGame (an elevator ride) is set, every world-touch listener ignores touches.
//   if (GameManager::Instance().ForUI) return;
#pragma once

namespace pt {

class GameManager {
 public:
  /// The record once it exists; nullptr before the first Instance() call.
  static GameManager* instance;
  /// The record, created on first call with SelectedLevel 1 and everything else zero.
  static GameManager& Instance();
  /// Back to "not created yet" with default values (tests and simulator runs).
  static void ResetStatics();

  bool Tapped = false;
  bool ForUI = false;  ///< a UI panel, prompt or menu transition is in front
  bool Timer = false;
  bool Tutorial = false;
  bool ForMiniGame = false;  ///< an elevator ride is under way
  bool ForLift = false;      ///< the elevator accepts a tap
  int SelectedCharacter = 0;
  int SelectedLevel = 1;  ///< number of the current play level
  int CurrentSortingOrder = 0;
  bool GameComplete = false;
  bool GameOver = false;
};

}  // namespace pt
