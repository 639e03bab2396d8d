/*
 * Checks the order in which behaviours get their create, enable, start, frame, disable and destroy
 * hooks while objects are switched, changed and destroyed. Probes write "label.hook" into a shared
 * list, and a test empties the list with Take and compares it with the expected sequence. Other
 * behaviours change the world from inside their own hooks, where the order is easiest to break.
 * Destroying through the world takes effect at the end of a frame, so those tests step once before
 * they look.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/world.h"

namespace pt {
namespace {

// Set only while a test of the fixture runs; the hooks record nothing when it is null.
std::vector<std::string>* g_calls = nullptr;

class Probe : public Behaviour {
  PT_COMPONENT(Probe, Behaviour)
  std::string label = "p";
  Ref<SceneObject> spawnOnFrame;  // activated during this probe's first frame
  void Record(const char* what) {
    if (g_calls) g_calls->push_back(label + "." + what);
  }

 protected:
  void OnCreate() override { Record("create"); }
  void OnEnable() override { Record("enable"); }
  void OnStart() override { Record("start"); }
  void OnFrame() override {
    Record("frame");
    // Cleared after use, so the object is activated only once even though this hook runs every
    // frame.
    if (spawnOnFrame) {
      spawnOnFrame->SetActive(true);
      spawnOnFrame.reset();
    }
  }
  void OnDisable() override { Record("disable"); }
  void OnDestroy() override { Record("destroy"); }
};
PT_REFLECT(Probe) {
  t.Field("label", &Probe::label);
}

// Adds probes to its own object from its disable and destroy hooks, as a behaviour that
// leaves a marker behind would.
class Spawner : public Behaviour {
  PT_COMPONENT(Spawner, Behaviour)
  int perHook = 20;  // enough to make the component list grow past its capacity

 protected:
  // Runs while the object's components are being walked, so adding here may move the list's
  // storage under the walk.
  void OnDisable() override {
    for (int i = 0; i < perHook; ++i) sceneObject().AddComponent<Probe>()->label = "d";
  }
  void OnDestroy() override {
    for (int i = 0; i < perHook; ++i) sceneObject().AddComponent<Probe>()->label = "x";
  }
};
PT_REFLECT(Spawner) {}

// Runs `step` in its frame, after recording it.
class Stepper : public Behaviour {
  PT_COMPONENT(Stepper, Behaviour)
  std::function<void()> step;

 protected:
  void OnFrame() override {
    if (g_calls) g_calls->push_back("s.frame");
    if (step) step();
  }
};
PT_REFLECT(Stepper) {}

using Calls = std::vector<std::string>;

struct LifecycleTest : ::testing::Test {
  // Declared before `calls`, so it is destroyed after it. TearDown has set g_calls to null by
  // then, which keeps hooks run by the dying world from writing into a list that is gone.
  World world;
  Calls calls;
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  Probe* AddProbe(SceneObject* o, const char* label) {
    auto* p = o->AddComponent<Probe>();
    // Comes after AddComponent, so on an active object the create and enable hooks have already
    // been recorded under the default "p". Tests that add probes to active objects therefore empty
    // the list before they compare.
    p->label = label;
    return p;
  }
  // Returns the calls so far and leaves the list empty, so each comparison sees only what happened
  // since the last one.
  Calls Take() { return std::exchange(calls, {}); }
  void Frame() { world.Step(1 / 60.f); }
};

TEST_F(LifecycleTest, OrderAcrossActivateDeactivateEnableDisableDestroy) {
  SceneObject* a = world.CreateObject("A");
  // Inactive before the probe is added, so that creation waits for SetActive and is recorded under
  // the label "a".
  a->SetActive(false);
  AddProbe(a, "a");
  EXPECT_EQ(Take(), Calls{}) << "an inactive object's behaviour is not created yet";

  a->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"a.create", "a.enable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.start", "a.frame"}));

  auto* p = a->GetComponent<Probe>();
  p->SetEnabled(false);
  Frame();
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (Calls{"a.disable", "a.enable"})) << "no frame while disabled";

  a->SetActive(false);
  a->SetActive(true);
  world.Destroy(a);
  EXPECT_EQ(Take(), (Calls{"a.disable", "a.enable"})) << "destroy is deferred";
  // Taken after Destroy but before the frame ends, while the object still exists. Both references
  // must turn empty once it is freed.
  Ref<SceneObject> ref(a);
  Ref<Probe> pref(p);
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.disable", "a.destroy"}));
  EXPECT_FALSE(ref);
  EXPECT_FALSE(pref);
}

// The frame keeps the list of behaviours that run between frames; one frame's own changes
// still count in that frame, in scene order, as if every behaviour were asked in turn.
TEST_F(LifecycleTest, ChangesMadeDuringAFrameCountFromTheNextBehaviourOn) {
  Probe* before = AddProbe(world.CreateObject("Before"), "before");
  auto* stepper = world.CreateObject("Stepper")->AddComponent<Stepper>();
  Probe* disabled = AddProbe(world.CreateObject("Disabled"), "disabled");
  Probe* destroyed = AddProbe(world.CreateObject("Destroyed"), "destroyed");
  Probe* enabled = AddProbe(world.CreateObject("Enabled"), "enabled");
  SceneObject* shown = world.CreateObject("Shown");
  AddProbe(shown, "shown");
  // Gets the start hooks out of the way. The second frame then runs with `enabled` and `shown`
  // switched off, so the step below starts from a settled list.
  Frame();
  enabled->SetEnabled(false);
  shown->SetActive(false);
  Frame();
  Take();

  stepper->step = [&] {
    before->SetEnabled(false);
    disabled->SetEnabled(false);
    world.Destroy(&destroyed->sceneObject());
    enabled->SetEnabled(true);
    shown->SetActive(true);
  };
  // `before` has had its turn and keeps its frame. `disabled` and `destroyed` lose theirs, while
  // `enabled` and `shown` come later in the scene and still get one. The destroy hooks follow at
  // the end.
  Frame();
  EXPECT_EQ(Take(), (Calls{"before.frame", "s.frame", "before.disable", "disabled.disable",
                           "enabled.enable", "shown.enable", "enabled.frame", "shown.frame",
                           "destroyed.disable", "destroyed.destroy"}));
  // Enabled by a behaviour that comes after it, `before` has missed its turn and runs again only
  // from the next frame.
  stepper->step = [&] { before->SetEnabled(true); };
  Frame();
  EXPECT_EQ(Take(), (Calls{"s.frame", "before.enable", "enabled.frame", "shown.frame"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"before.frame", "s.frame", "enabled.frame", "shown.frame"}))
      << "enabling an enabled behaviour changes nothing";
}

TEST_F(LifecycleTest, SceneOrderIsDepthFirstThenComponentOrder) {
  SceneObject* root = world.CreateObject("Root");
  SceneObject* child = world.CreateObject("Child", &root->transform());
  SceneObject* second = world.CreateObject("Second");
  AddProbe(second, "s");
  AddProbe(child, "c");
  AddProbe(root, "r1");
  AddProbe(root, "r2");
  Take();
  Frame();
  // Starts follow the order in which the probes were added, frames the order of the scene: the
  // root with its two components, then its child, then the second root.
  EXPECT_EQ(Take(), (Calls{"s.start", "c.start", "r1.start", "r2.start", "r1.frame", "r2.frame",
                           "c.frame", "s.frame"}));
}

TEST_F(LifecycleTest, ObjectActivatedDuringAFrameStartsBeforeItsFirstFrame) {
  SceneObject* late = world.CreateObject("Late");
  late->SetActive(false);
  AddProbe(late, "late");
  SceneObject* a = world.CreateObject("A");
  AddProbe(a, "a")->spawnOnFrame = late;
  Take();
  Frame();
  // Late stands before A in the scene, so its turn has passed when A activates it, and both start
  // and first frame wait for the next step.
  EXPECT_EQ(Take(), (Calls{"a.start", "a.frame", "late.create", "late.enable"}));
  Frame();
  EXPECT_EQ(Take(), (Calls{"late.start", "late.frame", "a.frame"})) << "scene order";
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeButKeepsEnabledFlags) {
  SceneObject* parent = world.CreateObject("P");
  SceneObject* child = world.CreateObject("C", &parent->transform());
  Probe* p = AddProbe(child, "c");
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  // The probe's own flag stays set, which is why activating the parent again is enough to enable
  // it.
  EXPECT_TRUE(p->enabled());
  EXPECT_FALSE(p->isActiveAndEnabled());
  parent->SetActive(true);
  EXPECT_EQ(Take(), (Calls{"c.disable", "c.enable"}));
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  SceneObject* a = world.CreateObject("A");
  Probe* p = AddProbe(a, "a");
  Take();
  world.Destroy(p);
  EXPECT_EQ(a->GetComponent<Probe>(), nullptr) << "a destroyed component is not found";
  Frame();
  EXPECT_EQ(Take(), (Calls{"a.disable", "a.destroy"}));
  // The component left is the object's own, since the test added nothing but the probe.
  EXPECT_EQ(a->components().size(), 1u);
}

TEST_F(LifecycleTest, ComponentsAddedDuringDisableAndDestroyAreSafe) {
  SceneObject* a = world.CreateObject("A");
  AddProbe(a, "a");
  a->AddComponent<Spawner>();
  AddProbe(a, "b");
  a->SetActive(false);
  // The two probes added by hand and 20 from a single disable hook.
  EXPECT_EQ(a->GetComponents<Probe>().size(), 22u) << "added while disabling, not notified";
  a->SetActive(true);
  Take();
  Ref<SceneObject> alive = a;
  // Disabling adds another 20 probes and destroying 20 more, all on an object that is about to be
  // freed.
  world.Destroy(a);
  Frame();
  EXPECT_FALSE(alive);
  Calls got = Take();
  // The behaviours that were there when the walk began are told, in order; those added
  // during it are freed with the object.
  ASSERT_GE(got.size(), 4u);
  EXPECT_EQ(got[0], "a.disable");
  // Labels here have one letter, so cutting two characters leaves the hook's name: "b.destroy"
  // becomes "destroy".
  EXPECT_EQ(got.back().substr(2), "destroy");
}

TEST_F(LifecycleTest, ObjectsKeptAcrossLoadsSurvive) {
  SceneObject* keep = world.CreateObject("Keep");
  world.CreateObject("Gone");
  world.KeepAcrossLoads(keep);
  world.DestroySceneObjects();
  // Checked without a frame in between: unlike Destroy, this clears the roots at once.
  ASSERT_EQ(world.roots().size(), 1u);
  EXPECT_EQ(world.roots()[0]->name, "Keep");
}

}  // namespace
}  // namespace pt
