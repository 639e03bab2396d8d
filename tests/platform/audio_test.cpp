/*
 * Checks audio in two halves: reading sound files, and playing clips through AudioSource. The
 * first half loads WAV and Ogg files, intact or damaged on purpose, through the AssetCache and
 * compares header data or error texts. The second uses clips made in memory and reads what the
 * recording backend was told, in the order it was told. World::Step supplies the time after which
 * a sound counts as finished.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/assets/asset_cache.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

namespace fs = std::filesystem;

// Stream buffer iterators keep whitespace bytes, which formatted reading would skip. A file that
// cannot be opened yields an empty string, so callers check the size.
std::string ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct AudioClipTest : ::testing::Test {
  fs::path fixtures = fs::path(PLAYTOWN_SOURCE_DIR) / "tests/fixtures/audio";
  fs::path root = fs::path(::testing::TempDir()) /
                  ("audio_" + std::to_string(getpid()) + "_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  World world;
  AssetCache& cache = world.Get<AssetCache>();
  // The root starts out empty, so fixtures must be copied or written into it before the cache can
  // load them.
  AudioClipTest() {
    fs::remove_all(root);
    fs::create_directories(root);
    cache.SetRoot(root);
  }
  // Binary mode keeps the bytes as given, including zeros, which damaged headers rely on.
  void Write(const std::string& name, const std::string& bytes) {
    std::ofstream(root / name, std::ios::binary) << bytes;
  }
};

TEST_F(AudioClipTest, HeadersGiveChannelsRateAndLength) {
  struct Case {
    const char* file;
    AudioClip::Format format;
    int channels, rate;
    // Samples are counted per channel: the stereo file's 11025 at 22050 Hz last 0.5 s, and the
    // mono file's 2000 at 8000 Hz last 0.25 s.
    int64_t samples;
  } cases[] = {{"beep_mono_8k.wav", AudioClip::Format::Wav, 1, 8000, 2000},
               {"tone_stereo_22k.ogg", AudioClip::Format::OggVorbis, 2, 22050, 11025}};
  for (auto& c : cases) {
    fs::copy_file(fixtures / c.file, root / c.file);
    std::string err;
    auto clip = cache.Load<AudioClip>(c.file, &err);
    ASSERT_TRUE(clip) << err;
    EXPECT_EQ(clip->format, c.format) << c.file;
    EXPECT_EQ(clip->channels, c.channels) << c.file;
    EXPECT_EQ(clip->frequency, c.rate) << c.file;
    EXPECT_EQ(clip->samples, c.samples) << c.file;
    EXPECT_FLOAT_EQ(clip->length, static_cast<float>(c.samples) / c.rate) << c.file;
    EXPECT_EQ(clip->file, root / c.file);
  }
  // The sounds the game ships read as well.
  cache.SetRoot(fs::path(PLAYTOWN_SOURCE_DIR) / "assets");
  for (const char* s : {"sounds/ui_click.wav", "sounds/music_kitchen.ogg"}) {
    std::string err;
    auto clip = cache.Load<AudioClip>(s, &err);
    ASSERT_TRUE(clip) << err;
    EXPECT_GT(clip->length, 0) << s;
  }
}

TEST_F(AudioClipTest, DamagedFilesAreErrorsThatSayWhatIsWrong) {
  std::string wav = ReadBytes(fixtures / "beep_mono_8k.wav");
  std::string ogg = ReadBytes(fixtures / "tone_stereo_22k.ogg");
  // The edits below use fixed offsets. On a shorter string, writing byte 40 would be undefined and
  // replace could throw, so the sizes are checked first.
  ASSERT_GT(wav.size(), 100u);
  ASSERT_GT(ogg.size(), 200u);
  std::string badCrc = ogg;
  // XOR with a nonzero value is sure to change the byte, so the page no longer matches its stored
  // checksum.
  badCrc[40] ^= 0x55;  // inside the first page's identification packet
  std::string noFmt = wav;
  // The first chunk follows the 12-byte RIFF header. The new id has the same length, so later
  // offsets stay valid and the reader meets the data chunk without having seen a format.
  noFmt.replace(12, 4, "junk");  // the fmt chunk's id
  std::string flac = "fLaC" + std::string(60, '\0');
  std::string fastWav = wav;
  // The rate is stored with its low byte first, so these bytes read as 0xFFFFE740, which is
  // 4294960960.
  fastWav.replace(24, 4, "\x40\xE7\xFF\xFF");  // 4294960960 Hz: beyond an int, found by fuzzing
  struct Case {
    const char* name;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"cut.wav", wav.substr(0, wav.size() / 2), "data chunk says 4000 bytes but the file holds"},
      {"nofmt.wav", noFmt, "data chunk comes before the fmt chunk"},
      {"short.wav", wav.substr(0, 20), "fmt chunk is cut short"},
      {"riff.wav", wav.substr(0, 12), "no fmt chunk"},
      {"empty.wav", "", "neither a WAV (RIFF) nor an Ogg file"},
      {"sound.wav", flac, "neither a WAV (RIFF) nor an Ogg file"},
      {"fast.wav", fastWav, "rate 4294960960"},
      {"crc.ogg", badCrc, "first Ogg page is damaged"},
      {"headers.ogg", ogg.substr(0, 200), "no intact audio page"},
  };
  for (auto& c : cases) {
    Write(c.name, c.bytes);
    std::string err;
    EXPECT_FALSE(cache.Load<AudioClip>(c.name, &err)) << c.name;
    // rfind with position 0 tests for a prefix: the message must begin with the file name and a
    // colon.
    EXPECT_EQ(err.rfind(std::string(c.name) + ": ", 0), 0u) << err;
    EXPECT_NE(err.find(c.message), std::string::npos)
        << "expected: " << c.message << "\ngot: " << err;
  }
}

// Uses no files. The source, made with the world's own backend, records calls as events, and rec
// is a reference into world, which must therefore be declared first.
struct AudioSourceTest : ::testing::Test {
  World world;
  RecordingAudioBackend& rec = *world.Get<Audio>().recorder();
  SceneObject* obj = world.CreateObject("Mill");
  AudioSource* src = obj->AddComponent<AudioSource>();
  // The two lengths decide the frame counts below: at 60 frames a second, grind lasts 60 frames
  // and click 6.
  std::shared_ptr<AudioClip> grind = AudioClip::Make("grind", 1.0f);
  std::shared_ptr<AudioClip> click = AudioClip::Make("click", 0.1f);
  void Frames(int n, float dt = 1 / 60.f) {
    for (int i = 0; i < n; ++i) world.Step(dt);
  }
};

TEST_F(AudioSourceTest, PlayStopOneShotAndVolumeReachTheBackend) {
  // Has to be set before the first frame, because that is when play on awake takes effect.
  src->playOnAwake = false;
  src->clip = grind;
  src->loop = true;
  src->volume = 0.3f;
  Frames(1);
  EXPECT_TRUE(rec.events().empty()) << "play on awake is off";
  src->Play();
  // The scale applies on top of the source's volume: 0.3 * 0.5 = 0.15. Without a scale the
  // one-shot plays at 0.3.
  src->PlayOneShot(click, 0.5f);
  src->PlayOneShot(click);
  auto plays = rec.Plays();
  ASSERT_EQ(plays.size(), 3u);
  EXPECT_EQ(plays[0].clip, "grind");
  EXPECT_TRUE(plays[0].loop);
  EXPECT_FALSE(plays[0].oneShot);
  EXPECT_FLOAT_EQ(plays[0].volume, 0.3f);
  EXPECT_EQ(plays[0].source, "Mill");
  EXPECT_TRUE(plays[1].oneShot);
  EXPECT_FLOAT_EQ(plays[1].volume, 0.15f) << "a one-shot's scale multiplies the volume";
  EXPECT_EQ(rec.Plays("click").size(), 2u) << "one-shots overlap";
  EXPECT_EQ(plays[2].Describe(), "sound one-shot click volume 0.3 source Mill");

  rec.Clear();
  src->SetVolume(1);  // reaches the loop and both one-shots at once
  // One event for each sounding voice, in the order they were started. The second is the scaled
  // one-shot, now at 1 * 0.5.
  ASSERT_EQ(rec.events().size(), 3u);
  EXPECT_EQ(rec.events()[0].kind, AudioEvent::Kind::SetVolume);
  EXPECT_FLOAT_EQ(rec.events()[1].volume, 0.5f);
  rec.Clear();
  src->mute = true;  // a plain field write reaches the backend at the end of the frame
  EXPECT_TRUE(rec.events().empty());
  Frames(1);
  ASSERT_FALSE(rec.events().empty());
  EXPECT_FLOAT_EQ(rec.events()[0].volume, 0);

  // Together with the frame above, seven frames have passed since the clicks began, about 0.117 s.
  // Otherwise they would still be sounding when the events are counted below.
  Frames(6);  // the one-shots of 0.1 s end
  rec.Clear();
  // A label takes the place of the object's name as the source in recorded events.
  src->label = "Kitchen mill";
  src->Play();  // restarts: the old voice stops first
  ASSERT_EQ(rec.events().size(), 2u);
  EXPECT_EQ(rec.events()[0].kind, AudioEvent::Kind::Stop);
  EXPECT_EQ(rec.events()[1].source, "Kitchen mill");
  EXPECT_FLOAT_EQ(rec.events()[1].volume, 0) << "muted";
  rec.Clear();
  src->Stop();
  ASSERT_EQ(rec.events().size(), 1u) << "only the loop was still sounding";
  EXPECT_EQ(rec.events()[0].kind, AudioEvent::Kind::Stop);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, IsPlayingEndsAfterTheClipInRealTimeUnlessLooping) {
  src->playOnAwake = false;
  src->clip = grind;
  world.time().timeScale = 0;  // sound does not pause with the game
  src->Play();
  // At 0.9 s the 1 s clip still sounds; seven more frames bring it to about 1.017 s. Staying clear
  // of exactly 60 frames keeps rounding out of the result.
  Frames(54);  // 0.9 s
  EXPECT_TRUE(src->isPlaying());
  Frames(7);
  EXPECT_FALSE(src->isPlaying());

  src->PlayOneShot(click);
  EXPECT_TRUE(src->isPlaying()) << "a one-shot counts";
  Frames(7);
  EXPECT_FALSE(src->isPlaying());

  src->loop = true;
  src->Play();
  // Five seconds are five lengths of the clip, so a source that ignored the loop flag would have
  // ended.
  Frames(300);
  EXPECT_TRUE(src->isPlaying());
  src->Stop();
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeAndActivityStartAndSilenceTheSource) {
  SceneObject* music = world.CreateObject("Music");
  auto* bg = music->AddComponent<AudioSource>();
  bg->clip = grind;
  bg->loop = true;
  EXPECT_TRUE(rec.Plays().empty()) << "play on awake waits for the start";
  // The fixture's own source also starts in this frame, but it has no clip, so the one recorded
  // play belongs to the music.
  Frames(1);
  ASSERT_EQ(rec.Plays("grind").size(), 1u);
  EXPECT_TRUE(bg->isPlaying());

  rec.Clear();
  // Deactivating stops the voice at once; no frame runs between this call and the check.
  music->SetActive(false);
  ASSERT_EQ(rec.events().size(), 1u);
  EXPECT_EQ(rec.events()[0].kind, AudioEvent::Kind::Stop);
  EXPECT_FALSE(bg->isPlaying());
  LogCapture log;
  bg->PlayOneShot(click);
  bg->Play();
  EXPECT_TRUE(rec.Plays().empty()) << "an inactive source stays silent";
  EXPECT_TRUE(log.Contains("Play ignored"));
  // Activation starts the clip without waiting for a frame. The record was cleared above and the
  // ignored calls added no play, so the count is 1.
  music->SetActive(true);
  EXPECT_EQ(rec.Plays("grind").size(), 1u) << "re-enabled, it plays on awake again";

  src->clip = nullptr;
  src->Play();  // an empty clip plays nothing
  src->PlayOneShot(nullptr);
  // The one play left is the music's restart; neither the empty clip nor the null one-shot added
  // another.
  EXPECT_EQ(rec.Plays().size(), 1u);
}

}  // namespace
}  // namespace pt
