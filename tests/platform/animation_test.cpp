/*
 * Runs animation clips and their state machine inside a real World and checks what reaches the
 * scene. Each fixture test writes clip and controller JSON into its own temporary directory, loads
 * it through the AssetCache and advances time with World::Step. Results are then read from
 * transforms, probe fields, recorded method calls, the log or the audio recorder. Clips have to be
 * on disk before the controller that names them, because loading a controller resolves its clips.
 * One test needs no world and compares the time-wrapping function with std::fmod bit by bit.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/animation/animator.h"
#include "platform/assets/asset_cache.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/scenes/scene_loader.h"

namespace pt {
namespace {

// Receives animation events and carries fields for clips to animate.
class AnimProbe : public Behaviour {
  PT_COMPONENT(AnimProbe, Behaviour)
  std::vector<std::string> calls;
  // The field types cover the ways a curve can set a value: colours and vectors interpolate, the
  // int and the bool step at their keys, and the sound is given as an asset path.
  Color tint;
  Vec2 offset;
  int order = 0;
  bool lit = false;
  std::shared_ptr<AudioClip> sound;

  // Each method records its name and argument, so a test can compare order and values in one go.
  // std::to_string on a float prints six decimals, so Fade(0.5) is recorded as "Fade 0.500000".
  void Blink() { calls.push_back("Blink"); }
  void Order(int n) { calls.push_back("Order " + std::to_string(n)); }
  void Fade(float f) { calls.push_back("Fade " + std::to_string(f)); }
  void Say(std::string s) { calls.push_back("Say " + s); }
};
// Clips reach the fields by these strings, as in "AnimProbe.offset.y". Renaming one here without
// changing the JSON below turns the clip into a load error.
PT_REFLECT(AnimProbe) {
  t.Field("tint", &AnimProbe::tint)
      .Field("offset", &AnimProbe::offset)
      .Field("order", &AnimProbe::order)
      .Field("lit", &AnimProbe::lit)
      .Field("sound", &AnimProbe::sound);
  // An event's "function" is matched against these names. The four signatures take nothing, an
  // int, a float and a string, one for each kind of event argument used below.
  t.Method("Blink", &AnimProbe::Blink)
      .Method("Order", &AnimProbe::Order)
      .Method("Fade", &AnimProbe::Fade)
      .Method("Say", &AnimProbe::Say);
}

// Members initialise in declaration order, and later ones use earlier ones: cache and obj need
// world, and probe needs obj. Reordering them would read members that are not yet constructed.
struct AnimationTest : ::testing::Test {
  // The process id and test name keep test processes that run at the same time out of each other's
  // files.
  std::filesystem::path root =
      std::filesystem::path(::testing::TempDir()) /
      ("anim_" + std::to_string(getpid()) + "_" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  World world;
  AssetCache& cache = world.Get<AssetCache>();
  SceneObject* obj = world.CreateObject("Horse");
  AnimProbe* probe = obj->AddComponent<AnimProbe>();

  // The old directory goes first: a reused process id could leave files behind, and copy_file
  // without options fails when its target exists. The cache gets its root last, once the
  // directories and the sound are in place.
  AnimationTest() {
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "anims");
    std::filesystem::create_directories(root / "sounds");
    std::filesystem::copy_file(
        std::filesystem::path(PLAYTOWN_SOURCE_DIR) / "tests/fixtures/audio/beep_mono_8k.wav",
        root / "sounds/beep.wav");
    cache.SetRoot(root);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a load
  // follows. The parent directory must exist, since a stream that cannot open drops the text
  // without an error.
  void Write(const std::string& path, const std::string& text) {
    std::ofstream(root / path) << text;
  }
  // Clip("c", ...) writes and loads "anims/c.anim.json". A failed load is reported with the
  // loader's message, but null is still returned, because ASSERT macros cannot be used in a
  // function that returns a value. Callers that dereference the result should check it.
  std::shared_ptr<AnimationClip> Clip(const std::string& name, const std::string& json) {
    Write("anims/" + name + ".anim.json", json);
    std::string err;
    auto clip = cache.Load<AnimationClip>("anims/" + name + ".anim.json", &err);
    EXPECT_TRUE(clip) << err;
    return clip;
  }
  // Write the clips named in the JSON first, or the controller fails to load. The file name is
  // fixed, so a second call in one test would overwrite the first controller's file.
  Animator* AnimatorWith(const std::string& controllerJson) {
    Write("anims/test.controller.json", controllerJson);
    std::string err;
    auto ctrl = cache.Load<AnimatorController>("anims/test.controller.json", &err);
    EXPECT_TRUE(ctrl) << err;
    auto* a = obj->AddComponent<Animator>();
    a->controller = ctrl;
    return a;
  }
  // Time advances by n separate steps of dt. Frames(1, 1.25f) is thus one long step, which is how
  // tests jump over keys, events and clip ends.
  void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
};

TEST_F(AnimationTest, CurvesHoldTheirEndsInterpolateAndStep) {
  // The y curve has two keys at 2 s, which makes a jump: just before it the value is 2, and at 2 s
  // the later key's 5 applies. The boolean curve steps and reads as 1 or 0.
  auto clip = Clip("c", R"({"curves": [
      {"property": "localPosition.y", "keys": [[0, 0], [1, 2], [2, 2], [2, 5]]},
      {"property": "active", "keys": [[0, true], [0.5, false]]}]})");
  ASSERT_TRUE(clip);
  ASSERT_EQ(clip->curves.size(), 2u);
  EXPECT_FLOAT_EQ(clip->length, 2) << "length defaults to the last key";
  const AnimationCurve& y = clip->curves[0];
  const AnimationCurve& on = clip->curves[1];
  // Times before the first key and after the last hold the end values: -1 gives 0 and 3 gives 5.
  // Between keys y is linear, so 0.25 s on the way from 0 to 2 gives 0.5.
  struct Case {
    float t, y, on;
  } cases[] = {{-1, 0, 1}, {0, 0, 1},    {0.25f, 0.5f, 1}, {0.5f, 1, 0},
               {1, 2, 0},  {1.5f, 2, 0}, {2, 5, 0},        {3, 5, 0}};
  for (auto& c : cases) {
    EXPECT_FLOAT_EQ(y.Evaluate(c.t), c.y) << "t=" << c.t;
    EXPECT_FLOAT_EQ(on.Evaluate(c.t), c.on) << "t=" << c.t;
  }
}

TEST_F(AnimationTest, LoopingClipWrapsAndOtherClipsHoldTheEnd) {
  auto looping = Clip("l", R"({"length": 1, "loop": true,
      "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]})");
  auto once = Clip("o", R"({"length": 1,
      "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 10]]}]})");
  // After 2.25 s a looping clip of 1 s is 0.25 s into its third pass, while the other is held at
  // its end, 1.
  EXPECT_FLOAT_EQ(looping->LocalTime(2.25), 0.25f);
  EXPECT_FLOAT_EQ(once->LocalTime(2.25), 1);

  auto* a = AnimatorWith(R"({"states": [{"name": "Run", "clip": "anims/l.anim.json"}]})");
  // One step of 1.25 s puts the pose at local time 0.25, so x is 2.5. The normalized time is not
  // wrapped and still tells how many passes were made.
  Frames(1, 1.25f);
  EXPECT_NEAR(obj->transform().localPosition().x, 2.5f, 1e-4);
  EXPECT_NEAR(a->normalizedTime(), 1.25f, 1e-6);
}

// The wrap must be std::fmod to the bit (the simulator's output depends on every pose):
// random times, and times next to whole passes, where the rounded quotient is one off.
TEST(WrapTime, GivesTheBitsOfFmod) {
  // Comparing bit patterns is stricter than ==, which would accept -0.0 for 0.0. memcpy reads the
  // bytes without breaking the aliasing rules.
  auto bits = [](double d) {
    uint64_t u;
    std::memcpy(&u, &d, sizeof u);
    return u;
  };
  // A fixed seed gives the same inputs on every run, so a failure can be reproduced.
  std::mt19937_64 rng(23);
  std::vector<float> lengths = {1, 4, 5, 15, 16, 0.3f, 1.7f, 2.2f, 0.05f, 1e-3f, 3.3333333f};
  for (int i = 0; i < 200; ++i)
    lengths.push_back(std::uniform_real_distribution<float>(0.01f, 40)(rng));
  int checked = 0;
  for (float len : lengths) {
    std::vector<double> times = {0, len, 2.0 * len, 1e9, 3.6e6 * len};
    for (int i = 0; i < 200; ++i)
      times.push_back(std::uniform_real_distribution<double>(0, 1e4)(rng));
    // Starts at k whole passes and walks down one representable double at a time. Four rounds
    // cover the product itself and the four values below it, some of them twice. Just below a
    // multiple, t / len can round up to k although the true quotient is smaller. The counter d is
    // a double because it shares its declaration with t.
    for (int k = 1; k < 2000; k += 37)
      for (double t = static_cast<double>(k) * len, d = 0; d < 4; ++d) {
        times.push_back(t);
        times.push_back(t = std::nextafter(t, 0.0));
      }
    // Adds the next double above each multiple, where the remainder should be tiny instead of
    // close to a full length.
    for (int k = 1; k < 2000; k += 37)
      times.push_back(std::nextafter(static_cast<double>(k) * len, 1e300));
    for (double t : times) {
      // The length is a float widened to double, so 0.3f stands for that float's exact value and
      // not for 0.3. The assertion stops at the first mismatch, with the inputs that caused it.
      ASSERT_EQ(bits(WrapTime(t, len)), bits(std::fmod(t, double{len})))
          << "t=" << t << " length=" << len;
      ++checked;
    }
  }
  // Guards against loops that quietly shrink. There are 11 + 200 lengths, each with 5 + 200 + 55 *
  // 8 + 55 = 700 times, which makes 147700 checks.
  EXPECT_GT(checked, 100000);
}

TEST_F(AnimationTest, EventsFireOncePerPassEvenWhenAStepSkipsThem) {
  Clip("l", R"({"length": 1, "loop": true,
      "events": [{"time": 0, "function": "Blink"}, {"time": 0.5, "function": "Order", "int": 7}]})");
  Clip("o", R"({"length": 1, "events": [{"time": 0.5, "function": "Blink"}]})");
  auto* a = AnimatorWith(R"({"states": [{"name": "Loop", "clip": "anims/l.anim.json"},
                                        {"name": "Once", "clip": "anims/o.anim.json"}]})");
  Frames(1, 2.25f);  // passes over 0, 0.5, 1, 1.5, 2
  EXPECT_EQ(probe->calls,
            (std::vector<std::string>{"Blink", "Order 7", "Blink", "Order 7", "Blink"}));
  probe->calls.clear();
  // An event at exactly the time a step reaches belongs to that step, so 0.5 fires here and does
  // not fire again in the step that starts from it. Steps of 0.25 are exact in binary, which keeps
  // these boundaries free of rounding.
  Frames(1, 0.25f);  // reaches 2.5
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Order 7"});
  probe->calls.clear();
  Frames(1, 0.25f);  // 2.5 .. 2.75: nothing
  Frames(1, 0.25f);  // reaches 3.0: the next pass's start
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Blink"});

  probe->calls.clear();
  a->Play("Once");
  // One step of 5 s runs far past the end of the 1 s clip. The ten frames after it would show a
  // repeat if the held end fired the event again.
  Frames(1, 5);
  Frames(10);
  EXPECT_EQ(probe->calls, std::vector<std::string>{"Blink"}) << "a clip that ends fires once";
}

TEST_F(AnimationTest, EventsCallTheNamedMethodWithTheirArgumentOnTheObject) {
  Clip("e", R"({"length": 1, "events": [
      {"time": 0.1, "function": "Say", "string": "hi"},
      {"time": 0.2, "function": "Fade", "float": 0.5},
      {"time": 0.3, "function": "Order", "int": 3},
      {"time": 0.4, "function": "Nobody"}]})");
  auto* second = obj->AddComponent<AnimProbe>();  // every behaviour of the object is called
  AnimatorWith(R"({"states": [{"name": "E", "clip": "anims/e.anim.json"}]})");
  // The capture must exist before the frames run, as the error for the missing method is logged
  // when its event comes due at 0.4 s.
  LogCapture log;
  // Sixty frames make about one second, well past the last event at 0.4 s, so the order of the
  // calls follows the event times.
  Frames(60);
  std::vector<std::string> want{"Say hi", "Fade 0.500000", "Order 3"};
  EXPECT_EQ(probe->calls, want);
  EXPECT_EQ(second->calls, want);
  EXPECT_TRUE(log.ContainsError("no behaviour on Horse has a method \"Nobody\""));
}

TEST_F(AnimationTest, PoseReachesChildrenTransformsFlagsAndComponentFields) {
  SceneObject* arm = world.CreateObject("Arm", &obj->transform());
  SceneObject* face = world.CreateObject("Face", &arm->transform());
  face->SetActive(false);
  auto* armProbe = arm->AddComponent<AnimProbe>();
  // A curve's path lists child names from the animator's object downwards, as in "Arm/Face". The
  // last curve has no path and so addresses Horse itself, which is why it disables probe and not
  // armProbe.
  Clip("p", R"({"length": 1, "curves": [
      {"path": "Arm", "property": "localEulerAngles", "keys": [[0, [0, 0, 0]], [1, [0, 0, 90]]]},
      {"path": "Arm", "property": "localScale", "keys": [[0, [1, 1]], [1, [2, 3]]]},
      {"path": "Arm/Face", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "Arm", "property": "AnimProbe.tint", "keys": [[0, "#FFFFFFFF"], [1, "#00000000"]]},
      {"path": "Arm", "property": "AnimProbe.offset.y", "keys": [[0, 0], [1, 4]]},
      {"path": "Arm", "property": "AnimProbe.order", "keys": [[0, 1], [0.6, 5]]},
      {"path": "Arm", "property": "AnimProbe.lit", "keys": [[0, false], [0.5, true]]},
      {"path": "Arm", "property": "AnimProbe.sound", "keys": [[0, null], [0.5, "sounds/beep.wav"]]},
      {"property": "AnimProbe.enabled", "keys": [[0, true], [0.5, false]]}]})");
  AnimatorWith(R"({"states": [{"name": "P", "clip": "anims/p.anim.json"}]})");
  // At 0.25 s interpolated values are a quarter of the way: 90 degrees gives 22.5, and red going
  // from 1 to 0 gives 0.75. Stepped values still hold their first key, including the null sound.
  Frames(1, 0.25f);
  EXPECT_NEAR(arm->transform().localEulerAngles().z, 22.5f, 1e-3);
  EXPECT_FALSE(face->activeSelf());
  EXPECT_FALSE(armProbe->lit);
  EXPECT_FALSE(armProbe->sound);
  EXPECT_NEAR(armProbe->tint.r, 0.75f, 1e-5);
  EXPECT_EQ(armProbe->order, 1) << "int fields step";
  // Three quarters of the way, scale x is 1 + 0.75 = 1.75 and y is 1 + 0.75 * 2 = 2.5. The step
  // keys at 0.5 and 0.6 s have been passed.
  Frames(1, 0.5f);  // t = 0.75
  EXPECT_NEAR(arm->transform().localScale().x, 1.75f, 1e-5);
  EXPECT_NEAR(arm->transform().localScale().y, 2.5f, 1e-5);
  EXPECT_FLOAT_EQ(arm->transform().localScale().z, 1) << "channels a key leaves out stay";
  EXPECT_TRUE(face->activeSelf());
  EXPECT_TRUE(armProbe->lit);
  // The pointer has to be checked with an assertion, because the next line dereferences it.
  ASSERT_TRUE(armProbe->sound);
  EXPECT_EQ(armProbe->sound->path, "sounds/beep.wav");
  EXPECT_NEAR(armProbe->offset.y, 3, 1e-5);
  EXPECT_NEAR(armProbe->tint.a, 0.25f, 1e-5);
  EXPECT_EQ(armProbe->order, 5);
  EXPECT_FALSE(probe->enabled());
}

TEST_F(AnimationTest, SpriteAndColourShorthandsDriveTheSpriteRenderer) {
  // The fixture creates only the anims and sounds directories, and writing into a missing one
  // would fail silently.
  std::filesystem::create_directories(root / "sprites");
  for (const char* n : {"a", "b"})
    Write(std::string("sprites/") + n + ".svg",
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)");
  auto* r = obj->AddComponent<SpriteRenderer>();
  // These properties name no component, yet they land on the SpriteRenderer. A colour key may be a
  // hex string or an array. Six hex digits mean full alpha, so alpha runs from 1 to 0 and is 0.25
  // at 0.75 s.
  Clip("s", R"({"length": 1, "curves": [
      {"property": "sprite", "keys": [[0, "sprites/a.svg"], [0.5, "sprites/b.svg"]]},
      {"property": "colour", "keys": [[0, "#FFFFFF"], [1, [0, 0, 0, 0]]]}]})");
  AnimatorWith(R"({"states": [{"name": "S", "clip": "anims/s.anim.json"}]})");
  Frames(1, 0.25f);
  ASSERT_TRUE(r->sprite);
  EXPECT_EQ(r->sprite->path, "sprites/a.svg");
  EXPECT_NEAR(r->color.g, 0.75f, 1e-5);
  Frames(1, 0.5f);
  EXPECT_EQ(r->sprite->path, "sprites/b.svg");
  EXPECT_NEAR(r->color.a, 0.25f, 1e-5);
}

TEST_F(AnimationTest, PlayByNameSwitchesRestartsOnlyOnRequestAndRejectsUnknownNames) {
  Clip("idle", R"({"length": 1, "loop": true,
      "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})");
  Clip("wave", R"({"length": 2,
      "curves": [{"property": "localPosition.x", "keys": [[0, 10], [2, 12]]}]})");
  auto* a = AnimatorWith(R"({"states": [{"name": "Idle", "clip": "anims/idle.anim.json"},
                                        {"clip": "anims/wave.anim.json"}]})");
  // The clip list and the default state can be read before the first frame has run.
  ASSERT_EQ(a->clips().size(), 2u);
  EXPECT_EQ(a->clips()[0]->name, "idle") << "the first clip is the default state's";
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->Play("wave");  // the state is named after its clip
  // The wave clip rises from 10 to 12 in 2 s, one unit per second, so x minus 10 is the state's
  // time. That lets x tell a restart (10.5 again) from continued play (11).
  Frames(1, 0.5f);
  EXPECT_EQ(a->currentStateName(), "wave");
  EXPECT_NEAR(obj->transform().localPosition().x, 10.5f, 1e-5);
  a->Play("wave");  // already there: keeps playing
  Frames(1, 0.5f);
  EXPECT_NEAR(obj->transform().localPosition().x, 11, 1e-5);
  a->Play("wave", 0);  // an explicit time restarts it
  Frames(1, 0.5f);
  EXPECT_NEAR(obj->transform().localPosition().x, 10.5f, 1e-5);

  LogCapture log;
  // An unknown name logs an error and leaves the current state as it was.
  a->Play("Gallop");
  EXPECT_EQ(a->currentStateName(), "wave");
  EXPECT_TRUE(log.ContainsError("no state \"Gallop\""));
}

TEST_F(AnimationTest, BoolParametersDriveTransitions) {
  Clip("still", R"({"length": 1, "loop": true})");
  Clip("rock", R"({"length": 1, "loop": true})");
  Clip("jump", R"({"length": 0.5})");
  // "*" matches whatever state is current, and a "when" asks for each value it lists. The rule to
  // Still also asks for hop to be false, or it would hold together with the rule to Jump when hop
  // is set and playMe is not. The last rule has no parameters and waits for the end of the clip.
  auto* a = AnimatorWith(R"({
      "parameters": {"playMe": false, "hop": false},
      "states": [{"name": "Still", "clip": "anims/still.anim.json"},
                 {"name": "Rock", "clip": "anims/rock.anim.json"},
                 {"name": "Jump", "clip": "anims/jump.anim.json"}],
      "transitions": [
        {"from": "Still", "to": "Rock", "when": {"playMe": true}},
        {"from": "*", "to": "Still", "when": {"playMe": false, "hop": false}},
        {"from": "*", "to": "Jump", "when": {"hop": true}},
        {"from": "Jump", "to": "Rock", "atEnd": true}]})");
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Still");
  // A parameter can be read back at once, but the state changes in the next frame, when the
  // transitions are evaluated.
  a->SetBool("playMe", true);
  EXPECT_TRUE(a->GetBool("playMe"));
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Rock");
  a->SetBool("playMe", false);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Still");

  // Here playMe is false and hop is true, so of the parameter rules just the one to Jump holds.
  a->SetBool("hop", true);
  Frames(1);
  EXPECT_EQ(a->currentStateName(), "Jump");
  // With hop cleared and playMe set, no any-state rule holds any more, and the way out of Jump is
  // the end of its clip.
  a->SetBool("hop", false);
  a->SetBool("playMe", true);  // keeps any-state "Still" from taking over
  Frames(20);                  // 1/3 s: not at the end yet
  EXPECT_EQ(a->currentStateName(), "Jump");
  // Forty frames are about 0.67 s, beyond the 0.5 s length of the jump clip.
  Frames(20);
  EXPECT_EQ(a->currentStateName(), "Rock") << "leaves at the end of the clip";

  LogCapture log;
  a->SetBool("nope", true);
  a->SetBool("nope", true);
  EXPECT_EQ(log.lines().size(), 1u) << "an unknown parameter is reported once";
}

// An animator writes a transform only when a value changed, yet keeps the last word: a
// pose moved by other code between two frames is put back even though the clip holds still.
TEST_F(AnimationTest, UnchangedPoseIsNotRewrittenButAMoveByOthersIsUndone) {
  // A curve with a single key is constant but still belongs to the clip. The scale curve moves all
  // the time and shows that the animator is still writing while the others rest.
  Clip("hold", R"({"length": 2, "loop": true, "curves": [
      {"property": "localPosition", "keys": [[0, [1, 2]]]},
      {"property": "rotation", "keys": [[0, 30]]},
      {"property": "localScale.x", "keys": [[0, 1], [1, 2], [2, 1]]}]})");
  AnimatorWith(R"({"states": [{"name": "Hold", "clip": "anims/hold.anim.json"}]})");
  Transform& t = obj->transform();
  // The first frames bring the object into the pose, so that later frames have nothing new to
  // write for position and angle.
  Frames(3);
  Quat turned = t.localRotation();
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 0}));
  EXPECT_NEAR(t.localEulerAngles().z, 30, 1e-4);

  // Counting the changes shows writes that the values cannot: a rewrite with an equal position
  // would leave the pose the same but raise the count.
  uint32_t changes = t.localChangeCount();
  Frames(1);
  EXPECT_EQ(t.localChangeCount(), changes + 1) << "the scale moves; position and angle do not";
  // The quaternion is compared exactly, since converting the same angle again and writing it could
  // shift the last bits.
  EXPECT_EQ(t.localRotation(), turned);

  t.SetLocalPosition({5, 5, 0});
  t.SetLocalEulerAngles({0, 0, 90});
  Frames(1);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 2, 0}));
  EXPECT_NEAR(t.localEulerAngles().z, 30, 1e-4);
  // 3 + 1 + 1 + 60 = 65 frames have run, about 1.083 s. The scale is then on its way back from 2
  // to 1, at 2 - 0.083 = 1.917.
  Frames(60);  // past the scale's key at 1 s and along the next span
  EXPECT_NEAR(t.localScale().x, 2 - (65 / 60.f - 1), 1e-3);
}

// A clip writes its own channels, constant or moving, and no others; another state's clip
// writes its own instead.
TEST_F(AnimationTest, EachClipWritesItsOwnChannelsAndLeavesTheRest) {
  Clip("x", R"({"length": 2, "loop": true, "curves": [
      {"property": "localPosition.x", "keys": [[0, 0], [2, 4]]},
      {"property": "localPosition.y", "keys": [[0, 2]]}]})");
  Clip("z", R"({"length": 2, "loop": true, "curves": [
      {"property": "localPosition.z", "keys": [[0, 7]]}]})");
  auto* a = AnimatorWith(R"({"states": [{"name": "X", "clip": "anims/x.anim.json"},
                                         {"name": "Z", "clip": "anims/z.anim.json"}]})");
  Transform& t = obj->transform();
  // With the single frame below this makes 31 frames, and x rises 2 per second, so it ends at
  // about 1.033. The foreign 5 is replaced in x and y but stays in z, for which the clip has no
  // curve.
  Frames(30);
  t.SetLocalPosition({5, 5, 5});
  Frames(1);
  EXPECT_NEAR(t.localPosition().x, 31 / 60.f * 2, 1e-4);
  EXPECT_EQ(t.localPosition().y, 2);
  EXPECT_EQ(t.localPosition().z, 5) << "not the clip's";
  a->Play("Z");
  Frames(1);
  // While Z plays, the values of X's channels set here must survive the next frame, and z alone
  // goes to 7.
  t.SetLocalPosition({1, 1, 1});
  Frames(1);
  EXPECT_EQ(t.localPosition(), (Vec3{1, 1, 7}));
  a->Play("X");
  Frames(1);
  EXPECT_EQ(t.localPosition().y, 2);
  EXPECT_EQ(t.localPosition().z, 7) << "left where the other clip put it";
}

TEST_F(AnimationTest, DisabledAnimatorHoldsItsPoseAndPlace) {
  Clip("m", R"({"length": 4,
      "curves": [{"property": "localPosition.x", "keys": [[0, 0], [4, 4]]}]})");
  auto* a = AnimatorWith(R"({"states": [{"name": "M", "clip": "anims/m.anim.json"}]})");
  // The curve rises one unit per second and each step lasts 1 s, so x equals the state's time in
  // seconds.
  Frames(1, 1);
  EXPECT_NEAR(obj->transform().localPosition().x, 1, 1e-5);
  a->SetEnabled(false);
  obj->transform().SetLocalPosition({-5, 0, 0});
  // Three seconds pass while the animator is disabled. Its state time must stay at 1, so that the
  // step after enabling lands on 2 and not on 5.
  Frames(3, 1);
  EXPECT_FLOAT_EQ(obj->transform().localPosition().x, -5) << "a disabled animator writes nothing";
  EXPECT_DOUBLE_EQ(a->stateTime(), 1);
  a->SetEnabled(true);
  Frames(1, 1);
  EXPECT_NEAR(obj->transform().localPosition().x, 2, 1e-5) << "and carries on where it was";
  // With a time scale of 0 the world still steps, but the animator receives no time.
  world.time().timeScale = 0;
  Frames(5, 1);
  EXPECT_DOUBLE_EQ(a->stateTime(), 2) << "advances with scaled time";
}

TEST_F(AnimationTest, SceneFilesSetUpAnimatorsAndAudioSources) {
  Clip("idle", R"({"length": 1, "loop": true})");
  Clip("wave", R"({"length": 1, "events": [{"time": 0.5, "function": "Say", "string": "bye"}],
      "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 1]]}]})");
  Write("anims/waver.controller.json",
        R"({"states": [{"name": "Idle", "clip": "anims/idle.anim.json"},
                       {"name": "Wave", "clip": "anims/wave.anim.json"}]})");
  std::filesystem::create_directories(root / "scenes");
  // The "state" entry overrides the default, which would be the first state, Idle. Component types
  // are looked up by name, so the probe defined above can be used from a scene file.
  Write("scenes/room.json", R"({"objects": [{"name": "Waver", "components": [
      {"type": "Animator", "controller": "anims/waver.controller.json", "state": "Wave"},
      {"type": "AnimProbe"},
      {"type": "AudioSource", "clip": "sounds/beep.wav", "volume": 0.5}]}]})");
  std::vector<std::string> errors;
  // Loading comes first and collects its errors in the list; objects are made from the result
  // afterwards. A null scene must not be instantiated.
  auto scene = PrepareScene(cache, root / "scenes/room.json", errors);
  ASSERT_TRUE(scene) << (errors.empty() ? "" : errors.front());
  auto made = InstantiateScene(world, *scene);
  ASSERT_EQ(made.size(), 1u);
  // Forty frames are about 0.67 s, past the event at 0.5 s and short of the clip's end, so x still
  // equals the elapsed time.
  Frames(40);
  auto* a = made[0]->GetComponent<Animator>();
  EXPECT_EQ(a->currentStateName(), "Wave") << "the scene picked the starting state";
  EXPECT_EQ(a->clips().front()->name, "idle");
  EXPECT_EQ(made[0]->GetComponent<AnimProbe>()->calls, std::vector<std::string>{"Say bye"});
  EXPECT_NEAR(made[0]->transform().localPosition().x, 40 / 60.f, 1e-4);
  auto plays = world.Get<Audio>().recorder()->Plays("sounds/beep.wav");
  ASSERT_EQ(plays.size(), 1u) << "plays on awake";
  EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
  EXPECT_EQ(plays[0].source, "Waver");
}

TEST_F(AnimationTest, BadFilesNameTheFileAndTheField) {
  // Each row is one broken file and a part of the message it must produce. The misspelt "lenght"
  // and "tnit" are the faults under test, and correcting them would leave those rows without an
  // error.
  struct Case {
    const char* file;
    const char* text;
    const char* message;
  } cases[] = {
      {"anims/a.anim.json", "{ not json", "anims/a.anim.json: not valid JSON"},
      {"anims/b.anim.json", R"({"lenght": 1})", "unknown field \"lenght\""},
      {"anims/c.anim.json",
       R"({"curves": [{"property": "localPosition.x", "keys": [[1, 0], [0, 1]]}]})",
       "curves[0] (\"localPosition.x\").keys[1]: keys must be in time order"},
      {"anims/d.anim.json", R"({"curves": [{"property": "Nothing.x", "keys": [[0, 0]]}]})",
       "unknown component type \"Nothing\""},
      {"anims/e.anim.json", R"({"curves": [{"property": "AnimProbe.tnit", "keys": [[0, 0]]}]})",
       "AnimProbe has no field \"tnit\""},
      {"anims/f.anim.json",
       R"({"curves": [{"property": "AnimProbe.sound", "keys": [[0, "sounds/none.wav"]]}]})",
       "keys[0]: sounds/none.wav: file not found"},
      {"anims/g.anim.json", R"({"length": 1, "events": [{"time": 2, "function": "Blink"}]})",
       "event \"Blink\" at 2 s lies after the clip's length 1 s"},
      {"anims/h.anim.json", R"({"curves": [{"property": "active", "keys": [[0, 1]]}]})",
       "keys[0]: expected true or false"},
      {"anims/x.controller.json", R"({"states": [{"name": "A", "clip": "anims/none.anim.json"}]})",
       "states[0]: clip anims/none.anim.json: file not found"},
      {"anims/y.controller.json",
       R"({"states": [{"name": "A", "clip": "anims/ok.anim.json"}],
           "transitions": [{"from": "A", "to": "B", "when": {}}]})",
       "transitions[0]: \"to\" names no state"},
      {"anims/z.controller.json",
       R"({"states": [{"name": "A", "clip": "anims/ok.anim.json"}],
           "transitions": [{"from": "*", "to": "A", "when": {"open": true}}]})",
       "unknown parameter \"open\""},
  };
  // The controllers in the last two rows refer to this clip. With it in place, their fault lies in
  // the transitions and not in a missing file.
  Write("anims/ok.anim.json", "{}");
  for (auto& c : cases) {
    Write(c.file, c.text);
    std::string err;
    // The asset kind is passed to the loader explicitly, so it is worked out here from the file
    // name. A new controller row needs "controller" in its name.
    bool controller = std::string(c.file).find("controller") != std::string::npos;
    auto asset = controller ? cache.Load(AssetKind::AnimatorController, c.file, &err)
                            : cache.Load(AssetKind::AnimationClip, c.file, &err);
    EXPECT_FALSE(asset) << c.file;
    // The path must appear in the message as well as the reason, so that whoever edits the assets
    // knows which file to open.
    EXPECT_NE(err.find(c.file), std::string::npos) << err;
    EXPECT_NE(err.find(c.message), std::string::npos)
        << "expected: " << c.message << "\ngot: " << err;
  }
}

}  // namespace
}  // namespace pt
