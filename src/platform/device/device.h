// Device services: what the game asks of the phone or computer itself. Open a web page or
// the store, quit, ask whether the internet is reachable, one vibration pulse, keep the
// screen from sleeping, and (through the Device service) switch multi-touch. The backend
// installs its implementation in the world's Device service; until then (tests, the
// simulator) a RecordingDevice answers, which reports a line per use (to `notice`, else as
// an information line) and keeps a list of the calls for checks.
//   world.Get<Device>().services().OpenUrl("https://example.org/privacy");
//   world.Get<Device>().Install(std::make_unique<SdlDevice>());     // desktop backend
//   world.Get<Device>().SetMultiTouch(false);
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/world.h"

namespace pt {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  /// Hands the address to the system (browser, store); false when nothing took it.
  virtual bool OpenUrl(std::string_view url) = 0;
  /// Asks the application to end after the current frame.
  virtual void Quit() = 0;
  /// A cheap guess whether a network is up; no request is made.
  virtual bool IsInternetReachable() const = 0;
  /// One short vibration pulse, where the device has a motor.
  virtual void Vibrate() = 0;
  /// True: the screen does not dim or sleep while the game runs.
  virtual void KeepScreenAwake(bool on) = 0;
};

/// Records every call and answers with settable values; the default device.
class RecordingDevice final : public DeviceServices {
 public:
  bool OpenUrl(std::string_view url) override;
  void Quit() override;
  bool IsInternetReachable() const override;
  void Vibrate() override;
  void KeepScreenAwake(bool on) override;

  /// Answers of the fake device.
  bool reachable = true;
  bool openUrlResult = true;

  /// Where the line of each use goes ("OpenURL: <url>"); unset: an information line.
  std::function<void(std::string_view)> notice;

  /// What was asked, in order: "OpenURL: <url>", "Quit", "Vibrate", "KeepScreenAwake: on",
  /// "Reachability: on", "MultiTouch: off".
  std::vector<std::string> calls;
  std::vector<std::string> urls;
  int vibrations = 0;
  bool quitRequested = false;
  bool screenKeptAwake = false;

 private:
  friend class Device;
  void Record(std::string line) const;
};

/// World service that holds the current device services.
class Device final : public Service {
 public:
  explicit Device(World& world) : world_(world), services_(std::make_unique<RecordingDevice>()) {}

  DeviceServices& services() { return *services_; }
  /// Whether fingers beyond the first are reported (the input's multi-touch switch).
  void SetMultiTouch(bool on);
  /// Replaces the implementation (the backend does this once, at start-up).
  void Install(std::unique_ptr<DeviceServices> services);
  /// The recording device while it is the one in use, else nullptr.
  RecordingDevice* recording() { return dynamic_cast<RecordingDevice*>(services_.get()); }

 private:
  World& world_;
  std::unique_ptr<DeviceServices> services_;
};

}  // namespace pt
