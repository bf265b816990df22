#pragma once
// Base64 (RFC 4648, with padding) for binary data carried inside text files.
#include <string>
#include <string_view>

namespace engine {

std::string base64Encode(std::string_view bytes);
// False when `text` is not Base64 (whitespace is skipped).
bool base64Decode(std::string_view text, std::string& bytes);

}  // namespace engine
