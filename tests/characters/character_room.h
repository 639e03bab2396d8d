// CharacterRoom: RoomBuilder with the people of the game: characters with hands, outfits
// and faces, clothing items, thread attachers and the character bar under the camera.
// Shared by the character tests and the benchmarks.
//   CharacterRoom room(world);
//   SceneObject* kid = room.Character({.name = "Kid", .at = {0, -2}});
//   CharacterBarController* bar = room.Bar({.points = 3});
#pragma once

#include <string>
#include <vector>

#include "../input/game_test.h"
#include "characters/attacher_objects.h"
#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "characters/cloth_attacher_objects.h"
#include "characters/thread_handler.h"
#include "characters/thread_renderer.h"
#include "platform/render/line_renderer.h"

namespace pt::testing {

struct CharacterDef {
  std::string name = "Kid";
  Vec2 at{};
  Transform* parent = nullptr;
  std::vector<Collider*> areas;  ///< arrayOfAreasToCollideWith
  int dress = 0;                 ///< the outfit worn (of 4); -1: none
  int shoes = 0;                 ///< the shoes worn (of 3)
  std::vector<std::string> states{"Idle", "Sit", "Sleep"};
  bool onGround = false;  ///< isAlreadyOnGround
};

struct BarDef {
  int points = 5;
  float spacing = 3;    ///< between standing points (local x)
  Vec2 size{30, 1.6f};  ///< the strip, world units
  bool scrollingOff = false;
};

class CharacterRoom : public RoomBuilder {
 public:
  explicit CharacterRoom(World& w, RoomDef def = {}) : RoomBuilder(w, def) {}

  /// A character 1 x 2 units (pivot in the middle) tagged "Character", with hands
  /// ("PlacingObjectForLeftHand" / "...RightHand" at x -/+0.6, one snap point each), four
  /// outfits, three pairs of shoes, the three faces and an animator.
  SceneObject* Character(const CharacterDef& d) {
    SceneObject* o = world.CreateObject(d.name, d.parent);
    o->SetActive(false);
    o->tag = "Character";
    o->transform().SetPosition({d.at.x, d.at.y, 0});
    auto* body = o->AddComponent<SpriteRenderer>();
    body->sprite = BoxSprite({1, 2});
    body->sortingOrder = 0;
    AddBoxCollider2D(*o, {.size = {1, 2}});
    Animated(o, d.states);
    auto* c = o->AddComponent<CharacterManager>();
    for (Collider* a : d.areas) c->arrayOfAreasToCollideWith.emplace_back(a);
    c->isAlreadyOnGround = d.onGround;
    const char* hands[] = {"PlacingObjectForLeftHand", "PlacingObjectForRightHand"};
    for (int h = 0; h < 2; ++h) {
      SceneObject* hand = world.CreateObject(hands[h], &o->transform());
      hand->transform().SetLocalPosition({h == 0 ? -0.6f : 0.6f, 0, 0});
      AddBoxCollider2D(*hand, {.size = {0.4f, 0.4f}, .isTrigger = true});
      auto* area = hand->AddComponent<PlacingObjectData>();
      SceneObject* point = world.CreateObject("Point0", &hand->transform());
      area->arrayOfPoints.emplace_back(&point->transform());
      area->sortingOrderOfPlacingObject = 5;
      c->arrayOfHands[static_cast<size_t>(h)] = &hand->transform();
    }
    for (int i = 0; i < 4; ++i) {
      SceneObject* dress = world.CreateObject("Dress" + std::to_string(i), &o->transform());
      dress->SetActive(i == d.dress);
      c->arrayOfDress.emplace_back(dress);
    }
    for (int i = 0; i < 3; ++i) {
      SceneObject* shoes = world.CreateObject("Shoes" + std::to_string(i), &o->transform());
      shoes->SetActive(i == d.shoes);
      c->arrayOfShoes.emplace_back(shoes);
    }
    for (const char* face : {"Simple", "Sad", "Evil"}) {
      SceneObject* f = world.CreateObject(face, &o->transform());
      f->SetActive(std::string(face) == "Simple");
    }
    c->Simple = &o->transform().Find("Simple")->sceneObject();
    c->Sad = &o->transform().Find("Sad")->sceneObject();
    c->Evil = &o->transform().Find("Evil")->sceneObject();
    o->SetActive(true);
    return o;
  }
  static CharacterManager& CharOf(SceneObject* o) { return *o->GetComponent<CharacterManager>(); }
  static Collider* HandOf(SceneObject* character, int slot) {
    return CharOf(character)
        .arrayOfHands[static_cast<size_t>(slot)]
        ->sceneObject()
        .GetComponent<Collider>();
  }
  static Transform* HandPointOf(SceneObject* character, int slot) {
    return CharOf(character).HandPoint(slot)
               ? CharOf(character).HandPoint(slot)
               : CharOf(character).arrayOfHands[static_cast<size_t>(slot)]->GetChild(0);
  }

  /// A clothing item tagged `tag` ("Dress" or "Shoes"), 0.8 x 0.6 units; its looks are
  /// sprites named "folded0".. and "unfolded0".. (unfolded ones are 1.2 x 1 units).
  SceneObject* Cloth(const std::string& name, const std::string& tag, Vec2 at, int index,
                     std::vector<Collider*> areas = {}, Transform* parent = nullptr) {
    SceneObject* o = world.CreateObject(name, parent);
    o->SetActive(false);
    o->tag = tag;
    o->transform().SetPosition({at.x, at.y, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    auto* cloth = o->AddComponent<ClothAttacherObjects>();
    for (int i = 0; i < 4; ++i) {
      auto folded = BoxSprite({0.8f, 0.6f});
      folded->path = "folded" + std::to_string(i);
      auto unfolded = BoxSprite({1.2f, 1.0f});
      unfolded->path = "unfolded" + std::to_string(i);
      cloth->arrayOfFoldedTextures.push_back(folded);
      cloth->arrayofUnFoldedTexture.push_back(unfolded);
    }
    r->sprite = cloth->arrayOfFoldedTextures[static_cast<size_t>(index)];
    AddBoxCollider2D(*o, {.size = {0.8f, 0.6f}});
    cloth->currentIndexHolding = index;
    cloth->targetObjectTag = "Character";
    for (Collider* a : areas) cloth->arrayOfAreasToCollideWith.emplace_back(a);
    o->SetActive(true);
    return o;
  }
  static ClothAttacherObjects& ClothOf(SceneObject* o) {
    return *o->GetComponent<ClothAttacherObjects>();
  }
  static std::string SpriteName(SceneObject* o) {
    auto* r = o->GetComponent<SpriteRenderer>();
    return r && r->sprite ? r->sprite->path : "";
  }

  /// The thread template (inactive): a ThreadRenderer and a LineRenderer over `points`
  /// children "P0".., tagged "Thread".
  SceneObject* ThreadTemplate(int points = 3) {
    SceneObject* t = world.CreateObject("ThreadTemplate");
    t->SetActive(false);
    t->tag = "Thread";
    t->AddComponent<LineRenderer>();
    auto* thread = t->AddComponent<ThreadRenderer>();
    for (int i = 0; i < points; ++i) {
      SceneObject* p = world.CreateObject("P" + std::to_string(i), &t->transform());
      p->transform().SetLocalPosition({0, static_cast<float>(i), 0});
      thread->arrayOfThreadPoints.emplace_back(&p->transform());
    }
    return t;
  }

  /// A balloon tied to an anchor at `anchor`: 0.8 x 0.8 units, its moving end a child
  /// "Knot" 0.4 below its centre.
  SceneObject* Attacher(const std::string& name, Vec2 at, Vec2 anchor, SceneObject* tmpl,
                        std::vector<Collider*> areas = {}, Transform* parent = nullptr) {
    SceneObject* a = world.CreateObject(name + "Anchor");
    a->transform().SetPosition({anchor.x, anchor.y, 0});
    SceneObject* o = world.CreateObject(name, parent);
    o->SetActive(false);
    o->transform().SetPosition({at.x, at.y, 0});
    auto* r = o->AddComponent<SpriteRenderer>();
    r->sprite = BoxSprite({0.8f, 0.8f});
    AddBoxCollider2D(*o, {.size = {0.8f, 0.8f}});
    SceneObject* knot = world.CreateObject("Knot", &o->transform());
    knot->transform().SetLocalPosition({0, -0.4f, 0});
    auto* att = o->AddComponent<AttacherObjects>();
    att->startingStaticPoint = &a->transform();
    att->endingMovingPoint = &knot->transform();
    att->ThreadTemplate = tmpl;
    att->threadColor = Color{1, 0, 0, 1};
    att->threadWidth = 0.05f;
    for (Collider* c : areas) att->arrayOfAreasToCollideWith.emplace_back(c);
    o->SetActive(true);
    return o;
  }

  /// The bar under the camera: a strip of `size` with `points` standing points spaced
  /// along it (local x centred on 0), no toggle button.
  CharacterBarController* Bar(const BarDef& d) {
    SceneObject* b = world.CreateObject("Bar", &camera->transform());
    b->SetActive(false);
    b->transform().SetLocalPosition({0, -6, 10});
    auto* r = b->AddComponent<SpriteRenderer>();
    r->sprite = BoxSprite(d.size);
    auto* bar = b->AddComponent<CharacterBarController>();
    bar->isScrollingOff = d.scrollingOff;
    float x0 = -0.5f * d.spacing * static_cast<float>(d.points - 1);
    for (int i = 0; i < d.points; ++i) {
      SceneObject* p = world.CreateObject("Stand" + std::to_string(i), &b->transform());
      p->transform().SetLocalPosition({x0 + d.spacing * static_cast<float>(i), 0, 0});
      bar->arrayOfStandingPoints.emplace_back(&p->transform());
    }
    b->SetActive(true);
    return bar;
  }
  /// The bar's standing point `i`.
  static Transform* Stand(CharacterBarController* bar, int i) {
    return bar->arrayOfStandingPoints[static_cast<size_t>(i)].get();
  }
};

class CharacterTest : public GameTest {
 protected:
  CharacterTest() : room(world) {}
  CharacterRoom room;
};

}  // namespace pt::testing
