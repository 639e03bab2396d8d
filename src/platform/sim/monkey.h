// The monkey: random play over the scenes of the build list, with the game's invariants
// checked after every release once things have settled. Everything it does is a script
// command run through a SimRunner, so a broken invariant comes with a script that replays
// it (`playtown-sim SCRIPT`), shrunk by dropping commands while it still fails.
// The platform knows no game types: the game's names (its locks, its prop type, where its
// room's background is) come in MonkeyRules.
//   Monkey monkey(rules, {.events = 5000, .seed = 7}, std::cout);  int code = monkey.Run();
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/sim/sim_runner.h"

namespace pt {

/// What the checks need to know of the game, by name.
struct MonkeyRules {
  /// Registered bool values that must be false when nothing is carried or moving.
  std::vector<std::string> locks;
  /// Registered object reference: the carried prop.
  std::string carried;
  /// Registered bool values; while one is set, the locks are not checked.
  std::vector<std::string> lockChecksOffWhen;
  /// Component type that makes an object a prop.
  std::string propType;
  /// "Type.field": an object reference to the room's background; its renderer's bounds
  /// are the room. A scene without it has no room checks.
  std::string roomField;
  /// Component types of holders that belong to the screen, not the room (a bar that
  /// slides out from under the view): props below one are not held to the room or floor.
  std::vector<std::string> screenHolderTypes;
  /// Tag of the ground strips; the lowest strip's bottom is the floor.
  std::string groundTag;
  /// "Type.field" of the prop type: a bool that marks a copy made at run time (by a
  /// generator), which the prop count leaves out.
  std::string generatedField;
  /// Puts the game's process-wide state back to a fresh run (each session starts so).
  /// How far below a floor band (or the room's bottom) a prop let go may come to rest: its
  /// drop's reach, which takes the band within that distance. A finger's width (0.1) when
  /// unset or for objects it returns 0 for.
  std::function<float(const SceneObject&)> dropReach;
  /// True while the game is still finishing a move that holds a lock (a snap, a fall, the
  /// character bar's slide): a check waits for it as for a prop's own tween.
  std::function<bool()> settling;
  /// Every frame: holds of the locks whose holder no longer exists (or is disabled), each
  /// named; any is a break.
  std::function<std::vector<std::string>()> staleHolds;
  std::function<void()> resetGame;
};

/// The invariants, run by a runner's `check` command: settle (until no tween or routine
/// runs on a prop or its ancestors, at most a few seconds), then check. Reasons start with
/// the invariant's kind: "error:", "lock:", "count:", "room:", "floor:", "rest:". Three
/// more run after every frame: a carried prop is moved by no tween ("carry:"), a prop
/// that a move tween was taking to its place is not picked ("pick:"), and no lock is held
/// by a holder that is gone ("lock:").
class MonkeyChecks {
 public:
  MonkeyChecks(SimRunner& runner, MonkeyRules rules);
  ~MonkeyChecks();
  MonkeyChecks(const MonkeyChecks&) = delete;
  MonkeyChecks& operator=(const MonkeyChecks&) = delete;

  bool Check(std::string& why);
  /// The first break seen by the checks that run every frame ("carry:", "pick:", "lock:"),
  /// or empty.
  const std::string& FrameBreak() const { return frameBreak_; }

 private:
  struct Prop;
  std::vector<Prop> Props();
  bool Busy(const SceneObject& o, bool withAncestors) const;
  bool Animated(const SceneObject& o) const;
  bool OnScreenHolder(const SceneObject& o) const;
  bool ReadFlag(const std::string& name) const;
  int CountProps() const;
  void CheckFrame();

  SimRunner& runner_;
  MonkeyRules rules_;
  int subscription_ = 0;
  int propsAtLoad_ = -1;
  int errorsSeen_ = 0;
  int loads_ = 0;
  std::string frameBreak_;
  Ref<SceneObject> carriedBefore_;              // the carried prop at the last frame's end
  std::vector<Ref<SceneObject>> movingBefore_;  // props a move tween was taking somewhere
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

struct MonkeyOptions {
  long events = 1000;  ///< in all
  uint64_t seed = 1;
  std::string scene = "all";  ///< a scene of the build list, or "all"
  std::filesystem::path assets = "assets";
  /// Scenes the monkey does not play in (rooms with known faults, until they are mended);
  /// when the game leads into one, the monkey goes back to the session's scene.
  std::vector<std::string> skipScenes;
  /// Events per session; every session starts a fresh world, so a replay is short.
  int sessionEvents = 200;
  /// After a break, report it and go on with the next session.
  bool keepGoing = false;
  /// Shrinks the replays of at most this many breaks (the rest are reported unshrunk).
  int shrinkBreaks = 3;
  /// The first break's replay script is written here as well, when given.
  std::filesystem::path replayFile;
};

class Monkey {
 public:
  Monkey(MonkeyRules rules, MonkeyOptions options, std::ostream& out);
  /// 0 when every check held, 3 when one broke, 2 for bad options (an unknown scene).
  int Run();

 private:
  struct Failure {
    std::string why;
    size_t line = 0;    // index of the failing command
    std::string scene;  // the scene it broke in
  };
  struct Session;
  /// Runs `lines` in a fresh world; true with `failure` when a check broke or a command
  /// failed.
  bool Play(const std::vector<std::string>& lines, Failure& failure);
  std::vector<std::string> Shrink(const std::vector<std::string>& lines, size_t keep,
                                  const std::string& kind);
  void Report(long event, int session, const std::string& scene, const Failure& failure,
              const std::vector<std::string>& lines, bool shrink);

  MonkeyRules rules_;
  MonkeyOptions options_;
  std::ostream& out_;
  int breaks_ = 0;
};

}  // namespace pt
