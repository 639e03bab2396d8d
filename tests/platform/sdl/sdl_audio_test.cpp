// Sound through SDL_mixer on SDL's dummy audio driver (no device needed, it plays in real
// time into nothing), so that channels, loops and volumes behave as on a real device.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/sdl_audio_backend.h"

namespace pt {
namespace {

// PLAYTOWN_SOURCE_DIR must be a string literal for this to join at compile time. The closing slash
// lets tests append a bare file name.
const std::string kSounds = PLAYTOWN_SOURCE_DIR "/assets/sounds/";
const std::string kFixtures = PLAYTOWN_SOURCE_DIR "/tests/fixtures/";

// SDL_Init(0) brings up SDL without any subsystem, leaving audio to the mixer. Mixers are locals
// of the test bodies, so they are destroyed before TearDown calls SDL_Quit.
class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already named in the environment, so another one can be
    // chosen from outside.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    ASSERT_EQ(SDL_Init(0), 0);
  }
  void TearDown() override { SDL_Quit(); }
};

TEST_F(MixerTest, OneShotsOverlapLoopsLastAndVolumeAndStopAreLive) {
  MixerAudio mixer(false);
  ASSERT_TRUE(mixer.open());
  int music = mixer.Play(kSounds + "music_kitchen.ogg", 0.4f, true);
  int a = mixer.Play(kSounds + "ui_click.wav", 1.0f, false);
  int b = mixer.Play(kSounds + "ui_click.wav", 0.5f, false);
  ASSERT_GE(music, 0);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(mixer.IsPlaying(music));
  EXPECT_TRUE(mixer.IsPlaying(a));
  EXPECT_TRUE(mixer.IsPlaying(b)) << "a second one-shot does not cut the first";
  EXPECT_NEAR(mixer.Volume(b), 0.5f, 0.01f);

  mixer.SetVolume(music, 0.1f);
  // SDL_mixer counts volume in whole steps from 0 to 128. 0.1 is 12.8 steps, and either 12 (0.094)
  // or 13 (0.102) lies within the tolerance.
  EXPECT_NEAR(mixer.Volume(music), 0.1f, 0.01f);
  mixer.Stop(music);
  EXPECT_FALSE(mixer.IsPlaying(music));
  EXPECT_TRUE(mixer.IsPlaying(a)) << "stopping one voice leaves the others";
  // A stopped voice's channel is used again; the old id stays stopped.
  int c = mixer.Play(kSounds + "ui_click.wav", 1.0f, false);
  EXPECT_TRUE(mixer.IsPlaying(c));
  // An id that was merely the channel number would read as playing again once c took that channel.
  EXPECT_FALSE(mixer.IsPlaying(music));
  mixer.SetVolume(music, 1.0f);  // harmless
  EXPECT_NEAR(mixer.Volume(c), 1.0f, 0.01f);
}

TEST_F(MixerTest, ManySoundsAtOnceAllPlay) {
  MixerAudio mixer(false);
  ASSERT_TRUE(mixer.open());
  std::vector<int> voices;
  // SDL_mixer starts with 8 channels by default, so 40 sounds at once need more to be allocated.
  for (int i = 0; i < 40; ++i) voices.push_back(mixer.Play(kSounds + "pick_pop.wav", 0.2f, false));
  // Checked only after the last start, so a later sound that cut off an earlier one would show
  // here.
  for (int v : voices) EXPECT_TRUE(mixer.IsPlaying(v));
}

TEST_F(MixerTest, PlacesMusicComesAndGoesWhileThePlayingLoopStaysWhole) {
  // Each place's loop is long; the ones no longer heard are let go when the next loads,
  // never the one that plays (the mix would read freed samples).
  MixerAudio mixer(false);
  ASSERT_TRUE(mixer.open());
  int kitchen = mixer.Play(kSounds + "music_kitchen.ogg", 0.5f, true);
  int menu = mixer.Play(kSounds + "music_menu.ogg", 0.5f, true);
  // With menu stopped and kitchen still looping, the next load finds one loop it may let go and
  // one it must keep.
  mixer.Stop(menu);
  int bath = mixer.Play(kSounds + "music_bathroom.ogg", 0.5f, true);
  // The dummy driver runs in real time, so the wait lets the audio thread mix from the loops after
  // the load.
  SDL_Delay(50);
  EXPECT_TRUE(mixer.IsPlaying(kitchen));
  EXPECT_TRUE(mixer.IsPlaying(bath));
  EXPECT_FALSE(mixer.IsPlaying(menu));
  int again = mixer.Play(kSounds + "music_menu.ogg", 0.5f, true);
  SDL_Delay(50);
  EXPECT_TRUE(mixer.IsPlaying(again)) << "a loop let go loads again";
  EXPECT_TRUE(mixer.IsPlaying(kitchen));
}

TEST_F(MixerTest, MissingOrDamagedSoundIsAnErrorLineAndSilence) {
  MixerAudio mixer(false);
  ASSERT_TRUE(mixer.open());
  LogCapture log;
  // The second round proves that a failure is reported once: four failed plays must leave two
  // lines in the log.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(mixer.Play(kFixtures + "nowhere.wav", 1, false), -1);
    EXPECT_EQ(mixer.Play(kFixtures + "sdl/damaged.wav", 1, true), -1);
  }
  EXPECT_TRUE(log.ContainsError("nowhere.wav: cannot play the sound"));
  EXPECT_TRUE(log.ContainsError("damaged.wav: cannot play the sound"));
  EXPECT_EQ(log.lines().size(), 2u) << "one line per file";
  EXPECT_GE(mixer.Play(kSounds + "ui_click.wav", 1, false), 0) << "good files still play";
}

TEST_F(MixerTest, MutedOrWithoutDeviceEverythingIsSilentAndAccepted) {
  // The dummy driver would open here, so it is the mute flag alone that keeps open() false.
  MixerAudio muted(true);
  EXPECT_FALSE(muted.open());
  EXPECT_EQ(muted.Play(kSounds + "ui_click.wav", 1, false), -1);
  // -1 is what a failed Play returns. Callers may hand it on to these methods without testing it
  // first.
  muted.SetVolume(-1, 1);
  muted.Stop(-1);
  EXPECT_FALSE(muted.IsPlaying(-1));

  SDL_setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  // The constructor has to try the device itself. The working driver is back before open() is
  // asked, so an attempt made only then would succeed.
  MixerAudio none(false);
  // Put back at once, as SetUp does not overwrite the variable and later tests in this process
  // would inherit the bad driver.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_FALSE(none.open());
  EXPECT_TRUE(log.Contains("No audio device, playing silently"));
  EXPECT_FALSE(log.ContainsError("No audio device"));
}

TEST_F(MixerTest, AudioSourcesPlayThroughTheBackend) {
  auto mixer = std::make_shared<MixerAudio>(false);
  ASSERT_TRUE(mixer->open());
  World world;
  auto backend = std::make_unique<SdlAudioBackend>(mixer);
  // Taken before the move below hands ownership to Audio; the object itself stays where it is, so
  // the reference still reaches it.
  SdlAudioBackend& sdl = *backend;
  world.Get<Audio>().SetBackend(std::move(backend));
  std::string error;
  auto clip = ReadAudioClip(kSounds + "grind_loop.ogg", error);
  ASSERT_TRUE(clip) << error;
  auto click = ReadAudioClip(kSounds + "ui_click.wav", error);
  ASSERT_TRUE(click) << error;
  SceneObject* obj = world.CreateObject("Grinder");
  auto* src = obj->AddComponent<AudioSource>();
  // Nothing starts by itself in the first step, so the two voices counted below are the loop and
  // the click.
  src->playOnAwake = false;
  src->loop = true;
  src->clip = clip;
  world.Step(1 / 60.0f);
  src->Play();
  src->PlayOneShot(click);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(sdl.voiceCount(), 2u);
  // A volume change of the source reaches its playing channels by the end of the frame.
  src->volume = 0.25f;
  world.Step(1 / 60.0f);
  // Looks at the real channels: -1 makes both SDL_mixer calls report without changing anything.
  // Volume 0.25 is 32 of 128, MIX_MAX_VOLUME / 4. One match is enough, since the short click may
  // already be over.
  int quiet = 0;
  for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch)
    quiet += Mix_Playing(ch) && Mix_Volume(ch, -1) == MIX_MAX_VOLUME / 4;
  EXPECT_GE(quiet, 1);
  src->Stop();
  world.Step(1 / 60.0f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(sdl.voiceCount(), 0u);
}

}  // namespace
}  // namespace pt
