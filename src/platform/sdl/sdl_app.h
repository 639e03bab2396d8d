// The desktop program around a World: SDL video (a resizable, high-DPI window, or an
// offscreen target for screenshots), the renderer (accelerated, else software), the
// frame loop with its pacing, sound, input and device services. The game's view keeps an
// aspect between 4:3 and 21:9; a window beyond that shows bars at the sides or top.
//   SdlApp app(options);
//   std::string error;
//   if (!app.Init(error)) { ... }
//   return app.Run();
#pragma once

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/scene/world.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/geometry_buffer.h"
#include "platform/sdl/launch_options.h"

namespace pt {

class SceneDrawer;
class MixerAudio;
class SdlInput;
class ScriptPlayer;

/// The game's view inside a drawable of `w` x `h` pixels: the whole of it when its aspect
/// is between 4:3 and 21:9, otherwise the largest centred part that is.
Viewport FitViewport(int w, int h);

/// The assets folder: `given` when not empty, else the first "assets" folder holding a
/// build.json found in the working directory or above the program's own folder.
std::filesystem::path FindAssets(const std::string& given);

/// The assets folder of a scene file given by path: the nearest folder above it that holds
/// a build.json; empty when there is none.
std::filesystem::path AssetsOfSceneFile(const std::filesystem::path& file);

class SdlApp {
 public:
  explicit SdlApp(LaunchOptions options);
  ~SdlApp();
  SdlApp(const SdlApp&) = delete;
  SdlApp& operator=(const SdlApp&) = delete;

  /// Starts SDL, opens the window (offscreen with a software renderer when a screenshot is
  /// asked for), sound and services, and loads the first scene. False with `error` set
  /// when there is nothing to draw on.
  bool Init(std::string& error);
  /// Runs frames until the window is closed, the game quits, the screenshot is saved or the
  /// frame budget is spent. Returns the process exit status.
  int Run();

  /// One frame of `dt` seconds: events, the game's step, drawing; presents unless the
  /// frame looks the same as the one on screen. Returns true when it presented.
  bool Frame(float dt);
  /// The pixels of the frame drawn last (RGBA32); the caller frees it. Null on failure.
  SDL_Surface* Capture();
  /// The pixels of the render target as they are, without drawing (RGBA32; the caller
  /// frees it). With the software renderer that is the frame presented last.
  SDL_Surface* ReadFrame();
  /// Asks the loop to end after this frame (the device service's quit).
  void Quit() { quit_ = true; }

  World& world() { return *world_; }
  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Window* window() const { return window_; }
  Viewport viewport() const { return viewport_; }
  SceneDrawer& drawer() { return *drawer_; }
  bool vsync() const { return pacer_.vsync(); }

 private:
  void HandleEvent(const SDL_Event& e);
  void UpdateViewport();
  void SetPaused(bool paused);
  void ToggleFullscreen();
  /// Picks the font texts are drawn with when they name none (or theirs cannot be read):
  /// the game's own, else another in its fonts folder; each that cannot be read is an
  /// error line that names it.
  void ChooseFont();
  bool LoadFirstScene(std::string& error);
  /// Keeps the longest frame and logs the time of each frame that switched scenes.
  void NoteFrameTime(double seconds);
  /// Feeds this frame's part of the scripted drag (--drag) to the input.
  void PlayDrag(float dt);
  /// Plays what the script (--script) has due at this frame; a failure ends the run.
  void PlayScript();

  LaunchOptions options_;
  std::filesystem::path assets_;
  std::unique_ptr<World> world_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneDrawer> drawer_;
  std::shared_ptr<MixerAudio> audio_;
  std::unique_ptr<SdlInput> input_;
  FramePacer pacer_;
  Viewport viewport_;
  bool sdlStarted_ = false;
  bool imgStarted_ = false;
  bool quit_ = false;
  bool paused_ = false;
  bool minimised_ = false;
  bool redraw_ = true;      // the next frame is drawn even if it looks the same
  bool drawnOnce_ = false;  // a frame was drawn into the back buffer
  uint64_t shownHash_ = 0;
  int presented_ = 0;
  int framesRun_ = 0;
  std::string switchedTo_;  // the scene loaded during the frame being run
  bool switchHeld_ = false;  // the frame run last loaded a scene and did not draw it
  double switchSeconds_ = 0;
  double longestFrame_ = 0;
  int longestFrameAt_ = 0;
  int slowFrames_ = 0;
  double longestPlayFrame_ = 0;  // after the set-up frames (the first scene's raster)
  int dragState_ = 0;  // 0 not pressed yet, 1 held, 2 released
  float dragTime_ = 0;
  std::unique_ptr<ScriptPlayer> script_;
  bool scriptFailed_ = false;
  int framesStarted_ = 0;  // calls of Frame
};

}  // namespace pt
