#pragma once
// A sound: mono PCM samples at a sample rate, with a name.

#include <string>
#include <vector>

namespace dashra {

struct AudioClip {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // -1..1
  float Length() const { return sampleRate > 0 ? static_cast<float>(samples.size()) / sampleRate : 0; }
};

}  // namespace dashra
