// What rides in the hotel's elevator arrives in the next storey's cabin: a character with
// what it holds, and a prop; the storey's own copy of that character steps aside.
#include <gtest/gtest.h>

#include <sstream>

#include "../app/run_sim.h"
#include "input/interactable.h"
#include "input/placing_object_data.h"
#include "platform/physics/collider.h"
#include "platform/scene/world.h"
#include "platform/sim/sim_runner.h"
#include "play/game_statics.h"

namespace pt {
namespace {

const std::string kAssets = std::string(PLAYTOWN_SOURCE_DIR) + "/assets";

class ElevatorRidersTest : public ::testing::Test {
 protected:
  ElevatorRidersTest() : sim(world, {.assets = kAssets}, out) { GameStatics::ResetAll(); }
  ~ElevatorRidersTest() override { GameStatics::ResetAll(); }

  void Run(const std::string& script) { RunSim(sim, script, out); }
  /// Puts `path`'s object on the cabin's point `point` by letting it go there.
  void IntoTheCabin(const std::string& path, const char* point) {
    SceneObject* o = sim.FindObject(path);
    ASSERT_NE(o, nullptr) << path;
    Transform* p = sim.FindObject("/Room/Elevator/CabinFloor")->transform().Find(point);
    o->transform().SetParent(nullptr, true);
    o->transform().SetPosition(p->position() + Vec3{0, 0.1f, 0});
    o->GetComponent<Interactable>()->InteractedWith();
    Run("wait 0.5\n");
    ASSERT_EQ(o->transform().parent(), p) << path;
  }

  World world;
  std::ostringstream out;
  SimRunner sim;
};

TEST_F(ElevatorRidersTest, ACharacterWithWhatItHoldsAndAPropArriveInTheNextStoreysCabin) {
  Run("load HotelLobby\nwait 2.1\n");
  ASSERT_NO_FATAL_FAILURE(IntoTheCabin("/Room/Floor/Mia", "C0"));
  ASSERT_NO_FATAL_FAILURE(IntoTheCabin("/Room/Floor/Suitcase", "C1"));
  // Something in Mia's hand, that may go to her hands and onto the cabin's floor.
  SceneObject* mia = sim.FindObject("/Room/Elevator/CabinFloor/C0/Mia");
  Transform* hand = mia->transform().Find("Body/PlacingObjectForRightHand");
  SceneObject* ball = world.CreateObject("Ball", hand->GetChild(0));
  ball->AddComponent<BoxCollider2D>()->SetSize({0.8f, 0.8f});
  auto* held = ball->AddComponent<Interactable>();
  held->ChildOfPAO = true;
  held->arrayOfAreasToCollideWith = {
      hand->sceneObject().GetComponent<Collider>(),
      sim.FindObject("/Room/Elevator/CabinFloor")->GetComponent<Collider>()};

  ASSERT_NO_FATAL_FAILURE(Run("press 2.2 0.5\nrelease\nwait 11\n"));
  ASSERT_NE(sim.FindObject("/Room/Bed1"), nullptr) << "the guest rooms: " << out.str();
  SceneObject* arrived = sim.FindObject("/Room/Elevator/CabinFloor/C0/Mia");
  ASSERT_NE(arrived, nullptr) << "Mia stands where she stood, in this storey's cabin";
  EXPECT_TRUE(arrived->activeInHierarchy());
  SceneObject* ball2 =
      sim.FindObject("/Room/Elevator/CabinFloor/C0/Mia/Body/PlacingObjectForRightHand/Point/Ball");
  ASSERT_NE(ball2, nullptr) << "she still holds the ball";
  // Its areas: her hand (which rode along) and this storey's cabin floor.
  auto& areas = ball2->GetComponent<Interactable>()->arrayOfAreasToCollideWith;
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(&areas[0]->sceneObject(),
            &arrived->transform().Find("Body/PlacingObjectForRightHand")->sceneObject());
  EXPECT_EQ(areas[1]->sceneObject().Path(), "Room/Elevator/CabinFloor");
  EXPECT_TRUE(areas[1]->sceneObject().activeInHierarchy()) << "this storey's, not the lobby's";

  // She takes over this storey's Mia: her seats here (the beds), and one Mia only.
  int mias = 0;
  for (Interactable* i : world.FindObjectsOfType<Interactable>())
    if (i->sceneObject().name == "Mia") ++mias;
  EXPECT_EQ(mias, 1);
  std::vector<std::string> seats;
  for (auto& c : arrived->GetComponent<Interactable>()->arrayOfAreasToCollideWith)
    seats.push_back(c ? c->sceneObject().Path() : "null");
  EXPECT_EQ(seats, (std::vector<std::string>{"Room/Elevator/CabinFloor", "Room/Bed1/Mattress",
                                             "Room/Bed2/Mattress"}));

  SceneObject* suitcase = sim.FindObject("/Room/Elevator/CabinFloor/C1/Suitcase");
  ASSERT_NE(suitcase, nullptr);
  // Its home is the cabin now: reset, it comes back there.
  suitcase->GetComponent<Interactable>()->ResetMe();
  EXPECT_EQ(suitcase->transform().parent(),
            &sim.FindObject("/Room/Elevator/CabinFloor/C1")->transform());
  EXPECT_EQ(sim.FindObject("ElevatorRiders"), nullptr) << "nothing is left between the storeys";

  // A riding character and the storey's props reach each other again: she can be seated.
  arrived->transform().SetParent(nullptr, true);
  SceneObject* mattress = sim.FindObject("/Room/Bed1/Mattress");
  ASSERT_NE(mattress, nullptr);
  Transform* bed = mattress->GetComponent<PlacingObjectData>()->arrayOfPoints.at(0).get();
  arrived->transform().SetPosition(bed->position() + Vec3{0, 0.1f, 0});
  arrived->GetComponent<Interactable>()->InteractedWith();
  Run("wait 0.5\n");
  EXPECT_EQ(arrived->transform().parent(), bed);
}

}  // namespace
}  // namespace pt
