// Audio clips: the sound files under assets/sounds/ (WAV and Ogg Vorbis). Only the header
// is read here (channels, rate, length); decoding is the backend's job, which opens
// `file` itself. Clips come from the asset cache:
//   auto click = world.Get<AssetCache>().Load<AudioClip>("sounds/ui_click.wav", &error);
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/asset.h"

namespace pt {

/// What a sound file may hold, checked from its header before anything is decoded.
inline constexpr uint32_t kMaxClipChannels = 8;
inline constexpr uint32_t kMinClipRate = 8000;  ///< Hz
inline constexpr double kMaxClipSeconds = 300;
/// Decoded, in its own layout (as floats) and as the mixer's output.
inline constexpr size_t kMaxClipDecodedBytes = size_t{96} << 20;

struct AudioClip : Asset {
  static constexpr AssetKind kKind = AssetKind::AudioClip;
  AssetKind kind() const override { return kKind; }

  enum class Format { Wav, OggVorbis };
  Format format = Format::Wav;
  /// File name without its extension ("ui_click"); what logs and dumps show.
  std::string name;
  int channels = 1;
  /// Sample frames per second (Hz).
  int frequency = 44100;
  /// Sample frames per channel.
  int64_t samples = 0;
  /// Seconds of sound: samples / frequency. For Ogg it comes from the last page's
  /// granule position, which is exact for files written by ordinary encoders.
  float length = 0;
  /// Where the clip was read from ("" for clips made in code); the backend opens it.
  std::filesystem::path file;

  /// A clip without a file, for tests and code-made sounds.
  static std::shared_ptr<AudioClip> Make(std::string name, float lengthSeconds);
};

/// Reads the header of a WAV or Ogg Vorbis file (told apart by their first bytes).
/// nullptr with `error` saying what is wrong when the file is not one or is damaged.
std::shared_ptr<AudioClip> ReadAudioClip(const std::filesystem::path& file, std::string& error);

}  // namespace pt
