// ParentalGate: a panel for grown-ups in front of everything that leaves the game or
// speaks to the store (the store page, the home page, the privacy-policy page) and in
// front of the parents' corner. It covers the screen and takes every press, holds the UI
// lock while open, and asks for a number of three digits written as words ("seven, two,
// five"), new each time, to be typed on its number pad: a reader can answer it, a small
// child tapping at random cannot (one chance in a thousand a try). The right number closes
// it and goes on; a wrong one asks a new number; the third wrong answer in a row closes it
// and locks it for 30 s (real time), during which asking shows only how long is left.
// Closing gives the UI lock back the value it had before the gate opened. While a grown-up
// has the parents' corner open (`grownUpHere`) the gate is not asked again.
//   ParentalGate::Ask(world, [] { OpenTheStorePage(); });
#pragma once

#include <functional>
#include <string>

#include "platform/core/ref.h"
#include "platform/scene/component.h"

namespace pt {

class Text;

class ParentalGate : public Behaviour {
  PT_COMPONENT(ParentalGate, Behaviour)

  /// The open gate, or none.
  static inline Ref<ParentalGate> instance;
  /// Wrong answers in a row, across gates, since the last right one or the last lock.
  static inline int misses = 0;
  /// Real time (world seconds) until which the gate stays locked; 0: not locked.
  static inline double lockedUntil = 0;
  /// A grown-up passed the gate into the parents' corner and it is still open: the gate
  /// lets every request through at once.
  static inline bool grownUpHere = false;

  static constexpr int kMissesBeforeLock = 3;
  static constexpr double kLockSeconds = 30;

  /// The number asked for (three digits) and what has been typed so far.
  std::string digits;
  std::string typed;
  /// The gate only tells how long it stays locked (no pad).
  bool locked = false;

  /// Opens the gate above the scene; `onPassed` runs after the right number. A gate that is
  /// already open is replaced.
  static void Ask(World& world, std::function<void()> onPassed);
  /// Seconds the gate stays locked from now (0 when it is not).
  static double LockSecondsLeft(World& world);
  /// "seven, two, five" for "725".
  static std::string InWords(const std::string& digits);

  /// A key of the number pad (0..9).
  void Type(int digit);
  /// Takes back the last digit typed.
  void Delete();
  /// Closes without going on.
  void Close();

  static void ResetStatics();

 protected:
  void OnFrame() override;

 private:
  void NewNumber();
  void ShowTyped();
  void Finish(bool passed);
  std::function<void()> onPassed_;
  bool lockBefore_ = false;
  bool done_ = false;
  Ref<Text> question_, answer_, note_;
};

}  // namespace pt
