/*
 * Runs a sound manager against a recording audio backend, so the tests can count plays and read
 * their volumes. Each test builds its manager through Make, and most step the world once before
 * using it. Loops are checked on the loop source itself, one-shot effects through the recorder,
 * and extra sounds through the volume of a source that a settings panel provides.
 */
#include "../input/game_test.h"

namespace pt::testing {
namespace {

class SoundManagerTest : public GameTest {
 protected:
  SoundManager* Make(const char* name) {
    SceneObject* o = world.CreateObject(name);
    // Kept inactive until both sources are assigned, so code that runs on activation finds them
    // set.
    o->SetActive(false);
    auto* sm = o->AddComponent<SoundManager>();
    sm->effectSource = o->AddComponent<AudioSource>();
    sm->loopSource = o->AddComponent<AudioSource>();
    sm->loopSource->loop = true;
    o->SetActive(true);
    return sm;
  }
  RecordingAudioBackend& rec() { return *world.Get<Audio>().recorder(); }
};

TEST_F(SoundManagerTest, TheFirstOneStaysForTheRunAndALaterCopyRemovesItself) {
  SoundManager* first = Make("Sounds");
  EXPECT_EQ(SoundManager::instance.get(), first);
  EXPECT_TRUE(first->sceneObject().persistent());
  // A Ref turns empty when its object is destroyed, which makes the removal testable; a raw
  // pointer would dangle.
  Ref<SceneObject> copy(&Make("SoundsAgain")->sceneObject());
  world.Step(1 / 60.f);
  EXPECT_FALSE(copy);
  EXPECT_EQ(SoundManager::Instance(), first);
}

TEST_F(SoundManagerTest, OneLoopAtATimeAndEffectsFollowTheirSourceVolume) {
  SoundManager* sm = Make("Sounds");
  world.Step(1 / 60.f);
  auto tick = AudioClip::Make("tick", 1), hum = AudioClip::Make("hum", 1);
  sm->PlayLoop(tick);
  sm->PlayLoop(hum);
  // Both loops share one source, so starting the second replaces the first clip.
  EXPECT_EQ(sm->loopSource->clip, hum);
  EXPECT_TRUE(sm->loopSource->isPlaying());
  sm->StopLoop();
  EXPECT_FALSE(sm->loopSource->isPlaying());
  EXPECT_EQ(sm->loopSource->clip, nullptr);
  sm->StopLoop();  // nothing playing: still stopped, still no clip
  EXPECT_EQ(sm->loopSource->clip, nullptr);

  sm->buttonClick = AudioClip::Make("click", 0.1f);
  sm->effectSource->SetVolume(0);  // "Music" off
  sm->ButtonClickEffect();
  sm->ButtonSound();
  auto clicks = rec().Plays("click");
  // Muted clicks are still played and recorded, only at the source's volume of 0, so the count
  // stays 2.
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_FLOAT_EQ(clicks[0].volume, 0);
  EXPECT_TRUE(clicks[0].oneShot);
}

TEST_F(SoundManagerTest, ACheerUpPlaysOneLineWithItsEffect) {
  SoundManager* sm = Make("Sounds");
  world.Step(1 / 60.f);
  sm->hitPSEffect = AudioClip::Make("pop", 0.2f);
  sm->PlayCherUp();  // no lines: the effect still plays
  EXPECT_EQ(rec().Plays("pop").size(), 1u);
  sm->arrayOfCheerUps = {AudioClip::Make("yay", 1), AudioClip::Make("wow", 1)};
  sm->PlayCherUp();
  // Which line is picked is left open, so the two counts are added: exactly one of them must be 1.
  EXPECT_EQ(rec().Plays("yay").size() + rec().Plays("wow").size(), 1u);
  EXPECT_EQ(rec().Plays("pop").size(), 2u);
}

TEST_F(SoundManagerTest, ExtraSoundsFollowTheSettingsPanelWhenThereIsOne) {
  SoundManager* sm = Make("Sounds");
  sm->PlayExtraSounds();  // no panel: nothing happens
  auto* fountain = world.CreateObject("Fountain")->AddComponent<AudioSource>();
  SceneObject* panel = world.CreateObject("Panel");
  // The callback is bound to the panel object, which decides how long it may be used.
  SoundManager::extraSoundsOfSettingPanel.Set(
      *panel, [fountain] { return std::vector<Ref<AudioSource>>{fountain}; });
  sm->StopExtraSounds();
  // Stopping and playing show up as volume 0 and 1 on the provided source.
  EXPECT_FLOAT_EQ(fountain->volume, 0);
  sm->PlayExtraSounds();
  EXPECT_FLOAT_EQ(fountain->volume, 1);

  // A panel that is gone provides nothing, and its callback is never called.
  sm->StopExtraSounds();
  world.Destroy(panel);
  world.Step(1 / 60.f);
  sm->PlayExtraSounds();
  // The volume was 0 before the panel went; a callback still in use would have raised it to 1.
  EXPECT_FLOAT_EQ(fountain->volume, 0);
}

}  // namespace
}  // namespace pt::testing
