#include "platform/web/web_app.h"

#include <SDL_image.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/ads/demo_ad_network.h"
#include "platform/assets/asset_cache.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/reflect.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/prefs/preferences.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "platform/scenes/dump.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sim/sim_runner.h"
#include "platform/ui/rect_transform.h"
#include "platform/web/web_audio_backend.h"
#include "platform/web/web_device.h"
#include "platform/web/web_input.h"

namespace pt {
namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kAssets = "/assets";

// clang-format off
EM_JS(void, pt_page_scene, (const char* name), {
  if (Module.ptScene) Module.ptScene(UTF8ToString(name));
});
EM_JS(void, pt_page_first_frame, (), {
  if (Module.ptFirstFrame) Module.ptFirstFrame();
});
EM_JS(void, pt_page_sync_prefs, (), {
  if (Module.ptSyncPrefs) Module.ptSyncPrefs();
});
EM_JS(void, pt_page_log, (int error, const char* line), {
  var text = 'playtown: ' + UTF8ToString(line);
  if (error) console.error(text); else console.log(text);
  if (Module.ptLog) Module.ptLog(error, text);
});
EM_JS(void, pt_page_size, (double* out), {
  // The canvas fills the page (page.css): the page's size in CSS pixels and its pixel ratio.
  HEAPF64[out >> 3] = window.innerWidth;
  HEAPF64[(out >> 3) + 1] = window.innerHeight;
  HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
});
// Puts the rectangles of the frame that were drawn again onto the canvas (x0, y0, x1, y1
// each, pixels from the top left), or the whole frame; SDL's own present copies every pixel
// of every frame.
EM_JS(void, pt_present, (const unsigned char* pixels, int w, int h, int pitch, const int* rects,
                         int count), {
  var P = Module.ptPresent || (Module.ptPresent = {});
  var canvas = Module.canvas;
  if (P.canvas !== canvas) {
    P.canvas = canvas;
    P.ctx = canvas.getContext('2d');
    P.image = null;
  }
  if (!P.image || P.image.width !== w || P.image.height !== h) {
    P.image = P.ctx.createImageData(w, h);
    P.u32 = new Uint32Array(P.image.data.buffer);
    count = 0;
  }
  var src = HEAPU32, dst = P.u32, stride = pitch >> 2, base = pixels >> 2;
  function copy(x0, y0, x1, y1) {
    x0 = Math.max(0, x0); y0 = Math.max(0, y0); x1 = Math.min(w, x1); y1 = Math.min(h, y1);
    if (x1 <= x0 || y1 <= y0) return;
    for (var y = y0; y < y1; ++y) {
      var s = base + y * stride, d = y * w;
      dst.set(src.subarray(s + x0, s + x1), d + x0);
      // The canvas shows what it is given: every pixel opaque.
      for (var i = d + x0, e = d + x1; i < e; ++i) dst[i] |= 0xff000000;
    }
    P.ctx.putImageData(P.image, 0, 0, x0, y0, x1 - x0, y1 - y0);
  }
  if (count <= 0) {
    copy(0, 0, w, h);
    return;
  }
  for (var k = 0; k < count; ++k) {
    var r = (rects >> 2) + 4 * k;
    copy(HEAP32[r], HEAP32[r + 1], HEAP32[r + 2], HEAP32[r + 3]);
  }
});
// clang-format on

// The most pixels drawn in software: a large tablet at its full pixel ratio would cost
// more than a frame's time.
constexpr double kMaxPixels = 1920.0 * 1080.0;

/// The canvas's size in pixels for a page of `cssW` x `cssH` at pixel ratio `ratio`.
void CanvasPixels(double cssW, double cssH, double ratio, int& w, int& h) {
  double r = std::max(ratio, 0.25);
  double area = cssW * cssH * r * r;
  if (area > kMaxPixels) r *= std::sqrt(kMaxPixels / area);
  w = std::max(1, static_cast<int>(std::lround(cssW * r)));
  h = std::max(1, static_cast<int>(std::lround(cssH * r)));
}

double NowSeconds() {
  return emscripten_get_now() / 1000.0;
}

// The page's own handlers take the pointer, keys and visibility (pre.js); SDL keeps the
// canvas's size and the sound.
void DetachSdlInput() {
  emscripten_set_mousemove_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_mousedown_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, nullptr, 0, nullptr);
  emscripten_set_mouseenter_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_mouseleave_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_wheel_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, 0, nullptr);
  emscripten_set_touchstart_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchend_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchmove_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_keydown_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_keyup_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_keypress_callback(kCanvas, nullptr, 0, nullptr);
  emscripten_set_visibilitychange_callback(nullptr, 0, nullptr);
  emscripten_set_beforeunload_callback(nullptr, nullptr);
}

// The preferences file's identity: every atomic write makes a new file.
double PrefsStamp() {
  struct stat st {};
  if (::stat(WebApp::kPrefsFile, &st) != 0) return 0;
  return static_cast<double>(st.st_ino) * 1e6 + static_cast<double>(st.st_mtime) +
         static_cast<double>(st.st_size) * 1e-3;
}

}  // namespace

WebApp::WebApp(LaunchOptions options) : options_(std::move(options)) {}

WebApp::~WebApp() {
  world_.reset();
  input_.reset();
  audio_.reset();
  drawer_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
}

bool WebApp::Init(std::string& error) {
  SetLogSink([](LogLevel level, std::string_view line) {
    std::string text(line);
    pt_page_log(level == LogLevel::Error ? 1 : 0, text.c_str());
  });
  SDL_SetMainReady();
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, kCanvas);
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL: ") + SDL_GetError();
    return false;
  }
  IMG_Init(IMG_INIT_PNG);
  // The window's size is the canvas's in pixels, set by UpdateViewport from the page's
  // size and pixel ratio (SDL's framebuffer in the browser knows no pixel ratio).
  double page[3];
  pt_page_size(page);
  int w = 0, h = 0;
  CanvasPixels(page[0], page[1], page[2], w, h);
  window_ = SDL_CreateWindow("Playtown", 0, 0, w, h, 0);
  if (!window_) {
    error = std::string("cannot use the canvas: ") + SDL_GetError();
    return false;
  }
  DetachSdlInput();
  // Software drawing, as on a desktop without graphics hardware: its frame keeps its
  // pixels, so a frame that changed a little is drawn again only where it changed.
  renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = std::string("cannot draw in the canvas: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  pacer_.SetVsync(true);  // animation frames come at the display's pace

  world_ = std::make_unique<World>();
  world_->Get<AssetCache>().SetRoot(kAssets);
  // The packed assets, unpacked into memory as regular files: resolving each path link by
  // link (tens of milliseconds of a room's load here) would find none.
  world_->Get<AssetCache>().SetRootLinkFree(true);
  drawer_ = std::make_unique<SceneDrawer>(renderer_, kAssets);
  drawer_->texts().SetDefaultFont(std::filesystem::path(kAssets) / TextCache::kDefaultFont);
  // No shared memory here: one thread makes the pictures, a slice per frame.
  drawer_->textures().SetFrameBudget(kRasterBudget);
  audio_ = std::make_shared<MixerAudio>(options_.mute);
  auto sound = std::make_unique<WebAudioBackend>(audio_);
  sound_ = sound.get();
  world_->Get<Audio>().SetBackend(std::move(sound));
  input_ = std::make_unique<WebInput>(world_->Get<Input>());
  auto device = std::make_unique<WebDevice>([this] {
    // A page cannot close itself: quitting goes back to the main menu.
    world_->Get<SceneManager>().LoadScene(0);
  });
  device_ = device.get();
  device->KeepScreenAwake(true);
  world_->Get<Device>().Install(std::move(device));
  InstallDemoAdNetworks(*world_, {.offline = options_.noAds});
  world_->Get<Preferences>().SetFile(kPrefsFile);
  lastPrefsStamp_ = PrefsStamp();
  // Loading may have moved a damaged file aside: the storage is told at once.
  pt_page_sync_prefs();
  UpdateViewport();
  world_->Get<SceneManager>().sceneLoaded.Subscribe([this](const SceneInfo& scene) {
    switchedTo_ = scene.name;
    scene_ = scene.name;
    pt_page_scene(scene.name.c_str());
  });
  auto& scenes = world_->Get<SceneManager>();
  bool ok = options_.scene.empty() ? scenes.LoadSceneNow(0) : scenes.LoadSceneNow(options_.scene);
  switchedTo_.clear();
  if (!ok) error = "cannot start in the scene '" + options_.scene + "'";
  return ok;
}

void WebApp::Start() {
  if (started_) return;
  started_ = true;
  emscripten_set_main_loop_arg([](void* self) { static_cast<WebApp*>(self)->Tick(); }, this, 0,
                               false);
}

void WebApp::UpdateViewport() {
  double page[3];
  pt_page_size(page);
  int want = 0, wantH = 0;
  CanvasPixels(page[0], page[1], page[2], want, wantH);
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (want != ww || wantH != wh) {
    SDL_SetWindowSize(window_, want, wantH);
    redraw_ = true;
  }
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(renderer_, &pw, &ph);
  Viewport v = FitViewport(pw, ph);
  if (v.x != viewport_.x || v.y != viewport_.y || v.w != viewport_.w || v.h != viewport_.h)
    redraw_ = true;
  viewport_ = v;
  input_->SetGeometry(static_cast<float>(page[0]), static_cast<float>(page[1]), pw, ph, v);
  world_->Get<Screen>().SetSize(v.w, v.h);
}

bool WebApp::Frame(float dt) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) redraw_ = true;  // resized, exposed
  }
  UpdateViewport();
  double t0 = NowSeconds();
  world_->Step(dt);
  SyncPrefsIfWritten();
  double t1 = NowSeconds();
  stepSeconds_ = t1 - t0;
  buildSeconds_ = drawSeconds_ = 0;
  if (!switchedTo_.empty() && !switchHeld_) {
    // As on the desktop: the frame that loaded a scene leaves the drawing to the next.
    switchHeld_ = true;
    return false;
  }
  switchHeld_ = false;
  // A long step leaves less time for rasterising in this frame (at least one step of it
  // is made, so that the pictures always come).
  drawer_->textures().SetFrameBudget(std::clamp(kFrameGoal - stepSeconds_, 1e-4, kRasterBudget));
  drawer_->Build(*world_, viewport_, world_->time().unscaledTime);
  double t2 = NowSeconds();
  buildSeconds_ = t2 - t1;
  if (!drawer_->textures().complete()) {
    // Its pictures are still being made: the frame before stays on screen.
    ++heldFrames_;
    return false;
  }
  bool drew = drawer_->DrawChanges(redraw_);
  if (drew) Present();
  drawSeconds_ = NowSeconds() - t2;
  if (!drew) return false;
  redraw_ = false;
  if (presented_++ == 0) pt_page_first_frame();
  return true;
}

void WebApp::Present() {
  // The renderer keeps its drawing queued until a present or a flush.
  SDL_RenderFlush(renderer_);
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  if (!s || s->format->BytesPerPixel != 4) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // Only what was drawn again, unless the whole view was (its bars with it).
  presentRects_.clear();
  const Viewport& v = viewport_;
  bool whole = redraw_;
  drawnArea_ = 0;
  for (const PixelRect& r : drawer_->drawnRects()) {
    if (r.x0 <= v.x && r.y0 <= v.y && r.x1 >= v.x + v.w && r.y1 >= v.y + v.h) whole = true;
    presentRects_.insert(presentRects_.end(), {r.x0, r.y0, r.x1, r.y1});
    drawnArea_ += r.area();
  }
  if (whole) drawnArea_ = static_cast<long>(s->w) * s->h;
  if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
  pt_present(static_cast<const unsigned char*>(s->pixels), s->w, s->h, s->pitch,
             presentRects_.data(), whole ? 0 : static_cast<int>(presentRects_.size() / 4));
  if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
}

void WebApp::Tick() {
  if (paused_) return;
  double begin = NowSeconds();
  float dt = pacer_.BeginFrame(begin);
  bool presented = Frame(dt);
  double end = NowSeconds();
  NoteFrameTime(end - begin);
  ++framesRun_;
  // A browser pays for every frame put on the page far more than for drawing it: a frame
  // that changed only a little, long after the last touch, counts as still.
  bool quiet = presented && input_->fingersDown() == 0 && end - lastTouch_ >= kQuietAfter &&
               static_cast<double>(drawnArea_) <=
                   kQuietShare * static_cast<double>(viewport_.w) * viewport_.h;
  if (quiet) ++quietFrames_;
  // Pictures being made count as change: the scene is not still yet.
  bool busy = (presented && !quiet) || !drawer_->textures().complete() || switchHeld_;
  pacer_.EndFrame(end, busy);
  // A still scene is ticked by a timer at the slower beat; input brings the animation
  // frames back (Wake).
  if (pacer_.idle() != slowBeat_) {
    slowBeat_ = pacer_.idle();
    if (slowBeat_)
      emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                      static_cast<int>(std::lround(kStillBeat * 1000)));
    else
      emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
  }
  if (!switchedTo_.empty() && !switchHeld_) switchedTo_.clear();
}

void WebApp::NoteFrameTime(double seconds) {
  if (framesRun_ == 0) return;  // the first frame starts the game
  stepTotal_ += stepSeconds_;
  buildTotal_ += buildSeconds_;
  drawTotal_ += drawSeconds_;
  frameTotal_ += seconds;
  if (seconds > 0.05) {
    ++slowFrames_;
    const char* what = switchHeld_                ? " (it loaded the scene)"
                       : !switchedTo_.empty()       ? " (the scene's first drawn frame)"
                       : !drawer_->textures().complete() ? " (making pictures)"
                                                         : "";
    auto ms = [](double t) { return std::to_string(std::lround(t * 1000)); };
    LogInfo("A frame of " + ms(seconds) + " ms in " + scene_ + what + ": step " + ms(stepSeconds_) +
            ", build " + ms(buildSeconds_) + ", draw " + ms(drawSeconds_));
  }
  if (seconds > longestFrame_) {
    longestFrame_ = seconds;
    longestFrameScene_ = scene_;
  }
}

void WebApp::Wake() {
  lastTouch_ = NowSeconds();
  if (!slowBeat_) return;
  slowBeat_ = false;
  emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void WebApp::SyncPrefsIfWritten() {
  double stamp = PrefsStamp();
  if (stamp == lastPrefsStamp_) return;
  lastPrefsStamp_ = stamp;
  pt_page_sync_prefs();
}

void WebApp::Pointer(int phase, int id, float x, float y) {
  if (paused_) return;
  switch (phase) {
    case 0:
      input_->Down(id, x, y);
      break;
    case 1:
      input_->Move(id, x, y);
      break;
    case 2:
      input_->Up(id, x, y);
      break;
    case 3:
      input_->Up(id, x, y, true);
      break;
    default:
      input_->Hover(x, y);
      return;
  }
  Wake();
}

void WebApp::OtherButton(int button, bool down) {
  if (paused_ || button < 1 || button > 2) return;
  if (down)
    world_->Get<Input>().FeedMouseButtonDown(button);
  else
    world_->Get<Input>().FeedMouseButtonUp(button);
  Wake();
}

void WebApp::Back() {
  if (paused_) return;
  Input& in = world_->Get<Input>();
  in.FeedBackKeyDown();
  in.FeedBackKeyUp();
  Wake();
}

void WebApp::SetPaused(PauseReason reason, bool on) {
  unsigned was = paused_;
  paused_ = on ? (paused_ | reason) : (paused_ & ~static_cast<unsigned>(reason));
  if ((was != 0) == (paused_ != 0)) return;
  bool pause = paused_ != 0;
  // A press held when the page went away never sees its release.
  if (pause) input_->Reset();
  world_->SetAppPaused(pause);
  if (sound_) sound_->SetPaused(pause);
  if (pause) {
    // A hidden page may be closed without warning: keep what was set.
    world_->Get<Preferences>().Save();
    SyncPrefsIfWritten();
    emscripten_pause_main_loop();
  } else {
    if (device_) device_->PageShown();
    redraw_ = true;
    emscripten_resume_main_loop();
    Wake();
  }
}

std::string WebApp::Probe(const std::string& question) {
  using Json = nlohmann::json;
  std::string q = question;
  std::string word = q.substr(0, q.find(' '));
  std::string rest = q.size() > word.size() ? q.substr(word.size() + 1) : std::string();
  Json out;
  if (word == "dump") {
    bool tree = rest.size() > 5 && rest.ends_with(" tree");
    std::string path = tree ? rest.substr(0, rest.size() - 5) : rest;
    SceneObject* o = FindObjectAt(*world_, path);
    if (!o) return Json{{"error", "no object at '" + path + "'"}}.dump();
    return DumpObject(*o, tree).dump();
  }
  if (word == "state") {
    const StaticFieldInfo* s = registry::FindStatic(rest);
    if (!s) return Json{{"error", "no process-wide value named '" + rest + "'"}}.dump();
    return Json{{"name", s->name}, {"value", StaticValueText(*s)}}.dump();
  }
  if (word == "where") {
    // Where a UI object's centre, an object's position or a world point "X Y" shows on the
    // page, in CSS pixels from the canvas's top left.
    Vec2 screen{};
    float wx = 0, wy = 0;
    Camera* cam = Camera::Main(*world_);
    if (std::sscanf(rest.c_str(), "%f %f", &wx, &wy) == 2) {
      if (!cam) return Json{{"error", "no camera"}}.dump();
      Vec3 p = cam->WorldToScreenPoint({wx, wy, 0});
      screen = {p.x, p.y};
    } else if (SceneObject* o = FindObjectAt(*world_, rest)) {
      if (auto* rect = o->GetComponent<RectTransform>()) {
        screen = rect->PixelRect().center();
      } else if (cam) {
        Vec3 p = cam->WorldToScreenPoint(o->transform().position());
        screen = {p.x, p.y};
      }
    } else {
      return Json{{"error", "no object at '" + rest + "'"}}.dump();
    }
    double page[3];
    pt_page_size(page);
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    double kx = page[0] > 0 ? pw / page[0] : 1, ky = page[1] > 0 ? ph / page[1] : 1;
    return Json{{"x", (viewport_.x + screen.x) / kx},
                {"y", (viewport_.y + viewport_.h - screen.y) / ky}}
        .dump();
  }
  if (word == "pixel") {
    // The frame's pixel at "X Y" (pixels from the top left), as the game drew it (read
    // through the renderer, whatever reached the canvas).
    Uint8 rgba[4] = {};
    SDL_Rect at{0, 0, 1, 1};
    if (std::sscanf(rest.c_str(), "%d %d", &at.x, &at.y) != 2 ||
        SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_RGBA32, rgba, 4) != 0)
      return Json{{"error", "no pixel at '" + rest + "'"}}.dump();
    return Json::array({rgba[0], rgba[1], rgba[2]}).dump();
  }
  if (word == "save") {
    // What a hidden page does: pending preferences written now (then stored by the page).
    bool ok = world_->Get<Preferences>().Save();
    return Json{{"saved", ok}}.dump();
  }
  if (word == "sound") {
    // Whether the sound file at PATH (in the assets) is being heard.
    std::string file = std::string(kAssets) + "/" + rest;
    return Json{{"file", rest}, {"playing", audio_ && audio_->PlayingFile(file)}}.dump();
  }
  if (word == "scene") return Json{{"scene", scene_}, {"presented", presented_}}.dump();
  if (word == "pref") {
    Preferences& p = world_->Get<Preferences>();
    if (!p.HasKey(rest)) return Json{{"key", rest}, {"value", nullptr}}.dump();
    float f = p.GetFloat(rest);
    return Json{{"key", rest}, {"value", f != 0 ? Json(f) : Json(p.GetInt(rest))}}.dump();
  }
  if (word == "frames") {
    int pw = 0, ph = 0;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    return Json{{"frames", framesRun_},
                {"presented", presented_},
                {"held", heldFrames_},
                {"quiet", quietFrames_},
                {"frameMs", frameTotal_ * 1000},
                {"stepMs", stepTotal_ * 1000},
                {"buildMs", buildTotal_ * 1000},
                {"drawMs", drawTotal_ * 1000},
                {"longestMs", longestFrame_ * 1000},
                {"longestIn", longestFrameScene_},
                {"over50", slowFrames_},
                {"still", slowBeat_},
                {"paused", paused_},
                {"pixels", {pw, ph}},
                {"view", {viewport_.x, viewport_.y, viewport_.w, viewport_.h}}}
        .dump();
  }
  return Json{{"error", "unknown question '" + word + "'"}}.dump();
}

}  // namespace pt
