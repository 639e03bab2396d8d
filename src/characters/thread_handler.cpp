/*
 * Looks up the objects tagged "Thread" afresh at each press, release and delayed pass, so no list
 * is kept and threads added since the last pass are included.
 */
#include "characters/thread_handler.h"

#include "platform/render/line_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"

namespace pt {

PT_REFLECT(ThreadHandler) {}

void ThreadHandler::SortThreads(const std::string& layer) {
  auto* own = GetComponent<SpriteRenderer>();
  // Without a sprite on this object the base order is 0 and the threads get -1; a sprite at order
  // 5 puts them at 4.
  int order = (own ? own->sortingOrder : 0) - 1;
  for (SceneObject* thread : world().FindObjectsWithTag("Thread")) {
    auto* line = thread->GetComponent<LineRenderer>();
    if (!line) continue;
    line->sortingOrder = order;
    line->sortingLayerName = layer;
  }
}

void ThreadHandler::OnPointerDown() {
  SortThreads("Drag_Layer");
}

void ThreadHandler::OnPointerUp() {
  SortThreads("Default");
  StartRoutine(SortAgainLater());
}

Routine ThreadHandler::SortAgainLater() {
  // By then the drop has sorted this object among its neighbours.
  co_await WaitSeconds(0.25f);
  SortThreads("Default");
}

}  // namespace pt
