// ParentalGate: a panel for grown-ups in front of everything that leaves the game or
// speaks to the store (the store page after a rating, the home page, the privacy-policy
// page). It covers the screen and takes every press, holds the UI lock while open, and
// asks a sum of two two-digit numbers, new each time, with three answers to choose from.
// The right answer closes it and goes on; a wrong one, or the close button, just closes it.
// Closing gives the UI lock back the value it had before the gate opened.
//   ParentalGate::Ask(world, [] { AdCalls::RateUs(); });
#pragma once

#include <functional>

#include "platform/scene/component.h"

namespace pt {

class ParentalGate : public Behaviour {
  PT_COMPONENT(ParentalGate, Behaviour)

  /// The open gate, or none.
  static inline Ref<ParentalGate> instance;

  /// The question's two numbers and which of the answer buttons (0..2) is right.
  int first = 0;
  int second = 0;
  int correctIndex = 0;

  /// Opens the gate above the scene; `onPassed` runs after a right answer. A gate that is
  /// already open is replaced.
  static void Ask(World& world, std::function<void()> onPassed);

  /// An answer button (0..2) was chosen.
  void Choose(int index);
  /// Closes without going on.
  void Close();

  static void ResetStatics();

 private:
  void Finish(bool passed);
  std::function<void()> onPassed_;
  bool lockBefore_ = false;
  bool done_ = false;
};

}  // namespace pt
