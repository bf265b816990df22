#pragma once
// Plays interleaved 16-bit PCM at another rate: the pitch and the length change together,
// as a tape played faster or slower. Linear interpolation between source frames.
#include <cstddef>
#include <cstdint>

namespace engine {

// Fills `outFrames` frames of `out` from `src` (`frames` frames of `channels` samples),
// starting at source frame `pos` and stepping `rate` source frames per output frame;
// `pos` is left where the next call goes on. A looping source wraps to its start; a
// finished one fills the rest with silence. Returns the frames written before the
// source ran out (`outFrames` while it lasts).
std::size_t resampleS16(const std::int16_t* src, std::size_t frames, int channels, double& pos, double rate,
                        bool loop, std::int16_t* out, std::size_t outFrames);

}  // namespace engine
