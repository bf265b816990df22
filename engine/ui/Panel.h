#pragma once
// A rectangle grouping other UI nodes, with an optional rounded background.
// Shown and hidden through its node's activation. Takes pointer hits (blocking what
// lies below) when it has a background or raycastTarget is on.
#include "engine/ui/Graphic.h"
#include "engine/ui/UiLook.h"

namespace engine {

class Panel : public Graphic {
 public:
  bool background = true;
  float cornerRadius = uilook::kCornerRadius;  // reference units

  Panel() {
    color = uilook::kPanel;
    raycastTarget = false;
  }

  void show();
  void hide();
  bool shown() const;

  bool takesHits() const override { return background || raycastTarget; }
  void draw(const UiDrawArgs& a) override;
};

}  // namespace engine
