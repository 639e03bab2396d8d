// CodePanel: small helpers that build screen-space UI panels in code, for the few panels
// that every scene needs without each scene file carrying them (the rating popup, the
// grown-ups' gate). A panel is a root object with its own canvas drawn above the scene's
// UI, a dimming backdrop that takes every press, and boxes, texts and buttons on it.
//   SceneObject* root = CodePanel::Root(world, "RatePopup", 900);
//   Button* b = CodePanel::AddButton(*root, "Send", {0, -300}, {360, 120}, "#90BE6D", "Send");
#pragma once

#include <string>
#include <string_view>

#include "platform/core/math.h"

namespace pt {

class World;
class SceneObject;
class Button;
class Image;
class Text;

struct CodePanel {
  /// A new root object with a canvas of `sortOrder` (1920 x 1080 units, matched on the
  /// height) and a full-screen backdrop of ink at 60 % that takes every press.
  static SceneObject* Root(World& world, std::string name, int sortOrder);
  /// A rounded box of `color` centred at `pos` (canvas units from the centre).
  static Image* AddBox(SceneObject& parent, std::string name, Vec2 pos, Vec2 size,
                       std::string_view color, std::string_view sprite = {});
  static Text* AddText(SceneObject& parent, std::string name, Vec2 pos, Vec2 size, std::string text,
                       float fontSize, std::string_view color = "#3D3B4F");
  /// A button with an image of `color` (or `sprite`) and, when `label` is given, a text.
  static Button* AddButton(SceneObject& parent, std::string name, Vec2 pos, Vec2 size,
                           std::string_view color, std::string label = {},
                           std::string_view sprite = {});
  /// "#RRGGBB" to a colour; white for anything else.
  static Color Hex(std::string_view hex);
};

}  // namespace pt
