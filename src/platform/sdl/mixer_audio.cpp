#include "platform/sdl/mixer_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"

namespace pt {
namespace {
constexpr int kChannelBits = 8;  // voice = generation << 8 | channel
constexpr int kMaxChannels = 1 << kChannelBits;
constexpr int kFirstChannels = 32;
constexpr int kStopFadeMs = 15;
constexpr Uint32 kLongSoundBytes = 4u << 20;  // about 6 s of float stereo

// Maps 0..1 to SDL_mixer's 0..128 steps, so 0.4 gives 51; NaN and infinity become silence.
int MixVolume(float v) {
  if (!std::isfinite(v)) v = 0;
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

MixerAudio::MixerAudio(bool mute) {
  if (mute) {
    LogInfo("Sound is muted");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogInfo(std::string("No audio device, playing silently: ") + SDL_GetError());
    return;
  }
  Mix_Init(MIX_INIT_OGG);
  // Float samples: the channels' sum keeps its true size for the limiter to bring down,
  // where 16-bit mixing would already have clipped it. SDL converts for the device.
  if (Mix_OpenAudioDevice(44100, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
    LogInfo(std::string("No audio device, playing silently: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  open_ = true;
  Uint16 format = AUDIO_F32SYS;
  Mix_QuerySpec(&rate_, &format, &deviceChannels_);
  if (format == AUDIO_F32SYS) {
    limiter_ = PeakLimiter(rate_);
    Mix_SetPostMix(&MixerAudio::LimitMix, this);
  }
  int n = Mix_AllocateChannels(kFirstChannels);
  generation_.assign(static_cast<size_t>(n), 0);
  playing_.assign(static_cast<size_t>(n), nullptr);
}

MixerAudio::~MixerAudio() {
  if (open_) {
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    for (auto& [p, c] : chunks_) Free(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SDLCALL MixerAudio::LimitMix(void* self, Uint8* stream, int len) {
  auto* mixer = static_cast<MixerAudio*>(self);
  int channels = std::max(1, mixer->deviceChannels_);
  size_t frames = static_cast<size_t>(len) / (sizeof(float) * static_cast<size_t>(channels));
  mixer->limiter_.Process(reinterpret_cast<float*>(stream), frames, channels);
}

Mix_Chunk* MixerAudio::Chunk(const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  // Decoded whole: effects are short, and loops must restart without a gap.
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) LogError(path + ": cannot play the sound: " + Mix_GetError());
  if (c && c->alen > kLongSoundBytes) ForgetIdleLongSounds();
  chunks_.emplace(path, c);
  return c;
}

void MixerAudio::ForgetIdleLongSounds() {
  // A place's music loop decodes to some 15 MB; keeping every place's would add up over a
  // run, while effects are small and come back often. Only silent ones go.
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    Mix_Chunk* c = it->second;
    bool playing = false;
    for (int ch = 0; ch < static_cast<int>(generation_.size()) && !playing; ++ch)
      playing = Mix_Playing(ch) && Mix_GetChunk(ch) == c;
    if (c && c->alen > kLongSoundBytes && !playing) {
      Free(c);
      it = chunks_.erase(it);
    } else {
      ++it;
    }
  }
}

void MixerAudio::Free(Mix_Chunk* c) {
  if (!c) return;
  Mix_FreeChunk(c);
  auto it = adopted_.find(c);
  if (it == adopted_.end()) return;
  SDL_free(it->second);
  adopted_.erase(it);
}

void MixerAudio::Adopt(const std::string& path, float* samples, size_t frames) {
  size_t bytes = frames * static_cast<size_t>(deviceChannels_) * sizeof(float);
  Mix_Chunk* c = nullptr;
  if (open_ && !Loaded(path) && samples && frames > 0 && bytes <= 0xFFFFFFFFu)
    c = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(samples), static_cast<Uint32>(bytes));
  if (!c) {
    SDL_free(samples);
    return;
  }
  adopted_.emplace(c, samples);
  if (c->alen > kLongSoundBytes) ForgetIdleLongSounds();
  chunks_.emplace(path, c);
}

bool MixerAudio::Load(const std::string& path) {
  return !open_ || Chunk(path) != nullptr;
}

int MixerAudio::Play(const std::string& path, float volume, bool loop) {
  if (!open_) return -1;
  Mix_Chunk* c = Chunk(path);
  if (!c) return -1;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  if (ch < 0 && static_cast<int>(generation_.size()) < kMaxChannels) {
    // Every channel busy: grow the mixer rather than drop the sound.
    int n = Mix_AllocateChannels(std::min(kMaxChannels, static_cast<int>(generation_.size()) * 2));
    generation_.resize(static_cast<size_t>(n), 0);
    playing_.resize(static_cast<size_t>(n), nullptr);
    ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
  }
  if (ch < 0 || ch >= static_cast<int>(generation_.size())) return -1;
  Mix_Volume(ch, MixVolume(volume));
  auto i = static_cast<size_t>(ch);
  // 22 bits of generation plus 8 of channel keep the id non-negative, leaving -1 free to mean
  // failure. Generation 3 on channel 5 gives 3 * 256 + 5 = 773.
  generation_[i] = (generation_[i] + 1) & 0x3FFFFF;
  playing_[i] = c;
  return generation_[i] << kChannelBits | ch;
}

int MixerAudio::ChannelOf(int voice) const {
  if (voice < 0) return -1;
  int ch = voice & (kMaxChannels - 1);
  if (ch >= static_cast<int>(generation_.size())) return -1;
  // For 773 the channel is 5 and the generation 3; once channel 5 plays again its count is 4 and
  // the old id yields -1.
  return generation_[static_cast<size_t>(ch)] == (voice >> kChannelBits) ? ch : -1;
}

void MixerAudio::SetVolume(int voice, float volume) {
  int ch = ChannelOf(voice);
  if (ch >= 0) Mix_Volume(ch, MixVolume(volume));
}

void MixerAudio::Stop(int voice) {
  int ch = ChannelOf(voice);
  if (ch < 0) return;
  // A loop cut off mid-wave clicks; a few milliseconds of fade do not. The voice counts as
  // stopped at once, and its channel is free again when the fade is over.
  Mix_FadeOutChannel(ch, kStopFadeMs);
  auto i = static_cast<size_t>(ch);
  generation_[i] = (generation_[i] + 1) & 0x3FFFFF;
}

bool MixerAudio::IsPlaying(int voice) const {
  int ch = ChannelOf(voice);
  return ch >= 0 && Mix_Playing(ch) && Mix_GetChunk(ch) == playing_[static_cast<size_t>(ch)];
}

bool MixerAudio::PlayingFile(const std::string& path) const {
  auto it = chunks_.find(path);
  if (!open_ || it == chunks_.end() || !it->second) return false;
  for (int ch = 0; ch < static_cast<int>(generation_.size()); ++ch)
    if (Mix_Playing(ch) && Mix_GetChunk(ch) == it->second) return true;
  return false;
}

float MixerAudio::Volume(int voice) const {
  if (!IsPlaying(voice)) return -1;
  // Passing -1 reads the volume without changing it.
  return static_cast<float>(Mix_Volume(ChannelOf(voice), -1)) / MIX_MAX_VOLUME;
}

void MixerAudio::StopAll() {
  if (open_) Mix_HaltChannel(-1);
}

void MixerAudio::SetPaused(bool paused) {
  if (!open_) return;
  if (paused)
    Mix_Pause(-1);
  else
    Mix_Resume(-1);
}

}  // namespace pt
