/*
 * Decides where a sound is decoded and holds back plays whose samples are not in yet. When the
 * mixer is open, a looping file of at least kPageDecodeBytes that it has not loaded goes to the
 * browser; any other play goes straight to sdl_. A play sent to the browser sits in waiting_,
 * while decoding_ maps the request's id to its file. The answer returns through
 * pt_web_sound_decoded and g_backend to Decoded, which gives the samples to the mixer and calls
 * StartReady to pass due plays to sdl_.
 */
#include "platform/web/web_audio_backend.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace pt {
namespace {

WebAudioBackend* g_backend = nullptr;

// clang-format off
// Decodes the sound file at `path` with the browser's own decoder, which resamples it to
// `rate` and runs off the main thread; the interleaved samples come back through
// pt_web_sound_decoded (none when it fails).
EM_JS(void, pt_page_decode_sound, (int id, const char* path, int rate, int channels), {
  var fail = function () { Module._pt_web_sound_decoded(id, 0, 0); };
  var bytes;
  try {
    bytes = FS.readFile(UTF8ToString(path));
    var ctx = new OfflineAudioContext(channels, 1, rate);
    // decodeAudioData takes a whole ArrayBuffer and detaches it, so it gets a copy of exactly the
    // file's bytes.
    ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
      .then(function (buf) {
        var frames = buf.length, n = channels;
        var ptr = frames > 0 ? Module._pt_web_sound_alloc(frames * n * 4) : 0;
        if (!ptr) return fail();
        // HEAPF32 counts in floats, hence the byte address shifted by 2; the view is taken after
        // the allocation, which may grow the memory and replace the heap views.
        var out = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + frames * n);
        for (var c = 0; c < n; ++c) {
          // A mono file fills both channels of a stereo mixer: for c = 1, min(1, 0) picks channel
          // 0 again.
          var src = buf.getChannelData(Math.min(c, buf.numberOfChannels - 1));
          for (var i = 0, j = c; i < frames; ++i, j += n) out[j] = src[i];
        }
        Module._pt_web_sound_decoded(id, ptr, frames);
      }, fail);
  } catch (e) {
    // Reports on a later turn, so that Decoded never runs inside the Play call that asked for the
    // decode.
    setTimeout(fail, 0);
  }
});
// clang-format on

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void* pt_web_sound_alloc(int bytes) {
  return bytes > 0 ? SDL_malloc(static_cast<size_t>(bytes)) : nullptr;
}

EMSCRIPTEN_KEEPALIVE void pt_web_sound_decoded(int id, float* samples, int frames) {
  if (g_backend)
    g_backend->Decoded(id, samples, static_cast<size_t>(std::max(0, frames)));
  else
    SDL_free(samples);
}
}

WebAudioBackend::WebAudioBackend(std::shared_ptr<MixerAudio> mixer)
    : mixer_(std::move(mixer)), sdl_(mixer_) {
  g_backend = this;
}

WebAudioBackend::~WebAudioBackend() {
  if (g_backend == this) g_backend = nullptr;
}

void WebAudioBackend::Play(const AudioPlay& play) {
  const std::string file = play.clip ? play.clip->file.string() : std::string();
  bool viaPage = false;
  if (play.loop && mixer_->open() && !file.empty() && !mixer_->Loaded(file)) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    viaPage = !ec && size >= static_cast<uintmax_t>(kPageDecodeBytes);
  }
  if (!viaPage) {
    sdl_.Play(play);
    return;
  }
  waiting_.push_back(play);
  bool asked = std::any_of(decoding_.begin(), decoding_.end(),
                           [&](const auto& d) { return d.second == file; });
  // Plays of one file share a single decode; its answer makes them all due.
  if (asked) return;
  int id = nextId_++;
  decoding_.emplace(id, file);
  pt_page_decode_sound(id, file.c_str(), mixer_->rate(), mixer_->channels());
}

void WebAudioBackend::Decoded(int id, float* samples, size_t frames) {
  auto it = decoding_.find(id);
  if (it == decoding_.end()) {
    SDL_free(samples);
    return;
  }
  std::string file = it->second;
  // Must go before StartReady: a play whose file is neither loaded nor listed here counts as due,
  // so after a failed decode a leftover entry would keep it waiting.
  decoding_.erase(it);
  mixer_->Adopt(file, samples, frames);
  StartReady();
}

void WebAudioBackend::StartReady() {
  if (paused_) return;
  std::vector<AudioPlay> ready;
  std::erase_if(waiting_, [&](const AudioPlay& p) {
    // Undecodable by the browser (not adopted, no decode under way): the mixer reads it
    // as on the desktop, error line and all.
    const std::string file = p.clip->file.string();
    bool due =
        mixer_->Loaded(file) || std::none_of(decoding_.begin(), decoding_.end(),
                                             [&](const auto& d) { return d.second == file; });
    if (due) ready.push_back(p);
    return due;
  });
  for (const AudioPlay& p : ready) sdl_.Play(p);
}

void WebAudioBackend::SetPaused(bool paused) {
  paused_ = paused;
  mixer_->SetPaused(paused);
  StartReady();
}

void WebAudioBackend::SetVolume(VoiceId voice, float volume) {
  for (AudioPlay& p : waiting_)
    if (p.voice == voice) p.volume = volume;
  sdl_.SetVolume(voice, volume);
}

void WebAudioBackend::Stop(VoiceId voice) {
  std::erase_if(waiting_, [&](const AudioPlay& p) { return p.voice == voice; });
  sdl_.Stop(voice);
}

bool WebAudioBackend::IsPlaying(VoiceId voice) const {
  return sdl_.IsPlaying(voice);  // a waiting voice is not known there: it counts as playing
}

}  // namespace pt
