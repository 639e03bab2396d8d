/*
 * Tests a cell whose gate slides open or shut when its pictures are tapped, with a light, a sound
 * and the items inside following the gate. MakeCell builds the cell and runs one frame, so its
 * starting slide is already under way when a test gets it. Tests that tap therefore first run a
 * second to let the gate settle.
 */
#include "props/cell_door_handler.h"
#include "container_room.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// A cell: a shelf with two cups inside, a gate, two lights and the two gate pictures, each
// with a tap collider (the open picture at the left, the shut one at the right unless told).
struct Cell {
  CellDoorHandler* handler = nullptr;
  Shelf shelf;
  float gateX() const { return handler->Gate->transform().localPosition().x; }
  bool green() const { return handler->GreenLight->activeSelf(); }
  bool red() const { return handler->Redight->activeSelf(); }
};

// Adds a child with only a tap trigger; `at` is relative to the cell, which stands at the origin
// in these tests.
Collider* Picture(World& world, SceneObject* cell, const char* name, Vec2 at) {
  SceneObject* p = world.CreateObject(name, &cell->transform());
  p->transform().SetLocalPosition({at.x, at.y, 0});
  return AddBoxCollider2D(*p, {.size = {1.5f, 2}, .isTrigger = true});
}

// Builds the cell inactive and activates it once every field is set, so the handler starts from
// the full setup. Both lights begin off, so a lit one shows that the handler switched it on.
Cell MakeCell(ContainerRoom& room, bool open, Vec2 shutPictureAt = {2, 0}) {
  World& world = room.world;
  Cell c;
  c.shelf = room.MakeShelf({0, -1});
  SceneObject* cell = world.CreateObject("Cell");
  cell->SetActive(false);
  auto* h = cell->AddComponent<CellDoorHandler>();
  h->OpenState = Picture(world, cell, "OpenGate", {-2, 0});
  h->CloseState = Picture(world, cell, "ShutGate", shutPictureAt);
  h->AreaToEffect = {c.shelf.collider()};
  h->Gate = world.CreateObject("Gate", &cell->transform());
  h->GreenLight = world.CreateObject("Green", &cell->transform());
  h->Redight = world.CreateObject("Red", &cell->transform());
  h->GreenLight->SetActive(false);
  h->Redight->SetActive(false);
  h->isOpen = open;
  h->OpenSound = room.open;
  h->CloseSound = room.shut;
  cell->SetActive(true);
  room.Frame();
  c.handler = h;
  return c;
}

bool Draggable(SceneObject* o) {
  return RoomBuilder::Of(o).isAllowToDrag;
}

using CellTest = ContainerTest;

TEST_F(CellTest, ACellStartsAsItIsSetUpSilentlyWithItsLightAfterTheGate) {
  struct Case {
    bool open;
    // Where the gate comes to rest: x = -1.37 when open, 1.55 when shut.
    float gateX;
  };
  for (const Case c : {Case{true, -1.37f}, Case{false, 1.55f}}) {
    SCOPED_TRACE(c.open ? "open" : "shut");
    GameStatics::ResetAll();
    World w;
    ContainerRoom r(w);
    Cell cell = MakeCell(r, c.open);
    EXPECT_TRUE(cell.handler->working);
    // At 0.4 s the lights are still off; at 0.6 s the gate is at rest and one is lit. The slide
    // thus ends between the two checks.
    r.Run(0.4f);
    EXPECT_FALSE(cell.green() || cell.red()) << "the light waits for the gate";
    r.Run(0.2f);
    EXPECT_NEAR(cell.gateX(), c.gateX, 1e-3f);
    EXPECT_EQ(cell.green(), c.open);
    EXPECT_EQ(cell.red(), !c.open);
    EXPECT_EQ(r.Played(r.open), 0u) << "a room does not open with a rattle of gates";
    EXPECT_EQ(r.Played(r.shut), 0u);
    EXPECT_EQ(Draggable(cell.shelf.cup0), c.open);
    // A shut cell also switches off the shelf's collider, besides making the cups undraggable.
    EXPECT_EQ(cell.shelf.collider()->enabled(), c.open);
    EXPECT_FALSE(cell.handler->working);
  }
}

TEST_F(CellTest, TapsShutAndOpenTheGateLockingTheItemsUntilItHasOpened) {
  Cell cell = MakeCell(room, /*open=*/true);
  room.Run(1);
  // Pressed without a release, to look at the state in between: the gate starts shutting on the
  // press, and the locks last until the finger lifts.
  room.Press({-2, 0});  // the open picture
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_FALSE(Draggable(cell.shelf.cup0)) << "locked as soon as it starts to shut";
  EXPECT_FALSE(cell.green());
  room.Release();
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_EQ(room.Played(room.shut), 1u) << "the child's first shut sounds too";

  // Had this tap counted, the gate would be on its way back open and the red light would not be
  // lit below.
  room.Tap({2, 0});  // within the slide: ignored
  room.Run(0.6f);
  EXPECT_TRUE(cell.red());
  EXPECT_NEAR(cell.gateX(), 1.55f, 1e-3f);

  room.Tap({-2, 0});  // the open picture is hidden now: no tap there
  EXPECT_TRUE(cell.red());
  room.Tap({2, 0});
  EXPECT_FALSE(cell.red());
  // Shutting and opening are not mirror images: items lock when the shut starts but come free only
  // when the opening ends, so none can be dragged past a moving gate.
  EXPECT_FALSE(Draggable(cell.shelf.cup0)) << "free only once the gate has opened";
  room.Run(0.6f);
  EXPECT_TRUE(Draggable(cell.shelf.cup0));
  EXPECT_TRUE(cell.green());
  EXPECT_EQ(room.Played(room.open), 1u);
  room.Tap({-2, 0});
  // No time is run after the tap, so the sound belongs to the start of the slide and not its end.
  EXPECT_EQ(room.Played(room.shut), 2u);
}

TEST_F(CellTest, OverlappingPicturesDoNotShutAndReopenInOneTap) {
  // Both pictures lie on one spot, so the shut picture appears right under the finger that tapped
  // the open one. The same tap must not reach it as well, or the gate would turn back.
  Cell cell = MakeCell(room, /*open=*/true, /*shutPictureAt=*/{-2, 0});
  room.Run(1);
  room.Tap({-2, 0});
  room.Run(0.6f);
  EXPECT_TRUE(cell.red());
  EXPECT_NEAR(cell.gateX(), 1.55f, 1e-3f);
  EXPECT_FALSE(Draggable(cell.shelf.cup0));
}

// The cell gives up its own locks at a touch end, but these belong to another holder. With a prop
// in hand, freeing them would disturb a drag in progress.
TEST_F(CellTest, ATouchEndDuringADragLeavesTheLocksAlone) {
  Cell cell = MakeCell(room, /*open=*/true);
  room.Run(1);
  PlayLocks::Take(PlayLock::Drag, OtherHolder());
  PlayLocks::Take(PlayLock::Camera, OtherHolder());
  DragState::Carry(*cell.shelf.cup1, {});  // a prop being carried
  // Raised directly, without a press on the cell before it, so the cell has no hold of its own to
  // give back.
  MainScript::OnMouseEnded.Raise();
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
}

}  // namespace
}  // namespace pt::testing
