/*
 * Decides where a dropped garment ends up and which of its two pictures it shows. A drop tries, in
 * order, a character that can wear it, the allowed areas and ground within reach, the allowed
 * areas and ground straight below, and at last the way home through ResetMe. Putting it on swaps
 * currentIndexHolding with the character's index, so the same object then stands for the other
 * outfit and must be drawn again. A drop that settles gives back the drag lock, directly or
 * through DetectNearestGround and ResetMe.
 */
#include "characters/cloth_attacher_objects.h"

#include <algorithm>
#include <cmath>

#include "characters/character_manager.h"
#include "play/drag_state.h"
#include "play/play_locks.h"
#include "input/placing_object_data.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"

namespace pt {

PT_REFLECT(ClothAttacherObjects) {
  t.Field("myFoldedArea", &ClothAttacherObjects::myFoldedArea);
  t.Field("arrayOfFoldedTextures", &ClothAttacherObjects::arrayOfFoldedTextures);
  t.Field("arrayofUnFoldedTexture", &ClothAttacherObjects::arrayofUnFoldedTexture);
  t.Field("currentIndexHolding", &ClothAttacherObjects::currentIndexHolding);
  t.Field("targetObjectTag", &ClothAttacherObjects::targetObjectTag);
  t.Field("mySpriteRenderer", &ClothAttacherObjects::mySpriteRenderer);
  t.Method("GoToGround", &ClothAttacherObjects::GoToGround);
  t.Method("Fold", &ClothAttacherObjects::Fold);
}

void ClothAttacherObjects::OnStart() {
  // A drop run by the base set-up needs the renderer already.
  if (!mySpriteRenderer) mySpriteRenderer = GetComponent<SpriteRenderer>();
  // The look it starts with is the look of its home (a shelf folds, a hanger does not).
  if (mySpriteRenderer && mySpriteRenderer->sprite) {
    const auto& unfolded = arrayofUnFoldedTexture;
    // Decided by exclusion: a starting sprite that is not in the unfolded list counts as folded.
    // With no renderer or sprite the flag keeps its default, true.
    startedFolded_ =
        std::find(unfolded.begin(), unfolded.end(), mySpriteRenderer->sprite) == unfolded.end();
  }
  // The starting look must be read before this call: with isCheckingForGround set, SetUp runs a
  // drop, and that drop may fold the item and replace the sprite.
  SetUp();
  mySpriteRenderer = GetComponent<SpriteRenderer>();
}

// ---- looks ----

void ClothAttacherObjects::ShowLook(const std::vector<std::shared_ptr<Sprite>>& looks) {
  // An index without a picture (a character that wore no outfit) keeps the picture shown.
  if (!mySpriteRenderer || currentIndexHolding < 0 ||
      static_cast<size_t>(currentIndexHolding) >= looks.size())
    return;
  // One index serves both picture lists and, after a swap, the character's outfit or shoes list,
  // so all of them must keep the same outfit order.
  mySpriteRenderer->sprite = looks[static_cast<size_t>(currentIndexHolding)];
}

void ClothAttacherObjects::RefitCollider() {
  // The collider takes the size of the picture now shown, and is never smaller than a
  // fingertip either way (a folded piece is flatter than that), centred on the picture.
  auto* box = GetComponent<BoxCollider2D>();
  if (!box || !box->FitToSprite()) return;
  Vec3 scale = transform().lossyScale();
  // Turns the world-size minimum into the collider's local units. At scale 0.5 it gives 0.8 / 0.5
  // = 1.6, which measures 0.8 in the world. Scales above 1 count as 1, so an enlarged item keeps
  // at least 0.8 local units, and the 0.01 floor keeps a zero scale from dividing by zero (80 at
  // most).
  auto least = [](float s) { return kFingerSize / std::max(std::min(std::abs(s), 1.0f), 0.01f); };
  Vec2 size = box->size();
  box->SetSize({std::max(size.x, least(scale.x)), std::max(size.y, least(scale.y))});
}

void ClothAttacherObjects::Fold() {
  // The picture changes first, because RefitCollider measures the sprite being shown.
  ShowLook(arrayOfFoldedTextures);
  RefitCollider();
}

void ClothAttacherObjects::ShowPickedLook() {
  ShowLook(arrayofUnFoldedTexture);
  RefitCollider();
}

void ClothAttacherObjects::ShowHomeLookOnReset() {
  // Carried unfolded into a laundry basket, it would otherwise stand on its shelf as a
  // hanging garment, over the wardrobe's frame.
  ShowLook(startedFolded_ ? arrayOfFoldedTextures : arrayofUnFoldedTexture);
  RefitCollider();
}

void ClothAttacherObjects::HideFirstChild() {
  // Only child 0 is switched off, so the order of the children under a garment matters.
  if (transform().childCount() > 0) transform().GetChild(0)->sceneObject().SetActive(false);
}

// `k` must be a valid index into arrayOfAreasToCollideWith. The test on `c` keeps an empty folding
// slot from matching an empty area slot.
bool ClothAttacherObjects::IsFoldingArea(size_t k) const {
  const Ref<Collider>& area = arrayOfAreasToCollideWith[k];
  for (const Ref<Collider>& c : myFoldedArea)
    if (c && c == area) return true;
  return false;
}

// ---- drop ----

float ClothAttacherObjects::DropReach() const {
  // A picture 2 units wide reaches 0.5 to each side, so the item's middle, not just its hem, has
  // to be near the target.
  return mySpriteRenderer ? 0.25f * mySpriteRenderer->bounds().size().x : kPickRadius;
}

void ClothAttacherObjects::InteractedWith() {
  Physics& physics = world().Get<Physics>();
  Vec3 pos = transform().position();
  Ref<ClothAttacherObjects> self(this);
  float r = DropReach();
  // Stored before any Fold below can swap in a picture of another width.
  lastDropReach_ = r;

  std::vector<Collider*> hits = physics.OverlapCircleAll(pos.xy(), r);
  // A character under the item wears it, whatever else lies there: the floor it stands on
  // was made before it and would otherwise take the item first.
  for (Collider* hit : hits) {
    if (CharacterManager* character = Wearer(*hit)) {
      PutOn(*character);
      return;
    }
  }
  for (Collider* hit : hits) {
    SceneObject& o = hit->sceneObject();
    // A collider with the wearer's tag that Wearer turned down is passed over in this loop, so it
    // serves neither as area nor as ground here.
    if (!targetObjectTag.empty() && o.CompareTag(targetObjectTag)) continue;
    if (auto* area = o.GetComponent<PlacingObjectData>()) {
      if (TryAreas(*hit, *area, Pass::Overlap)) return;
      if (!self) return;
      // An object with placing data never reaches the ground test, even when it is also tagged as
      // ground.
      continue;
    }
    if (o.CompareTag("Ground")) {
      LogInfo("Ground Detected");
      Fold();
      HideFirstChild();
      ChangeMySortingOrderAccordingToWorld();
      PlayLocks::GiveBack(PlayLock::Drag, *this);
      return;
    }
  }

  // Nothing within reach took the item, so the same two questions are put to whatever lies
  // straight below its position. The first hit that answers ends the search.
  std::vector<RaycastHit> below = physics.RaycastAll(pos.xy(), kDown);
  LogInfo("Raycast " + std::to_string(below.size()));
  for (const RaycastHit& hit : below) {
    SceneObject& o = hit.collider->sceneObject();
    LogInfo("Overlap " + o.name);
    if (auto* area = o.GetComponent<PlacingObjectData>()) {
      if (TryAreas(*hit.collider, *area, Pass::Ray)) return;
      if (!self) return;
    } else if (o.CompareTag("Ground")) {
      // False skips the test for ground close by and lets the item fall to the ground below.
      DetectNearestGround(false);
      return;
    }
  }
  ResetMe();
}

CharacterManager* ClothAttacherObjects::Wearer(Collider& hit) const {
  if (targetObjectTag.empty() || !hit.sceneObject().CompareTag(targetObjectTag)) return nullptr;
  auto* character = hit.sceneObject().GetComponent<CharacterManager>();
  if (!character || !character->willChangeDress || character->isInCharacterBar) return nullptr;
  // A character wearing no outfit of the item's kind has nothing to hand back.
  int worn = CompareTagOf("Shoes") ? character->currentShoesNumber : character->currentDressNumber;
  // An item tagged neither Dress nor Shoes passes this test; PutOn then swaps nothing, but still
  // folds it and lets it fall.
  if ((CompareTagOf("Dress") || CompareTagOf("Shoes")) && worn < 0) return nullptr;
  return character;
}

bool ClothAttacherObjects::CompareTagOf(const char* tag) const {
  return sceneObject().CompareTag(tag);
}

// Matches `hit` by identity against the allowed colliders. An area without points takes the item
// at once, while one with points needs a free point. False means nothing was changed, and the
// caller goes on to its next collider.
bool ClothAttacherObjects::TryAreas(Collider& hit, PlacingObjectData& area, Pass pass) {
  Transform& tr = transform();
  Tweens& tweens = world().Get<Tweens>();
  Ref<ClothAttacherObjects> self(this);
  for (size_t k = 0; k < arrayOfAreasToCollideWith.size(); ++k) {
    if (arrayOfAreasToCollideWith[k] != &hit) continue;
    LogInfo(pass == Pass::Overlap ? "Object is dragged inside an area"
                                  : "We raycasted and get an area with points or nor..");
    bool folds = IsFoldingArea(k);
    if (area.arrayOfPoints.empty()) {
      tr.SetParent(&area.transform(), true);
      // Reparenting with the world pose kept rewrites the local scale, so the original one is put
      // back after it, here and in the branch with points.
      tr.SetLocalScale(originalScale);
      if (folds) Fold();
      ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
      ChildOfPAO = true;
      if (pass == Pass::Overlap) {
        PlayLocks::GiveBack(PlayLock::Drag, *this);
      } else {
        // In the ray pass the item hangs above the area, so it drops to the height of the area's
        // object while keeping its x. In the overlap pass it stays where it was let go.
        Vec3 p = tr.position();
        TweenRef fall = tweens.Move(tr, Vec3{p.x, hit.transform().position().y, 0}, 0.5f);
        PlayLocks::HoldUntilEnd(PlayLock::Drag, fall, *this);
        PlayLocks::GiveBack(PlayLock::Drag, *this);
      }
      return true;
    }
    int i = FindNearestAvailableChildPointInArea(static_cast<int>(k));
    // No free point: the loop goes on, as the same collider may be listed again under another
    // index.
    if (i == -1) continue;
    Transform& point = *area.arrayOfPoints[static_cast<size_t>(i)];
    if (pass == Pass::Overlap)
      PlayARandomPlaceOrItemSound(area.arrayOfObjectPlacedSounds, area.isLoopType,
                                  area.myAudioSource);
    tr.SetParent(&point, true);
    tr.SetLocalScale(originalScale);
    if (folds) Fold();
    ChangeMySortingOrderAccordingToPlace(area.getSortingOrderToPlace(), "Default");
    // Guards against the swallow below, whose tween lasts the same 0.25 s. If the item is sent
    // home first, resets_ goes from 0 to 1, the stored 0 no longer matches, and ChildOfPAO keeps
    // the value ResetMe gave it.
    int resetsAtMove = resets_;
    TweenRef snap = tweens.Move(tr, point.position(), 0.25f);
    snap.OnComplete([self, resetsAtMove] {
      // Swallowed and sent home meanwhile: it is not on the point any more.
      if (self && self->resets_ == resetsAtMove) self->ChildOfPAO = true;
    });
    PlayLocks::HoldUntilEnd(PlayLock::Drag, snap, *this);
    PlayLocks::GiveBack(PlayLock::Drag, *this);
    if (pass == Pass::Overlap && area.isTouchedObjectReset) {
      tweens.Scale(tr, 0.0f, 0.25f).OnComplete([self] {
        if (!self) return;
        // Home as a plain drop goes home (its start under its starting parent), then it
        // grows back there.
        ++self->resets_;
        self->ResetMe();
        // With deleteOnReset set, ResetMe destroys the item instead of sending it home, hence the
        // second test.
        if (!self) return;
        Transform& t = self->transform();
        // ResetMe has just restored the full scale, so it is set to zero again before the item
        // grows over one second.
        t.SetLocalScale(Vec3{0, 0, 0});
        self->world().Get<Tweens>().Scale(t, self->originalScale, 1.0f);
      });
    }
    if (area.clipToPlay) {
      if (area.UseAnimattorOfParent) {
        if (area.MyParent) area.MyParent->Play(area.clipToPlay->name);
        area.ForOnceTimeCalling = false;
      } else if (auto* animator = GetComponent<Animator>()) {
        animator->Play(area.clipToPlay->name);
      }
    }
    return true;
  }
  return false;
}

void ClothAttacherObjects::PutOn(CharacterManager& character) {
  // [scenario log line] simulator scenarios match this text: keep it as it is.
  LogInfo("Changing Clothes");
  if (CompareTagOf("Dress")) {
    // With the character wearing 2 and the item holding 5, the character ends with 5 and the item
    // with 2. ChangeMyDressTo does not write the index, so the swap has to store it first.
    std::swap(character.currentDressNumber, currentIndexHolding);
    character.ChangeMyDressTo(character.currentDressNumber);
  } else if (CompareTagOf("Shoes")) {
    std::swap(character.currentShoesNumber, currentIndexHolding);
    character.ChangeMyShoesTo(character.currentShoesNumber);
  }
  // Must follow the swap: the folded picture is chosen by the index the item has just received.
  Fold();
  HideFirstChild();
  DetectNearestGround(false);
}

void ClothAttacherObjects::DetectNearestGround(bool onGround) {
  Physics& physics = world().Get<Physics>();
  Vec3 pos = transform().position();
  // With `onGround` true, ground within kPickRadius lets the item lie where it is; if there is
  // none, the search below runs as for false.
  if (onGround) {
    for (Collider* hit : physics.OverlapCircleAll(pos.xy(), kPickRadius)) {
      if (!hit->sceneObject().CompareTag("Ground")) continue;
      Fold();
      ChangeMySortingOrderAccordingToWorld();
      PlayLocks::GiveBack(PlayLock::Drag, *this);
      return;
    }
  }
  Ref<Transform> ground = NearestGroundBelow();
  if (!ground) {
    // Nothing to lie on below: home, as a plain prop does.
    ResetMe();
    return;
  }
  Fold();
  Ref<ClothAttacherObjects> self(this);
  TweenRef fall = world().Get<Tweens>().MoveY(transform(), ground->position().y, 0.5f);
  // The world sort waits until the item has landed; `self` covers an item destroyed during the
  // fall.
  fall.OnComplete([self] {
    if (self) self->ChangeMySortingOrderAccordingToWorld();
  });
  PlayLocks::HoldUntilEnd(PlayLock::Drag, fall, *this);
  PlayLocks::GiveBack(PlayLock::Drag, *this);
}

// Measures the full distance between object positions, so the ground chosen may also lie above the
// item; only y is moved. It neither takes nor gives back the drag lock, and without any ground it
// does nothing.
void ClothAttacherObjects::GoToGround() {
  LogInfo("ground");
  Vec3 pos = transform().position();
  SceneObject* nearest = nullptr;
  float best = 0;
  for (SceneObject* g : world().FindObjectsWithTag("Ground")) {
    float d = Vec3::Distance(g->transform().position(), pos);
    if (!nearest || d < best) {
      nearest = g;
      best = d;
    }
  }
  if (!nearest) return;
  Fold();
  HideFirstChild();
  Ref<ClothAttacherObjects> self(this);
  world()
      .Get<Tweens>()
      .MoveY(transform(), nearest->transform().position().y, 0.5f)
      .OnComplete([self] {
        if (self) self->ChangeMySortingOrderAccordingToWorld();
      });
}

}  // namespace pt
