// Text: a string drawn inside its object's rectangle with a font, a size, a colour and an
// alignment. Texts do not take presses unless raycastTarget is set on them.
//   auto* t = label->AddComponent<Text>();  t->text = "3";  t->fontSize = 64;
#pragma once

#include <memory>
#include <string>

#include "platform/ui/font.h"
#include "platform/ui/graphic.h"

namespace pt {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

class Text final : public Graphic {
  PT_COMPONENT(Text, Graphic)

  Text() { raycastTarget = false; }

  std::string text;
  /// Glyph height in canvas units.
  float fontSize = 32;
  /// nullptr: the backend's default font.
  std::shared_ptr<Font> font;
  HAlign horizontalAlign = HAlign::Center;
  VAlign verticalAlign = VAlign::Middle;
};

}  // namespace pt
