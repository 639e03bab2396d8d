/*
 * Feeds scripted touch and mouse input to MainScript and checks the static events it raises, and
 * the height limit it takes from the background. Recorder notes each event as text, and Take hands
 * the list over and empties it, so a check sees only what came since the last Take.
 */
#include "game_test.h"

namespace pt::testing {
namespace {

// The handlers capture this, so a Recorder must stay where it was built and outlive the input sent
// to it.
struct Recorder {
  std::vector<std::string> events;
  int down, moved, ended;
  explicit Recorder() {
    down = MainScript::OnMouseDown.Subscribe([this](Vec3 p) {
      events.push_back("down " + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    });
    moved = MainScript::OnMouseMoved.Subscribe([this] { events.push_back("moved"); });
    ended = MainScript::OnMouseEnded.Subscribe([this] { events.push_back("ended"); });
  }
  std::vector<std::string> Take() { return std::exchange(events, {}); }
};
using Events = std::vector<std::string>;

TEST_F(RoomTest, TheFirstTouchBecomesThreeEvents) {
  room.Frame();
  // Half the background's height of 10.
  EXPECT_FLOAT_EQ(MainScript::maxHeightFromCenter, 5);
  Recorder rec;
  LogCapture log;
  ScriptedInput& si = world.Get<ScriptedInput>();
  si.press(120, 80);
  room.Frame();
  EXPECT_EQ(rec.Take(), (Events{"down 120,80"}));
  EXPECT_EQ(log.Count("here"), 1);
  room.Frame();  // held still
  EXPECT_EQ(rec.Take(), Events{});
  si.move(130, 80);
  room.Frame();
  EXPECT_EQ(rec.Take(), Events{"moved"});
  si.release();
  room.Frame();
  EXPECT_EQ(rec.Take(), Events{"ended"});

  si.press(10, 10);
  room.Frame();
  si.cancel();
  room.Frame();
  EXPECT_EQ(rec.Take(), Events{"down 10,10"}) << "a cancelled touch ends nothing";
}

TEST_F(RoomTest, OnTheMousePathAHeldButtonMovesEveryFrame) {
  room.mainScript->isTouchEnabled = false;
  room.Frame();
  Recorder rec;
  LogCapture log;
  ScriptedInput& si = world.Get<ScriptedInput>();
  si.press(5, 6);
  room.Frame();
  room.Frame();
  room.Frame();
  si.release();
  room.Frame();
  // Of the three frames held, the first gives the down and the other two a move each, although the
  // pointer stands still.
  EXPECT_EQ(rec.Take(), (Events{"down 5,6", "moved", "moved", "ended"}));
  EXPECT_EQ(log.Count("here"), 0);
}

TEST_F(GameTest, ABackgroundWithoutASpriteIsReportedByName) {
  LogCapture log;
  SceneObject* bg = world.CreateObject("Backdrop");
  SceneObject* input = world.CreateObject("Input");
  // Kept inactive until bgTransform is set; switching it on then brings the error without a frame.
  input->SetActive(false);
  input->AddComponent<MainScript>()->bgTransform = &bg->transform();
  input->SetActive(true);
  EXPECT_TRUE(log.ContainsError("Input"));
  EXPECT_TRUE(log.ContainsError("bgTransform"));
  EXPECT_EQ(MainScript::maxHeightFromCenter, 0);
}

}  // namespace
}  // namespace pt::testing
