#include "platform/sdl/sdl_app.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <thread>
#include <tuple>

#include "platform/ads/demo_ad_network.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/safe_file.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/render/screen.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/script_player.h"
#include "platform/sdl/sdl_audio_backend.h"
#include "platform/sdl/sdl_device.h"
#include "platform/sdl/sdl_input.h"

namespace pt {
namespace {

// Frames of the start left out of the processor time that --frames prints.
constexpr int kSetUpFrames = 2;

constexpr float kMinAspect = 4.0f / 3.0f;
constexpr float kMaxAspect = 21.0f / 9.0f;

double Now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

bool VideoDriverChosen() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return driver && *driver;
}

// The display the environment names, for messages: "the display DISPLAY=':9'".
std::string DisplayNamed() {
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  std::string s;
  if (x && *x) s = "DISPLAY='" + std::string(x) + "'";
  if (w && *w) s += (s.empty() ? "" : " and ") + std::string("WAYLAND_DISPLAY='") + w + "'";
  return "the display " + s;
}

bool HasDisplay() {
  if (VideoDriverChosen()) return true;  // the user chose one; let SDL judge it
  const char* x = std::getenv("DISPLAY");
  const char* w = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (w && *w);
}

/// False when the machine plainly has no graphics device (no DRI or NVIDIA device node on
/// Linux): OpenGL could only be emulated, so it is not even tried. True elsewhere, or when
/// the user picked a renderer other than software with SDL_RENDER_DRIVER.
bool MayHaveGraphicsHardware() {
#ifdef __linux__
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  // Software chosen: the renderer made for it straight away skips probing OpenGL.
  if (chosen && *chosen) return SDL_strcasecmp(chosen, "software") != 0;
  std::error_code ec;
  return std::filesystem::exists("/dev/dri", ec) || std::filesystem::exists("/dev/nvidiactl", ec);
#else
  return true;
#endif
}

/// The name of the OpenGL implementation behind `renderer` when it is a software one
/// (Mesa's llvmpipe, softpipe or swrast); empty for real graphics hardware, for renderers
/// that are not OpenGL, and when the user picked a renderer with SDL_RENDER_DRIVER.
std::string SoftwareOpenGl(SDL_Renderer* renderer) {
  const char* chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if (chosen && *chosen) return {};
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name ||
      (std::strcmp(info.name, "opengl") != 0 && std::strcmp(info.name, "opengles2") != 0))
    return {};
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
  if (!name) return {};
  std::string gl(reinterpret_cast<const char*>(name));
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (gl.find(soft) != std::string::npos) return gl;
  return {};
}

}  // namespace

Viewport FitViewport(int w, int h) {
  Viewport v{0, 0, std::max(w, 1), std::max(h, 1)};
  float aspect = static_cast<float>(v.w) / static_cast<float>(v.h);
  if (aspect > kMaxAspect) {
    v.w = static_cast<int>(std::lround(v.h * kMaxAspect));
    v.x = (w - v.w) / 2;
  } else if (aspect < kMinAspect) {
    v.h = static_cast<int>(std::lround(v.w / kMinAspect));
    v.y = (h - v.h) / 2;
  }
  return v;
}

std::filesystem::path FindAssets(const std::string& given) {
  namespace fs = std::filesystem;
  if (!given.empty()) return given;
  std::error_code ec;
  if (fs::exists("assets/build.json", ec)) return fs::absolute("assets", ec);
  if (char* base = SDL_GetBasePath()) {
    fs::path p = base;
    SDL_free(base);
    // build/<preset>/bin/ lies three levels below the source tree.
    for (int i = 0; i < 5 && !p.empty(); ++i) {
      if (fs::exists(p / "assets" / "build.json", ec)) return p / "assets";
      if (p == p.parent_path()) break;
      p = p.parent_path();
    }
  }
  return "assets";
}

std::filesystem::path AssetsOfSceneFile(const std::filesystem::path& file) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::absolute(file, ec).parent_path();
  for (int i = 0; i < 8 && !p.empty(); ++i) {
    if (fs::exists(p / "build.json", ec)) return p;
    if (p == p.parent_path()) break;
    p = p.parent_path();
  }
  return {};
}

SdlApp::SdlApp(LaunchOptions options) : options_(std::move(options)) {
  if (!options_.screenshotFile.empty()) options_.offscreen = true;
  // An offscreen run (a screenshot, a test) is silent.
  if (options_.offscreen) options_.mute = true;
}

SdlApp::~SdlApp() {
  // The world goes first: its components may still talk to sound and textures.
  world_.reset();
  input_.reset();
  audio_.reset();
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (imgStarted_) IMG_Quit();
  if (sdlStarted_) SDL_Quit();
}

bool SdlApp::Init(std::string& error) {
  bool offscreen = options_.offscreen;
  if (offscreen) {
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
  } else if (!HasDisplay()) {
    error = "no display";
    return false;
  }
  SDL_SetMainReady();
  // Touches come as finger events; the mouse events SDL makes from them are dropped by the
  // input translation, and no touch events are made from the mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "0");
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return false;
  }
  sdlStarted_ = true;
  // Without a driver asked for, SDL falls back to one that draws nowhere when the display
  // named cannot be opened: the game would run unseen until killed.
  if (const char* driver = SDL_GetCurrentVideoDriver();
      !offscreen && !VideoDriverChosen() && driver &&
      (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0)) {
    error = "no display: " + DisplayNamed() + " cannot be opened";
    return false;
  }
  imgStarted_ = (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) != 0;

  // Hidden until its renderer is settled: a window may be made again for another one.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  auto openWindow = [&] {
    window_ = SDL_CreateWindow("Playtown", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options_.windowWidth, options_.windowHeight, flags);
    if (window_) SDL_SetWindowMinimumSize(window_, 320, 240);
    return window_ != nullptr;
  };
  if (!openWindow()) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  if (!offscreen && MayHaveGraphicsHardware()) {
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
      LogInfo(std::string("No accelerated renderer, drawing in software: ") + SDL_GetError());
    } else if (std::string gl = SoftwareOpenGl(renderer_); !gl.empty()) {
      // OpenGL emulated on the processor (a virtual display, no graphics driver) costs far
      // more memory and time than SDL's own software renderer: use that one instead, in a
      // window without OpenGL so that the emulation is unloaded.
      LogInfo("OpenGL is emulated here (" + gl + "), drawing with the software renderer");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      SDL_DestroyWindow(window_);
      if (!openWindow()) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
      }
    }
  }
  if (!renderer_) {
    // Software drawing goes straight to the window's framebuffer (X11 shared memory):
    // probing OpenGL for a faster one only costs start-up time.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (renderer_) SDL_ShowWindow(window_);
  if (!renderer_) {
    error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer_, &info);
  // The software renderer may claim vsync, but its present into the window never waits.
  pacer_.SetVsync(!offscreen && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 &&
                  (info.flags & SDL_RENDERER_SOFTWARE) == 0);
  LogInfo(std::string("Drawing with the ") + (info.name ? info.name : "unknown") + " renderer" +
          (pacer_.vsync() ? ", paced by vsync" : ", paced at 60 frames per second"));
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

  assets_ = FindAssets(options_.assets);
  if (std::error_code dirError; !std::filesystem::is_directory(assets_, dirError)) {
    error = "no assets folder at " + assets_.string();
    return false;
  }
  // A scene file outside the game's assets brings its own assets folder (test fixtures).
  std::error_code ec;
  if (options_.assets.empty() && !options_.scene.empty() &&
      std::filesystem::is_regular_file(options_.scene, ec)) {
    std::filesystem::path own = AssetsOfSceneFile(options_.scene);
    if (!own.empty()) assets_ = own;
  }
  if (!options_.scriptFile.empty()) {
    script_ = std::make_unique<ScriptPlayer>();
    if (!script_->Read(options_.scriptFile, error)) return false;
  }
  world_ = std::make_unique<World>();
  world_->Get<AssetCache>().SetRoot(assets_);
  drawer_ = std::make_unique<SceneDrawer>(renderer_, assets_);
  ChooseFont();
  audio_ = std::make_shared<MixerAudio>(options_.mute);
  world_->Get<Audio>().SetBackend(std::make_unique<SdlAudioBackend>(audio_));
  input_ = std::make_unique<SdlInput>(world_->Get<Input>());
  auto device = std::make_unique<SdlDevice>([this] { quit_ = true; });
  device->KeepScreenAwake(true);
  world_->Get<Device>().Install(std::move(device));
  // Test ads drawn by the game itself; a real network would be installed here instead.
  InstallDemoAdNetworks(*world_, {.offline = options_.noAds});
  // A screenshot run leaves the player's saved settings alone.
  if (!offscreen) {
    if (char* dir = SDL_GetPrefPath("", "playtown")) {
      world_->Get<Preferences>().SetFile(std::string(dir) + "preferences.json");
      SDL_free(dir);
    } else {
      LogError(std::string("no folder for the preferences, they last this run only: ") +
               SDL_GetError());
    }
  }
  UpdateViewport();
  world_->Get<SceneManager>().sceneLoaded.Subscribe(
      [this](const SceneInfo& scene) { switchedTo_ = scene.name; });
  bool ok = LoadFirstScene(error);
  switchedTo_.clear();  // the first scene is part of the start, not a switch
  return ok;
}

void SdlApp::ChooseFont() {
  namespace fs = std::filesystem;
  // The game's own font first, then any other in the same folder; the font that comes with
  // the program only when no assets folder was given (a scene file's folder is used).
  std::vector<fs::path> candidates{assets_ / TextCache::kDefaultFont};
  std::error_code ec;
  std::vector<fs::path> others;
  for (fs::directory_iterator it(assets_ / "fonts", ec), end; !ec && it != end; it.increment(ec)) {
    std::string ext = it->path().extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((ext == ".ttf" || ext == ".otf" || ext == ".ttc") && it->path() != candidates[0])
      others.push_back(it->path());
  }
  std::sort(others.begin(), others.end());
  candidates.insert(candidates.end(), others.begin(), others.end());
  if (options_.assets.empty()) {
    fs::path own = FindAssets("") / TextCache::kDefaultFont;
    if (fs::weakly_canonical(own, ec) != fs::weakly_canonical(candidates[0], ec))
      candidates.push_back(own);
  }
  std::vector<std::string> faults;
  bool missing = false;  // the game's own font is not there (the others were found)
  for (const fs::path& font : candidates) {
    std::string why;
    if (!fs::is_regular_file(font, ec)) {
      if (font == candidates[0]) faults.push_back(font.string() + ": no such font file");
      missing = missing || font == candidates[0];
      continue;
    }
    if (!ResolvesInside(assets_, font) && options_.assets.size()) {
      faults.push_back(font.string() + ": leads out of the assets folder");
      continue;
    }
    if (!drawer_->texts().CanOpen(font, why)) {
      faults.push_back(font.string() + ": cannot read the font: " + why);
      continue;
    }
    // A scene file's folder without fonts uses the program's: said, but no fault.
    bool quiet = missing && faults.size() == 1 && options_.assets.empty();
    for (const std::string& f : faults) {
      if (quiet)
        LogInfo(f + "; texts use " + font.string());
      else
        LogError(f + "; texts use " + font.string());
    }
    drawer_->texts().SetDefaultFont(font);
    return;
  }
  for (const std::string& f : faults) LogError(f);
  LogError("no font to draw texts with in " + (assets_ / "fonts").string() +
           "; texts cannot be drawn");
  drawer_->texts().SetDefaultFont({});
}

bool SdlApp::LoadFirstScene(std::string& error) {
  auto& scenes = world_->Get<SceneManager>();
  const std::string& want = options_.scene;
  std::error_code ec;
  bool ok = false;
  if (want.empty()) {
    if (scenes.buildList().empty()) {
      // An empty window that cannot be left would be all there is.
      error = (assets_ / "build.json").string() + ": no scenes to start with";
      return false;
    }
    ok = scenes.LoadSceneNow(0);
  } else if (int index = 0;
             std::all_of(want.begin(), want.end(), ::isdigit) &&
             std::from_chars(want.data(), want.data() + want.size(), index).ec == std::errc{}) {
    ok = scenes.LoadSceneNow(index);
  } else if (scenes.BuildIndexOf(want) >= 0) {
    ok = scenes.LoadSceneNow(want);
  } else if (std::filesystem::is_regular_file(want, ec)) {
    ok = scenes.LoadSceneFileNow(std::filesystem::absolute(want, ec));  // errors are logged
  } else {
    error = "no scene '" + want + "': neither a name in " + (assets_ / "build.json").string() +
            " nor a scene file";
    return false;
  }
  if (!ok) error = "cannot start in the scene '" + (want.empty() ? std::string("0") : want) + "'";
  return ok;
}

void SdlApp::UpdateViewport() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  Viewport v = FitViewport(w, h);
  if (v.x != viewport_.x || v.y != viewport_.y || v.w != viewport_.w || v.h != viewport_.h)
    redraw_ = true;
  viewport_ = v;
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  input_->SetGeometry(ww, wh, w, h, v);
  world_->Get<Screen>().SetSize(v.w, v.h);
}

void SdlApp::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  // A press held when the window lost the focus never sees its release.
  if (paused) input_->Reset();
  world_->SetAppPaused(paused);  // the preference store writes what is pending
}

void SdlApp::ToggleFullscreen() {
  bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = true;
}

void SdlApp::HandleEvent(const SDL_Event& e) {
  if (input_->Handle(e)) return;
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetPaused(true);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetPaused(false);
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          minimised_ = true;
          SetPaused(true);
          if (audio_) audio_->SetPaused(true);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          if (minimised_ && audio_) audio_->SetPaused(false);
          minimised_ = false;
          redraw_ = true;
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          redraw_ = true;
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
      break;
    default:
      break;
  }
}

void SdlApp::PlayDrag(float dt) {
  const ScriptedDrag& d = options_.drag;
  if (dragState_ == 2) return;
  SDL_Event e{};
  auto at = [](Vec2 p) {
    return std::make_pair(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
  };
  if (dragState_ == 0) {
    // The first frame only starts the clock; the press comes with the second at the earliest.
    if (presented_ == 0) return;
    dragTime_ += dt;
    if (dragTime_ + 1e-6f < d.delay) return;
    dragTime_ = 0;
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    std::tie(e.button.x, e.button.y) = at(d.from);
    input_->Handle(e);
    dragState_ = 1;
    return;
  }
  dragTime_ += dt;
  Vec2 p = d.At(dragTime_);
  if (dragTime_ >= d.seconds) {
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_RELEASED;
    std::tie(e.button.x, e.button.y) = at(p);
    dragState_ = 2;
  } else {
    e.type = SDL_MOUSEMOTION;
    e.motion.state = SDL_BUTTON_LMASK;
    std::tie(e.motion.x, e.motion.y) = at(p);
  }
  input_->Handle(e);
}

void SdlApp::PlayScript() {
  ScriptPlayer::Host host{*world_, [this](const SDL_Event& e) { HandleEvent(e); },
                          [this](Vec2 p) { return input_->ToWindow(p); },
                          [this](int w, int h) {
                            SDL_SetWindowSize(window_, w, h);
                            redraw_ = true;
                          }};
  std::string error;
  if (!script_->BeginFrame(host, error)) {
    LogError(error);
    scriptFailed_ = true;
    quit_ = true;
  }
}

bool SdlApp::Frame(float dt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (options_.drag.on) PlayDrag(dt);
  // As the drag: the first frame only starts the clock.
  if (script_ && !scriptFailed_ && framesStarted_ > 0) PlayScript();
  ++framesStarted_;
  if (minimised_) return false;
  UpdateViewport();
  world_->Step(dt);
  if (!switchedTo_.empty() && !switchHeld_ && options_.screenshotFile.empty()) {
    // A frame that loaded a scene is not drawn as well: the window keeps the last picture
    // of the scene before, and the next frame rasterises and draws the new one, so that no
    // frame carries both the load and the rasterising.
    switchHeld_ = true;
    return false;
  }
  switchHeld_ = false;
  drawer_->Build(*world_, viewport_, world_->time().unscaledTime);
  // Only what changed is drawn again, unless the window asked for all of it.
  if (!drawer_->DrawChanges(redraw_)) return false;
  SDL_RenderPresent(renderer_);
  redraw_ = false;
  ++presented_;
  return true;
}

SDL_Surface* SdlApp::Capture() {
  // Drawn again into the back buffer: what a present leaves there is undefined. A frame
  // that loaded a scene did not build it yet.
  if (switchHeld_) drawer_->Build(*world_, viewport_, world_->time().unscaledTime);
  drawer_->Draw();
  return ReadFrame();
}

SDL_Surface* SdlApp::ReadFrame() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

void SdlApp::NoteFrameTime(double seconds) {
  // The frame that switched scenes read and built the new one, and the next rasterised and
  // drew it (sleep between them not counted).
  if (!switchedTo_.empty()) {
    switchSeconds_ += seconds;
    if (!switchHeld_) {
      LogInfo("Switched to " + switchedTo_ + " in " +
              std::to_string(std::lround(switchSeconds_ * 1000)) +
              " ms (load, build, rasterise, first frame)");
      switchedTo_.clear();
      switchSeconds_ = 0;
    }
  }
  if (framesRun_ == 0) return;  // the first frame starts the program
  if (seconds > 0.05) ++slowFrames_;
  if (framesRun_ >= kSetUpFrames) longestPlayFrame_ = std::max(longestPlayFrame_, seconds);
  if (seconds > longestFrame_) {
    longestFrame_ = seconds;
    longestFrameAt_ = framesRun_ + 1;
  }
}

int SdlApp::Run() {
  if (!options_.screenshotFile.empty()) {
    // Fixed steps: the picture at N seconds is the same on every machine and run.
    // The first frame starts the clock (a zero step); N more make N/60 seconds.
    int steps = static_cast<int>(std::lround(options_.screenshotAfter * 60.0f));
    Frame(0.0f);
    // A script's frames first; --after counts from its end.
    while (script_ && !script_->done() && !quit_) Frame(1.0f / 60.0f);
    for (int i = 0; i < steps && !quit_; ++i) Frame(1.0f / 60.0f);
    if (scriptFailed_) return 2;
    SDL_Surface* s = Capture();
    if (!s) {
      LogError(std::string("cannot read the frame: ") + SDL_GetError());
      return 1;
    }
    int rc = IMG_SavePNG(s, options_.screenshotFile.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
      LogError(options_.screenshotFile + ": cannot save the screenshot: " + IMG_GetError());
      return 1;
    }
    LogInfo("Saved the screenshot " + options_.screenshotFile);
    return 0;
  }
  // Processor time is counted from the end of the second frame: the first loads the scene
  // and shows its curtain, the second rasterises what the lifting curtain shows. What is
  // left is the cost of playing.
  std::clock_t cpuStart = 0;
  double wallStart = 0;
  while (!quit_) {
    if (minimised_) {
      // Nothing is drawn or stepped in the background; wake on the next event.
      SDL_WaitEventTimeout(nullptr, 200);
    }
    float dt = pacer_.BeginFrame(Now());
    double frameStart = Now();
    bool presented = Frame(dt);
    NoteFrameTime(Now() - frameStart);
    ++framesRun_;
    if (framesRun_ == kSetUpFrames) {
      cpuStart = std::clock();
      wallStart = Now();
    }
    if (options_.frames > 0 && framesRun_ >= options_.frames) break;
    double sleep = pacer_.EndFrame(Now(), presented);
    if (sleep > 0 && pacer_.idle()) {
      // A still scene waits for input instead, and a touch wakes it within a normal beat.
      int ms = static_cast<int>(std::ceil(sleep * 1000));
      if (SDL_WaitEventTimeout(nullptr, ms) == 1)
        sleep = pacer_.earliestNext() - Now();
      else
        sleep = 0;
    }
    if (sleep > 0) std::this_thread::sleep_for(std::chrono::duration<double>(sleep));
  }
  if (framesRun_ > 1)
    LogInfo("Longest frame after the first: " + std::to_string(std::lround(longestFrame_ * 1000)) +
            " ms (frame " + std::to_string(longestFrameAt_) + ", " + std::to_string(slowFrames_) +
            " over 50 ms); after the first " + std::to_string(kSetUpFrames) + ": " +
            std::to_string(std::lround(longestPlayFrame_ * 1000)) + " ms");
  if (scriptFailed_) return 2;
  if (options_.frames > kSetUpFrames && framesRun_ > kSetUpFrames) {
    double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    double wall = Now() - wallStart;
    int frames = framesRun_ - kSetUpFrames;
    std::printf(
        "%d frames in %.2f s: %.3f ms of processor time per frame, %.1f %% of one core"
        " (%d presented)\n",
        frames, wall, cpu * 1000.0 / frames, wall > 0 ? cpu / wall * 100.0 : 0.0, presented_);
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace pt
