#include "props/elevator_handling.h"

#include "input/main_script.h"
#include "input/touch_guard.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_manager.h"
#include "platform/tween/tweens.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/play_locks.h"
#include "props/container_common.h"
#include "shell/loading.h"
#include "shell/splash_controller.h"

namespace pt {

const LockHolder& ElevatorHandling::RideHolder() {
  static const auto* holder = new LockHolder("elevator ride");
  return *holder;
}

PT_REFLECT(ElevatorHandling) {
  t.Field("currentState", &ElevatorHandling::currentState, {"open", "close"});
  t.Field("arrayOfAreaUnderConsidration", &ElevatorHandling::arrayOfAreaUnderConsidration);
  t.Field("isWorkingIndependently", &ElevatorHandling::isWorkingIndependently);
  t.Field("isLiftTapped", &ElevatorHandling::isLiftTapped);
  t.Field("UpButton", &ElevatorHandling::UpButton);
  t.Field("DownButton", &ElevatorHandling::DownButton);
  t.Field("SceneToLoadUp", &ElevatorHandling::SceneToLoadUp);
  t.Field("SceneToLoadDown", &ElevatorHandling::SceneToLoadDown);
  t.Field("clipsOnOpen", &ElevatorHandling::clipsOnOpen);
  t.Field("clipsOnClose", &ElevatorHandling::clipsOnClose);
  t.Field("openingSound", &ElevatorHandling::openingSound);
  t.Field("closingSound", &ElevatorHandling::closingSound);
  t.Field("ElevatorDoor", &ElevatorHandling::ElevatorDoor);
  t.Method("OpenTheLocker", &ElevatorHandling::OpenTheLocker);
  t.Method("CloseTheLocker", &ElevatorHandling::CloseTheLocker);
  t.Method("LockObjects", &ElevatorHandling::LockObjects);
  t.Method("UnlockObjects", &ElevatorHandling::UnlockObjects);
  t.Method("WaitForAnimation", &ElevatorHandling::WaitForAnimation);
  t.Method("GoingUp", &ElevatorHandling::GoingUp);
  t.Method("GoingDown", &ElevatorHandling::GoingDown);
  t.Method("OnTouchEnded", &ElevatorHandling::OnTouchEnded);
}

void ElevatorHandling::OnEnable() {
  if (isWorkingIndependently) {
    MainScript::OnMouseDown.Subscribe(this, &ElevatorHandling::OnTouchBegin);
    MainScript::OnMouseEnded.Subscribe(this, &ElevatorHandling::OnTouchEnded);
  }
  GameManager::Instance().ForLift = false;
  StartRoutine(DelayToOn());
}

void ElevatorHandling::OnDisable() {
  PlayLocks::GiveBackAll(*this);
  if (!isWorkingIndependently) return;
  MainScript::OnMouseDown.Unsubscribe(this, &ElevatorHandling::OnTouchBegin);
  MainScript::OnMouseEnded.Unsubscribe(this, &ElevatorHandling::OnTouchEnded);
}

Routine ElevatorHandling::DelayToOn() {
  co_await WaitSeconds(2);
  // The ride that brought us here (if any) is over, and so is any press of ours.
  PlayLocks::GiveBackAll(RideHolder());
  PlayLocks::GiveBackAll(*this);
  GameManager& game = GameManager::Instance();
  game.ForMiniGame = false;
  game.ForUI = false;
  game.ForLift = true;
}

void ElevatorHandling::Pulse(Collider& button) {
  world()
      .Get<Tweens>()
      .Scale(button.transform(), 1.1f, 0.5f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
}

void ElevatorHandling::OnStart() {
  // The storey is the scene this elevator stands in (known once its load has completed),
  // not whatever the last ride left in SelectedLevel: a ride goes one up or one down from it.
  int storey = world().Get<SceneManager>().activeScene().buildIndex;
  if (storey >= 0) GameManager::Instance().SelectedLevel = storey;
  isLiftTapped = false;
  UnlockObjects();
  if (auto* cabin = GetComponent<Collider>()) LiftBounds = cabin->bounds();
  if (UpButton) {
    UpButtonBounds = UpButton->bounds();
    Pulse(*UpButton);
  }
  if (DownButton) {
    DownButtonBounds = DownButton->bounds();
    Pulse(*DownButton);
  }
  currentState = LiftStatus::open;
  OpenTheLocker();
}

void ElevatorHandling::CurrentState(LiftStatus value) {
  currentState = value;
  if (value == LiftStatus::close)
    CloseTheLocker();
  else
    OpenTheLocker();
}

void ElevatorHandling::PlayClip(const std::shared_ptr<AnimationClip>& clip) {
  if (!clip) return;
  if (auto* animator = GetComponent<Animator>()) animator->Play(clip->name);
}

void ElevatorHandling::OpenTheLocker() {
  PlayClip(clipsOnOpen);
  Invoke("UnlockObjects", 0.1f);
}

void ElevatorHandling::CloseTheLocker() {
  // A pending unlock of an earlier open would free the items of the shut cabin.
  CancelInvoke("UnlockObjects");
  LockObjects();
  PlayClip(clipsOnClose);
}

void ElevatorHandling::SetItems(bool allow) {
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SetItemsOf(area->sceneObject(), allow);
  for (auto& area : arrayOfAreaUnderConsidration)
    if (area) containers::SwitchArea(*area, allow, /*hide=*/false);
}

void ElevatorHandling::LockObjects() {
  SetItems(false);
}
void ElevatorHandling::UnlockObjects() {
  SetItems(true);
}
void ElevatorHandling::WaitForAnimation() {
  isLiftTapped = false;
}

void ElevatorHandling::OnTouchBegin(Vec3 mousePosition) {
  GameManager& game = GameManager::Instance();
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Carry | TouchGuard::PointerOverUi,
                          world()))
    return;
  Vec3 p;
  if (!containers::TestPoint(world(), mousePosition, p)) return;
  if (!game.ForLift) return;

  if (LiftBounds.Contains(p) && !isLiftTapped) {
    isLiftTapped = true;
    PlayLocks::Take(PlayLock::Camera, *this);
    if (currentState == LiftStatus::close) {
      currentState = LiftStatus::open;
      OpenTheLocker();
    } else {
      currentState = LiftStatus::close;
      CloseTheLocker();
    }
    containers::PlayEffect(ElevatorDoor);
    Invoke("WaitForAnimation", 1.25f);
  }
  auto button = [&](const Ref<Collider>& b, const Bounds& bounds, void (ElevatorHandling::*go)()) {
    if (!b || !bounds.Contains(p)) return;
    PlayLocks::Take(PlayLock::Camera, *this);
    isLiftTapped = true;
    containers::PlayEffect(openingSound);
    if (currentState == LiftStatus::open) containers::PlayEffect(ElevatorDoor);
    currentState = LiftStatus::close;
    CloseTheLocker();
    (this->*go)();
  };
  button(UpButton, UpButtonBounds, &ElevatorHandling::GoingUp);
  button(DownButton, DownButtonBounds, &ElevatorHandling::GoingDown);
}

void ElevatorHandling::GoingUp() {
  Ride(+1);
}
void ElevatorHandling::GoingDown() {
  Ride(-1);
}

void ElevatorHandling::Ride(int step) {
  // The ride's holds outlive this scene on purpose: the destination's elevator gives them
  // back.
  PlayLocks::Take(PlayLock::Camera, RideHolder());
  PlayLocks::Take(PlayLock::Drag, RideHolder());
  GameManager& game = GameManager::Instance();
  game.ForMiniGame = true;
  game.ForUI = true;
  game.ForLift = false;
  game.SelectedLevel += step;
  StartRoutine(CallSplash());
}

Routine ElevatorHandling::CallSplash() {
  co_await WaitSeconds(1);
  if (SplashController::instance) SplashController::instance->CloseSplash();
  co_await WaitSeconds(0.5f);
  co_await WaitSeconds(0.1f);
  co_await WaitSeconds(1);
  Loading::LoadingSceneByRide(GameManager::Instance().SelectedLevel);
}

void ElevatorHandling::OnTouchEnded() {
  if (TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride) || !isLiftTapped) return;
  PlayLocks::GiveBack(PlayLock::Camera, *this);
}

}  // namespace pt
