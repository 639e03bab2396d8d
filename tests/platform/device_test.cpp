/*
 * Checks the layer through which a game asks the device for things such as opening a link or
 * vibrating. By default the calls land in a recorder, which keeps them as text, logs them and
 * gives answers that a test can set. A notice function, when set, receives the lines in place of
 * the log, and an installed implementation takes over from the recorder.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/device/device.h"
#include "platform/input/input.h"

namespace pt {
namespace {

TEST(Device, RecordsAndLogsEveryActionByDefault) {
  World world;
  LogCapture log;
  DeviceServices& device = world.Get<Device>().services();
  EXPECT_TRUE(device.OpenUrl("market://details?id=town.play"));
  device.Vibrate();
  device.KeepScreenAwake(true);
  device.Quit();

  RecordingDevice* rec = world.Get<Device>().recording();
  ASSERT_NE(rec, nullptr);
  // Compares the whole list, so order matters and an extra call would fail too.
  EXPECT_EQ(rec->calls, (std::vector<std::string>{"OpenURL: market://details?id=town.play",
                                                  "Vibrate", "KeepScreenAwake: on", "Quit"}));
  EXPECT_EQ(log.Count("OpenURL: market://details?id=town.play"), 1);
  EXPECT_TRUE(rec->quitRequested);
  EXPECT_TRUE(rec->screenKeptAwake);

  // The recorder is the very object behind the services, so setting its fields changes the answers
  // that callers get.
  rec->reachable = false;
  rec->openUrlResult = false;
  EXPECT_FALSE(device.IsInternetReachable());
  EXPECT_FALSE(device.OpenUrl("https://example.org"));
}

TEST(Device, MultiTouchAndReachabilityAreReportedToTheNoticeWhenOneIsSet) {
  World world;
  LogCapture log;
  RecordingDevice* rec = world.Get<Device>().recording();
  std::vector<std::string> lines;
  rec->notice = [&](std::string_view line) { lines.emplace_back(line); };
  // Switched on first, so that the value checked below can only come from the call.
  world.Get<Input>().multiTouchEnabled = true;
  world.Get<Device>().SetMultiTouch(false);
  EXPECT_FALSE(world.Get<Input>().multiTouchEnabled);
  rec->reachable = false;
  EXPECT_FALSE(world.Get<Device>().services().IsInternetReachable());
  EXPECT_EQ(lines, (std::vector<std::string>{"MultiTouch: off", "Reachability: off"}));
  EXPECT_TRUE(log.lines().empty()) << "a notice takes the lines instead of the log";
}

TEST(Device, InstalledImplementationReplacesTheRecorder) {
  // Does nothing but count pulses, which is enough to see that a call arrived here.
  struct Offline final : DeviceServices {
    bool OpenUrl(std::string_view) override { return false; }
    void Quit() override {}
    bool IsInternetReachable() const override { return false; }
    void Vibrate() override { ++pulses; }
    void KeepScreenAwake(bool) override {}
    int pulses = 0;
  };
  World world;
  auto impl = std::make_unique<Offline>();
  // Ownership moves to the device on Install, so a plain pointer is kept to read the counter
  // afterwards.
  Offline* raw = impl.get();
  world.Get<Device>().Install(std::move(impl));
  world.Get<Device>().services().Vibrate();
  EXPECT_EQ(raw->pulses, 1);
  // With another implementation in place there is no recorder to hand out, so callers must expect
  // null.
  EXPECT_EQ(world.Get<Device>().recording(), nullptr);
}

}  // namespace
}  // namespace pt
