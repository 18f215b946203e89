#pragma once
// Sound and music recipes of content/sounds/*.json, synthesised into AudioClips at load (see
// content/sounds/README.md for the format). Times in seconds, frequencies in hertz.

#include <string>
#include <vector>

namespace dashra {

enum class Waveform { sine, square, triangle, saw, noise };

// One voice of a sound: a tone (or filtered noise) with a pitch sweep and an envelope.
struct SoundLayer {
  Waveform wave = Waveform::sine;
  float frequency = 440;   // noise: low-pass cut-off
  float frequencyEnd = 0;  // 0: no sweep; otherwise glides (exponentially) to it over the layer
  float start = 0;
  float duration = 0.2f;
  float volume = 1;
  float attack = 0.005f;  // rise to full level
  float decay = 0;        // then fall to `sustain`
  float sustain = 1;
  float release = 0.03f;   // fade out at the end of the layer (inside its duration)
  float duty = 0.5f;       // square waves: share of the period spent high
  float vibratoRate = 0;   // hertz
  float vibratoDepth = 0;  // semitones
  int seed = 1;            // noise
};

struct SoundRecipe {
  std::string name;
  float volume = 1;
  std::vector<SoundLayer> layers;
};

// A loop written as notes: each track is one line of notes played with one waveform.
struct MusicTrack {
  Waveform wave = Waveform::square;
  float volume = 0.3f;
  float attack = 0.01f;
  float release = 0.05f;
  float duty = 0.5f;
  // Space-separated: note names with octave ("C4", "F#3", "Bb5"), "-" for a rest, each optionally
  // followed by ":beats" (default 1); "|" marks bars and is ignored.
  std::string notes;
};

struct MusicRecipe {
  std::string name;
  float tempo = 120;  // beats per minute
  float volume = 1;
  std::vector<MusicTrack> tracks;
};

}  // namespace dashra
