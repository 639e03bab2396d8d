/*
 * Emits particles, moves and fades them, and reports the box they fill. The simulation service
 * keeps references to enabled systems and calls Simulate on them in the late phase. Simulate first
 * updates the living, then walks through the emission cycles and passes counts to Emit, which
 * creates the new particles. Play seeds the generator and resets the cycle before its burst, so a
 * repeated run needs the same settings and time steps as well as the same seed.
 */
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace pt {

PT_REFLECT(ParticleSystem) {
  t.Field("duration", &ParticleSystem::duration);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("seed", &ParticleSystem::seed);
  t.Field("maxParticles", &ParticleSystem::maxParticles).Range(0, kMaxParticles);
  t.Field("worldSpace", &ParticleSystem::worldSpace);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("emissionRate", &ParticleSystem::emissionRate).Range(0, kMaxEmissionRate);
  t.Field("burstCount", &ParticleSystem::burstCount).Range(0, kMaxParticles);
  t.Field("angle", &ParticleSystem::angle);
  t.Field("spread", &ParticleSystem::spread);
  t.Field("shapeRadius", &ParticleSystem::shapeRadius);
  t.Field("gravity", &ParticleSystem::gravity);
  t.Field("sizeOverLifeStart", &ParticleSystem::sizeOverLifeStart);
  t.Field("sizeOverLifeEnd", &ParticleSystem::sizeOverLifeEnd);
  t.Field("colorOverLifeStart", &ParticleSystem::colorOverLifeStart);
  t.Field("colorOverLifeEnd", &ParticleSystem::colorOverLifeEnd);
  t.Method("Play", &ParticleSystem::Play);
  t.Method("Stop", &ParticleSystem::Stop);
  t.Method("Clear", &ParticleSystem::Clear);
}

namespace {
// A zero or negative cycle would never end; a very short one would loop without end.
constexpr float kMinDuration = 0.05f;
// More cycles than this in one step (a huge frame) are skipped rather than simulated.
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

void ParticleSystem::OnEnable() {
  world().Get<ParticleSimulation>().Add(this);
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // Find may come back empty, and then there is no list to leave.
  if (auto* sim = world().Find<ParticleSimulation>()) sim->Remove(this);
  // A deactivated effect shows nothing; it starts afresh when enabled again.
  Stop();
  Clear();
}

void ParticleSystem::Play() {
  // A one-shot system still counts as playing while its last particles fly, so Play does nothing
  // then; call Stop first to restart it. Particles left from before stay and use up room.
  if (playing_) return;
  // Going through uint32_t keeps a negative seed from being sign-extended: -1 becomes 4294967295.
  rng_.Seed(seed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(seed))
                      : world().random().Next());
  playing_ = emitting_ = true;
  time_ = 0;
  emitDebt_ = 0;
  Emit(burstCount);
}

void ParticleSystem::Stop() {
  playing_ = emitting_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0) return;
  // Code may set the fields too: the limit holds whatever they say.
  int room = std::clamp(maxParticles, 0, kMaxParticles) - particleCount();
  // With a limit of 1000 and 995 alive, a request for 20 yields 5. Room is negative when the limit
  // was lowered below the live count, and the next check catches that.
  count = std::min(count, room);
  if (count <= 0) return;
  const Transform& tr = transform();
  // World-space velocity takes the object's rotation but not its scale, while the start position
  // below takes the full transform.
  Quat rotation = worldSpace ? tr.rotation() : Quat{};
  for (int i = 0; i < count; ++i) {
    // Angle 90 with spread 30 gives directions from 75 to 105 degrees. The order of the random
    // draws is part of what a seed reproduces.
    float a = (angle + rng_.Range(-0.5f, 0.5f) * spread) * kDeg2Rad;
    Vec3 dir{std::cos(a), std::sin(a), 0};
    Vec3 local;
    if (shapeRadius > 0) {
      // The square root spreads starts evenly over the disc's area: a draw of 0.25 lands at half
      // the radius, which encloses a quarter of the area.
      float r = shapeRadius * std::sqrt(rng_.Value()), t = rng_.Range(0.0f, 2 * kPi);
      local = {r * std::cos(t), r * std::sin(t), 0};
    }
    Particle p;
    p.position = worldSpace ? tr.TransformPoint(local) : local;
    p.velocity = rotation * (dir * startSpeed);
    // Keeps the division of age by lifetime in Simulate away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.startSize = startSize;
    p.size = startSize * sizeOverLifeStart;
    p.startColor = startColor;
    p.color = startColor * colorOverLifeStart;
    particles_.push_back(p);
  }
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0) return;
  // Age, move and fade what is alive; then emit, so that newborns start at age 0.
  Vec3 g{0, -gravity, 0};
  // Gravity points down in the world, so local particles need it turned back: on an object rotated
  // 90 degrees about Z, it pulls along local -x.
  if (!worldSpace) g = transform().rotation().Inverse() * g;
  // One pass that drops the dead and moves the rest up. The settings are copied first:
  // writes to the particles could otherwise be writes to them, read again for each.
  const Vec3 fall = g * dt;
  const float size0 = sizeOverLifeStart, size1 = sizeOverLifeEnd;
  const Color colour0 = colorOverLifeStart, colour1 = colorOverLifeEnd;
  // Everything before `kept` has survived this step. Survivors move up in their old order, which
  // keeps the list oldest first.
  Particle* kept = particles_.data();
  for (Particle& p : particles_) {
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    // Velocity changes before position, so the move already includes this step's fall; swapping
    // the two would change the paths.
    p.velocity += fall;
    p.position += p.velocity * dt;
    float t = p.age / p.lifetime;
    p.size = p.startSize * Lerp(size0, size1, t);
    p.color = p.startColor * Color::Lerp(colour0, colour1, t);
    if (kept != &p) *kept = p;
    ++kept;
  }
  particles_.resize(static_cast<size_t>(kept - particles_.data()));

  float cycle = std::max(duration, kMinDuration);
  float remaining = dt;
  // The step is split at cycle ends so that no burst is missed: at 0.9 s of a 1 s cycle, a step of
  // 0.3 runs 0.1, bursts, then runs 0.2.
  for (int cycles = 0; emitting_ && remaining > 0; ++cycles) {
    if (cycles == kMaxCyclesPerStep) {
      // The position within the cycle is kept, but the emission and bursts of the skipped time are
      // dropped.
      time_ = std::fmod(time_ + remaining, cycle);
      break;
    }
    float step = std::min(remaining, cycle - time_);
    // Clamping would let NaN through, and the cast to int below needs a finite value.
    float rate = std::isfinite(emissionRate) ? std::clamp(emissionRate, 0.0f, kMaxEmissionRate) : 0;
    emitDebt_ += rate * step;
    // The slack keeps float rounding from owing a particle one frame late.
    int n = static_cast<int>(emitDebt_ + 1e-4f);
    // The fraction carries over: at 10 a second and 0.016 s frames, 0.16 is owed per frame, so the
    // seventh reaches 1.12, emits one and keeps 0.12. Particles that Emit drops for lack of room
    // are not owed again.
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    time_ += step;
    remaining -= step;
    if (time_ >= cycle - 1e-6f) {
      if (looping) {
        time_ = 0;
        Emit(burstCount);
      } else {
        time_ = cycle;
        emitting_ = false;
      }
    }
  }
  // Checked after emission, so a final particle born in this step keeps the system playing.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

Affine ParticleSystem::SpaceMatrix() const {
  return worldSpace ? Affine{} : transform().WorldMatrix();
}

Bounds ParticleSystem::bounds() const {
  if (particles_.empty()) return {transform().position(), {}};
  Affine m = SpaceMatrix();
  Vec3 lo = m.Point(particles_[0].position), hi = lo;
  float pad = 0;
  for (const Particle& p : particles_) {
    Vec3 w = m.Point(p.position);
    lo = {std::min(lo.x, w.x), std::min(lo.y, w.y), 0};
    hi = {std::max(hi.x, w.x), std::max(hi.y, w.y), 0};
    // The largest particle pads the whole box, so it may be looser than needed but still covers
    // each disc.
    pad = std::max(pad, p.size * 0.5f);
  }
  lo.z = hi.z = 0;
  Bounds b = Bounds::FromMinMax(lo - Vec3{pad, pad, 0}, hi + Vec3{pad, pad, 0});
  b.center.z = transform().position().z;
  return b;
}

// ---- simulation service ----

ParticleSimulation::ParticleSimulation(World& world) : world_(world) {
  world.AddPhaseHook(Phase::Late, [this] { Step(); });
}

void ParticleSimulation::Add(ParticleSystem* ps) {
  // A second entry would simulate the system twice a frame.
  for (auto& r : systems_)
    if (r == ps) return;
  systems_.emplace_back(ps);
}

void ParticleSimulation::Remove(ParticleSystem* ps) {
  // Also sweeps out references that have become empty.
  std::erase_if(systems_, [ps](const Ref<ParticleSystem>& r) { return !r || r == ps; });
}

void ParticleSimulation::Step() {
  float dt = world_.time().deltaTime;
  for (size_t i = 0; i < systems_.size(); ++i)
    if (ParticleSystem* ps = systems_[i].get(); ps && ps->isActiveAndEnabled()) ps->Simulate(dt);
}

}  // namespace pt
