/*
 * Runs a strip of stored characters that slides into view while the camera moves the other way,
 * scrolls under the finger, and takes in characters let go over it. OnStart measures the strip,
 * records the rest heights and then shuts the bar; both slides later aim at those recorded
 * heights. `stop` is true from the moment a close begins until an opening slide completes, and it
 * keeps touches from scrolling the strip. The camera lock is held through a slide and through a
 * scroll. Characters are found as the first child of each standing point, so parenting alone
 * decides who is stored where.
 */
#include "characters/character_bar_controller.h"

#include <algorithm>

#include "characters/attacher_objects.h"
#include "characters/character_manager.h"
#include "input/main_script.h"
#include "input/placing_object_data.h"
#include "input/touch_guard.h"
#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/game_statics.h"
#include "play/play_locks.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(CharacterBarController) {
  t.Field("isScrollingOff", &CharacterBarController::isScrollingOff);
  t.Field("isCharacterPanelOpen", &CharacterBarController::isCharacterPanelOpen);
  t.Field("isAutoGetStandingPoints", &CharacterBarController::isAutoGetStandingPoints);
  t.Field("arrayOfStandingPoints", &CharacterBarController::arrayOfStandingPoints);
  t.Field("CharacterScalingUpFactor", &CharacterBarController::CharacterScalingUpFactor);
  t.Field("CharacterScalingDownFactor", &CharacterBarController::CharacterScalingDownFactor);
  t.Field("MakeScalingUpFactor_CharacterScale",
          &CharacterBarController::MakeScalingUpFactor_CharacterScale);
  t.Field("characterPanelTransform", &CharacterBarController::characterPanelTransform);
  t.Field("characterPanelButton", &CharacterBarController::characterPanelButton);
  t.Field("ButtonYPositionWithHiddenPanel",
          &CharacterBarController::ButtonYPositionWithHiddenPanel);
  t.Field("ButtonYPositionWithShowingPanel",
          &CharacterBarController::ButtonYPositionWithShowingPanel);
  t.Field("myCamera", &CharacterBarController::myCamera);
  t.Field("myBarRenderer", &CharacterBarController::myBarRenderer);
  t.Field("stop", &CharacterBarController::stop);
  t.Field("location", &CharacterBarController::location);
  t.Field("onTouchMove", &CharacterBarController::onTouchMove);
  t.Field("panelHeight", &CharacterBarController::panelHeight);
  t.Field("originalPositionY", &CharacterBarController::originalPositionY);
  t.Field("cameraInitPositionY", &CharacterBarController::cameraInitPositionY);
  t.Field("minimum_CameraX", &CharacterBarController::minimum_CameraX);
  t.Field("maximum_CameraX", &CharacterBarController::maximum_CameraX);
  t.Field("TouchStartingPosition", &CharacterBarController::TouchStartingPosition);
  t.Field("currentTouchPosition", &CharacterBarController::currentTouchPosition);
  t.Field("PanelStartingPostion", &CharacterBarController::PanelStartingPostion);
  t.Field("isFirstTime", &CharacterBarController::isFirstTime);
  t.Method("PanelButtonFunction", &CharacterBarController::PanelButtonFunction);
  t.Method("OpenPanel", &CharacterBarController::OpenPanel);
  t.Method("ClosePanel", &CharacterBarController::ClosePanel);
  t.Method("ScrollTo", &CharacterBarController::ScrollTo);
  t.Method("OnTouchEnded", &CharacterBarController::OnTouchEnded);
}

// The simulator reads and sets the bar of the current scene: open or closed (setting it
// slides the bar as the button would) and the strip's scroll position.
struct CharacterBarRegistration {
  // Runs when the static g_registration below is built, so the names are registered without a call
  // from elsewhere.
  CharacterBarRegistration() {
    GameStatics::Register(&CharacterBarController::ResetStatics);
    RegisterSceneValue<bool>(
        "CharacterBarController.isCharacterPanelOpen",
        []() -> bool* {
          auto* bar = CharacterBarController::instance.get();
          return bar ? &bar->isCharacterPanelOpen : nullptr;
        },
        [] {
          auto* bar = CharacterBarController::instance.get();
          if (!bar) return;
          // The field has just been overwritten with the wish, so the wish is read out and the
          // field put back to the last ordered state before anything moves. Writing true on a shut
          // bar: `wanted` is true, the field returns to false, OpenPanel starts, and the field
          // turns true again when the slide completes.
          bool wanted = bar->isCharacterPanelOpen;
          bar->isCharacterPanelOpen = bar->openShadow_;
          // As with the button, a bar that is sliding finishes its slide first.
          if (bar->world().Get<Tweens>().IsTweening(bar->transform())) return;
          // Together with `stop`, asking for the state the bar is already in does nothing.
          if (wanted && bar->stop) bar->OpenPanel();
          if (!wanted && !bar->stop) bar->ClosePanel();
        });
    RegisterSceneValue<float>(
        "CharacterBarController.scrollPosition",
        []() -> float* {
          auto* bar = CharacterBarController::instance.get();
          if (!bar) return nullptr;
          // The scroll position is a transform's x and not a field, so a copy is handed out; a
          // value written to the copy reaches the strip through ScrollTo, which clamps it.
          bar->scrollShadow_ = bar->scrollPosition();
          return &bar->scrollShadow_;
        },
        [] {
          if (auto* bar = CharacterBarController::instance.get()) bar->ScrollTo(bar->scrollShadow_);
        });
  }
};

namespace {
const CharacterBarRegistration g_registration;
// Shared by the strip, the button, the camera and the characters' scaling, so that they finish
// together; the completion step hangs on the camera's slide alone.
constexpr float kSlideSeconds = 0.8f;

// Null for a missing point, an empty one, or one whose first child is no character; callers skip
// the point then. Children after the first are not looked at.
CharacterManager* CharacterAt(const Ref<Transform>& point) {
  if (!point || point->childCount() == 0) return nullptr;
  return point->GetChild(0)->sceneObject().GetComponent<CharacterManager>();
}

bool Blocked() {
  return TouchGuard::Ignores(TouchGuard::Panel | TouchGuard::Ride);
}
}  // namespace

void CharacterBarController::ResetStatics() {
  instance.reset();
}

void CharacterBarController::OnCreate() {
  instance = this;
}

void CharacterBarController::OnEnable() {
  MainScript::OnMouseDown.Subscribe(this, &CharacterBarController::OnTouchBegin);
  MainScript::OnMouseMoved.Subscribe(this, &CharacterBarController::OnTouchMoved);
  MainScript::OnMouseEnded.Subscribe(this, &CharacterBarController::OnTouchEnded);
}

void CharacterBarController::OnDisable() {
  // A close ends by deactivating this object, so this runs after an ordinary close too, and
  // OpenPanel's activation subscribes again. Locks go back first, so that a bar disabled in the
  // middle of a scroll does not keep the camera held.
  PlayLocks::GiveBackAll(*this);
  MainScript::OnMouseDown.Unsubscribe(this, &CharacterBarController::OnTouchBegin);
  MainScript::OnMouseMoved.Unsubscribe(this, &CharacterBarController::OnTouchMoved);
  MainScript::OnMouseEnded.Unsubscribe(this, &CharacterBarController::OnTouchEnded);
}

void CharacterBarController::OnStart() {
  // Makes the ClosePanel call at the end of set-up the silent one.
  isFirstTime = false;
  myCamera = Camera::Main(world());
  myBarRenderer = GetComponent<SpriteRenderer>();
  if (!myCamera || !myBarRenderer) {
    LogError("CharacterBarController on " + sceneObject().Path() +
             " needs a main camera and a SpriteRenderer on its own object; the bar stays shut.");
    return;
  }
  // The order matters: this call moves the strip to its shut height, and CalculatePositionsData
  // then records that height as the one to slide back to.
  SetPanelRelatedSettings();
  CalculatePositionsData();
  if (isAutoGetStandingPoints) {
    arrayOfStandingPoints.clear();
    for (Transform* child : transform().children()) arrayOfStandingPoints.emplace_back(child);
  }
  if (arrayOfStandingPoints.empty())
    LogError("CharacterBarController on " + sceneObject().Path() + " has no standing points.");
  for (const Ref<Transform>& point : arrayOfStandingPoints) {
    CharacterManager* character = CharacterAt(point);
    if (!character) continue;
    character->isInCharacterBar = true;
    if (MakeScalingUpFactor_CharacterScale)
      character->originalScale = Vec3{CharacterScalingUpFactor, CharacterScalingUpFactor, 1};
  }
  for (auto* r : sceneObject().GetComponentsInChildren<SpriteRenderer>())
    r->sortingLayerName = "Character_Layer";
  if (characterPanelTransform) {
    characterPanelButton = characterPanelTransform->sceneObject().GetComponent<Button>();
    if (characterPanelButton)
      characterPanelButton->onClick.Subscribe(this, &CharacterBarController::PanelButtonFunction);
  }
  // Hands of stored characters take no items.
  for (auto* area : sceneObject().GetComponentsInChildren<PlacingObjectData>(true))
    if (auto* c = area->GetComponent<Collider>()) c->SetEnabled(false);
  // Comes last because closing uses the standing points, the button and the recorded heights. It
  // also leaves the characters shrunk, undraggable and without colliders until the first opening.
  ClosePanel();
}

// ---- placement ----

void CharacterBarController::SetPanelRelatedSettings() {
  Camera* cam = myCamera.get();
  SpriteRenderer* strip = myBarRenderer.get();
  if (!cam || !strip) return;
  const Screen& screen = world().Get<Screen>();
  // Half the width of the view in world units: an orthographic size of 5 on a 1920 x 1080 screen
  // gives 5 * 1920 / 1080 = 8.89.
  float halfW = cam->orthographicSize * static_cast<float>(screen.width()) /
                static_cast<float>(std::max(1, screen.height()));
  Bounds b = strip->bounds();
  Vec3 size = b.size();
  Transform& tr = transform();
  float x0 = tr.localPosition().x;
  panelHeight = size.y;
  Vec3 p = tr.position();
  // Computed from the camera and not from the strip's old height, so a second pass lands on the
  // same spot. A strip whose pivot is at its centre has its top edge exactly maxHeightFromCenter
  // below the camera.
  tr.SetPosition(Vec3{
      p.x, cam->transform().position().y - MainScript::maxHeightFromCenter - 0.5f * size.y, p.z});
  // The limits keep the strip's ends from coming inside the view. With half a view of 8.89, a
  // strip 30 wide at x 0 may scroll from 8.89 - 15 = -6.11 to 15 - 8.89 = 6.11. A strip narrower
  // than the view gives a minimum above the maximum, which ClampScroll treats as no scrolling.
  minimum_CameraX = halfW + (x0 - 0.5f * size.x);
  maximum_CameraX = x0 + 0.5f * size.x - halfW;
  if (isScrollingOff) {
    // Cleared before the call below, so the method repeats itself just once.
    isScrollingOff = false;
    Vec3 scale = tr.lossyScale();
    float sx = scale.x != 0 ? scale.x : 1;
    float sy = scale.y != 0 ? scale.y : 1;
    strip->drawMode = SpriteDrawMode::Sliced;
    // Makes the strip as wide as the view when it sits at x 0: a width of 10 has a minimum of 8.89
    // - 5 = 3.89, and 10 + 2 * 3.89 = 17.78. The division by the scale turns world units into the
    // sprite's own, with 1 standing in for a zero scale. The repeat then works out the limits from
    // the new width.
    strip->size = Vec2{(size.x + 2 * minimum_CameraX) / sx, size.y / sy};
    SetPanelRelatedSettings();
  }
}

void CharacterBarController::CalculatePositionsData() {
  myCamera = Camera::Main(world());
  // Taken once, while the bar is shut and nothing has slid. Both slides aim at heights derived
  // from these two values and not from the current position, so opening and closing many times
  // adds up no error.
  originalPositionY = transform().localPosition().y;
  if (myCamera) cameraInitPositionY = myCamera->transform().position().y;
}

// ---- opening and closing ----

void CharacterBarController::PanelButtonFunction() {
  if (Blocked()) return;
  // A character held over the open bar is stored before the bar closes.
  if (DragState::Carried()) OnTouchEnded();
  // `stop` and not isCharacterPanelOpen decides, as it changes at the very start of a close.
  if (stop) {
    OpenPanel();
  } else {
    ClosePanel();
  }
}

void CharacterBarController::OpenPanel() {
  if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffect(sm->buttonClick);
  if (characterPanelButton) characterPanelButton->interactable = false;
  // Taken by the bar itself first, so the camera is already held while the slide is being set up.
  PlayLocks::Take(PlayLock::Camera, *this);
  openShadow_ = true;
  // The last close deactivated the object; it has to be active again to be seen sliding and to
  // hear touches.
  sceneObject().SetActive(true);
  ScaleUpCharacter();
  Tweens& tweens = world().Get<Tweens>();
  if (characterPanelTransform)
    tweens.LocalMoveY(*characterPanelTransform, ButtonYPositionWithShowingPanel, kSlideSeconds);
  tweens.LocalMoveY(transform(), originalPositionY + panelHeight, kSlideSeconds);
  if (!myCamera) {
    PlayLocks::GiveBack(PlayLock::Camera, *this);
    return;
  }
  Ref<CharacterBarController> self(this);
  // The camera sinks by as much as the strip rises. For a strip parented to the camera at scale 1
  // and a height of 2, the camera goes from 0 to -2 and the strip's local y from -6 to -4: it
  // stays at -6 in the world while it rises by 2 on the screen.
  TweenRef slide =
      tweens.MoveY(myCamera->transform(), cameraInitPositionY - panelHeight, kSlideSeconds);
  // The slide holds the camera until it ends, however it ends.
  PlayLocks::HoldUntilEnd(PlayLock::Camera, slide, *this);
  // Given back only after the slide has its own hold, so there is no moment between the two when
  // the camera is free.
  PlayLocks::GiveBack(PlayLock::Camera, *this);
  slide.OnComplete([self] {
    if (!self) return;
    // Scrolling and dragging begin here and not at the button press, so a touch during the slide
    // neither scrolls the strip nor picks a character from it.
    self->stop = false;
    if (self->characterPanelButton) self->characterPanelButton->interactable = true;
    self->isCharacterPanelOpen = true;
    for (const Ref<Transform>& point : self->arrayOfStandingPoints) {
      CharacterManager* character = CharacterAt(point);
      if (!character) continue;
      character->isAllowToDrag = true;
      if (auto* c = character->GetComponent<Collider>()) c->SetEnabled(true);
    }
  });
}

void CharacterBarController::ClosePanel() {
  // False only for the close that OnStart makes, which plays no click; from then on it stays true
  // and each close clicks.
  if (isFirstTime) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayEffect(sm->buttonClick);
  } else {
    isFirstTime = true;
  }
  if (characterPanelButton) characterPanelButton->interactable = false;
  PlayLocks::Take(PlayLock::Camera, *this);
  // Set before the slide starts, unlike in OpenPanel, so that touches stop scrolling the strip at
  // once.
  stop = true;
  openShadow_ = false;
  for (const Ref<Transform>& point : arrayOfStandingPoints) {
    CharacterManager* character = CharacterAt(point);
    if (!character) continue;
    character->isAllowToDrag = false;
    if (auto* c = character->GetComponent<Collider>()) c->SetEnabled(false);
  }
  ScaleDownCharacter();
  Tweens& tweens = world().Get<Tweens>();
  if (characterPanelTransform)
    tweens.LocalMoveY(*characterPanelTransform, ButtonYPositionWithHiddenPanel, kSlideSeconds);
  tweens.LocalMoveY(transform(), originalPositionY, kSlideSeconds);
  if (!myCamera) {
    PlayLocks::GiveBack(PlayLock::Camera, *this);
    return;
  }
  Ref<CharacterBarController> self(this);
  TweenRef slide = tweens.MoveY(myCamera->transform(), cameraInitPositionY, kSlideSeconds);
  // The slide holds the camera until it ends, however it ends.
  PlayLocks::HoldUntilEnd(PlayLock::Camera, slide, *this);
  PlayLocks::GiveBack(PlayLock::Camera, *this);
  slide.OnComplete([self] {
    if (!self) return;
    // Left until the slide is done, so the strip stays visible on its way out. Deactivating it
    // also runs OnDisable, which ends the touch subscriptions.
    self->sceneObject().SetActive(false);
    if (self->characterPanelButton) self->characterPanelButton->interactable = true;
    self->isCharacterPanelOpen = false;
  });
}

namespace {
// `up` switches more than the size: a character's own placing area and its hand objects are on
// only while the bar is open or opening. The switch happens at once, while the scale takes the
// whole slide.
void ScaleCharacters(CharacterBarController& bar, float f, bool up) {
  Tweens& tweens = bar.world().Get<Tweens>();
  for (const Ref<Transform>& point : bar.arrayOfStandingPoints) {
    CharacterManager* character = CharacterAt(point);
    if (!character) continue;
    tweens.Scale(character->transform(), Vec3{f, f, f}, kSlideSeconds);
    if (auto* own = character->GetComponent<PlacingObjectData>()) own->SetEnabled(up);
    for (const Ref<Transform>& hand : character->arrayOfHands)
      if (hand) hand->sceneObject().SetActive(up);
  }
}
}  // namespace

void CharacterBarController::ScaleUpCharacter() {
  ScaleCharacters(*this, CharacterScalingUpFactor, true);
}

void CharacterBarController::ScaleDownCharacter() {
  ScaleCharacters(*this, CharacterScalingDownFactor, false);
}

// ---- touches ----

Vec3 CharacterBarController::PointerWorld() const {
  // Reads the pointer from the input and not from an event, since the move event carries no
  // position. Without a camera the result is the origin.
  Vec3 pointer = world().Get<Input>().mousePosition();
  Vec3 p = myCamera ? myCamera->ScreenToWorldPoint(Vec3{pointer.x, pointer.y, 0}) : Vec3{};
  p.z = 0;
  return p;
}

bool CharacterBarController::StripContains(Vec3 p) const {
  return myBarRenderer && myBarRenderer->bounds().Contains(p);
}

void CharacterBarController::OnTouchBegin(Vec3 mosPos) {
  if (!myCamera) return;
  // Remembered even when the bar is shut; the rest applies only to an open one.
  location = myCamera->ScreenToWorldPoint(mosPos);
  location.z = 0;
  if (stop) return;
  if (StripContains(location) && !Blocked()) {
    // Keeps the camera still while the finger moves the strip; OnTouchEnded gives the lock back.
    PlayLocks::Take(PlayLock::Camera, *this);
    Vec3 pointer = world().Get<Input>().mousePosition();
    TouchStartingPosition = Vec3{pointer.x, pointer.y, 0};
    PanelStartingPostion = transform().localPosition();
    onTouchMove = true;
  }
}

void CharacterBarController::OnTouchMoved() {
  if (!onTouchMove || stop || !myCamera) return;
  location = PointerWorld();
  // A carried object turns scrolling off altogether. Only a character whose own position, not the
  // finger's, is over the strip makes the others move aside.
  if (SceneObject* carried = DragState::Carried()) {
    if (carried->CompareTag("Character") && StripContains(carried->transform().position()))
      OpenGapUnder(carried->transform());
    return;
  }
  if (!StripContains(location)) return;
  Vec3 pointer = world().Get<Input>().mousePosition();
  currentTouchPosition = Vec3{pointer.x, pointer.y, 0};
  // The start is kept in screen pixels and converted anew at each move, so both ends of the
  // difference are seen through the same camera position.
  float startX = myCamera->ScreenToWorldPoint(TouchStartingPosition).x;
  Vec3 local = transform().localPosition();
  // Measured from where the strip was at the touch, not added up move by move. With a start of 0
  // and a limit of 6.11, a finger 8 to the right leaves the strip at 6.11, and one that comes back
  // to 5 puts it at 5.
  float x = ClampScroll(PanelStartingPostion.x + (location.x - startX), local.x);
  transform().SetLocalPosition(Vec3{x, local.y, local.z});
}

void CharacterBarController::OpenGapUnder(Transform& dragged) {
  // Frees the point nearest to the dragged character by moving its neighbours one place towards
  // the first empty point in the list. With the nearest at 1 and the empty one at 3, the character
  // on 1 goes to 2, the one on 2 goes to 3, and 1 is left empty. In a full bar, or when the
  // nearest point is itself that empty one, nobody moves.
  int a = FindTheNearestChildPoint(dragged);
  int i = -1;
  for (size_t k = 0; k < arrayOfStandingPoints.size(); ++k) {
    const Ref<Transform>& p = arrayOfStandingPoints[k];
    if (p && p->childCount() == 0) {
      i = static_cast<int>(k);
      break;
    }
  }
  if (i < 0 || a < 0 || a == i) return;
  Tweens& tweens = world().Get<Tweens>();
  int step = a < i ? 1 : -1;
  for (int k = a; k != i; k += step) {
    Transform* from = arrayOfStandingPoints[static_cast<size_t>(k)].get();
    Transform* to = arrayOfStandingPoints[static_cast<size_t>(k + step)].get();
    if (!from || !to || from->childCount() == 0) continue;
    // For a moment the next point holds two characters. Taking the first child moves on the one
    // that stood there before, which relies on a newly parented child being placed after it.
    Transform* child = from->GetChild(0);
    // Parented with its world position kept, so the character glides to the new place instead of
    // jumping.
    child->SetParent(to, true);
    tweens.LocalMoveX(*child, 0, 0.25f);
  }
}

void CharacterBarController::OnTouchEnded() {
  onTouchMove = false;
  if (Blocked()) return;
  PlayLocks::GiveBack(PlayLock::Camera, *this);
  SceneObject* carried = DragState::Carried();
  // The character's own position decides, not the finger's. Anything else that is carried stays
  // carried and is left to other code.
  if (!carried || !carried->CompareTag("Character") ||
      !StripContains(carried->transform().position()))
    return;
  TakeCharacter(*carried);
}

void CharacterBarController::TakeCharacter(SceneObject& obj) {
  auto* character = obj.GetComponent<CharacterManager>();
  // Dropped before any check, so the object is no longer carried whichever way this method ends.
  DragState::Drop();
  if (!character) return;
  // The mover's release step will find nothing carried: the end of the carry is run here.
  Ref<CharacterManager> keep(character);
  character->EndAction();
  // Ending the carry may destroy the character; the reference shows that before it is touched
  // again.
  if (!keep) return;
  if (character->ObjectToTurnOnTap) character->ObjectToTurnOnTap->SetActive(false);

  int index = FindTheNearestChild_WithoutParent(obj.transform());
  // The bar is full: the character goes back by its own reset and is not marked as stored.
  if (index == -1) {
    character->ResetMyCharacter();
    return;
  }
  for (auto* r : obj.GetComponentsInChildren<SpriteRenderer>())
    r->sortingLayerName = "Character_Layer";
  Transform& tr = obj.transform();
  // The parent comes first, because the position and scale set next are relative to it. The
  // character jumps into place without a tween.
  tr.SetParent(arrayOfStandingPoints[static_cast<size_t>(index)].get(), true);
  tr.SetLocalPosition(Vec3{0, 0, 0});
  tr.SetLocalScale(Vec3{CharacterScalingUpFactor, CharacterScalingUpFactor, 1});
  character->isInCharacterBar = true;
  if (auto* animator = obj.GetComponent<Animator>()) {
    auto clips = animator->clips();
    if (!clips.empty() && clips.front()) animator->Play(clips.front()->name);
  }
  character->StopLoopSound();
  for (int slot = 0; slot < 2; ++slot) {
    if (Transform* point = character->HandPoint(slot); point && point->childCount() > 0) {
      // Something held in a hand is sent back by its own reset and not stored with the character.
      if (auto* held = point->GetChild(0)->sceneObject().GetComponent<Interactable>()) {
        held->StopLoopSound();
        held->ResetMe();
      }
    }
    auto s = static_cast<size_t>(slot);
    if (s < character->arrayOfHands.size() && character->arrayOfHands[s])
      if (auto* box = character->arrayOfHands[s]->sceneObject().GetComponent<BoxCollider2D>())
        box->SetEnabled(false);
  }
  // Stays off until the next OpenPanel, where ScaleCharacters turns it on again.
  if (auto* own = obj.GetComponent<PlacingObjectData>()) own->SetEnabled(false);
  for (PlacingObjectData* area : character->OwnPlacingAreas()) {
    for (const Ref<Transform>& point : area->arrayOfPoints) {
      if (!point || point->childCount() == 0) continue;
      SceneObject& held = point->GetChild(0)->sceneObject();
      // Asked first because an AttacherObjects is an Interactable too and would match the second
      // branch. Its reset slides it home and unties its thread from the hand, without taking the
      // drag lock.
      if (auto* attacher = held.GetComponent<AttacherObjects>()) {
        attacher->ResetAttacherObject();
      } else if (auto* item = held.GetComponent<Interactable>()) {
        item->ResetMe();
      }
    }
  }
  // Nothing is put on a stored character: its head takes no hat either.
  character->SetOwnAreaColliders(false);
  // Comes after SetOwnAreaColliders, so the character's own collider ends up enabled whatever that
  // call did to it, and the character can be picked up again.
  if (auto* c = obj.GetComponent<Collider>()) c->SetEnabled(true);
}

// ---- standing points ----

int CharacterBarController::FindTheNearestChildPoint(const Transform& t) const {
  // Occupied points count here, unlike in the search below. -1 means that no point exists; of two
  // points equally near, the one earlier in the list wins.
  int best = -1;
  float bestD = 0;
  Vec3 p = t.position();
  for (size_t k = 0; k < arrayOfStandingPoints.size(); ++k) {
    if (!arrayOfStandingPoints[k]) continue;
    float d = Vec3::Distance(p, arrayOfStandingPoints[k]->position());
    if (best < 0 || d < bestD) {
      best = static_cast<int>(k);
      bestD = d;
    }
  }
  return best;
}

int CharacterBarController::FindTheNearestChild_WithoutParent(const Transform& t) const {
  int best = -1;
  float bestD = 0;
  Vec3 p = t.position();
  for (size_t k = 0; k < arrayOfStandingPoints.size(); ++k) {
    const Ref<Transform>& point = arrayOfStandingPoints[k];
    // Occupied points are passed over however near they are: with a taken point at distance 1 and
    // an empty one at 2.5, the empty one is returned. -1 means the bar has no room.
    if (!point || point->childCount() > 0) continue;
    float d = Vec3::Distance(p, point->position());
    if (best < 0 || d < bestD) {
      best = static_cast<int>(k);
      bestD = d;
    }
  }
  return best;
}

SceneObject* CharacterBarController::CharacterOn(size_t i) const {
  // Returns the first child whatever it is, without the CharacterManager test of CharacterAt; null
  // for an index past the end or an empty point.
  if (i >= arrayOfStandingPoints.size()) return nullptr;
  const Ref<Transform>& p = arrayOfStandingPoints[i];
  return p && p->childCount() > 0 ? &p->GetChild(0)->sceneObject() : nullptr;
}

float CharacterBarController::ClampScroll(float x, float current) const {
  // std::clamp requires the lower limit not to exceed the upper one, so a strip narrower than the
  // view keeps its current place.
  if (minimum_CameraX > maximum_CameraX) return current;
  return std::clamp(x, minimum_CameraX, maximum_CameraX);
}

void CharacterBarController::ScrollTo(float x) {
  // Does not look at `stop`, so the strip can be placed while the bar is shut as well.
  Vec3 local = transform().localPosition();
  transform().SetLocalPosition(Vec3{ClampScroll(x, local.x), local.y, local.z});
}

float CharacterBarController::scrollPosition() const {
  return transform().localPosition().x;
}

}  // namespace pt
