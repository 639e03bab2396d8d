/*
 * Turns script commands into mouse and Escape key events, window resizes, scene loads and seeds,
 * paced by one call a frame. Read hands a file's text to Parse, which refuses the whole script if
 * one command is not allowed here. BeginFrame then runs commands through Play until one claims the
 * frame. Waits and the second halves of taps and back presses stay in idle_ and pending_, which
 * later calls use up before taking the next command.
 */
#include "platform/sdl/script_player.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/core/log.h"
#include "platform/core/parse_number.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_manager.h"

namespace pt {
namespace {

SDL_Event Button(bool down, Vec2 at) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<int>(std::lround(at.x));
  e.button.y = static_cast<int>(std::lround(at.y));
  return e;
}

SDL_Event Motion(Vec2 at) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.state = SDL_BUTTON_LMASK;
  e.motion.x = static_cast<int>(std::lround(at.x));
  e.motion.y = static_cast<int>(std::lround(at.y));
  return e;
}

SDL_Event BackKey(bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = SDLK_ESCAPE;
  return e;
}

// What a player could do, and the view's size: the rest of the simulator's commands read
// or change the game's insides.
const std::set<std::string>& Played() {
  // A name added here also needs a branch in Play: without one it would pass silently as a command
  // that takes one frame.
  static const std::set<std::string> s = {"screen", "load", "press",  "move", "release", "tap",
                                          "back",   "wait", "frames", "seed", "echo"};
  return s;
}

}  // namespace

bool ScriptPlayer::Read(const std::string& file, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file + ": cannot read the script";
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return Parse(text.str(), file, error);
}

bool ScriptPlayer::Parse(const std::string& text, const std::string& file, std::string& error) {
  std::vector<ScriptCommand> commands;
  if (!ParseScript(text, file, commands, error)) return false;
  for (const ScriptCommand& c : commands) {
    if (!Played().contains(c.name)) {
      error = file + ":" + std::to_string(c.line) + ": '" + c.name +
              "' is a simulator command; a script played by playtown takes only screen, "
              "load, press, move, release, tap, back, wait, frames, seed and echo";
      return false;
    }
  }
  // Replaced only once every command has passed, so a refused script leaves the one loaded before,
  // and its progress, untouched.
  commands_ = std::move(commands);
  file_ = file;
  next_ = 0;
  idle_ = 0;
  pending_.reset();
  return true;
}

// Writes the point only on success, so Play can pass pointer_ itself and a failure leaves the last
// position standing.
bool ScriptPlayer::Point(const ScriptCommand& c, Host& host, Vec2& at, std::string& error) {
  Vec2 screen;
  if (!ScriptScreenPoint(c, host.world, screen, error)) return false;
  at = host.toWindow(screen);
  return true;
}

bool ScriptPlayer::Play(const ScriptCommand& c, Host& host, std::string& error, bool& frame) {
  const auto& a = c.args;
  frame = true;
  if (c.name == "press" || c.name == "move" || c.name == "tap") {
    if (!Point(c, host, pointer_, error)) return false;
    if (c.name == "move") {
      host.feed(Motion(pointer_));
    } else {
      host.feed(Button(true, pointer_));
      // The release waits for the next frame, so the game gets a step with the button down.
      if (c.name == "tap") pending_ = Button(false, pointer_);
    }
  } else if (c.name == "release") {
    host.feed(Button(false, pointer_));
  } else if (c.name == "back") {
    if (a.empty()) {
      host.feed(BackKey(true));
      pending_ = BackKey(false);
    } else if (a[0] == "down" || a[0] == "up") {
      host.feed(BackKey(a[0] == "down"));
    } else {
      error = "expected 'back', 'back down' or 'back up'";
      return false;
    }
  } else if (c.name == "wait" || c.name == "frames") {
    float s = 0;
    int n = 0;
    if (c.name == "wait" ? !ParseFloat(a[0], s) || s < 0 : !ParseInt(a[0], n) || n < 0) {
      error = c.name == "wait" ? "expected seconds" : "expected a frame count";
      return false;
    }
    // At 60 frames a second, wait 0.5 gives 30 frames: this one and 29 left in idle_. A wait under
    // half a frame rounds to 0 and lets the next command run at once.
    if (c.name == "wait") n = static_cast<int>(std::lround(s * 60.0f));
    frame = n > 0;
    idle_ = std::max(n - 1, 0);  // this frame is the first
  } else if (c.name == "load") {
    auto& scenes = host.world.Get<SceneManager>();
    int index;
    // An argument that reads as an integer is taken as a build index, never as a name.
    bool byIndex = ParseInt(a[0], index);
    bool listed = byIndex ? index >= 0 && index < static_cast<int>(scenes.buildList().size())
                          : scenes.BuildIndexOf(a[0]) >= 0;
    if (!listed) {
      error = "no scene '" + a[0] + "' in the build list";
      return false;
    }
    if (!(byIndex ? scenes.LoadSceneNow(index) : scenes.LoadSceneNow(a[0]))) {
      error = "cannot load the scene '" + a[0] + "'";
      return false;
    }
  } else if (c.name == "screen") {
    int w, h;
    if (!ParseInt(a[0], w) || !ParseInt(a[1], h) || w < 160 || h < 120 || w > 16384 || h > 16384) {
      error = "expected a width and a height between 160x120 and 16384x16384";
      return false;
    }
    // One frame, so that the view and the camera take the new size before a point is read.
    host.resize(w, h);
  } else if (c.name == "seed") {
    int seed;
    if (!ParseInt(a[0], seed)) {
      error = "expected an integer seed";
      return false;
    }
    // Through unsigned first, so that a negative seed is not sign-extended to 64 bits: -1 becomes
    // 4294967295.
    host.world.random().Seed(static_cast<uint64_t>(static_cast<unsigned>(seed)));
    frame = false;
  } else if (c.name == "echo") {
    LogInfo("script: " + c.rest);
    frame = false;
  }
  return true;
}

// Counts down a wait, else sends a held-back event, else plays new commands. A tap thus presses in
// one frame, releases in the next, and the following command starts in the third. After the last
// command it does nothing and returns true.
bool ScriptPlayer::BeginFrame(Host& host, std::string& error) {
  if (idle_ > 0) {
    --idle_;
    return true;
  }
  if (pending_) {
    host.feed(*pending_);
    pending_.reset();
    return true;
  }
  // Commands without frames of their own (seed, echo, a wait of nothing) go on to the next.
  while (next_ < commands_.size()) {
    const ScriptCommand& c = commands_[next_++];
    bool frame = false;
    if (!Play(c, host, error, frame)) {
      // Play gives only the reason; the place is added here, as in "drag.sim:4: wait: expected
      // seconds".
      error = file_ + ":" + std::to_string(c.line) + ": " + c.name + ": " + error;
      return false;
    }
    if (frame) break;
  }
  return true;
}

}  // namespace pt
