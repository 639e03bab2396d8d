// keyboardGame: a tap toy of six coloured columns of keys. Every tap on it lifts the top
// key of one column, slides it across and drops it on top of another column that still
// has room (at most 6 keys a column), each of the three steps taking 0.1 s. It reads the
// pointer itself and, while the press that started a move lasts, holds the camera and
// drag locks.
//   tap -> ChangeMe (draw a valid move) -> ChangeOneOnly (lift) -> ShiftTo -> SetBack
#pragma once

#include <memory>
#include <vector>

#include "platform/scene/component.h"

namespace pt {

struct AudioClip;
class BoxCollider2D;
class Camera;

class keyboardGame : public Behaviour {
  PT_COMPONENT(keyboardGame, Behaviour)

  /// A column's most keys; the scene loader refuses longer lists.
  static constexpr int kMaxKeys = 6;

  // The six columns, bottom key first; the last entry is the top key.
  std::vector<Ref<SceneObject>> Redkeys;
  std::vector<Ref<SceneObject>> seagreenkeys;
  std::vector<Ref<SceneObject>> yellowkeys;
  std::vector<Ref<SceneObject>> greenkeys;
  std::vector<Ref<SceneObject>> bluekeys;
  std::vector<Ref<SceneObject>> Purplekeys;
  /// Column the moving key comes from, 1..6.
  int selectNumber = 0;
  /// Column the moving key goes to, 1..6.
  int shiftNumber = 0;
  Ref<SceneObject> tempSelected;
  Ref<BoxCollider2D> myCollider;
  Ref<Camera> myCamera;
  /// A move is running.
  bool Tapped = false;
  /// One note per key colour, in column order (a key's colour is the column it starts
  /// in); the moving key's note plays when the tap starts its move. Optional.
  std::vector<std::shared_ptr<AudioClip>> keyNotes;

  /// Draws a valid move (the source uniform among columns that can give a key, then the
  /// target uniform among the columns with room) and starts it; with none, Tapped clears.
  void ChangeMe();
  /// True when column shiftNumber holds fewer than 6 keys (true outside 1..6).
  bool checkForLength() const;
  void ChangeOneOnly();
  void ShiftTo();
  /// Lands the moving key on top of `column` and adds it there.
  void SetBack(std::vector<Ref<SceneObject>>& column);

  /// The list of column `number` (1..6); nullptr outside.
  std::vector<Ref<SceneObject>>* Column(int number);
  const std::vector<Ref<SceneObject>>* Column(int number) const;
  /// Some column has a key and another column has room for it.
  bool HasValidMove();

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void ReleaseLocks();
  void MoveEnded();
  void PlayNoteOf(const SceneObject& key);
  bool holdsLocks_ = false;  // the press that started the move has not been released
  std::vector<std::pair<Ref<SceneObject>, int>> colourOf_;  // key -> its starting column
};

}  // namespace pt
