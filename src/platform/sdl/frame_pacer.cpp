#include "platform/sdl/frame_pacer.h"

#include <algorithm>

namespace pt {
namespace {
// Frames under half the period for this many frames in a row mean presents do not wait.
constexpr int kFastFramesToDropVsync = 30;
}  // namespace

void FramePacer::SetVsync(bool offered) {
  vsync_ = offered;
  fastFrames_ = 0;
}

float FramePacer::BeginFrame(double now) {
  if (!started_) {
    started_ = true;
    lastBegin_ = now;
    deadline_ = now;
    return 0.0f;
  }
  double dt = std::clamp(now - lastBegin_, 0.0, kMaxDelta);
  if (vsync_) {
    fastFrames_ = dt < period_ * 0.5 ? fastFrames_ + 1 : 0;
    if (fastFrames_ >= kFastFramesToDropVsync) vsync_ = false;
  }
  lastBegin_ = now;
  return static_cast<float>(dt);
}

double FramePacer::EndFrame(double now, bool presented) {
  bool wasIdle = idle();
  idleFrames_ = presented ? 0 : idleFrames_ + 1;
  // Fallen behind by more than a frame (a stall): restart the beat from this frame's
  // beginning instead of rushing frames to catch up. So too when the frame began before its
  // time (woken by input) or the scene just became still or moving again.
  if (deadline_ < lastBegin_ - period_ || deadline_ > lastBegin_ || wasIdle != idle())
    deadline_ = lastBegin_;
  deadline_ += idle() ? period_ * kIdleSlowdown : period_;
  if (vsync_ && presented) {
    deadline_ = now;  // the display paced this frame; keep the beat from here
    return 0.0;
  }
  return std::max(0.0, deadline_ - now);
}

}  // namespace pt
