#pragma once
// The skill bar: category tags, each opening a panel of skill buttons; a skill button
// selects its skill through SkillManager and carries the highlight ("select" child).
//
// Node layout it needs under its own node:
//   "changerTagHolder"   the tag buttons; each has a child "select" (open-tag highlight)
//   "changerSkillHolder" the panels, panel i belonging to tag button i; each child of a
//                        panel is a button with a SkillButton and a child "select"
// Required names for SelectGbuBomb: "CaterogyExplosives" (a tag button),
// "tag_bomb_skill_bt" (its panel) and "GBU57SkillButton" (in that panel).
//
// States: closed (currenTagSelect -1, isCloseAllTag), tag open without a skill, tag open
// with a highlighted skill button. Every tag press and every map load (ResetSkill)
// passes through closed, so a skill never survives a tag change.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/BaseSingleton.h"
#include "game/skills/SkillID.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Dovrel::Kestrune {

class TagSkillManager : public BaseSingleton<TagSkillManager> {
 public:
  static constexpr const char* CHANGE_ITEM_MESSAGE = "Do you want to change the item ?";

  // No tag panel is open (the camera then passes world taps to interactive blocks).
  static inline bool isCloseAllTag = true;

  std::vector<engine::Ref<engine::Button>> buttonChangerTag;
  std::vector<engine::Ref<engine::Node>> selectingButtonChangerTag;
  std::vector<engine::Ref<engine::Node>> tagsSkill;
  engine::Ref<engine::Button> selectingSkillButton;
  int currenTagSelect = -1;
  // The ad-warning popup node "warringShowInterPopup" (hidden at start; the ad
  // manager's interstitial gate shows it).
  engine::Ref<engine::Node> warringShowInterPopup;

  // A tag button was pressed (also the tutorial's fake explosives tag).
  void OnButtonChangerTag(int _index);
  // A skill button was pressed (also the tutorial's fake GBU-57 button).
  void OnButtonSelectSkill(SkillID _skillID, engine::Button* skillButton);
  // Closes the bar and deselects the skill (every map load).
  void ResetSkill();
  // Hides the open tag's highlight and panel, keeping which tag was open.
  void HideSkillUI();
  // Opens the explosives tag and selects the GBU-57, as by two clicks.
  void SelectGbuBomb();

  // The skill button of `id` in the bar, or nullptr.
  engine::Button* FindSkillButton(SkillID id) const;

 protected:
  void InitOnAwakeFuction() override;
  void InitOnStartFuction() override;

 private:
  void ChangerToOtherSkill(engine::Button* _skillButton);
  static void SetSelectShown(engine::Button* button, bool shown);
  static void SetCameraUnblocked();

  struct SkillEntry {
    SkillID id;
    engine::Ref<engine::Button> button;
  };
  std::vector<SkillEntry> skillButtons_;
};

}  // namespace Dovrel::Kestrune
