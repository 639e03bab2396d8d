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

}  // namespace
}  // namespace pt::testing
