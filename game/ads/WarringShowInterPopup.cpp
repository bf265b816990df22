/*
 * Reuses one popup for each question: a single lookup by name finds the controls, then each
 * request swaps the text and the confirm button's listener before activating the node. The close
 * button keeps the one listener the lookup gave it. Both listeners hold an engine::Ref to the
 * popup and test it before use, so a press after the popup is gone does not reach it.
 */
#include "game/ads/WarringShowInterPopup.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/HelperFuction.h"

namespace QVRFramework {

using Dovrel::Kestrune::HelperFuction;

void WarringShowInterPopup::onCreate() { FindControls(); }

void WarringShowInterPopup::FindControls() {
  if (found_) return;
  // Set before the search, so a lookup that misses a control is not repeated: the warning comes
  // once and the close button gets no second listener.
  found_ = true;
  engine::Node* root = node();
  engine::Node* confirm = HelperFuction::FindFirstChildWithName(root, "confirmChangerItemButton");
  confirmChangerItemButton = engine::Ref<engine::Button>(confirm ? confirm->getComponent<engine::Button>() : nullptr);
  engine::Node* text = HelperFuction::FindFirstChildWithName(root, "warringText");
  warringText = engine::Ref<engine::Text>(text ? text->getComponent<engine::Text>() : nullptr);
  engine::Node* close = HelperFuction::FindFirstChildWithName(root, "closeWarringButton");
  auto* closeButton = close ? close->getComponent<engine::Button>() : nullptr;
  if (!confirmChangerItemButton || !warringText || !closeButton)
    engine::logWarn("WarringShowInterPopup: missing \"confirmChangerItemButton\", \"closeWarringButton\" or "
                    "\"warringText\" under %s",
                    root->name().c_str());
  if (closeButton) {
    engine::Ref<WarringShowInterPopup> self(this);
    closeButton->addListener([self] {
      if (self) self->Hide();
    });
  }
}

void WarringShowInterPopup::ShowWarringInterPopup(std::function<void()> _confirmButtonAction,
                                                  const std::string& _warringStr) {
  FindControls();  // the popup may never have been active before
  engine::Button* confirm = confirmChangerItemButton.get();
  if (!confirm) {
    // Nothing to confirm with: the step must not be lost.
    if (_confirmButtonAction) _confirmButtonAction();
    return;
  }
  if (engine::Text* t = warringText.get()) t->setText(_warringStr);
  node()->setActive(true);
  // Without this, the listeners of earlier calls would stay and one press would run their actions
  // too.
  confirm->removeAllListeners();
  engine::Ref<WarringShowInterPopup> self(this);
  confirm->addListener([self, action = std::move(_confirmButtonAction)] {
    if (action) action();
    // Tested after the action, which may itself have destroyed the popup.
    if (self) self->Hide();
  });
}

void WarringShowInterPopup::Hide() { node()->setActive(false); }

bool WarringShowInterPopup::IsShown() const { return node()->activeInHierarchy(); }

KESTRUNE_COMPONENT(WarringShowInterPopup, "WarringShowInterPopup");

}  // namespace QVRFramework
