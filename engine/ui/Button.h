#pragma once
// A push button. A click fires on release over the same button that got the press.
// Its look: the target graphic (or, when unset, an Image on the same node) tinted
// by state; with neither, a built-in rounded rectangle in `color`.
// Click handlers are added at run time and are not copied with the node.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiControl.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/UiLook.h"

namespace engine {

class Button : public UiControl {
 public:
  Ref<Graphic> targetGraphic;
  Color color = uilook::kButton;  // built-in look only
  Color normalTint = Color::white();
  Color pressedTint = uilook::kPressedTint;
  Color disabledTint = uilook::kDisabledTint;  // applied over grey
  float cornerRadius = uilook::kCornerRadius;  // built-in look, reference units

  UiEvent<> onClick;
  void addListener(std::function<void()> f) { onClick.add(std::move(f)); }
  void removeAllListeners() { onClick.removeAllListeners(); }
  // Runs the click handlers now, as a click would (whatever the button's state).
  void invoke() { onClick.invoke(); }

  // The graphic tinted by state: targetGraphic, else an Image on this node.
  Graphic* target() const;

  void prepareLook() override;
  void draw(const UiDrawArgs& a) override;

 protected:
  void onRelease(Vec2, bool over) override;
};

}  // namespace engine
