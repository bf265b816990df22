#pragma once
// The stand-in ad kit on screen: the full-screen ad as a placeholder card with a close
// button, drawn over everything while an ad shows (it takes the input until it is
// closed), and the banner as a labelled strip at the top centre (a tap on it is a
// banner click).
#include "engine/render/Painter.h"

namespace engine {

class AdKit;
class Input;

class AdCard {
 public:
  explicit AdCard(AdKit& kit) : kit_(kit) {}
  bool showing() const;
  // Reads the pointer; closes the ad on a release over the close button, clicks the
  // banner on a press on the strip. True while the card takes the input, and in the
  // frame of a banner press (the frame loop then cancels the touches).
  bool update(const Input& input);
  void draw(Painter& p);
  // The close button's rectangle for a screen size (for tests and the scenario runner).
  static RectPx closeButton(Vec2 screen);
  // The banner strip's rectangle for a screen size.
  static RectPx bannerStrip(Vec2 screen);

 private:
  void drawBanner(Painter& p);
  AdKit& kit_;
};

}  // namespace engine
