#pragma once
// The confirmation popup before an interstitial. Controls under its node, found on
// creation by name: "confirmChangerItemButton" (runs the confirmed step, then hides
// the popup), "closeWarringButton" (only hides it) and "warringText" (the question).
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace QVRFramework {

class WarringShowInterPopup : public engine::Component {
 public:
  engine::Ref<engine::Button> confirmChangerItemButton;
  engine::Ref<engine::Text> warringText;

  // Shows the popup asking `_warringStr`; confirming runs `_confirmButtonAction`
  // (if any) and hides the popup. A second call replaces the pending action.
  void ShowWarringInterPopup(std::function<void()> _confirmButtonAction, const std::string& _warringStr);
  void Hide();
  bool IsShown() const;

 protected:
  void onCreate() override;

 private:
  void FindControls();
  bool found_ = false;
};

}  // namespace QVRFramework
