// RoomBuilder: small play rooms built in code for the game's tests and benchmarks. It
// makes the camera, the background with the input source, the item mover and the camera
// controller, and adds props, ground strips and placing areas in one call each; it also
// plays touches in world coordinates through the platform's input, the way a finger would.
//   World world;  RoomBuilder room(world);
//   SceneObject* cup = room.Prop({.name = "Cup", .at = {1, 0}});
//   room.Press({1, 0});  room.MoveTo({2, -1});  room.Release();  room.Run(1);
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "play/drag_state.h"
#include "input/camera_controller.h"
#include "play/game_manager.h"
#include "input/interactable.h"
#include "input/item_mover.h"
#include "input/main_script.h"
#include "input/placing_object_data.h"
#include "platform/animation/animator.h"
#include "platform/animation/animator_controller.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/input/scripted_input.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "play/sound_manager.h"

namespace pt::testing {

struct RoomDef {
  float backgroundWidth = 40;  ///< world units; the view is 20 x 10
  float backgroundHeight = 10;
  Vec2 backgroundAt{0, 0};
  int minimumSortingOrder = 0;
  bool withCameraController = true;
  bool withSoundManager = true;
};

struct PropDef {
  std::string name = "Prop";
  Vec2 at{};
  Vec2 size{1, 1};             ///< box collider and sprite size, world units
  std::vector<int> orders{0};  ///< one renderer per entry: the prop's own, then children
  Transform* parent = nullptr;
  bool onGround = false;         ///< isAlreadyOnGround
  std::vector<Collider*> areas;  ///< arrayOfAreasToCollideWith
};

struct AreaDef {
  std::string name = "Area";
  Vec2 at{};
  Vec2 size{2, 1};
  std::vector<Vec2> points;  ///< snap points, local to the area
  Transform* parent = nullptr;
  SpriteRenderer* reference = nullptr;  ///< objectForReference_SP
  int order = 0;                        ///< sortingOrderOfPlacingObject when there is no reference
};

class RoomBuilder {
 public:
  explicit RoomBuilder(World& w, RoomDef def = {}) : world(w) {
    world.Get<Screen>().SetSize(1000, 500);
    camera = world.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->transform().SetPosition({0, 0, -10});
    auto* cam = camera->AddComponent<Camera>();
    cam->orthographicSize = 5;

    background = world.CreateObject("Background");
    background->transform().SetPosition({def.backgroundAt.x, def.backgroundAt.y, 0});
    auto* bgRenderer = background->AddComponent<SpriteRenderer>();
    bgRenderer->sprite = BoxSprite({def.backgroundWidth, def.backgroundHeight});
    bgRenderer->sortingOrder = -100;

    SceneObject* input = world.CreateObject("Input");
    input->SetActive(false);
    mainScript = input->AddComponent<MainScript>();
    mainScript->bgTransform = &background->transform();
    mainScript->minimumSortingOrderForScene = def.minimumSortingOrder;
    mover = input->AddComponent<ItemMover>();
    input->SetActive(true);

    if (def.withCameraController) cameraController = camera->AddComponent<CameraController>();
    if (def.withSoundManager) {
      SceneObject* sound = world.CreateObject("SoundManager");
      sound->SetActive(false);
      soundManager = sound->AddComponent<SoundManager>();
      soundManager->effectSource = sound->AddComponent<AudioSource>();
      soundManager->loopSource = sound->AddComponent<AudioSource>();
      sound->SetActive(true);
    }
  }

  /// A sprite of `size` world units (100 pixels per unit, pivot in the centre).
  static std::shared_ptr<Sprite> BoxSprite(Vec2 size) {
    auto s = std::make_shared<Sprite>();
    s->width = static_cast<int>(size.x * 100 + 0.5f);
    s->height = static_cast<int>(size.y * 100 + 0.5f);
    return s;
  }

  /// A prop: Interactable, box collider, one renderer per order (children "Part1", ...).
  SceneObject* Prop(const PropDef& d) {
    SceneObject* o = world.CreateObject(d.name, d.parent);
    o->SetActive(false);
    o->transform().SetPosition({d.at.x, d.at.y, 0});
    for (size_t i = 0; i < d.orders.size(); ++i) {
      SceneObject* holder = o;
      if (i > 0) holder = world.CreateObject(d.name + "Part" + std::to_string(i), &o->transform());
      auto* r = holder->AddComponent<SpriteRenderer>();
      r->sprite = BoxSprite(d.size);
      r->sortingOrder = d.orders[i];
    }
    AddBoxCollider2D(*o, {.size = d.size});
    auto* prop = o->AddComponent<Interactable>();
    prop->isAlreadyOnGround = d.onGround;
    for (Collider* c : d.areas) prop->arrayOfAreasToCollideWith.emplace_back(c);
    o->SetActive(true);
    return o;
  }

  /// A floor strip tagged "Ground", as wide as the background, `height` tall, under a
  /// "Floor" parent so that props settling on it are re-parented there.
  SceneObject* Ground(float y, float height = 0.5f, float width = 40, float x = 0) {
    if (!floor) floor = world.CreateObject("Floor");
    SceneObject* g =
        world.CreateObject("Ground" + std::to_string(++groundCount), &floor->transform());
    g->tag = "Ground";
    g->transform().SetPosition({x, y, 0});
    AddBoxCollider2D(*g, {.size = {width, height}});
    return g;
  }

  /// A placing area with a trigger box and snap points (children "Point0", ...).
  PlacingObjectData* Area(const AreaDef& d) {
    SceneObject* o = world.CreateObject(d.name, d.parent);
    o->SetActive(false);
    o->transform().SetPosition({d.at.x, d.at.y, 0});
    AddBoxCollider2D(*o, {.size = d.size, .isTrigger = true});
    auto* area = o->AddComponent<PlacingObjectData>();
    for (size_t i = 0; i < d.points.size(); ++i) {
      SceneObject* p = world.CreateObject("Point" + std::to_string(i), &o->transform());
      p->transform().SetLocalPosition({d.points[i].x, d.points[i].y, 0});
      area->arrayOfPoints.emplace_back(&p->transform());
    }
    area->objectForReference_SP = d.reference;
    area->sortingOrderOfPlacingObject = d.order;
    o->SetActive(true);
    return area;
  }

  /// A clip made in code, one second long.
  static std::shared_ptr<AnimationClip> Clip(const std::string& name) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = 1;
    return c;
  }
  /// An animator on `o` whose states are named after `states` (the first is the default).
  static Animator* Animated(SceneObject* o, const std::vector<std::string>& states) {
    auto ctrl = std::make_shared<AnimatorController>();
    for (auto& s : states) ctrl->states.push_back({s, Clip(s)});
    auto* a = o->AddComponent<Animator>();
    a->controller = ctrl;
    return a;
  }
  RecordingAudioBackend& sounds() { return *world.Get<Audio>().recorder(); }

  static Interactable& Of(SceneObject* o) { return *o->GetComponent<Interactable>(); }
  static Collider* ColliderOf(PlacingObjectData* a) { return a->GetComponent<Collider>(); }
  static int OrderOf(SceneObject* o) { return o->GetComponent<SpriteRenderer>()->sortingOrder; }
  static std::string LayerOf(SceneObject* o) {
    return o->GetComponent<SpriteRenderer>()->sortingLayerName;
  }

  // ---- a finger, in world coordinates ----
  Vec2 ToScreen(Vec2 p) {
    Vec3 s = camera->GetComponent<Camera>()->WorldToScreenPoint({p.x, p.y, 0});
    return {s.x, s.y};
  }
  void Press(Vec2 p) {
    Vec2 s = ToScreen(p);
    world.Get<ScriptedInput>().press(s.x, s.y);
    Frame();
  }
  void MoveTo(Vec2 p) {
    Vec2 s = ToScreen(p);
    world.Get<ScriptedInput>().move(s.x, s.y);
    Frame();
  }
  void Release() {
    world.Get<ScriptedInput>().release();
    Frame();
  }
  /// Press at `from`, carry to `to`, let go, and wait until everything has settled.
  void Drag(Vec2 from, Vec2 to, float settle = 1) {
    Press(from);
    MoveTo(to);
    Release();
    Run(settle);
  }
  Vec2 pointer() { return world.Get<Input>().mousePosition().xy(); }

  void Frame() { world.Step(1 / 60.f); }
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
  }

  World& world;
  SceneObject* camera = nullptr;
  SceneObject* background = nullptr;
  SceneObject* floor = nullptr;
  MainScript* mainScript = nullptr;
  ItemMover* mover = nullptr;
  CameraController* cameraController = nullptr;
  SoundManager* soundManager = nullptr;
  int groundCount = 0;
};

}  // namespace pt::testing
