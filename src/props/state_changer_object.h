// StateChangerObject: a tap prop that steps through pictures or animation clips, one per
// press on its collider (a toaster showing its toast, a mixer whirring), with a sound that
// each press plays once or, looping, turns on and off. A loop may be given a time after
// which it ends by itself, taking the step the next press would have taken (the mixer
// stops and shows itself off), so that nothing buzzes on. Hidden and shown again (inside
// a container that shut and reopened) it shows the same step and resumes its loop.
//   OnPointerDown -> sound (one-shot | loop on/off) -> entry touchCount -> touchCount + 1
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace pt {

struct AnimationClip;
class Animator;
struct AudioClip;
class AudioSource;
struct Sprite;
class SpriteRenderer;

class StateChangerObject : public Behaviour {
  PT_COMPONENT(StateChangerObject, Behaviour)

  /// Steps through sprites (true) or animation clips (false).
  bool isSpriteBased = false;
  std::vector<std::shared_ptr<Sprite>> arrayOfSpritesToChangeWith;
  Ref<SpriteRenderer> mySpriteRenderer;  ///< the prop's own
  /// Played by name, in order, on the prop's own animator.
  std::vector<std::shared_ptr<AnimationClip>> arrayOfAnimatioinClips;
  Ref<Animator> myAnimator;
  std::shared_ptr<AudioClip> tappingSound;
  /// The sound loops and each press turns it on or off; else each press plays it once.
  bool isLopping = false;
  /// The prop's own source; made at set-up when missing (loop, volume 0.3).
  Ref<AudioSource> myAudio;
  bool isPlaying = false;  ///< the looping sound is on
  /// Seconds after which a loop that a press started ends by itself, as if pressed again;
  /// 0: it plays until the next press.
  float loopStopsAfter = 0;
  /// Index of the entry the next press shows.
  int touchCount = 0;
  bool isFirstTime = false;  ///< pressed at least once

  void OnPointerDown() override;

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnPointerUp() override;
  void OnDisable() override;

 private:
  int ListSize() const;
  void Show(int i);
  /// The sound's toggle and the next entry: what a press does past its checks.
  void Step();
  Routine EndLoopLater(int run);
  int loopRun_ = 0;  // counts the loop's starts, so a timer of an earlier one does nothing
};

}  // namespace pt
