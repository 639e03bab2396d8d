// Component types that the scene tests load from their fixture files
// (tests/fixtures/scene_assets, an assets folder of its own).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/assets/asset_cache.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pt::test {

/// Makes `world` take its assets, templates and build list from tests/fixtures/scene_assets.
void UseFixtureAssets(World& world);
std::string FixtureAssets();

class TestTray;

/// Records, at OnCreate, what it could see then: its references and its neighbours' fields.
class TestCup : public Behaviour {
  PT_COMPONENT(TestCup, Behaviour)
  float volume = 1;
  std::string label;
  Ref<TestTray> tray;
  Ref<SceneObject> handle;
  std::shared_ptr<Sprite> sprite;

  std::string seenAtCreate;              // not registered
  static std::vector<std::string>* log;  // OnCreate / OnEnable order, when set

 protected:
  void OnCreate() override;
  void OnEnable() override;
};

class TestTray : public Behaviour {
  PT_COMPONENT(TestTray, Behaviour)
  int capacity = 1;
  Color tint;
  std::vector<Ref<Transform>> arrayOfPoints;
  std::shared_ptr<Sprite> sprite;
};

class TestShelf : public Behaviour {
  PT_COMPONENT(TestShelf, Behaviour)
  std::vector<Ref<TestTray>> trays;
  Ref<SceneObject> firstCup;
  Ref<TestCup> firstCupComponent;
};

enum class Mood { calm, happy, sleepy };
enum class Plain { first, second };

/// One field of every kind, and an array of every kind.
class TestKinds : public Behaviour {
  PT_COMPONENT(TestKinds, Behaviour)
  bool flag = false;
  int count = 0;
  float amount = 0;
  std::string text;
  Vec2 v2;
  Vec3 v3;
  Quat turn;
  Color colour;
  Mood mood = Mood::calm;
  Plain plain = Plain::first;
  LayerMask mask;
  Ref<SceneObject> object;
  Ref<TestCup> cup;
  Ref<Transform> point;
  std::shared_ptr<Sprite> sprite;

  std::vector<int> counts;
  std::vector<float> amounts;
  std::vector<std::string> texts;
  std::vector<Vec2> v2s;
  std::vector<Vec3> v3s;
  std::vector<Quat> turns;
  std::vector<Color> colours;
  std::vector<Mood> moods;
  std::vector<LayerMask> masks;
  std::vector<Ref<SceneObject>> objects;
  std::vector<Ref<TestCup>> cups;
  std::vector<std::shared_ptr<Sprite>> sprites;
};

}  // namespace pt::test
