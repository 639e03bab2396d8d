// Drawing only what changed must give the very picture a full redraw gives. The Kitchen is
// played offscreen (software renderer, 1280 x 720): a cup carried off its tray and let go
// in the air, so that it falls and the floor's props are sorted again, then a sprite swap,
// a hidden object, a faded one and a change of sorting order; and the main menu's lifting
// splash and pulsing button, which are UI. After every frame the
// picture as drawn is compared, pixel for pixel, with a full redraw of the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_app.h"

namespace pt {
namespace {

struct Mismatch {
  int pixels = 0, x = -1, y = -1;
};

Mismatch Compare(SDL_Surface* a, SDL_Surface* b) {
  Mismatch m;
  for (int y = 0; y < a->h; ++y) {
    const auto* ra =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rb =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
    for (int x = 0; x < a->w; ++x)
      if (ra[x] != rb[x] && m.pixels++ == 0) m.x = x, m.y = y;
  }
  return m;
}

class PartialRedraw : public ::testing::Test {
 protected:
  void Start(bool drag, const char* scene = "Kitchen") {
    LaunchOptions o;
    o.offscreen = true;
    o.scene = scene;
    if (std::string(scene) == "Kitchen") o.assets = PLAYTOWN_SOURCE_DIR "/assets";
    // The coral cup (world -11.1, 0.4) carried in 0.6 s to (-9.05, 0.88), in the air
    // beside its table, and let go there.
    // The press waits for the splash to lift.
    o.drag = {.on = drag,
              .from = {294, 331},
              .to = {442, 297},
              .seconds = 0.6f,
              .legSeconds = 0.6f,
              .delay = 1};
    app_ = std::make_unique<SdlApp>(o);
    std::string error;
    ASSERT_TRUE(app_->Init(error)) << error;
  }

  /// Runs `frames` frames, comparing each with a full redraw; counts partial ones.
  void Frames(int frames, const char* what) {
    for (int i = 0; i < frames; ++i) {
      app_->Frame(frame_++ == 0 ? 0.0f : 1 / 60.0f);
      const auto& rects = app_->drawer().drawnRects();
      long area = 0;
      for (const PixelRect& r : rects) area += r.area();
      if (!rects.empty() && area < 1280L * 720) {
        ++partial_;
        largestPartial_ = std::max(largestPartial_, area);
      }
      SDL_Surface* shown = app_->ReadFrame();
      SDL_Surface* full = app_->Capture();
      ASSERT_TRUE(shown && full) << SDL_GetError();
      Mismatch m = Compare(shown, full);
      SDL_FreeSurface(shown);
      SDL_FreeSurface(full);
      ASSERT_EQ(m.pixels, 0) << what << ", frame " << frame_ << ": first at (" << m.x << ", " << m.y
                             << ")";
    }
  }
  SpriteRenderer& RendererOf(const char* path) {
    SceneObject* o = app_->world().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o->GetComponent<SpriteRenderer>();
  }

  std::unique_ptr<SdlApp> app_;
  int frame_ = 0;
  int partial_ = 0;
  long largestPartial_ = 0;  // pixels
};

TEST_F(PartialRedraw, EqualsAFullRedrawOverADragADropAndAReSort) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  Frames(60, "the splash");
  largestPartial_ = 0;     // the splash's own changes are UI, drawn in parts too
  Frames(40, "the drag");  // the press comes after 1 s, the release 0.6 s later
  EXPECT_LT(largestPartial_, 1280L * 720 / 20) << "a cup's worth of pixels, not the room";
  ASSERT_NE(app_->world().Find("Room/Table1/TrayPlace"), nullptr);
  Frames(80, "the fall and the re-sort");
  EXPECT_NE(app_->world().Find("Room/Floor/CupCoral"), nullptr) << "the cup landed on the floor";
  EXPECT_GT(partial_, 60) << "the carried cup was drawn again only where it was and is";
}

TEST_F(PartialRedraw, EqualsAFullRedrawOverSpriteSwapsAndOtherPixelChanges) {
  ASSERT_NO_FATAL_FAILURE(Start(false));
  Frames(90, "the splash and settling");
  partial_ = 0;
  const char* teal = "CupTeal";
  const char* butter = "CupButter";
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a sprite swap", [&] { RendererOf(teal).sprite = RendererOf(butter).sprite; }},
      {"a faded sprite", [&] { RendererOf(butter).color.a = 0.5f; }},
      {"a new sorting order", [&] { RendererOf(teal).sortingOrder = -5; }},
      {"a hidden object", [&] { app_->world().Find(butter)->SetActive(false); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    Frames(3, what);
  }
  // A sprite whose size changed is stretched until the new size settles; a neighbour moved
  // meanwhile overlaps part of it.
  app_->world().Find("TrayPlace")->transform().SetLocalScale({1.1f, 1.1f, 1});
  Frames(1, "a new size");
  Transform& cup = app_->world().Find(teal)->transform();
  cup.SetLocalPosition(cup.localPosition() + Vec3{0.15f, 0.1f, 0});
  Frames(3, "a move over a stretched sprite");
  EXPECT_GE(partial_, 5) << "each change was drawn as a part of the frame";
}

TEST_F(PartialRedraw, EqualsAFullRedrawOverSlicedTurnedLinesAndParticles) {
  // The render-check scene: a sliced panel, a sprite turned about Y, a line, sparks. A box
  // is moved across them, partly over each, while the sparks fly.
  ASSERT_NO_FATAL_FAILURE(
      Start(false, PLAYTOWN_SOURCE_DIR "/tests/fixtures/render/scenes/render_check.json"));
  Frames(20, "settling");
  Transform& red = app_->world().Find("Red")->transform();
  for (Vec3 at :
       {Vec3{-0.9f, 1.4f, 0}, Vec3{2.4f, 1.3f, 0}, Vec3{-3.5f, 3.3f, 0}, Vec3{0.5f, 2.7f, 0}}) {
    red.SetLocalPosition(at);
    Frames(2, "the box moved");
  }
  EXPECT_GE(partial_, 8);
}

TEST_F(PartialRedraw, NothingUnderTheDownCurtainIsBuiltOrRasterised) {
  // The first frame of a scene shows only its curtain (a plain colour over the whole view,
  // with a sun and confetti): the menu behind it waits until the curtain moves.
  ASSERT_NO_FATAL_FAILURE(Start(false, "MainMenu"));
  Frames(1, "the curtain down");
  size_t items = app_->drawer().geometry().items().size();
  EXPECT_LE(items, 16u) << "the curtain, what is on it, and the ads consent over it";
  size_t textures = app_->drawer().textures().textureCount();
  EXPECT_LE(textures, 2u) << "the sun and the confetti";
  Frames(3, "the curtain lifting");
  EXPECT_GT(app_->drawer().geometry().items().size(), items + 5);
  EXPECT_GT(app_->drawer().textures().textureCount(), textures + 5) << "the menu's pictures";
}

TEST_F(PartialRedraw, EqualsAFullRedrawOverTheMenusChangingButtons) {
  // The main menu of a first run: the splash lifts off the policy overlay, and the Play
  // button pulses behind it.
  ASSERT_NO_FATAL_FAILURE(Start(false, "MainMenu"));
  Frames(50, "the splash lifting");
  EXPECT_GT(partial_, 5) << "the lifting splash was drawn only where it was and is";
  partial_ = 0;
  largestPartial_ = 0;
  Frames(60, "the pulsing Play button");
  EXPECT_GT(partial_, 50) << "the button was drawn again, not the whole menu";
  EXPECT_LT(largestPartial_, 1280L * 720 / 10);
}

}  // namespace
}  // namespace pt
