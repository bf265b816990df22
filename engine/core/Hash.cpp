/*
 * Writes a 64-bit number as fixed-width hex, filling the caller's buffer from the last digit
 * backwards; the returned view points into that buffer, so it lives only as long.
 */
#include "engine/core/Hash.h"

namespace engine {

std::string_view hex64(std::uint64_t v, char (&buf)[17]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (int i = 15; i >= 0; --i, v >>= 4) buf[i] = kDigits[v & 15];
  buf[16] = 0;
  return {buf, 16};
}

}  // namespace engine
