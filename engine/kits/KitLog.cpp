#include "engine/kits/KitLog.h"

#include <nlohmann/json.hpp>

#include <chrono>

#include "engine/storage/DataFolder.h"

namespace engine {

bool KitLog::append(const char* kit, const nlohmann::ordered_json& fields) {
  using namespace std::chrono;
  double now = duration<double>(system_clock::now().time_since_epoch()).count();
  nlohmann::ordered_json line = {{"t", now}, {"kit", kit}};
  for (const auto& [key, value] : fields.items()) line[key] = value;
  // Replace invalid UTF-8 instead of throwing: event names come from game code.
  return folder_.appendText(fileName_,
                            line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n");
}

}  // namespace engine
