/*
 * These tests take scene files through both loading stages: PrepareScene reads and checks the JSON
 * and collects messages, then InstantiateScene builds objects in a World from the prepared result.
 * Good input is checked by reading the built objects back, often as dump text; bad input must give
 * no scene and messages naming the file, object and field. The fixture class holds the world and
 * the error list, which keeps growing until a test clears it. Short scenes are written inline as
 * text, larger ones come from the fixture assets folder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>

#include <unistd.h>

#include "platform/core/log.h"
#include "platform/scenes/dump.h"
#include "platform/scenes/scene_loader.h"
#include "scene_test_types.h"

namespace pt::test {
namespace {

using nlohmann::json;

// Every line gets a line break, the last one too, so the result serves both as a failure message
// and as the content of a dump file.
std::string Join(const std::vector<std::string>& lines) {
  std::string s;
  for (auto& l : lines) s += l + "\n";
  return s;
}

// The test framework makes a new fixture object for each test, so the world and the errors start
// empty every time. Within a test they accumulate.
struct SceneLoaderTest : ::testing::Test {
  World world;
  std::vector<std::string> errors;
  void SetUp() override { UseFixtureAssets(world); }

  // An empty result means that preparation failed and errors holds the reasons; in that case
  // nothing is added to the world.
  std::vector<SceneObject*> Load(const std::string& file) {
    auto scene = PrepareScene(world.Get<AssetCache>(), FixtureAssets() + "/" + file, errors);
    if (!scene) return {};
    return InstantiateScene(world, *scene);
  }
  // Scene text written to a temporary file (outside the assets folder, so messages name it
  // by its full path).
  std::unique_ptr<PreparedScene> PrepareText(const std::string& text, std::string* file = nullptr) {
    // One file per test and process: tests run in parallel, also from other checkouts.
    std::string path = ::testing::TempDir() + "scene_loader_" + std::to_string(getpid()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json";
    // The unnamed stream is closed at the end of this statement, which puts the whole text on disk
    // before PrepareScene opens it.
    std::ofstream(path) << text;
    // Messages start with this path, so a test that compares from the first character needs to
    // know it.
    if (file) *file = path;
    auto scene = PrepareScene(world.Get<AssetCache>(), path, errors);
    // The prepared scene no longer needs its file, so it can be removed here whether or not
    // preparation succeeded.
    std::remove(path.c_str());
    return scene;
  }
};

// ---- the fixture room: a template used twice, overrides, references, assets ----

TEST_F(SceneLoaderTest, FixtureRoomBuildsAndDumpsAsExpected) {
  std::vector<std::string> order;
  // The log is a static pointer to a local vector. It is reset right after loading, before any
  // assertion can leave the test, so that no later cup writes into a vector that is gone.
  TestCup::log = &order;
  auto roots = Load("scenes/room.json");
  TestCup::log = nullptr;
  // The walk below reads roots[0], so the test has to stop here if loading failed.
  ASSERT_EQ(roots.size(), 1u) << Join(errors);

  std::vector<std::string> dumped;
  // Parents come before their children and siblings keep their order, giving one line per object
  // in the order of the expected file. The lambda calls itself by name, which is why it is held in
  // a std::function.
  std::function<void(SceneObject&)> walk = [&](SceneObject& o) {
    dumped.push_back(DumpObject(o).dump());
    for (Transform* c : o.transform().children()) walk(c->sceneObject());
  };
  walk(*roots[0]);
  // If the expected file cannot be opened, the list stays empty and the comparison fails instead
  // of passing silently.
  std::ifstream in(FixtureAssets() + "/scenes/room.dump.jsonl");
  std::vector<std::string> expected;
  for (std::string line; std::getline(in, line);) expected.push_back(line);
  if (dumped != expected) {
    // Written out so that an intended change can be reviewed with diff and copied over.
    std::string actual = ::testing::TempDir() + "room.dump.jsonl";
    std::ofstream(actual) << Join(dumped);
    ADD_FAILURE() << "the dump differs from scenes/room.dump.jsonl; this run's dump: " << actual;
  }

  // Each copy's references lead into that copy, and overrides stay on their instance.
  auto* trayA = world.Find("Room/Table/TrayA")->GetComponent<TestTray>();
  auto* trayB = world.Find("Room/Table/TrayB")->GetComponent<TestTray>();
  auto* cupA = world.Find("Room/Table/TrayA/Cup")->GetComponent<TestCup>();
  auto* cupB = world.Find("Room/Table/TrayB/Cup")->GetComponent<TestCup>();
  EXPECT_EQ(cupA->tray.get(), trayA);
  EXPECT_EQ(cupB->tray.get(), trayB);
  EXPECT_EQ(trayA->capacity, 2);
  EXPECT_EQ(trayB->capacity, 3);
  EXPECT_EQ(cupA->label, "cup");
  EXPECT_EQ(cupB->label, "blue cup");
  ASSERT_EQ(trayB->arrayOfPoints.size(), 3u);
  EXPECT_EQ(trayB->arrayOfPoints[2].get(), &world.Find("Room/Table/TrayB/P3")->transform());
  auto* shelf = world.Find("Room/Shelf")->GetComponent<TestShelf>();
  EXPECT_EQ(shelf->firstCupComponent.get(), cupA);
  // The asset is read once and shared.
  ASSERT_TRUE(cupA->sprite);
  // This compares the pointers, not the contents: both cups must hold the very same Sprite object.
  EXPECT_EQ(cupA->sprite, cupB->sprite);
  EXPECT_EQ(cupA->sprite->width, 40);

  // OnCreate saw every reference and field set and the whole scene built (the shelf comes
  // after the cups in the file); activation ran in scene order.
  EXPECT_EQ(cupA->seenAtCreate, "tray=2 handle=Handle shelf=yes");
  EXPECT_EQ(cupB->seenAtCreate, "tray=3 handle=Handle shelf=yes");
  // Each cup is created and enabled before the next one is created; the two steps are not run as
  // separate passes over the scene.
  EXPECT_EQ(order, (std::vector<std::string>{
                       "Room/Table/TrayA/Cup.create", "Room/Table/TrayA/Cup.enable",
                       "Room/Table/TrayB/Cup.create", "Room/Table/TrayB/Cup.enable"}));
}

TEST_F(SceneLoaderTest, TemplateCopiesAtRunTimeAreIndependent) {
  // The template is named by its path inside the assets folder, whereas the scene calls in these
  // tests pass a full path.
  auto tpl = PrepareTemplate(world.Get<AssetCache>(), "templates/tray.json", errors);
  ASSERT_TRUE(tpl) << Join(errors);
  SceneObject* left = world.CreateObject("Left");
  SceneObject* right = world.CreateObject("Right");
  // One prepared template is built twice, so building must not use it up. The two parents keep the
  // copies apart, as both roots are named Tray.
  SceneObject* a = InstantiateScene(world, *tpl, &left->transform()).at(0);
  SceneObject* b = InstantiateScene(world, *tpl, &right->transform()).at(0);
  EXPECT_EQ(a->Path(), "Left/Tray");
  EXPECT_EQ(b->Path(), "Right/Tray");
  auto* cupB = world.Find("Right/Tray/Cup")->GetComponent<TestCup>();
  // The reference must lead to the tray of the same copy, not to the first one built.
  EXPECT_EQ(cupB->tray.get(), b->GetComponent<TestTray>());
  EXPECT_EQ(cupB->handle.get(), world.Find("Right/Tray/Cup/Handle"));
}

// Three levels meet here: the base tray, the variant tray_big.json and the scene. In overrides,
// "." stands for the root object of the instance. The scene's capacity of 6 wins over the
// variant's 5, but only on the instance that sets it.
TEST_F(SceneLoaderTest, AVariantTemplateOverridesItsBaseAndTheSceneOverridesBoth) {
  auto scene = PrepareText(R"({"objects": [
    {"template": "templates/tray_big.json"},
    {"template": "templates/tray_big.json", "name": "Huge",
     "overrides": {".": {"components": {"TestTray": {"capacity": 6}}}}}
  ]})");
  ASSERT_TRUE(scene) << Join(errors);
  InstantiateScene(world, *scene);
  // An instance without a name of its own takes the name from the template.
  SceneObject* big = world.Find("BigTray");
  SceneObject* huge = world.Find("Huge");
  ASSERT_TRUE(big && huge);
  EXPECT_EQ(big->GetComponent<TestTray>()->capacity, 5);
  EXPECT_EQ(huge->GetComponent<TestTray>()->capacity, 6);
  // The scene does not mention scale or label, so these values show that what a scene leaves alone
  // still comes through from the template.
  EXPECT_EQ(huge->transform().localScale(), Vec3(1.5f, 1.5f, 1.5f));
  auto* cup = world.Find("Huge/Cup")->GetComponent<TestCup>();
  EXPECT_EQ(cup->label, "big");
  EXPECT_EQ(cup->tray.get(), huge->GetComponent<TestTray>());
}

// ---- every field kind: what a value in the file becomes ----

// A room whose /Room/Holder carries TestKinds with one field set.
std::string KindsScene(const std::string& field, const std::string& value) {
  // The value goes in as raw JSON, so a string must bring its own quotes. The first raw part ends
  // with the opening quote of the field name. Child lies below Holder and Other beside it, which
  // allows relative paths in both directions, and Other has two TestCup components so that an
  // index such as [1] has something to select.
  return R"({"objects": [{"name": "Room", "children": [
    {"name": "Holder", "components": [{"type": "TestKinds", ")" +
         field + "\": " + value + R"(}],
     "children": [{"name": "Child"}]},
    {"name": "Other", "components": [{"type": "TestCup"}, {"type": "TestCup", "label": "second"}]}
  ]}]})";
}

TEST_F(SceneLoaderTest, EveryFieldKindReadsItsSyntaxes) {
  struct Case {
    const char* field;
    const char* value;
    const char* expected;  // the field afterwards, in dump syntax
  };
  // The expected text is in dump form, which can differ from what was written. Mask 33 is 1 + 32,
  // bits 0 and 5, and comes back as two layer names; [5, 30] is 32 + 1073741824 and comes back as
  // the number 1073741856. Colour byte 80 is 128 / 255 = 0.502. A lone number for a rotation is
  // the angle about z, and a missing third coordinate becomes 0.
  const Case cases[] = {
      {"flag", "true", "true"},
      {"count", "-42", "-42"},
      {"count", "7.0", "7"},
      {"amount", "2.5", "2.5"},
      {"amount", "3", "3.0"},
      {"text", R"("caf\u00e9")", "\"caf\u00e9\""},
      {"v2", "[1.5, -2]", "[1.5,-2.0]"},
      {"v3", "[1, 2]", "[1.0,2.0,0.0]"},
      {"v3", "[1, 2, 3]", "[1.0,2.0,3.0]"},
      {"turn", "90", "[0.0,0.0,90.0]"},
      {"turn", "[0, 0, 45]", "[0.0,0.0,45.0]"},
      {"turn", R"({"x": 0, "y": 0, "z": 0.7071068, "w": 0.7071068})", "[0.0,0.0,90.0]"},
      {"colour", R"("#FF8000")", "[1.0,0.502,0.0,1.0]"},
      {"colour", R"("#00000080")", "[0.0,0.0,0.0,0.502]"},
      {"colour", "[0.25, 0.5, 0.75]", "[0.25,0.5,0.75,1.0]"},
      {"colour", "[0.25, 0.5, 0.75, 0.5]", "[0.25,0.5,0.75,0.5]"},
      {"mood", R"("sleepy")", "\"sleepy\""},
      {"mood", "1", "\"happy\""},
      {"plain", "1", "1"},
      {"mask", R"(["Default", "Ground"])", R"(["Default","Ground"])"},
      {"mask", "33", R"(["Default","InteractableObject"])"},
      {"mask", "[]", "[]"},
      {"mask", "[5, 30]", "1073741856"},
      {"object", R"("/Room/Other")", R"("/Room/Other")"},
      {"object", R"("Child")", R"("/Room/Holder/Child")"},
      {"object", R"(".")", R"("/Room/Holder")"},
      {"object", R"("../Other")", R"("/Room/Other")"},
      {"object", "null", "null"},
      {"cup", R"("/Room/Other")", R"("/Room/Other#TestCup")"},
      {"cup", R"("/Room/Other#TestCup[1]")", R"("/Room/Other#TestCup[1]")"},
      {"cup", R"({"object": "../Other", "component": "TestCup[1]"})",
       R"("/Room/Other#TestCup[1]")"},
      {"point", R"("Child")", R"("/Room/Holder/Child#Transform")"},
      {"sprite", R"("sprites/cup.svg")", R"("sprites/cup.svg")"},
      {"sprite", "null", "null"},
      {"counts", "[3, 1, 2]", "[3,1,2]"},
      {"amounts", "[0.5, 1]", "[0.5,1.0]"},
      {"texts", R"(["a", ""])", R"(["a",""])"},
      {"v2s", "[[1, 2], [3, 4]]", "[[1.0,2.0],[3.0,4.0]]"},
      {"v3s", "[[1, 2, 3]]", "[[1.0,2.0,3.0]]"},
      {"turns", "[180, [0, 0, 30]]", "[[0.0,0.0,180.0],[0.0,0.0,30.0]]"},
      {"colours", R"(["#FFFFFF", [0, 0, 0, 0]])", "[[1.0,1.0,1.0,1.0],[0.0,0.0,0.0,0.0]]"},
      {"moods", R"(["happy", 0])", R"(["happy","calm"])"},
      {"masks", R"([["UI"], 1])", R"([["UI"],["Default"]])"},
      {"objects", R"(["Child", null, "/Room"])", R"(["/Room/Holder/Child",null,"/Room"])"},
      {"cups", R"(["/Room/Other#TestCup[1]", "../Other"])",
       R"(["/Room/Other#TestCup[1]","/Room/Other#TestCup"])"},
      {"sprites", R"(["sprites/cup.svg", "sprites/tray.svg"])",
       R"(["sprites/cup.svg","sprites/tray.svg"])"},
      {"enabled", "false", "false"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    // Left-over messages from an earlier row would be shown as the reason for this one.
    errors.clear();
    auto scene = PrepareText(KindsScene(c.field, c.value));
    ASSERT_TRUE(scene) << Join(errors);
    // Each row is built in a world of its own. In a shared world the lookup of Room/Holder could
    // find the object of an earlier row.
    World w;
    UseFixtureAssets(w);
    InstantiateScene(w, *scene);
    auto* kinds = w.Find("Room/Holder")->GetComponent<TestKinds>();
    const FieldInfo* f = kinds->Type().FindField(c.field);
    // Encoding the field back to JSON text lets this one comparison serve all field kinds, without
    // code for each type.
    EXPECT_EQ(EncodeField(*f, *kinds).dump(), c.expected);
  }
}

TEST_F(SceneLoaderTest, WrongValuesNameTheFieldAndWhatWasExpected) {
  struct Case {
    const char* field;
    const char* value;
    const char* message;  // after "<file>: /Room/Holder: "
  };
  // Several rows sit just outside a range: 1e300 is valid JSON but beyond the float maximum of
  // about 3.4e38, -1 lies below the mask range, and TestCup[2] asks for a third cup where the
  // indices are 0 and 1. For arrays the message carries the index of the bad element, as in
  // counts[2].
  const Case cases[] = {
      {"flag", "1", "TestKinds.flag: expected true or false, got 1"},
      {"count", "1.5", "TestKinds.count: expected a whole number, got 1.5"},
      {"count", "3000000000", "TestKinds.count: expected a whole number, got 3000000000"},
      {"amount", R"("3")", "TestKinds.amount: expected a number that fits a float, got \"3\""},
      {"amount", "1e300", "TestKinds.amount: expected a number that fits a float, got 1e+300"},
      {"text", "3", "TestKinds.text: expected a string, got 3"},
      {"v2", "[1, 2, 3]", "TestKinds.v2: expected [x, y], got an array of 3"},
      {"v3", R"([1, "y"])", "TestKinds.v3: expected [x, y] or [x, y, z], got \"y\" at [1]"},
      {"turn", R"({"x": 0, "q": 1})",
       "TestKinds.turn: a quaternion is {\"x\", \"y\", \"z\", \"w\"}"},
      {"colour", R"("red")", "TestKinds.colour: expected a colour \"#RRGGBB\" or \"#RRGGBBAA\""},
      {"colour", "[255, 0, 0]", "TestKinds.colour: colour components go from 0 to 1"},
      {"mood", R"("grumpy")",
       "TestKinds.mood: no value named \"grumpy\" (expected one of calm, happy, sleepy)"},
      {"plain", R"("second")",
       "TestKinds.plain: no value named \"second\" (this enum has no names"},
      {"mask", R"(["Default", "Sky"])", "TestKinds.mask: no layer \"Sky\" at [1]"},
      {"mask", "-1", "TestKinds.mask: layer mask bits go from 0 to 4294967295"},
      {"object", R"("Nobody")", "TestKinds.object: no object at \"Nobody\""},
      {"object", R"("/Room/Holder/Child/..")", ""},  // valid: back to Holder (checked below)
      {"object", R"("../../..")", "TestKinds.object: no object at \"../../..\""},
      {"object", R"("")", "TestKinds.object: empty object path (use null for no reference)"},
      {"object", "5", "TestKinds.object: expected an object path or null, got 5"},
      {"cup", R"("Child")", "TestKinds.cup: no TestCup on /Room/Holder/Child"},
      {"cup", R"("/Room/Other#TestCup[2]")", "TestKinds.cup: no TestCup[2] on /Room/Other"},
      {"cup", R"("/Room/Other#TestKinds")", "TestKinds.cup: TestKinds is not a TestCup"},
      {"cup", R"("/Room/Other#Mug")", "TestKinds.cup: unknown component type \"Mug\""},
      {"sprite", R"("sprites/none.svg")",
       "TestKinds.sprite: missing sprite \"sprites/none.svg\" (file not found)"},
      {"sprite", R"("../build.json")",
       "TestKinds.sprite: missing sprite \"../build.json\" (asset paths must stay inside"},
      {"counts", "[1, 2, \"3\"]", "TestKinds.counts[2]: expected a whole number, got \"3\""},
      {"counts", "4", "TestKinds.counts: expected an array, got 4"},
      {"cups", R"(["../Other", "../Nobody"])", "TestKinds.cups[1]: no object at \"../Nobody\""},
      {"sprites", R"(["sprites/cup.svg", null, "sprites/gone.svg"])",
       "TestKinds.sprites[2]: missing sprite \"sprites/gone.svg\""},
      {"volume", "1", "TestKinds.volume: unknown field (TestKinds has enabled, flag, count,"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " = " + c.value);
    errors.clear();
    std::string file;
    auto scene = PrepareText(KindsScene(c.field, c.value), &file);
    // An empty message marks a value that must be accepted, so this row checks only that a scene
    // comes back.
    if (std::string(c.message).empty()) {
      EXPECT_TRUE(scene) << Join(errors);
      continue;
    }
    EXPECT_FALSE(scene);
    // One wrong value must give exactly one message, with no further errors that merely follow
    // from it.
    ASSERT_EQ(errors.size(), 1u) << Join(errors);
    std::string prefix = file + ": /Room/Holder: " + c.message;
    // Only the start is compared, because some of the expected texts stop before the end of the
    // message, for example before the full list of fields.
    EXPECT_EQ(errors[0].substr(0, prefix.size()), prefix);
  }
}

TEST_F(SceneLoaderTest, ObjectKeysSetNameTagLayerActiveAndTransform) {
  auto scene = PrepareText(R"({"objects": [
    {"name": "Lamp", "tag": "Light", "layer": "InteractableObject", "active": false,
     "transform": {"localPosition": [1, 2, 3], "localRotation": [0, 0, 30],
                   "localScale": [2, 3]},
     "children": [{"name": "Bulb", "layer": 6,
                   "transform": {"localRotation": {"x": 0, "y": 0, "z": 1, "w": 0}}}]}
  ]})");
  ASSERT_TRUE(scene) << Join(errors);
  InstantiateScene(world, *scene);
  SceneObject* lamp = world.roots().at(0).get();
  EXPECT_EQ(lamp->name, "Lamp");
  EXPECT_EQ(lamp->tag, "Light");
  EXPECT_EQ(lamp->layer, LayerFromName("InteractableObject"));
  EXPECT_FALSE(lamp->activeSelf());
  EXPECT_EQ(lamp->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_NEAR(lamp->transform().localEulerAngles().z, 30, 1e-3);
  // The file gives two numbers for the scale and the missing z becomes 1, not 0 as for an ordinary
  // vector field; 0 would flatten the object.
  EXPECT_EQ(lamp->transform().localScale(), Vec3(2, 3, 1));
  SceneObject& bulb = lamp->transform().GetChild(0)->sceneObject();
  EXPECT_TRUE(bulb.activeSelf());
  // Bulb is active itself, but its parent Lamp is not, and that decides the state in the
  // hierarchy.
  EXPECT_FALSE(bulb.activeInHierarchy());
  EXPECT_EQ(bulb.layer, 6);
  // A quaternion with z = 1 and w = 0 is half a turn about z, hence 180 degrees.
  EXPECT_NEAR(bulb.transform().localEulerAngles().z, 180, 1e-3);
}

// ---- bad scene files ----

TEST_F(SceneLoaderTest, BadSceneFilesFailNamingFileObjectAndField) {
  struct Case {
    const char* file;
    const char* message;  // the start of the first error
  };
  // Messages name files relative to the assets folder here, because these scenes lie inside it. In
  // the cycle row the file named is cycle_b.json, where the reference that closes the loop is
  // written, while the object path /Room/A/B/A shows how deep the nesting had gone.
  const Case cases[] = {
      {"scenes/bad/unknown_field.json",
       "scenes/bad/unknown_field.json: /Room/Tray: TestTray.capcity: unknown field (TestTray has "
       "enabled, capacity, tint, arrayOfPoints, sprite)"},
      {"scenes/bad/unknown_type.json",
       "scenes/bad/unknown_type.json: /Room/Tray: components[0]: unknown component type "
       "\"TestTary\" (did you mean \"TestTray\"?)"},
      {"scenes/bad/wrong_type.json",
       "scenes/bad/wrong_type.json: /Room/Tray: TestTray.capacity: expected a whole number, got "
       "\"two\""},
      {"scenes/bad/missing_reference.json",
       "scenes/bad/missing_reference.json: /Room/Tray: TestTray.arrayOfPoints[2]: no object at "
       "\"P9\""},
      {"scenes/bad/missing_asset.json",
       "scenes/bad/missing_asset.json: /Room/Tray: TestTray.sprite: missing sprite "
       "\"sprites/nothing.svg\" (file not found)"},
      {"scenes/bad/template_cycle.json",
       "templates/cycle_b.json: /Room/A/B/A: template: template cycle: templates/cycle_a.json -> "
       "templates/cycle_b.json -> templates/cycle_a.json"},
      {"scenes/bad/not_json.json",
       "scenes/bad/not_json.json: not valid JSON: parse error at line 2, column 19:"},
      {"scenes/bad/unknown_key.json",
       "scenes/bad/unknown_key.json: /Room: colour: unknown key (an object has name, tag, layer, "
       "active, transform, components, children, template)"},
      {"scenes/bad/override_path.json",
       "scenes/bad/override_path.json: /Room/Tray: overrides[\"Cup/Spout\"]: no object at "
       "\"Cup/Spout\" in this instance"},
      {"scenes/bad/missing_template.json",
       "scenes/bad/missing_template.json: /Room/Pot: template: no template file "
       "\"templates/teapot.json\""},
      {"scenes/bad/template_outside.json",
       "scenes/bad/template_outside.json: /Room/Pot: template: template paths are relative to "
       "the assets folder and stay inside it"},
      {"scenes/bad/sorting_layer.json",
       "scenes/bad/sorting_layer.json: /Room/Cup: SpriteRenderer.sortingLayerName: no sorting "
       "layer \"Drag Layer\" (Default, Character_Layer, Drag_Layer)"},
      {"scenes/bad/huge_number.json",
       "scenes/bad/huge_number.json: not valid JSON: number overflow parsing '1e999'"},
      {"scenes/nothing_here.json", "scenes/nothing_here.json: cannot read the file"},
  };
  // This object gives the final check something to find: after all the bad files the world must
  // hold exactly this one root.
  SceneObject* before = world.CreateObject("Before");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    errors.clear();
    auto roots = Load(c.file);
    EXPECT_TRUE(roots.empty());
    // The first message is read below, so an empty list has to stop the test here.
    ASSERT_FALSE(errors.empty());
    std::string want = c.message;
    EXPECT_EQ(errors[0].substr(0, want.size()), want) << Join(errors);
  }
  // Nothing of any bad file was built.
  ASSERT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(world.roots()[0].get(), before);
}

TEST_F(SceneLoaderTest, AllErrorsOfAFileAreReported) {
  Load("scenes/bad/many_errors.json");
  const std::string f = "scenes/bad/many_errors.json: ";
  // The whole list is compared, so number, wording and order all count. Four mistakes in one file
  // give four messages, the parent's before its child's, which shows that checking goes on after
  // the first error and after a bad field in the same component.
  EXPECT_EQ(errors, (std::vector<std::string>{
                        f + "/Room: layer: no layer \"Sky\" (a layer name from layers.h or 0..31)",
                        f + "/Room/Tray: TestTray.capacity: expected a whole number, got 2.5",
                        f + "/Room/Tray: TestTray.tint: expected a colour \"#RRGGBB\" or "
                            "\"#RRGGBBAA\", got \"red\"",
                        f + "/Room/Tray: TestCup.tray: no object at \"../Nothing\""}));
}

// Both mistakes are in the overrides, so both messages carry the path of the instance,
// /Room/T/Cup, rather than a path inside the template.
TEST_F(SceneLoaderTest, TemplateInstanceErrorsNameTheFileTheValueIsWrittenIn) {
  // A bad override is the scene's mistake; a template's own value is the template's.
  auto scene = PrepareText(R"({"objects": [{"name": "Room", "children": [
    {"template": "templates/tray.json", "name": "T",
     "overrides": {"Cup": {"components": {"TestCup": {"volume": "full"}, "TestTray": {}}}}}
  ]}]})");
  EXPECT_FALSE(scene);
  // An override for a component the object lacks is an error even when it sets no fields. It is
  // reported before the bad volume, although it stands after it in the text.
  ASSERT_EQ(errors.size(), 2u) << Join(errors);
  EXPECT_NE(errors[0].find(": /Room/T/Cup: components[\"TestTray\"]: this object has no TestTray "
                           "component to override"),
            std::string::npos)
      << errors[0];
  EXPECT_NE(errors[1].find(": /Room/T/Cup: TestCup.volume: expected a number that fits a float, "
                           "got \"full\""),
            std::string::npos)
      << errors[1];
}

}  // namespace
}  // namespace pt::test
