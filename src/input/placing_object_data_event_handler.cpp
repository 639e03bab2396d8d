/*
 * Polls the name of the first child's first child and sends animator states to the character. An
 * instrument's state is requested again on each frame it sits there, while the idle state is
 * requested once per emptying.
 */
#include "input/placing_object_data_event_handler.h"

#include "platform/animation/animator.h"
#include "platform/scene/scene_object.h"

namespace pt {

PT_REFLECT(PlacingObjectDataEventHandler) {
  t.Field("check", &PlacingObjectDataEventHandler::check);
  t.Field("character", &PlacingObjectDataEventHandler::character);
}

void PlacingObjectDataEventHandler::PlayOnCharacter(const char* state) {
  if (!character) return;
  if (auto* animator = character->GetComponent<Animator>()) animator->Play(state);
}

void PlacingObjectDataEventHandler::OnFrame() {
  if (transform().childCount() == 0) return;  // a stand without its slot holds nothing
  Transform* slot = transform().GetChild(0);
  if (slot->childCount() == 0) {
    // check starts true, so an empty slot plays nothing until an instrument has been there and
    // cleared it.
    if (!check) {
      check = true;
      PlayOnCharacter("Ideal Position");
    }
    return;
  }
  const std::string& name = slot->GetChild(0)->sceneObject().name;
  if (name == "Guitar") {
    PlayOnCharacter("PlayGuitar");
    check = false;
  } else if (name == "Baja") {
    PlayOnCharacter("PlayBaja");
    check = false;
  }
}

}  // namespace pt
