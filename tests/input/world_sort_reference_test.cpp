// The world re-sort against the algorithm it must give the same orders as, written out
// plainly below: the cluster as a list with linear membership tests, grown through the
// physics overlap query of each member's box, plus the props straight above, then ordered by
// picking the highest member again and again. Every play room and the growth Kitchen are
// loaded, props are dropped at random on the ground strips, and each re-sort's orders are
// compared with the reference's from the same state. The set-up sorts of a load, done
// together at the end of the start pass, are compared with doing them one after the other.
#include <algorithm>
#include <random>

#include "game_test.h"
#include "growth_kitchen.h"
#include "platform/assets/asset_cache.h"
#include "platform/physics/physics.h"
#include "platform/scenes/scene_loader.h"

namespace pt::testing {
namespace {

void ReferenceWorldSort(Interactable& self) {
  Physics& physics = self.world().Get<Physics>();
  SceneObject* carried = DragState::Carried();
  std::vector<SceneObject*> cluster{&self.sceneObject()};
  auto contains = [&](SceneObject* o) {
    return std::find(cluster.begin(), cluster.end(), o) != cluster.end();
  };
  for (size_t m = 0; m < cluster.size(); ++m) {
    Collider* box = cluster[m]->GetComponent<BoxCollider2D>();
    if (!box) box = cluster[m]->GetComponent<Collider>();
    if (!box) continue;
    for (Collider* c : physics.OverlapCollider(*box)) {
      SceneObject* o = &c->sceneObject();
      auto* other = o->GetComponent<Interactable>();
      if (o != carried && other && !other->ChildOfPAO && !contains(o)) cluster.push_back(o);
    }
  }
  for (const RaycastHit& hit : physics.RaycastAll(self.transform().position().xy(), {0, 1})) {
    SceneObject* o = &hit.collider->sceneObject();
    if (o != carried && o->GetComponent<Interactable>() && !contains(o)) cluster.push_back(o);
  }
  int order = MainScript::instance ? MainScript::instance->minimumSortingOrderForScene : 0;
  while (!cluster.empty()) {
    size_t pick = 0;
    for (size_t j = 1; j < cluster.size(); ++j)
      if (cluster[j]->transform().position().y > cluster[pick]->transform().position().y) pick = j;
    SceneObject* o = cluster[pick];
    auto* prop = o->GetComponent<Interactable>();
    if (o != carried && prop) {
      bool plain = !o->CompareTag("Character") && !prop->ChildOfPAO;
      bool freeCharacter = prop->IsCharacter() && !prop->IsInCharacterBar() && !prop->ChildOfPAO;
      if (plain || freeCharacter) {
        prop->ChangeMySortingOrderAccordingToGround(order, "Default");
        order = prop->GetHighestSortingOrder() + 1;
      }
    }
    cluster.erase(cluster.begin() + static_cast<long>(pick));
  }
}

// Every sprite renderer's layer and order, in scene order.
using Orders = std::vector<std::pair<std::string, int>>;
Orders OrdersOf(World& world) {
  Orders out;
  for (Component* c : world.FindComponents(SpriteRenderer::StaticType(), true)) {
    auto* r = static_cast<SpriteRenderer*>(c);
    out.emplace_back(r->sortingLayerName, r->sortingOrder);
  }
  return out;
}
void Restore(World& world, const Orders& orders) {
  size_t i = 0;
  for (Component* c : world.FindComponents(SpriteRenderer::StaticType(), true)) {
    auto* r = static_cast<SpriteRenderer*>(c);
    r->sortingLayerName = orders[i].first;
    r->sortingOrder = orders[i].second;
    ++i;
  }
}
// The first renderer whose orders differ, by path, or "".
std::string FirstDifference(World& world, const Orders& a, const Orders& b) {
  size_t i = 0;
  for (Component* c : world.FindComponents(SpriteRenderer::StaticType(), true)) {
    if (a[i] != b[i])
      return c->sceneObject().Path() + ": " + a[i].first + " " + std::to_string(a[i].second) +
             " against " + b[i].first + " " + std::to_string(b[i].second);
    ++i;
  }
  return "";
}

struct Room {
  const char* name;
  int growth;  // > 0: the growth Kitchen with this many more fruit
};
void PrintTo(const Room& r, std::ostream* os) {
  *os << r.name;
  if (r.growth) *os << " + " << r.growth << " fruit";
}
const Room kRooms[] = {{"kitchen", 0},     {"bathroom", 0},    {"police_station", 0},
                       {"police_yard", 0}, {"hotel_lobby", 0}, {"hotel_rooms", 0},
                       {"hotel_roof", 0},  {"bedroom", 0},     {"playroom", 0},
                       {"cafe", 0},        {"growth", 300},    {"growth", 1000}};

class WorldSortReference : public GameTest, public ::testing::WithParamInterface<Room> {
 protected:
  void Load(bool batch) { LoadInto(world, batch); }
  void LoadInto(World& world, bool batch) {
    world.Get<Screen>().SetSize(1280, 720);
    AssetCache& cache = world.Get<AssetCache>();
    cache.SetRoot(std::string(PLAYTOWN_SOURCE_DIR) + "/assets");
    std::unique_ptr<PreparedScene> scene;
    std::string error;
    if (GetParam().growth > 0) {
      scene = GrowthKitchen(cache, GetParam().growth, true, error);
    } else {
      std::vector<std::string> errors;
      scene = PrepareScene(
          cache, cache.root() / "scenes" / (std::string(GetParam().name) + ".json"), errors);
      if (!errors.empty()) error = errors.front();
    }
    ASSERT_TRUE(scene) << error;
    SetUpSorts::batch = batch;
    InstantiateScene(world, *scene);
    world.Step(1 / 60.f);  // the set-up
    SetUpSorts::batch = true;
  }
  void TearDown() override { SetUpSorts::batch = true; }
};

TEST_P(WorldSortReference, RandomDropsGiveTheReferenceOrders) {
  Load(true);
  for (int i = 0; i < 60; ++i) world.Step(1 / 60.f);  // the splash opens, falls settle
  std::vector<Interactable*> props;
  for (Interactable* p : world.FindObjectsOfType<Interactable>())
    if (!p->ChildOfPAO) props.push_back(p);
  std::vector<SceneObject*> grounds = world.FindObjectsWithTag("Ground");
  ASSERT_FALSE(props.empty());
  ASSERT_FALSE(grounds.empty());
  std::mt19937 random(7);
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random); };
  for (int trial = 0; trial < 40; ++trial) {
    SCOPED_TRACE(::testing::Message() << GetParam().name << " trial " << trial);
    Interactable& prop = *props[pick(props.size())];
    if (trial % 2 == 0 && prop.isAllowToDrag) {
      // Let go somewhere on a strip's line (many props share a line: ties in height).
      Collider* strip = grounds[pick(grounds.size())]->GetComponent<Collider>();
      if (!strip) continue;
      Bounds b = strip->bounds();
      float x = std::uniform_real_distribution<float>(b.min().x, b.max().x)(random);
      prop.transform().SetParent(strip->transform().parent(), true);
      prop.transform().SetPosition({x, strip->transform().position().y, 0});
    }
    Orders before = OrdersOf(world);
    ReferenceWorldSort(prop);
    Orders expected = OrdersOf(world);
    Restore(world, before);
    prop.ChangeMySortingOrderAccordingToWorld();
    Orders got = OrdersOf(world);
    ASSERT_EQ(FirstDifference(world, expected, got), "") << prop.sceneObject().Path();
  }
}

TEST_P(WorldSortReference, SetUpSortsTogetherGiveTheOrdersOfOneAfterTheOther) {
  Load(false);
  Orders oneByOne = OrdersOf(world);
  GameStatics::ResetAll();
  World together;
  LoadInto(together, true);
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(FirstDifference(together, oneByOne, OrdersOf(together)), "");
  GameStatics::ResetAll();
}

INSTANTIATE_TEST_SUITE_P(Rooms, WorldSortReference, ::testing::ValuesIn(kRooms),
                         [](const auto& info) {
                           return std::string(info.param.name) +
                                  (info.param.growth ? std::to_string(info.param.growth) : "");
                         });

}  // namespace
}  // namespace pt::testing
