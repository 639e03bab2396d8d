// CellDoorHandler: a cell whose gate slides sideways. A tap on the open-gate picture shuts
// it (red light, the items on the cell's snap points locked at once), a tap on the shut one
// opens it (green light, the items freed once the gate has fully opened). The gate takes
// its first position silently, so a room does not open with a rattle of gates; every tap
// after that sounds. Taps are ignored
// while the gate moves, while a prop is carried, a panel is up or a ride is on.
//   OnMouseDown -> OnTouchBegin -> LockCell / UnlockCell (0.5 s slide) ; OnMouseEnded -> unlock
#pragma once

#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/component.h"

namespace pt {

struct AudioClip;
class Camera;
class Collider;

class CellDoorHandler : public Behaviour {
  PT_COMPONENT(CellDoorHandler, Behaviour)

  /// On the open-gate picture (active while open): a tap shuts the cell.
  Ref<Collider> OpenState;
  /// On the shut-gate picture (active while shut): a tap opens the cell.
  Ref<Collider> CloseState;
  /// The cell's placing areas.
  std::vector<Ref<Collider>> AreaToEffect;
  Ref<SceneObject> Gate;
  Ref<SceneObject> GreenLight;  ///< shown while open
  Ref<SceneObject> Redight;     ///< shown while shut
  /// Starts open; read once, at first activation.
  bool isOpen = false;
  /// The gate is moving; taps are ignored.
  bool working = false;
  Ref<Camera> myCamera;
  std::shared_ptr<AudioClip> OpenSound;
  std::shared_ptr<AudioClip> CloseSound;
  /// Set once the gate has taken its first position: from then on every shut sounds.
  bool isFirst = false;

  void LockCell();
  void UnlockCell();
  void OnTouchBegin(Vec3 mousePos);
  void OnTouchEnded();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;

 private:
  void SetPointItems(bool allow);
  bool quiet_ = false;  // the first position is being taken
  bool Hit(const Ref<Collider>& picture, Vec3 p) const;
};

}  // namespace pt
