// ThreadRenderer: the thread of an attacher. Each frame it copies the world positions of
// its point transforms into the line renderer on its own object; entry 0 is the anchored
// start, the last entry the end that follows the prop.
//   AttacherObjects copies the template -> ThreadRenderer draws points[0..length-1]
#pragma once

#include <vector>

#include "platform/scene/component.h"

namespace pt {

class LineRenderer;

class ThreadRenderer : public Behaviour {
  PT_COMPONENT(ThreadRenderer, Behaviour)

  /// The thread's points in drawing order.
  std::vector<Ref<Transform>> arrayOfThreadPoints;
  Ref<LineRenderer> myThreadRenderer;
  /// Number of points, fixed at set-up.
  int length = 0;

  /// Takes the line renderer and fixes the point count (also run by a copy's owner when it
  /// needs the line before the thread's first frame).
  void SetUp();
  /// Copies the point positions into the line.
  void UpdateLine();

 protected:
  void OnStart() override { SetUp(); }
  void OnFrame() override { UpdateLine(); }

 private:
  bool setUp_ = false;
};

}  // namespace pt
