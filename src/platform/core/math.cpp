/*
 * Reads Euler angles back from a quaternion, blends two rotations, parses hex colours and inverts
 * affine matrices. The routines share no state, so calls may come in any order. Near-degenerate
 * input takes a branch of its own: X turns close to 90 degrees, almost equal rotations and
 * singular matrices.
 */
#include "platform/core/math.h"

#include <cstring>

namespace pt {

Vec3 Quat::EulerAngles(unsigned axes) const {
  if ((axes & 7) == 0) return {};
  // Inverse of q = Ry * Rx * Rz.
  Quat q = Normalized();
  float sinx = 2.0f * (q.w * q.x - q.y * q.z);
  sinx = Clamp(sinx, -1.0f, 1.0f);
  // asin(+-0) and atan2(+-0, x > 0) are +-0, and wrap keeps +-0: no turn about an axis (most
  // turns about X and Y here) is read back without calling them, to the bit.
  auto atan2 = [](float y, float x) { return y == 0 && x > 0 ? y : std::atan2(y, x); };
  const bool wantX = axes & 1, wantY = axes & 2, wantZ = axes & 4;
  float ex = 0, ey = 0, ez = 0;
  // Within about 0.26 degrees of X = ±90 the Y and Z turns share one axis and cannot be told
  // apart. X snaps to ±90, Y takes the whole remaining turn and Z stays 0.
  if (std::fabs(sinx) > 0.99999f) {
    if (wantX) ex = std::copysign(kPi / 2, sinx);
    if (wantY) ey = atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
  } else {
    if (wantX) ex = sinx == 0 ? sinx : std::asin(sinx);
    if (wantY) ey = atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    if (wantZ) ez = atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  auto wrap = [](float r) {
    if (r == 0) return r;
    float d = std::fmod(r * kRad2Deg, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle such as -0.0001 would otherwise read back as 359.9999, or round up to
    // 360 itself.
    if (d >= 359.9995f) d = 0;
    return d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // q and -q are the same rotation; flipping one makes the blend take the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // Here sin(th) nears 0, and rounding can push d past 1, where acos gives NaN.
  if (d > 0.9995f) {
    return Quat{Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t), Lerp(a.w, b.w, t)}
        .Normalized();
  }
  float th = std::acos(d), s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

bool Color::FromHex(const char* text, Color& out) {
  if (!text || text[0] != '#') return false;
  size_t n = std::strlen(text + 1);
  if (n != 6 && n != 8) return false;
  // Alpha stays 1 for six digits; `out` is written only once every digit has parsed.
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < n / 2; ++i) {
    int v = 0;
    for (int k = 0; k < 2; ++k) {
      char ch = text[1 + i * 2 + k];
      int d = (ch >= '0' && ch <= '9')   ? ch - '0'
              : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10
              : (ch >= 'A' && ch <= 'F') ? ch - 'A' + 10
                                         : -1;
      if (d < 0) return false;
      v = v * 16 + d;
    }
    c[i] = static_cast<float>(v) / 255.0f;
  }
  out = {c[0], c[1], c[2], c[3]};
  return true;
}

}  // namespace pt

namespace pt {
Affine Affine::Inverse() const {
  const float(*a)[4] = m;
  float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
  float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
  float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
  float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
  Affine r;
  if (std::fabs(det) < 1e-20f) return r;
  float id = 1.0f / det;
  r.m[0][0] = c00 * id;
  r.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * id;
  r.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * id;
  r.m[1][0] = c01 * id;
  r.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * id;
  r.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * id;
  r.m[2][0] = c02 * id;
  r.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * id;
  r.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * id;
  Vec3 t = Translation();
  // Undoes the translation in the inverted axes: scale 2 with offset 6 inverts to scale 0.5 with
  // offset -3.
  for (int i = 0; i < 3; ++i) r.m[i][3] = -(r.m[i][0] * t.x + r.m[i][1] * t.y + r.m[i][2] * t.z);
  return r;
}
}  // namespace pt
