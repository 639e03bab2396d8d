// Frame pacing of the desktop loop, free of clocks so that it is testable: the loop tells
// it when a frame begins and ends, and it answers with the delta to feed the game and how
// long to sleep. With vsync the present call waits for the display; without it (or when
// a display claims vsync but presents at once, as virtual displays do) the loop sleeps
// until the next tick of a steady 60 Hz. A still scene (nothing presented for half a
// second) is ticked at a third of the rate until something is presented again; the loop then
// waits for input rather than sleeping, so that a touch is answered at once. It never asks
// for a busy wait.
//   FramePacer pacer;  pacer.SetVsync(true);
//   loop: dt = pacer.BeginFrame(now); ... present ...; sleep(pacer.EndFrame(now, presented));
#pragma once

namespace pt {

class FramePacer {
 public:
  /// Longest delta handed to the game; a longer frame (a stall, a drag of the window) is
  /// fed as this much.
  static constexpr double kMaxDelta = 0.1;

  /// Frames in a row with nothing presented after which the scene counts as still.
  static constexpr int kIdleFrames = 30;
  /// How many times longer the beat of a still scene is.
  static constexpr double kIdleSlowdown = 3;

  /// `period` is the sleeping pace in seconds (default 60 frames per second).
  explicit FramePacer(double period = 1.0 / 60.0) : period_(period) {}

  /// Whether the renderer offers vsync. Pacing by the display is trusted until frames show
  /// that presents do not wait.
  void SetVsync(bool offered);
  bool vsync() const { return vsync_; }
  double period() const { return period_; }

  /// A frame begins at `now` (seconds, any monotonic origin). Returns the real seconds to
  /// feed the game: the time since the previous frame began, at most kMaxDelta; 0 for the
  /// first frame.
  float BeginFrame(double now);

  /// The frame that began last ends at `now`. `presented` says whether a present (and so a
  /// vsync wait) happened. Returns the seconds to sleep before the next frame (>= 0).
  double EndFrame(double now, bool presented);
  /// Whether the scene is still: the wait before the next frame may end early on input.
  bool idle() const { return idleFrames_ >= kIdleFrames; }
  /// The earliest a frame woken early should begin: one normal beat after the last began.
  double earliestNext() const { return lastBegin_ + period_; }

 private:
  double period_;
  bool vsync_ = false;
  bool started_ = false;
  double lastBegin_ = 0;
  double deadline_ = 0;  // when the next frame should begin in sleeping mode
  int fastFrames_ = 0;   // consecutive vsync frames that came much faster than the period
  int idleFrames_ = 0;   // consecutive frames that presented nothing
};

}  // namespace pt
