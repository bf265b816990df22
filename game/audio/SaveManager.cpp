/*
 * Brings stored settings back to the ranges and number kinds the game reads, then fills in
 * first-start defaults. One table holds the rule for each key; the check walks it and rewrites the
 * store in place. SetFirstTimePlayGame runs that check first, then uses the presence of its own
 * key to decide whether defaults are due.
 */
#include "game/audio/SaveManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "game/core/GameServices.h"

namespace Dovrel::Kestrune {

namespace {

// Both bounds are inclusive. Doubles hold each int32 and float exactly, so one comparison serves
// both kinds, up to the largest int32.
struct KeyRule {
  const char* key;
  bool isFloat;
  double lo, hi, fallback;
};

// The valid range and default of every key the game reads.
const KeyRule kRules[] = {
    {"sound_State", false, 0, 1, 1},
    {"effect_Volume", true, 0, 100, 60},
    {"button_Volume", true, 0, 100, 60},
    {"ui_Scale", true, 0, 100, 70.3},
    {"effect_IsOn", false, 0, 1, 1},
    {"fire_IsOn", false, 0, 1, 1},
    {"map_Select", false, 0, SaveManager::MAP_SELECT_COUNT - 1, 0},
    {SaveManager::SET_FIRST_TIME_PLAY_GAME, false, 0, 1, 1},
    {SaveManager::GBU57_TUTORIAL, false, 0, 1, 1},
    {SaveManager::TUTORIAL_COMPLETE, false, 0, 1000000, 0},
    {SaveManager::A10_WARTHOG_ACTIVE_FIRST_TIME, false, 0, 1, 1},
    {SaveManager::C4_ACTIVE_FIRST_TIME, false, 0, 1, 1},
    {SaveManager::CRUISE_MISSILE_ACTIVE_FIRST_TIME, false, 0, 1, 1},
    {SaveManager::TELEPORT_ACTIVE_FIRST_TIME, false, 0, 1, 1},
    {SaveManager::METEORITE_ACTIVE_FIRST_TIME, false, 0, 1, 1},
    {SaveManager::BLOCK_INDEX_STATIC, false, 0, 2147483647.0, 0},
};

// The stored value as a number; false when it is not one.
bool storedNumber(const engine::SettingsStore& store, const char* key, double& out, std::string& shown) {
  auto it = store.values().find(key);
  if (it == store.values().end()) {
    shown = "an unreadable entry";
    return false;
  }
  const auto& v = it->second;
  char buf[64];
  if (auto* i = std::get_if<std::int32_t>(&v)) {
    out = *i;
    std::snprintf(buf, sizeof buf, "%d", *i);
  } else if (auto* f = std::get_if<float>(&v)) {
    out = *f;
    std::snprintf(buf, sizeof buf, "%g", *f);
  } else {
    const std::string& text = std::get<std::string>(v);
    shown = "\"" + (text.size() > 24 ? text.substr(0, 24) + "..." : text) + "\"";
    char* end = nullptr;
    out = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    // The whole text must be a number: "60" gives 60, while "60%" fails because parsing stops at
    // the percent sign. Empty text fails as well.
    return !text.empty() && end && *end == '\0' && std::isfinite(out);
  }
  shown = buf;
  return std::isfinite(out);
}

}  // namespace

int SaveManager::CheckStoredSettings() {
  engine::SettingsStore& store = gameSettings();
  bool copied = false;
  int reset = 0;
  for (const KeyRule& r : kRules) {
    // Absent keys stay absent; writing a fallback here would make a first start look like a later
    // one.
    if (!store.hasKey(r.key)) continue;
    double v = 0;
    std::string shown;
    // A value out of range is replaced, not clamped: an "effect_Volume" of 120 becomes 60, not
    // 100. For whole-number keys 0.5 fails although it lies within 0..1. The parse comes first
    // because `v` means nothing if it fails.
    bool ok = storedNumber(store, r.key, v, shown) && v >= r.lo && v <= r.hi && (r.isFloat || v == std::floor(v));
    if (!ok) {
      // One copy per run, taken before the first bad value is overwritten.
      if (!copied) {
        copied = true;
        std::string aside = store.keepCopyAside();
        if (!aside.empty()) engine::logInfo("settings: kept the file as it was in %s", aside.c_str());
      }
      // An entry the store could not read was named when it loaded: one warning per key.
      const bool told = store.unreadEntries().count(r.key) > 0;
      (told ? engine::logInfo : engine::logWarn)("settings: \"%s\" holds %s, not a %s in %g..%g; using %g", r.key,
                                                 shown.c_str(), r.isFloat ? "number" : "whole number", r.lo, r.hi,
                                                 r.fallback);
      v = r.fallback;
      ++reset;
    }
    // Stored as the kind the game reads (a lossless change when the value was fine).
    if (r.isFloat) store.setFloat(r.key, static_cast<float>(v));
    else store.setInt(r.key, static_cast<std::int32_t>(v));
  }
  return reset;
}

void SaveManager::SetFirstTimePlayGame() {
  CheckStoredSettings();
  engine::SettingsStore& store = gameSettings();
  // Presence counts, not the value. A damaged entry was just reset to 1 but still exists, so the
  // player's other settings are not overwritten with defaults.
  if (store.hasKey(SET_FIRST_TIME_PLAY_GAME)) return;
  store.setInt(SET_FIRST_TIME_PLAY_GAME, 1);
  store.setInt(sound_State, 1);
  store.setFloat(effect_Volume, 60.0f);
  store.setFloat(button_Volume, 60.0f);
  store.setFloat(ui_Scale, 70.3f);
  store.setInt(effect_IsOn, 1);
  store.setInt(fire_IsOn, 1);
}

void SaveManager::SetSoundState(bool state) { gameSettings().setInt(sound_State, state ? 1 : 0); }

bool SaveManager::GetSoundState() { return gameSettings().getInt(sound_State) == 1; }

}  // namespace Dovrel::Kestrune
