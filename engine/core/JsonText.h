#pragma once
// Checks done on JSON text before it is parsed, and short descriptions of values for
// error messages (never the whole value).
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// False with `error` set when the text is longer than maxBytes or nests objects and
// arrays deeper than limits::kMaxJsonDepth. One pass, no allocation.
bool checkJsonText(std::string_view text, std::size_t maxBytes, std::string& error);

// "a list of 3", "an object", "the string \"abc…\"", "the number 12": at most ~48 chars.
std::string describeJson(const nlohmann::json& value);

}  // namespace engine
