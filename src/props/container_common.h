// The pieces that lockers and fridges share: the walk over their areas that locks or frees
// the items on them, the hit areas of their pictures, the tap's world point and their
// one-shot sounds. Both containers call these in the order their own steps give.
//   for (auto& a : areas) SetItemsOf(*a, false);   for (auto& a : areas) SwitchArea(*a, false,
//   hide);
#pragma once

#include <memory>

#include "platform/core/bounds.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/tweens.h"

#include <functional>

namespace pt {

struct AudioClip;
class Collider;
class SceneObject;
class World;

namespace containers {

/// The items an area governs get `allow` as their drag permission: the first child of each
/// snap point (or, without points, each direct child), then every Interactable in the
/// area's active subtree. An area without a placing area is left alone.
void SetItemsOf(SceneObject& area, bool allow);
/// The area's collider gets `on`; with `hide` its object is (de)activated as well.
void SwitchArea(Collider& area, bool on, bool hide);

/// Bounds of `image`: its 2D collider's (colliderBased) or its sprite renderer's; empty
/// bounds far away when it has neither, so that no tap lands in them.
Bounds BoundsOf(const SceneObject* image, bool colliderBased);
/// The image's 2D collider exists, is enabled and its object is active.
bool ColliderReady(const SceneObject* image);
/// The screen position `mousePosition` on the main camera's world plane (z = 0).
bool TestPoint(World& world, Vec3 mousePosition, Vec3& out);
/// A one-shot on the sound manager's effect source; nothing without a clip or a manager.
void PlayEffect(const std::shared_ptr<AudioClip>& clip);
/// The tap guard of the containers: a UI panel is up, a prop is carried or a ride is on.
bool TouchesBlocked();

/// Turns `owner`'s object about its local Y to `angleY` in 1 s, one turn at a time (the
/// running one is killed: an open still turning must not free a shut container's items).
/// `arrived` runs when the turn completes; `stop` is cleared however it ends, by the latest
/// turn only. `turn` and `turnCount` are the owner's; nothing runs once it is destroyed.
void TurnAboutY(Behaviour& owner, float angleY, TweenRef& turn, int& turnCount, bool& stop,
                std::function<void()> arrived);

}  // namespace containers
}  // namespace pt
