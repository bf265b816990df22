/*
 * Builds the skill bar from the node tree and keeps its tags, skill panels and highlights in step
 * with the selected skill. Setup pairs tag i with panel i by child order and gives the buttons
 * listeners that lead to OnButtonChangerTag and OnButtonSelectSkill. A tag press first clears the
 * current skill and panel through ResetSkill, then opens the new panel; a skill press goes to
 * SkillManager and then moves the highlight. currenTagSelect (-1 when no tag is open) and
 * selectingSkillButton carry the state between presses.
 */
#include "game/skills/TagSkillManager.h"

#include "engine/core/Log.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/AdsMgr.h"
#include "game/audio/AudioManager.h"
#include "game/camera/CameraMove.h"
#include "game/core/HelperFuction.h"
#include "game/skills/SkillButton.h"
#include "game/skills/SkillManager.h"
#include "game/skills/SkillManagerBase.h"

namespace Dovrel::Kestrune {

using engine::Button;
using engine::Node;

namespace {

// Accepts null, so callers can pass on the result of a failed search or an empty Ref.
void setShown(Node* n, bool shown) {
  if (n) n->setActive(shown);
}

void playButtonSound() {
  if (AudioManager* audio = AudioManager::instance.get()) audio->PlayButtonAudio();
}

// A skill whose manager is not built: greyed and not selectable. The button greys its
// own background; its icon is dimmed and faded.
constexpr engine::Color kUnavailableIconTint{0.55f, 0.55f, 0.55f, 0.45f};

void showUnavailable(Button& button) {
  button.interactable = false;
  if (Node* icon = HelperFuction::FindFirstChildWithName(button.node(), "Icon"))
    if (auto* image = icon->getComponent<engine::Image>()) image->setStateLook(kUnavailableIconTint, false);
}

}  // namespace

// ---------------------------------------------------------------- building the bar

void TagSkillManager::InitOnAwakeFuction() {
  // The listeners capture this Ref instead of a raw pointer and test it first, so a press after
  // this component is gone does nothing.
  engine::Ref<TagSkillManager> self(this);

  Node* tagHolder = HelperFuction::FindFirstChildWithName(node(), "changerTagHolder");
  if (!tagHolder) {
    engine::logError("TagSkillManager: no child \"changerTagHolder\" under %s", node()->name().c_str());
  } else {
    for (size_t i = 0; i < tagHolder->childCount(); ++i) {
      Node* tag = tagHolder->child(i);
      Button* button = tag->getComponent<Button>();
      if (!button) engine::logWarn("TagSkillManager: tag %s has no Button", tag->name().c_str());
      // Added even when the button is null, and the same goes for the "select" node below;
      // skipping an entry would shift later ones and break the match between tag index and panel
      // index.
      buttonChangerTag.emplace_back(button);
      selectingButtonChangerTag.emplace_back(HelperFuction::FindFirstChildWithName(tag, "select"));
      const int index = static_cast<int>(i);
      if (button)
        button->addListener([self, index] {
          if (self) self->OnButtonChangerTag(index);
        });
    }
  }

  Node* skillHolder = HelperFuction::FindFirstChildWithName(node(), "changerSkillHolder");
  if (!skillHolder) {
    engine::logError("TagSkillManager: no child \"changerSkillHolder\" under %s", node()->name().c_str());
    // The tags are wired by now, but tagsSkill stays empty, so a press on one ends in the "no
    // skill panel" warning.
    return;
  }
  for (Node* panel : skillHolder->children()) {
    // Panels are stored in child order, which makes the position in tagsSkill the index that a tag
    // button sends.
    tagsSkill.emplace_back(panel);
    panel->setActive(false);
  }
  for (Node* panel : skillHolder->children()) {
    for (Node* child : panel->children()) {
      Button* button = child->getComponent<Button>();
      SkillButton* skill = child->getComponent<SkillButton>();
      // Children lacking either component, such as decoration, are not skill buttons.
      if (!button || !skill) continue;
      const SkillID id = skill->skillID();
      // Unavailable skills are recorded too, so FindSkillButton can return a greyed button.
      skillButtons_.push_back({id, engine::Ref<Button>(button)});
      if (!SkillManagerTable::Selectable(id)) showUnavailable(*button);
      engine::Ref<Button> buttonRef(button);
      button->addListener([self, id, buttonRef] {
        if (self) self->OnButtonSelectSkill(id, buttonRef.get());
      });
    }
  }
}

void TagSkillManager::InitOnStartFuction() {
  engine::Scene* scene = engine::Scene::currentOrNull();
  warringShowInterPopup = engine::Ref<Node>(scene ? scene->find("warringShowInterPopup") : nullptr);
  setShown(warringShowInterPopup.get(), false);
}

// ---------------------------------------------------------------- state changes

void TagSkillManager::ResetSkill() {
  if (currenTagSelect >= 0) {
    const size_t i = static_cast<size_t>(currenTagSelect);
    if (i < selectingButtonChangerTag.size()) setShown(selectingButtonChangerTag[i].get(), false);
    if (i < tagsSkill.size()) setShown(tagsSkill[i].get(), false);
    // The highlighted skill button belongs to the panel being closed, so its highlight goes with
    // it.
    if (Button* b = selectingSkillButton.get()) SetSelectShown(b, false);
    selectingSkillButton.reset();
    currenTagSelect = -1;
  }
  isCloseAllTag = true;
  // This order matters: DisableCurrenSkill finds the manager through skillID, so clearing the id
  // first would leave that manager running. The id is cleared directly, which also works without a
  // SkillManager.
  if (auto* skills = expectInstance<SkillManager>("TagSkillManager", "SkillManager")) skills->DisableCurrenSkill();
  SkillManager::skillID = SkillID::none;
}

void TagSkillManager::OnButtonChangerTag(int _index) {
  // Saved first because ResetSkill sets currenTagSelect to -1. With tag 2 open, pressing 2 matches
  // the saved value and leaves the bar closed; pressing 1 closes 2 and opens 1.
  const int previous = currenTagSelect;
  ResetSkill();
  if (_index == previous) {
    SetCameraUnblocked();
    currenTagSelect = -1;
    isCloseAllTag = true;
  } else if (_index >= 0 && static_cast<size_t>(_index) < tagsSkill.size()) {
    const size_t i = static_cast<size_t>(_index);
    if (i < selectingButtonChangerTag.size()) setShown(selectingButtonChangerTag[i].get(), true);
    setShown(tagsSkill[i].get(), true);
    currenTagSelect = _index;
    isCloseAllTag = false;
  } else {
    // ResetSkill has already run, so after an index without a panel no tag is open and no skill is
    // selected.
    engine::logWarn("TagSkillManager: no skill panel for tag %d", _index);
  }
  playButtonSound();
}

void TagSkillManager::OnButtonSelectSkill(SkillID _skillID, Button* skillButton) {
  playButtonSound();
  // Takes effect at once, ahead of the interstitial gate, which receives just the highlight
  // change. SkillManager toggles by skill id while the test below toggles by button, so a second
  // press on the same button deselects the skill and clears its highlight.
  if (auto* skills = expectInstance<SkillManager>("TagSkillManager", "SkillManager")) skills->ActiveSkill(_skillID);
  if (skillButton != selectingSkillButton.get()) {
    engine::Ref<TagSkillManager> self(this);
    engine::Ref<Button> target(skillButton);
    // Holds Refs because the gate decides when this runs; either object may be gone by then, and a
    // lost button reaches ChangerToOtherSkill as null.
    auto change = [self, target] {
      if (self) self->ChangerToOtherSkill(target.get());
    };
    QVRFramework::AdsMgr::InterstitialGate(warringShowInterPopup.get(), CHANGE_ITEM_MESSAGE, change);
  } else {
    SetSelectShown(skillButton, false);
    selectingSkillButton.reset();
    SetCameraUnblocked();
  }
}

void TagSkillManager::ChangerToOtherSkill(Button* _skillButton) {
  // The old highlight goes off before the new one comes on, so passing the same button twice still
  // leaves it highlighted. A null button just clears the highlight.
  if (Button* previous = selectingSkillButton.get()) SetSelectShown(previous, false);
  SetSelectShown(_skillButton, true);
  selectingSkillButton = engine::Ref<Button>(_skillButton);
}

// Hides the nodes but keeps currenTagSelect and the selected skill, so a later ResetSkill still
// knows which tag to clean up.
void TagSkillManager::HideSkillUI() {
  if (currenTagSelect < 0) return;
  const size_t i = static_cast<size_t>(currenTagSelect);
  if (i < selectingButtonChangerTag.size()) setShown(selectingButtonChangerTag[i].get(), false);
  if (i < tagsSkill.size()) setShown(tagsSkill[i].get(), false);
}

void TagSkillManager::SelectGbuBomb() {
  Node* tagHolder = HelperFuction::FindFirstChildWithName(node(), "changerTagHolder");
  Node* tag = HelperFuction::FindFirstChildWithName(tagHolder, "CaterogyExplosives");
  Button* tagButton = tag ? tag->getComponent<Button>() : nullptr;
  Node* skillHolder = HelperFuction::FindFirstChildWithName(node(), "changerSkillHolder");
  Node* panel = HelperFuction::FindFirstChildWithName(skillHolder, "tag_bomb_skill_bt");
  Node* gbu = HelperFuction::FindFirstChildWithName(panel, "GBU57SkillButton");
  Button* gbuButton = gbu ? gbu->getComponent<Button>() : nullptr;
  // Both buttons are checked before either is pressed, so a missing one leaves the bar as it was.
  if (!tagButton || !gbuButton) {
    engine::logWarn("TagSkillManager: SelectGbuBomb needs \"CaterogyExplosives\" and \"GBU57SkillButton\"");
    return;
  }
  // The tag goes first because its listener runs ResetSkill, which would deselect a skill chosen
  // before it.
  tagButton->invoke();
  gbuButton->invoke();
}

// Returns the first entry with this id, or nullptr when there is none or that button has since
// been destroyed.
Button* TagSkillManager::FindSkillButton(SkillID id) const {
  for (const SkillEntry& e : skillButtons_)
    if (e.id == id) return e.button.get();
  return nullptr;
}

// ---------------------------------------------------------------- helpers

void TagSkillManager::SetSelectShown(Button* button, bool shown) {
  if (!button) return;
  setShown(HelperFuction::FindFirstChildWithName(button->node(), "select"), shown);
}

void TagSkillManager::SetCameraUnblocked() {
  if (CameraMove* move = expectInstance<CameraMove>("TagSkillManager", "CameraMove")) move->blockCameraMove = false;
}

KESTRUNE_COMPONENT(TagSkillManager, "TagSkillManager",
                   f.add<bool>("disableOnStart", &TagSkillManager::disableOnStart));

}  // namespace Dovrel::Kestrune
