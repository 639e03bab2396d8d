/*
 * Keeps one list of holds, each pairing a lock with a holder, and finds out whether a lock is held
 * by searching for a live entry. Holders are watched and not owned: a hold stops counting when its
 * holder is destroyed or disabled, though its entry stays until it is given back or cleared. A
 * static registration object ties the list to the simulator, the scene unload event and the
 * game-wide reset.
 */
#include "play/play_locks.h"

#include <algorithm>
#include <memory>

#include "platform/core/reflect.h"
#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sim/sim_extensions.h"
#include "platform/tween/tweens.h"
#include "play/game_manager.h"
#include "play/game_statics.h"

namespace pt {

namespace {

constexpr PlayLock kAll[] = {PlayLock::Drag, PlayLock::Camera, PlayLock::Taps};

struct Hold {
  PlayLock lock;
  const Object* key;  // identity, still comparable after the holder is gone
  Ref<Object> holder;
};

// Never freed: holds are given back from destructors that may run at exit.
std::vector<Hold>& Holds() {
  static auto* holds = new std::vector<Hold>;
  return *holds;
}

// A behaviour that is disabled or inactive holds nothing; a plain object while it lives.
bool Live(const Hold& h) {
  const Object* o = h.holder.get();
  if (!o) return false;
  // Disabling only suspends a hold that was not given back: it counts again once the behaviour is
  // active and enabled.
  if (auto* b = dynamic_cast<const Behaviour*>(o)) return b->isActiveAndEnabled();
  return true;
}

std::string Describe(const Object* o) {
  if (!o) return "(destroyed)";
  // Named holders, tween holds among them, are tested first because they have no scene path to
  // show.
  if (auto* named = dynamic_cast<const LockHolder*>(o)) return named->name();
  if (auto* c = dynamic_cast<const Component*>(o))
    return "/" + c->sceneObject().Path() + " (" + c->Type().name + ")";
  return "(unnamed)";
}

// The hold of a tween: given back when its end hook runs or is dropped with the tween.
class TweenHold final : public LockHolder {
 public:
  TweenHold(PlayLock lock, std::string name) : LockHolder(std::move(name)), lock_(lock) {}
  // Covers a hook that is dropped without being run. If the hook did run, the hold is already gone
  // and this erases nothing.
  ~TweenHold() override { PlayLocks::GiveBack(lock_, *this); }
  TweenHold(const TweenHold&) = delete;
  TweenHold& operator=(const TweenHold&) = delete;

 private:
  PlayLock lock_;
};

const LockHolder& Simulator() {
  // Never freed, because a hold whose holder is destroyed would no longer count.
  static const auto* holder = new LockHolder("simulator");
  return *holder;
}

// What the simulator reads and sets: a copy of Held, refreshed at every read.
bool g_shown[3] = {};

void RegisterShown(PlayLock lock) {
  auto i = static_cast<size_t>(lock);
  RegisterSceneValue<bool>(
      PlayLocks::Name(lock),
      [lock, i] {
        // Reading recomputes the copy from the real holds. Setting works from the copy: true adds
        // a hold in the simulator's name, while false clears the holds of everyone, not just the
        // simulator's own.
        g_shown[i] = PlayLocks::Held(lock);
        return &g_shown[i];
      },
      [lock, i] {
        if (g_shown[i])
          PlayLocks::Take(lock, Simulator());
        else
          PlayLocks::Clear(lock);
      });
}

bool LocksCommand(SimContext& context, const std::vector<std::string>&, std::string&) {
  for (PlayLock lock : kAll) {
    std::vector<std::string> holders = PlayLocks::Holders(lock);
    std::string line =
        std::string(PlayLocks::Name(lock)) + (holders.empty() ? " free" : " held by");
    for (size_t k = 0; k < holders.size(); ++k) line += (k ? ", " : " ") + holders[k];
    context.print("locks", line);
  }
  return true;
}

struct PlayLocksRegistration {
  PlayLocksRegistration() {
    for (PlayLock lock : kAll) RegisterShown(lock);
    GameStatics::Register(&PlayLocks::ResetStatics);
    SceneManager::OnSceneUnloaded().Subscribe([] { PlayLocks::ReleaseForSceneUnload(); });
    SimExtensions::AddCommand({"locks", 0, 0, &LocksCommand});
  }
};
const PlayLocksRegistration g_registration;

}  // namespace

const char* PlayLocks::Name(PlayLock lock) {
  switch (lock) {
    case PlayLock::Drag:
      return "ItemMover.stop";
    case PlayLock::Camera:
      return "CameraController.stop";
    case PlayLock::Taps:
      return "TouchController.IsStop";
  }
  return "?";
}

bool PlayLocks::Held(PlayLock lock) {
  // Being in the list is not enough: an entry for a destroyed or disabled holder is passed over.
  return std::any_of(Holds().begin(), Holds().end(),
                     [lock](const Hold& h) { return h.lock == lock && Live(h); });
}

void PlayLocks::Take(PlayLock lock, const Object& holder) {
  auto& holds = Holds();
  for (Hold& h : holds)
    if (h.lock == lock && h.key == &holder) {
      // Without this the entry would keep watching the dead object, and the new holder's hold
      // would not count.
      h.holder = const_cast<Object*>(&holder);  // a new object at a dead one's address
      return;
    }
  holds.push_back({lock, &holder, const_cast<Object*>(&holder)});
}

void PlayLocks::GiveBack(PlayLock lock, const Object& holder) {
  // Matches by address and does not ask whether the holder is live, so a disabled behaviour or an
  // object in its destructor can still give back its hold.
  std::erase_if(Holds(), [&](const Hold& h) { return h.lock == lock && h.key == &holder; });
}

void PlayLocks::GiveBackAll(const Object& holder) {
  std::erase_if(Holds(), [&](const Hold& h) { return h.key == &holder; });
}

void PlayLocks::HoldUntilEnd(PlayLock lock, TweenRef& tween, const Object& by) {
  // A tween that is no longer active gets no hold.
  if (!tween.IsActive()) return;
  // The list only watches the hold, so the copy captured by the end hook is what keeps it alive
  // after this method returns. When the tween drops the hook, the hold is destroyed and gives the
  // lock back.
  auto hold = std::make_shared<TweenHold>(lock, "tween of " + Describe(&by));
  Take(lock, *hold);
  // Giving back inside the hook frees the lock as the tween ends, even if the hook object itself
  // lives on for a while.
  tween.OnEnd([hold](TweenEnd) { PlayLocks::GiveBackAll(*hold); });
}

void PlayLocks::Clear(PlayLock lock) {
  std::erase_if(Holds(), [lock](const Hold& h) { return h.lock == lock; });
}

std::vector<std::string> PlayLocks::Holders(PlayLock lock) {
  std::vector<std::string> out;
  for (const Hold& h : Holds())
    if (h.lock == lock && Live(h)) out.push_back(Describe(h.holder.get()));
  return out;
}

bool PlayLocks::HeldByTween() {
  return std::any_of(Holds().begin(), Holds().end(), [](const Hold& h) {
    return Live(h) && dynamic_cast<const TweenHold*>(h.holder.get());
  });
}

std::vector<std::string> PlayLocks::StaleHolds() {
  std::vector<std::string> out;
  for (const Hold& h : Holds())
    if (!Live(h))
      out.push_back(std::string(Name(h.lock)) + " by " + Describe(h.holder.get()) +
                    (h.holder ? " while disabled" : ""));
  return out;
}

void PlayLocks::ReleaseForSceneUnload() {
  // During an elevator ride not a single hold is dropped, including those of the scene being left;
  // the ones whose holders are destroyed simply stop counting.
  if (GameManager::Instance().ForMiniGame) return;
  Holds().clear();
}

void PlayLocks::ResetStatics() {
  // Holders are not told. A later GiveBack from one of them finds no entry and changes nothing.
  Holds().clear();
}

}  // namespace pt
