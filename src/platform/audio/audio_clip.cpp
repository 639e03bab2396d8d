#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/assets/asset_cache.h"

namespace pt {
namespace {

uint32_t Le16(const unsigned char* p) {
  return p[0] | (p[1] << 8);
}
uint32_t Le32(const unsigned char* p) {
  // The top byte is widened first: as a promoted int, a value of 0x80 or more shifted by 24 would
  // not fit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
uint64_t Le64(const unsigned char* p) {
  return Le32(p) | (static_cast<uint64_t>(Le32(p + 4)) << 32);
}

/// Reads up to `n` bytes at `offset`; returns how many it got.
size_t ReadAt(std::ifstream& in, uint64_t offset, void* out, size_t n) {
  // An earlier short read leaves the stream in a failed state, in which the seek would fail too.
  in.clear();
  in.seekg(static_cast<std::streamoff>(offset));
  if (!in) return 0;
  in.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
  return static_cast<size_t>(in.gcount());
}

// No sound card plays faster; a larger rate is a damaged header (and would not fit the
// clip's int frequency).
constexpr uint32_t kMaxRate = 768000;

// Whether a header's layout and length are a sound the game can hold: the mixer decodes a
// clip whole, converted to its output of 44100 Hz stereo 16-bit, so a slow rate (1 Hz) or
// a long length in a small file would expand to gigabytes. "" when it is one.
std::string Unplayable(uint32_t channels, uint32_t rate, int64_t samples) {
  if (channels > kMaxClipChannels)
    return std::to_string(channels) + " channels; a sound may have at most " +
           std::to_string(kMaxClipChannels);
  if (rate < kMinClipRate)
    return "a sample rate of " + std::to_string(rate) + " Hz; a sound needs at least " +
           std::to_string(kMinClipRate) + " Hz";
  double seconds = static_cast<double>(samples) / rate;
  if (seconds > kMaxClipSeconds)
    return "a length of " + std::to_string(static_cast<long long>(seconds)) +
           " s; a sound may be at most " + std::to_string(static_cast<int>(kMaxClipSeconds)) + " s";
  // Decoded to floats in its own layout, then converted for the output: both must fit.
  double own = static_cast<double>(samples) * channels * 4;
  double output = seconds * 44100 * 2 * 2;
  if (std::max(own, output) > static_cast<double>(kMaxClipDecodedBytes))
    return std::to_string(static_cast<long long>(std::max(own, output) / (1 << 20))) +
           " MiB when decoded; a sound may take at most " +
           std::to_string(kMaxClipDecodedBytes >> 20) + " MiB";
  return {};
}

std::shared_ptr<AudioClip> NewClip(const std::filesystem::path& file, AudioClip::Format f) {
  auto clip = std::make_shared<AudioClip>();
  clip->format = f;
  clip->file = file;
  std::string name = file.filename().string();
  // Cuts at the first dot, so "step.left.wav" becomes "step"; a name without a dot is kept whole.
  clip->name = name.substr(0, name.find('.'));
  return clip;
}

// ---- WAV: a RIFF file of chunks; "fmt " gives the layout, "data" the sample bytes ----

std::shared_ptr<AudioClip> ReadWav(std::ifstream& in, uint64_t fileSize,
                                   const std::filesystem::path& file, std::string& error) {
  unsigned char head[12];
  if (ReadAt(in, 0, head, 12) < 12 || std::memcmp(head + 8, "WAVE", 4) != 0) {
    error = "not a WAV file (no RIFF/WAVE header)";
    return nullptr;
  }
  bool haveFmt = false;
  uint32_t formatTag = 0, channels = 0, rate = 0, blockAlign = 0;
  uint64_t pos = 12;
  while (pos + 8 <= fileSize) {
    unsigned char ch[8];
    if (ReadAt(in, pos, ch, 8) < 8) break;
    uint32_t size = Le32(ch + 4);
    uint64_t body = pos + 8;
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      unsigned char f[16];
      if (size < 16 || ReadAt(in, body, f, 16) < 16) {
        error = "fmt chunk is cut short";
        return nullptr;
      }
      formatTag = Le16(f);
      channels = Le16(f + 2);
      rate = Le32(f + 4);
      blockAlign = Le16(f + 12);
      haveFmt = true;
    } else if (std::memcmp(ch, "data", 4) == 0) {
      if (!haveFmt) {
        error = "data chunk comes before the fmt chunk";
        return nullptr;
      }
      // 1 PCM, 3 float, 6 A-law, 7 mu-law, 0xFFFE extensible: fixed-size frames.
      if (formatTag != 1 && formatTag != 3 && formatTag != 6 && formatTag != 7 &&
          formatTag != 0xFFFE) {
        error =
            "unsupported WAV encoding " + std::to_string(formatTag) + " (use PCM or float samples)";
        return nullptr;
      }
      if (channels == 0 || rate == 0 || rate > kMaxRate || blockAlign == 0) {
        error = "fmt chunk has " + std::to_string(channels) + " channels, rate " +
                std::to_string(rate) + ", block size " + std::to_string(blockAlign);
        return nullptr;
      }
      uint64_t available = fileSize - body;
      uint64_t bytes = size;
      if (size == 0xFFFFFFFFu) {
        bytes = available;  // streamed file: the size was never filled in
      } else if (bytes > available) {
        error = "data chunk says " + std::to_string(bytes) + " bytes but the file holds " +
                std::to_string(available) + " (cut short?)";
        return nullptr;
      }
      if (std::string why = Unplayable(channels, rate, static_cast<int64_t>(bytes / blockAlign));
          !why.empty()) {
        error = "the header gives " + why;
        return nullptr;
      }
      auto clip = NewClip(file, AudioClip::Format::Wav);
      clip->channels = static_cast<int>(channels);
      clip->frequency = static_cast<int>(rate);
      clip->samples = static_cast<int64_t>(bytes / blockAlign);
      clip->length = static_cast<float>(static_cast<double>(clip->samples) / rate);
      return clip;
    }
    pos = body + size + (size & 1);  // chunks are padded to even sizes
  }
  error = haveFmt ? "no data chunk" : "no fmt chunk";
  return nullptr;
}

// ---- Ogg: pages of packets; the first packet is the Vorbis identification header ----

uint32_t OggCrc(const unsigned char* data, size_t n) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t r = i << 24;
      for (int j = 0; j < 8; ++j) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  uint32_t crc = 0;
  for (size_t i = 0; i < n; ++i) {
    // The checksum field itself (bytes 22..25) counts as zero.
    unsigned char b = (i >= 22 && i < 26) ? 0 : data[i];
    crc = (crc << 8) ^ table[((crc >> 24) & 0xFF) ^ b];
  }
  return crc;
}

/// Size of the page starting at `p` (with `n` bytes available), or 0 when it is not a
/// whole, intact page.
size_t OggPageSize(const unsigned char* p, size_t n) {
  // The fixed header is 27 bytes, with the segment count in the last one. Each length is checked
  // before the bytes it covers are read, since `p` may point at arbitrary data near the end of a
  // buffer.
  if (n < 27 || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
  size_t segs = p[26];
  if (n < 27 + segs) return 0;
  size_t size = 27 + segs;
  // Each table byte is one segment's length: two segments of 255 and 10 bytes make a page of 27 +
  // 2 + 265 = 294 bytes.
  for (size_t i = 0; i < segs; ++i) size += p[27 + i];
  if (n < size || OggCrc(p, size) != Le32(p + 22)) return 0;
  return size;
}

std::shared_ptr<AudioClip> ReadOgg(std::ifstream& in, uint64_t fileSize,
                                   const std::filesystem::path& file, std::string& error) {
  constexpr size_t kMaxPage = 27 + 255 + 255 * 255;
  std::vector<unsigned char> first(kMaxPage);
  first.resize(ReadAt(in, 0, first.data(), first.size()));
  size_t firstSize = OggPageSize(first.data(), first.size());
  if (firstSize == 0) {
    error = "first Ogg page is damaged (bad header or checksum)";
    return nullptr;
  }
  const unsigned char* packet = first.data() + 27 + first[26];
  size_t packetBytes = firstSize - 27 - first[26];
  if (packetBytes < 30 || packet[0] != 1 || std::memcmp(packet + 1, "vorbis", 6) != 0) {
    error = "not an Ogg Vorbis file (the first packet is no Vorbis identification header)";
    return nullptr;
  }
  uint32_t channels = packet[11], rate = Le32(packet + 12);
  if (Le32(packet + 7) != 0 || channels == 0 || rate == 0 || rate > kMaxRate ||
      (packet[29] & 1) == 0) {
    error = "Vorbis identification header is damaged";
    return nullptr;
  }
  uint32_t serial = Le32(first.data() + 14);

  // The last page of the stream carries the total sample count as its granule position.
  // A page is at most kMaxPage bytes, so the last whole page lies in this tail.
  uint64_t tailStart = fileSize > 2 * kMaxPage ? fileSize - 2 * kMaxPage : 0;
  std::vector<unsigned char> tail(static_cast<size_t>(fileSize - tailStart));
  tail.resize(ReadAt(in, tailStart, tail.data(), tail.size()));
  int64_t granule = -1;
  for (size_t i = tail.size() >= 27 ? tail.size() - 27 + 1 : 0; i-- > 0;) {
    if (tail[i] != 'O' || !OggPageSize(&tail[i], tail.size() - i)) continue;
    if (Le32(&tail[i] + 14) != serial) continue;
    uint64_t g = Le64(&tail[i] + 6);
    if (g == ~0ull) continue;  // no packet ends on this page
    granule = static_cast<int64_t>(g);
    break;
  }
  if (granule <= 0) {
    error = "no intact audio page found at the end of the Ogg stream (cut short?)";
    return nullptr;
  }
  if (std::string why = Unplayable(channels, rate, granule); !why.empty()) {
    error = "the stream gives " + why;
    return nullptr;
  }
  auto clip = NewClip(file, AudioClip::Format::OggVorbis);
  clip->channels = static_cast<int>(channels);
  clip->frequency = static_cast<int>(rate);
  clip->samples = granule;
  clip->length = static_cast<float>(static_cast<double>(granule) / rate);
  return clip;
}

// The lambda's two parameters select the plain AssetLoader overload. A null clip stays null
// through the cast, so the cache sees the failure and its message.
[[maybe_unused]] const bool kLoaderRegistered =
    RegisterAssetLoader(AssetKind::AudioClip, [](const std::filesystem::path& f, std::string& e) {
      return std::static_pointer_cast<Asset>(ReadAudioClip(f, e));
    });

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Make(std::string name, float lengthSeconds) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = std::move(name);
  clip->length = lengthSeconds;
  // Uses the default 44100 Hz, so 0.5 s gives 22050 samples.
  clip->samples = static_cast<int64_t>(static_cast<double>(lengthSeconds) * clip->frequency);
  return clip;
}

std::shared_ptr<AudioClip> ReadAudioClip(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  uint64_t size = std::filesystem::file_size(file, ec);
  std::ifstream in(file, std::ios::binary);
  if (ec || !in) {
    error = "cannot be opened";
    return nullptr;
  }
  // Zero-filled, so a file shorter than four bytes matches neither signature and gets the error at
  // the end.
  unsigned char magic[4] = {};
  ReadAt(in, 0, magic, 4);
  if (std::memcmp(magic, "RIFF", 4) == 0) return ReadWav(in, size, file, error);
  if (std::memcmp(magic, "OggS", 4) == 0) return ReadOgg(in, size, file, error);
  error = "neither a WAV (RIFF) nor an Ogg file";
  return nullptr;
}

}  // namespace pt
