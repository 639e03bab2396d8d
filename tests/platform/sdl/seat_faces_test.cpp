// Every seat, bed, bath, pool, lounger, car seat and saddle of every play room, drawn
// offscreen with someone on it: the seat plays its pose, and nothing of the furniture is
// drawn over the sitter's face. Each is tried with the smallest and the tallest of those
// who may sit there, as their heads come lowest and highest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "characters/character_bar_controller.h"
#include "characters/character_manager.h"
#include "input/camera_controller.h"
#include "input/placing_object_data.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scenes/scene_manager.h"
#include "platform/sdl/sdl_app.h"
#include "platform/sim/sim_runner.h"
#include "play/game_statics.h"
#include "props/locker_object.h"

namespace pt {
namespace {

bool Under(const SceneObject& o, const SceneObject& top) {
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (&t->sceneObject() == &top) return true;
  return false;
}

class SeatFaces : public ::testing::Test {
 protected:
  void SetUp() override {
    GameStatics::ResetAll();
    LaunchOptions o;
    o.offscreen = true;
    o.mute = true;
    o.noAds = true;  // no consent form over the room
    o.assets = PLAYTOWN_SOURCE_DIR "/assets";
    o.scene = "Kitchen";
    app_ = std::make_unique<SdlApp>(o);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
  }
  void TearDown() override {
    app_.reset();
    GameStatics::ResetAll();
  }
  World& world() { return app_->world(); }
  void Load(const std::string& scene) {
    GameStatics::ResetAll();
    ASSERT_TRUE(world().Get<SceneManager>().LoadSceneNow(scene));
    Step(1.5f);
  }
  void Step(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world().Step(1 / 60.0f);
  }
  // The seats of the room loaded, by path.
  std::vector<std::string> Seats() {
    std::vector<std::string> out;
    for (PlacingObjectData* a : world().FindObjectsOfType<PlacingObjectData>())
      if (a->clipToPlay && a->myCollider2D) out.push_back("/" + a->sceneObject().Path());
    return out;
  }
  SceneObject* Find(const std::string& path) { return FindObjectAt(world(), path); }
  // Those who may sit on the seat: (height, path), the seat's own sitter included.
  std::vector<std::pair<float, std::string>> Sitters(Collider* seat) {
    std::vector<std::pair<float, std::string>> out;
    for (CharacterManager* c : world().FindObjectsOfType<CharacterManager>()) {
      if (std::none_of(c->arrayOfAreasToCollideWith.begin(), c->arrayOfAreasToCollideWith.end(),
                       [&](const Ref<Collider>& a) { return a.get() == seat; }))
        continue;
      auto* box = c->sceneObject().GetComponent<BoxCollider2D>();
      float h = box ? box->size().y * c->originalScale.y : 0;
      out.push_back({h, "/" + c->sceneObject().Path()});
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static bool Differ(SDL_Surface* a, SDL_Surface* b, int x, int y) {
    const auto* p = static_cast<const Uint8*>(a->pixels) + y * a->pitch + x * 4;
    const auto* q = static_cast<const Uint8*>(b->pixels) + y * b->pitch + x * 4;
    return std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
  }
  std::unique_ptr<SdlApp> app_;
};

TEST_F(SeatFaces, WhoSitsOnASeatTakesItsPoseWithTheFaceOverTheFurniture) {
  std::vector<std::string> rooms;
  for (const SceneInfo& s : world().Get<SceneManager>().buildList()) rooms.push_back(s.name);
  int seats = 0, tried = 0;
  std::vector<std::string> failures;
  for (const std::string& room : rooms) {
    Load(room);
    if (!CameraController::instance) continue;  // a menu
    for (const std::string& seatPath : Seats()) {
      ++seats;
      Load(room);  // the people as the room starts
      auto sitters = Sitters(Find(seatPath)->GetComponent<Collider>());
      if (sitters.empty()) {
        failures.push_back(room + " " + seatPath + ": nobody may sit on it");
        continue;
      }
      std::vector<std::string> who{sitters.front().second};
      if (sitters.back().second != who[0]) who.push_back(sitters.back().second);
      for (const std::string& path : who) {
        Load(room);
        SceneObject* seatObject = Find(seatPath);
        SceneObject* person = Find(path);
        ASSERT_TRUE(seatObject && person) << room << " " << path;
        auto* area = seatObject->GetComponent<PlacingObjectData>();
        auto* c = person->GetComponent<CharacterManager>();
        std::string name = room + " " + seatPath + " (" + person->name + ")";
        // A seat behind a door takes someone only while the door is open.
        for (LockerObject* l : world().FindObjectsOfType<LockerObject>())
          for (const auto& a : l->arrayOfAreaUnderConsidration)
            if (a.get() == area->myCollider2D.get() && l->CurrentState() == lockerState::close)
              l->CurrentState(lockerState::open);
        // Whoever sits there at the start stands up for another.
        for (CharacterManager* other : world().FindObjectsOfType<CharacterManager>()) {
          if (other == c || !Under(other->sceneObject(), *seatObject)) continue;
          Transform& t = other->transform();
          t.SetParent(nullptr, true);
          t.SetPosition({seatObject->transform().position().x + 2.5f, -3.95f, 0});
          other->InteractedWith();
        }
        Step(0.5f);
        bool fromBar = c->isInCharacterBar;
        if (fromBar) {
          CharacterBarController::instance->OpenPanel();
          Step(1);
        }
        Transform& tr = person->transform();
        tr.SetParent(nullptr, true);
        tr.SetLocalScale(c->originalScale);
        Vec3 middle = area->myCollider2D->bounds().center;
        tr.SetPosition({middle.x, middle.y, 0});
        c->InteractedWith();
        Step(1.5f);
        if (fromBar) {
          CharacterBarController::instance->ClosePanel();
          Step(1);
        }
        ++tried;
        if (!Under(*person, *seatObject)) {
          failures.push_back(name + ": does not stay on it (on /" +
                             (tr.parent() ? tr.parent()->sceneObject().Path() : "") + ")");
          continue;
        }
        auto* animator = person->GetComponent<Animator>();
        if (!animator || animator->state != area->clipToPlay->name)
          failures.push_back(name + ": plays " + (animator ? animator->state : "nothing") +
                             ", not " + area->clipToPlay->name);
        // The view on the seat; the frame as it is, then without the furniture's pictures.
        Camera* cam = Camera::Main(world());
        Vec3 at = cam->transform().position();
        at.x = std::clamp(seatObject->transform().position().x,
                          CameraController::instance->minimum_CameraX,
                          CameraController::instance->maximum_CameraX);
        cam->transform().SetPosition(at);
        // The piece of furniture: what the seat is part of.
        SceneObject* piece = &seatObject->transform().parent()->sceneObject();
        std::vector<SpriteRenderer*> furniture;
        for (SpriteRenderer* r : piece->GetComponentsInChildren<SpriteRenderer>()) {
          bool ownPicture = true;  // not a prop's or a person's put on it
          for (const Transform* t = &r->transform(); t && &t->sceneObject() != piece;
               t = t->parent())
            ownPicture = ownPicture && !t->sceneObject().GetComponent<Interactable>();
          if (ownPicture && r->enabled()) furniture.push_back(r);
        }
        // The face it shows (a pose may pull another one, a pout).
        std::vector<SpriteRenderer*> faces;
        for (const Ref<SceneObject>& look : {c->Simple, c->Sad, c->Evil})
          if (look && look->activeInHierarchy())
            if (auto* r = look->GetComponent<SpriteRenderer>()) faces.push_back(r);
        // The face's own pixels (eyes, mouth, cheeks) show where hiding it changes the picture
        // of the room without the furniture; there the frame as played must be that same
        // picture. (A frame of no time builds what is drawn as the world stands.)
        auto capture = [&] {
          app_->Frame(0);
          return app_->Capture();
        };
        SDL_Surface* played = capture();
        for (SpriteRenderer* r : furniture) r->SetEnabled(false);
        SDL_Surface* bare = capture();
        for (SpriteRenderer* f : faces) f->SetEnabled(false);
        SDL_Surface* faceless = capture();
        ASSERT_TRUE(played && bare && faceless);
        int facePixels = 0, covered = 0;
        for (int y = 0; y < played->h; ++y)
          for (int x = 0; x < played->w; ++x) {
            if (!Differ(bare, faceless, x, y)) continue;
            ++facePixels;
            covered += Differ(played, bare, x, y);
          }
        if (facePixels < 50)
          failures.push_back(name + ": the face does not show (" + std::to_string(facePixels) +
                             " pixels)");
        else if (covered > 0)
          failures.push_back(name + ": " + std::to_string(covered) + " of the face's " +
                             std::to_string(facePixels) + " pixels are covered by the furniture");
        for (SDL_Surface* f : {played, bare, faceless}) SDL_FreeSurface(f);
      }
    }
  }
  std::ostringstream report;
  for (const std::string& f : failures) report << "\n  " << f;
  EXPECT_TRUE(failures.empty()) << failures.size() << " faults" << report.str();
  EXPECT_GE(seats, 20) << "the rooms' seats were found";
  EXPECT_GE(tried, seats);
}

}  // namespace
}  // namespace pt
