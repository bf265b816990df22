#pragma once
// The stand-in ad kit's full-screen ad: a placeholder card with a close button, drawn
// over everything while an ad shows. It takes the input until it is closed.
#include "engine/render/Painter.h"

namespace engine {

class AdKit;
class Input;

class AdCard {
 public:
  explicit AdCard(AdKit& kit) : kit_(kit) {}
  bool showing() const;
  // Reads the pointer; closes the ad on a release over the close button. True while
  // the card takes the input (this frame included).
  bool update(const Input& input);
  void draw(Painter& p);
  // The close button's rectangle for a screen size (for tests and the scenario runner).
  static RectPx closeButton(Vec2 screen);

 private:
  AdKit& kit_;
};

}  // namespace engine
