/*
 * Turns JSON recipes into audio clips registered by name. Faults of a recipe are first collected
 * in a local list, then moved to the caller's list with the place of the field added, and only a
 * recipe without faults is synthesised. Sound layers and music notes share one path: Render adds
 * each voice into a common sample buffer, and Finish scales, clamps and wraps the sum. A bad
 * recipe does not stop the loading of later ones, but it turns the returned flag false.
 */
#include "platform/engine/SoundLibrary.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/engine/JsonFiles.hpp"
#include "platform/engine/PrefabReader.hpp"

namespace dashra {

namespace {

using Json = nlohmann::json;

// Moves PrefabReader's messages of a sub-object under its place ("layers[2].frequency").
void Relabel(std::vector<std::string>& found, const std::string& prefix, std::vector<std::string>& errors) {
  const std::string marker = "field '";
  for (std::string& e : found) {
    size_t at = e.find(marker);
    if (at != std::string::npos && !prefix.empty()) e.insert(at + marker.size(), prefix + ".");
    // Moves the strings out but leaves the length of `found` as it was, so callers may still test
    // found.empty() afterwards.
    errors.push_back(std::move(e));
  }
}

void ReadWave(PrefabReader& r, Waveform& w) {
  r.EnumField("wave", w,
              {{"sine", Waveform::sine},
               {"square", Waveform::square},
               {"triangle", Waveform::triangle},
               {"saw", Waveform::saw},
               {"noise", Waveform::noise}});
}

bool ReadLayer(const Json& o, const std::string& file, const std::string& name, const std::string& prefix,
               SoundLayer& l, std::vector<std::string>& errors) {
  if (!o.is_object()) {
    errors.push_back(file + ": " + name + ": field '" + prefix + "': expected an object");
    return false;
  }
  std::vector<std::string> found;
  PrefabReader r(o, file, name, found);
  ReadWave(r, l.wave);
  // Render divides by frequency and by duration, so the lower bounds of both lie above zero;
  // frequencyEnd may be 0 because that means no sweep.
  r.Field("frequency", l.frequency, 1, 20000);
  r.Field("frequencyEnd", l.frequencyEnd, 0, 20000);
  r.Field("start", l.start, 0, 600);
  r.Field("duration", l.duration, 0.001f, 600);
  r.Field("volume", l.volume, 0, 1);
  r.Field("attack", l.attack, 0, 60);
  r.Field("decay", l.decay, 0, 60);
  r.Field("sustain", l.sustain, 0, 1);
  r.Field("release", l.release, 0, 60);
  r.Field("duty", l.duty, 0.05f, 0.95f);
  r.Field("vibratoRate", l.vibratoRate, 0, 100);
  r.Field("vibratoDepth", l.vibratoDepth, 0, 24);
  r.Field("seed", l.seed);
  r.Finish();
  Relabel(found, prefix, errors);
  return found.empty();
}

float Wave(Waveform w, double phase, float duty) {
  double f = phase - std::floor(phase);
  switch (w) {
    case Waveform::sine:
      return static_cast<float>(std::sin(2 * M_PI * f));
    case Waveform::square:
      return f < duty ? 1.0f : -1.0f;
    case Waveform::triangle:
      return static_cast<float>(1 - 4 * std::fabs(f - 0.5));
    case Waveform::saw:
      return static_cast<float>(2 * f - 1);
    case Waveform::noise:
      return 0;
  }
  return 0;
}

// Adds one layer into `out` (which grows as needed).
void Render(const SoundLayer& l, int rate, std::vector<float>& out, float gain) {
  // At rate 44100, start 0.5 and duration 0.2 cover samples 22050 to 30869. Even the shortest
  // layer gets one sample.
  const size_t first = static_cast<size_t>(std::lround(l.start * rate));
  const size_t count = static_cast<size_t>(std::max(1L, std::lround(l.duration * rate)));
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  double phase = 0;
  // The state depends only on the seed, so a recipe sounds the same at every load. Unsigned
  // arithmetic wraps, which the steps below rely on.
  unsigned state = static_cast<unsigned>(l.seed) * 2654435761u + 12345u;
  float low = 0;
  // Coefficient of a one-pole low-pass filter for noise. The cut-off is capped at 0.45 of the rate
  // (19845 hertz at 44100); a smaller alpha follows the white noise more slowly and sounds duller.
  const float alpha =
      1.0f - std::exp(-2.0f * static_cast<float>(M_PI) * std::min(l.frequency, rate * 0.45f) / rate);
  for (size_t n = 0; n < count; ++n) {
    float t = static_cast<float>(n) / rate;
    float f = l.frequency;
    // Equal times give equal pitch ratios: from 440 to 880, the halfway point is about 622, not
    // 660.
    if (l.frequencyEnd > 0) f = l.frequency * std::pow(l.frequencyEnd / l.frequency, t / l.duration);
    // Depth is in semitones, so 12 swings between half and double the frequency.
    if (l.vibratoDepth > 0)
      f *=
          std::pow(2.0f, l.vibratoDepth / 12.0f * std::sin(2 * static_cast<float>(M_PI) * l.vibratoRate * t));
    float v;
    if (l.wave == Waveform::noise) {
      state = state * 1664525u + 1013904223u;
      // The upper 24 bits, 0 to 16777215, map to -1 up to just below 1.
      float white = static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
      low += alpha * (white - low);
      v = low;
    } else {
      v = Wave(l.wave, phase, l.duty);
      // Phase is summed step by step rather than computed from t, so the wave has no jumps while
      // sweep or vibrato changes f.
      phase += f / rate;
    }
    float env = l.sustain;
    // With attack 0.1, decay 0.2 and sustain 0.5, the level is 0.5 at t 0.05, 1 at 0.1, 0.75 at
    // 0.2 and stays 0.5 from 0.3. Without a decay it goes straight to sustain after the attack.
    if (l.attack > 0 && t < l.attack)
      env = t / l.attack;
    else if (l.decay > 0 && t < l.attack + l.decay)
      env = 1 - (1 - l.sustain) * (t - l.attack) / l.decay;
    float remaining = l.duration - t;
    // Release scales the level reached so far, so it may overlap attack or decay. With release
    // 0.03, the level is halved 0.015 seconds before the end.
    if (l.release > 0 && remaining < l.release) env *= std::max(0.0f, remaining / l.release);
    out[first + n] += v * env * l.volume * gain;
  }
}

std::shared_ptr<AudioClip> Finish(const std::string& name, int rate, std::vector<float> samples,
                                  float volume) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  // Clamping waits until all voices are summed and the volume applied: two peaks of 0.8 at volume
  // 0.5 give 0.8 and are not cut.
  for (float& s : samples) s = std::clamp(s * volume, -1.0f, 1.0f);
  clip->samples = std::move(samples);
  return clip;
}

}  // namespace

bool SoundLibrary::NoteFrequency(const std::string& note, float& hertz) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.size() < 2) return false;
  char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(note[0])));
  if (letter < 'A' || letter > 'G') return false;
  int semitone = kSemitone[letter - 'A'];
  size_t i = 1;
  if (note[i] == '#') {
    ++semitone;
    ++i;
  } else if (note[i] == 'b') {
    --semitone;
    ++i;
  }
  // Exactly one octave digit must remain. The length is tested first, so "C#" fails before a
  // character past its end is looked at.
  if (i + 1 != note.size() || !std::isdigit(static_cast<unsigned char>(note[i]))) return false;
  int octave = note[i] - '0';
  // C4 becomes 60 and A4 becomes 69, the reference for 440 hertz below. Accidentals may cross the
  // octave: Cb4 gives 59, the same as B3.
  int midi = (octave + 1) * 12 + semitone;
  hertz = 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
  return true;
}

std::shared_ptr<AudioClip> SoundLibrary::Synthesize(const SoundRecipe& recipe, int rate) {
  std::vector<float> samples;
  for (const SoundLayer& l : recipe.layers) Render(l, rate, samples, 1);
  return Finish(recipe.name, rate, std::move(samples), recipe.volume);
}

bool SoundLibrary::Synthesize(const MusicRecipe& recipe, std::shared_ptr<AudioClip>& out, std::string& error,
                              int rate) {
  // At tempo 120 a beat lasts 0.5 seconds, so "C4:2" sounds for 1 second.
  const float beat = 60.0f / recipe.tempo;
  std::vector<float> samples;
  float longest = 0;
  for (size_t t = 0; t < recipe.tracks.size(); ++t) {
    const MusicTrack& track = recipe.tracks[t];
    std::istringstream in(track.notes);
    std::string token;
    // Each track starts again at 0, so the tracks sound together rather than one after another.
    float at = 0;
    while (in >> token) {
      if (token == "|") continue;
      float beats = 1;
      std::string name = token;
      if (size_t colon = token.find(':'); colon != std::string::npos) {
        name = token.substr(0, colon);
        std::string count = token.substr(colon + 1);
        char* end = nullptr;
        beats = std::strtof(count.c_str(), &end);
        // Rejects an empty length and trailing characters such as "2x". The negated comparison
        // also catches NaN, which `beats <= 0` would let through.
        if (count.empty() || *end != 0 || !(beats > 0) || beats > 64) {
          error = "tracks[" + std::to_string(t) + "].notes: bad length in '" + token + "'";
          return false;
        }
      }
      float length = beats * beat;
      if (name != "-") {
        SoundLayer l;
        l.wave = track.wave;
        l.duty = track.duty;
        l.start = at;
        l.duration = length;
        l.attack = track.attack;
        // A short note keeps at least its first half free of the fade: with length 0.06, a release
        // of 0.05 becomes 0.03.
        l.release = std::min(track.release, length / 2);
        l.volume = track.volume;
        if (!NoteFrequency(name, l.frequency)) {
          error =
              "tracks[" + std::to_string(t) + "].notes: '" + token + "' is not a note (C4, F#3, Bb5 or -)";
          return false;
        }
        Render(l, rate, samples, 1);
      }
      at += length;
    }
    // Rests advance `at` too, so a closing rest lengthens the loop, and shorter tracks are silent
    // until the longest one ends.
    longest = std::max(longest, at);
  }
  // Exactly the written length, so the loop keeps time.
  samples.resize(static_cast<size_t>(std::lround(longest * rate)), 0.0f);
  out = Finish(recipe.name, rate, std::move(samples), recipe.volume);
  return true;
}

bool SoundLibrary::LoadJson(const Json& doc, const std::string& file, AssetLibrary& assets,
                            std::vector<std::string>& errors) {
  if (!doc.is_object()) {
    errors.push_back(file + ": expected an object with lists \"sounds\" and \"music\"");
    return false;
  }
  bool ok = true;
  for (auto& [key, value] : doc.items())
    if (key != "sounds" && key != "music") {
      errors.push_back(file + ": field '" + key + "': unknown field");
      ok = false;
    }
  auto entries = [&](const char* key, auto&& read) {
    // Either list may be left out without an error.
    if (!doc.contains(key)) return;
    const Json& list = doc[key];
    if (!list.is_array()) {
      errors.push_back(file + ": field '" + key + "': expected a list");
      ok = false;
      return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& e = list[i];
      std::string label = std::string(key) + "[" + std::to_string(i) + "]";
      if (std::string name = JsonFiles::TextField(e, "name"); !name.empty()) {
        label = name;
      } else {
        errors.push_back(file + ": " + label + ": field 'name': expected a non-empty text");
        ok = false;
        continue;
      }
      // Clips are registered as they are read, so this also finds a name used earlier in the same
      // document or by an earlier file. The first one stays.
      if (assets.Sound(label)) {
        errors.push_back(file + ": " + label + ": field 'name': a sound of this name already exists");
        ok = false;
        continue;
      }
      // The read comes first in the expression; with `ok` first, one failure would skip all later
      // entries.
      ok = read(e, label) && ok;
    }
  };
  entries("sounds", [&](const Json& e, const std::string& name) {
    SoundRecipe recipe;
    recipe.name = name;
    std::vector<std::string> found;
    PrefabReader r(e, file, name, found);
    std::string ignored;
    r.Field("name", ignored);
    r.Field("volume", recipe.volume, 0, 1);
    const Json* layers = r.Raw("layers");
    r.Finish();
    bool valid = found.empty();
    Relabel(found, "", errors);
    if (!layers || !layers->is_array() || layers->empty()) {
      errors.push_back(file + ": " + name + ": field 'layers': expected a non-empty list");
      return false;
    }
    // Goes on after a bad layer so that the faults of all layers are reported together; the clip
    // is registered only if none failed.
    for (size_t i = 0; i < layers->size(); ++i) {
      SoundLayer l;
      if (ReadLayer((*layers)[i], file, name, "layers[" + std::to_string(i) + "]", l, errors))
        recipe.layers.push_back(l);
      else
        valid = false;
    }
    if (valid) assets.AddSound(Synthesize(recipe));
    return valid;
  });
  entries("music", [&](const Json& e, const std::string& name) {
    MusicRecipe recipe;
    recipe.name = name;
    std::vector<std::string> found;
    PrefabReader r(e, file, name, found);
    std::string ignored;
    r.Field("name", ignored);
    r.Field("tempo", recipe.tempo, 20, 400);
    r.Field("volume", recipe.volume, 0, 1);
    const Json* tracks = r.Raw("tracks");
    r.Finish();
    bool valid = found.empty();
    Relabel(found, "", errors);
    if (!tracks || !tracks->is_array() || tracks->empty()) {
      errors.push_back(file + ": " + name + ": field 'tracks': expected a non-empty list");
      return false;
    }
    for (size_t i = 0; i < tracks->size(); ++i) {
      const Json& o = (*tracks)[i];
      std::string prefix = "tracks[" + std::to_string(i) + "]";
      MusicTrack t;
      std::vector<std::string> trackErrors;
      PrefabReader tr(o, file, name, trackErrors);
      ReadWave(tr, t.wave);
      tr.Field("volume", t.volume, 0, 1);
      tr.Field("attack", t.attack, 0, 10);
      tr.Field("release", t.release, 0, 10);
      tr.Field("duty", t.duty, 0.05f, 0.95f);
      tr.Field("notes", t.notes);
      tr.Finish();
      if (!trackErrors.empty() || !o.is_object()) valid = false;
      Relabel(trackErrors, prefix, errors);
      recipe.tracks.push_back(t);
    }
    // Stops before synthesis, which divides by the tempo, if the reader found any fault.
    if (!valid) return false;
    std::shared_ptr<AudioClip> clip;
    std::string error;
    if (!Synthesize(recipe, clip, error)) {
      // Splits at the first colon, which ends the field path: "tracks[0].notes: bad length in
      // 'C4:x'" gives the field "tracks[0].notes", and the + 2 skips the colon and space. Colons
      // inside the token stay in the message.
      errors.push_back(file + ": " + name + ": field '" + error.substr(0, error.find(':')) +
                       "': " + error.substr(error.find(':') + 2));
      return false;
    }
    // Happens when the tracks hold no notes or rests, for example only "|".
    if (clip->samples.empty()) {
      errors.push_back(file + ": " + name + ": field 'tracks': no notes");
      return false;
    }
    assets.AddSound(clip);
    return true;
  });
  return ok;
}

bool SoundLibrary::LoadDirectory(const std::string& directory, AssetLibrary& assets,
                                 std::vector<std::string>& errors) {
  std::vector<std::string> files;
  if (!JsonFiles::InFolder(directory, files, errors)) return false;
  bool ok = true;
  for (const std::string& f : files) {
    std::optional<Json> document = JsonFiles::Read(f, errors);
    // LoadJson stands before `ok` so that files after a failed one are still loaded.
    ok = document && LoadJson(*document, f, assets, errors) && ok;
  }
  return ok;
}

}  // namespace dashra
