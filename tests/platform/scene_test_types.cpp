/*
 * Registers the members of the test components under the names that scene files use, and lets
 * TestCup record what it can see and when it is called. A test points its world at the fixture
 * folder first, then loads a scene and inspects the members, seenAtCreate or the shared log.
 */
#include "scene_test_types.h"

namespace pt::test {

// Built from the source folder, so it does not depend on the directory the tests run in.
std::string FixtureAssets() {
  return std::string(PLAYTOWN_SOURCE_DIR) + "/tests/fixtures/scene_assets";
}

void UseFixtureAssets(World& world) {
  world.Get<AssetCache>().SetRoot(FixtureAssets());
}

// Null means no recording. The vector belongs to whoever sets this, and must outlive the cups that
// write to it.
std::vector<std::string>* TestCup::log = nullptr;

// With a tray of capacity 4, no handle and no shelf, seenAtCreate becomes "tray=4 handle=none
// shelf=no".
void TestCup::OnCreate() {
  // What a behaviour can rely on when it is created: references set, their targets' fields
  // set, the whole scene built.
  seenAtCreate = "tray=" + std::string(tray ? std::to_string(tray->capacity) : "none") +
                 " handle=" + (handle ? handle->name : "none") +
                 " shelf=" + (world().Find("Room/Shelf") ? "yes" : "no");
  if (log) log->push_back(sceneObject().Path() + ".create");
}
void TestCup::OnEnable() {
  if (log) log->push_back(sceneObject().Path() + ".enable");
}

PT_REFLECT(TestCup) {
  t.Field("volume", &TestCup::volume);
  t.Field("label", &TestCup::label);
  t.Field("tray", &TestCup::tray);
  t.Field("handle", &TestCup::handle);
  t.Field("sprite", &TestCup::sprite);
}

PT_REFLECT(TestTray) {
  t.Field("capacity", &TestTray::capacity);
  t.Field("tint", &TestTray::tint);
  t.Field("arrayOfPoints", &TestTray::arrayOfPoints);
  t.Field("sprite", &TestTray::sprite);
}

PT_REFLECT(TestShelf) {
  t.Field("trays", &TestShelf::trays);
  t.Field("firstCup", &TestShelf::firstCup);
  t.Field("firstCupComponent", &TestShelf::firstCupComponent);
}

PT_REFLECT(TestKinds) {
  t.Field("flag", &TestKinds::flag);
  t.Field("count", &TestKinds::count);
  t.Field("amount", &TestKinds::amount);
  t.Field("text", &TestKinds::text);
  t.Field("v2", &TestKinds::v2);
  t.Field("v3", &TestKinds::v3);
  t.Field("turn", &TestKinds::turn);
  t.Field("colour", &TestKinds::colour);
  // The names stand in the order of Mood's enumerators, so a change to the enum needs the same
  // change here and in moods below.
  t.Field("mood", &TestKinds::mood, {"calm", "happy", "sleepy"});
  t.Field("plain", &TestKinds::plain);
  t.Field("mask", &TestKinds::mask);
  t.Field("object", &TestKinds::object);
  t.Field("cup", &TestKinds::cup);
  t.Field("point", &TestKinds::point);
  t.Field("sprite", &TestKinds::sprite);
  t.Field("counts", &TestKinds::counts);
  t.Field("amounts", &TestKinds::amounts);
  t.Field("texts", &TestKinds::texts);
  t.Field("v2s", &TestKinds::v2s);
  t.Field("v3s", &TestKinds::v3s);
  t.Field("turns", &TestKinds::turns);
  t.Field("colours", &TestKinds::colours);
  t.Field("moods", &TestKinds::moods, {"calm", "happy", "sleepy"});
  t.Field("masks", &TestKinds::masks);
  t.Field("objects", &TestKinds::objects);
  t.Field("cups", &TestKinds::cups);
  t.Field("sprites", &TestKinds::sprites);
}

}  // namespace pt::test
