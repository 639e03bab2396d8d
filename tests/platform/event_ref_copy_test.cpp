/*
 * Checks the ties between objects: events with subscribers, references that notice a destroyed
 * target, copies of object trees, and static values found by name. Most tests build a few objects
 * in a world and then raise, copy or destroy. Destruction takes effect at the end of a frame, so
 * these tests step the world once before they look at the result.
 */
#include <gtest/gtest.h>

#include "platform/event/event.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

class Listener : public Behaviour {
  PT_COMPONENT(Listener, Behaviour)
  Event<int>* source = nullptr;
  std::vector<int> got;
  bool unsubscribeOnRaise = false;
  Listener* subscribeOnRaise = nullptr;
  // The value is noted first, so a listener that removes itself still shows the raise it was
  // called in. The source has to be set before either of the two switches is used.
  void OnValue(int v) {
    got.push_back(v);
    if (unsubscribeOnRaise) source->Unsubscribe(this, &Listener::OnValue);
    if (subscribeOnRaise) source->Subscribe(subscribeOnRaise, &Listener::OnValue);
  }
};
PT_REFLECT(Listener) {}

TEST(Event, CallsInSubscriptionOrderAndUnsubscribesBySameHandler) {
  World world;
  Event<int> e;
  auto* a = world.CreateObject("A")->AddComponent<Listener>();
  auto* b = world.CreateObject("B")->AddComponent<Listener>();
  std::vector<std::string> order;
  e.Subscribe([&](int) { order.push_back("free"); });
  e.Subscribe(a, &Listener::OnValue);
  e.Subscribe(b, &Listener::OnValue);
  e.Raise(1);
  // Object and method together pick the entry, so b stays subscribed with the same method.
  e.Unsubscribe(a, &Listener::OnValue);
  e.Raise(2);
  EXPECT_EQ(a->got, std::vector<int>{1});
  EXPECT_EQ(b->got, (std::vector<int>{1, 2}));
  // Holds one entry for each call of the free function, which has no owner and runs in both
  // raises.
  EXPECT_EQ(order.size(), 2u);
}

TEST(Event, SubscribingAndUnsubscribingDuringARaiseLeaveThatRaiseAlone) {
  World world;
  Event<int> e;
  auto* a = world.CreateObject("A")->AddComponent<Listener>();
  auto* b = world.CreateObject("B")->AddComponent<Listener>();
  auto* c = world.CreateObject("C")->AddComponent<Listener>();
  a->source = b->source = c->source = &e;
  a->unsubscribeOnRaise = true;  // removes itself
  // As a also removes itself, it runs once and adds c once; otherwise c would be subscribed again
  // on each raise.
  a->subscribeOnRaise = c;       // adds c
  e.Subscribe(a, &Listener::OnValue);
  e.Subscribe(b, &Listener::OnValue);
  e.Raise(7);
  EXPECT_EQ(b->got, std::vector<int>{7}) << "b still called in the same raise";
  EXPECT_TRUE(c->got.empty()) << "c joins from the next raise";
  e.Raise(8);
  EXPECT_EQ(a->got, std::vector<int>{7});
  EXPECT_EQ(c->got, std::vector<int>{8});
}

TEST(Event, HandlerOfADestroyedSubscriberIsSkipped) {
  World world;
  Event<int> e;
  SceneObject* o = world.CreateObject("A");
  e.Subscribe(o->AddComponent<Listener>(), &Listener::OnValue);
  world.Destroy(o);
  world.Step(1 / 60.f);
  e.Raise(1);  // would be a use-after-free if called
  // The entry stays in the list; the raise only passes over it.
  EXPECT_EQ(e.size(), 1u);
}

class Holder : public Behaviour {
  PT_COMPONENT(Holder, Behaviour)
  float amount = 0;
  Ref<SceneObject> target;
  Ref<Transform> point;
  std::vector<Ref<SceneObject>> list;
};
// The copy test below relies on these registrations covering both plain values and references,
// single and in a list.
PT_REFLECT(Holder) {
  t.Field("amount", &Holder::amount);
  t.Field("target", &Holder::target);
  t.Field("point", &Holder::point);
  t.Field("list", &Holder::list);
}

TEST(Instantiate, DeepCopiesFieldsAndPointsInnerReferencesIntoTheCopy) {
  World world;
  SceneObject* outside = world.CreateObject("Outside");
  SceneObject* tray = world.CreateObject("Tray");
  tray->tag = "Tray";
  // A child of the tray, so it is copied along with it, while the object outside is not.
  SceneObject* slot = world.CreateObject("Slot", &tray->transform());
  slot->transform().SetLocalPosition({0.5f, 0, 0});
  auto* h = tray->AddComponent<Holder>();
  h->amount = 3;
  h->target = outside;
  h->point = &slot->transform();
  h->list = {slot, outside};

  SceneObject* copy = world.Instantiate(*tray);
  auto* hc = copy->GetComponent<Holder>();
  ASSERT_NE(hc, nullptr);
  EXPECT_EQ(copy->tag, "Tray");
  EXPECT_EQ(hc->amount, 3);
  EXPECT_EQ(hc->target.get(), outside) << "references outside the copy are kept";
  ASSERT_TRUE(hc->point);
  EXPECT_EQ(&hc->point->sceneObject(), &copy->transform().GetChild(0)->sceneObject());
  // Pointing at the original slot would tie the copy to the tray it came from.
  EXPECT_NE(hc->point.get(), h->point.get());
  // The list mixes both kinds: its first entry moves to the copied slot, the second stays, and the
  // order is kept.
  EXPECT_EQ(hc->list[0].get(), &copy->transform().GetChild(0)->sceneObject());
  EXPECT_EQ(hc->list[1].get(), outside);
  EXPECT_EQ(copy->transform().GetChild(0)->localPosition(), (Vec3{0.5f, 0, 0}));
}

TEST(Ref, TurnsFalseWhenTheTargetIsDestroyed) {
  World world;
  SceneObject* o = world.CreateObject("O");
  Ref<SceneObject> ro(o);
  Ref<Transform> rt(&o->transform());
  // Converted from the reference to the transform, it must follow the same target and turn false
  // with it.
  Ref<Component> rc = rt;
  world.Destroy(o);
  EXPECT_TRUE(ro) << "alive until the end of the frame";
  world.Step(1 / 60.f);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rt);
  EXPECT_FALSE(rc);
  EXPECT_EQ(ro.get(), nullptr);
}

}  // namespace
}  // namespace pt

namespace pt {
namespace {
class WithStatic : public Behaviour {
  PT_COMPONENT(WithStatic, Behaviour)
  static inline bool stop = false;
};
PT_REFLECT(WithStatic) { t.Static("stop", &WithStatic::stop); }

TEST(Registry, StaticValuesAreFoundByTypeAndName) {
  // The key is the type's name and the field's name joined by a dot.
  const StaticFieldInfo* s = registry::FindStatic("WithStatic.stop");
  ASSERT_NE(s, nullptr);
  // The address has no type of its own, so the cast to bool below is valid only for this kind.
  EXPECT_EQ(s->field.kind, FieldKind::Bool);
  *static_cast<bool*>(s->address) = true;
  EXPECT_TRUE(WithStatic::stop);
  // The value belongs to the whole process, so it is put back for whatever runs next.
  WithStatic::stop = false;
}
}  // namespace
}  // namespace pt
