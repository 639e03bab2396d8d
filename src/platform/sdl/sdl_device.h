// Device services on the desktop: web pages open in the system's browser (a store address
// is opened as the store's web page), quit ends the loop after the frame, reachability is
// a look at the network interfaces (no traffic), vibration uses a haptic device when one
// is present, and the screen saver stays off while asked.
//   world.Get<Device>().Install(std::make_unique<SdlDevice>([&] { app.Quit(); }));
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "platform/device/device.h"

namespace pt {

class SdlDevice final : public DeviceServices {
 public:
  explicit SdlDevice(std::function<void()> quit);
  ~SdlDevice() override;

  bool OpenUrl(std::string_view url) override;
  void Quit() override;
  bool IsInternetReachable() const override;
  void Vibrate() override;
  void KeepScreenAwake(bool on) override;

  /// The address handed to the browser for `url`: a store address ("market://details?id=X")
  /// becomes the store's web page, anything else is left alone.
  static std::string BrowserUrl(std::string_view url);

 private:
  std::function<void()> quit_;
  bool hapticTried_ = false;
  SDL_Haptic* haptic_ = nullptr;
};

}  // namespace pt
