/*
 * Measures a rendered clip's level, brightness and clipping. measureClip runs each measurement
 * over the same samples and then derives the silent and clipped flags from the results. Levels
 * pass through toDbfs, so they share one floor; the centroid comes from a windowed FFT taken frame
 * by frame.
 */
#include "engine/audio/ClipStats.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t kFrame = 2048;
constexpr float kFullScale = 32767.0f / 32768.0f;

// In-place iterative radix-2 FFT; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
  const std::size_t n = a.size();
  // Puts the input in bit-reversed order; j counts up with its carry running from the top bit
  // down. For n = 8, j goes 4, 2, 6, 1, 5, 3, 7 as i goes 1 to 7. The i < j test swaps each pair
  // once, since a second swap would undo it.
  for (std::size_t i = 1, j = 0; i < n; ++i) {
    std::size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  // Joins transforms of len / 2 into transforms of len until one spans the whole array.
  for (std::size_t len = 2; len <= n; len <<= 1) {
    const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
    const std::complex<double> step(std::cos(angle), std::sin(angle));
    for (std::size_t i = 0; i < n; i += len) {
      std::complex<double> w(1.0, 0.0);
      for (std::size_t k = 0; k < len / 2; ++k) {
        const std::complex<double> u = a[i + k];
        const std::complex<double> v = a[i + k + len / 2] * w;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
        w *= step;
      }
    }
  }
}

}  // namespace

double toDbfs(double linear) {
  // Zero never reaches log10, and tiny values stop at the floor: 0.5 gives about -6 dB, 1e-7 gives
  // -120 instead of -140.
  return linear > 0.0 ? std::max(kSilenceFloorDb, 20.0 * std::log10(linear)) : kSilenceFloorDb;
}

double peakDbfs(std::span<const float> samples) {
  float peak = 0.0f;
  // A NaN sample leaves the peak as it was, because the comparison inside std::max is false;
  // nonFinite counts such samples separately.
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return toDbfs(peak);
}

double rmsDbfs(std::span<const float> samples) {
  if (samples.empty()) return kSilenceFloorDb;
  double sum = 0.0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return toDbfs(std::sqrt(sum / static_cast<double>(samples.size())));
}

double spectralCentroid(std::span<const float> samples, int sampleRate) {
  if (samples.empty() || sampleRate <= 0) return 0.0;
  std::vector<double> window(kFrame);
  for (std::size_t i = 0; i < kFrame; ++i)
    window[i] = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) / kFrame);
  std::vector<std::complex<double>> bins(kFrame);
  double weighted = 0.0, total = 0.0;
  // Frames do not overlap; the last one is zero-padded.
  for (std::size_t start = 0; start < samples.size(); start += kFrame) {
    for (std::size_t i = 0; i < kFrame; ++i) {
      const std::size_t k = start + i;
      bins[i] = k < samples.size() ? samples[k] * window[i] : 0.0;
    }
    fft(bins);
    // Bin k stands for k * sampleRate / 2048 Hz, so at 44100 bin 1 is about 21.5 Hz and bin 1024
    // is 22050 Hz. Bin 0 is constant offset, and the bins above the middle mirror the lower ones
    // for real input.
    for (std::size_t k = 1; k <= kFrame / 2; ++k) {
      const double magnitude = std::abs(bins[k]);
      weighted += magnitude * static_cast<double>(k) * sampleRate / kFrame;
      total += magnitude;
    }
  }
  return total > 1e-12 ? weighted / total : 0.0;
}

int longestFullScaleRun(std::span<const float> samples) {
  int longest = 0, run = 0;
  for (float s : samples) {
    run = std::abs(s) >= kFullScale ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

ClipStats measureClip(const Clip& clip) {
  ClipStats st;
  const std::span<const float> s(clip.samples);
  st.seconds = clip.seconds();
  st.peakDb = peakDbfs(s);
  // sourcePeak is 0 unless it was filled in, which alone would read as silence; the measured peak
  // serves as the lower bound.
  st.sourcePeakDb = std::max(st.peakDb, toDbfs(clip.sourcePeak));
  st.rmsDb = rmsDbfs(s);
  st.centroidHz = spectralCentroid(s, clip.sampleRate);
  st.fullScaleRun = longestFullScaleRun(s);
  st.nonFinite = static_cast<int>(std::count_if(s.begin(), s.end(), [](float x) { return !std::isfinite(x); }));
  st.silent = st.peakDb < kSilentPeakDb;
  // The source peak reveals an overload that normalising has since scaled down.
  st.clipped = st.sourcePeakDb >= 0.0 || st.fullScaleRun > kMaxFullScaleRun;
  return st;
}

}  // namespace engine
