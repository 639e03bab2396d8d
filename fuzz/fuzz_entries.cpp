#include "fuzz_entries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/asset_cache.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences.h"
#include "platform/render/sprite.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_loader.h"
#include "platform/sim/script.h"
#include "play/game_statics.h"

namespace pt::fuzz {
namespace {

namespace fs = std::filesystem;

// A folder of this process's own for the files an input is written to; removed at exit.
struct Scratch {
  fs::path dir;
  fs::path assets;  // a copy of the game's assets, so that scenes find real templates
  Scratch() {
    dir = fs::temp_directory_path() / ("playtown_fuzz_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    assets = dir / "assets";
    fs::copy(fs::path(PLAYTOWN_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
};

Scratch& S() {
  static Scratch s;
  return s;
}

void Write(const fs::path& file, const uint8_t* data, size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The scene loader: the input as a scene file and as a template, read, checked and built,
// then one frame played; then the input as an animation clip and a controller.
std::string Scene(const uint8_t* data, size_t size) {
  fs::path scene = S().assets / "scenes/fuzz.json";
  Write(scene, data, size);
  Write(S().assets / "templates/fuzz.json", data, size);
  std::string broken;
  {
    World world;
    world.Get<AssetCache>().SetRoot(S().assets);
    std::vector<std::string> errors;
    auto prepared = PrepareScene(world.Get<AssetCache>(), scene, errors);
    if (!prepared && errors.empty()) broken = "a scene was refused without an error";
    for (const std::string& e : errors)
      if (e.rfind("scenes/fuzz.json: ", 0) != 0 && e.rfind("templates/", 0) != 0)
        broken = "an error names no file: " + e;
    if (prepared) InstantiateScene(world, *prepared);
    errors.clear();
    auto tpl = PrepareTemplate(world.Get<AssetCache>(), "templates/fuzz.json", errors);
    if (!tpl && errors.empty()) broken = "a template was refused without an error";
    if (tpl) InstantiateScene(world, *tpl);
    world.Step(1 / 60.0f);
    // The input as an animation clip and as a controller: read by the same strict rules.
    AssetCache& assets = world.Get<AssetCache>();
    for (const char* file : {"anims/fuzz.anim.json", "anims/fuzz.controller.json"}) {
      Write(S().assets / file, data, size);
      std::string error;
      bool clip = std::string_view(file).ends_with(".anim.json");
      bool loaded = clip ? assets.Load<AnimationClip>(file, &error) != nullptr
                         : assets.Load<AnimatorController>(file, &error) != nullptr;
      if (!loaded && error.rfind(std::string(file) + ": ", 0) != 0)
        broken = "an animation file was refused without naming it: " + error;
    }
  }
  GameStatics::ResetAll();
  return broken;
}

// The preferences file: whatever it holds, loading gives a usable store, and a store that
// is saved loads back and saves to the very same bytes.
std::string Prefs(const uint8_t* data, size_t size) {
  fs::path file = S().dir / "prefs.json";
  for (auto& e : fs::directory_iterator(S().dir))
    if (e.path().filename().string().rfind("prefs.json", 0) == 0) fs::remove_all(e.path());
  Write(file, data, size);
  std::string first, broken;
  {
    Preferences prefs;
    prefs.SetFile(file.string());
    // A key made of the input's first bytes, UTF-8 or not.
    std::string key(reinterpret_cast<const char*>(data), std::min<size_t>(size, 12));
    prefs.SetInt(key, 7);
    prefs.SetFloat(key + "f", 0.5f);
    if (!prefs.Save()) return "a save failed";
    first = ReadAll(file);
  }
  if (fs::exists(file.string() + ".corrupt")) fs::remove(file.string() + ".corrupt");
  {
    Preferences again;
    again.SetFile(file.string());
    if (fs::exists(file.string() + ".corrupt")) return "a saved file was found damaged";
    if (!again.Save()) return "a save failed";
  }
  if (ReadAll(file) != first) broken = "a saved file does not load back the same";
  return broken;
}

// The asset header readers: the input as a PNG and an SVG sprite, a WAV and an Ogg clip.
std::string AssetHeaders(const uint8_t* data, size_t size) {
  std::string broken;
  for (const char* ext : {".png", ".svg"}) {
    fs::path file = S().dir / (std::string("sprite") + ext);
    Write(file, data, size);
    std::string error;
    auto sprite = LoadSprite(file, error);
    if (!sprite && error.empty()) broken = std::string(ext) + ": refused without an error";
    if (sprite && (sprite->width < 1 || sprite->height < 1 || sprite->width > 65536 ||
                   sprite->height > 65536))
      broken = std::string(ext) + ": a sprite of " + std::to_string(sprite->width) + " x " +
               std::to_string(sprite->height) + " px was accepted";
  }
  for (const char* ext : {".wav", ".ogg"}) {
    fs::path file = S().dir / (std::string("clip") + ext);
    Write(file, data, size);
    std::string error;
    auto clip = ReadAudioClip(file, error);
    if (!clip && error.empty()) broken = std::string(ext) + ": refused without an error";
    if (clip &&
        (clip->channels < 1 || clip->frequency < 1 || clip->samples < 0 || !(clip->length >= 0)))
      broken = std::string(ext) + ": a clip with an impossible layout was accepted";
  }
  return broken;
}

// The simulator's script reader.
std::string SimScript(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<ScriptCommand> commands;
  std::string error;
  bool ok = ParseScript(text, "fuzz.sim", commands, error);
  if (!ok && error.rfind("fuzz.sim:", 0) != 0) return "an error names no line: " + error;
  for (const ScriptCommand& c : commands) {
    if (c.name.empty() || c.line < 1) return "a command without a name or line";
    for (const std::string& a : c.args)
      if (a.empty()) return "an empty argument";
  }
  return "";
}

}  // namespace

const std::vector<std::string>& Targets() {
  static const std::vector<std::string> t = {"scene", "prefs", "asset_headers", "sim_script"};
  return t;
}

std::string Run(const std::string& target, const uint8_t* data, size_t size) {
  LogCapture quiet;  // the lines a damaged file gives are expected; keep them off stderr
  if (target == "scene") return Scene(data, size);
  if (target == "prefs") return Prefs(data, size);
  if (target == "asset_headers") return AssetHeaders(data, size);
  if (target == "sim_script") return SimScript(data, size);
  return "no fuzz target \"" + target + "\"";
}

}  // namespace pt::fuzz
