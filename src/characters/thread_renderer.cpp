/*
 * Set-up sizes the line once from the point list, then each frame overwrites the positions in
 * place.
 */
#include "characters/thread_renderer.h"

#include "platform/render/line_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace pt {

PT_REFLECT(ThreadRenderer) {
  t.Field("arrayOfThreadPoints", &ThreadRenderer::arrayOfThreadPoints);
  t.Field("myThreadRenderer", &ThreadRenderer::myThreadRenderer);
  t.Field("length", &ThreadRenderer::length);
}

void ThreadRenderer::SetUp() {
  // When a copy's owner has already run this, the call from OnStart changes nothing and the first
  // point count stands.
  if (setUp_) return;
  setUp_ = true;
  myThreadRenderer = GetComponent<LineRenderer>();
  length = static_cast<int>(arrayOfThreadPoints.size());
  if (myThreadRenderer) myThreadRenderer->SetPositionCount(length);
}

void ThreadRenderer::UpdateLine() {
  LineRenderer* line = myThreadRenderer.get();
  if (!line) return;
  for (int i = 0; i < length; ++i) {
    const Ref<Transform>& p = arrayOfThreadPoints[static_cast<size_t>(i)];
    // A point that is gone is skipped but keeps its index, so the other points stay in their
    // slots.
    if (p) line->SetPosition(i, p->position());
  }
}

}  // namespace pt
