/*
 * Checks the screen UI from canvas scaling and rectangle layout through buttons, the draw list,
 * pointer handling and scrolling to font loading. The fixtures build on each other: UiTest makes a
 * 1920 x 1080 canvas, UiPointerTest adds a clickable button and a scripted finger, and
 * UiScrollTest adds a scroll view with a second button. Layout and draw list are asked for
 * directly, while the pointer helpers hand over an event and then step the world one frame, so
 * that checks after them see its effect. Expected rectangles are in screen pixels, with x and y at
 * the lower-left corner.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/asset_cache.h"
#include "platform/core/log.h"
#include "platform/input/scripted_input.h"
#include "platform/render/screen.h"
#include "platform/scene/world.h"
#include "platform/tween/tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"

namespace pt {
namespace {

constexpr float kFrame = 1 / 60.f;

void ExpectRect(const UiRect& got, const UiRect& want, float eps = 0.01f) {
  EXPECT_NEAR(got.x, want.x, eps) << "x";
  EXPECT_NEAR(got.y, want.y, eps) << "y";
  EXPECT_NEAR(got.w, want.w, eps) << "w";
  EXPECT_NEAR(got.h, want.h, eps) << "h";
}

// A canvas at the reference resolution 1920 x 1080 and a helper to hang elements on it.
struct UiTest : ::testing::Test {
  // The members are built in order, so world comes first: the references and the canvas below are
  // taken from it, and it is destroyed after them.
  World world;
  UiSystem& ui = world.Get<UiSystem>();
  Screen& screen = world.Get<Screen>();
  SceneObject* canvasObject = world.CreateObject("Canvas");
  Canvas* canvas = canvasObject->AddComponent<Canvas>();

  void SetUp() override { screen.SetSize(1920, 1080); }

  // Without overrides an element is 100 x 100 units in the middle of its parent. Tests name only
  // the fields they change, and designated initialisers must keep the order of declaration.
  struct ElementDef {
    Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 position{};
  };
  // Hangs the element on the canvas unless a parent is given. The size goes to sizeDelta, which
  // adds to the span between the anchors, so it is the plain size only when both anchors are the
  // same point.
  SceneObject* Element(const std::string& name, ElementDef d, SceneObject* parent = nullptr) {
    SceneObject* o = world.CreateObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchorMin = d.anchorMin;
    rt->anchorMax = d.anchorMax;
    rt->pivot = d.pivot;
    rt->sizeDelta = d.size;
    rt->SetAnchoredPosition(d.position);
    return o;
  }
  static UiRect RectOf(SceneObject* o) { return o->GetComponent<RectTransform>()->PixelRect(); }
  // Runs the frame loop with a fixed step, so 60 frames make one second of tweens and gliding.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
};

// ---- canvas scaling and rect layout ----

TEST_F(UiTest, CanvasScaleFollowsScreenWidthHeightOrTheirBlend) {
  struct Case {
    Vec2 screen;
    float match;
    float scale;
  };
  // At 3840 x 1080 the width ratio is 2 and the height ratio 1; halfway gives 2^0.5 * 1^0.5, about
  // 1.41, not the plain mean of 1.5. At 1280 x 720 both ratios are 2/3, so the match changes
  // nothing.
  const Case cases[] = {
      {{1920, 1080}, 0, 1},
      {{960, 540}, 0, 0.5f},
      {{3840, 1080}, 0, 2},
      {{3840, 1080}, 1, 1},
      {{3840, 1080}, 0.5f, std::sqrt(2.0f)},
      {{1280, 720}, 0.3f, 2 / 3.f},
      {{0, 0}, 0, 1},  // a minimised window must not give a zero or infinite scale
  };
  for (const Case& c : cases) {
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFor(c.screen), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 1.5f;
  EXPECT_FLOAT_EQ(canvas->ScaleFor({3840, 1080}), 1.5f);

  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->matchWidthOrHeight = 1;
  // Matched on height the scale is 540 / 1080 = 0.5, so the 1080 pixels of width are 2160 units
  // and 100 units are 50 pixels.
  screen.SetSize(1080, 540);  // half the reference height
  EXPECT_FLOAT_EQ(canvas->SizeInUnits().x, 2160);
  EXPECT_FLOAT_EQ(canvas->SizeInUnits().y, 1080);
  EXPECT_FLOAT_EQ(canvas->UnitsToPixels({100, 10}).x, 50);
}

TEST_F(UiTest, PointAnchoredKeepsSizeAndStretchedFollowsTheScreen) {
  // A 200 x 100 button 100 units right of and 50 below the centre; a strip along the
  // bottom edge, 20 units in from each side (placed by its bottom-left corner), 200 high,
  // 10 above the edge; a label pinned
  // to the top-left corner by its own top-left corner.
  SceneObject* point = Element("Point", {.size = {200, 100}, .position = {100, -50}});
  // The anchors span the full width, so the size of -40 makes it 1920 - 40 = 1880 wide; starting
  // at 20, it leaves 20 units on the right as well.
  SceneObject* strip = Element("Strip", {.anchorMin = {0, 0},
                                         .anchorMax = {1, 0},
                                         .pivot = {0, 0},
                                         .size = {-40, 200},
                                         .position = {20, 10}});
  SceneObject* corner = Element(
      "Corner", {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {300, 80}});
  struct Case {
    Vec2 screen;
    UiRect point, strip, corner;
  };
  const float k = 2560 / 1920.f;  // matched on width: 1920 x 810 units on a 2560 x 1080 screen
  // Point at 1920 x 1080: the centre (960, 540) plus (100, -50) is (1060, 490), and half the size
  // off gives (960, 440). On the wider screen the centre is 405 units high, so the middle of the
  // button is at 355. The corner label hangs from the top: 1080 - 80 = 1000.
  const Case cases[] = {
      {{1920, 1080}, {960, 440, 200, 100}, {20, 10, 1880, 200}, {0, 1000, 300, 80}},
      {{2560, 1080},
       {1060 * k - 100 * k, 355 * k - 50 * k, 200 * k, 100 * k},
       {20 * k, 10 * k, 1880 * k, 200 * k},
       {0, 1080 - 80 * k, 300 * k, 80 * k}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << "x" << c.screen.y);
    screen.SetSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    ExpectRect(RectOf(point), c.point);
    ExpectRect(RectOf(strip), c.strip);
    ExpectRect(RectOf(corner), c.corner);
  }
}

TEST_F(UiTest, ChildLaysOutInItsParentAndParentScaleGrowsItAboutThePivot) {
  SceneObject* panel = Element("Panel", {.size = {400, 200}});  // centred: 760..1160, 440..640
  // Anchored to the left half of the panel at full height with nothing added: half of 400 is 200
  // wide.
  SceneObject* fill =
      Element("Fill", {.anchorMin = {0, 0}, .anchorMax = {0.5f, 1}, .size = {0, 0}}, panel);
  ExpectRect(RectOf(fill), {760, 440, 200, 200});

  // 400 x 200 becomes 800 x 100 about that point, so the left edge goes to 560 and the bottom to
  // 490; the child's half is now 400 wide.
  panel->transform().SetLocalScale({2, 0.5f, 1});  // about the panel's centre (960, 540)
  ExpectRect(RectOf(panel), {560, 490, 800, 100});
  ExpectRect(RectOf(fill), {560, 490, 400, 100});

  // An object without a RectTransform fills its parent.
  SceneObject* plain = world.CreateObject("Plain", &fill->transform());
  UiLayout l;
  ASSERT_TRUE(ComputeLayout(*plain, ui.ScreenSize(), l));
  ExpectRect(l.pixels, {560, 490, 400, 100});
  // Nothing above it is a canvas: no layout.
  EXPECT_FALSE(ComputeLayout(*world.CreateObject("World"), ui.ScreenSize(), l));
}

TEST_F(UiTest, LocalMoveTweenMovesTheElementInCanvasUnits) {
  canvas->matchWidthOrHeight = 1;
  screen.SetSize(1280, 720);  // 2/3 pixel per unit
  SceneObject* play = Element("Play", {.size = {300, 300}});
  // The tween moves the transform's local position, which the element must show as its anchored
  // position. At the end the centre is 540 - 250 = 290 units high, so the lower edge is at 140
  // units or 93.3 pixels.
  world.Get<Tweens>().LocalMove(play->transform(), {0, -250, 0}, 1).SetEase(Ease::Linear);
  Frames(60);
  EXPECT_FLOAT_EQ(play->GetComponent<RectTransform>()->anchoredPosition().y, -250);
  ExpectRect(RectOf(play), {(960 - 150) * 2 / 3.f, (540 - 250 - 150) * 2 / 3.f, 200, 200});
}

// ---- buttons bound in the scene ----

class LevelMenu : public Behaviour {
  PT_COMPONENT(LevelMenu, Behaviour)
  std::vector<std::string> calls;
  void Play() { calls.push_back("Play"); }
  void LevelSelected(int index) { calls.push_back("Level " + std::to_string(index)); }
  void SetVolume(float v) { calls.push_back("Volume " + std::to_string(v)); }
  void Say(std::string s) { calls.push_back("Say " + s); }
};
// The names given here are those a button's onClickMethod is matched with; the parameter type
// decides how onClickArgument is read.
PT_REFLECT(LevelMenu) {
  t.Method("Play", &LevelMenu::Play);
  t.Method("LevelSelected", &LevelMenu::LevelSelected);
  t.Method("SetVolume", &LevelMenu::SetVolume);
  t.Method("Say", &LevelMenu::Say);
}

TEST_F(UiTest, BoundMethodIsCalledWithItsArgumentBeforeCodeListeners) {
  SceneObject* menuObject = world.CreateObject("Menu");
  menuObject->AddComponent<Image>();  // a component without the method comes first
  auto* menu = menuObject->AddComponent<LevelMenu>();
  auto* button = Element("Level3", {})->AddComponent<Button>();
  button->onClickTarget = menuObject;
  button->onClickMethod = "LevelSelected";
  button->onClickArgument = "3";
  // Writes into the same list as the menu, which makes the order of bound method and listener
  // visible.
  button->onClick.Subscribe([&] { menu->calls.push_back("listener"); });

  struct Case {
    std::string method, argument, call;
  };
  const Case cases[] = {
      {"LevelSelected", "3", "Level 3"},
      {"SetVolume", "0.5", "Volume 0.500000"},
      {"Say", "hello there", "Say hello there"},
      {"Play", "ignored", "Play"},
  };
  for (const Case& c : cases) {
    menu->calls.clear();
    button->onClickMethod = c.method;
    button->onClickArgument = c.argument;
    button->Click();
    EXPECT_EQ(menu->calls, (std::vector<std::string>{c.call, "listener"})) << c.method;
  }
}

TEST_F(UiTest, BadBindingIsAnErrorLineAtClickTimeAndListenersStillRun) {
  SceneObject* menuObject = world.CreateObject("Menu");
  auto* menu = menuObject->AddComponent<LevelMenu>();
  auto* button = Element("Go", {})->AddComponent<Button>();
  int listened = 0;
  button->onClick.Subscribe([&] { ++listened; });
  struct Case {
    SceneObject* target;
    std::string method, argument, error;
  };
  // An argument has to be readable as a whole: the empty string is no int, and 1.5x is refused
  // rather than cut to 1.5. An unset target gets its own message.
  const Case cases[] = {
      {menuObject, "Fly", "", "Button Canvas/Go: no component of Menu has a method 'Fly'"},
      {menuObject, "LevelSelected", "three",
       "onClickArgument 'three' does not suit LevelMenu.LevelSelected on Menu"},
      {menuObject, "LevelSelected", "", "onClickArgument '' does not suit"},
      {menuObject, "SetVolume", "1.5x", "does not suit LevelMenu.SetVolume"},
      {nullptr, "Play", "", "Button Canvas/Go: onClickTarget is not set"},
  };
  for (const Case& c : cases) {
    // A fresh capture per case, so that an error line from an earlier case can't pass for this
    // one.
    LogCapture log;
    button->onClickTarget = c.target;
    button->onClickMethod = c.method;
    button->onClickArgument = c.argument;
    button->Click();
    EXPECT_TRUE(log.ContainsError(c.error)) << c.method << " '" << c.argument << "'";
  }
  EXPECT_TRUE(menu->calls.empty());
  EXPECT_EQ(listened, 5);
}

TEST_F(UiTest, NotInteractableOrDisabledButtonDoesNotClick) {
  auto* button = Element("Go", {})->AddComponent<Button>();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  button->interactable = false;
  button->Click();
  // Set back first, so that the next click is held off by the disabled component alone.
  button->interactable = true;
  button->SetEnabled(false);
  button->Click();
  EXPECT_EQ(clicks, 0);
  button->SetEnabled(true);
  button->Click();
  EXPECT_EQ(clicks, 1);
}

// ---- draw list ----

// The top canvases come in sort order and then scene order, whatever order they were made
// in: compared with a plain walk of the scene after moves, nesting, deactivation, removal.
TEST_F(UiTest, TopCanvasesFollowSceneOrderNotCreationOrder) {
  auto top = [](const SceneObject& o) {
    for (const Transform* t = o.transform().parent(); t; t = t->parent())
      if (t->sceneObject().GetComponent<Canvas>()) return false;
    return o.GetComponent<Canvas>() != nullptr;
  };
  // The plain answer to compare with: the sort is stable, so canvases with equal sortOrder stay in
  // the order the world lists them.
  auto walked = [&] {
    std::vector<Canvas*> all;
    for (Canvas* c : world.FindObjectsOfType<Canvas>())
      if (top(c->sceneObject())) all.push_back(c);
    std::stable_sort(all.begin(), all.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    std::vector<std::string> names;
    for (Canvas* c : all) names.push_back(c->sceneObject().name);
    return names;
  };
  auto collected = [&] {
    std::vector<std::string> names;
    for (const UiSystem::Entry& e : ui.Collect())
      if (top(*e.object)) names.push_back(e.object->name);
    return names;
  };
  SceneObject* holder = world.CreateObject("Holder");
  std::vector<SceneObject*> made;
  for (const char* name : {"A", "B", "C", "D", "E"}) {
    made.push_back(world.CreateObject(name, &holder->transform()));
    made.back()->AddComponent<Canvas>();
  }
  EXPECT_EQ(collected(), walked());
  made[4]->transform().SetSiblingIndex(0);                // E first in the scene, made last
  made[1]->transform().SetParent(nullptr);                // B a root after Holder
  made[2]->transform().SetParent(&made[3]->transform());  // C inside D: not a top one
  EXPECT_EQ(collected(), walked());
  // Holder now has E, A and D, and B follows it as a root; C is left out as it lies inside D.
  EXPECT_EQ(collected(), (std::vector<std::string>{"Canvas", "E", "A", "D", "B"}));
  made[0]->SetActive(false);
  made[3]->GetComponent<Canvas>()->sortOrder = -1;
  made[3]->transform().SetSiblingIndex(3);  // D last under Holder, yet first by its order
  EXPECT_EQ(collected(), walked());
  world.Destroy(made[4]);                          // E goes at the end of the frame
  world.Destroy(made[1]->GetComponent<Canvas>());  // B's canvas is left out at once
  EXPECT_EQ(collected(), walked());
  world.Step(kFrame);
  EXPECT_EQ(collected(), walked());
  // A is inactive, E is gone, B has no canvas and C is nested, which leaves D, with its order of
  // -1, before Canvas.
  EXPECT_EQ(collected(), (std::vector<std::string>{"D", "Canvas"}));
}

TEST_F(UiTest, DrawListOrdersCanvasesThenTreeAndCarriesImageAndTextProperties) {
  SceneObject* front = world.CreateObject("Front");
  auto* frontCanvas = front->AddComponent<Canvas>();
  frontCanvas->sortOrder = 5;  // made first, drawn last
  canvas->sortOrder = 0;
  world.CreateObject("Late")->AddComponent<Canvas>()->sortOrder = 0;  // ties: scene order

  auto* bar = Element("Bar", {.size = {1000, 50}})->AddComponent<Image>();
  bar->fillAmount = 0.4f;
  bar->color = {1, 0, 0, 1};
  SceneObject* popup = Element("Popup", {.size = {200, 100}}, nullptr);
  popup->SetActive(false);
  popup->AddComponent<Image>();
  auto* label = Element("Label", {.size = {400, 80}})->AddComponent<Text>();
  label->text = "Hello";
  label->fontSize = 40;
  label->horizontalAlign = HAlign::Left;
  label->transform().SetLocalScale({1, 1.5f, 1});
  Element("Empty", {})->AddComponent<Text>();    // no string: nothing to draw
  front->AddComponent<Image>()->fillAmount = 7;  // over everything, clamped

  screen.SetSize(960, 540);
  auto items = BuildUiDrawList(world);
  // Bar, label and the image on Front: the inactive popup and the empty text add nothing, nor does
  // the canvas Late, which has no elements.
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].kind, UiDrawItem::Kind::Image);
  // The fill is carried as a number: the rectangle keeps the bar's full width, (460, 515, 1000,
  // 50) units halved to pixels.
  ExpectRect(items[0].rect, {230, 257.5f, 500, 25});
  EXPECT_FLOAT_EQ(items[0].fillAmount, 0.4f);
  EXPECT_EQ(items[0].color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Text);
  EXPECT_EQ(items[1].text, "Hello");
  // 40 units at half a pixel each, times the label's own Y scale of 1.5: 30 pixels.
  EXPECT_FLOAT_EQ(items[1].fontSize, 40 * 0.5f * 1.5f);
  EXPECT_EQ(items[1].horizontalAlign, HAlign::Left);
  ExpectRect(items[2].rect, {0, 0, 960, 540});
  EXPECT_FLOAT_EQ(items[2].fillAmount, 1);

  popup->SetActive(true);
  items = BuildUiDrawList(world);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].kind, UiDrawItem::Kind::Image) << "the popup after the bar, before the label";
}

TEST_F(UiTest, ImageCarriesItsSpriteAndPreserveAspectFitsIt) {
  auto wide = std::make_shared<Sprite>();
  wide->width = 200;
  wide->height = 100;
  auto* icon = Element("Icon", {.size = {400, 400}})->AddComponent<Image>();
  icon->sprite = wide;
  ExpectRect(BuildUiDrawList(world).at(0).rect, {760, 340, 400, 400});
  // A 2 : 1 sprite in a square of 400 keeps the width and takes 200 of the height, centred: 540 -
  // 100 = 440.
  icon->preserveAspect = true;
  UiDrawItem item = BuildUiDrawList(world).at(0);
  EXPECT_EQ(item.sprite, wide);
  ExpectRect(item.rect, {760, 440, 400, 200});
  // At y 360 the point is below the fitted picture, which starts at 440, but inside the element,
  // which starts at 340.
  EXPECT_EQ(ui.Raycast({960, 360}), &icon->sceneObject())
      << "presses still use the whole rectangle";
}

TEST_F(UiTest, ClippedContentDrawsWithItsViewport) {
  SceneObject* viewport = Element("Viewport", {.size = {400, 100}});
  viewport->GetComponent<RectTransform>()->clipChildren = true;
  Element("Item", {.size = {800, 100}}, viewport)->AddComponent<Image>();
  auto items = BuildUiDrawList(world);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_TRUE(items[0].clipped);
  // The item keeps its full 800 units, 560 to 1360, and the viewport's rectangle travels beside it
  // as the clip; nothing is cut in the list itself.
  ExpectRect(items[0].clip, {760, 490, 400, 100});
  ExpectRect(items[0].rect, {560, 490, 800, 100});
}

// ---- presses, clicks and the UI guard ----

// A 200 x 100 button with an image in the middle of the screen (860..1060, 490..590).
struct UiPointerTest : UiTest {
  ScriptedInput& finger = world.Get<ScriptedInput>();
  Input& input = world.Get<Input>();
  SceneObject* buttonObject = Element("Button", {.size = {200, 100}});
  Image* buttonImage = buttonObject->AddComponent<Image>();
  Button* button = buttonObject->AddComponent<Button>();
  int clicks = 0;

  void SetUp() override {
    UiTest::SetUp();
    button->onClick.Subscribe([this] { ++clicks; });
  }
  void Press(float x, float y) {
    finger.press(x, y);
    Frames(1);
  }
  void Move(float x, float y) {
    finger.move(x, y);
    Frames(1);
  }
  void Release() {
    finger.release();
    Frames(1);
  }
};

TEST_F(UiPointerTest, ClickNeedsPressAndReleaseOverTheSameInteractableButton) {
  struct Case {
    const char* name;
    bool interactable;
    std::vector<Vec2> path;  // press at the first point, move through the rest, release
    int clicks;
  };
  // What counts is where the press began and where it ended: leaving the button in between does no
  // harm, while a press begun outside does not click by ending on it.
  const Case cases[] = {
      {"tap", true, {{960, 540}}, 1},
      {"slide within the button", true, {{870, 500}, {1050, 580}}, 1},
      {"released elsewhere", true, {{960, 540}, {100, 100}}, 0},
      {"off and back on", true, {{960, 540}, {100, 100}, {950, 550}}, 1},
      {"pressed elsewhere, released on it", true, {{100, 100}, {960, 540}}, 0},
      {"not interactable", false, {{960, 540}}, 0},
  };
  for (const Case& c : cases) {
    clicks = 0;
    button->interactable = c.interactable;
    Press(c.path[0].x, c.path[0].y);
    for (size_t i = 1; i < c.path.size(); ++i) Move(c.path[i].x, c.path[i].y);
    EXPECT_EQ(clicks, 0) << c.name << ": no click before the release";
    Release();
    EXPECT_EQ(clicks, c.clicks) << c.name;
    // An idle frame parts this release from the next case's press.
    Frames(1);
  }
}

TEST_F(UiPointerTest, CancelledTouchDoesNotClick) {
  Press(960, 540);
  finger.cancel();
  Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(ui.SelectionHeld());
}

TEST_F(UiPointerTest, PressOnUiIsTakenForItsWholeLengthAndOthersAreNot) {
  // The owner of a press is settled when it starts and holds until the release, wherever the
  // pointer goes.
  Press(960, 540);
  EXPECT_TRUE(input.pressTakenByUI);
  Move(100, 100);  // dragged off the UI: still the UI's press
  EXPECT_TRUE(input.pressTakenByUI);
  Release();
  Frames(1);
  EXPECT_FALSE(input.pressTakenByUI);

  // Being interactable decides about the click, not about the hit.
  button->interactable = false;  // still in the way, so still the UI's
  Press(960, 540);
  EXPECT_TRUE(input.pressTakenByUI);
  Release();
  Frames(1);

  Press(100, 100);
  EXPECT_FALSE(input.pressTakenByUI);
  Move(960, 540);  // a world press that wanders over the UI stays the world's
  EXPECT_FALSE(input.pressTakenByUI);
  Release();
  EXPECT_EQ(clicks, 0);
}

TEST_F(UiPointerTest, GuardAnswersPointerOverUiAndSelectionHeld) {
  auto* label = Element("Label", {.size = {200, 100}, .position = {0, 300}})->AddComponent<Text>();
  label->text = "hi";
  SceneObject* hidden = Element("Hidden", {.size = {200, 100}, .position = {0, -300}});
  hidden->AddComponent<Image>();
  hidden->SetActive(false);
  Frames(1);

  struct Case {
    Vec2 at;
    bool over;
  };
  // The edge belongs to the rectangle: x 860 is over the button and 859 is not. The label is
  // centred at 540 + 300 = 840 and the hidden image at 540 - 300 = 240.
  const Case cases[] = {{{960, 540}, true},
                        {{860, 490}, true},  // the button's corner
                        {{859, 540}, false},
                        {{960, 840}, false},   // text not marked
                        {{960, 240}, false}};  // inactive image
  for (const Case& c : cases) {
    finger.move(c.at.x, c.at.y);
    Frames(1);
    EXPECT_EQ(ui.IsPointerOverUI(), c.over) << c.at.x << "," << c.at.y;
  }
  label->raycastTarget = true;
  finger.move(960, 840);
  Frames(1);
  EXPECT_TRUE(ui.IsPointerOverUI());

  EXPECT_FALSE(ui.SelectionHeld());
  Press(960, 540);
  EXPECT_TRUE(ui.SelectionHeld());
  EXPECT_TRUE(button->pressed());
  Move(100, 100);
  EXPECT_TRUE(ui.SelectionHeld()) << "held until released, wherever the finger is";
  EXPECT_FALSE(ui.IsPointerOverUI());
  Release();
  EXPECT_FALSE(ui.SelectionHeld());
  EXPECT_FALSE(button->pressed());

  Press(960, 840);  // the text: over the UI, but nothing to select
  EXPECT_TRUE(ui.IsPointerOverUI());
  EXPECT_FALSE(ui.SelectionHeld());
  Release();
}

TEST_F(UiPointerTest, TopmostElementTakesThePress) {
  // A later sibling covering the button is drawn over it and takes its presses.
  SceneObject* cover = Element("Cover", {.size = {400, 400}});
  auto* coverImage = cover->AddComponent<Image>();
  // Cover has no button, so the press it takes ends there and the button below gets nothing.
  Press(960, 540);
  Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(ui.Raycast({960, 540}), cover);

  coverImage->raycastTarget = false;  // seen through
  Press(960, 540);
  Release();
  EXPECT_EQ(clicks, 1);

  // A canvas with a higher sort order is over this one, whatever the scene order.
  SceneObject* back = world.CreateObject("Back");
  back->AddComponent<Canvas>()->sortOrder = -1;
  Element("BackPanel", {.size = {2000, 2000}}, back)->AddComponent<Image>();
  EXPECT_EQ(ui.Raycast({960, 540}), buttonObject);
  SceneObject* front = world.CreateObject("Front");
  front->AddComponent<Canvas>()->sortOrder = 1;
  Element("Dialog", {.size = {2000, 2000}}, front)->AddComponent<Image>();
  EXPECT_EQ(ui.Raycast({960, 540})->name, "Dialog");

  // A press on a child of a button presses the button.
  front->SetActive(false);
  // The icon covers the middle of the button, so the press lands on it and has to be passed up to
  // the parent.
  SceneObject* icon = Element("Icon", {.size = {50, 50}}, buttonObject);
  icon->AddComponent<Image>();
  Press(960, 540);
  EXPECT_TRUE(button->pressed());
  Release();
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiPointerTest, TintShowsPressedAndNotInteractable) {
  buttonImage->color = {1, 1, 1, 1};
  // Builds the list anew at each call, as the tint shows in the drawn colour. The image is white,
  // so that colour can be compared with the tint directly.
  auto tint = [&] { return BuildUiDrawList(world).at(0).color; };
  EXPECT_EQ(tint(), (Color{1, 1, 1, 1}));
  Press(960, 540);
  EXPECT_EQ(tint(), button->pressedTint);
  Release();
  EXPECT_EQ(tint(), (Color{1, 1, 1, 1}));
  button->interactable = false;
  EXPECT_EQ(tint(), button->disabledTint);
}

// ---- scroll view ----

// A 400-wide viewport (760..1160) over a 1000-wide strip of content starting at its left
// edge, with a button on the content.
struct UiScrollTest : UiPointerTest {
  SceneObject* viewport = Element("Viewport", {.size = {400, 100}, .position = {0, 300}});
  ScrollView* scroll = viewport->AddComponent<ScrollView>();
  // Anchor and pivot are at the left edge, so offset 0 lines up the left edges, and the offset may
  // run from 400 - 1000 = -600 to 0.
  SceneObject* content = Element(
      "Content",
      {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f}, .size = {1000, 100}},
      viewport);
  SceneObject* item = Element(
      "Item",
      {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .size = {100, 100}, .position = {100, 0}},
      content);
  Button* itemButton = item->AddComponent<Button>();
  int itemClicks = 0;

  void SetUp() override {
    UiPointerTest::SetUp();
    // Without inertia the content stays where the finger left it, which gives the drag tests exact
    // offsets; the glide test turns it on again.
    scroll->inertia = false;
    itemButton->onClick.Subscribe([this] { ++itemClicks; });
  }
  float ContentX() const { return content->transform().localPosition().x; }
  // Covers the distance in equal moves of one frame each, so steps sets the speed as well: fewer
  // steps make a faster fling. The height of 840 fits the viewport on the 1920 x 1080 screen only.
  void Drag(float fromX, float toX, int steps = 4) {
    Press(fromX, 840);
    for (int i = 1; i <= steps; ++i) Move(fromX + (toX - fromX) * i / steps, 840);
    Release();
  }
};

TEST_F(UiScrollTest, DragMovesContentWithinItsBounds) {
  Drag(1100, 800);
  EXPECT_FLOAT_EQ(ContentX(), -300);
  // From -300 a further 1000 would give -1300; it is held at -600, where the right edges of
  // content and viewport meet at 1160.
  Drag(1100, 100);  // would leave the viewport uncovered on the right
  EXPECT_FLOAT_EQ(ContentX(), -600);
  ExpectRect(RectOf(content), {160, 790, 1000, 100});
  Drag(800, 1900);  // and on the left
  EXPECT_FLOAT_EQ(ContentX(), 0);
  EXPECT_EQ(itemClicks, 0);

  // Content narrower than the viewport stays inside it.
  content->GetComponent<RectTransform>()->sizeDelta = {300, 100};
  // At 300 wide the range becomes 0 to 400 - 300 = 100, so the drag of 700 stops at 100.
  Drag(800, 1500);
  EXPECT_FLOAT_EQ(ContentX(), 100);
}

TEST_F(UiScrollTest, DragScalesWithTheCanvasAndStartsPastTheThreshold) {
  screen.SetSize(960, 540);  // half a pixel per unit: the viewport is 380..580 at y 420
  Press(550, 420);
  Move(545, 420);  // within the drag threshold: still a press on the viewport
  EXPECT_FLOAT_EQ(ContentX(), 0);
  Move(450, 420);
  EXPECT_FLOAT_EQ(ContentX(), -200) << "100 pixels are 200 canvas units";
  Release();
}

TEST_F(UiScrollTest, DraggingFromAButtonScrollsInsteadOfClicking) {
  Press(910, 840);  // the item: 810..910 on screen
  EXPECT_TRUE(itemButton->pressed());
  // Past the threshold the scroll view takes the press over and the button loses its pressed
  // state. All 30 units since the press are scrolled.
  Move(890, 840);
  Move(880, 840);
  EXPECT_FALSE(itemButton->pressed());
  EXPECT_FALSE(ui.SelectionHeld());
  Release();
  EXPECT_EQ(itemClicks, 0);
  EXPECT_FLOAT_EQ(ContentX(), -30);

  Press(850, 840);  // a still tap clicks
  Release();
  EXPECT_EQ(itemClicks, 1);

  scroll->SetEnabled(false);  // a disabled scroll view lets the button have the drag
  // The item now lies at 780 to 880, so the finger ends at 820 still on it, and with no scroll
  // view to take over, the release counts as a click.
  Press(850, 840);
  Move(830, 840);
  Move(820, 840);
  Release();
  EXPECT_FLOAT_EQ(ContentX(), -30);
  EXPECT_EQ(itemClicks, 2);
}

TEST_F(UiScrollTest, ContentGlidesAfterAFlingAndStopsAtItsBound) {
  scroll->inertia = true;
  Drag(1100, 1070, 3);  // 10 px a frame: 600 units a second
  float released = ContentX();
  EXPECT_LT(released, -30) << "glides on from the release frame";
  Frames(1);
  // One frame of travel, taken early; step2 is the same measure some 60 frames later, so the
  // smaller value shows the decay.
  float step1 = released - ContentX();
  Frames(60);
  float before = ContentX();
  Frames(1);
  float step2 = before - ContentX();
  EXPECT_GT(step1, step2) << "slows down";
  EXPECT_GT(step2, 0);
  // Ten seconds, enough for the speed to reach 0 and not just a small rest.
  Frames(600);
  EXPECT_FLOAT_EQ(scroll->velocity(), 0);
  EXPECT_GT(ContentX(), -600) << "stopped on its own, before the bound";

  // A hard fling reaches the bound and stops there.
  Drag(1100, 200, 3);
  // The drag alone is 900 units, more than the whole range of 600, so these frames check that the
  // leftover speed is dropped at the bound.
  Frames(120);
  EXPECT_NEAR(ContentX(), -600, 1e-3);
  EXPECT_FLOAT_EQ(scroll->velocity(), 0);

  // A finger held still before the release leaves nothing to glide.
  Drag(500, 800, 3);
  float x = ContentX();
  Press(800, 840);
  Move(900, 840);
  // This repeats the last point, so the final frame before the release has no travel; only the 100
  // units dragged remain.
  Move(900, 840);
  Release();
  Frames(10);
  EXPECT_FLOAT_EQ(ContentX(), x + 100);
}

// ---- fonts ----

TEST(UiFont, LoaderChecksTheFontHeader) {
  World world;
  auto root = std::filesystem::temp_directory_path() / "playtown_ui_font_test";
  std::filesystem::create_directories(root / "fonts");
  {
    // The stream is closed at the end of this block, so the bytes are written out before the cache
    // reads them.
    std::ofstream f(root / "fonts/good.ttf", std::ios::binary);
    const char header[12] = {0, 1, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0};
    f.write(header, sizeof header);
    std::ofstream(root / "fonts/bad.ttf") << "<svg>not a font</svg>";
  }
  auto& cache = world.Get<AssetCache>();
  cache.SetRoot(root);
  std::string error;
  // Twelve bytes are the whole file, so the load is decided by the header, not by any glyph data.
  auto good = cache.Load<Font>("fonts/good.ttf", &error);
  ASSERT_TRUE(good) << error;
  EXPECT_EQ(good->bytes.size(), 12u);
  EXPECT_FALSE(cache.Load<Font>("fonts/bad.ttf", &error));
  EXPECT_NE(error.find("fonts/bad.ttf: not a TrueType or OpenType font"), std::string::npos)
      << error;
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace pt
