/*
 * Looks sorting layer names up in kSortingLayerNames by linear search; since an unknown name ranks
 * 0 just like "Default", only IsSortingLayer can tell the two apart.
 */
#include "platform/render/renderer.h"

#include <iterator>

namespace pt {

PT_REFLECT(Renderer) {
  t.Field("sortingLayerName", &Renderer::sortingLayerName);
  t.Field("sortingOrder", &Renderer::sortingOrder);
}

int SortingLayerRank(std::string_view name) {
  for (int i = 0; i < static_cast<int>(std::size(kSortingLayerNames)); ++i)
    if (kSortingLayerNames[i] == name) return i;
  return 0;
}

bool IsSortingLayer(std::string_view name) {
  for (std::string_view n : kSortingLayerNames)
    if (n == name) return true;
  return false;
}

}  // namespace pt
