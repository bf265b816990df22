/*
 * Holds settings in two maps: values_ for entries that could be read as a typed value, and unread_
 * for the JSON text of those that could not. load() puts each key in one of them, a set moves a
 * key out of unread_, and save() writes both back as one object. The first change since the last
 * save fixes a due time, and update() saves once its clock reaches it, while flush() does not
 * wait. That clock moves only through update(), so without those calls nothing is saved until
 * flush(). The store keeps a pointer to the DataFolder, which must outlive it.
 */
#include "engine/storage/SettingsStore.h"

#include <bit>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"

namespace engine {
namespace {

// JSON with float as its number type: floats are written in shortest
// round-trip form and read back with strtof, so values survive exactly.
using FloatJson = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// JSON has no such numbers and the library would write null, which load() could not read back as a
// float.
FloatJson floatToJson(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return v;
}

bool floatFromJson(const FloatJson& j, float& out) {
  // Whole numbers count too, so {"f": 1} reads as 1.0.
  if (j.is_number()) {
    out = j.get<float>();
    return true;
  }
  if (!j.is_string()) return false;
  const auto& s = j.get_ref<const std::string&>();
  if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
  else if (s == "inf") out = std::numeric_limits<float>::infinity();
  else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
  else return false;
  return true;
}

// {"i": n} | {"f": x} | {"s": "..."}; false for anything else.
bool valueFromJson(const FloatJson& j, SettingsStore::Value& out) {
  // Exactly one member is required, so {"i": 1, "f": 2} is refused rather than one of them picked.
  if (!j.is_object() || j.size() != 1) return false;
  auto it = j.begin();
  const std::string& type = it.key();
  const FloatJson& v = it.value();
  if (type == "i") {
    if (v.is_number_float()) {
      float f = v.get<float>();
      // 5.0 passes and 5.5 does not. The upper bound is exclusive because 2147483648 is the first
      // float past the int range, and casting it would be undefined.
      if (f != std::floor(f) || !(f >= -2147483648.0f && f < 2147483648.0f)) return false;
      out = static_cast<std::int32_t>(f);
      return true;
    }
    if (!v.is_number_integer()) return false;
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // kind gets its own range check. 3000000000 is refused here.
    if (v.is_number_unsigned()) {
      auto u = v.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
      out = static_cast<std::int32_t>(u);
      return true;
    }
    auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<std::int32_t>::min() ||
        n > std::numeric_limits<std::int32_t>::max())
      return false;
    out = static_cast<std::int32_t>(n);
    return true;
  }
  if (type == "f") {
    float f = 0;
    if (!floatFromJson(v, f)) return false;
    out = f;
    return true;
  }
  if (type == "s" && v.is_string()) {
    out = v.get<std::string>();
    return true;
  }
  return false;
}

// A bare value whose type is plain: 50 → int, 0.5 → float, true → 1, "x" → string.
bool plainValueFromJson(const FloatJson& j, SettingsStore::Value& out) {
  if (j.is_boolean()) {
    out = std::int32_t{j.get<bool>() ? 1 : 0};
    return true;
  }
  if (j.is_string()) {
    out = j.get<std::string>();
    return true;
  }
  if (j.is_number_integer()) {
    // Unlike the tagged form, a bare integer outside the 32-bit range is not refused but becomes a
    // float: 3000000000 reads as 3e9.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() <= 2147483647u
                               : (j.get<std::int64_t>() >= -2147483648LL && j.get<std::int64_t>() <= 2147483647LL)) {
      out = static_cast<std::int32_t>(j.get<std::int64_t>());
    } else {
      out = j.get<float>();
    }
    return true;
  }
  if (j.is_number_float()) {
    out = j.get<float>();
    return true;
  }
  return false;
}

// A key for a log line: at most 40 characters.
std::string shortKey(const std::string& key) { return key.size() > 40 ? key.substr(0, 40) + "..." : key; }

FloatJson valueToJson(const SettingsStore::Value& value) {
  FloatJson j = FloatJson::object();
  if (auto* i = std::get_if<std::int32_t>(&value)) j["i"] = *i;
  else if (auto* f = std::get_if<float>(&value)) j["f"] = floatToJson(*f);
  else j["s"] = std::get<std::string>(value);
  return j;
}

std::string utcStamp() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Float → int truncating toward zero, saturating, NaN → 0.
std::int32_t truncateToInt(float f) {
  // Comes first because NaN fails both comparisons below and would reach the cast, which is
  // undefined for it. Otherwise -3.7 gives -3 and 1e20 gives the largest int.
  if (std::isnan(f)) return 0;
  if (f <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  if (f >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(f);
}

// Floats compare by bit pattern, so -0.0 replaces 0.0 and NaN equals itself.
bool sameValue(const SettingsStore::Value& a, const SettingsStore::Value& b) {
  auto* fa = std::get_if<float>(&a);
  auto* fb = std::get_if<float>(&b);
  if (fa && fb) return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(*fb);
  // Variants of different types are unequal, so int 1 and float 1.0 differ and a set can change a
  // key's type.
  return a == b;
}

}  // namespace

SettingsStore::SettingsStore(DataFolder& folder, std::string fileName)
    : folder_(&folder), fileName_(std::move(fileName)) {}

std::string SettingsStore::freeAsideName() const {
  std::string aside = fileName_ + ".corrupt-" + utcStamp();
  // The stamp is precise to a second, so a second copy within the same second gets "-2" at the
  // end.
  for (int n = 2; folder_->exists(aside); ++n) aside = fileName_ + ".corrupt-" + utcStamp() + "-" + std::to_string(n);
  return aside;
}

bool SettingsStore::load() {
  // Unsaved changes are dropped along with the old contents.
  values_.clear();
  unread_.clear();
  dirty_ = false;
  saveAt_ = -1.0;
  if (!folder_ || !folder_->exists(fileName_)) return true;

  std::string text, problem;
  if (!folder_->readText(fileName_, text, limits::kMaxSettingsBytes, &problem)) {
    // readText() fills problem just for an oversized file, which goes on to be set aside below.
    if (problem.empty()) return false;  // unreadable: left where it is
  } else {
    checkJsonText(text, limits::kMaxSettingsBytes, problem);
  }

  // Read with doubles first: one number beyond the float range (1e300) must not make
  // the whole file unreadable. Each entry is then read again as floats.
  nlohmann::json root;
  if (problem.empty()) {
    // The false turns exceptions off; a syntax error gives a discarded value instead.
    root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) problem = "not valid JSON";
    else if (!root.is_object()) problem = "not a settings object";
  }
  if (!problem.empty()) {
    std::string aside = freeAsideName();
    // Moving the file away keeps the next save from overwriting it. If the rename fails or is
    // refused, the file stays in place, and the store is empty all the same.
    if (folder_->rename(fileName_, aside))
      logWarn("settings: %s: %s; kept it as %s and started empty", fileName_.c_str(), problem.c_str(),
              aside.c_str());
    return false;
  }

  for (const auto& [key, item] : root.items()) {
    const std::string itemText = item.dump();
    // In {"f": 1e300} the number fits a double but not a float, so this parse is discarded and the
    // entry's text goes to unread_.
    FloatJson entry = FloatJson::parse(itemText, nullptr, false);  // discarded: beyond a float
    Value value;
    // The tagged form is tried first. The plain reader refuses objects and lists, so no entry can
    // match both.
    if (!entry.is_discarded() && (valueFromJson(entry, value) || plainValueFromJson(entry, value))) {
      values_.emplace(key, std::move(value));
    } else {
      unread_.emplace(key, itemText);
      const char* what = entry.is_discarded() ? "a number beyond a float's range"
                         : entry.is_object()  ? "an object of another shape"
                         : entry.is_array()   ? "a list"
                                              : "null";
      logWarn("settings: \"%s\" in %s is not a value the game reads (%s); the entry is kept as it was",
              shortKey(key).c_str(), fileName_.c_str(), what);
    }
  }
  return true;
}

std::string SettingsStore::keepCopyAside() {
  if (!folder_ || !folder_->exists(fileName_)) return {};
  std::string text;
  // Copies what is on disk, not the values in memory, and the original keeps its name. Any failure
  // gives an empty string.
  if (!folder_->readText(fileName_, text)) return {};
  std::string aside = freeAsideName();
  return folder_->writeTextAtomic(aside, text) ? aside : std::string();
}

bool SettingsStore::hasKey(std::string_view key) const {
  return values_.find(key) != values_.end() || unread_.find(key) != unread_.end();
}

std::int32_t SettingsStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0;
  if (auto* i = std::get_if<std::int32_t>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) return truncateToInt(*f);
  return 0;
}

float SettingsStore::getFloat(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return 0.0f;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  // Above 16777216 not every int has a float: 16777217 reads as 16777216.
  if (auto* i = std::get_if<std::int32_t>(&it->second)) return static_cast<float>(*i);
  return 0.0f;
}

std::string SettingsStore::getString(std::string_view key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return {};
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return {};
}

void SettingsStore::setInt(std::string_view key, std::int32_t value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }
void SettingsStore::setString(std::string_view key, std::string value) { set(key, std::move(value)); }

void SettingsStore::set(std::string_view key, Value value) {
  // A key must not stay in both maps, or save() would write it twice.
  if (auto u = unread_.find(key); u != unread_.end()) {
    unread_.erase(u);
    markDirty();
  }
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), std::move(value));
  } else {
    // Setting an equal value does not mark the store dirty, so code may set the same value every
    // frame without causing saves.
    if (sameValue(it->second, value)) return;
    it->second = std::move(value);
  }
  markDirty();
}

void SettingsStore::deleteKey(std::string_view key) {
  bool removed = false;
  if (auto it = values_.find(key); it != values_.end()) {
    values_.erase(it);
    removed = true;
  }
  // Unread entries can be deleted too, otherwise hasKey() would still report the key and the next
  // save would write it back.
  if (auto u = unread_.find(key); u != unread_.end()) {
    unread_.erase(u);
    removed = true;
  }
  if (removed) markDirty();
}

void SettingsStore::deleteAll() {
  if (values_.empty() && unread_.empty()) return;
  values_.clear();
  unread_.clear();
  markDirty();
}

void SettingsStore::markDirty() {
  // Later changes do not push the save back. With the default delay, a change at 10.0 is due at
  // 10.5, and another at 10.3 leaves that as it is, so steady changes cannot put off saving
  // forever.
  if (dirty_) return;
  dirty_ = true;
  // The change happened after the last update(), so this is an upper bound
  // on the wait measured from the change itself.
  saveAt_ = now_ + saveDelay_;
}

void SettingsStore::update(double realTimeSeconds) {
  // Stored before the check because save() counts the retry delay from it.
  now_ = realTimeSeconds;
  if (dirty_ && now_ >= saveAt_) save();
}

// With nothing to save this succeeds without touching the file.
bool SettingsStore::flush() { return !dirty_ || save(); }

bool SettingsStore::save() {
  if (!folder_) {
    dirty_ = false;
    return true;
  }
  if (folder_->readOnly()) {  // another copy owns the folder; its file stays as it is
    // Clearing the flag stops update() from trying again every frame, and flush() reports success.
    dirty_ = false;
    saveAt_ = -1.0;
    return true;
  }
  FloatJson root = FloatJson::object();
  for (const auto& [key, value] : values_) root[key] = valueToJson(value);
  // Unread entries go back as their own text (a float document could not hold 1e300).
  std::string text = root.dump();
  for (const auto& [key, raw] : unread_) {
    // Inserts before the closing brace. An empty object is "{}", 2 characters, so the first entry
    // then takes no comma: key a with null gives {"a":null}, and the next one goes in after a
    // comma. Dumping the key adds its quotes and escapes.
    text.insert(text.size() - 1, (text.size() > 2 ? "," : "") + FloatJson(key).dump() + ":" + raw);
  }
  if (!folder_->writeTextAtomic(fileName_, text + "\n")) {
    // dirty_ stays set, so update() tries again: a failure at 20 with the default delay is retried
    // from 25 on. flush() does not wait for that.
    saveAt_ = now_ + retryDelay_;
    return false;
  }
  dirty_ = false;
  saveAt_ = -1.0;
  return true;
}

}  // namespace engine
