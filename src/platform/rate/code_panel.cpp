/*
 * Builds UI panels as trees of scene objects. Root makes the canvas object and its backdrop; the
 * other builders hang a child of fixed size under the parent they are given. AddButton starts from
 * the object AddBox made and puts its label on with AddText. The world creates the objects and
 * callers get plain pointers, so a panel is removed by destroying its root.
 */
#include "platform/rate/code_panel.h"

#include "platform/assets/asset_cache.h"
#include "platform/core/layers.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pt {
namespace {

SceneObject* Child(SceneObject& parent, std::string name, Vec2 pos, Vec2 size) {
  SceneObject* o = parent.world().CreateObject(std::move(name), &parent.transform());
  // Copied from the parent, so a whole panel ends up on the layer Root chose.
  o->layer = parent.layer;
  auto* rt = o->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  o->transform().SetLocalPosition({pos.x, pos.y, 0});
  return o;
}

}  // namespace

Color CodePanel::Hex(std::string_view hex) {
  Color c{1, 1, 1, 1};
  std::string s(hex);
  // White is returned afresh, so the result does not depend on what a failed parse left in c.
  if (!Color::FromHex(s.c_str(), c)) return {1, 1, 1, 1};
  return c;
}

SceneObject* CodePanel::Root(World& world, std::string name, int sortOrder) {
  SceneObject* root = world.CreateObject(std::move(name));
  root->layer = LayerFromName("UI");
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortOrder = sortOrder;
  canvas->matchWidthOrHeight = 1;
  SceneObject* dim = world.CreateObject("Backdrop", &root->transform());
  dim->layer = root->layer;
  auto* rt = dim->AddComponent<RectTransform>();
  // Anchors in opposite corners with a zero sizeDelta stretch the backdrop over the whole canvas
  // at any aspect.
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 1};
  rt->sizeDelta = {0, 0};
  auto* img = dim->AddComponent<Image>();
  img->color = Color{0.24f, 0.23f, 0.31f, 0.6f};
  return root;
}

Image* CodePanel::AddBox(SceneObject& parent, std::string name, Vec2 pos, Vec2 size,
                         std::string_view color, std::string_view sprite) {
  SceneObject* o = Child(parent, std::move(name), pos, size);
  auto* img = o->AddComponent<Image>();
  img->color = Hex(color);
  if (!sprite.empty()) {
    img->sprite = parent.world().Get<AssetCache>().Load<Sprite>(std::string(sprite));
    // A loaded sprite shows its own colours under a white tint; without one the box keeps `color`
    // as a plain fallback.
    if (img->sprite) img->color = {1, 1, 1, 1};
  }
  return img;
}

Text* CodePanel::AddText(SceneObject& parent, std::string name, Vec2 pos, Vec2 size,
                         std::string text, float fontSize, std::string_view color) {
  SceneObject* o = Child(parent, std::move(name), pos, size);
  auto* t = o->AddComponent<Text>();
  t->text = std::move(text);
  t->fontSize = fontSize;
  t->color = Hex(color);
  return t;
}

Button* CodePanel::AddButton(SceneObject& parent, std::string name, Vec2 pos, Vec2 size,
                             std::string_view color, std::string label, std::string_view sprite) {
  Image* img = AddBox(parent, std::move(name), pos, size, color, sprite);
  SceneObject& o = img->sceneObject();
  auto* b = o.AddComponent<Button>();
  // The label is centred on the button and its font follows the height: 130 units high gives size
  // 54.6.
  if (!label.empty())
    AddText(o, "Label", {0, 0}, size, std::move(label), size.y * 0.42f, "#FFFFFF");
  return b;
}

}  // namespace pt
