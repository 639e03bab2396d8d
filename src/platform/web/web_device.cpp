/*
 * Carries out device requests through small JavaScript functions that ask the browser. The wake
 * lock has two states: awake_ is what the game last asked for, while Module.ptPage.wakeLock is the
 * lock the browser granted. PageShown uses the first to get the second back.
 */
#include "platform/web/web_device.h"

#include <emscripten.h>

#include "platform/core/log.h"
#include "platform/sdl/sdl_device.h"

namespace pt {
namespace {

// clang-format off
EM_JS(void, pt_open_tab, (const char* url), {
  // With noopener the browser gives no handle, so whether a blocker stopped it is unknown.
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

EM_JS(int, pt_online, (), { return navigator.onLine ? 1 : 0; });

EM_JS(int, pt_vibrate, (int ms), {
  return typeof navigator.vibrate === 'function' && navigator.vibrate(ms) ? 1 : 0;
});

EM_JS(void, pt_wake_lock, (int on), {
  var page = Module.ptPage || (Module.ptPage = {});
  if (!on) {
    if (page.wakeLock) page.wakeLock.release().catch(function () {});
    page.wakeLock = null;
    return;
  }
  if (!navigator.wakeLock || document.hidden || page.wakeLock) return;
  navigator.wakeLock.request('screen').then(function (lock) {
    page.wakeLock = lock;
    // The release event can arrive after a newer lock has been stored, so the field is cleared
    // only if it still holds this one.
    lock.addEventListener('release', function () { if (page.wakeLock === lock) page.wakeLock = null; });
  }).catch(function () {});
});
// clang-format on

}  // namespace

bool WebDevice::OpenUrl(std::string_view url) {
  std::string target = SdlDevice::BrowserUrl(url);
  pt_open_tab(target.c_str());
  LogInfo("OpenURL: " + target);
  // True means that the tab was asked for, since the browser does not tell whether it opened.
  return true;
}

void WebDevice::Quit() {
  LogInfo("Quit (back to the main menu)");
  if (quit_) quit_();
}

bool WebDevice::IsInternetReachable() const {
  return pt_online() != 0;
}

void WebDevice::Vibrate() {
  if (!pt_vibrate(150)) LogInfo("Vibrate (no vibration in this browser)");
}

void WebDevice::KeepScreenAwake(bool on) {
  awake_ = on;
  pt_wake_lock(on ? 1 : 0);
}

void WebDevice::PageShown() {
  if (awake_) pt_wake_lock(1);
}

}  // namespace pt
