/*
 * Checks how a tappable switch turns its objects, effects and sound on and off. MakeSwitch builds
 * the switch from a SwitchDef inside a world, Tap sends a press and a release through the room,
 * and the tests then read the switch's fields together with its audio source, objects and effects.
 * The position is kept in touchCount, where true means off and false means on, so an ignored tap
 * shows as a value that has not moved. Separately, isTapped records that a toggling tap has
 * happened, which matters when the switch is enabled again. A frame runs between building a switch
 * and tapping it.
 */
#include "props/switcher_object.h"

#include "../input/game_test.h"
#include "platform/prefs/preferences.h"
#include "platform/render/particle_system.h"
#include "play/play_locks.h"

namespace pt::testing {
namespace {

// The defaults give an independent switch that starts off, loops its sound, holds one hidden
// object and has no effects; a test names just the fields it changes. The length of objectsActive
// also sets how many objects are made.
struct SwitchDef {
  bool particles = false;
  bool loop = true;
  bool alreadyOn = false;
  bool independent = true;
  bool cycling = false;  // SwitcherObject1
  std::vector<bool> objectsActive{false};
  int effects = 0;
  float effectSeconds = 2;
  bool ownSource = false;  // the scene supplies an audio source
};

// A switch at (3, 0), 1 x 1, with its objects and effects, as a scene would build it.
struct Switch {
  // The World that created these objects owns them, so the pointers are good no longer than that
  // World.
  SceneObject* obj = nullptr;
  SwitcherObject* sw = nullptr;
  std::vector<SceneObject*> objects;
  std::vector<ParticleSystem*> effects;
  AudioSource* source() const { return sw->audioSourceObject.get(); }
  // The clip is tested before its name is read because a stopped source can have none: the
  // one-shot test ends with a null clip.
  bool Sounding(const char* clip = "click") const {
    return source()->isPlaying() && source()->clip && source()->clip->name == clip;
  }
};

Switch MakeSwitch(World& world, const SwitchDef& d) {
  Switch s;
  s.obj = world.CreateObject("Switch");
  // Kept inactive until the fields, children and arrays are filled in, so that the switch wakes
  // with its finished set-up.
  s.obj->SetActive(false);
  s.obj->transform().SetPosition({3, 0, 0});
  AddBoxCollider2D(*s.obj, {.size = {1, 1}});
  // Added ahead of the switch, so that the switch finds it on waking and no second source appears.
  if (d.ownSource) s.obj->AddComponent<AudioSource>()->playOnAwake = false;
  s.sw = d.cycling ? s.obj->AddComponent<SwitcherObject1>() : s.obj->AddComponent<SwitcherObject>();
  s.sw->isParticleSystemBased = d.particles;
  s.sw->isParticleLoopBased = d.loop;
  s.sw->isAlreadyOn = d.alreadyOn;
  s.sw->isWorkingIndependently = d.independent;
  s.sw->tappingSound = AudioClip::Make("click", 0.2f);
  for (size_t i = 0; i < d.objectsActive.size(); ++i) {
    SceneObject* o = world.CreateObject("Glow" + std::to_string(i), &s.obj->transform());
    o->SetActive(d.objectsActive[i]);
    s.objects.push_back(o);
    s.sw->arrayOfToTurnOn.emplace_back(o);
  }
  for (int i = 0; i < d.effects; ++i) {
    SceneObject* o = world.CreateObject("Flame" + std::to_string(i), &s.obj->transform());
    auto* ps = o->AddComponent<ParticleSystem>();
    // With this off, an effect seen playing was started by the switch.
    ps->playOnAwake = false;
    ps->duration = d.effectSeconds;
    ps->looping = false;
    s.effects.push_back(ps);
    s.sw->arrayOfParticleSystems.emplace_back(ps);
  }
  s.obj->SetActive(true);
  return s;
}

using SwitcherTest = RoomTest;

// The press and the release take one frame each, which the frame counts in the one-shot test rely
// on.
void Tap(RoomBuilder& room, Vec2 at = {3, 0}) {
  room.Press(at);
  room.Release();
}

TEST_F(SwitcherTest, EachModeSwitchesItsObjectsEffectsAndSoundAsTheSwitchPositionSays) {
  struct Step {
    bool objectOn, sounding, effectPlaying, off;  // off: touchCount
  };
  struct Case {
    const char* what;
    SwitchDef def;
    Step afterFirst, afterSecond;
  } cases[] = {
      {"objects with a looping sound",
       {.particles = false, .loop = true},
       {true, true, false, false},
       {false, false, false, true}},
      {"objects with a tap sound (no Music stored: silent)",
       {.particles = false, .loop = false},
       {true, false, false, false},
       {false, false, false, true}},
      {"looping effects",
       {.particles = true, .loop = true, .effects = 2},
       {false, true, true, false},
       {false, false, false, true}},
      {"one-shot effects stay off",
       {.particles = true, .loop = false, .effects = 1},
       {false, true, true, true},
       {false, true, true, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The statics and the world are renewed per case, so flags or a switch position from one case
    // cannot reach the next.
    GameStatics::ResetAll();
    World w;
    RoomBuilder room(w);
    Switch s = MakeSwitch(w, c.def);
    room.Frame();
    const Step* steps[] = {&c.afterFirst, &c.afterSecond};
    for (const Step* st : steps) {
      Tap(room);
      // The default definition supplies one hidden object in the effect cases too, where it has to
      // stay hidden.
      EXPECT_EQ(s.objects[0]->activeSelf(), st->objectOn);
      EXPECT_EQ(s.Sounding(), st->sounding);
      for (auto* ps : s.effects) EXPECT_EQ(ps->isPlaying(), st->effectPlaying);
      EXPECT_EQ(s.sw->touchCount, st->off);
    }
    EXPECT_EQ(s.sw->isTapped, c.def.particles == false || c.def.loop)
        << "only toggling taps count as tapped";
  }
}

TEST_F(SwitcherTest, ObjectsFlipOnTheirOwnAndASwitchAlreadyOnTurnsItsSoundOffFirst) {
  // The switch starts on with {shown, hidden}. The first tap turns it off and gives {hidden,
  // shown}; the second turns it on and starts the sound. Objects are inverted one by one, not set
  // to match the position.
  Switch s = MakeSwitch(world, {.alreadyOn = true, .objectsActive = {true, false}});
  room.Frame();
  EXPECT_FALSE(s.sw->touchCount);
  EXPECT_FALSE(s.source()->isPlaying()) << "nothing is started at set-up";
  Tap(room);
  EXPECT_FALSE(s.objects[0]->activeSelf());
  EXPECT_TRUE(s.objects[1]->activeSelf()) << "mixed states stay mixed";
  EXPECT_FALSE(s.source()->isPlaying());
  EXPECT_TRUE(s.sw->touchCount);
  Tap(room);
  EXPECT_TRUE(s.Sounding());
}

TEST_F(SwitcherTest, TheAddedSourceLoopsQuietlyAndASceneSourceKeepsItsSettings) {
  Switch added = MakeSwitch(world, {});
  // Read before any frame has run, so the source and the trigger flag must be in place by the time
  // MakeSwitch returns.
  EXPECT_EQ(added.source(), added.obj->GetComponent<AudioSource>());
  EXPECT_FLOAT_EQ(added.source()->volume, 0.3f);
  EXPECT_TRUE(added.source()->loop);
  EXPECT_FALSE(added.source()->playOnAwake);
  EXPECT_TRUE(added.obj->GetComponent<BoxCollider2D>()->isTrigger);
  room.Frame();
  Tap(room);
  // The clip lasts 0.2 s, so sound after 5 s can only come from looping.
  room.Run(5);
  EXPECT_TRUE(added.Sounding()) << "a looping-sound switch plays until switched off";

  GameStatics::ResetAll();
  World w;
  RoomBuilder r2(w);
  Switch own = MakeSwitch(w, {.ownSource = true});
  EXPECT_EQ(own.obj->GetComponents<AudioSource>().size(), 1u);
  EXPECT_FLOAT_EQ(own.source()->volume, 1);
  EXPECT_FALSE(own.source()->loop);
}

TEST_F(SwitcherTest, OneShotEffectsStopTheSoundWhenTheirOwnWaitEnds) {
  Switch s = MakeSwitch(world, {.particles = true, .loop = false, .effects = 1});
  room.Frame();
  Tap(room);
  room.Run(28 / 60.f);  // the second press comes 30 frames (0.5 s) after the first
  Tap(room);
  EXPECT_TRUE(s.Sounding()) << "restarted by the second tap";
  room.Run(86 / 60.f);  // frame 117 after the first press
  EXPECT_TRUE(s.Sounding());
  // 117 + 3 = 120 frames, or 2 s after the first press. A wait counted from the second press, at
  // frame 30, would last until frame 150 and the sound would still be on here.
  room.Run(3 / 60.f);
  EXPECT_FALSE(s.source()->isPlaying()) << "the first tap's wait ends at 2 s, not 2.5 s";
  EXPECT_EQ(s.source()->clip, nullptr);
}

TEST_F(SwitcherTest, TheTapSoundFollowsTheStoredSoundSetting) {
  struct Case {
    const char* what;
    int stored;  // -1: never stored
    size_t plays;
  } cases[] = {{"never stored", -1, 0}, {"stored off", 0, 0}, {"stored on", 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameStatics::ResetAll();
    // Preferences are reached through the World, so a new one leaves "Music" unstored unless the
    // case writes it.
    World w;
    RoomBuilder room(w);
    if (c.stored >= 0) w.Get<Preferences>().SetInt("Music", c.stored);
    Switch s = MakeSwitch(w, {.loop = false});
    room.Frame();
    Tap(room);
    auto plays = room.sounds().Plays("click");
    // Fatal on a mismatch, because plays[0] is read next.
    ASSERT_EQ(plays.size(), c.plays);
    if (c.plays) {
      EXPECT_TRUE(plays[0].oneShot);
    }
  }
  // Looping sounds do not ask the setting.
  GameStatics::ResetAll();
  World w;
  RoomBuilder room(w);
  Switch s = MakeSwitch(w, {.particles = true, .effects = 1});
  room.Frame();
  Tap(room);
  EXPECT_TRUE(s.Sounding());
}

TEST_F(SwitcherTest, GuardsAndTheCameraLock) {
  Switch s = MakeSwitch(world, {});
  SceneObject* cup = room.Prop({.name = "Cup", .at = {-3, 0}});
  room.Frame();

  GameManager::Instance().ForUI = true;
  Tap(room);
  EXPECT_TRUE(s.sw->touchCount) << "ForUI: ignored";
  GameManager::Instance().ForUI = false;

  // The box spans x from 2.5 to 3.5, so x = 5 misses it.
  Tap(room, {5, 0});
  EXPECT_TRUE(s.sw->touchCount) << "a tap beside the box";

  DragState::Carry(*cup, {-3, 0, 0});
  Tap(room);
  EXPECT_TRUE(s.sw->touchCount) << "a prop is carried: ignored";
  room.Run(1);  // the item mover's release step drops the prop

  GameManager::Instance().ForMiniGame = true;
  // Press and release are sent separately so that the locks can be read while the finger is still
  // down.
  room.Press({3, 0});
  EXPECT_FALSE(s.sw->touchCount) << "a mini-game does not stop a switch";
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera));
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Drag)) << "the drag lock is not the switch's";
  room.Release();
  EXPECT_TRUE(PlayLocks::Held(PlayLock::Camera)) << "the release leaves the camera alone in a mini-game";
  GameManager::Instance().ForMiniGame = false;
  // Outside a mini-game the release gives up the camera lock, including the one still held from
  // the press above.
  Tap(room);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
}

TEST_F(SwitcherTest, EnablingAgainRestoresWhatTheSwitchPositionSays) {
  Switch tapped = MakeSwitch(world, {.particles = true, .effects = 1});
  room.Frame();
  Tap(room);
  tapped.sw->SetEnabled(false);
  // Stopped by hand, so that whatever plays after enabling must have been started by it.
  tapped.source()->Stop();
  tapped.effects[0]->Stop();
  tapped.sw->SetEnabled(true);
  EXPECT_TRUE(tapped.Sounding()) << "tapped and on: sound and effects start again";
  EXPECT_TRUE(tapped.effects[0]->isPlaying());

  Tap(room);  // off
  tapped.sw->SetEnabled(false);
  tapped.sw->SetEnabled(true);
  EXPECT_FALSE(tapped.source()->isPlaying()) << "tapped and off: silent";
  EXPECT_FALSE(tapped.effects[0]->isPlaying());

  // A disabled switch does not take taps.
  tapped.sw->SetEnabled(false);
  Tap(room);
  EXPECT_TRUE(tapped.sw->touchCount);
}

TEST_F(SwitcherTest, ASwitchNeverTappedRestoresNothing) {
  // With isTapped still false, being in the on position is not enough for enabling to start
  // anything.
  Switch s = MakeSwitch(world, {.alreadyOn = true, .effects = 1});
  room.Frame();
  s.sw->SetEnabled(false);
  s.sw->SetEnabled(true);
  EXPECT_FALSE(s.source()->isPlaying());
  EXPECT_FALSE(s.effects[0]->isPlaying());
}

TEST_F(SwitcherTest, TheCyclingSwitchShowsOneObjectAtATimeAndOthersFlipEachObject) {
  Switch s = MakeSwitch(world, {.cycling = true, .objectsActive = {true, false, false}});
  // The cast is valid because .cycling made MakeSwitch add a SwitcherObject1.
  auto* cyc = static_cast<SwitcherObject1*>(s.sw);
  room.Frame();
  auto shown = [&] {
    std::string out;
    for (auto* o : s.objects) out += o->activeSelf() ? '1' : '0';
    return out;
  };
  const char* expected[] = {"010", "001", "100", "010"};
  for (const char* e : expected) {
    Tap(room);
    EXPECT_EQ(shown(), e);
  }
  // Four taps over three objects wrap round once, and the counter ends on the index of the object
  // now shown.
  EXPECT_EQ(cyc->counterforHandling, 1);

  cyc->CustomCallFromOthers();
  // Inverting 010 object by object gives 101, so the one-at-a-time rule holds for taps but not for
  // this call.
  EXPECT_EQ(shown(), "101") << "a call from others flips each object";
  EXPECT_EQ(cyc->counterforHandling, 1) << "and leaves the counter alone";
}

TEST_F(SwitcherTest, CustomCallFromOthersSwitchesWithoutTapsGuardsOrLocks) {
  Switch s = MakeSwitch(world, {.particles = true, .independent = false, .effects = 1});
  room.Frame();
  Tap(room);
  EXPECT_TRUE(s.sw->touchCount) << "a dependent switch takes no taps";
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));

  // ForUI would block a tap, so the changes below show that the direct call passes this guard as
  // well as the independence one. isTapped stays false because no tap took part.
  GameManager::Instance().ForUI = true;
  s.sw->CustomCallFromOthers();
  EXPECT_FALSE(s.sw->touchCount);
  EXPECT_TRUE(s.Sounding());
  EXPECT_TRUE(s.effects[0]->isPlaying());
  EXPECT_FALSE(s.sw->isTapped);
  EXPECT_FALSE(PlayLocks::Held(PlayLock::Camera));
  s.sw->CustomCallFromOthers();
  EXPECT_TRUE(s.sw->touchCount);
  EXPECT_FALSE(s.source()->isPlaying());
  EXPECT_FALSE(s.effects[0]->isPlaying());
  EXPECT_FALSE(s.sw->isTapped);
}

}  // namespace
}  // namespace pt::testing
