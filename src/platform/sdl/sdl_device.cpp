/*
 * Answers device requests through SDL and, for reachability, the system's list of network
 * interfaces. OpenUrl sends its address through BrowserUrl first, and Quit hands over to the
 * callback given at construction. Vibration alone keeps state between calls: the haptic device is
 * opened on first use and held until the destructor.
 */
#include "platform/sdl/sdl_device.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include "platform/core/log.h"

namespace pt {

SdlDevice::SdlDevice(std::function<void()> quit) : quit_(std::move(quit)) {}

SdlDevice::~SdlDevice() {
  if (haptic_) SDL_HapticClose(haptic_);
  if (hapticTried_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

std::string SdlDevice::BrowserUrl(std::string_view url) {
  constexpr std::string_view kStore = "market://details?id=";
  if (url.starts_with(kStore))
    return "https://play.google.com/store/apps/details?id=" +
           std::string(url.substr(kStore.size()));
  return std::string(url);
}

bool SdlDevice::OpenUrl(std::string_view url) {
  std::string target = BrowserUrl(url);
  if (SDL_OpenURL(target.c_str()) != 0) {
    LogError("cannot open " + target + ": " + SDL_GetError());
    return false;
  }
  LogInfo("OpenURL: " + target);
  return true;
}

void SdlDevice::Quit() {
  LogInfo("Quit");
  if (quit_) quit_();
}

bool SdlDevice::IsInternetReachable() const {
  // An interface that is up, not the loopback, with a routable address: the network is
  // probably there. Nothing is sent.
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool found = false;
  for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
    // ifa_addr may be null for an interface without an address, so it is tested before sa_family
    // is read below.
    if (!a->ifa_addr || !(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING) ||
        (a->ifa_flags & IFF_LOOPBACK))
      continue;
    if (a->ifa_addr->sa_family == AF_INET) {
      found = true;
    } else if (a->ifa_addr->sa_family == AF_INET6) {
      const auto* in6 = reinterpret_cast<const sockaddr_in6*>(a->ifa_addr);
      // IPv6 link-local addresses are assigned without any router, so they say nothing about a way
      // out.
      found = !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
    }
  }
  freeifaddrs(list);
  return found;
}

void SdlDevice::Vibrate() {
  if (!hapticTried_) {
    // Set before the attempt, so a machine without a motor is probed once and not on every call.
    hapticTried_ = true;
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0 && SDL_NumHaptics() > 0) {
      haptic_ = SDL_HapticOpen(0);
      // A device that opens but cannot rumble is closed again: a non-null haptic_ means ready to
      // play.
      if (haptic_ && SDL_HapticRumbleInit(haptic_) != 0) {
        SDL_HapticClose(haptic_);
        haptic_ = nullptr;
      }
    }
  }
  if (haptic_ && SDL_HapticRumblePlay(haptic_, 0.6f, 150) == 0) return;
  LogInfo("Vibrate (no vibration motor here)");
}

void SdlDevice::KeepScreenAwake(bool on) {
  if (on)
    SDL_DisableScreenSaver();
  else
    SDL_EnableScreenSaver();
}

}  // namespace pt
