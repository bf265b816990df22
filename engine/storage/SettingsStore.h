#pragma once
// Key-value settings: 32-bit integers, floats and strings, kept in memory and
// saved by the store itself to settings.json in a DataFolder.
//
// File layout: one JSON object, each key holding a one-member object whose
// name gives the type, so integers and floats stay distinct:
//   {"coins": {"i": 120}, "volume": {"f": 0.8}, "player": {"s": "Ann"}}
// Floats are written in their shortest form that reads back to the same
// float; infinities and NaN are written as the strings "inf", "-inf", "nan".
// Member order does not matter. A plain number, boolean or string is read where
// its type is plain (an integer → int, a fraction → float, true/false → 1/0), and
// {"i": 5.0} as the integer 5. Any other entry is kept exactly as it was, saved
// back as it is, and reads as missing until the game sets or deletes that key
// (one log line per such entry). A file that does not parse, whose root is not an
// object, or that is larger or deeper than its limits (engine/core/InputLimits.h)
// is renamed to settings.json.corrupt-<UTC time> and the store starts empty.
//
// A read-only DataFolder (another copy of the program holds it) makes every save a
// no-op: changes live in memory only.
//
// Saving: every set/delete is immediate in memory and marks the store dirty;
// update() saves once `saveDelay` (default 0.5 s) has passed since the frame
// of the first unsaved change; flush() saves at once (call it on pause and on
// quit). A failed save keeps the changes and retries `retryDelay` (5 s) later.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class DataFolder;

class SettingsStore {
 public:
  using Value = std::variant<std::int32_t, float, std::string>;

  // Memory only: nothing is loaded or saved.
  SettingsStore() = default;
  explicit SettingsStore(DataFolder& folder, std::string fileName = "settings.json");

  // Replaces the contents with the file's. A missing file gives an empty
  // store. Returns false when the file was unusable (and set aside).
  bool load();

  // True also for an entry kept unread (see above).
  bool hasKey(std::string_view key) const;
  // The kept unread entries: key -> the entry's JSON text.
  const std::map<std::string, std::string, std::less<>>& unreadEntries() const { return unread_; }
  // Writes the file as it is now on disk to settings.json.corrupt-<UTC time> (before a
  // change that replaces stored values the game found unusable); the name, or "".
  std::string keepCopyAside();
  // Missing key → 0. An int key read as float (and a float read as int,
  // truncated toward zero) converts; a string key reads as 0.
  std::int32_t getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  // Missing or non-string key → "".
  std::string getString(std::string_view key) const;
  void setInt(std::string_view key, std::int32_t value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string value);
  void deleteKey(std::string_view key);
  void deleteAll();

  // Call once per frame with the real (unscaled) time in seconds.
  void update(double realTimeSeconds);
  // Saves now if anything changed; false when the save failed.
  bool flush();

  bool hasUnsavedChanges() const { return dirty_; }
  void setSaveDelay(double seconds) { saveDelay_ = seconds; }
  void setRetryDelay(double seconds) { retryDelay_ = seconds; }
  const std::map<std::string, Value, std::less<>>& values() const { return values_; }

 private:
  void set(std::string_view key, Value value);
  void markDirty();
  std::string freeAsideName() const;
  bool save();

  DataFolder* folder_ = nullptr;
  std::string fileName_;
  std::map<std::string, Value, std::less<>> values_;
  std::map<std::string, std::string, std::less<>> unread_;
  bool dirty_ = false;
  double now_ = 0.0;         // last time seen by update()
  double saveAt_ = -1.0;     // when the pending save is due; < 0: not scheduled
  double saveDelay_ = 0.5;
  double retryDelay_ = 5.0;
};

}  // namespace engine
