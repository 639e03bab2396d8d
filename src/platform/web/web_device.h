// Device services in the browser: a web page or store address opens in a new tab (the game
// asks only behind its grown-ups' gate, right after the tap that passed it, which the
// browser needs to allow a new tab); quit goes back to the main menu, since a page cannot
// close itself; reachability is the browser's online flag; a vibration pulse and keeping
// the screen awake use the browser's vibration and wake lock where it has them (a wake lock
// lapses while the page is hidden and is asked for again when it shows).
//   world.Get<Device>().Install(std::make_unique<WebDevice>([&] { app.BackToMenu(); }));
#pragma once

#include <functional>
#include <string>

#include "platform/device/device.h"

namespace pt {

class WebDevice final : public DeviceServices {
 public:
  explicit WebDevice(std::function<void()> quit) : quit_(std::move(quit)) {}

  bool OpenUrl(std::string_view url) override;
  void Quit() override;
  bool IsInternetReachable() const override;
  void Vibrate() override;
  void KeepScreenAwake(bool on) override;

  /// The page shows again: a wake lock asked for before is asked for again.
  void PageShown();

 private:
  std::function<void()> quit_;
  bool awake_ = false;
};

}  // namespace pt
