/*
 * Moves one key at a time between six lists, as a chain of tweens in which the completion of one
 * step starts the next. OnFrame admits a press, takes the locks and sets Tapped; selectNumber,
 * shiftNumber and tempSelected then carry the move from step to step. Tapped keeps a second press
 * from overwriting them while a move runs. The key belongs to no list between the lift and the
 * landing. The locks follow the press and not the tweens, so they may be released before or after
 * the key lands.
 */
#include "toys/keyboard_game.h"

#include <array>
#include "input/touch_guard.h"

#include "platform/audio/audio_clip.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "play/drag_state.h"
#include "play/game_manager.h"
#include "play/play_locks.h"
#include "play/sound_manager.h"

namespace pt {

PT_REFLECT(keyboardGame) {
  using K = keyboardGame;
  t.Field("Redkeys", &K::Redkeys).MaxItems(K::kMaxKeys);
  t.Field("seagreenkeys", &K::seagreenkeys).MaxItems(K::kMaxKeys);
  t.Field("yellowkeys", &K::yellowkeys).MaxItems(K::kMaxKeys);
  t.Field("greenkeys", &K::greenkeys).MaxItems(K::kMaxKeys);
  t.Field("bluekeys", &K::bluekeys).MaxItems(K::kMaxKeys);
  t.Field("Purplekeys", &K::Purplekeys).MaxItems(K::kMaxKeys);
  t.Field("selectNumber", &K::selectNumber);
  t.Field("shiftNumber", &K::shiftNumber);
  t.Field("tempSelected", &K::tempSelected);
  t.Field("myCollider", &K::myCollider);
  t.Field("myCamera", &K::myCamera);
  t.Field("Tapped", &K::Tapped);
  t.Field("keyNotes", &K::keyNotes);
  t.Method("ChangeMe", &K::ChangeMe);
  t.Method("ChangeOneOnly", &K::ChangeOneOnly);
  t.Method("ShiftTo", &K::ShiftTo);
}

namespace {

// Local x of each column's keys, column 1 first.
constexpr std::array<float, 6> kColumnX = {-0.5f, -0.302f, -0.103f, 0.097f, 0.296f, 0.496f};
// Resting height of a column's first key; each further key sits kStep higher. The sixth rests at
// -0.247 + 5 * 0.082 = 0.163, below kLiftY, so a lifted key passes above full columns.
constexpr float kBottomY = -0.247f;
constexpr int kBottomOrder = 3;
constexpr float kStep = 0.082f;
constexpr float kLiftY = 0.574f;
constexpr float kStepSeconds = 0.1f;

SpriteRenderer* RendererOf(SceneObject* key) {
  return key ? key->GetComponent<SpriteRenderer>() : nullptr;
}

}  // namespace

std::vector<Ref<SceneObject>>* keyboardGame::Column(int number) {
  switch (number) {
    case 1:
      return &Redkeys;
    case 2:
      return &seagreenkeys;
    case 3:
      return &yellowkeys;
    case 4:
      return &greenkeys;
    case 5:
      return &bluekeys;
    case 6:
      return &Purplekeys;
    default:
      return nullptr;
  }
}

const std::vector<Ref<SceneObject>>* keyboardGame::Column(int number) const {
  return const_cast<keyboardGame*>(this)->Column(number);
}

// Tests whatever column shiftNumber names at the moment, so ChangeMe sets that member before each
// call.
bool keyboardGame::checkForLength() const {
  const auto* column = Column(shiftNumber);
  return !column || static_cast<int>(column->size()) < kMaxKeys;
}

void keyboardGame::OnStart() {
  myCollider = GetComponent<BoxCollider2D>();
  myCamera = Camera::Main(world());
  Tapped = false;
  // Colours are recorded before any move, while each key is still in its starting column; later
  // moves change the lists but not this table.
  colourOf_.clear();
  for (int c = 1; c <= 6; ++c)
    for (auto& key : *Column(c)) colourOf_.emplace_back(key, c);
}

void keyboardGame::OnFrame() {
  Input& in = world().Get<Input>();
  if (in.GetMouseButtonDown(0)) {
    Camera* cam = myCamera ? myCamera.get() : Camera::Main(world());
    if (cam && myCollider) {
      Vec3 p = cam->ScreenToWorldPoint(in.mousePosition());
      if (myCollider->bounds().Contains({p.x, p.y, 0}) && !Tapped) {
        if (TouchGuard::Ignores(TouchGuard::Panel)) return;
        // No key can go anywhere (no keys, or every other column full): the tap changes
        // nothing and takes no lock, instead of searching for a move for ever.
        if (HasValidMove()) {
          PlayLocks::Take(PlayLock::Camera, *this);
          PlayLocks::Take(PlayLock::Drag, *this);
          holdsLocks_ = true;
          Tapped = true;
          ChangeMe();
        }
      }
    }
  }
  // The locks last as long as the press that started the move, whether or not the key
  // has landed by then: a finger held down past the landing must not leave them set.
  if (in.GetMouseButtonUp(0) && holdsLocks_) ReleaseLocks();
}

// The release is otherwise noticed in OnFrame, so a toy disabled during the press has to give its
// locks back here.
void keyboardGame::OnDisable() {
  if (holdsLocks_) ReleaseLocks();
}

void keyboardGame::ReleaseLocks() {
  PlayLocks::GiveBackAll(*this);
  holdsLocks_ = false;
}

// Applies the same test as the source draw in ChangeMe, so a tap let through here finds at least
// one source there. A single full column beside five empty ones passes; six full columns do not.
bool keyboardGame::HasValidMove() {
  for (int c = 1; c <= 6; ++c) {
    if (Column(c)->empty()) continue;
    for (int d = 1; d <= 6; ++d)
      if (d != c && static_cast<int>(Column(d)->size()) < kMaxKeys) return true;
  }
  return false;
}

void keyboardGame::ChangeMe() {
  Random& random = world().random();
  int sources[6], count = 0;
  for (int c = 1; c <= 6; ++c) {
    if (Column(c)->empty()) continue;
    for (int d = 1; d <= 6; ++d) {
      if (d != c && static_cast<int>(Column(d)->size()) < kMaxKeys) {
        sources[count++] = c;
        // One possible target is enough. Stopping here enters the column once, so its chance does
        // not grow with the number of its targets.
        break;
      }
    }
  }
  // Reached from a tap when ChangeOneOnly has discarded destroyed keys and no valid move remains.
  if (count == 0) {
    Tapped = false;
    return;
  }
  selectNumber = sources[random.Index(static_cast<size_t>(count))];
  int targets[6], n = 0;
  for (int d = 1; d <= 6; ++d) {
    // shiftNumber serves as the candidate for checkForLength and gets its real value after the
    // loop. With sizes 6, 0, 3, 0, 0, 0 and source 3, the targets are 2, 4, 5 and 6. There is at
    // least one target, because the source was admitted only with another column that has room.
    shiftNumber = d;
    if (d != selectNumber && checkForLength()) targets[n++] = d;
  }
  shiftNumber = targets[random.Index(static_cast<size_t>(n))];
  ChangeOneOnly();
}

void keyboardGame::ChangeOneOnly() {
  auto* column = Column(selectNumber);
  if (!column || column->empty()) {
    ChangeMe();
    return;
  }
  tempSelected = column->back();
  // The entry is removed before the null test, so a redraw cannot meet the same destroyed key
  // again and the repeated draws come to an end.
  column->pop_back();
  if (!tempSelected) {  // a key destroyed by something else: draw again
    ChangeMe();
    return;
  }
  PlayNoteOf(*tempSelected);
  Ref<keyboardGame> self = this;
  world()
      .Get<Tweens>()
      .LocalMoveY(tempSelected->transform(), kLiftY, kStepSeconds)
      .OnComplete([self] {
        if (self) self->ShiftTo();
      })
      .OnEnd([self](TweenEnd how) {
        // OnEnd also reports a normal completion. That case is left out because the next step is
        // then under way, and clearing Tapped would admit a second move.
        if (self && how != TweenEnd::Completed) self->MoveEnded();
      });
}

void keyboardGame::ShiftTo() {
  int index = shiftNumber - 1;
  // Guards the kColumnX lookup: columns 1..6 become indices 0..5, so column 3 slides to x -0.103.
  if (!tempSelected || index < 0 || index >= 6) {
    MoveEnded();
    return;
  }
  Ref<keyboardGame> self = this;
  world()
      .Get<Tweens>()
      .LocalMoveX(tempSelected->transform(), kColumnX[static_cast<size_t>(index)], kStepSeconds)
      .OnComplete([self] {
        if (!self) return;
        if (auto* column = self->Column(self->shiftNumber))
          self->SetBack(*column);
        else
          self->MoveEnded();
      })
      .OnEnd([self](TweenEnd how) {
        if (self && how != TweenEnd::Completed) self->MoveEnded();
      });
}

void keyboardGame::SetBack(std::vector<Ref<SceneObject>>& column) {
  if (!tempSelected) {
    MoveEnded();
    return;
  }
  SpriteRenderer* moving = RendererOf(tempSelected.get());
  float toY = kBottomY;
  SceneObject* top = column.empty() ? nullptr : column.back().get();
  if (top) {
    if (SpriteRenderer* r = RendererOf(top); r && moving)
      moving->sortingOrder = r->sortingOrder + 1;
    // Height and sorting order come from the key now on top, not from the column's size. Landing
    // on a key at y -0.083 with order 5 gives y -0.001 and order 6, so the new key is drawn over
    // it.
    toY = top->transform().localPosition().y + kStep;
  } else if (moving) {
    moving->sortingOrder = kBottomOrder;
  }
  Ref<keyboardGame> self = this;
  int target = shiftNumber;
  world()
      .Get<Tweens>()
      .LocalMoveY(tempSelected->transform(), toY, kStepSeconds)
      .OnComplete([self, target] {
        if (!self) return;
        // The key joins the list only once it has landed, and Tapped clears after that, so the
        // next draw counts it in its new column.
        if (auto* landed = self->Column(target)) landed->push_back(self->tempSelected);
        self->Tapped = false;
      })
      .OnEnd([self](TweenEnd how) {
        if (self && how != TweenEnd::Completed) self->MoveEnded();
      });
}

void keyboardGame::MoveEnded() {
  // The move cannot go on (its key or tween is gone): the toy takes taps again.
  Tapped = false;
}

void keyboardGame::PlayNoteOf(const SceneObject& key) {
  SoundManager* sm = SoundManager::Instance();
  if (!sm) return;
  for (auto& [k, colour] : colourOf_) {
    if (k.get() != &key) continue;
    // A list with too few notes leaves the later colours silent: with four notes, colour 5 gives 4
    // < 4 and nothing plays.
    if (colour - 1 < static_cast<int>(keyNotes.size()))
      sm->PlayEffect(keyNotes[static_cast<size_t>(colour - 1)]);
    return;
  }
}

}  // namespace pt
