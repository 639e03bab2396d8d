// Renderer: the base of everything drawn in the world (sprite renderers, line renderers,
// particle systems). It holds the draw-order key: a sorting layer by name and a sorting
// order within it. The draw list orders by layer rank, then order, then scene order.
//   r->sortingLayerName = "Drag_Layer";  r->sortingOrder = 12;
#pragma once

#include <string>
#include <string_view>

#include "platform/core/bounds.h"
#include "platform/scene/component.h"

namespace pt {

/// The sorting layers, back to front.
inline constexpr std::string_view kSortingLayerNames[] = {"Default", "Character_Layer",
                                                          "Drag_Layer"};

/// Position of a sorting layer in kSortingLayerNames. A name that is not a sorting layer
/// ranks as "Default" (0), so a misspelt layer still draws, among the props at rest.
int SortingLayerRank(std::string_view name);
/// True when `name` is one of kSortingLayerNames (for validating scene data).
bool IsSortingLayer(std::string_view name);

class Renderer : public Behaviour {
  PT_COMPONENT(Renderer, Behaviour)

  /// Sorting layer name; default "Default".
  std::string sortingLayerName = "Default";
  /// Order within the layer; higher draws later (in front).
  int sortingOrder = 0;

  int sortingLayerRank() const { return SortingLayerRank(sortingLayerName); }
  /// Axis-aligned world bounds of what is drawn, projected onto the XY plane (zero z extent).
  virtual Bounds bounds() const = 0;
};

}  // namespace pt
