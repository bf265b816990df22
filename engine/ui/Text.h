#pragma once
// A line of text drawn inside the node's rectangle, vertically centred.
// The font size is in reference units (scaled with the canvas and the node).
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 36;
  TextAlign alignment = TextAlign::Center;
  bool bold = false;

  Text() { raycastTarget = false; }

  void setText(std::string s) { text = std::move(s); }

  void draw(const UiDrawArgs& a) override;
};

}  // namespace engine
