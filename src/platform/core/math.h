// Small value types of the platform: vectors, quaternions and colours, and the scalar
// helpers that game code uses with them. Angles in the API are degrees; the quaternion
// keeps radians internally. Euler angles are applied Z first, then X, then Y.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace pt {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
/// True when a and b differ by less than a few float steps of their size.
inline bool Approximately(float a, float b) {
  return std::fabs(a - b) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-5f);
}

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  Vec2 operator-() const { return {-x, -y}; }
  Vec2 operator*(float s) const { return {x * s, y * s}; }
  Vec2 operator/(float s) const { return {x / s, y / s}; }
  Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
  Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
  bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  float SqrLength() const { return x * x + y * y; }
  Vec2 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vec2{}; }
  static float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
  static float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
  static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: widening is natural in 2D
  Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  bool operator==(const Vec3&) const = default;
  Vec2 xy() const { return {x, y}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const { float l = Length(); return l > 1e-12f ? *this / l : Vec3{}; }
  static Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

/// Unit quaternion (x, y, z, w). Identity by default.
struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  bool operator==(const Quat&) const = default;

  static Quat AngleAxis(float degrees, Vec3 axis) {
    Vec3 a = axis.Normalized();
    float h = degrees * kDeg2Rad * 0.5f, s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
  }
  /// Rotation by z degrees about Z, then x about X, then y about Y.
  static Quat Euler(float ex, float ey, float ez) {
    return AxisTurn(ey, 1) * AxisTurn(ex, 0) * AxisTurn(ez, 2);
  }
  /// AngleAxis about axis 0 (X), 1 (Y) or 2 (Z), to the bit: the axis needs no normalising,
  /// and no turn (most turns about X and Y in a side-on game) needs no sine or cosine.
  static Quat AxisTurn(float degrees, int axis) {
    float h = degrees * kDeg2Rad * 0.5f;
    float s = h == 0 ? h : std::sin(h), c = h == 0 ? 1.0f : std::cos(h);
    return {axis == 0 ? s : 0.0f * s, axis == 1 ? s : 0.0f * s, axis == 2 ? s : 0.0f * s, c};
  }
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  /// Euler angles in degrees, each in [0, 360), the inverse of Euler().
  Vec3 EulerAngles() const { return EulerAngles(7); }
  /// The same for the axes in `axes` alone (bit 0 x, 1 y, 2 z; the others are 0), for a
  /// caller that replaces the rest anyway: each angle costs an arc tangent.
  Vec3 EulerAngles(unsigned axes) const;

  Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    return l > 1e-12f ? Quat{x / l, y / l, z / l, w / l} : Quat{};
  }
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  /// Angle in degrees between two rotations (0..180).
  static float Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    return 2.0f * std::acos(d) * kRad2Deg;
  }
  static Quat Slerp(Quat a, Quat b, float t);
};

/// Linear RGBA colour, components in [0, 1].
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static Color Lerp(Color x, Color y, float t) {
    return {pt::Lerp(x.r, y.r, t), pt::Lerp(x.g, y.g, t), pt::Lerp(x.b, y.b, t),
            pt::Lerp(x.a, y.a, t)};
  }
  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  /// From "#RRGGBB" or "#RRGGBBAA"; false when the text is not such a colour.
  static bool FromHex(const char* text, Color& out);
};

}  // namespace pt

namespace pt {

/// Affine 3D transform as a 3x4 matrix (rotation-scale in m[0..2][0..2], translation in
/// m[i][3]). Used for world matrices; composes like ordinary matrices.
struct Affine {
  float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};

  static Affine TRS(Vec3 t, Quat r, Vec3 s) {
    Affine a;
    Vec3 cx = r * Vec3{s.x, 0, 0}, cy = r * Vec3{0, s.y, 0}, cz = r * Vec3{0, 0, s.z};
    a.m[0][0] = cx.x; a.m[1][0] = cx.y; a.m[2][0] = cx.z;
    a.m[0][1] = cy.x; a.m[1][1] = cy.y; a.m[2][1] = cy.z;
    a.m[0][2] = cz.x; a.m[1][2] = cz.y; a.m[2][2] = cz.z;
    a.m[0][3] = t.x; a.m[1][3] = t.y; a.m[2][3] = t.z;
    return a;
  }
  Vec3 Point(Vec3 p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
  }
  Vec3 Vector(Vec3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
            m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
  }
  Vec3 Translation() const { return {m[0][3], m[1][3], m[2][3]}; }
  Affine operator*(const Affine& b) const {
    Affine r;
    for (int i = 0; i < 3; ++i) {
      for (int j = 0; j < 4; ++j) {
        float v = m[i][0] * b.m[0][j] + m[i][1] * b.m[1][j] + m[i][2] * b.m[2][j];
        if (j == 3) v += m[i][3];
        r.m[i][j] = v;
      }
    }
    return r;
  }
  /// General inverse; identity when the matrix is singular (a zero scale).
  Affine Inverse() const;
};

}  // namespace pt
