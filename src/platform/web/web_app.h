// The game in a web page, around a World: SDL2 built for the browser draws into the page's
// canvas with the software renderer and plays the sound; the frame loop runs on the
// browser's animation frames and never blocks (a still scene is ticked at a slower beat
// by a timer instead); the page's touches, mouse, back gesture, visibility and orientation
// come in through the functions the page calls (see playtown_web.cpp and page/pre.js).
// Preferences live in the browser's storage (IndexedDB under /prefs) and are written back
// after every save. With no shared memory the pictures of a frame are rasterised on this
// thread, a slice per frame, and the frame before stays on screen until they are all made.
//   static WebApp app(options);  if (app.Init(error)) app.Start();
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/geometry_buffer.h"
#include "platform/sdl/launch_options.h"

namespace pt {

class SceneDrawer;
class MixerAudio;
class WebInput;
class WebDevice;
class WebAudioBackend;

class WebApp {
 public:
  /// Why the game is paused: the page is hidden, or the device is held upright.
  enum PauseReason : unsigned { kHidden = 1, kPortrait = 2 };
  /// Where the preferences are kept: a folder the page keeps in IndexedDB.
  static constexpr const char* kPrefsFile = "/prefs/preferences.json";
  /// Seconds of rasterising per frame when pictures are made on this thread, at most.
  static constexpr double kRasterBudget = 0.020;
  /// What a frame's step and rasterising together should stay under (seconds): after a
  /// long step (a room's behaviours starting) the pictures get what is left, and wait
  /// for the next frames.
  static constexpr double kFrameGoal = 0.035;
  /// A frame that changed at most this share of the view, with no finger down and no
  /// touch for kQuietAfter seconds, counts as still: a room whose only motion is ambient
  /// (steam rising) is ticked at the still beat, as one where nothing moves.
  static constexpr double kQuietShare = 0.02;
  static constexpr double kQuietAfter = 2.0;
  /// The still beat's period (seconds): a timer, not the animation frames.
  static constexpr double kStillBeat = 0.1;

  explicit WebApp(LaunchOptions options);
  ~WebApp();
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;

  /// Opens the canvas, sound and services, and loads the first scene.
  bool Init(std::string& error);
  /// Hands the loop to the browser; returns at once.
  void Start();
  /// One frame, as the browser calls it.
  void Tick();

  // ---- from the page ----
  /// phase 0 down, 1 move, 2 up, 3 canceled, 4 hover (mouse moved, no button);
  /// `id` the touch's identifier or WebInput::kMouse; CSS pixels from the canvas's corner.
  void Pointer(int phase, int id, float x, float y);
  /// A mouse button other than the primary one went down or up.
  void OtherButton(int button, bool down);
  /// The back key, as pressed and released (the browser's back gesture or Escape).
  void Back();
  void SetPaused(PauseReason reason, bool on);
  /// Answers a test question: "dump PATH [tree]", "state NAME", "where PATH|X Y",
  /// "pixel X Y", "scene", "frames", "pref KEY", "sound FILE" (whether a sound of the
  /// assets is heard), "save" (writes pending preferences); JSON.
  std::string Probe(const std::string& question);

  World& world() { return *world_; }

 private:
  bool Frame(float dt);
  /// Puts what the frame drew onto the canvas.
  void Present();
  void UpdateViewport();
  void Wake();
  void NoteFrameTime(double seconds);
  void SyncPrefsIfWritten();

  LaunchOptions options_;
  std::unique_ptr<World> world_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SceneDrawer> drawer_;
  std::shared_ptr<MixerAudio> audio_;
  std::unique_ptr<WebInput> input_;
  WebDevice* device_ = nullptr;       // owned by the world's Device service
  WebAudioBackend* sound_ = nullptr;  // owned by the world's Audio service
  FramePacer pacer_;
  Viewport viewport_;
  unsigned paused_ = 0;
  bool started_ = false;
  bool slowBeat_ = false;
  bool redraw_ = true;
  bool switchHeld_ = false;
  std::string switchedTo_;
  std::string scene_;
  int presented_ = 0;
  int framesRun_ = 0;
  int heldFrames_ = 0;   // frames not shown while their pictures were being made
  int quietFrames_ = 0;  // presented frames that counted as still
  long drawnArea_ = 0;   // pixels the frame presented last put on the canvas
  double lastTouch_ = -1e9;
  std::vector<int> presentRects_;
  double stepSeconds_ = 0, buildSeconds_ = 0, drawSeconds_ = 0;             // of the frame run last
  double stepTotal_ = 0, buildTotal_ = 0, drawTotal_ = 0, frameTotal_ = 0;  // of all frames
  double longestFrame_ = 0;
  std::string longestFrameScene_;
  int slowFrames_ = 0;
  double lastPrefsStamp_ = -1;
};

}  // namespace pt
