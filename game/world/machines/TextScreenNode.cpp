/*
 * Reveals lines of text one by one in an endless routine, for the three classes registered below.
 * ScreenMachineNode decides when to start, toggle or hide the screen. The parent node carries the
 * on/off state, while the routine switches the single lines.
 */
#include "game/world/machines/TextScreenNode.h"

#include "engine/random/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/world/machines/MachineParts.h"

namespace Dovrel::Kestrune {

using namespace MachineParts;

void TextScreenNode::GetAllComponents() {
  BlockBase::GetAllComponents();
  electricEffect = Particles(node(), "electricEffect");
  textOnScreenParent = Child(node(), "textOnScreenParent");
  textOnScreen = ChildrenOf(node(), "textOnScreenParent");
  SetActive(textOnScreen, false);
}

void TextScreenNode::StartScreen() { text_ = startRoutine(TextEffectAuto()); }

engine::Routine TextScreenNode::TextEffectAuto() {
  auto& rng = engine::random();
  // Shows the screen again on a new enable, even if a tap had hidden it.
  SetActive(textOnScreenParent.get(), true);
  co_await engine::wait(rng.range(0.5f, 0.9f));
  // Clears lines left over from an earlier run, after they have stood for a short moment.
  SetActive(textOnScreen, false);
  co_await engine::wait(rng.range(0.5f, 0.9f));
  for (;;) {
    for (auto& line : textOnScreen) {
      co_await engine::wait(lineDelay);
      SetActive(line.get(), true);
    }
    // The full text stays up this long; the wait also keeps the loop suspending when there are no
    // lines.
    co_await engine::wait(rng.range(3.5f, 3.8f));
    SetActive(textOnScreen, false);
    co_await engine::wait(rng.range(0.5f, 0.9f));
  }
}

// The routine runs on behind a hidden screen, so the text may have moved on when it returns.
void TextScreenNode::ToggleScreen() { SetActive(textOnScreenParent.get(), !IsActive(textOnScreenParent.get())); }

void TextScreenNode::HideScreen() {
  stopRoutine(text_);
  SetActive(textOnScreenParent.get(), false);
}

void TextScreenNode::OnBrokenEvent() {
  // Outside TurnOffScreen, which does nothing if a crack came first.
  if (electricEffect) electricEffect->play();
  TurnOffScreen();
}

KESTRUNE_COMPONENT(TechnocomComputeNode, "TechnocomComputeNode", BlockBase::AddFields(f));
KESTRUNE_COMPONENT(TeleprompterNode, "TeleprompterNode", BlockBase::AddFields(f));
KESTRUNE_COMPONENT(TelevisionWallNode, "TelevisionWallNode", BlockBase::AddFields(f));

}  // namespace Dovrel::Kestrune
