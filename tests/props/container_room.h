// ContainerRoom: the play room of the container and tap-prop tests. On top of RoomBuilder
// it makes a shelf area with items on its points, a locker in either mode, a fridge with
// an inner door, and the three tap props, each in one call; fields are set before the
// objects are activated, as a scene file does.
//   ContainerRoom c(world);  auto* shelf = c.Shelf({-3, 0});  auto* locker =
//   c.AngleLocker({shelf});
#pragma once

#include <string>
#include <vector>

#include "../input/game_test.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/ik_chain.h"
#include "props/for_handling_locker_on_reset.h"
#include "props/fridge_locker.h"
#include "props/hinge_machines_objects.h"
#include "props/locker_object.h"
#include "props/object_generator.h"
#include "props/state_changer_object.h"

namespace pt::testing {

/// A shelf: a placing area with two snap points, each holding a cup.
struct Shelf {
  PlacingObjectData* area = nullptr;
  SceneObject* cup0 = nullptr;
  SceneObject* cup1 = nullptr;
  Collider* collider() const { return area->GetComponent<Collider>(); }
  Transform* point(int i) const { return area->transform().GetChild(i); }
};

class ContainerRoom : public RoomBuilder {
 public:
  explicit ContainerRoom(World& w) : RoomBuilder(w) {}

  std::shared_ptr<AudioClip> open = AudioClip::Make("creak", 0.3f);
  std::shared_ptr<AudioClip> shut = AudioClip::Make("click", 0.2f);

  Shelf MakeShelf(Vec2 at, const std::string& name = "Shelf") {
    Shelf s;
    s.area = Area({.name = name, .at = at, .size = {2, 1}, .points = {{-0.5f, 0}, {0.5f, 0}}});
    s.cup0 = Prop({.name = name + "Cup0",
                   .at = {at.x - 0.5f, at.y},
                   .size = {0.4f, 0.4f},
                   .parent = s.point(0),
                   .areas = {s.collider()}});
    s.cup1 = Prop({.name = name + "Cup1",
                   .at = {at.x + 0.5f, at.y},
                   .size = {0.4f, 0.4f},
                   .parent = s.point(1),
                   .areas = {s.collider()}});
    Of(s.cup0).ChildOfPAO = Of(s.cup1).ChildOfPAO = true;
    return s;
  }

  /// A cupboard door at `at` (2 x 3 box) that swings to 80 degrees.
  LockerObject* AngleLocker(std::vector<Collider*> areas, Vec2 at = {-3, 0}, bool hide = false) {
    SceneObject* o = world.CreateObject("Cupboard");
    o->SetActive(false);
    o->transform().SetPosition({at.x, at.y, 0});
    AddBoxCollider2D(*o, {.size = {2, 3}});
    auto* l = o->AddComponent<LockerObject>();
    l->rotationAngleY = 80;
    Fill(*l, areas, hide);
    o->SetActive(true);
    return l;
  }

  /// A drawer at `at`: a closed picture (2 x 1) and one open picture (2 x 1.5) below it.
  LockerObject* ImageLocker(std::vector<Collider*> areas, Vec2 at = {3, 0}, bool colliders = false,
                            bool hide = false) {
    SceneObject* o = world.CreateObject("Drawer");
    o->SetActive(false);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* l = o->AddComponent<LockerObject>();
    l->isAngleBased = false;
    l->isColliderBased = colliders;
    l->CloseStateImage = Picture(o, "Closed", {0, 0}, {2, 1}, colliders);
    l->OpenStateImage = {Ref<SceneObject>(Picture(o, "Open", {0, -1.5f}, {2, 1.5f}, colliders))};
    Fill(*l, areas, hide);
    o->SetActive(true);
    return l;
  }

  SceneObject* Picture(SceneObject* parent, const std::string& name, Vec2 at, Vec2 size,
                       bool collider) {
    SceneObject* p = world.CreateObject(name, &parent->transform());
    p->transform().SetLocalPosition({at.x, at.y, 0});
    auto* r = p->AddComponent<SpriteRenderer>();
    r->sprite = BoxSprite(size);
    if (collider) AddBoxCollider2D(*p, {.size = size, .isTrigger = true});
    return p;
  }

  void Fill(LockerObject& l, const std::vector<Collider*>& areas, bool hide) {
    for (Collider* a : areas) l.arrayOfAreaUnderConsidration.emplace_back(a);
    l.isToHideAlsoWhenClosed = hide;
    l.openingSound = open;
    l.closingSound = shut;
  }

  /// Presses and releases at `p`, one frame each.
  void Tap(Vec2 p) {
    Press(p);
    Release();
  }

  size_t Played(const std::shared_ptr<AudioClip>& clip) {
    return sounds().Plays(clip->name).size();
  }
};

class ContainerTest : public GameTest {
 protected:
  ContainerTest() : room(world) {}
  ContainerRoom room;
};

}  // namespace pt::testing
