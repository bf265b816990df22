/*
 * Defines the skill ids, their count and their text names. The same value travels through the
 * skill system: a SkillButton carries it, SkillManager keeps the selected one, and
 * SkillManagerTable uses it as an array index to reach the manager. The name table at the end
 * feeds nameOf and skillIDFromName, so enum, count and name table have to change together.
 */
#pragma once
// The skills the player can pick, by value (stable: templates and settings store them).
#include <cstdint>
#include <string>

#include "engine/scene/EnumCodec.h"

namespace Dovrel::Kestrune {

// Values run from 0 to 29 without gaps. Append a new skill with the next number: renumbering an
// entry would point stored values at another skill, and an entry without a row in the name table
// gets "" from nameOf and cannot be found by name.
enum class SkillID : int32_t {
  none = 0,
  rpg = 1,
  atomBomb = 2,
  C4 = 3,
  CruiseMissile = 4,
  rocketArtillery = 5,
  GBU_57 = 6,
  ClusterBomb = 7,
  Tornado = 8,
  Quake = 9,
  Volcano = 10,
  Thunder = 11,
  Ice = 12,
  Fire = 13,
  BlackHole = 14,
  Meteorite = 15,
  Teleport = 16,
  GravityEffect = 17,
  NutOfVines = 18,
  Laser = 19,
  Dragon = 20,
  // Selectable although it has no manager: hasSlot in SkillManagerBase.cpp refuses it, so Bind
  // ignores it and Get gives nullptr.
  Gozilla = 21,
  Worm = 22,
  ToiletMotherShip = 23,
  A10Warthog = 24,
  C130Hercules = 25,
  Tank = 26,
  DroneBomb = 27,
  AH64Apache = 28,
  K300PBastion = 29,
};

// One more than the highest value: K300PBastion is 29, so an array of 30 has the indexes 0 to 29.
// Adding a value 30 without raising this to 31 makes hasSlot refuse the new skill.
inline constexpr int kSkillIDCount = 30;  // none included

// "atomBomb" for SkillID::atomBomb; "" for a value outside the list.
const char* nameOf(SkillID id);
// Exact (case-sensitive) name to id; false when no skill has that name.
bool skillIDFromName(const std::string& name, SkillID& out);

}  // namespace Dovrel::Kestrune

namespace engine {
// Templates name skills by SkillID name ("GBU_57") or by value.
KESTRUNE_NAMED_ENUM(Dovrel::Kestrune::SkillID, {"none", Dovrel::Kestrune::SkillID::none},
                    {"rpg", Dovrel::Kestrune::SkillID::rpg}, {"atomBomb", Dovrel::Kestrune::SkillID::atomBomb},
                    {"C4", Dovrel::Kestrune::SkillID::C4},
                    {"CruiseMissile", Dovrel::Kestrune::SkillID::CruiseMissile},
                    {"rocketArtillery", Dovrel::Kestrune::SkillID::rocketArtillery},
                    {"GBU_57", Dovrel::Kestrune::SkillID::GBU_57},
                    {"ClusterBomb", Dovrel::Kestrune::SkillID::ClusterBomb},
                    {"Tornado", Dovrel::Kestrune::SkillID::Tornado}, {"Quake", Dovrel::Kestrune::SkillID::Quake},
                    {"Volcano", Dovrel::Kestrune::SkillID::Volcano},
                    {"Thunder", Dovrel::Kestrune::SkillID::Thunder}, {"Ice", Dovrel::Kestrune::SkillID::Ice},
                    {"Fire", Dovrel::Kestrune::SkillID::Fire},
                    {"BlackHole", Dovrel::Kestrune::SkillID::BlackHole},
                    {"Meteorite", Dovrel::Kestrune::SkillID::Meteorite},
                    {"Teleport", Dovrel::Kestrune::SkillID::Teleport},
                    {"GravityEffect", Dovrel::Kestrune::SkillID::GravityEffect},
                    {"NutOfVines", Dovrel::Kestrune::SkillID::NutOfVines},
                    {"Laser", Dovrel::Kestrune::SkillID::Laser}, {"Dragon", Dovrel::Kestrune::SkillID::Dragon},
                    {"Gozilla", Dovrel::Kestrune::SkillID::Gozilla}, {"Worm", Dovrel::Kestrune::SkillID::Worm},
                    {"ToiletMotherShip", Dovrel::Kestrune::SkillID::ToiletMotherShip},
                    {"A10Warthog", Dovrel::Kestrune::SkillID::A10Warthog},
                    {"C130Hercules", Dovrel::Kestrune::SkillID::C130Hercules},
                    {"Tank", Dovrel::Kestrune::SkillID::Tank},
                    {"DroneBomb", Dovrel::Kestrune::SkillID::DroneBomb},
                    {"AH64Apache", Dovrel::Kestrune::SkillID::AH64Apache},
                    {"K300PBastion", Dovrel::Kestrune::SkillID::K300PBastion});
}  // namespace engine
