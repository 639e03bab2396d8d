/*
 * Steps a prop through a list of sprites or animation clips, one entry per tap, and plays a tap
 * sound or toggles a loop. Presses and the loop's timer both go through Step, so a loop that times
 * out also moves the picture on. touchCount, isPlaying and isFirstTime outlive a disable, and
 * OnEnable uses them to bring back the picture and the loop.
 */
#include "props/state_changer_object.h"

#include "input/touch_guard.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/play_locks.h"
#include "props/container_common.h"

namespace pt {

PT_REFLECT(StateChangerObject) {
  t.Field("isSpriteBased", &StateChangerObject::isSpriteBased);
  t.Field("arrayOfSpritesToChangeWith", &StateChangerObject::arrayOfSpritesToChangeWith);
  t.Field("mySpriteRenderer", &StateChangerObject::mySpriteRenderer);
  t.Field("arrayOfAnimatioinClips", &StateChangerObject::arrayOfAnimatioinClips);
  t.Field("myAnimator", &StateChangerObject::myAnimator);
  t.Field("tappingSound", &StateChangerObject::tappingSound);
  t.Field("isLopping", &StateChangerObject::isLopping);
  t.Field("myAudio", &StateChangerObject::myAudio);
  t.Field("isPlaying", &StateChangerObject::isPlaying);
  t.Field("loopStopsAfter", &StateChangerObject::loopStopsAfter);
  t.Field("touchCount", &StateChangerObject::touchCount);
  t.Field("isFirstTime", &StateChangerObject::isFirstTime);
  t.Method("OnPointerDown", &StateChangerObject::OnPointerDown);
}

void StateChangerObject::OnStart() {
  mySpriteRenderer = GetComponent<SpriteRenderer>();
  myAnimator = GetComponent<Animator>();
  myAudio = GetComponent<AudioSource>();
  // These settings apply only to a source made here; one already on the object keeps its own
  // volume and loop setting.
  if (!myAudio) {
    auto* source = sceneObject().AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->SetVolume(0.3f);
    myAudio = source;
  }
}

int StateChangerObject::ListSize() const {
  return static_cast<int>(isSpriteBased ? arrayOfSpritesToChangeWith.size()
                                        : arrayOfAnimatioinClips.size());
}

void StateChangerObject::Show(int i) {
  if (i < 0 || i >= ListSize()) return;
  size_t k = static_cast<size_t>(i);
  if (isSpriteBased) {
    if (mySpriteRenderer) mySpriteRenderer->sprite = arrayOfSpritesToChangeWith[k];
  } else if (myAnimator && arrayOfAnimatioinClips[k]) {
    myAnimator->Play(arrayOfAnimatioinClips[k]->name);
  }
}

void StateChangerObject::OnPointerDown() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride)) return;
  PlayLocks::Take(PlayLock::Camera, *this);
  Step();
}

void StateChangerObject::Step() {
  // Without a tappingSound the else branch runs even when isLopping is false.
  if (tappingSound && !isLopping) {
    containers::PlayEffect(tappingSound);
  } else if (myAudio) {
    // Numbers each start and stop so that old timers can be told apart. If a start is run 1, the
    // stop 2 and the next start 3, the timer of run 1 wakes, finds 3 and does nothing.
    ++loopRun_;
    if (isPlaying) {
      myAudio->Stop();
      isPlaying = false;
    } else {
      myAudio->clip = tappingSound;
      myAudio->Play();
      isPlaying = true;
      if (loopStopsAfter > 0) StartRoutine(EndLoopLater(loopRun_));
    }
  }

  // touchCount is the index to show next. With three entries the taps show 0, 1 and 2; the count
  // is then 3, so the fourth tap wraps to 0.
  int i = touchCount;
  if (i >= ListSize() || i < 0) {
    i = 0;
    touchCount = 0;
  }
  Show(i);
  // True from the first step on, despite its name; OnEnable restores nothing until then.
  isFirstTime = true;
  touchCount = i + 1;
}

Routine StateChangerObject::EndLoopLater(int run) {
  co_await WaitSeconds(loopStopsAfter);
  if (run == loopRun_ && isPlaying) Step();
}

void StateChangerObject::OnPointerUp() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride)) return;
  PlayLocks::GiveBack(PlayLock::Camera, *this);
}

void StateChangerObject::OnEnable() {
  if (!isFirstTime) return;
  if (myAudio) {
    if (isPlaying) {
      myAudio->clip = tappingSound;
      myAudio->Play();
      // Hiding stopped the timer: the loop gets its whole time again.
      if (loopStopsAfter > 0) StartRoutine(EndLoopLater(++loopRun_));
    } else {
      myAudio->Stop();
    }
  }
  // touchCount is one past the entry last shown, hence the minus one; Show ignores an index
  // outside the list, which covers an empty list.
  Show(touchCount - 1);
}

// isPlaying is left as it is, so OnEnable can tell that a loop was running.
void StateChangerObject::OnDisable() {
  PlayLocks::GiveBackAll(*this);
}

}  // namespace pt
