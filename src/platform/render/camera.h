// Camera: the orthographic view onto the world's XY plane. The view is 2 x orthographicSize
// world units high and as wide as the screen's aspect makes it; its centre is the camera's
// world position (its rotation about Z turns the view). Screen points are pixels with the
// origin at the bottom left; their z is the distance in front of the camera.
//   Camera* cam = Camera::Main(world);
//   Vec3 p = cam->ScreenToWorldPoint({touch.x, touch.y, 0});
#pragma once

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

class Camera : public Behaviour {
  PT_COMPONENT(Camera, Behaviour)

  /// Half the view height in world units. Default 5; values below 1e-4 are treated as 1e-4.
  float orthographicSize = 5;
  /// Colour the backend clears the view to before drawing.
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  /// The first active, enabled camera tagged "MainCamera" in scene order, else the first
  /// active, enabled camera; nullptr when there is none. Do not keep the pointer.
  static Camera* Main(World& world);

  /// Half the view width in world units: orthographicSize x the screen's aspect.
  float halfWidth() const;
  float halfHeight() const;
  /// Pixels (origin bottom left, z = distance in front of the camera) to a world point.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  /// A world point to pixels (origin bottom left); z is its distance in front of the camera.
  Vec3 WorldToScreenPoint(Vec3 world) const;
};

}  // namespace pt
