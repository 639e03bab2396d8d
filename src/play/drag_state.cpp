#include "play/drag_state.h"

#include "platform/core/reflect.h"
#include "platform/scene/scene_object.h"
#include "platform/scenes/scene_manager.h"
#include "play/game_statics.h"

namespace pt {

// The values keep their owners' names, so scripts and scene files read them where the
// rest of the game's documentation puts them.
struct DragStateRegistration {
  DragStateRegistration() {
    RegisterStatic("ItemMover.selectedItem", &DragState::selectedItem_);
    RegisterStatic("ItemMover.previousPosition", &DragState::previousPosition_);
    GameStatics::Register(&DragState::ResetStatics);
    SceneManager::OnSceneUnloaded().Subscribe([] { DragState::ReleaseForSceneUnload(); });
  }
};

namespace {
const DragStateRegistration g_registration;
}

void DragState::Carry(SceneObject& obj, Vec3 pickedAt) {
  selectedItem_ = &obj;
  carrying_ = true;
  previousPosition_ = pickedAt;
}

void DragState::ReleaseForSceneUnload() {
  selectedItem_.reset();
  carrying_ = false;
}

void DragState::ResetStatics() {
  selectedItem_.reset();
  carrying_ = false;
  previousPosition_ = {};
}

}  // namespace pt
