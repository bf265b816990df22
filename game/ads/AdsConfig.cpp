/*
 * Fills the static AdsConfig fields from the settings text, with a usable value left in each field
 * whatever the text holds. Load fetches the text once and hands it to Parse, which first resets
 * everything through SetDefaults and then overwrites only what the JSON supplies in the right
 * form. A bad single entry therefore costs a log line and keeps its default, while an unreadable
 * file or a text that is no JSON object makes the load report false.
 */
#include "game/ads/AdsConfig.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace QVRFramework {
namespace {

// The slots that get a default and are looked up in the settings. A new AdsType must be added here
// too, or its ad unit is never read.
constexpr AdsType kSlotTypes[] = {AdsType::Banner, AdsType::Interstitial, AdsType::RewardVideo, AdsType::OpenApp};

// "Mediation/Banner/General": the settings file's name of a slot.
std::string slotName(AdsType type) { return std::string("Mediation/") + AdsTypeName(type) + "/General"; }

AdsConfig::SlotKey slot(AdsType type) { return {AdsNetwork::Mediation, type, AdditionAdsType::General}; }

// Overwrites table entries one by one, so a slot whose unit is missing, empty or not a string
// keeps the default set earlier. An early return leaves the whole table as it was.
void readSlots(const nlohmann::json& j, const char* field, std::map<AdsConfig::SlotKey, std::string>& table) {
  if (!j.contains(field)) {
    engine::logWarn("ads settings: no \"%s\"; stand-in ad units are used", field);
    return;
  }
  const nlohmann::json& units = j[field];
  if (!units.is_object()) {
    engine::logWarn("ads settings: \"%s\" is not an object; stand-in ad units are used", field);
    return;
  }
  for (AdsType type : kSlotTypes) {
    const std::string name = slotName(type);
    auto it = units.find(name);
    // The type test must come first: get<std::string>() throws on a value that is not a string.
    if (it != units.end() && it->is_string() && !it->get<std::string>().empty())
      table[slot(type)] = it->get<std::string>();
    else
      engine::logWarn("ads settings: \"%s\" has no ad unit for %s; a stand-in unit is used", field, name.c_str());
  }
}

void readText(const nlohmann::json& j, const char* field, std::string& out) {
  auto it = j.find(field);
  if (it != j.end() && it->is_string() && !it->get<std::string>().empty())
    out = it->get<std::string>();
  else
    engine::logWarn("ads settings: no text \"%s\"; the stand-in value is used", field);
}

}  // namespace

void AdsConfig::SetDefaults() {
  // A run of 86 letters, so the default key passes IsWellFormedSdkKey.
  MediationSdkKey = std::string(SDK_KEY_LENGTH, 'x');
  MediationPlatformName = "LocalMediation";
  AttributionMediationSource = "local_mediation";
  AdsKeyAndroid.clear();
  AdsKeyIOS.clear();
  for (AdsType type : kSlotTypes) {
    AdsKeyAndroid[slot(type)] = std::string("standin-android-") + AdsTypeName(type);
    AdsKeyIOS[slot(type)] = std::string("standin-ios-") + AdsTypeName(type);
  }
}

bool AdsConfig::IsWellFormedSdkKey(const std::string& key) {
  if (key.size() != SDK_KEY_LENGTH) return false;
  for (char c : key)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

// Defaults go in before the text is looked at, so a failed parse leaves them complete and nothing
// survives from an earlier load.
bool AdsConfig::Parse(const std::string& text, std::string& error) {
  SetDefaults();
  // The false turns exceptions off; a syntax error then comes back as a discarded value, tested
  // below.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    error = "not a JSON object";
    return false;
  }
  readText(j, "mediationSdkKey", MediationSdkKey);
  // A malformed key is only reported: it stays in MediationSdkKey and the parse still succeeds.
  if (!IsWellFormedSdkKey(MediationSdkKey))
    engine::logWarn("ads settings: the SDK key is not %zu letters, digits, '-' or '_'", SDK_KEY_LENGTH);
  readText(j, "mediationPlatformName", MediationPlatformName);
  readText(j, "attributionMediationSource", AttributionMediationSource);
  readSlots(j, "adsKeyAndroid", AdsKeyAndroid);
  readSlots(j, "adsKeyIOS", AdsKeyIOS);
  return true;
}

bool AdsConfig::Load(bool force) {
  if (loaded_ && !force) return true;
  // Set before reading, so a failed load is not tried again on each call. Later calls without
  // `force` return true even if that first read failed.
  loaded_ = true;
  std::string text, error;
  if (!engine::Resources::readText(SETTINGS_PATH, text)) {
    engine::logError("ads settings: cannot read %s; stand-in values are used", SETTINGS_PATH);
    // Parse was not reached on this path, so the defaults have to be set here.
    SetDefaults();
    return false;
  }
  if (!Parse(text, error)) {
    engine::logError("ads settings: %s is broken (%s); stand-in values are used", SETTINGS_PATH, error.c_str());
    return false;
  }
  return true;
}

}  // namespace QVRFramework
