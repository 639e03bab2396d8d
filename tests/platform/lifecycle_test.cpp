#include <gtest/gtest.h>

#include "platform/scene/world.h"

namespace pt {
namespace {

std::vector<std::string>* g_calls = nullptr;

class Probe : public Behaviour {
  PT_COMPONENT(Probe, Behaviour)
  std::string label = "p";
  void Record(const char* what) {
    if (g_calls) g_calls->push_back(label + "." + what);
  }
 protected:
  void OnCreate() override { Record("create"); }
  void OnEnable() override { Record("enable"); }
  void OnStart() override { Record("start"); }
  void OnFrame() override { Record("frame"); }
  void OnDisable() override { Record("disable"); }
  void OnDestroy() override { Record("destroy"); }
};
PT_REFLECT(Probe) { t.Field("label", &Probe::label); }

struct LifecycleTest : ::testing::Test {
  World world;
  std::vector<std::string> calls;
  void SetUp() override { g_calls = &calls; }
  void TearDown() override { g_calls = nullptr; }
  Probe* AddProbe(SceneObject* o, const char* label) {
    auto* p = o->AddComponent<Probe>();
    p->label = label;
    return p;
  }
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

TEST_F(LifecycleTest, OrderAcrossActivateDeactivateEnableDisableDestroy) {
  SceneObject* a = world.CreateObject("A");
  a->SetActive(false);
  AddProbe(a, "a");
  EXPECT_TRUE(Take().empty()) << "an inactive object's behaviour is not created yet";

  a->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.create", "a.enable"}));
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.start", "a.frame"}));

  auto* p = a->GetComponent<Probe>();
  p->SetEnabled(false);
  world.Step(1 / 60.f);
  p->SetEnabled(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.disable", "a.enable"}));

  a->SetActive(false);
  a->SetActive(true);
  world.Destroy(a);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.disable", "a.enable"}));
  Ref<SceneObject> ref(a);
  world.Step(1 / 60.f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.disable", "a.destroy"}));
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace pt
