// Interactable: every prop the child can pick up and drop. It keeps the prop's drag
// permission, a snapshot of its starting state for ResetMe, its sounds, two touch events
// for companion behaviours, and the sorting-order queries and shifts used by the item
// mover, the drop and the depth sorting. The drop itself is the virtual InteractedWith;
// characters, clothes and threads derive from Interactable and replace it. The drop lives
// in interactable_drop.cpp, the fall and the depth sort in interactable_ground.cpp.
//   pick (ItemMover) -> StartAction -> ... -> EndAction -> InteractedWith -> at rest
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/event/event.h"
#include "platform/scene/component.h"
#include "platform/scene/world.h"

namespace pt {

struct AnimationClip;
struct AudioClip;
class AudioSource;
class Collider;
class PlacingObjectData;
struct Sprite;
class SpriteRenderer;

class Interactable;

/// A member of a world re-sort's cluster: the object, its (first) Interactable, its world
/// height, whether the walk went on from it (members found straight above do not), and its
/// number in the PropGrid (-1 when it has none: a prop without a collider).
struct WorldSortMember {
  SceneObject* object;
  Interactable* prop;
  float y;
  bool expanded;
  int number = -1;
};

class Interactable : public Behaviour {
  PT_COMPONENT(Interactable, Behaviour)

  using OnTocuhStart = Event<>::Handler;
  using OnTocuhEnded = Event<>::Handler;

  /// Placing areas (their colliders) this prop may be dropped onto; matched by identity.
  std::vector<Ref<Collider>> arrayOfAreasToCollideWith;
  /// The item mover may pick the prop; containers clear it to lock props inside them.
  bool isAllowToDrag = true;
  /// A drop that finds nothing under the finger looks straight down for an area or the
  /// ground; when false the prop goes straight to the nearest ground below.
  bool isCheckDownwards = true;
  /// Starts standing on the ground: set-up and reset sort it among its neighbours.
  bool isAlreadyOnGround = false;
  /// Set-up runs the drop once so the prop settles on an area or the ground.
  bool isCheckingForGround = false;
  /// The animator may be switched: to its first clip at pick, to animationToTrigger at a
  /// placement.
  bool isAllowToChangeAnimation = true;
  /// Played (by name) on the prop's animator when it is placed on an area.
  std::shared_ptr<AnimationClip> animationToTrigger;
  bool isAllowToResetAnimationOnTouch = true;
  /// Played once on the sound manager's effect source at pick.
  std::shared_ptr<AudioClip> tappingSound;
  /// The prop's own placing sounds, used when the area has none.
  std::vector<std::shared_ptr<AudioClip>> arrayOfObjectPlacedSounds;
  /// The placing sound loops on the prop's own audio source (made at set-up).
  bool isLoopType = false;
  float ClipVolume = 0.5f;
  Ref<AudioSource> myAudioSource;
  Vec3 originalScale{1, 1, 1};  ///< local scale when created
  Vec3 originalPosition{};      ///< local position when created
  Quat originalRotation{};      ///< local rotation at set-up
  /// Parented to a placing area or one of its snap points.
  bool ChildOfPAO = false;
  bool HasTwoChilds = false;
  /// A reset puts back the sprite the prop had at set-up.
  bool setMySpriteOnReset = false;
  /// The area's scene object of the last placement.
  Ref<SceneObject> lastInteractedWithObject;
  /// A reset destroys the prop instead of putting it back (generated copies).
  bool deleteOnReset = false;
  /// Raised at pick and at release of the carried prop.
  Event<> OnTouchDown;
  Event<> OnTouchEnded;
  /// Active while the prop is carried.
  Ref<SceneObject> ObjectToTurnOnTap;

  // ---- drop and ground (virtual; derived props replace them) ----
  /// The drop: snap point, point-less area, ground, or back to the start.
  virtual void InteractedWith();
  /// Moves the prop onto the nearest ground: with true, stays if it is on the ground now.
  virtual void DetectNearestGround(bool onGround);

  /// Set-up of the first activation; a derived behaviour with its own set-up calls it first.
  void SetUp();
  void StartAction();  ///< raises OnTouchDown
  void EndAction();    ///< raises OnTouchEnded
  /// Puts the prop, and the props on it, back where they started.
  void ResetMe();
  /// Where it is now becomes where it started (its parent, local position, placed mark):
  /// for a prop brought into another scene.
  void MakeHomeHere();

  void PlayLoopSound();
  void StopLoopSound();
  void PlayARandomPlaceOrItemSound(const std::vector<std::shared_ptr<AudioClip>>& PODSounds,
                                   bool isLoop, const Ref<AudioSource>& mySource);

  // ---- sorting, over every sprite renderer of the subtree (inactive included) ----
  int GetHighestSortingOrder() const;
  int GetLowesetSortingOrder() const;
  /// Pick priority: the first renderer's order, raised only by visible renderers that do
  /// not belong to a nested prop.
  int GetHighestSortingOrderTapping() const;
  /// Moves the prop's block of orders so its lowest renderer lands on `l`, on the layer.
  void ChangeMySortingOrderAccordingToGround(int l, const std::string& sortingOrderLayer);
  /// The same, except for the prop being carried.
  void ChangeMySortingOrderAccordingToPlace(int l, const std::string& sortingOrderLayer);
  /// The world re-sort of the cluster of free props around this one, by height.
  void ChangeMySortingOrderAccordingToWorld();
  /// The re-sort's cluster, highest first (on equal height in the order the walk found
  /// them): the two halves of ChangeMySortingOrderAccordingToWorld.
  void GatherWorldSortCluster(std::vector<WorldSortMember>& cluster);
  /// Hands out the orders down the sorted cluster; members for which `keep` holds keep
  /// theirs but still take their block in the count.
  static void ApplyWorldSort(const std::vector<WorldSortMember>& cluster,
                             const std::function<bool(const WorldSortMember&)>* keep = nullptr);
  /// Whether the re-sort orders this member (free plain props and free characters).
  static bool IsWorldSorted(const WorldSortMember& m);

  // ---- hooks for derived props (characters, clothes); the base does nothing ----
  /// Pick, before the sound: a character gets its first clip and frees its threads.
  virtual void PrepareForPick() {}
  /// Pick sound of a prop tagged "Character": one of its voices, or none.
  virtual std::shared_ptr<AudioClip> PickVoice() { return nullptr; }
  /// Pick, after the lift: a clothing item shows its unfolded look.
  virtual void ShowPickedLook() {}
  /// Reset, after the collider is on again: a clothing item shows the look it had at home
  /// and refits its collider.
  virtual void ShowHomeLookOnReset() {}
  /// A character, and whether it stands in the character bar (never re-sorted there).
  virtual bool IsCharacter() const { return false; }
  virtual bool IsInCharacterBar() const { return false; }
  /// The owner's animator was sent back to `clipName` by one of its placing areas.
  virtual void AnimationNameChanged(const std::string& /*clipName*/) {}

 protected:
  void OnCreate() override;
  void OnStart() override { SetUp(); }
  void OnDisable() override;

  /// The ground strip straight below whose line is nearest (within the downward ray), or
  /// nullptr: where a fall ends.
  Transform* NearestGroundBelow() const;

  /// Radius of the query under the finger (world units).
  static constexpr float kPickRadius = 0.1f;
  /// The downward ray of the drop and the fall: 3 world units straight down.
  static constexpr Vec2 kDown{0, -3};

  /// Index of the chosen snap point of area `Index` of arrayOfAreasToCollideWith, or -1.
  int FindNearestAvailableChildPointInArea(int Index);
  /// Enables the recorded collider of the active placing areas in the prop's subtree.
  void EnablePlacingAreaColliders(bool includeInactive = false);

  Ref<Transform> initParent;
  int initSortingOrder = 0;
  bool initAllowToDrag = true;
  bool initChildOfPAO = false;
  std::shared_ptr<Sprite> initSprite;

 private:
  friend class InteractableTestAccess;
  enum class Phase { UnderFinger, Below };
  /// Trying area `area`, entry `k`: true when the try ends the drop.
  bool TryArea(PlacingObjectData& area, int k, Phase phase);
  /// The subtree's sprite renderers, inactive included; valid until the next call.
  const std::vector<SpriteRenderer*>& Renderers() const;
  /// The ground shift; returns the prop's highest order after it.
  int ShiftSortingOrders(int l, const std::string& sortingOrderLayer);
  /// What ShiftSortingOrders(l, ...) would return, without shifting.
  int SortingSpanEnd(int l) const;
  /// The lowest and highest sorting order of the prop's renderers; false when it has none.
  bool SortingRange(int& low, int& high) const;

  float screenHeightFromCenter = 0;
  float boundsArea = 0.25f;
  bool redropping_ = false;
};

/// The set-up sorts of the props that start standing on the ground: those asked for in one
/// start pass are done together right after it (Phase::Started), each group of touching
/// props ordered once with the orders that one sort after the other would have left, instead
/// of every prop of a long row ordering the whole row again. Outside a start pass a sort is
/// done at once; a re-sort asked for meanwhile does the waiting ones first.
class SetUpSorts : public Service {
 public:
  explicit SetUpSorts(World& world);
  void Add(Interactable& prop);
  void Flush();
  /// False: every set-up sort is done at once, one after the other (what the batch must
  /// give; tests compare the two).
  static inline bool batch = true;

 private:
  World& world_;
  std::vector<Ref<Interactable>> pending_;
  bool flushing_ = false;
};

/// The looping source that a loop-type prop or placing area plays its placed sounds on:
/// `current` when it already sits on `obj` (a copy made at run time carries the copied
/// source), else a new source on `obj` at `volume` that does not play by itself.
AudioSource* LoopSourceOn(SceneObject& obj, const Ref<AudioSource>& current, float volume);

}  // namespace pt
