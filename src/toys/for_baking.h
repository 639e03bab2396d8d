// ForBaking: the snap point inside an oven. An item put on it bakes while the oven door is
// shut: the baked overlay fades in (0.25 a second) and the door stays locked until it is
// done, when the oven dings. The overlay is never faded back, so a later bake ends at once.
// The item itself becomes the dish: its own picture fades out under the overlay and, once
// baked, shows the baked picture, so it stays baked wherever it goes; the overlay shows
// only while something is on the point (an empty oven shows no cake).
//   each frame: removal -> baking begins (door closed) -> fade
#pragma once

#include <memory>

#include "platform/scene/component.h"

namespace pt {

struct AudioClip;
struct Sprite;
class LockerObject;
class SpriteRenderer;

class ForBaking : public Behaviour {
  PT_COMPONENT(ForBaking, Behaviour)

  /// Editor reference; nothing reads it.
  std::shared_ptr<Sprite> BakedChicken;
  /// An item is in the oven and baking has begun.
  bool hasChild = false;
  /// The oven's door; baking needs it closed.
  Ref<LockerObject> ovenDoor;
  /// The fade is running.
  bool startBaking = false;
  /// The baked overlay; its alpha shows the progress. Not a child of the point.
  Ref<SpriteRenderer> Chicken;
  /// Played through the sound manager when a bake is done (the oven's ding). Optional.
  std::shared_ptr<AudioClip> bakedSound;

 protected:
  void OnStart() override;
  void OnFrame() override;

 private:
  // The own picture of the item on the point (to give its alpha back if it leaves unbaked).
  Ref<SpriteRenderer> inOven_;
};

}  // namespace pt
