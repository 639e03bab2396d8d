/*
 * Presses objects that carry an ActionHandler and checks which of its actions the TouchController
 * on the camera runs. Make gives each object callbacks that append to its own list, so a test can
 * read both which object was chosen and the order of its calls. Where nothing is chosen, the
 * captured log tells the outcome.
 */
#include "input/touch_controller.h"
#include "game_test.h"
#include "input/action_handler.h"

namespace pt::testing {
namespace {

// Lives on the heap because the callbacks keep its address; it must outlast the last press or
// release that can reach them.
struct Tappable {
  SceneObject* obj;
  ActionHandler* handler;
  std::vector<std::string> calls;
};

class TouchControllerTest : public RoomTest {
 protected:
  void SetUp() override { room.camera->AddComponent<TouchController>(); }
  std::unique_ptr<Tappable> Make(const char* name, Vec2 at, int order, bool dragable) {
    auto t = std::make_unique<Tappable>();
    t->obj = world.CreateObject(name);
    t->obj->transform().SetPosition({at.x, at.y, 0});
    auto* r = t->obj->AddComponent<SpriteRenderer>();
    r->sprite = RoomBuilder::BoxSprite({1, 1});
    r->sortingOrder = order;
    AddBoxCollider2D(*t->obj, {});
    t->handler = t->obj->AddComponent<ActionHandler>();
    t->handler->isDragable = dragable;
    // Returning the unique_ptr moves ownership but not the object, so this pointer stays valid for
    // the callbacks.
    Tappable* raw = t.get();
    t->handler->OnMouseDown.Set(*t->obj, [raw] { raw->calls.push_back("down"); });
    t->handler->OnMouseDrag.Set(*t->obj, [raw] { raw->calls.push_back("drag"); });
    t->handler->OnMouseUp.Set(*t->obj, [raw] { raw->calls.push_back("up"); });
    return t;
  }
};
using Calls = std::vector<std::string>;

TEST_F(TouchControllerTest, APressCallsTheTopObjectsActions) {
  auto lamp = Make("Lamp", {3, 0}, 3, true);
  auto mat = Make("Mat", {3.2f, 0}, 1, true);
  room.Frame();
  LogCapture log;
  // The point lies inside both sprites, 2.5 to 3.5 and 2.7 to 3.7, so order 3 has to beat order 1.
  // The press frame gives "down", the extra frame "drag" and the release frame "up".
  room.Press({3.1f, 0});
  room.Frame();
  room.Release();
  EXPECT_EQ(lamp->calls, (Calls{"down", "drag", "up"}));
  EXPECT_TRUE(mat->calls.empty());
  EXPECT_TRUE(log.Contains("Object Selected Lamp"));
}

TEST_F(TouchControllerTest, NothingAtOrderZeroOrBelowOrWithoutRenderersIsSelected) {
  auto floorTile = Make("Tile", {-3, 0}, 0, true);
  SceneObject* bare = world.CreateObject("Bare");
  bare->transform().SetPosition({-6, 0, 0});
  AddBoxCollider2D(*bare, {});
  room.Frame();
  LogCapture log;
  room.Press({-3, 0});
  room.Release();
  room.Press({-6, 0});
  room.Release();
  room.Press({8, 4});
  room.Release();
  // One line per press: a tile at order 0, a collider without a renderer, and an empty spot.
  EXPECT_EQ(log.Count("Nothing Selected "), 3);
  EXPECT_TRUE(floorTile->calls.empty());
  auto* tc = room.camera->GetComponent<TouchController>();
  EXPECT_EQ(tc->GetHighestSortingOrder(bare), -1);
}

TEST_F(TouchControllerTest, WithoutDragTheHoldCallsNothingButTheReleaseStillDoes) {
  auto knob = Make("Knob", {3, 0}, 2, false);
  room.Frame();
  room.Press({3, 0});
  room.Frame();
  room.Frame();
  room.Release();
  EXPECT_EQ(knob->calls, (Calls{"down", "up"}));
}

TEST_F(TouchControllerTest, AnActionWhoseOwnerWasDestroyedIsNotCalled) {
  auto lamp = Make("Lamp", {3, 0}, 3, false);
  SceneObject* owner = world.CreateObject("Switch");
  auto* handler = lamp->obj->GetComponent<ActionHandler>();
  // Set replaces the "down" callback from Make, so once the switch is gone neither is called. The
  // "up" action still belongs to the lamp and runs.
  handler->OnMouseDown.Set(*owner->AddComponent<ActionHandler>(),
                           [&] { lamp->calls.push_back("from the switch"); });
  world.Destroy(owner);
  room.Frame();
  room.Press({3, 0});
  room.Release();
  EXPECT_EQ(lamp->calls, (Calls{"up"}));
}

}  // namespace
}  // namespace pt::testing
