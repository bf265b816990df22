#pragma once
// Text in the world at its node (rotation and scale apply). fontSize is the height of a
// line in world units; the text is rasterised at fontSize x 100 pixels and tinted.
// The node's position is the alignment point on the text's vertical middle.
#include <string>

#include "engine/render/Drawable.h"
#include "engine/render/Painter.h"

namespace engine {

class TextRenderer : public Drawable {
 public:
  std::string text;
  float fontSize = 0.5f;
  Color color = Color::white();
  TextAlign alignment = TextAlign::Center;
  bool bold = false;
  bool visible = true;

  void setText(std::string t) { text = std::move(t); }
  // World size of the text block.
  Vec2 size() const;

  bool draw(DrawContext& ctx) override;
};

}  // namespace engine
