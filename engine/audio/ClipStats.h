#pragma once
// Measurements of a rendered clip, used to check sounds without listening to them.
#include <span>

#include "engine/audio/Clip.h"

namespace engine {

inline constexpr double kSilenceFloorDb = -120.0;  // dBFS reported for digital silence
inline constexpr double kSilentPeakDb = -40.0;     // a clip peaking below this is flagged silent
inline constexpr int kMaxFullScaleRun = 3;         // longer runs of full-scale samples are clipping

struct ClipStats {
  double seconds = 0.0;
  double peakDb = kSilenceFloorDb;        // dBFS of the largest sample
  double sourcePeakDb = kSilenceFloorDb;  // the same before normalisation
  double rmsDb = kSilenceFloorDb;         // dBFS of the whole clip's RMS (a full-scale sine: -3)
  double centroidHz = 0.0;                // magnitude-weighted mean frequency
  int fullScaleRun = 0;                   // longest run of samples at full scale
  int nonFinite = 0;                      // NaN or infinite samples (a synthesis fault)
  bool silent = true;
  bool clipped = false;
};

double toDbfs(double linear);  // kSilenceFloorDb for 0
double peakDbfs(std::span<const float> samples);
double rmsDbfs(std::span<const float> samples);
// Spectral centroid over Hann-windowed 2048-sample frames; 0 for silence.
double spectralCentroid(std::span<const float> samples, int sampleRate);
int longestFullScaleRun(std::span<const float> samples);

ClipStats measureClip(const Clip& clip);

}  // namespace engine
