#pragma once
// Rendered sound: mono float PCM in -1..1.
#include <vector>

namespace engine {

struct Clip {
  std::vector<float> samples;
  int sampleRate = 44100;
  // Peak magnitude before normalisation (equals the samples' peak when not normalised);
  // a value >= 1 means the recipe's layers overload the mix.
  float sourcePeak = 0.0f;

  bool empty() const { return samples.empty(); }
  double seconds() const {
    return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
  }
};

}  // namespace engine
