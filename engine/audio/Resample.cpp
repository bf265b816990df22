/*
 * Steps a fractional position through the source and blends the two frames around it. The caller
 * keeps pos between calls, so a sound can be drawn in pieces of different sizes.
 */
#include "engine/audio/Resample.h"

#include <cmath>
#include <cstring>

namespace engine {

std::size_t resampleS16(const std::int16_t* src, std::size_t frames, int channels, double& pos, double rate,
                        bool loop, std::int16_t* out, std::size_t outFrames) {
  const auto ch = static_cast<std::size_t>(channels);
  std::size_t written = 0;
  if (frames > 0 && ch > 0 && rate > 0) {
    const auto end = static_cast<double>(frames);
    for (; written < outFrames; ++written) {
      if (pos >= end) {
        if (!loop) break;
        // fmod keeps the part past the end: 10.5 in a 10-frame source goes on at 0.5.
        pos = std::fmod(pos, end);
      }
      const auto i = static_cast<std::size_t>(pos);
      const double f = pos - static_cast<double>(i);
      // The frame after the last is the first (loop) or the last again.
      const std::size_t j = i + 1 < frames ? i + 1 : (loop ? 0 : i);
      const std::int16_t* a = src + i * ch;
      const std::int16_t* b = src + j * ch;
      std::int16_t* o = out + written * ch;
      for (std::size_t c = 0; c < ch; ++c)
        o[c] = static_cast<std::int16_t>(std::lround(a[c] + (b[c] - a[c]) * f));
      pos += rate;
    }
  }
  if (written < outFrames) std::memset(out + written * ch, 0, (outFrames - written) * ch * sizeof(std::int16_t));
  return written;
}

}  // namespace engine
