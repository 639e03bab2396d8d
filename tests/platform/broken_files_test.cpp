// Broken files from outside, in one table: each damaged, oversized or misplaced scene,
// template, picture, sound or preferences file is refused with a message naming it, and
// nothing hangs, crashes or loads what it must not. The assets folder is a fresh copy of the
// fixture room per case, so that links, pipes and folders can be put into it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_controller.h"
#include "platform/assets/asset_cache.h"
#include "platform/assets/safe_file.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/prefs/preferences.h"
#include "platform/render/sprite.h"
#include "platform/scenes/scene_loader.h"
#include "platform/scenes/scene_manager.h"
#include "scene_test_types.h"

namespace pt::test {
namespace {

namespace fs = std::filesystem;
// Fixtures are only read from here. Each case damages its own copy in the temporary folder, so a
// run leaves the source tree as it was.
const fs::path kFixtures = fs::path(PLAYTOWN_SOURCE_DIR) / "tests/fixtures";

// Replaces a file that is already there. Binary mode keeps bytes such as \xFF and \0 unchanged,
// and the unnamed stream closes at the end of its statement, so the whole text is on disk before a
// loader opens the file.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// Ends each line with a newline, so a wanted text is looked for across all errors at once. A
// refusal that gave no error comes out as "" and so fails a case that wants a message.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// A WAV header of `channels` x `rate` Hz 16-bit PCM whose data chunk says `dataBytes`.
std::string WavHeader(uint32_t channels, uint32_t rate, uint32_t dataBytes) {
  std::string h;
  // Low byte first, as RIFF numbers are stored: 44100 is 0xAC44 and becomes 44 AC 00 00.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) h += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint32_t v) {
    for (int i = 0; i < 2; ++i) h += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  h += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: "WAVE" is 4, the fmt chunk 8 + 16 and the data
  // chunk's head 8, together 36, and then the samples.
  u32(36 + dataBytes);
  h += "WAVEfmt ";
  // In order: the fmt chunk's length, format 1 for PCM, channels, sample rate, bytes per second,
  // bytes per frame and bits per sample. For 64 channels at 44100 Hz that is 5644800 bytes per
  // second and 128 per frame.
  u32(16), u16(1), u16(channels), u32(rate), u32(rate * channels * 2), u16(channels * 2), u16(16);
  h += "data";
  u32(dataBytes);
  // 44 bytes without any samples. The caller adds the samples or grows the file to match
  // `dataBytes`.
  return h;
}

// A scene of one object /Room/Thing with one component of `type` and these fields.
std::string WithComponent(const std::string& type, const std::string& fields) {
  // `fields` goes in as it stands, as JSON members without braces, and may not be empty because a
  // comma is written before it. Type Camera with "orthographicSize": 0 becomes {"type": "Camera",
  // "orthographicSize": 0}.
  return R"({"objects": [{"name": "Room", "children": [{"name": "Thing", "components": [{"type": ")" +
         type + "\", " + fields + "}]}]}]}";
}

// A scene that places the template at `path` as the object /Room/Pot.
std::string Placing(const std::string& path) {
  // `path` is not escaped, so it must hold no quote or backslash. The name given here is what
  // makes the wanted messages say /Room/Pot, whatever name the template itself has.
  return R"({"objects": [{"name": "Room", "children": [{"template": ")" + path +
         R"(", "name": "Pot"}]}]})";
}

// `root` is the assets folder and lies inside `dir`, next to the preferences file and the folder
// of outside files, so a link from `root` to a neighbour really leaves the assets. One world
// serves all rows of a test, so FreshAssets must run before each row.
struct BrokenFilesTest : ::testing::Test {
  fs::path dir, root;
  World world;

  void SetUp() override {
    // The process id and the test's name keep tests that run at the same time in separate
    // processes out of each other's folders.
    dir = fs::temp_directory_path() /
          ("playtown_broken_" + std::to_string(::getpid()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A killed run may have left a folder of the same name. Removing one that does not exist is no
    // error.
    fs::remove_all(dir);
    root = dir / "assets";
    fs::create_directories(dir);
  }
  // remove_all deletes a symbolic link itself and does not follow it, so /dev/zero and the other
  // link targets are not touched through the links.
  void TearDown() override { fs::remove_all(dir); }

  // Rows reuse names such as scenes/t.json and templates/twice.json, and mkfifo, create_symlink
  // and fs::copy all fail on a name that is taken, so the folder is rebuilt from nothing.
  void FreshAssets() {
    fs::remove_all(root);
    fs::copy(kFixtures / "scene_assets", root, fs::copy_options::recursive);
    fs::create_directories(root / "sounds");
    fs::copy(kFixtures / "audio/beep_mono_8k.wav", root / "sounds/beep.wav");
    // fs::copy makes no parent folders, so scene_assets has to bring the sprites folder with it.
    for (const char* f : {"tiny.png", "cut_short.png", "huge_header.png"})
      fs::copy(kFixtures / "sprites" / f, root / "sprites" / f);
    world.Get<AssetCache>().SetRoot(root);
    // Drops what earlier rows loaded, so that a row is judged by the files now on disk.
    world.Get<AssetCache>().Clear();
  }

  // Every error of preparing the scene file (a path under the assets folder, or absolute).
  std::string Scene(const std::string& file) {
    std::vector<std::string> errors;
    // An absolute path is used as it is, which lets a row name a device such as /dev/zero that
    // does not lie in the assets at all.
    fs::path path = fs::path(file).is_absolute() ? fs::path(file) : root / file;
    auto scene = PrepareScene(world.Get<AssetCache>(), path, errors);
    // A scene that passes is also built in the world, so a row that must load covers building the
    // objects as well as reading the file.
    if (scene) InstantiateScene(world, *scene);
    return scene ? "" : Join(errors);
  }
  // Loads through the cache, with `path` relative to the root set in FreshAssets. The result is
  // the cache's own message, or "" as soon as an asset comes back.
  template <class T>
  std::string Asset(const std::string& path) {
    std::string error;
    return world.Get<AssetCache>().Load<T>(path, &error) ? "" : error;
  }
  // The error lines of reading `text` as the scene list.
  std::string BuildList(const std::string& text) {
    Write(root / "build.json", text);
    // The scene list reports through the log and not through a list of errors, so the capture has
    // to be in place before the read. Every captured line is returned, whatever its level.
    LogCapture log;
    world.Get<SceneManager>().ReadBuildList();
    std::string s;
    for (auto& l : log.lines()) s += l.text + "\n";
    return s;
  }
  std::string Prefs(const std::string& content) {
    fs::path file = dir / "prefs.json";
    // The preferences file lies outside `root`, so FreshAssets does not clear it. With the old
    // .corrupt file gone, finding one afterwards proves that this very content was set aside.
    fs::remove(file.string() + ".corrupt");
    Write(file, content);
    LogCapture log;
    Preferences prefs;
    prefs.SetFile(file.string());
    // A refusal needs both signs: the key was not taken over and the file was kept aside. If
    // either is missing the result is "", which fails a row that wants a message.
    if (prefs.HasKey("Music") || !fs::exists(file.string() + ".corrupt")) return "";
    // The player should get one line per bad file. Any other number gives a text that no row looks
    // for.
    return log.lines().size() == 1 ? log.lines()[0].text : "not one line";
  }
};

TEST_F(BrokenFilesTest, EachIsRefusedWithAMessageNamingFileAndFault) {
  // Made once for the whole table, since FreshAssets rebuilds only `root`. The picture and the
  // sound are whole copies of fixtures that load in other rows, so only the place they lie in can
  // get them refused.
  const fs::path outside = dir / "outside";
  Write(outside / "cup.json", R"({"name": "Stolen"})");
  fs::copy(kFixtures / "sprites/tiny.png", outside / "tiny.png");
  fs::copy(kFixtures / "audio/beep_mono_8k.wav", outside / "beep.wav");
  // Over the limit without writing the bytes: the size limit is read from the file's size.
  auto sparse = [](const fs::path& f, uintmax_t bytes) {
    // resize_file needs an existing file, so one byte is written first. The rest reads as zeros
    // and, where the file system has sparse files, takes up almost no disk.
    Write(f, "{");
    fs::resize_file(f, bytes);
  };

  // The work sits in a function because the files of a row can be made only after FreshAssets has
  // run for it. Building the table touches no files.
  struct Case {
    const char* name;
    std::function<std::string()> run;  // the error text, "" when it loaded
    const char* want;                  // part of the error; "" when it must load
  };
  const Case cases[] = {
      // ---- scene files ----
      {"a key written twice",
       [&] {
         // A parser that keeps the last of two equal keys would read this as an empty scene and
         // lose A without a word.
         Write(root / "scenes/twice.json", R"({"objects": [{"name": "A"}], "objects": []})");
         return Scene("scenes/twice.json");
       },
       "scenes/twice.json: not valid JSON: duplicate key \"objects\" in the top level"},
      {"a field written twice",
       [&] {
         // The same fault deeper down: the message must lead to the component by its indices, not
         // just to the file.
         Write(root / "scenes/twice.json",
               R"({"objects": [{"name": "A", "components": [
                   {"type": "TestTray", "capacity": 1, "capacity": 2}]}]})");
         return Scene("scenes/twice.json");
       },
       "duplicate key \"capacity\" in objects[0].components[0]"},
      {"nesting without end",
       [&] {
         // The brackets balance, so depth is the only thing wrong with the syntax: 300 levels
         // against a limit of 256.
         Write(root / "scenes/deep.json", std::string(300, '[') + std::string(300, ']'));
         return Scene("scenes/deep.json");
       },
       "scenes/deep.json: not valid JSON: arrays and objects nest deeper than 256 levels"},
      {"a number beyond a double", [&] { return Scene("scenes/bad/huge_number.json"); },
       "scenes/bad/huge_number.json: not valid JSON: number overflow"},
      {"a named pipe as the scene",
       [&] {
         // Opening a pipe for reading normally waits until someone opens it for writing, and
         // nobody does here. A loader that opened it like a plain file would hang the test.
         EXPECT_EQ(::mkfifo((root / "scenes/pipe.json").c_str(), 0644), 0);
         return Scene("scenes/pipe.json");
       },
       "scenes/pipe.json: cannot read the file: it is not a regular file"},
      {"a folder as the scene",
       [&] {
         fs::create_directories(root / "scenes/folder.json");
         return Scene("scenes/folder.json");
       },
       "scenes/folder.json: cannot read the file: it is a folder"},
      {"/dev/zero as the scene", [&] { return Scene("/dev/zero"); },
       "/dev/zero: cannot read the file: it is not a regular file"},
      {"a link to /dev/zero in the scenes",
       [&] {
         // Given directly, /dev/zero is refused for its kind of file. Through a link in the assets
         // it is refused for where the link leads. Read to its end it would never finish.
         fs::create_symlink("/dev/zero", root / "scenes/zero.json");
         return Scene("scenes/zero.json");
       },
       "leads out of the assets folder through a symbolic link"},
      {"a scene over the size limit",
       [&] {
         // One byte over the limit of 64 MiB, 67108864 bytes. The wanted texts here and in the
         // template row spell out the number, so they have to change together with
         // kMaxDataFileBytes.
         sparse(root / "scenes/big.json", kMaxDataFileBytes + 1);
         return Scene("scenes/big.json");
       },
       "scenes/big.json: cannot read the file: it is 67108865 bytes, larger than the limit"},
      // ---- templates: the placing scene and object are named ----
      {"a folder as a template",
       [&] {
         fs::create_directories(root / "templates/folder.json");
         Write(root / "scenes/t.json", Placing("templates/folder.json"));
         return Scene("scenes/t.json");
       },
       "scenes/t.json: /Room/Pot: template: template \"templates/folder.json\" is a folder"},
      {"a template that is not JSON",
       [&] {
         // The text stops after a comma, as in a file that was only partly written.
         Write(root / "templates/broken.json", R"({"name": "Pot", )");
         Write(root / "scenes/t.json", Placing("templates/broken.json"));
         return Scene("scenes/t.json");
       },
       "scenes/t.json: /Room/Pot: template: template \"templates/broken.json\": not valid JSON"},
      {"a template with a key written twice",
       [&] {
         Write(root / "templates/twice.json", R"({"name": "Pot", "name": "Kettle"})");
         Write(root / "scenes/t.json", Placing("templates/twice.json"));
         return Scene("scenes/t.json");
       },
       "/Room/Pot: template: template \"templates/twice.json\": not valid JSON: duplicate key "
       "\"name\""},
      {"a named pipe as a template",
       [&] {
         EXPECT_EQ(::mkfifo((root / "templates/pipe.json").c_str(), 0644), 0);
         Write(root / "scenes/t.json", Placing("templates/pipe.json"));
         return Scene("scenes/t.json");
       },
       "/Room/Pot: template: template \"templates/pipe.json\" is not a regular file"},
      {"a link to /dev/zero as a template",
       [&] {
         fs::create_symlink("/dev/zero", root / "templates/zero.json");
         Write(root / "scenes/t.json", Placing("templates/zero.json"));
         return Scene("scenes/t.json");
       },
       "/Room/Pot: template: template \"templates/zero.json\" leads out of the assets folder"},
      {"a link to a template outside the assets",
       [&] {
         // The target is an ordinary JSON file, so unlike the /dev/zero row this one cannot be
         // refused for its kind or size.
         fs::create_symlink(outside / "cup.json", root / "templates/away.json");
         Write(root / "scenes/t.json", Placing("templates/away.json"));
         return Scene("scenes/t.json");
       },
       "template \"templates/away.json\" leads out of the assets folder through a symbolic link"},
      {"a link to a template inside the assets loads",
       [&] {
         // Links as such are allowed. This one points to an absolute path, but the path lies under
         // `root`, so it must load like the template it leads to.
         fs::create_symlink(root / "templates/cup.json", root / "templates/alias.json");
         Write(root / "scenes/t.json", Placing("templates/alias.json"));
         return Scene("scenes/t.json");
       },
       ""},
      {"a template over the size limit",
       [&] {
         sparse(root / "templates/big.json", kMaxDataFileBytes + 1);
         Write(root / "scenes/t.json", Placing("templates/big.json"));
         return Scene("scenes/t.json");
       },
       "/Room/Pot: template: template \"templates/big.json\" is 67108865 bytes"},
      // ---- pictures and sounds ----
      {"a link to a sprite outside the assets",
       [&] {
         fs::create_symlink(outside / "tiny.png", root / "sprites/away.png");
         return Asset<Sprite>("sprites/away.png");
       },
       "sprites/away.png: a symbolic link leads out of the assets folder"},
      {"a link to a sound outside the assets",
       [&] {
         fs::create_symlink(outside / "beep.wav", root / "sounds/away.wav");
         return Asset<AudioClip>("sounds/away.wav");
       },
       "sounds/away.wav: a symbolic link leads out of the assets folder"},
      {"a link to /dev/zero as a sound",
       [&] {
         fs::create_symlink("/dev/zero", root / "sounds/zero.wav");
         return Asset<AudioClip>("sounds/zero.wav");
       },
       "sounds/zero.wav: a symbolic link leads out of the assets folder"},
      {"a PNG cut short", [&] { return Asset<Sprite>("sprites/cut_short.png"); },
       "sprites/cut_short.png: damaged PNG: the IDAT chunk runs past the end of the file"},
      {"a PNG of 23200 x 23200 px", [&] { return Asset<Sprite>("sprites/huge_header.png"); },
       "sprites/huge_header.png: PNG is 23200 x 23200 px; a picture may be at most 4096 x 4096"},
      {"a whole PNG loads", [&] { return Asset<Sprite>("sprites/tiny.png"); }, ""},
      // ---- the preferences file ----
      {"preferences with a number beyond a double", [&] { return Prefs(R"({"Music": 1e400})"); },
       "number overflow parsing '1e400'"},
      {"preferences with a key that is not UTF-8", [&] { return Prefs("{\"Mu\xFFsic\": 1}"); },
       "not valid JSON"},
      {"preferences with a key written twice",
       [&] { return Prefs(R"({"Music": 1, "Volume": 1, "Music": 0})"); },
       "prefs.json: not valid JSON (duplicate key \"Music\" in the top level (a key may appear "
       "once in an object)); kept aside as "},
      {"the temporary file of a writer killed a moment ago",
       [&] {
         // The child ends at once through _exit, which runs no exit handlers and does not flush
         // the output buffers copied from the parent. After waitpid the id belongs to no process,
         // as with a writer that was killed.
         pid_t gone = ::fork();
         if (gone == 0) ::_exit(0);
         ::waitpid(gone, nullptr, 0);
         // The name carries the writer's process id, by which a leftover can be told from the file
         // of a writer still at work. The pattern must stay the one the preferences clean up.
         std::string tmp = (dir / "prefs.json.tmp.").string() + std::to_string(gone) + ".3";
         Write(tmp, R"({"Music": 0, "Vol)");
         // The result is dropped: these preferences are valid, and the row is only about whether
         // opening them removes the leftover next to them.
         Prefs(R"({"Music": 1})");
         return fs::exists(tmp) ? "still there: " + tmp : "";
       },
       ""},
      // ---- counts and sizes from scene files: refused before anything is sized by them ----
      {"a particle system keeping 2147483647 particles",
       [&] {
         // The largest 32-bit signed number, so it still fits an int and has to be caught by the
         // range check, not as an overflow.
         Write(root / "scenes/p.json",
               WithComponent("ParticleSystem", R"("maxParticles": 2147483647)"));
         return Scene("scenes/p.json");
       },
       "scenes/p.json: /Room/Thing: ParticleSystem.maxParticles: must be from 0 to 10000, got "
       "2147483647"},
      {"a particle burst of 5000000",
       [&] {
         Write(root / "scenes/p.json", WithComponent("ParticleSystem", R"("burstCount": 5000000)"));
         return Scene("scenes/p.json");
       },
       "/Room/Thing: ParticleSystem.burstCount: must be from 0 to 10000, got 5000000"},
      {"particles emitted at 1e9 a second",
       [&] {
         // Written with an exponent in the file, but the message gives it in plain digits.
         Write(root / "scenes/p.json", WithComponent("ParticleSystem", R"("emissionRate": 1e9)"));
         return Scene("scenes/p.json");
       },
       "/Room/Thing: ParticleSystem.emissionRate: must be from 0 to 10000, got 1000000000"},
      {"a camera of size 0",
       [&] {
         // The lower bound itself is excluded, hence "above 0" where the particle limits say "from
         // 0".
         Write(root / "scenes/c.json", WithComponent("Camera", R"("orthographicSize": 0)"));
         return Scene("scenes/c.json");
       },
       "scenes/c.json: /Room/Thing: Camera.orthographicSize: must be above 0 and at most 1000000, "
       "got 0"},
      {"a camera of negative size",
       [&] {
         Write(root / "scenes/c.json", WithComponent("Camera", R"("orthographicSize": -5)"));
         return Scene("scenes/c.json");
       },
       "Camera.orthographicSize: must be above 0 and at most 1000000, got -5"},
      // ---- animation files ----
      {"an animation clip over the size limit",
       [&] {
         // Animation files have a limit of their own, 1 MiB or 1048576 bytes, far below that of
         // scenes and templates. Again the file is one byte over.
         sparse(root / "anims/big.anim.json", kMaxAnimationFileBytes + 1);
         return Asset<AnimationClip>("anims/big.anim.json");
       },
       "anims/big.anim.json: is 1048577 bytes, larger than the limit of 1048576 bytes"},
      {"an animation controller over the size limit",
       [&] {
         sparse(root / "anims/big.controller.json", kMaxAnimationFileBytes + 1);
         return Asset<AnimatorController>("anims/big.controller.json");
       },
       "anims/big.controller.json: is 1048577 bytes, larger than the limit"},
      {"an animation clip of nested arrays",
       [&] {
         // 100 arrays would pass the 256 levels of a scene file, so this shows that the tighter
         // limit of 16 is used for clips.
         Write(root / "anims/deep.anim.json",
               R"({"curves": )" + std::string(100, '[') + std::string(100, ']') + "}");
         return Asset<AnimationClip>("anims/deep.anim.json");
       },
       "anims/deep.anim.json: not valid JSON: arrays and objects nest deeper than 16 levels"},
      {"an animation clip with a key written twice",
       [&] {
         Write(root / "anims/twice.anim.json", R"({"length": 1, "length": 2})");
         return Asset<AnimationClip>("anims/twice.anim.json");
       },
       "anims/twice.anim.json: not valid JSON: duplicate key \"length\""},
      {"a named pipe as an animation clip",
       [&] {
         // mkfifo makes no parent folders. The other animation rows get theirs from Write.
         fs::create_directories(root / "anims");
         EXPECT_EQ(::mkfifo((root / "anims/pipe.anim.json").c_str(), 0644), 0);
         return Asset<AnimationClip>("anims/pipe.anim.json");
       },
       "anims/pipe.anim.json: is a named pipe, not a file"},
      // ---- sounds: what the header says is checked before the mixer decodes it ----
      {"a WAV at 1 Hz",
       [&] {
         // 40000 bytes are 20000 samples, which at 1 Hz would also play for 20000 s. The message
         // has to be about the rate, so the rate is judged before the length.
         Write(root / "sounds/slow.wav", WavHeader(1, 1, 40000) + std::string(40000, '\0'));
         return Asset<AudioClip>("sounds/slow.wav");
       },
       "sounds/slow.wav: the header gives a sample rate of 1 Hz; a sound needs at least 8000 Hz"},
      {"a WAV of 64 channels",
       [&] {
         // 1280 bytes at 128 bytes per frame are just 10 frames, so the length is well within
         // bounds and the channel count alone is refused.
         Write(root / "sounds/wide.wav", WavHeader(64, 44100, 1280) + std::string(1280, '\0'));
         return Asset<AudioClip>("sounds/wide.wav");
       },
       "sounds/wide.wav: the header gives 64 channels; a sound may have at most 8"},
      {"a WAV of 20 minutes",
       [&] {
         // 8000 samples of 2 bytes for 1200 s are 19200000 bytes. The file is then grown to the
         // header's 44 bytes plus these, so the data chunk is as long as it says and not cut
         // short.
         uint32_t bytes = 8000 * 2 * 1200;
         Write(root / "sounds/long.wav", WavHeader(1, 8000, bytes));
         fs::resize_file(root / "sounds/long.wav", 44 + bytes);
         return Asset<AudioClip>("sounds/long.wav");
       },
       "sounds/long.wav: the header gives a length of 1200 s; a sound may be at most 300 s"},
      {"an Ogg whose last page claims two hours",
       [&] {
         // An Ogg stream has no total length at its start; it follows from the position in the
         // last page. A small file can therefore claim any length.
         fs::copy(
             fs::path(PLAYTOWN_SOURCE_DIR) / "fuzz/seeds/asset_headers/ogg_claiming_two_hours.ogg",
             root / "sounds/long.ogg");
         return Asset<AudioClip>("sounds/long.ogg");
       },
       "sounds/long.ogg: the stream gives a length of 7200 s; a sound may be at most 300 s"},
      {"an Ogg of five minutes loads",
       [&] {
         // The counterpart to the row above: five minutes are 300 s, the limit itself, which is
         // still allowed.
         fs::copy(fs::path(PLAYTOWN_SOURCE_DIR) / "fuzz/seeds/asset_headers/ogg_at_the_longest.ogg",
                  root / "sounds/five.ogg");
         return Asset<AudioClip>("sounds/five.ogg");
       },
       ""},
      {"a named pipe as a sound",
       [&] {
         EXPECT_EQ(::mkfifo((root / "sounds/pipe.wav").c_str(), 0644), 0);
         return Asset<AudioClip>("sounds/pipe.wav");
       },
       "sounds/pipe.wav: is a named pipe, not a file"},
      {"a whole WAV loads", [&] { return Asset<AudioClip>("sounds/beep.wav"); }, ""},
      // ---- the scene list ----
      {"a scene list with a key written twice",
       [&] {
         // Keeping the last key would leave a game without any scenes.
         return BuildList(R"({"scenes": [{"name": "A", "path": "scenes/a.json"}], "scenes": []})");
       },
       "build.json: not valid JSON: duplicate key \"scenes\" in the top level"},
      {"a scene entry with a key written twice",
       [&] {
         return BuildList(
             R"({"scenes": [{"name": "A", "path": "scenes/a.json", "path": "scenes/b.json"}]})");
       },
       "build.json: not valid JSON: duplicate key \"path\" in scenes[0]"},
      {"a scene list without a scene the flow needs",
       [&] {
         // The list is returned by reference and shared by everyone who asks, so the entry added
         // for this row is taken off again before the row ends. Otherwise the later reads would
         // miss "Loading" too.
         auto& required = SceneManager::RequiredScenes();
         required.emplace_back("Loading", "the screen between rooms");
         std::string got = BuildList(R"({"scenes": [{"name": "A", "path": "scenes/a.json"}]})");
         required.pop_back();
         return got;
       },
       "build.json: no scene named \"Loading\" (the screen between rooms); loading it will fail"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FreshAssets();
    std::string got = c.run();
    // A row that must load is compared with "" so that a failure prints the error it got. The
    // others match a part of the text, which leaves out changing pieces such as the temporary
    // folder.
    if (*c.want == '\0') {
      EXPECT_EQ(got, "");
    } else {
      EXPECT_NE(got.find(c.want), std::string::npos) << "got: " << got;
    }
  }
}

// Takes whatever lies in scenes/bad, so a new bad scene is covered by putting its file there,
// without a row in the table above.
TEST_F(BrokenFilesTest, EveryKeptBadSceneFailsWithEachErrorNamingAFile) {
  FreshAssets();
  int count = 0;
  for (auto& e : fs::directory_iterator(root / "scenes/bad")) {
    SCOPED_TRACE(e.path().filename().string());
    std::vector<std::string> errors;
    EXPECT_FALSE(PrepareScene(world.Get<AssetCache>(), e.path(), errors));
    ASSERT_FALSE(errors.empty());
    // The scene is given by its absolute path, yet each message must start with the path relative
    // to the assets folder. rfind with position 0 looks only at the start of the line.
    for (const std::string& line : errors)
      EXPECT_TRUE(line.rfind("scenes/bad/", 0) == 0 || line.rfind("templates/", 0) == 0) << line;
    ++count;
  }
  // An empty folder would pass the loop without checking anything, so at least 11 files are asked
  // for.
  EXPECT_GT(count, 10);
}

}  // namespace
}  // namespace pt::test
