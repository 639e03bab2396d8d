/*
 * Registers the drag flag alone for reflection; the callbacks are not registered.
 */
#include "input/action_handler.h"

namespace pt {

PT_REFLECT(ActionHandler) {
  t.Field("isDragable", &ActionHandler::isDragable);
}

}  // namespace pt
