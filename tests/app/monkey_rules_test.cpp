/*
 * Breaks the Kitchen in one way at a time and checks that the monkey's invariants name that fault,
 * then lets a whole monkey run fail and reads its report. CheckKitchen loads the room, runs a
 * script, lets a function spoil the result and returns "ok" or the reason of the first check. The
 * locks and flags are statics that outlive a world, so they are reset before and after each use.
 * Reasons are compared by their beginning, which leaves the table free of details that may vary.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "app/monkey_rules.h"
#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "input/camera_controller.h"
#include "platform/scene/world.h"
#include "platform/sim/monkey.h"
#include "platform/sim/sim_runner.h"
#include "platform/tween/tweens.h"
#include "play/drag_state.h"
#include "play/game_statics.h"
#include "play/play_locks.h"

namespace pt {
namespace {

const std::string kAssets = std::string(PLAYTOWN_SOURCE_DIR) + "/assets";

// The Kitchen, loaded; `spoil` does something to it, then the checks run.
std::string CheckKitchen(const std::string& script, const std::function<void(SimRunner&)>& spoil) {
  GameStatics::ResetAll();
  World world;
  std::ostringstream out;
  SimRunner sim(world, {.assets = kAssets}, out);
  // Made ahead of the script, so it is already in place while the script and `spoil` step frames;
  // Check is called once, at the end.
  MonkeyChecks checks(sim, GameMonkeyRules());
  std::vector<ScriptCommand> cmds;
  std::string err;
  EXPECT_TRUE(ParseScript("load Kitchen\n" + script, "t.sim", cmds, err)) << err;
  int code = 0;
  // EXPECT rather than ASSERT: a gtest ASSERT returns without a value, which a function returning
  // a string cannot do.
  for (auto& c : cmds) EXPECT_TRUE(sim.Execute(c, "t.sim", code)) << out.str();
  if (spoil) spoil(sim);
  std::string why;
  bool ok = checks.Check(why);
  GameStatics::ResetAll();
  return ok ? "ok" : why;
}

// A failed ASSERT here leaves only this helper; the calling test goes on.
void MoveTo(SimRunner& sim, const char* path, Vec3 at) {
  SceneObject* o = sim.FindObject(path);
  ASSERT_NE(o, nullptr) << path;
  o->transform().SetPosition(at);
}

TEST(MonkeyChecks, EachInvariantBreaksOnItsFault) {
  struct Case {
    const char* name;
    std::string script;
    std::function<void(SimRunner&)> spoil;
    std::string expected;  // the start of the reason, or "ok"
  } cases[] = {
      {"untouched room", "", nullptr, "ok"},
      // (after the character bar's closing slide of set-up, which ends by freeing the camera)
      {"a lock left set", "wait 1\nset CameraController.stop true\n", nullptr,
       "lock: CameraController.stop is held"},
      {"a lock held behind a panel", "set GameManager.ForUI true\nset ItemMover.stop true\n",
       nullptr, "ok"},
      {"an error line", "load Nowhere\n", nullptr, "error: LoadScene: no scene named \"Nowhere\""},
      {"a prop lost", "", [](SimRunner& s) { s.world().Destroy(s.FindObject("/Room/Floor/Pear")); },
       "count: "},
      {"past the wall's end", "",
       [](SimRunner& s) {
         // Only x is at fault: the apple goes to -18.6, which the expected reason names as outside
         // the room.
         MoveTo(s, "/Room/Floor/Apple", {-18.6f, -3, 0});
       },
       "room: /Room/Floor/Apple at (-18.6, -3) is outside the room"},
      {"the bar's slide with nobody on it",  // its lock is waited for like a prop's tween
       "",
       [](SimRunner& s) {
         for (CharacterManager* c : s.world().FindObjectsOfType<CharacterManager>())
           if (c->isInCharacterBar) {
             // Detached with its world position kept and then switched off, so that the bar has
             // nobody left when its button is pressed.
             c->transform().SetParent(nullptr, true);
             c->sceneObject().SetActive(false);
           }
         s.world().Step(SimRunner::kFrame);
         CharacterBarController::instance->PanelButtonFunction();
       },
       "ok"},
      {"a carried prop moved by a tween", "",
       [](SimRunner& s) {
         SceneObject* apple = s.FindObject("/Room/Floor/Apple");
         // Carried first, moved second, and no frame is stepped: the tween is still alive when the
         // check runs, which is what the "carry" reason needs.
         DragState::Carry(*apple, apple->transform().position());
         s.world().Get<Tweens>().Move(apple->transform(), {-6, 0, 0}, 1);
       },
       "carry: /Room/Floor/Apple is moved by a tween while it is carried"},
      {"a prop picked while a tween moved it", "",
       [](SimRunner& s) {
         SceneObject* apple = s.FindObject("/Room/Floor/Apple");
         s.world().Get<Tweens>().Move(apple->transform(), {-6, 0, 0}, 1);
         s.world().Step(SimRunner::kFrame);
         s.world().Step(SimRunner::kFrame);
         // The reverse order of the case above. The tween runs for two frames and is killed before
         // the pick, so none is left at check time, yet the pick must still be reported.
         s.world().Get<Tweens>().Kill(apple->transform());
         DragState::Carry(*apple, apple->transform().position());
       },
       "pick: /Room/Floor/Apple was picked while a tween moved it"},
      {"a lock held by a disabled behaviour", "",
       [](SimRunner&) {
         CameraController* cam = CameraController::instance.get();
         // Taken while the behaviour is enabled and then left behind by disabling it; the reason
         // must name the holder as well as the lock.
         PlayLocks::Take(PlayLock::Camera, *cam);
         cam->SetEnabled(false);
       },
       "lock: CameraController.stop by /Camera (CameraController) while disabled"},
      {"under the floor", "",
       [](SimRunner& s) { s.FindObject("/Room/Floor/StripFront")->SetActive(false); },
       "floor: /Room/Floor/Orange rests at (-7.8, -3.95), below the floor"},
  };
  for (const Case& c : cases) {
    std::string why = CheckKitchen(c.script, c.spoil);
    // Compares as many characters as `expected` has. For "count: " these are the first 7, so the
    // figures that follow may be anything.
    EXPECT_EQ(why.substr(0, c.expected.size()), c.expected) << c.name << ": " << why;
  }
}

TEST(Monkey, ABreakIsReportedWithAShortReplay) {
  // A game whose every session starts with a flag stuck that is checked as a lock: the
  // first check breaks, and the replay shrinks to the opening commands and that check.
  MonkeyRules rules = GameMonkeyRules();
  // Adds the flag to this copy of the rules, so the other tests keep the usual list of locks.
  rules.locks.push_back("GameManager.Tutorial");
  rules.resetGame = [] {
    GameStatics::ResetAll();
    // Stops the lambda before the cast below would follow a null entry.
    ASSERT_TRUE(registry::FindStatic("GameManager.Tutorial"));
    *static_cast<bool*>(registry::FindStatic("GameManager.Tutorial")->address) = true;
  };
  std::ostringstream out;
  Monkey monkey(rules, {.events = 300, .seed = 5, .scene = "Kitchen", .assets = kAssets}, out);
  // 3 is the result for a run that found a break.
  EXPECT_EQ(monkey.Run(), 3);
  // The last session leaves the flag set; without the reset it would stay on for the tests that
  // follow.
  GameStatics::ResetAll();
  std::string text = out.str();
  EXPECT_NE(text.find("monkey: broken at event "), std::string::npos) << text;
  EXPECT_NE(text.find("(seed 5, session 0 from Kitchen, in "), std::string::npos) << text;
  EXPECT_NE(text.find("replayed in Kitchen: lock: GameManager.Tutorial is held"), std::string::npos)
      << text;
  size_t script = text.find("# monkey --seed 5");
  // substr throws when given npos, so a missing script has to end the test here.
  ASSERT_NE(script, std::string::npos) << text;
  std::istringstream lines(text.substr(script));
  std::vector<std::string> got;
  // Collects lines up to the next one that starts with "monkey:" or to the end of the text. The
  // five expected are the header, seed, screen, load and check; a sixth would mean that the replay
  // was not shrunk fully.
  for (std::string l; std::getline(lines, l) && l.rfind("monkey:", 0) != 0;) got.push_back(l);
  ASSERT_EQ(got.size(), 5u) << text;
  EXPECT_EQ(got[1].rfind("seed ", 0), 0u);
  EXPECT_EQ(got[2].rfind("screen ", 0), 0u);
  EXPECT_EQ(got[3], "load Kitchen");
  EXPECT_EQ(got[4], "check");
  EXPECT_NE(text.find(" 1 broken"), std::string::npos) << text;
}

}  // namespace
}  // namespace pt
