// Every play room of the build list, loaded from assets/ and played through the simulator:
// a press on what a child sees of a prop picks that prop, and a prop let go over a top
// that looks solid rests on it, not on the floor behind; folded clothes stay finger-sized.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "characters/character_manager.h"
#include "characters/cloth_attacher_objects.h"
#include "input/camera_controller.h"
#include "input/interactable.h"
#include "input/item_mover.h"
#include "input/main_script.h"
#include "input/placing_object_data.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/draw_list.h"
#include "platform/render/particle_system.h"
#include "platform/render/screen.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/sim/script.h"
#include "platform/sim/sim_runner.h"
#include "platform/ui/graphic.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "play/drag_state.h"
#include "play/game_statics.h"
#include "props/cell_door_handler.h"
#include "props/door_scripts.h"
#include "props/elevator_handling.h"
#include "props/fridge_locker.h"
#include "props/hinge_machines_objects.h"
#include "props/locker_object.h"
#include "props/object_generator.h"
#include "props/state_changer_object.h"
#include "props/switcher_object.h"
#include "run_sim.h"
#include "toys/clock_rotation.h"
#include "toys/clock_timer.h"
#include "toys/keyboard_game.h"
#include "toys/ui_follows_world.h"

namespace pt {
namespace {

const std::string kAssets = std::string(PLAYTOWN_SOURCE_DIR) + "/assets";

// KNOWN FAILURES, kept only until the rooms named here are mended; then their lines go,
// and by the end this table is empty. Scene -> what of it still fails (the prop, top or
// area as the failure messages print it).
const std::multimap<std::string, std::string> kKnownFailures = {};

bool Known(const std::string& scene, const std::string& path) {
  auto [lo, hi] = kKnownFailures.equal_range(scene);
  return std::any_of(lo, hi, [&](const auto& e) { return e.second == path; });
}

// The tops in each room that look as if they hold things: each must carry a placing area
// that takes a prop let go just above it.
// "GROUP" names an object whose own picture's top edge is the surface; "GROUP|CHILD" a
// group whose child CHILD carries that picture (the areas may be anywhere in the group).
const std::multimap<std::string, std::string> kSolidTops = {
    {"Kitchen", "/Room/Table1"},
    {"Kitchen", "/Room/Table2"},
    {"Kitchen", "/Room/Stool1"},
    {"Kitchen", "/Room/Stool2"},
    {"Kitchen", "/Room/Counter"},
    {"Kitchen", "/Room/Stove|Body"},
    {"Kitchen", "/Room/Oven|Body"},
    {"Kitchen", "/Room/Shelf"},
    {"Kitchen", "/Room/Shelf2"},
    {"Kitchen", "/Room/SillLeft"},
    {"Kitchen", "/Room/SillRight"},
    {"Cafe", "/Room/Counter|Body"},
    {"Cafe", "/Room/TableA|Table"},
    {"Cafe", "/Room/TableB|Table"},
    {"Cafe", "/Room/TableA/ChairLeft"},
    {"Cafe", "/Room/TableA/ChairRight"},
    {"Cafe", "/Room/TableB/ChairLeft"},
    {"Cafe", "/Room/TableB/ChairRight"},
    {"Cafe", "/Room/Oven|Body"},
    {"Cafe", "/Room/SillLeft"},
    {"Cafe", "/Room/SillRight"},
    {"Bathroom", "/Room/Sink"},
    {"Bathroom", "/Room/BathShelf"},
    {"Bathroom", "/Room/Washer"},
    {"Bedroom", "/Room/Bed"},
    {"Bedroom", "/Room/ToyShelf"},
    {"Bedroom", "/Room/Chair"},
    {"Bedroom", "/Room/ShoeRack"},
    {"Bedroom", "/Room/Sill"},
    {"PoliceStation", "/Room/Desk"},
    {"PoliceStation", "/Room/Bench"},
    {"HotelLobby", "/Room/Reception"},
    {"HotelRooms", "/Room/Bed1"},
    {"HotelRooms", "/Room/Bed2"},
    {"HotelRoof", "/Room/Lounger1"},
    {"HotelRoof", "/Room/Lounger2"},
    {"PoliceStation", "/Room/Locker|Closed"},
    {"HotelLobby", "/Room/Tank"},
    {"HotelLobby", "/Room/Sofa"},
    {"HotelRooms", "/Room/Nightstand"},
    {"HotelRooms", "/Room/Tv"},
    {"HotelRooms", "/Room/Wardrobe|Closed"},
};

std::vector<std::string> PlayScenes() {
  std::ifstream f(kAssets + "/build.json");
  nlohmann::json build = nlohmann::json::parse(f);
  std::vector<std::string> names;
  for (const auto& s : build["scenes"]) {
    // A play room is one with the drag controller (the menus have none).
    std::ifstream scene(kAssets + "/" + s["path"].get<std::string>());
    std::stringstream text;
    text << scene.rdbuf();
    if (text.str().find("\"ItemMover\"") != std::string::npos)
      names.push_back(s["name"].get<std::string>());
  }
  return names;
}

class Room {
 public:
  // `w` x `h`: the screen in pixels (the simulator's default when 0).
  explicit Room(std::string scene, int w = 0, int h = 0) : scene_(std::move(scene)) {
    if (w > 0) Run("screen " + std::to_string(w) + " " + std::to_string(h) + "\n");
    Reload();
  }
  ~Room() { GameStatics::ResetAll(); }

  // A fresh copy of the room, settled (the bar's closing slide, props finding the ground).
  void Reload() { Run("load " + scene_ + "\nwait 1.5\n"); }
  bool IsPlayRoom() { return ItemMover::instance != nullptr; }
  World& world() { return world_; }
  SceneObject* Find(const std::string& path) { return sim_.FindObject(path); }

  void Run(const std::string& text) { RunSim(sim_, text, out_, "room.sim"); }

  // Turns the camera (as a drag of the room would) so that world x is in view; returns
  // the screen point of `p`, or false when the room cannot be turned to show it.
  // The point is also kept clear of the buttons on the screen, which would take the press.
  bool ShowAndProject(Vec3 p, Vec3& screen) {
    Camera* cam = Camera::Main(world_);
    CameraController* cc = CameraController::instance.get();
    if (!cam || !cc) return false;
    Screen& s = world_.Get<Screen>();
    float half = cam->orthographicSize * static_cast<float>(s.width()) / s.height();
    for (float shift : {0.0f, 0.5f, -0.5f, 0.8f, -0.8f}) {
      Vec3 at = cam->transform().position();
      at.x = std::clamp(p.x + shift * half, cc->minimum_CameraX, cc->maximum_CameraX);
      cam->transform().SetPosition(at);
      screen = cam->WorldToScreenPoint(p);
      bool inView =
          screen.x >= 1 && screen.y >= 1 && screen.x <= s.width() - 1 && screen.y <= s.height() - 1;
      if (inView && !world_.Get<UiSystem>().Raycast(screen.xy())) return true;
    }
    return false;
  }

  // The prop the press picked (it leaves its parent for the root while carried), or none.
  SceneObject* PressScreen(Vec3 screen) {
    Finger("press", screen);
    return DragState::Carried();
  }
  void Finger(const char* what, Vec3 screen) {
    std::ostringstream t;
    t << what << " screen " << screen.x << " " << screen.y << "\n";
    Run(t.str());
  }

 private:
  std::string scene_;
  World world_;
  std::ostringstream out_;
  SimRunner sim_{world_, {.assets = kAssets}, out_};
};

// The prop a renderer belongs to (its nearest Interactable), or none.
Interactable* OwnerOf(const SceneObject& o) {
  return o.GetComponentInParent<Interactable>();
}

bool Shown(const SpriteRenderer& r) {
  return r.enabled() && r.sprite && r.color.a > 0.01f && r.sceneObject().activeInHierarchy();
}

// The prop drawn in front at world point p (through its drawn bounds), or none when what is
// in front there is no prop (a wall, a door, a front layer of furniture).
Interactable* FrontAt(World& world, Vec3 p, bool& anything) {
  anything = false;
  const SpriteRenderer* front = nullptr;
  for (const DrawItem& item : BuildDrawList(world))
    if (item.sprite && Shown(*item.sprite) && item.sprite->bounds().Contains(p))
      front = item.sprite;
  if (!front) return nullptr;
  anything = true;
  return OwnerOf(front->sceneObject());
}

bool InBar(const SceneObject& o) {
  if (o.GetComponentInParent<Camera>()) return true;
  auto* c = o.GetComponentInParent<CharacterManager>();
  return c && c->isInCharacterBar;
}

// What a child can pick: draggable props in the room (not in the bar), with a collider on.
std::vector<std::string> Pickable(World& world) {
  std::vector<std::string> paths;
  for (Interactable* p : world.FindObjectsOfType<Interactable>()) {
    SceneObject& o = p->sceneObject();
    auto* col = o.GetComponent<Collider>();
    if (!p->isAllowToDrag || !col || !col->enabled() || InBar(o)) continue;
    paths.push_back("/" + o.Path());
  }
  return paths;
}

// The point nearest the middle of what is drawn of the prop where the prop itself is in
// front; false when nothing of it shows.
bool VisibleCentre(World& world, Interactable& prop, Vec3& at) {
  bool any = false;
  Bounds b;
  for (SpriteRenderer* r : prop.sceneObject().GetComponentsInChildren<SpriteRenderer>()) {
    if (!Shown(*r) || OwnerOf(r->sceneObject()) != &prop) continue;
    Bounds rb = r->bounds();
    if (!any) {
      b = rb;
      any = true;
    } else {
      b.Encapsulate(rb.min());
      b.Encapsulate(rb.max());
    }
  }
  if (!any) return false;
  std::vector<Vec3> grid;
  const int n = 9;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j)
      grid.push_back(
          {b.min().x + b.size().x * (i + 0.5f) / n, b.min().y + b.size().y * (j + 0.5f) / n, 0});
  std::stable_sort(grid.begin(), grid.end(), [&](Vec3 a, Vec3 c) {
    return (a - b.center).xy().Length() < (c - b.center).xy().Length();
  });
  for (Vec3 p : grid) {
    bool anything = false;
    if (FrontAt(world, p, anything) == &prop) {
      at = p;
      return true;
    }
  }
  return false;
}

// What answers a touch, as the census counts it: each object of the room (not of the bar)
// that is there when the room has settled (active, or hidden in a shut cupboard that a tap
// opens) and carries one of the behaviours a finger sets off: a prop a child can drag (a
// character, a piece of clothing and a balloon included, and one locked in a cupboard); a
// switch that takes taps itself (the clock's cuckoo, switched by the clock, does not
// count); a state changer, a dispenser, a cupboard, a fridge, a cell gate, a door, an
// elevator, a jointed lamp, the keyboard, a wall clock, a timer. An object with several
// counts once; a dispenser's hidden stock does not count, the dispenser does.
std::string TouchKind(const SceneObject& o) {
  if (auto* p = o.GetComponent<Interactable>()) {
    bool furniture = !p->isAllowToDrag && p->arrayOfAreasToCollideWith.empty();
    if (!furniture && o.GetComponent<Collider>())
      return o.CompareTag("Character") ? "character" : "prop";
  }
  if (auto* s = o.GetComponent<SwitcherObject>(); s && s->isWorkingIndependently) return "switch";
  if (o.GetComponent<StateChangerObject>()) return "state changer";
  if (o.GetComponent<ObjectGenerator>()) return "dispenser";
  if (o.GetComponent<LockerObject>() || o.GetComponent<FridgeLocker>()) return "container";
  if (o.GetComponent<CellDoorHandler>() || o.GetComponent<DoorScripts>() ||
      o.GetComponent<ElevatorHandling>())
    return "door";
  if (o.GetComponent<HingeMachinesObjects>()) return "hinge";
  if (o.GetComponent<keyboardGame>() || o.GetComponent<ClockRotation>() ||
      o.GetComponent<ClockTimer>())
    return "toy";
  return "";
}

// Where a census entry is named: its object's path up to two steps below the room (the
// piece of furniture or the toy, not the sprite inside it).
std::string ThingOf(const SceneObject& o) {
  std::vector<const SceneObject*> chain;
  for (const Transform* t = &o.transform(); t; t = t->parent()) chain.push_back(&t->sceneObject());
  size_t keep = std::min<size_t>(chain.size(), 3);
  std::string path;
  for (size_t i = chain.size(); i > chain.size() - keep; --i) path += "/" + chain[i - 1]->name;
  return path;
}

// One frame's look of what the starting view shows of the room itself: for every drawn
// sprite and particle system in view that is not part of a character (a character may be
// carried off to the bar; the room must live without one), where it is drawn, with which
// picture and tint, and how many particles fly.
struct Look {
  struct Item {
    const SceneObject* object;
    Affine world;
    const Sprite* sprite;
    float alpha;
    int particles;
  };
  std::map<const Renderer*, Item> items;
};

Look LookAt(World& world, const Bounds& view) {
  Look look;
  for (const DrawItem& d : BuildDrawList(world)) {
    const SceneObject& o = d.renderer->sceneObject();
    if (InBar(o) || o.GetComponentInParent<CharacterManager>()) continue;
    if (d.sprite) {
      if (!Shown(*d.sprite) || !d.sprite->bounds().Intersects(view)) continue;
      look.items[d.renderer] = {&o, d.world, d.sprite->sprite.get(), d.color.a, 0};
    } else if (d.particles) {
      bool flying = d.particles->startSpeed > 0 || d.particles->gravity != 0;
      if (!flying || !view.Contains(o.transform().position())) continue;
      look.items[d.renderer] = {&o, d.world, nullptr, 1, d.particles->particleCount()};
    }
  }
  return look;
}

// The things (ThingOf) whose look differs between two frames: drawn elsewhere (0.02 units,
// about 3 px of a 720 px view), turned or scaled (2 %), another picture, a tint 5 % more
// or less opaque, shown or hidden, or particles flying.
std::set<std::string> Moved(const Look& a, const Look& b) {
  std::set<std::string> moved;
  for (const auto& [r, x] : b.items) {
    if (x.particles > 0) moved.insert(ThingOf(*x.object));
    auto it = a.items.find(r);
    if (it == a.items.end()) {
      moved.insert(ThingOf(*x.object));
      continue;
    }
    const Look::Item& y = it->second;
    bool shifted =
        std::hypot(x.world.m[0][3] - y.world.m[0][3], x.world.m[1][3] - y.world.m[1][3]) > 0.02f;
    bool turned = false;
    for (int i = 0; i < 2; ++i)
      for (int j = 0; j < 2; ++j)
        turned = turned || std::fabs(x.world.m[i][j] - y.world.m[i][j]) > 0.02f;
    if (shifted || turned || x.sprite != y.sprite || std::fabs(x.alpha - y.alpha) > 0.05f)
      moved.insert(ThingOf(*x.object));
  }
  for (const auto& [r, y] : a.items)
    if (!b.items.count(r)) moved.insert(ThingOf(*y.object));
  return moved;
}

// Hidden only because a shut cupboard or fridge hides what it holds: a tap shows it.
bool InShutContainer(const SceneObject& o) {
  for (const Transform* t = o.transform().parent(); t; t = t->parent()) {
    const SceneObject& a = t->sceneObject();
    if (a.GetComponent<LockerObject>() || a.GetComponent<FridgeLocker>())
      return a.activeInHierarchy();
  }
  return false;
}

struct Census {
  std::vector<std::string> touch;  // "kind path"
  int props = 0, characters = 0;
  std::set<std::string> moving;  // what moves by itself within 3 s of arrival
};

// Loads the room, lets nobody touch it for 3 s and counts. The room has settled after
// 1.5 s (the bar's closing slide takes 0.8 s, a fall 0.5 s); from there every tenth of a
// second up to 3 s is compared with that first settled frame, in the view the room starts
// with.
Census TakeCensus(const std::string& scene) {
  GameStatics::ResetAll();
  Room room(scene);
  World& world = room.world();
  Census c;
  Camera* cam = Camera::Main(world);
  if (!cam) return c;
  Bounds view{cam->transform().position(), {cam->halfWidth(), cam->halfHeight(), 0}};
  view.center.z = 0;
  std::set<const SceneObject*> seen, stock;
  for (auto* g : world.FindObjectsOfType<ObjectGenerator>(true))
    for (const auto& s : g->arrayOfObjectsHolding)
      if (s) stock.insert(s.get());
  auto visit = [&](SceneObject& o) {
    if (InBar(o) || !seen.insert(&o).second || !o.activeSelf() || stock.count(&o)) return;
    if (!o.activeInHierarchy() && !InShutContainer(o)) return;
    std::string kind = TouchKind(o);
    if (kind.empty()) return;
    c.touch.push_back(kind + " /" + o.Path());
    if (kind == "prop") ++c.props;
    if (kind == "character") ++c.characters;
  };
  for (auto* x : world.FindObjectsOfType<Interactable>(true)) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<SwitcherObject>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<StateChangerObject>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<ObjectGenerator>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<LockerObject>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<FridgeLocker>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<CellDoorHandler>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<DoorScripts>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<ElevatorHandling>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<HingeMachinesObjects>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<keyboardGame>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<ClockRotation>()) visit(x->sceneObject());
  for (auto* x : world.FindObjectsOfType<ClockTimer>()) visit(x->sceneObject());
  std::sort(c.touch.begin(), c.touch.end());
  Look first = LookAt(world, view);
  for (int step = 0; step < 15; ++step) {
    room.Run("wait 0.1\n");
    for (const std::string& m : Moved(first, LookAt(world, view))) c.moving.insert(m);
  }
  return c;
}

class EveryRoom : public ::testing::TestWithParam<std::string> {};

// Every prop is finger-sized: its collider is at least 0.8 units across both ways (inactive
// props too: the stock of a dispenser, what waits in a closed cupboard).
TEST_P(EveryRoom, EveryPropIsFingerSized) {
  GameStatics::ResetAll();
  Room room(GetParam());
  ASSERT_TRUE(room.IsPlayRoom());
  std::vector<std::string> failures;
  int props = 0;
  for (Interactable* p : room.world().FindObjectsOfType<Interactable>(/*includeInactive=*/true)) {
    SceneObject& o = p->sceneObject();
    auto* col = o.GetComponent<Collider>();
    // (Furniture may not be dragged and goes nowhere; a prop locked in a shut cupboard
    // may not be dragged either, but it has places to go.)
    bool furniture = !p->isAllowToDrag && p->arrayOfAreasToCollideWith.empty();
    if (furniture || !col || InBar(o)) continue;
    ++props;
    Vec3 size = col->bounds().size();
    std::string path = "/" + o.Path();
    bool ok = std::min(size.x, size.y) >= 0.79f;
    if (ok && Known(GetParam(), path + " size"))
      failures.push_back(path + ": is finger-sized now; take it out of kKnownFailures");
    if (ok || Known(GetParam(), path + " size")) continue;
    std::ostringstream m;
    m << path << ": " << size.x << " x " << size.y;
    failures.push_back(m.str());
  }
  std::ostringstream report;
  for (auto& f : failures) report << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << GetParam() << ": " << failures.size() << " of " << props
                                << " props are smaller than a finger" << report.str();
}

// A press on the visible middle of each prop picks that prop: its collider answers there,
// and no prop drawn behind it takes the press.
TEST_P(EveryRoom, PressOnWhatShowsOfAPropPicksIt) {
  GameStatics::ResetAll();
  Room room(GetParam());
  ASSERT_TRUE(room.IsPlayRoom());
  std::vector<std::string> props = Pickable(room.world());
  int pressed = 0;
  std::vector<std::string> failures, hidden;
  for (const std::string& path : props) {
    room.Reload();
    SceneObject* o = room.Find(path);
    ASSERT_NE(o, nullptr) << path;
    Vec3 at, screen;
    if (!VisibleCentre(room.world(), *o->GetComponent<Interactable>(), at)) {
      hidden.push_back(path);
      continue;
    }
    if (!room.ShowAndProject(at, screen)) {
      failures.push_back(path + ": cannot be brought into view");
      continue;
    }
    ++pressed;
    SceneObject* picked = room.PressScreen(screen);
    room.Run("release\n");
    if (picked == o && Known(GetParam(), path))
      failures.push_back(path + ": is picked now; take it out of kKnownFailures");
    if (picked != o && !Known(GetParam(), path)) {
      std::ostringstream m;
      m << path << ": a press at (" << at.x << ", " << at.y << ") picks "
        << (picked ? picked->name : std::string("nothing"));
      failures.push_back(m.str());
    }
  }
  std::ostringstream report;
  for (auto& f : failures) report << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << GetParam() << ": " << failures.size() << " of " << pressed
                                << " presses pick the wrong prop" << report.str();
  EXPECT_GT(pressed, 0);
  RecordProperty("pressed", pressed);
  RecordProperty("hidden", static_cast<int>(hidden.size()));
}

bool Under(const SceneObject& o, const SceneObject& top) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->sceneObject() == &top) return true;
  return false;
}

bool HasFreePoint(const PlacingObjectData* a) {
  if (a->arrayOfPoints.empty()) return true;
  return std::any_of(a->arrayOfPoints.begin(), a->arrayOfPoints.end(),
                     [](const Ref<Transform>& p) { return p && p->childCount() == 0; });
}

// The areas a prop can be put on, in the room (not a character's own, nor a bin's).
std::vector<PlacingObjectData*> Areas(World& world, const SceneObject* under = nullptr) {
  std::vector<PlacingObjectData*> areas;
  for (PlacingObjectData* a : world.FindObjectsOfType<PlacingObjectData>()) {
    SceneObject& o = a->sceneObject();
    auto* col = o.GetComponent<Collider>();
    if (!a->enabled() || !col || !col->enabled() || a->isTouchedObjectReset || InBar(o) ||
        o.GetComponentInParent<CharacterManager>())
      continue;
    if (under && !Under(o, *under)) continue;
    areas.push_back(a);
  }
  return areas;
}

enum class Carried { Done, NotPicked, NoDropPoint };

// Picks `o` where it shows, carries it so that its foot comes to `target` and lets it go.
Carried Carry(Room& room, SceneObject* o, Vec3 target) {
  Vec3 at, screen;
  if (!o || !VisibleCentre(room.world(), *o->GetComponent<Interactable>(), at) ||
      !room.ShowAndProject(at, screen))
    return Carried::NotPicked;
  if (room.PressScreen(screen) != o) {
    room.Run("release\nwait 1\n");
    return Carried::NotPicked;
  }
  Camera* cam = Camera::Main(room.world());
  Vec3 offset = o->transform().position() - cam->ScreenToWorldPoint(screen);
  Vec3 finger = target - Vec3{offset.x, offset.y, 0};
  if (!room.ShowAndProject(finger, screen)) {
    room.Run("release\n");
    return Carried::NoDropPoint;
  }
  room.Finger("move", screen);
  room.Run("release\nwait 1.5\n");
  return Carried::Done;
}

// Carries a prop that may go on one of `areas` (one that is picked where it shows) and lets
// it go with its foot at `target`. Returns the prop, or none when no prop could be picked
// for them (`why` says so).
SceneObject* DropOn(Room& room, std::vector<PlacingObjectData*> areas, Vec3 target,
                    std::string& why) {
  std::vector<std::string> areaPaths;
  for (PlacingObjectData* a : areas) areaPaths.push_back("/" + a->sceneObject().Path());
  std::vector<Interactable*> candidates;
  for (Interactable* p : room.world().FindObjectsOfType<Interactable>()) {
    SceneObject& o = p->sceneObject();
    auto* col = o.GetComponent<Collider>();
    if (!p->isAllowToDrag || !col || !col->enabled() || InBar(o)) continue;
    bool lists = false;
    for (PlacingObjectData* a : areas) {
      if (Under(a->sceneObject(), o)) {
        lists = false;  // the prop that carries the area cannot go onto it
        break;
      }
      auto* ac = a->sceneObject().GetComponent<Collider>();
      for (const auto& c : p->arrayOfAreasToCollideWith) lists = lists || c.get() == ac;
    }
    if (lists) candidates.push_back(p);
  }
  // Props before characters; a prop that already sits on one of the areas last.
  std::stable_sort(candidates.begin(), candidates.end(), [&](Interactable* a, Interactable* b) {
    auto rank = [&](Interactable* p) {
      int r = p->sceneObject().CompareTag("Character") ? 2 : 0;
      for (PlacingObjectData* area : areas)
        if (Under(p->sceneObject(), area->sceneObject())) r += 1;
      return r;
    };
    return rank(a) < rank(b);
  });
  if (candidates.empty()) {
    why = "no prop lists its area";
    return nullptr;
  }
  std::vector<std::string> paths;
  for (Interactable* p : candidates) paths.push_back("/" + p->sceneObject().Path());
  for (size_t i = 0; i < paths.size() && i < 4; ++i) {
    if (i > 0) room.Reload();
    SceneObject* o = room.Find(paths[i]);
    for (size_t k = 0; k < areaPaths.size(); ++k)
      areas[k] = room.Find(areaPaths[k])->GetComponent<PlacingObjectData>();
    switch (Carry(room, o, target)) {
      case Carried::Done:
        return o;
      case Carried::NotPicked:
        continue;
      case Carried::NoDropPoint:
        why = "the drop point cannot be brought into view";
        return nullptr;
    }
  }
  why = "none of the props that list its area could be picked";
  return nullptr;
}

// A prop let go just above each top that looks solid rests on that top; and a prop let go
// over the middle of any area it may go on rests in that area.
TEST_P(EveryRoom, WhatIsLetGoOverATopRestsOnIt) {
  GameStatics::ResetAll();
  Room room(GetParam());
  ASSERT_TRUE(room.IsPlayRoom());
  std::vector<std::string> failures;
  int dropped = 0;
  auto check = [&](const std::string& top, bool ok, const SceneObject* prop,
                   const std::string& why) {
    if (ok && Known(GetParam(), top))
      failures.push_back(top + ": holds now; take it out of kKnownFailures");
    if (ok || Known(GetParam(), top)) return;
    failures.push_back(top + (prop ? " (" + prop->name + ")" : "") + ": " + why);
  };
  auto restsOn = [&](const SceneObject* p) {
    return p && p->transform().parent() ? "/" + p->transform().parent()->sceneObject().Path()
                                        : std::string("the root");
  };
  // The tops that look solid.
  auto [lo, hi] = kSolidTops.equal_range(GetParam());
  for (auto it = lo; it != hi; ++it) {
    room.Reload();
    std::string group = it->second.substr(0, it->second.find('|'));
    std::string picture = it->second.find('|') == std::string::npos
                              ? group
                              : group + "/" + it->second.substr(it->second.find('|') + 1);
    SceneObject* top = room.Find(group);
    SceneObject* pic = room.Find(picture);
    if (!top || !pic) {
      check(it->second, false, nullptr, "no such object");
      continue;
    }
    auto* r = pic->GetComponent<SpriteRenderer>();
    std::vector<PlacingObjectData*> areas = Areas(room.world(), top);
    if (areas.empty() || !r) {
      check(it->second, false, nullptr, r ? "no placing area on it" : "no picture");
      continue;
    }
    if (std::none_of(areas.begin(), areas.end(), HasFreePoint)) continue;  // full: it holds
    Bounds b = r->bounds();
    Vec3 target{b.center.x, b.max().y + 0.15f, 0};
    std::string why;
    SceneObject* p = DropOn(room, areas, target, why);
    if (!p) {
      check(it->second, false, nullptr, why);
      continue;
    }
    ++dropped;
    top = room.Find(group);  // (the room may have been loaded again for another prop)
    check(it->second, top && Under(*p, *top), p, "let go above it, rests on " + restsOn(p));
  }
  // Every area, let go over its middle.
  std::vector<std::string> areaPaths;
  for (PlacingObjectData* a : Areas(room.world()))
    areaPaths.push_back("/" + a->sceneObject().Path());
  for (const std::string& path : areaPaths) {
    room.Reload();
    SceneObject* o = room.Find(path);
    auto* a = o ? o->GetComponent<PlacingObjectData>() : nullptr;
    if (!a || !HasFreePoint(a)) continue;
    std::string why;
    Vec3 target = o->GetComponent<Collider>()->bounds().center;
    target.z = 0;
    SceneObject* p = DropOn(room, {a}, target, why);
    if (!p) {
      if (why != "no prop lists its area") check(path, false, nullptr, why);
      continue;
    }
    ++dropped;
    o = room.Find(path);
    check(path, o && Under(*p, *o), p, "let go over its middle, rests on " + restsOn(p));
  }
  std::ostringstream report;
  for (auto& f : failures) report << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << GetParam() << ": " << failures.size() << " drops fail"
                                << report.str();
  if (kSolidTops.count(GetParam())) {
    EXPECT_GT(dropped, 0);
  }
}

// ---- The starting view at every screen shape ----

struct Aspect {
  const char* name;
  int w, h;
};
const Aspect kAspects[] = {
    {"4:3", 1024, 768}, {"16:10", 1280, 800}, {"16:9", 1280, 720}, {"21:9", 1680, 720}};

// KNOWN FRAMING FAILURES, kept only until the rooms named here are reframed; then their
// lines go (an entry that passes fails the test), and by the end this table is empty.
// Scene -> the failure as the test prints it, without the detail in brackets.
const std::multimap<std::string, std::string> kKnownFramingFailures = {};

bool KnownFraming(const std::string& scene, const std::string& what) {
  auto [lo, hi] = kKnownFramingFailures.equal_range(scene);
  return std::any_of(lo, hi, [&](const auto& e) { return e.second == what; });
}

// A piece of the room that must show whole or not at all: furniture, fittings and what is
// fixed on the wall (each object below the scene's roots that has a picture of its own and
// no ancestor with one, with every picture under it), and each picture painted on the
// wall. Not pieces: the wall itself, what a child carries (props, characters) and what
// travels by itself (clouds, birds).
struct Piece {
  std::string name;
  Bounds b;
  bool painted = false;
};

Bounds Union(const Bounds& a, const Bounds& b) {
  Bounds u = a;
  u.Encapsulate(b.min());
  u.Encapsulate(b.max());
  return u;
}

bool IsProp(const Interactable* p) {
  return p && (p->isAllowToDrag || !p->arrayOfAreasToCollideWith.empty() ||
               p->sceneObject().CompareTag("Character"));
}

// The object a fixed picture belongs to: its highest ancestor (below the scene's root
// objects) that draws a picture of its own.
const SceneObject* PieceRoot(const SceneObject& o) {
  const SceneObject* root = &o;
  for (const Transform* t = o.transform().parent(); t && t->parent(); t = t->parent())
    if (t->sceneObject().GetComponent<SpriteRenderer>()) root = &t->sceneObject();
  return root;
}

std::map<const SceneObject*, Bounds> FixedPictures(World& world, const SceneObject* background) {
  std::map<const SceneObject*, Bounds> pieces;
  for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) {
    const SceneObject& o = r->sceneObject();
    // (A lamp's glow is light on the wall, not a thing.)
    if (!Shown(*r) || &o == background || InBar(o) || IsProp(OwnerOf(o)) || o.name == "Glow")
      continue;
    const SceneObject* root = PieceRoot(o);
    auto it = pieces.find(root);
    pieces[root] = it == pieces.end() ? r->bounds() : Union(it->second, r->bounds());
  }
  return pieces;
}

// The pictures painted on a wall: the SVG marks each one's frame with data-picture="NAME"
// on a rect (x, y, width, height) or a circle (cx, cy, r).
std::vector<Piece> PaintedPictures(const SpriteRenderer& wall) {
  std::vector<Piece> out;
  if (!wall.sprite) return out;
  std::ifstream f(wall.sprite->file);
  std::stringstream text;
  text << f.rdbuf();
  std::string svg = text.str();
  auto attr = [](const std::string& el, const std::string& name) {
    size_t at = el.find(" " + name + "=\"");
    return at == std::string::npos ? std::nanf("") : std::stof(el.substr(at + name.size() + 3));
  };
  Bounds b = wall.bounds();
  float sx = b.size().x / wall.sprite->width, sy = b.size().y / wall.sprite->height;
  for (size_t at = svg.find("data-picture=\""); at != std::string::npos;
       at = svg.find("data-picture=\"", at + 1)) {
    size_t open = svg.rfind('<', at), close = svg.find('>', at);
    std::string el = svg.substr(open, close - open);
    std::string name = svg.substr(at + 14, svg.find('"', at + 14) - at - 14);
    float x0, y0, x1, y1;
    if (el.rfind("<circle", 0) == 0) {
      float cx = attr(el, "cx"), cy = attr(el, "cy"), r = attr(el, "r");
      x0 = cx - r, x1 = cx + r, y0 = cy - r, y1 = cy + r;
    } else {
      x0 = attr(el, "x"), y0 = attr(el, "y");
      x1 = x0 + attr(el, "width"), y1 = y0 + attr(el, "height");
    }
    Vec3 lo{b.min().x + x0 * sx, b.max().y - y1 * sy, 0},
        hi{b.min().x + x1 * sx, b.max().y - y0 * sy, 0};
    out.push_back(
        {"/" + wall.sceneObject().Path() + " picture " + name, Bounds::FromMinMax(lo, hi), true});
  }
  return out;
}

// What the UI draws at the starting view, by object (a text that follows a point of the
// room, such as a clock's time, belongs to that point and is left out), and what shows of
// the character bar that rides with the camera (shut, it shows nothing).
struct UiPiece {
  std::string name;
  UiRect rect;
};
std::vector<UiPiece> UiShown(World& world) {
  std::vector<UiPiece> out;
  for (const UiSystem::Entry& e : world.Get<UiSystem>().Collect()) {
    const SceneObject* o = e.object.get();
    if (!o || o->GetComponentInParent<UiFollowsWorld>()) continue;
    auto* g = o->GetComponent<Graphic>();
    if (!g || !g->isActiveAndEnabled() || g->color.a < 0.02f) continue;
    if (auto* t = dynamic_cast<Text*>(g); t && t->text.empty()) continue;
    UiRect r = e.clipped ? e.layout.pixels.Intersect(e.clip) : e.layout.pixels;
    if (r.w < 1 || r.h < 1) continue;
    out.push_back({"/" + o->Path(), r});
  }
  Camera* cam = Camera::Main(world);
  for (SpriteRenderer* s : world.FindObjectsOfType<SpriteRenderer>()) {
    if (!cam || !Shown(*s) || !s->sceneObject().GetComponentInParent<Camera>()) continue;
    Bounds b = s->bounds();
    Vec3 lo = cam->WorldToScreenPoint(b.min()), hi = cam->WorldToScreenPoint(b.max());
    UiRect r{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x),
             std::fabs(hi.y - lo.y)};
    UiRect screen{0, 0, world.Get<UiSystem>().ScreenSize().x, world.Get<UiSystem>().ScreenSize().y};
    r = r.Intersect(screen);
    if (r.w >= 1 && r.h >= 1) out.push_back({"/" + s->sceneObject().Path(), r});
  }
  return out;
}

// At each screen shape, the starting view (the room settled, nobody touching) shows nothing
// beyond the room, cuts no piece of the room at its edge (each is wholly in or wholly out;
// a piece that only peeks in is cut too), and no button or bar covers a piece or a prop.
// With PLAYTOWN_FRAMING_LIST set in the environment it prints, per screen shape, the view,
// the pieces and the UI it looked at (to lay out a room by).
TEST_P(EveryRoom, StartingViewFramesTheRoomAtEveryScreenShape) {
  const bool list = std::getenv("PLAYTOWN_FRAMING_LIST") != nullptr;
  const float kSlack = 0.1f;  // world units: soft edges, shadows, a picture's margin
  std::vector<std::string> failures;
  std::set<std::string> failing;
  auto fail = [&](const std::string& what, const std::string& detail) {
    failing.insert(what);
    if (!KnownFraming(GetParam(), what)) failures.push_back(what + " (" + detail + ")");
  };
  for (const Aspect& aspect : kAspects) {
    GameStatics::ResetAll();
    Room room(GetParam(), aspect.w, aspect.h);
    ASSERT_TRUE(room.IsPlayRoom());
    World& world = room.world();
    Camera* cam = Camera::Main(world);
    ASSERT_NE(cam, nullptr);
    SceneObject* bgObject = &MainScript::instance->bgTransform->sceneObject();
    auto* wall = bgObject->GetComponent<SpriteRenderer>();
    ASSERT_NE(wall, nullptr);
    // What moves by itself over the next seconds is not a piece to frame.
    std::map<const SceneObject*, Bounds> fixed = FixedPictures(world, bgObject);
    std::set<std::string> moving;
    for (int i = 0; i < 4; ++i) {
      room.Run("wait 0.5\n");
      for (auto& [o, b] : FixedPictures(world, bgObject))
        if (fixed.count(o) && (b.center - fixed[o].center).xy().Length() > 0.25f)
          moving.insert(o->Path());
    }
    room.Reload();  // (the pieces are looked at from the start again)
    cam = Camera::Main(world);
    bgObject = &MainScript::instance->bgTransform->sceneObject();
    wall = bgObject->GetComponent<SpriteRenderer>();
    std::vector<Piece> pieces = PaintedPictures(*wall);
    for (auto& [o, b] : FixedPictures(world, bgObject))
      if (!moving.count(o->Path())) pieces.push_back({"/" + o->Path(), b});

    float halfH = cam->orthographicSize, halfW = halfH * aspect.w / aspect.h;
    Vec3 c = cam->transform().position();
    Bounds view = Bounds::FromMinMax({c.x - halfW, c.y - halfH, 0}, {c.x + halfW, c.y + halfH, 0});
    std::ostringstream v;
    v << "view x " << view.min().x << " .. " << view.max().x;
    std::string at = std::string(aspect.name) + " ";
    if (list) std::printf("%s %s %s\n", GetParam().c_str(), aspect.name, v.str().c_str());

    // (a) Nothing beyond the room.
    Bounds rb = wall->bounds();
    if (view.min().x < rb.min().x - 0.01f || view.max().x > rb.max().x + 0.01f ||
        view.min().y < rb.min().y - 0.01f || view.max().y > rb.max().y + 0.01f) {
      std::ostringstream d;
      d << v.str() << ", the room x " << rb.min().x << " .. " << rb.max().x;
      fail(at + "shows beyond the room", d.str());
    }

    // (b) No piece cut at the view's left or right edge.
    for (const Piece& p : pieces) {
      if (list)
        std::printf("%s %s piece %s x %g .. %g\n", GetParam().c_str(), aspect.name, p.name.c_str(),
                    p.b.min().x, p.b.max().x);
      float lo = p.b.min().x, hi = p.b.max().x;
      bool in = lo >= view.min().x - kSlack && hi <= view.max().x + kSlack;
      bool out = hi <= view.min().x + kSlack || lo >= view.max().x - kSlack;
      if (in || out) continue;
      std::ostringstream d;
      d << "x " << lo << " .. " << hi << ", " << v.str();
      fail(at + "cut " + p.name, d.str());
    }

    // (c) The UI covers no piece and no prop.
    std::vector<Piece> covered = pieces;
    for (SpriteRenderer* r : world.FindObjectsOfType<SpriteRenderer>()) {
      Interactable* owner = OwnerOf(r->sceneObject());
      if (Shown(*r) && IsProp(owner) && !InBar(r->sceneObject()))
        covered.push_back({"/" + owner->sceneObject().Path(), r->bounds()});
    }
    const float kPx = 6;  // a touch of a button's soft shadow is not a cover
    for (const UiPiece& ui : UiShown(world)) {
      if (list)
        std::printf("%s %s ui %s at %g, %g size %g x %g px\n", GetParam().c_str(), aspect.name,
                    ui.name.c_str(), ui.rect.x, ui.rect.y, ui.rect.w, ui.rect.h);
      for (const Piece& p : covered) {
        Vec3 a = cam->WorldToScreenPoint(p.b.min()), b = cam->WorldToScreenPoint(p.b.max());
        UiRect on{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                  std::fabs(b.y - a.y)};
        UiRect both = on.Intersect(ui.rect);
        if (both.w <= kPx || both.h <= kPx) continue;
        std::ostringstream d;
        d << both.w << " x " << both.h << " px at " << both.x << ", " << both.y;
        fail(at + ui.name + " covers " + p.name, d.str());
      }
    }
  }
  // A known failure that no longer shows must leave the table.
  auto [lo, hi] = kKnownFramingFailures.equal_range(GetParam());
  for (auto it = lo; it != hi; ++it)
    if (!failing.count(it->second))
      failures.push_back(it->second + ": passes now; take it out of kKnownFramingFailures");
  std::ostringstream report;
  for (auto& f : failures) report << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << GetParam() << ": " << failures.size() << " framing faults"
                                << report.str();
}

// A room is full: at least 12 things in it answer a touch (see TouchKind).
TEST_P(EveryRoom, AtLeastTwelveThingsAnswerATouch) {
  Census c = TakeCensus(GetParam());
  std::ostringstream list;
  for (const auto& t : c.touch) list << "\n  " << t;
  EXPECT_GE(c.touch.size(), 12u) << GetParam() << ": " << c.touch.size()
                                 << " things answer a touch:" << list.str();
}

// A room is alive: within 3 s of arrival, with nobody touching, something of the room
// itself moves in the starting view.
TEST_P(EveryRoom, SomethingMovesWithNobodyTouching) {
  Census c = TakeCensus(GetParam());
  bool known = Known(GetParam(), "nothing moves by itself");
  if (known) {
    EXPECT_TRUE(c.moving.empty()) << GetParam() << ": something moves now (" << *c.moving.begin()
                                  << "); take it out of kKnownFailures";
  } else {
    EXPECT_FALSE(c.moving.empty()) << GetParam() << ": nothing moves by itself in the first 3 s";
  }
}

// Where in area `a` a prop let go lies clear of the others there: its middle, or the spot
// nearest it with no other prop within a piece of clothing's width (an area without points
// keeps what is let go where it is let go, and of two props at one order the earlier one
// takes the press).
Vec3 FreeSpotIn(World& world, const Collider& a, const SceneObject& self) {
  Bounds b = a.bounds();
  auto clear = [&](float x) {
    for (Interactable* p : world.FindObjectsOfType<Interactable>()) {
      auto* col = p->sceneObject().GetComponent<Collider>();
      if (&p->sceneObject() == &self || !p->isAllowToDrag || !col || !col->enabled()) continue;
      Bounds pb = col->bounds();
      if (pb.max().x > x - 0.55f && pb.min().x < x + 0.55f && pb.max().y > b.min().y &&
          pb.min().y < b.max().y)
        return false;
    }
    return true;
  };
  for (float d = 0; d <= b.extents.x; d += 0.1f)
    for (float x : {b.center.x - d, b.center.x + d})
      if (clear(x)) return {x, b.center.y, 0};
  return {b.center.x, b.center.y, 0};
}

// A piece of clothing folds where it lies (on the floor, on its folding areas), and a
// folded piece is flatter than its hanging look: folded, its collider is still finger-sized
// and a press on what shows of it picks it, not a neighbour.
TEST_P(EveryRoom, FoldedClothesStayFingerSizedAndArePicked) {
  GameStatics::ResetAll();
  Room room(GetParam());
  ASSERT_TRUE(room.IsPlayRoom());
  struct Drop {
    std::string item, where;
    Vec3 target;
  };
  std::vector<Drop> drops;
  for (ClothAttacherObjects* c : room.world().FindObjectsOfType<ClothAttacherObjects>()) {
    SceneObject& o = c->sceneObject();
    if (!c->isAllowToDrag || InBar(o)) continue;
    std::string path = "/" + o.Path();
    Vec3 at = o.transform().position();
    drops.push_back({path, "the floor", {at.x, -3.0f, 0}});
    for (const Ref<Collider>& a : c->myFoldedArea) {
      if (!a || !a->enabled()) continue;
      drops.push_back({path, "/" + a->sceneObject().Path(), FreeSpotIn(room.world(), *a, o)});
    }
  }
  std::vector<std::string> failures;
  for (const Drop& d : drops) {
    room.Reload();
    SceneObject* o = room.Find(d.item);
    std::string what = d.item + " on " + d.where;
    if (Carry(room, o, d.target) != Carried::Done) {
      failures.push_back(what + ": could not be carried there");
      continue;
    }
    auto* c = o->GetComponent<ClothAttacherObjects>();
    auto* r = o->GetComponent<SpriteRenderer>();
    bool folded = std::any_of(c->arrayOfFoldedTextures.begin(), c->arrayOfFoldedTextures.end(),
                              [&](const auto& t) { return t == r->sprite; });
    if (!folded) {
      failures.push_back(what + ": is not folded there");
      continue;
    }
    Vec3 size = o->GetComponent<Collider>()->bounds().size();
    if (std::min(size.x, size.y) < 0.79f) {
      std::ostringstream m;
      m << what << ": folded, its collider is " << size.x << " x " << size.y;
      failures.push_back(m.str());
    }
    Vec3 at, screen;
    if (!VisibleCentre(room.world(), *c, at) || !room.ShowAndProject(at, screen)) {
      failures.push_back(what + ": nothing of it shows");
      continue;
    }
    SceneObject* picked = room.PressScreen(screen);
    room.Run("release\n");
    if (picked != o)
      failures.push_back(what + ": a press on it picks " +
                         (picked ? picked->name : std::string("nothing")));
  }
  std::ostringstream report;
  for (auto& f : failures) report << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << GetParam() << ": " << failures.size() << " of " << drops.size()
                                << " folded clothes fail" << report.str();
  RecordProperty("dropped", static_cast<int>(drops.size()));
}

INSTANTIATE_TEST_SUITE_P(Build, EveryRoom, ::testing::ValuesIn(PlayScenes()),
                         [](const auto& info) { return info.param; });

// The census for a closing note, printed, not checked:
//   build/release/tests/game_tests --gtest_also_run_disabled_tests --gtest_filter='RoomCensus.*'
TEST(RoomCensus, DISABLED_Print) {
  for (const std::string& scene : PlayScenes()) {
    Census c = TakeCensus(scene);
    std::cout << scene << ": " << c.touch.size() << " things answer a touch (" << c.props
              << " props, " << c.characters << " characters";
    std::map<std::string, int> kinds;
    for (const auto& t : c.touch) ++kinds[t.substr(0, t.find(" /"))];
    for (const auto& [k, n] : kinds)
      if (k != "prop" && k != "character") std::cout << ", " << n << " " << k;
    std::cout << ")\n  moves when still:";
    for (const auto& m : c.moving) std::cout << " " << m;
    if (c.moving.empty()) std::cout << " nothing";
    std::cout << "\n";
  }
}

}  // namespace
}  // namespace pt
