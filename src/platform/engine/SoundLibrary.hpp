#pragma once
// Loads the sound and music recipes of a folder, synthesises them and registers the clips in an
// AssetLibrary by name. Headless runs use the same clips (their lengths decide how long a source
// plays), so this lives in the engine, not in the sound device backend.
// Problems are reported as "<file>: <name>: field '<f>': <what>"; a recipe with an error is skipped.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/AssetLibrary.hpp"
#include "platform/engine/AudioClip.hpp"
#include "platform/engine/SoundRecipe.hpp"

namespace dashra {

class SoundLibrary {
 public:
  static constexpr int kSampleRate = 44100;

  static bool LoadDirectory(const std::string& directory, AssetLibrary& assets,
                            std::vector<std::string>& errors);
  static bool LoadJson(const nlohmann::json& document, const std::string& file, AssetLibrary& assets,
                       std::vector<std::string>& errors);

  static std::shared_ptr<AudioClip> Synthesize(const SoundRecipe& recipe, int sampleRate = kSampleRate);
  // False (and `error` set) when a note cannot be read.
  static bool Synthesize(const MusicRecipe& recipe, std::shared_ptr<AudioClip>& out, std::string& error,
                         int sampleRate = kSampleRate);
  // "A4" -> 440; false for anything that is not a note.
  static bool NoteFrequency(const std::string& note, float& hertz);
};

}  // namespace dashra
