// ParticleSystem: a deterministic emitter of small round particles. While playing it emits
// `emissionRate` particles a second and `burstCount` at the start of each cycle of
// `duration` seconds; each particle flies in a direction within a cone, falls with
// `gravity`, and changes size and colour over its life. The ParticleSimulation service
// steps every enabled system in the late phase with the scaled frame time; a backend only
// draws particles() (positions in the system's space: see worldSpace).
//   auto* sparks = obj->AddComponent<ParticleSystem>();   // plays at once (playOnAwake)
//   sparks->Stop();  sparks->Clear();  sparks->burstCount = 20;  sparks->Play();
// Random numbers come from the system's own generator, seeded at each Play from `seed`,
// or from the world's random source when `seed` is 0: the same seed gives the same particles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/renderer.h"
#include "platform/scene/world.h"
#include "platform/time/time.h"

namespace pt {

struct Particle {
  Vec3 position;   ///< in the system's space (world, or the object's local space)
  Vec3 velocity;   ///< units per second, same space
  float size = 0;  ///< current diameter in world units
  Color color;     ///< current colour
  float age = 0;   ///< seconds lived
  float lifetime = 1;
  float startSize = 0;
  Color startColor;
};

/// The most particles one system keeps alive (and emits in one burst): a few thousand
/// already fill a screen, and each is simulated and drawn every frame.
inline constexpr int kMaxParticles = 10000;
/// The most particles a second a system emits.
inline constexpr float kMaxEmissionRate = 10000;

class ParticleSystem : public Renderer {
  PT_COMPONENT(ParticleSystem, Renderer)

  // ---- main ----
  /// Length of one emission cycle in seconds (at least 0.05). Default 5.
  float duration = 5;
  /// Start a new cycle (and its burst) when one ends; otherwise stop emitting.
  bool looping = true;
  /// Play whenever the system becomes enabled and active.
  bool playOnAwake = true;
  /// Seed of the generator at each Play; 0 takes one from the world's random source.
  int seed = 0;
  /// Particles alive at most (up to kMaxParticles); further emissions are dropped. Default 1000.
  int maxParticles = 1000;
  /// Particles live in world space (they stay where they were emitted when the object
  /// moves) rather than in the object's local space (the default).
  bool worldSpace = false;

  // ---- start values ----
  float startLifetime = 1;  ///< seconds
  float startSpeed = 1;     ///< units per second
  float startSize = 0.1f;   ///< diameter in world units
  Color startColor;         ///< default white

  // ---- emission and shape ----
  float emissionRate = 10;  ///< particles per second while emitting
  int burstCount = 0;       ///< particles at the start of each cycle
  float angle = 90;         ///< direction of flight in degrees in the local XY plane; 90 = up
  float spread = 30;        ///< full width of the cone of directions, in degrees
  float shapeRadius = 0;    ///< particles start anywhere in a disc of this radius

  // ---- over life ----
  float gravity = 0;            ///< units per second², towards world -y
  float sizeOverLifeStart = 1;  ///< size multiplier at birth
  float sizeOverLifeEnd = 1;    ///< size multiplier at death
  Color colorOverLifeStart;     ///< colour multiplier at birth (default white)
  Color colorOverLifeEnd;       ///< colour multiplier at death (default white)

  /// Starts emitting from the start of a cycle (with its burst). Nothing while playing.
  void Play();
  /// Stops emitting; live particles fly on until they die. isPlaying() is false at once.
  void Stop();
  /// Removes every live particle.
  void Clear();
  /// Emits `count` particles now (the burst uses this).
  void Emit(int count);
  /// Advances the system by `dt` seconds (the simulation service calls it every frame).
  void Simulate(float dt);

  /// Playing: between Play and Stop, or, when not looping, until its cycle has ended and
  /// its last particle has died.
  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  /// Playing or with particles still alive.
  bool IsAlive() const { return playing_ || !particles_.empty(); }
  /// Seconds into the current cycle.
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  /// Live particles, oldest first. Valid until the next Simulate, Emit or Clear.
  const std::vector<Particle>& particles() const { return particles_; }
  /// World matrix of the particles' space: identity in world space.
  Affine SpaceMatrix() const;
  /// World bounds of the live particles (zero extents at the object without any).
  Bounds bounds() const override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Random rng_;
  std::vector<Particle> particles_;
  float time_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the emission rate
  bool playing_ = false;
  bool emitting_ = false;
};

/// Steps every enabled, active particle system in the late phase, in the order they were
/// enabled, with the world's scaled frame time.
class ParticleSimulation : public Service {
 public:
  explicit ParticleSimulation(World& world);
  void Add(ParticleSystem* ps);
  void Remove(ParticleSystem* ps);

 private:
  void Step();
  World& world_;
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace pt
