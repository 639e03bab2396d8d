/*
 * Plays drags on clothing items in a small simulated room and reads back the look, outfit index,
 * collider and parent they end with. A test either uses the fixture's room or, where it runs
 * several cases, resets the game-wide state and builds its own world for each. Sprite names carry
 * both facts at once: "folded3" means the folded look for outfit 3. Checks of `PlayLock::Drag`
 * after a drop make sure that a finished gesture leaves dragging free for the next one.
 */
#include "character_room.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// A floor strip at y -3, a kid standing on it at (0, -3) wearing dress 1 and shoes 0, and
// a dress item holding outfit 3 lying at (-4, -3).
class ClothTest : public CharacterTest {
 protected:
  // The frame and the second of simulated time let everything start and settle on the floor before
  // a test touches it.
  ClothTest() {
    ground = room.Ground(-3);
    kid = room.Character({.name = "Kid", .at = {0, -3}, .dress = 1, .onGround = true});
    dress = room.Cloth("Dress", "Dress", {-4, -3}, 3);
    room.Frame();
    room.Run(1);
  }
  CharacterManager& Kid() { return CharacterRoom::CharOf(kid); }
  ClothAttacherObjects& Item() { return CharacterRoom::ClothOf(dress); }
  // Gives an index only when exactly one outfit is active, and -2 for none or several. With
  // outfits 1 and 3 both showing, the count is 2 and the result -2, so a check for 3 also proves
  // that the old outfit was hidden.
  int DressShown() {
    int shown = -1, count = 0;
    for (size_t i = 0; i < Kid().arrayOfDress.size(); ++i)
      if (Kid().arrayOfDress[i]->activeSelf()) {
        shown = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? shown : -2;
  }

  SceneObject* ground = nullptr;
  SceneObject* kid = nullptr;
  SceneObject* dress = nullptr;
};

TEST_F(ClothTest, PickUnfoldsTheItemAndRefitsItsCollider) {
  // There is no release here, so the checks see the item while it is still carried. The width goes
  // from the folded 0.8 to the unfolded 1.2.
  room.Press({-4, -3});
  ASSERT_EQ(DragState::Carried(), dress);
  EXPECT_EQ(CharacterRoom::SpriteName(dress), "unfolded3");
  EXPECT_NEAR(dress->GetComponent<BoxCollider2D>()->size().x, 1.2f, 1e-4f);
}

TEST_F(ClothTest, DroppedOnACharacterTheOutfitsSwapAndDroppedAgainTheySwapBack) {
  // The two indices trade places: the kid wore 1 and the item held 3, so afterwards the kid shows
  // 3 and the item is "folded1".
  room.Drag({-4, -3}, {0, -2.9f});
  EXPECT_EQ(DressShown(), 3);
  EXPECT_EQ(Kid().currentDressNumber, 3);
  EXPECT_EQ(Item().currentIndexHolding, 1);
  EXPECT_EQ(CharacterRoom::SpriteName(dress), "folded1");
  EXPECT_NEAR(dress->GetComponent<BoxCollider2D>()->size().x, 0.8f, 1e-4f);
  EXPECT_NEAR(dress->transform().position().y, -3, 1e-4f) << "fell to the floor below";
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));

  // The item now lies at the kid's feet, so it is put back by hand for the second drag to start
  // from the same spot. That drag undoes the first swap.
  dress->transform().SetPosition({-4, -3, 0});
  room.Drag({-4, -3}, {0, -2.9f});
  EXPECT_EQ(DressShown(), 1);
  EXPECT_EQ(Item().currentIndexHolding, 3);
  EXPECT_EQ(CharacterRoom::SpriteName(dress), "folded3");
}

TEST_F(ClothTest, ShoesSwapTheShoesAndLeaveTheOutfitAlone) {
  SceneObject* shoes = room.Cloth("Boots", "Shoes", {-6, -3}, 2);
  room.Frame();
  room.Drag({-6, -3}, {0, -2.9f});
  EXPECT_EQ(Kid().currentShoesNumber, 2);
  EXPECT_TRUE(Kid().arrayOfShoes[2]->activeSelf());
  EXPECT_FALSE(Kid().arrayOfShoes[0]->activeSelf());
  EXPECT_EQ(CharacterRoom::ClothOf(shoes).currentIndexHolding, 0);
  EXPECT_EQ(DressShown(), 1);
}

TEST_F(ClothTest, ACharacterThatCannotWearItIsPassedOver) {
  // Each row breaks one condition for a swap and leaves the others met. A `worn` of -1 matches no
  // outfit index, so the character is built with all four hidden.
  struct Case {
    const char* what;
    const char* tag;
    bool inBar, willChange;
    int worn;  // the kid's dress
    bool swaps;
  };
  const Case cases[] = {
      {"stands in the bar", "Dress", true, true, 1, false},
      {"does not change clothes", "Dress", false, false, 1, false},
      {"wears no outfit, so has none to hand back", "Dress", false, true, -1, false},
      {"an item of another kind changes no outfit", "Hat", false, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Resetting before the new world is built keeps a lock or a carried item of one row from
    // reaching the next.
    GameStatics::ResetAll();
    World w;
    CharacterRoom r(w);
    r.Ground(-3);
    SceneObject* k = r.Character({.at = {0, -3}, .dress = c.worn, .onGround = true});
    SceneObject* item = r.Cloth("Item", c.tag, {-4, -3}, 3);
    r.Frame();
    r.Run(1);
    CharacterManager& kid = CharacterRoom::CharOf(k);
    kid.isInCharacterBar = c.inBar;
    kid.willChangeDress = c.willChange;
    r.Drag({-4, -3}, {0, -2.9f});
    EXPECT_EQ(kid.currentDressNumber, c.worn);
    EXPECT_EQ(CharacterRoom::ClothOf(item).currentIndexHolding, 3);
    EXPECT_EQ(CharacterRoom::SpriteName(item), "folded3") << "it lies folded";
    // The tolerance accepts both the floor at -3 and the release height of -2.9, which is 0.1
    // away.
    EXPECT_NEAR(item->transform().position().y, -3, 0.11f) << "on the floor";
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  }
}

TEST_F(ClothTest, LetGoOnTheFloorItFoldsAndKeepsTheReachItWasDroppedWith) {
  // `DropReach` follows the current look, while `RestReach` keeps the value from the moment of the
  // drop. The assertion that the unfolded reach is larger matters: if both were equal, the last
  // two checks could not tell them apart.
  float folded = Item().DropReach();
  EXPECT_FLOAT_EQ(Item().RestReach(), folded) << "before any drop";
  room.Press({-4, -3});
  room.MoveTo({-3, -3});
  float unfolded = Item().DropReach();
  ASSERT_GT(unfolded, folded);
  room.Release();
  room.Run(1);
  EXPECT_EQ(CharacterRoom::SpriteName(dress), "folded3");
  EXPECT_FLOAT_EQ(Item().DropReach(), folded);
  EXPECT_FLOAT_EQ(Item().RestReach(), unfolded);
}

TEST_F(ClothTest, ItLiesFoldedOnlyOnItsFoldingAreas) {
  for (bool folding : {true, false}) {
    SCOPED_TRACE(folding ? "a folding area" : "another area");
    GameStatics::ResetAll();
    World w;
    CharacterRoom r(w);
    PlacingObjectData* shelf = r.Area({.name = "Shelf", .at = {4, 0}, .points = {{0, 0}}});
    SceneObject* item = r.Cloth("Item", "Dress", {-4, 0}, 2, {RoomBuilder::ColliderOf(shelf)});
    // The shelf accepts the item in both runs; only its presence in `myFoldedArea` decides the
    // look.
    if (folding)
      CharacterRoom::ClothOf(item).myFoldedArea.emplace_back(RoomBuilder::ColliderOf(shelf));
    r.Frame();
    r.Drag({-4, 0}, {4.1f, 0});
    EXPECT_EQ(item->transform().parent(), shelf->arrayOfPoints[0].get());
    EXPECT_TRUE(CharacterRoom::ClothOf(item).ChildOfPAO);
    EXPECT_EQ(CharacterRoom::SpriteName(item), folding ? "folded2" : "unfolded2");
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  }
}

TEST_F(ClothTest, SwallowedByALaundryBasketItComesBackUnderItsWardrobeAndGrows) {
  SceneObject* wardrobe = room.world.CreateObject("Wardrobe");
  wardrobe->transform().SetPosition({-6, 1, 0});
  // The shirt stands at x -5 under a wardrobe at x -6, which is where the expected local x of 1
  // comes from.
  SceneObject* shirt = room.Cloth("Shirt", "Dress", {-5, 1}, 0, {}, &wardrobe->transform());
  PlacingObjectData* basket = room.Area({.name = "Basket", .at = {4, -1}, .points = {{0, 0}}});
  basket->isTouchedObjectReset = true;
  CharacterRoom::ClothOf(shirt).arrayOfAreasToCollideWith.emplace_back(
      RoomBuilder::ColliderOf(basket));
  room.Frame();
  room.Press({-5, 1});
  room.MoveTo({4, -1});
  room.Release();
  // Short enough to catch the shirt back home but still growing, below 0.6 of its scale; the later
  // full second lets it finish.
  room.Run(0.4f);
  EXPECT_EQ(shirt->transform().parent(), &wardrobe->transform());
  EXPECT_NEAR(shirt->transform().localPosition().x, 1, 1e-4f);
  EXPECT_NEAR(shirt->transform().position().y, 1, 1e-4f);
  EXPECT_LT(shirt->transform().localScale().x, 0.6f) << "growing back";
  EXPECT_FALSE(CharacterRoom::ClothOf(shirt).ChildOfPAO) << "not placed any more";
  room.Run(1);
  EXPECT_EQ(shirt->transform().localScale(), CharacterRoom::ClothOf(shirt).originalScale);
  EXPECT_FALSE(CharacterRoom::ClothOf(shirt).ChildOfPAO);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

// Folded, a piece is flatter than a fingertip (the fixture's folded look is 0.8 x 0.6): its
// collider still measures 0.8 both ways, over its picture.
TEST_F(ClothTest, FoldedItsColliderStaysFingerSized) {
  struct Case {
    const char* what;
    Vec2 to;
  };
  const Case cases[] = {{"let go on the floor", {-2, -2.9f}}, {"put on the kid", {0, -2.9f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameStatics::ResetAll();
    World w;
    CharacterRoom r(w);
    r.Ground(-3);
    r.Character({.at = {0, -3}, .dress = 1, .onGround = true});
    SceneObject* item = r.Cloth("Item", "Dress", {-4, -3}, 3);
    r.Frame();
    r.Run(1);
    r.Drag({-4, -3}, c.to);
    // Six letters are enough to tell the looks apart, since "unfolded3" would be cut to "unfold".
    ASSERT_EQ(CharacterRoom::SpriteName(item).substr(0, 6), "folded");
    Bounds box = item->GetComponent<BoxCollider2D>()->bounds();
    Bounds picture = item->GetComponent<SpriteRenderer>()->bounds();
    EXPECT_GE(std::min(box.size().x, box.size().y), ClothAttacherObjects::kFingerSize - 1e-4f);
    // Equal centres mean the extra height is shared: a 0.8 box over a 0.6 picture reaches 0.1 past
    // it above and below.
    EXPECT_NEAR(box.center.x, picture.center.x, 1e-4f);
    EXPECT_NEAR(box.center.y, picture.center.y, 1e-4f);
  }
}

// Sent home by a laundry basket, an item takes the look of its home again (folded on a
// shelf, unfolded on a hanger), for the outfit it stands for now, not the carried look.
TEST_F(ClothTest, SentHomeItShowsTheLookOfItsHomeForTheOutfitItNowHolds) {
  for (bool onShelf : {true, false}) {
    SCOPED_TRACE(onShelf ? "from a shelf" : "from a hanger");
    GameStatics::ResetAll();
    World w;
    CharacterRoom r(w);
    PlacingObjectData* home = r.Area({.name = "Home", .at = {-5, 1}, .points = {{0, 0}}});
    PlacingObjectData* basket = r.Area({.name = "Basket", .at = {4, -1}, .points = {{0, 0}}});
    basket->isTouchedObjectReset = true;
    SceneObject* item = r.Cloth("Item", "Dress", {-5, 1}, 0,
                                {RoomBuilder::ColliderOf(home), RoomBuilder::ColliderOf(basket)},
                                home->arrayOfPoints[0].get());
    ClothAttacherObjects& cloth = CharacterRoom::ClothOf(item);
    // The item was created under the home's point without being dropped there, so its placed state
    // is set by hand.
    cloth.ChildOfPAO = true;
    if (onShelf) {
      cloth.myFoldedArea.emplace_back(RoomBuilder::ColliderOf(home));
    } else {
      // `Cloth` starts every item with a folded sprite, so the hanger case has to put the unfolded
      // one on itself.
      item->GetComponent<SpriteRenderer>()->sprite = cloth.arrayofUnFoldedTexture[0];
    }
    r.Frame();
    // The sprite still shows outfit 0 at this point, so a final name ending in 2 proves the look
    // was chosen again from the index.
    cloth.currentIndexHolding = 2;  // as after a swap with someone who wore outfit 2
    r.Press({-5, 1.1f});
    ASSERT_EQ(DragState::Carried(), item);
    r.MoveTo({4, -1});
    r.Release();
    r.Run(2);
    EXPECT_EQ(item->transform().parent(), home->arrayOfPoints[0].get());
    EXPECT_EQ(CharacterRoom::SpriteName(item), onShelf ? "folded2" : "unfolded2");
    Bounds box = item->GetComponent<BoxCollider2D>()->bounds();
    EXPECT_GE(std::min(box.size().x, box.size().y), ClothAttacherObjects::kFingerSize - 1e-4f);
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  }
}

}  // namespace
}  // namespace pt::testing
