// Plays the input commands of a simulator script in the desktop program (--script FILE), so
// that a picture of a played state can be taken: presses, moves and releases go in as mouse
// events through the window's own input translation, waits run frames, a load switches the
// scene, a screen size resizes the window. The simulator's probes (dump, expect, set...) are
// refused when the script is read: they have no place in a picture.
//   ScriptPlayer p;  if (!p.Read("drag.sim", error)) ...
//   each frame, before the game's step:  if (!p.BeginFrame(host, error)) stop;
#pragma once

#include <SDL.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/sim/script.h"

namespace pt {

class World;

class ScriptPlayer {
 public:
  /// What the player needs of the program around it.
  struct Host {
    World& world;
    /// Handles an input event as if it came from the window.
    std::function<void(const SDL_Event&)> feed;
    /// A point of the game's view in pixels (origin bottom left) as a window point.
    std::function<Vec2(Vec2)> toWindow;
    /// Resizes the window to W x H points.
    std::function<void(int, int)> resize;
  };

  /// Reads and checks the script file; false with `error` ("file:line: ...") when it
  /// cannot be read or holds a command that is not played here.
  bool Read(const std::string& file, std::string& error);
  /// The same for a script's text.
  bool Parse(const std::string& text, const std::string& file, std::string& error);

  /// Plays what is due at the start of a frame (each command is followed by its frames, as
  /// in the simulator). False with `error` when a command cannot be carried out.
  bool BeginFrame(Host& host, std::string& error);
  /// Every command has been played and its frames have run (after the frame that
  /// BeginFrame was last called for).
  bool done() const { return next_ >= commands_.size() && idle_ == 0 && !pending_; }

 private:
  bool Play(const ScriptCommand& c, Host& host, std::string& error, bool& frame);
  bool Point(const ScriptCommand& c, Host& host, Vec2& at, std::string& error);

  std::vector<ScriptCommand> commands_;
  std::string file_;
  size_t next_ = 0;
  int idle_ = 0;                      // frames still to run for the last command
  std::optional<SDL_Event> pending_;  // the second half of a tap or a back key press
  Vec2 pointer_{};                    // the mouse's last window point
};

}  // namespace pt
