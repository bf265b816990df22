/*
 * Guards the JSON parser with a cheap scan of size and nesting, and words a JSON value briefly for
 * error messages. The scan needs no parser: it tracks only whether it is inside a string and how
 * many brackets are open.
 */
#include "engine/core/JsonText.h"

#include <nlohmann/json.hpp>

#include "engine/core/InputLimits.h"

namespace engine {

bool checkJsonText(std::string_view text, std::size_t maxBytes, std::string& error) {
  if (text.size() > maxBytes) {
    error = std::to_string(text.size()) + " bytes, more than the limit of " + std::to_string(maxBytes);
    return false;
  }
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    // Brackets inside a string are text, not nesting. A backslash shields the next character, so
    // the quote in "a\"[" does not end the string.
    if (inString) {
      if (escaped) escaped = false;
      else if (c == '\\') escaped = true;
      else if (c == '"') inString = false;
      continue;
    }
    if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Counts before comparing: 256 open levels pass, the 257th is refused.
      if (++depth > limits::kMaxJsonDepth) {
        error = "nested deeper than " + std::to_string(limits::kMaxJsonDepth) + " levels";
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

std::string describeJson(const nlohmann::json& value) {
  constexpr std::size_t kShown = 32;
  switch (value.type()) {
    case nlohmann::json::value_t::array: return "a list of " + std::to_string(value.size());
    case nlohmann::json::value_t::object: return "an object of " + std::to_string(value.size()) + " members";
    case nlohmann::json::value_t::string: {
      const auto& s = value.get_ref<const std::string&>();
      std::string shown = s.size() > kShown ? s.substr(0, kShown) + "..." : s;
      // Cutting at 32 bytes can split a UTF-8 character; the replace handler substitutes the
      // broken part, where the default one would throw.
      return nlohmann::json(shown).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::discarded: return "nothing";
    default: return value.dump();  // a number or a boolean: short
  }
}

}  // namespace engine
