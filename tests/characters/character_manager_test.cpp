/*
 * Checks where a character ends up when it is let go: on a free seat, on an area without points,
 * on the ground below, or back where it was picked. Most tests drag the kid through the room's
 * touch calls, then check its parent, position, pose and hands. A seating move holds the drag lock
 * until it ends or is killed, while the other outcomes are expected to leave it free. The rest
 * covers the angry face, voices, outfits and the search for hands at set-up.
 */
#include "character_room.h"
#include "platform/audio/audio_clip.h"
#include "platform/tween/tweens.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// A stool of two seats at (3, -1), a floor strip at y -3 under x < 4 only (nothing below
// x > 4), and a kid standing on the strip at (-3, -3).
class CharacterDropTest : public CharacterTest {
 protected:
  // The strip is 14 wide around x -3, so it ends at x 4, and 0.5 high around y -3. The seats are
  // at world x 2.5 and 3.5. The stool is made before the kid, which is given its collider.
  CharacterDropTest() {
    ground = room.Ground(-3, 0.5f, 14, -3);
    stool = room.Area({.name = "Stool", .at = {3, -1}, .points = {{-0.5f, 0}, {0.5f, 0}}});
    stool->clipToPlay = RoomBuilder::Clip("Sit");
    kid =
        room.Character({.name = "Kid", .at = {-3, -3}, .areas = {RoomBuilder::ColliderOf(stool)}});
    room.Frame();
  }
  CharacterManager& Kid() { return CharacterRoom::CharOf(kid); }
  // A seat counts as taken through what is parented to its point, so the box becomes a child of
  // it. The point must be 0 or 1, which puts the box at x 2.5 or 3.5.
  SceneObject* Occupy(int point) {
    return room.Prop({.name = "Box" + std::to_string(point),
                      .at = {3 - 0.5f + static_cast<float>(point), -1},
                      .parent = stool->arrayOfPoints[static_cast<size_t>(point)].get()});
  }

  SceneObject* ground = nullptr;
  PlacingObjectData* stool = nullptr;
  SceneObject* kid = nullptr;
};

TEST_F(CharacterDropTest, SitsOnTheNearestFreeSeatHoldingTheDragLockUntilItGetsThere) {
  // The drop at x 3.6 is nearest to seat 1 at 3.5. With that one taken, the kid must go to seat 0
  // at 2.5.
  Occupy(1);
  room.Press({-3, -3});
  room.MoveTo({3.6f, -1});
  room.Release();
  // Parent, flags, scale and pose are set at the drop, ahead of the move, so they can be checked
  // while the kid is still on its way.
  room.Run(0.1f);
  EXPECT_EQ(kid->transform().parent(), stool->arrayOfPoints[0].get()) << "point 1 is taken";
  EXPECT_TRUE(Kid().ChildOfPAO);
  EXPECT_FALSE(Kid().isInCharacterBar);
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Drag)) << "while the seating move runs";
  EXPECT_EQ(kid->transform().localScale(), Kid().originalScale);
  EXPECT_FALSE(CharacterRoom::HandOf(kid, 0)->enabled())
      << "a seated character's hands take nothing";
  EXPECT_EQ(kid->GetComponent<Animator>()->currentStateName(), "Sit");
  EXPECT_EQ(Kid().MyClipOnDisable, "Sit");

  room.Run(0.3f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  EXPECT_NEAR(kid->transform().position().x, 2.5f, 1e-4f);
  EXPECT_EQ(Kid().lastInteractedWithObject.get(), &stool->sceneObject());
}

TEST_F(CharacterDropTest, ASeatingMoveKilledBeforeItEndsStillFreesTheDragLock) {
  room.Press({-3, -3});
  room.MoveTo({3.6f, -1});
  room.Release();
  room.Run(0.1f);
  ASSERT_TRUE(PlayLocks::Held(PlayLock::Drag));
  // Ends the move without it reaching the seat; the lock must not depend on the arrival.
  room.world.Get<Tweens>().Kill(kid->transform());
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(CharacterDropTest, EverySeatTakenStandsOnTheGroundBelowAndItsHandsTakeItemsAgain) {
  Occupy(0);
  Occupy(1);
  // x 3 is still above the strip, which ends at x 4, so there is ground to fall to once no seat is
  // free.
  room.Drag({-3, -3}, {3, -1});
  EXPECT_EQ(kid->transform().parent(), &ground->transform());
  EXPECT_NEAR(kid->transform().position().y, -3, 1e-4f);
  EXPECT_FALSE(Kid().ChildOfPAO);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  // The opposite of a seated character: standing, both hands must be able to take items.
  EXPECT_TRUE(CharacterRoom::HandOf(kid, 0)->enabled());
  EXPECT_TRUE(CharacterRoom::HandOf(kid, 1)->enabled());
}

TEST_F(CharacterDropTest, LetGoJustBelowABandItStandsOnTheBandsEdgeNotBelowIt) {
  // The band covers y -3.25 to -2.75; the drop's overlap (0.15) reaches it from -3.37.
  for (float y : {-3.37f, -3.1f}) {
    SCOPED_TRACE(y);
    kid->transform().SetPosition({-5, y, 0});
    // Called directly, without a touch, so the kid is handled exactly at the height set above.
    Kid().InteractedWith();
    EXPECT_EQ(kid->transform().parent(), ground->transform().parent());
    // From -3.37 the kid is lifted to the band's lower edge at -3.25. From -3.1, inside the band,
    // it stays where it is.
    EXPECT_NEAR(kid->transform().position().y, std::max(y, -3.25f), 1e-4f);
    EXPECT_NEAR(kid->transform().position().x, -5, 1e-4f);
  }
}

TEST_F(CharacterDropTest, AnAreaWithoutPointsTakesItWhereItWasLetGo) {
  PlacingObjectData* rug = room.Area({.name = "Rug", .at = {-6, 1}});
  // The kid was made knowing only the stool, so the rug has to be added to its areas before the
  // drop can find it.
  Kid().arrayOfAreasToCollideWith.emplace_back(RoomBuilder::ColliderOf(rug));
  room.Press({-3, -3});
  room.MoveTo({-6.1f, 1});
  room.Release();
  room.Run(0.1f);
  EXPECT_EQ(kid->transform().parent(), &rug->transform());
  // It keeps the x of the drop, -6.1, and is not pulled to the rug's centre at -6.
  EXPECT_NEAR(kid->transform().position().x, -6.1f, 1e-4f);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag)) << "no move, so the lock is cleared at once";
  EXPECT_FALSE(Kid().ChildOfPAO);
}

TEST_F(CharacterDropTest, LetGoOverNothingGoesBackToThePickUpPointWithItsOwnScale) {
  CharacterBarController* bar = room.Bar({.points = 3});
  room.Frame();
  // 1.2 differs from both 1 and the bar's scale, so the check below tells which one was put back.
  // The live scale is set to match, as it would be before a pick.
  Kid().originalScale = {1.2f, 1.2f, 1};
  kid->transform().SetLocalScale(Kid().originalScale);
  room.Drag({-3, -3}, {6, 2});
  EXPECT_NEAR(kid->transform().position().x, -3, 1e-4f);
  EXPECT_NEAR(kid->transform().position().y, -3, 1e-4f);
  EXPECT_EQ(kid->transform().parent(), ground->transform().parent()) << "settled on the strip";
  EXPECT_EQ(kid->transform().localScale(), (Vec3{1.2f, 1.2f, 1}))
      << "the bar's factor " << bar->CharacterScalingUpFactor << " is for the bar only";
  EXPECT_FALSE(Kid().isInCharacterBar);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
}

TEST_F(CharacterDropTest, APickUpPointWhereItCannotSettleIsTriedOnceAndKept) {
  // x 6 is beyond the end of the strip, so neither the pick-up point nor the drop at x 7 has
  // ground below.
  kid->transform().SetPosition({6, 2, 0});
  room.Drag({6, 2}, {7, 2});
  EXPECT_NEAR(kid->transform().position().x, 6, 1e-4f);
  EXPECT_NEAR(kid->transform().position().y, 2, 1e-4f);
  EXPECT_EQ(kid->transform().parent(), nullptr);
  // Going back settles the kid again, and that fails here too, so without a stop it would repeat
  // for ever. The flag must be down again afterwards, or a later drop would be cut short.
  EXPECT_FALSE(Kid().stopRecursion);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  // Still playable: it can be picked and seated.
  room.Drag({6, 2}, {2.5f, -1});
  EXPECT_EQ(kid->transform().parent(), stool->arrayOfPoints[0].get());
}

TEST_F(CharacterDropTest, SeatsThatLetGoOfHandItemsDropThemAndTheyRejoinTheFloorSort) {
  for (bool letGo : {true, false}) {
    SCOPED_TRACE(letGo ? "ResetHandItemsOnPlace" : "seat keeps the items");
    // The two passes build separate worlds, so static state from the first must not reach the
    // second.
    GameStatics::ResetAll();
    World w;
    CharacterRoom r(w);
    SceneObject* g = r.Ground(-3, 0.5f, 14, -3);
    PlacingObjectData* seat = r.Area({.name = "Seat", .at = {3, -1}, .points = {{0, 0}}});
    seat->ResetHandItemsOnPlace = letGo;
    SceneObject* k = r.Character({.at = {-3, -3}, .areas = {RoomBuilder::ColliderOf(seat)}});
    SceneObject* cups[2];
    for (int slot = 0; slot < 2; ++slot) {
      Transform* point = CharacterRoom::HandPointOf(k, slot);
      cups[slot] = r.Prop({.name = "Cup" + std::to_string(slot),
                           .at = point->position().xy(),
                           .size = {0.3f, 0.3f},
                           .parent = point});
      // The cups are parented to the hands without a drag, so they are marked as placed here.
      RoomBuilder::Of(cups[slot]).ChildOfPAO = true;
    }
    r.Frame();
    r.Drag({-3, -3}, {3, -1});
    ASSERT_EQ(k->transform().parent(), seat->arrayOfPoints[0].get());
    for (int slot = 0; slot < 2; ++slot) {
      Interactable& cup = RoomBuilder::Of(cups[slot]);
      if (letGo) {
        // The cups have to leave the hand for the floor's own parent, which puts them among the
        // objects sorted there.
        EXPECT_EQ(cups[slot]->transform().parent(), g->transform().parent());
        EXPECT_NEAR(cups[slot]->transform().position().y, -3, 1e-4f) << "fell to the floor";
        EXPECT_FALSE(cup.ChildOfPAO) << "no longer placed";
      } else {
        // Without the option the cups stay children of the hands and go along to the seat.
        EXPECT_EQ(cups[slot]->transform().parent(), CharacterRoom::HandPointOf(k, slot));
      }
    }
    EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag));
  }
}

TEST_F(CharacterDropTest, TheAngryFaceLastsTwoSecondsFromTheFirstCallEvenWhenCalledAgain) {
  room.Frame();
  Kid().changingExpression();
  EXPECT_TRUE(Kid().Evil->activeSelf());
  EXPECT_FALSE(Kid().Simple->activeSelf());
  room.Run(1);
  // The second call comes at 1 s. At 2.05 s the face must be back already; had the call restarted
  // the time, it would stay angry until 3 s.
  Kid().changingExpression();
  room.Run(1.05f);
  EXPECT_TRUE(Kid().Simple->activeSelf()) << "2 s after the first call";
  EXPECT_FALSE(Kid().Evil->activeSelf());
  // Now 3.05 s from the start, past the moment when a timer of the second call would have run out,
  // to show that it changes nothing.
  room.Run(1);
  EXPECT_TRUE(Kid().Simple->activeSelf());
  EXPECT_FALSE(Kid().Evil->activeSelf());
}

TEST_F(CharacterDropTest, ThePoseOfItsSeatIsPlayedAgainWhenItIsEnabledAgain) {
  LogCapture log;
  room.Drag({-3, -3}, {2.5f, -1});
  Animator* animator = kid->GetComponent<Animator>();
  // Replaces the seat's pose, so the Sit found below can only come from enabling the kid again.
  animator->Play("Idle");
  kid->SetActive(false);
  kid->SetActive(true);
  EXPECT_EQ(animator->currentStateName(), "Sit");
  EXPECT_TRUE(log.Contains("Character Sit"));

  // A pick stores the first clip: the pose it is carried in.
  room.Press({2.5f, -1});
  EXPECT_EQ(Kid().MyClipOnDisable, "Idle");
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(CharacterDropTest, PickSaysOneOfItsVoicesAndDressesSwapOnlyWhatIsAsked) {
  // With a single voice in the list, the choice among them is certain.
  Kid().CharacterVoices = {AudioClip::Make("hi", 0.3f)};
  room.Press({-3, -3});
  EXPECT_EQ(room.sounds().Plays("hi").size(), 1u);
  room.Release();
  room.Run(1);

  EXPECT_EQ(Kid().currentDressNumber, 0);
  // Swaps which outfit object is active and no more: index 2 is on and the other three are off.
  Kid().ChangeMyDressTo(2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(Kid().arrayOfDress[static_cast<size_t>(i)]->activeSelf(), i == 2);
  EXPECT_EQ(Kid().currentDressNumber, 0) << "the caller keeps the index";
}

TEST_F(CharacterTest, SetUpFindsHandsByNameAndTheOutfitsWorn) {
  SceneObject* kid = room.Character({.dress = 3, .shoes = -1});
  CharacterManager& c = CharacterRoom::CharOf(kid);
  // Remembers the hands before the list is blanked, so the search by name can be compared with the
  // real ones. AutoGetParts must be on before the frame in which set-up runs.
  Ref<Transform> left = c.arrayOfHands[0], right = c.arrayOfHands[1];
  c.arrayOfHands = {Ref<Transform>{}, Ref<Transform>{}};
  c.AutoGetParts = true;
  room.Frame();
  EXPECT_EQ(c.arrayOfHands[0], left);
  EXPECT_EQ(c.arrayOfHands[1], right);
  EXPECT_EQ(c.currentDressNumber, 3);
  // Shoes of -1 must be read back as -1, not as the first pair.
  EXPECT_EQ(c.currentShoesNumber, -1);
}

}  // namespace
}  // namespace pt::testing
