#pragma once
// FNV-1a, 64 bits: a stable fingerprint of bytes (content and world hashes).
#include <cstdint>
#include <string_view>

namespace engine {

inline constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;

inline std::uint64_t fnv1a64(std::string_view bytes, std::uint64_t h = kFnvOffset) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// Sixteen lower-case hex digits.
std::string_view hex64(std::uint64_t v, char (&buf)[17]);

}  // namespace engine
