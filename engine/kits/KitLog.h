#pragma once
// The kits' shared log: one JSON object per line in analytics.log, each
// starting with "t" (Unix time in seconds) and "kit".
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace engine {

class DataFolder;

class KitLog {
 public:
  explicit KitLog(DataFolder& folder, std::string fileName = "analytics.log")
      : folder_(folder), fileName_(std::move(fileName)) {}

  // Writes {"t": now, "kit": kit, ...fields}; false (logged) on failure.
  bool append(const char* kit, const nlohmann::ordered_json& fields);
  const std::string& fileName() const { return fileName_; }

 private:
  DataFolder& folder_;
  std::string fileName_;
};

}  // namespace engine
