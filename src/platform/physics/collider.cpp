/*
 * Keeps each collider's local shape fields and turns them into a cached world shape on demand.
 * Setters, sprite fitting and activation all go through ShapeChanged, which drops the cache, moves
 * the change counters and notifies Physics. The next worldShape() call then has the subclass's
 * BuildShape project the shape through the object's matrix and record the fields it used. Physics
 * reads the cached shape directly in its queries, so it must have called worldShape() since the
 * last change.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace pt {
namespace {

Vec2 Project(const Affine& m, Vec2 p) {
  return m.Point(Vec3{p}).xy();
}

}  // namespace

// ---- Collider ----

PT_REFLECT(Collider) {
  t.Field("offset", &Collider::offset_);
  t.Field("isTrigger", &Collider::isTrigger);
}

void Collider::SetOffset(Vec2 o) {
  offset_ = o;
  ShapeChanged();
}

void Collider::OnAttach() {
  world().Get<Physics>().Register(*this);
}

void Collider::OnDetach() {
  if (Physics* p = world().Find<Physics>()) p->Unregister(*this);
}

// Fields written straight through the registry (scene files, copies) are picked up here.
void Collider::OnEnable() {
  ShapeChanged();
}

void Collider::ShapeChanged() {
  shapeValid_ = false;
  ++shapeChangeCount_;
  ++shapeEpoch_;
  if (Physics* p = world().Find<Physics>()) p->NoteShapeChanged(*this);
}

bool Collider::IsQueryable() const {
  // Physics asks this again for each candidate, because the live flag in its entries does not
  // cover objects being destroyed.
  return enabled() && sceneObject().activeInHierarchy() && !IsDestroying();
}

bool Collider::NeedsRebuild() const {
  // The recorded inputs are compared as well as the flag, so a field written without its setter
  // still causes a rebuild here.
  return !shapeValid_ || transform().changeCount() != builtChangeCount_ ||
         builtOffset_ != offset_ || ShapeInputsChanged();
}

const WorldShape& Collider::worldShape() const {
  if (NeedsRebuild()) {
    // The matrix is worked out before the count is read: a count moves again only after that, so
    // the other order could miss a later move.
    const Affine& m = transform().WorldMatrix();
    builtChangeCount_ = transform().changeCount();
    builtOffset_ = offset_;
    shape_ = BuildShape(m);
    shapeValid_ = true;
  }
  return shape_;
}

Bounds Collider::bounds() const {
  const WorldShape& s = worldShape();
  float z = transform().WorldMatrix().Point(Vec3{offset_}).z;
  return Bounds::FromMinMax({s.min.x, s.min.y, z}, {s.max.x, s.max.y, z});
}

// ---- BoxCollider2D ----

PT_REFLECT(BoxCollider2D) {
  t.Field("size", &BoxCollider2D::size_);
}

void BoxCollider2D::SetSize(Vec2 s) {
  size_ = s;
  ShapeChanged();
}

void BoxCollider2D::OnAttach() {
  // Registration comes first, so the shape change from fitting concerns a collider Physics already
  // knows.
  Collider::OnAttach();
  FitToSprite();
}

bool BoxCollider2D::FitToSprite() {
  auto* r = GetComponent<SpriteRenderer>();
  if (!r || !r->sprite) return false;
  Vec3 c[4];
  r->LocalCorners(c);
  Vec2 lo = c[0].xy(), hi = lo;
  for (const Vec3& p : c) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  // Corners spanning (-1, 0) to (3, 2) give size (4, 2) and offset (1, 1), so a sprite with an
  // off-centre pivot is still covered.
  size_ = hi - lo;
  offset_ = (lo + hi) * 0.5f;
  ShapeChanged();
  return true;
}

bool BoxCollider2D::ShapeInputsChanged() const {
  return builtSize_ != size_;
}

WorldShape BoxCollider2D::BuildShape(const Affine& m) const {
  builtSize_ = size_;
  Vec2 h = size_ * 0.5f, o = offset_;
  return WorldShape::Box(Project(m, o + Vec2{-h.x, -h.y}), Project(m, o + Vec2{h.x, -h.y}),
                         Project(m, o + Vec2{h.x, h.y}), Project(m, o + Vec2{-h.x, h.y}));
}

// ---- CircleCollider2D ----

PT_REFLECT(CircleCollider2D) {
  t.Field("radius", &CircleCollider2D::radius_);
}

void CircleCollider2D::SetRadius(float r) {
  radius_ = r;
  ShapeChanged();
}

bool CircleCollider2D::ShapeInputsChanged() const {
  return builtRadius_ != radius_;
}

WorldShape CircleCollider2D::BuildShape(const Affine& m) const {
  builtRadius_ = radius_;
  float sx = Vec2{m.m[0][0], m.m[1][0]}.Length(), sy = Vec2{m.m[0][1], m.m[1][1]}.Length();
  // The matrix columns give the projected axis lengths: radius 0.5 under scale (2, 3) becomes 1.5.
  // A negative radius counts as its absolute value.
  return WorldShape::Circle(Project(m, offset_), std::fabs(radius_) * std::max(sx, sy));
}

// ---- PolygonCollider2D ----

PT_REFLECT(PolygonCollider2D) {
  t.Field("points", &PolygonCollider2D::points_);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> pts) {
  points_ = std::move(pts);
  ShapeChanged();
}

bool PolygonCollider2D::ShapeInputsChanged() const {
  // Compares point by point, so asking for an unchanged polygon's shape takes time in proportion
  // to its points.
  return builtPoints_ != points_;
}

WorldShape PolygonCollider2D::BuildShape(const Affine& m) const {
  builtPoints_ = points_;
  if (points_.empty()) {
    WorldShape s;
    // Without points, bounds() still gives a place: the projected offset, with no extent.
    s.min = s.max = s.center = Project(m, offset_);
    return s;
  }
  std::vector<Vec2> world;
  world.reserve(points_.size());
  for (Vec2 p : points_) world.push_back(Project(m, p + offset_));
  return WorldShape::Polygon(std::move(world));
}

// ---- definitions ----

BoxCollider2D* AddBoxCollider2D(SceneObject& obj, const BoxCollider2DDef& def) {
  auto* c = obj.AddComponent<BoxCollider2D>();
  bool sized = !(def.size == Vec2{});
  if (sized) c->SetSize(def.size);
  // A given size also replaces the fitted offset, even with zero; an offset alone keeps the fitted
  // size.
  if (sized || !(def.offset == Vec2{})) c->SetOffset(def.offset);
  c->isTrigger = def.isTrigger;
  return c;
}

CircleCollider2D* AddCircleCollider2D(SceneObject& obj, const CircleCollider2DDef& def) {
  auto* c = obj.AddComponent<CircleCollider2D>();
  c->SetRadius(def.radius);
  c->SetOffset(def.offset);
  c->isTrigger = def.isTrigger;
  return c;
}

PolygonCollider2D* AddPolygonCollider2D(SceneObject& obj, const PolygonCollider2DDef& def) {
  auto* c = obj.AddComponent<PolygonCollider2D>();
  c->SetPoints(def.points);
  c->SetOffset(def.offset);
  c->isTrigger = def.isTrigger;
  return c;
}

}  // namespace pt
