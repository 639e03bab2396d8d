// Simulator commands and lines for the device services and the rate-prompt facility:
//   reachability on|off        what the device answers when asked for the internet
//   rate ready                 the rating popup's display conditions hold from now
//   rate notnow | rate never   answers the rating popup
//   rate send N                sends a rating of N stars
// Each use of a device service prints a "device" line, each custom event, show request and
// answer of the rate facility a "rate" line.
#include "platform/device/device.h"
#include "platform/rate/rate_prompt.h"
#include "platform/scene/world.h"
#include "platform/sim/sim_extensions.h"

#include <charconv>

namespace pt {
namespace {

bool Reachability(SimContext& sim, const std::vector<std::string>& a, std::string& error) {
  RecordingDevice* rec = sim.world.Get<Device>().recording();
  if (!rec) {
    error = "the device is not the simulator's";
    return false;
  }
  if (a[0] != "on" && a[0] != "off") {
    error = "expected 'on' or 'off'";
    return false;
  }
  rec->reachable = a[0] == "on";
  return true;
}

bool Rate(SimContext& sim, const std::vector<std::string>& a, std::string& error) {
  auto& rate = sim.world.Get<RatePrompt>();
  const std::string& what = a[0];
  if (what == "ready" && a.size() == 1) {
    rate.MakeConditionsMet();
  } else if ((what == "notnow" || what == "never") && a.size() == 1) {
    if (!rate.showing()) {
      error = "no rating popup is showing";
      return false;
    }
    rate.Answer(what == "never" ? RateAnswer::Never : RateAnswer::NotNow);
  } else if (what == "send" && a.size() == 2) {
    int stars = 0;
    auto r = std::from_chars(a[1].data(), a[1].data() + a[1].size(), stars);
    if (r.ec != std::errc() || r.ptr != a[1].data() + a[1].size() || stars < 1 || stars > 5) {
      error = "expected 1 to 5 stars";
      return false;
    }
    if (!rate.showing()) {
      error = "no rating popup is showing";
      return false;
    }
    rate.Answer(RateAnswer::Send, stars);
  } else {
    error = "expected 'rate ready', 'rate notnow', 'rate never' or 'rate send N'";
    return false;
  }
  // The answer's consequences (scene objects destroyed, panels shown) settle in a frame.
  sim.frames(1);
  return true;
}

void Attach(SimContext& sim) {
  auto print = sim.print;
  if (RecordingDevice* rec = sim.world.Get<Device>().recording())
    rec->notice = [print](std::string_view line) { print("device", std::string(line)); };
  sim.world.Get<RatePrompt>().notice = [print](std::string_view line) {
    print("rate", std::string(line));
  };
}

void Detach(World& world) {
  if (auto* device = world.Find<Device>())
    if (RecordingDevice* rec = device->recording()) rec->notice = nullptr;
  if (auto* rate = world.Find<RatePrompt>()) rate->notice = nullptr;
}

[[maybe_unused]] const bool g_registered =
    SimExtensions::AddCommand({"reachability", 1, 1, &Reachability}) &&
    SimExtensions::AddCommand({"rate", 1, 2, &Rate}) && SimExtensions::AddAttach(&Attach, &Detach);

}  // namespace
}  // namespace pt
