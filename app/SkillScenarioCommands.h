#pragma once
// The skill framework's additions to scripted scenarios:
//   {"do": "selectSkill", "skill": "atomBomb"}   SkillManager.ActiveSkill by SkillID name
//                                                (choosing the selected skill again
//                                                deselects it, as on the bar)
// and the dump section "skill": the selected skill, whether its manager is enabled,
// the open tag of the skill bar and its highlighted skill button.
namespace app {

// Call once before scenarios are parsed.
void registerSkillScenarioCommands();

}  // namespace app
