// What a family hears on arriving in each place: its own music loop, and no more than one
// other sound (the splash's jingle) while the room opens.
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "play/sound_manager.h"
#include "shell_test.h"

namespace pt::testing {
namespace {

using PlaceSoundTest = ShellTest;

TEST_F(PlaceSoundTest, EachPlaceOpensWithItsOwnLongLoopAndAtMostOneOtherSound) {
  struct Case {
    const char* scene;
    const char* music;
  };
  prefs().SetInt("PolicyOff", 100);  // the privacy overlay was accepted before
  Load("MainMenu");
  Run(1);
  auto& rec = *world.Get<Audio>().recorder();
  for (Case c :
       {Case{"Selection", "sounds/music_menu.ogg"}, Case{"Kitchen", "sounds/music_kitchen.ogg"},
        Case{"Bathroom", "sounds/music_bathroom.ogg"},
        Case{"PoliceStation", "sounds/music_police.ogg"},
        Case{"PoliceYard", "sounds/music_police.ogg"}, Case{"HotelLobby", "sounds/music_hotel.ogg"},
        Case{"HotelRooms", "sounds/music_hotel.ogg"}, Case{"HotelRoof", "sounds/music_hotel.ogg"},
        Case{"Bedroom", "sounds/music_bedroom.ogg"}, Case{"Playroom", "sounds/music_playroom.ogg"},
        Case{"Cafe", "sounds/music_cafe.ogg"}, Case{"MainMenu", "sounds/music_menu.ogg"}}) {
    SCOPED_TRACE(c.scene);
    rec.Clear();
    Load(c.scene);
    Run(3);
    AudioSource& music = *SoundManager::Instance()->BGSound;
    ASSERT_TRUE(music.clip);
    EXPECT_EQ(music.clip->path, c.music);
    EXPECT_TRUE(music.isPlaying());
    EXPECT_GE(music.clip->length, 30) << "a loop a parent does not hear every few seconds";
    std::vector<std::string> others;
    for (const AudioEvent& e : rec.Plays())
      if (e.clip != c.music) others.push_back(e.clip + " on " + e.source);
    EXPECT_LE(others.size(), 1u) << ::testing::PrintToString(others);
  }
}

TEST_F(PlaceSoundTest, ThePlayroomsLoopFallsSilentWhileTheRadioPlaysItsTune) {
  Load("Playroom");
  Run(1);
  AudioSource& music = *SoundManager::Instance()->BGSound;
  auto* radio = Get<AudioSource>("/Room/Shelf/Radio");
  ASSERT_NE(radio, nullptr);
  EXPECT_GT(music.EffectiveVolume(), 0);
  radio->clip = music.clip;  // any clip: what counts is that the radio plays
  radio->Play();
  Frames(2);
  EXPECT_EQ(music.EffectiveVolume(), 0);
  EXPECT_TRUE(music.isPlaying()) << "muted, not stopped: it goes on where it was";
  radio->Stop();
  Frames(2);
  EXPECT_GT(music.EffectiveVolume(), 0);

  radio->Play();
  Frames(2);
  Load("Kitchen");  // left while the radio played
  Run(0.5f);
  AudioSource& next = *SoundManager::Instance()->BGSound;
  EXPECT_GT(next.EffectiveVolume(), 0) << "the next place's music is not left muted";
}

}  // namespace
}  // namespace pt::testing
