/*
 * Provides a device that performs nothing, where requests only update fields and add a text line
 * through Record, and a world service that owns the current implementation and passes the
 * multi-touch switch to Input.
 */
#include "platform/device/device.h"

#include <cassert>

#include "platform/core/log.h"
#include "platform/input/input.h"

namespace pt {

void RecordingDevice::Record(std::string line) const {
  if (notice)
    notice(line);
  else
    LogInfo(line);
  // The list is what checks read; a const query still belongs in it.
  const_cast<RecordingDevice*>(this)->calls.push_back(std::move(line));
}

bool RecordingDevice::OpenUrl(std::string_view url) {
  urls.emplace_back(url);
  Record("OpenURL: " + std::string(url));
  return openUrlResult;
}

void RecordingDevice::Quit() {
  quitRequested = true;
  Record("Quit");
}

bool RecordingDevice::IsInternetReachable() const {
  Record(std::string("Reachability: ") + (reachable ? "on" : "off"));
  return reachable;
}

void RecordingDevice::Vibrate() {
  ++vibrations;
  Record("Vibrate");
}

void RecordingDevice::KeepScreenAwake(bool on) {
  screenKeptAwake = on;
  Record(std::string("KeepScreenAwake: ") + (on ? "on" : "off"));
}

void Device::SetMultiTouch(bool on) {
  world_.Get<Input>().multiTouchEnabled = on;
  // Null once another implementation is installed; the switch above still takes effect, only the
  // line is skipped.
  if (RecordingDevice* rec = recording())
    rec->Record(std::string("MultiTouch: ") + (on ? "on" : "off"));
}

void Device::Install(std::unique_ptr<DeviceServices> services) {
  assert(services && "Device::Install needs an implementation");
  // Replacing destroys the old implementation, so references from services() or recording() end
  // here; null keeps the current one.
  if (services) services_ = std::move(services);
}

}  // namespace pt
