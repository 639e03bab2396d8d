#include "platform/device/device.h"

#include <cassert>

#include "platform/core/log.h"

namespace pt {

namespace {
void Record(RecordingDevice& d, std::string line) {
  LogInfo(line);
  d.calls.push_back(std::move(line));
}
}  // namespace

bool RecordingDevice::OpenUrl(std::string_view url) {
  urls.emplace_back(url);
  Record(*this, "OpenURL: " + std::string(url));
  return openUrlResult;
}

void RecordingDevice::Quit() {
  quitRequested = true;
  Record(*this, "Quit");
}

void RecordingDevice::Vibrate() {
  ++vibrations;
  Record(*this, "Vibrate");
}

void RecordingDevice::KeepScreenAwake(bool on) {
  screenKeptAwake = on;
  Record(*this, std::string("KeepScreenAwake: ") + (on ? "on" : "off"));
}

void Device::Install(std::unique_ptr<DeviceServices> services) {
  assert(services && "Device::Install needs an implementation");
  if (services) services_ = std::move(services);
}

}  // namespace pt
