/*
 * Runs a ParticleSystem in a World at fixed steps and checks how many particles it emits, how they
 * move and age, and when it counts as playing. MakeSystem sets the values before the object is
 * activated, and Steps then advances time. Fixed steps and seeds make the results repeatable, so
 * they can be worked out by hand or compared between worlds.
 */
#include <gtest/gtest.h>

#include "platform/render/particle_system.h"
#include "platform/scene/scene_object.h"

namespace pt {
namespace {

// 60 steps make one second of world time; the frame counts below are chosen from this.
constexpr float kDt = 1 / 60.f;

// A system configured while its object is inactive, so that playOnAwake plays it with these
// values when the object is activated.
template <class F>
ParticleSystem* MakeSystem(World& world, F configure) {
  SceneObject* obj = world.CreateObject("Fx");
  obj->SetActive(false);
  auto* ps = obj->AddComponent<ParticleSystem>();
  configure(*ps);
  obj->SetActive(true);
  return ps;
}

void Steps(World& world, int n) {
  for (int i = 0; i < n; ++i) world.Step(kDt);
}

// The wide spread and the shape radius give the random numbers something to change, so a different
// seed shows in the positions.
void Fountain(ParticleSystem& ps) {
  ps.seed = 42;
  ps.emissionRate = 30;
  ps.burstCount = 5;
  ps.spread = 120;
  ps.shapeRadius = 0.5f;
  ps.gravity = 9.8f;
  ps.startSpeed = 3;
}

TEST(ParticleSystem, SameSeedGivesTheSameParticles) {
  // Each system gets a world of its own, so none can disturb another's random numbers or time.
  World w1, w2, w3;
  ParticleSystem* a = MakeSystem(w1, Fountain);
  ParticleSystem* b = MakeSystem(w2, Fountain);
  ParticleSystem* c = MakeSystem(w3, [](ParticleSystem& ps) {
    Fountain(ps);
    ps.seed = 43;
  });
  Steps(w1, 45);
  Steps(w2, 45);
  Steps(w3, 45);
  ASSERT_EQ(a->particleCount(), b->particleCount());
  // Without a fair number of particles the loop below would prove little, and with none allSame
  // would hold by default.
  ASSERT_GT(a->particleCount(), 10);
  bool allSame = true, anyDifferent = false;
  for (int i = 0; i < a->particleCount(); ++i) {
    allSame &= a->particles()[i].position == b->particles()[i].position;
    anyDifferent |= !(a->particles()[i].position == c->particles()[i].position);
  }
  EXPECT_TRUE(allSame);
  EXPECT_TRUE(anyDifferent);
}

TEST(ParticleSystem, SeedZeroDrawsFromTheWorldsRandomSource) {
  World w1, w2;
  // Both worlds start from the same state, so systems that draw from them must match even though
  // their own seed is zero.
  w1.random().Seed(7);
  w2.random().Seed(7);
  auto zeroSeed = [](ParticleSystem& ps) {
    Fountain(ps);
    ps.seed = 0;
  };
  ParticleSystem* a = MakeSystem(w1, zeroSeed);
  ParticleSystem* b = MakeSystem(w2, zeroSeed);
  Steps(w1, 20);
  Steps(w2, 20);
  ASSERT_GT(a->particleCount(), 0);
  EXPECT_EQ(a->particles().back().position, b->particles().back().position);
}

struct EmissionCase {
  const char* name;
  float rate;
  int burst;
  float duration;
  bool looping;
  int frames;
  int expected;
};

class EmissionTest : public ::testing::TestWithParam<EmissionCase> {};

TEST_P(EmissionTest, EmitsRateTimesTimePlusABurstPerCycle) {
  const EmissionCase& c = GetParam();
  World world;
  ParticleSystem* ps = MakeSystem(world, [&c](ParticleSystem& p) {
    p.emissionRate = c.rate;
    p.burstCount = c.burst;
    p.duration = c.duration;
    p.looping = c.looping;
    p.startLifetime = 100;  // none dies during the test
  });
  Steps(world, c.frames);
  EXPECT_EQ(ps->particleCount(), c.expected);
}

// A cycle starts at time zero and again at each multiple of the duration, the last frame included.
// With 0.5 s cycles, 60 frames see bursts at 0, 0.5 and 1 s, 3 x 4 = 12, and 90 frames see four, 4
// x 2 = 8, beside 12 x 1.5 = 18 from the rate. The one-shot runs for 2.5 s but emits only in its
// first second, 20 + 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, EmissionTest,
    ::testing::Values(EmissionCase{"rate_only_one_second", 10, 0, 5, true, 60, 10},
                      EmissionCase{"burst_at_play", 0, 7, 5, true, 1, 7},
                      EmissionCase{"burst_each_cycle", 0, 4, 0.5f, true, 60, 12},
                      EmissionCase{"rate_and_bursts", 12, 2, 0.5f, true, 90, 18 + 8},
                      EmissionCase{"one_shot_stops_at_duration", 20, 3, 1, false, 150, 23}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParticleSystem, ParticlesFlyFallAndChangeOverLife) {
  World world;
  ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.emissionRate = 0;
    p.burstCount = 1;
    p.angle = 0;  // to the right
    p.spread = 0;
    p.startSpeed = 2;
    p.gravity = 1;
    p.startLifetime = 1;
    p.startSize = 0.2f;
    p.sizeOverLifeEnd = 0;
    p.colorOverLifeEnd = {1, 1, 1, 0};
  });
  ps->transform().SetPosition({5, 0, 0});  // local space: the particles move with it
  Steps(world, 30);
  ASSERT_EQ(ps->particleCount(), 1);
  // Half of its one second of life has passed: x is 2 x 0.5 = 1, the size is halfway from 0.2 to 0
  // and alpha halfway from 1 to 0. In world space the object's 5 is added, giving 6.
  const Particle& p = ps->particles()[0];
  EXPECT_NEAR(p.position.x, 1.0f, 1e-3f);
  EXPECT_LT(p.position.y, -0.1f);  // gravity pulls it down
  EXPECT_NEAR(p.size, 0.1f, 1e-3f);
  EXPECT_NEAR(p.color.a, 0.5f, 1e-3f);
  EXPECT_NEAR(ps->SpaceMatrix().Point(p.position).x, 6.0f, 1e-3f);
  EXPECT_NEAR(ps->bounds().center.x, 6.0f, 1e-3f);
  // 61 steps in all, one more than the lifetime, so rounding in the summed time cannot leave the
  // particle alive.
  Steps(world, 31);
  EXPECT_EQ(ps->particleCount(), 0);
}

// A younger particle with a shorter life dies first: the others close up in their order,
// each with its own flight.
TEST(ParticleSystem, ParticlesThatDieOutOfOrderLeaveTheOthersInTheirs) {
  World world;
  ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.emissionRate = 0;
    p.angle = 0;
    p.spread = 0;
  });
  // Each Emit uses the values set at that moment, so the five particles differ in life and have
  // speeds of 2, 3, 4, 5 and 6.
  for (float life : {1.0f, 0.2f, 1.0f, 0.25f, 1.0f}) {
    ps->startLifetime = life;
    ps->startSpeed += 1;
    ps->Emit(1);
  }
  // The second and fourth, with lives of 0.2 and 0.25 s, are dead by now. The speeds left must be
  // 2, 4 and 6 in that order, which shows that velocity, position and age moved together when the
  // gaps closed.
  Steps(world, 18);  // 0.3 s
  ASSERT_EQ(ps->particleCount(), 3);
  for (int i = 0; i < 3; ++i) {
    const Particle& p = ps->particles()[static_cast<size_t>(i)];
    float speed = 2.0f + 2.0f * static_cast<float>(i);  // the first, third and fifth
    EXPECT_FLOAT_EQ(p.velocity.x, speed);
    EXPECT_NEAR(p.position.x, speed * 0.3f, 1e-4f);
    EXPECT_NEAR(p.age, 0.3f, 1e-5f);
  }
}

TEST(ParticleSystem, PlayStopAndTheEndOfAOneShot) {
  World world;
  ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.looping = false;
    p.duration = 0.5f;
    p.startLifetime = 0.5f;
    p.emissionRate = 20;
  });
  EXPECT_TRUE(ps->isPlaying());
  // At 0.75 s a particle emitted just before 0.5 s has about a quarter of a second left, so the
  // system still counts as playing without emitting. The next 30 steps pass 1 s, when the last one
  // dies.
  Steps(world, 45);  // emission ended at 0.5 s; the last particles still live
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_TRUE(ps->isPlaying());
  Steps(world, 30);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 0);

  ps->Play();
  Steps(world, 10);
  int alive = ps->particleCount();
  EXPECT_GT(alive, 0);
  // Stop ends the playing state at once but leaves living particles to finish, so here isPlaying
  // and IsAlive differ.
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Steps(world, 1);
  EXPECT_LE(ps->particleCount(), alive);  // no new ones
  ps->sceneObject().SetActive(false);     // deactivation clears it
  EXPECT_EQ(ps->particleCount(), 0);
  ps->sceneObject().SetActive(true);  // and playOnAwake plays it again
  EXPECT_TRUE(ps->isPlaying());
}

TEST(ParticleSystem, PausedTimeFreezesTheSimulationAndMaxParticlesCaps) {
  World world;
  ParticleSystem* ps = MakeSystem(world, [](ParticleSystem& p) {
    p.emissionRate = 600;
    p.maxParticles = 25;
    p.startLifetime = 10;
  });
  // 600 a second is 10 a frame, so ten frames would give 100 without the cap, which is reached in
  // the third. The long lifetime keeps deaths from making room.
  Steps(world, 10);
  EXPECT_EQ(ps->particleCount(), 25);
  Vec3 before = ps->particles()[0].position;
  // The world is still stepped, but with a scale of zero no time passes for the particles.
  world.time().timeScale = 0;
  Steps(world, 10);
  EXPECT_EQ(ps->particles()[0].position, before);
}

}  // namespace
}  // namespace pt
