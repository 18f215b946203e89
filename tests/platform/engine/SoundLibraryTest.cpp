/*
 * Synthesizes sounds and music from recipes and measures the samples, then checks how recipe files
 * are read and rejected. Frequency and Rms turn stretches of a clip into a pitch and a level, so
 * the tests compare what would be heard and not exact sample values. Sample positions follow from
 * 44100 samples per second. The parameterized cases feed faulty JSON through LoadJson and look for
 * the exact message, and the last test loads the recipes in content/sounds through LoadDirectory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/SoundLibrary.hpp"

namespace dashra {
namespace {

using Json = nlohmann::json;

// Positive-going zero crossings per second over a stretch of samples.
double Frequency(const std::vector<float>& s, size_t from, size_t to, int rate) {
  int crossings = 0;
  // Starts one past from because it looks back a sample. Going from strictly negative to zero or
  // above counts a wave once even if a sample is exactly 0, and silence counts nothing.
  for (size_t i = from + 1; i < to; ++i) crossings += s[i - 1] < 0 && s[i] >= 0;
  // One crossing weighs rate / (to - from): 1 Hz over a full second, but 5 Hz over 8820 samples.
  // Tolerances have to allow for that, and to must be greater than from.
  return crossings * static_cast<double>(rate) / static_cast<double>(to - from);
}

double Rms(const std::vector<float>& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += s[i] * s[i];
  // Exactly 0 just when the squares all vanish, which is why silence can be compared with
  // EXPECT_EQ. An empty stretch would divide by zero.
  return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(SoundLibraryTest, ToneHasItsFrequencyLengthAndLevel) {
  SoundRecipe r;
  r.name = "tone";
  r.volume = 0.5f;
  SoundLayer l;
  l.frequency = 440;
  l.duration = 1;
  // Without fades the level stays constant, so the expected RMS is that of a plain sine: peak 0.5
  // / sqrt(2), about 0.354.
  l.attack = l.release = 0;
  r.layers.push_back(l);
  auto clip = SoundLibrary::Synthesize(r);
  EXPECT_EQ(clip->name, "tone");
  EXPECT_EQ(clip->samples.size(), 44100u);
  EXPECT_NEAR(Frequency(clip->samples, 0, 44100, 44100), 440, 2);
  EXPECT_NEAR(Rms(clip->samples, 0, 44100), 0.5 / std::sqrt(2.0), 0.01);
}

TEST(SoundLibraryTest, SweepEnvelopeAndStartShapeTheLayer) {
  SoundRecipe r;
  SoundLayer l;
  l.wave = Waveform::square;
  l.frequency = 200;
  l.frequencyEnd = 800;
  l.start = 0.5f;
  l.duration = 1;
  l.attack = 0.2f;
  l.release = 0.2f;
  r.layers.push_back(l);
  auto clip = SoundLibrary::Synthesize(r);
  // Half a second of lead-in plus one second of layer: 66150 samples, with the layer beginning at
  // 22050.
  ASSERT_EQ(clip->samples.size(), static_cast<size_t>(1.5 * 44100));
  EXPECT_EQ(Rms(clip->samples, 0, 22050), 0.0);  // silent before its start
  // Starts low, ends high.
  EXPECT_LT(Frequency(clip->samples, 22050 + 4410, 22050 + 13230, 44100), 320);
  // Measured from 0.7 to 0.9 s into the layer, against 0.1 to 0.3 s for the low end.
  EXPECT_GT(Frequency(clip->samples, 22050 + 30870, 22050 + 39690, 44100), 550);
  // Fades in and out.
  EXPECT_LT(Rms(clip->samples, 22050, 22050 + 2205), Rms(clip->samples, 22050 + 17640, 22050 + 26460) * 0.5);
  // The release must come down close to zero at the very last sample, or the clip would end in a
  // click.
  EXPECT_LT(std::fabs(clip->samples.back()), 0.05f);
}

TEST(SoundLibraryTest, NotesTempoAndLoopLength) {
  float a4 = 0, c4 = 0, fs3 = 0, x = 0;
  EXPECT_TRUE(SoundLibrary::NoteFrequency("A4", a4));
  EXPECT_TRUE(SoundLibrary::NoteFrequency("C4", c4));
  EXPECT_TRUE(SoundLibrary::NoteFrequency("F#3", fs3));
  // H is no note letter here, and the bare C below lacks its octave; both must be refused.
  EXPECT_FALSE(SoundLibrary::NoteFrequency("H2", x));
  EXPECT_FALSE(SoundLibrary::NoteFrequency("C", x));
  EXPECT_FLOAT_EQ(a4, 440);
  // Nine semitones below A4: 440 * 2^(-9/12) = 261.63. F#3 lies fifteen below, which gives 185.0.
  EXPECT_NEAR(c4, 261.63, 0.01);
  EXPECT_NEAR(fs3, 185.0, 0.01);

  MusicRecipe m;
  m.name = "loop";
  m.tempo = 120;  // half a second per beat
  MusicTrack t;
  t.wave = Waveform::sine;
  t.volume = 1;
  // A4 for two beats, a rest and A5 for one beat each; the bar line takes no time. At 22050
  // samples a beat, A4 ends at 44100, the rest at 66150 and A5 at 88200. The stretches measured
  // below stay inside these borders.
  t.notes = "A4:2 | - A5";
  m.tracks.push_back(t);
  std::shared_ptr<AudioClip> clip;
  std::string error;
  ASSERT_TRUE(SoundLibrary::Synthesize(m, clip, error)) << error;
  EXPECT_EQ(clip->samples.size(), static_cast<size_t>(2 * 44100));  // four beats
  EXPECT_NEAR(Frequency(clip->samples, 4410, 39690, 44100), 440, 3);
  EXPECT_EQ(Rms(clip->samples, 45000, 65000), 0.0);  // the rest
  EXPECT_NEAR(Frequency(clip->samples, 67000, 86000, 44100), 880, 6);
  // Q9 follows a valid note, so the error has to name the faulty token and not just the track.
  m.tracks[0].notes = "A4 Q9";
  EXPECT_FALSE(SoundLibrary::Synthesize(m, clip, error));
  EXPECT_NE(error.find("'Q9'"), std::string::npos);
}

struct BadSound {
  const char* json;
  const char* message;
};

// GoogleTest finds this by argument-dependent lookup and shows the JSON as the parameter instead
// of raw bytes.
void PrintTo(const BadSound& c, std::ostream* os) {
  *os << c.json;
}

class SoundLibraryErrors : public ::testing::TestWithParam<BadSound> {};

TEST_P(SoundLibraryErrors, NameFileRecipeAndField) {
  AssetLibrary assets;
  std::vector<std::string> errors;
  EXPECT_FALSE(SoundLibrary::LoadJson(Json::parse(GetParam().json), "s.json", assets, errors));
  // The message is compared whole, but other errors may stand beside it in the list.
  EXPECT_NE(std::find(errors.begin(), errors.end(), GetParam().message), errors.end())
      << (errors.empty() ? "no error" : errors[0]);
  // A rejected recipe must not be left in the library under its name.
  EXPECT_EQ(assets.Sound("a"), nullptr);
}

// Messages read file, recipe, field path with list index, then the reason; an unknown top-level
// key has no recipe to name. Each text must match to the letter, so a changed range or list of
// wave names has to be changed here as well.
INSTANTIATE_TEST_SUITE_P(
    Cases, SoundLibraryErrors,
    ::testing::Values(
        BadSound{R"({"sounds":[{"name":"a","layers":[{"frequency":0}]}]})",
                 "s.json: a: field 'layers[0].frequency': value 0 out of range [1, 20000]"},
        BadSound{R"({"sounds":[{"name":"a","layers":[{"wave":"organ"}]}]})",
                 "s.json: a: field 'layers[0].wave': expected one of: sine, square, triangle, saw, noise"},
        BadSound{R"({"sounds":[{"name":"a","layers":[{"pitch":2}]}]})",
                 "s.json: a: field 'layers[0].pitch': unknown field"},
        BadSound{R"({"sounds":[{"name":"a","layers":[]}]})",
                 "s.json: a: field 'layers': expected a non-empty list"},
        BadSound{R"({"sounds":[{"name":"a","loud":true,"layers":[{}]}]})",
                 "s.json: a: field 'loud': unknown field"},
        BadSound{R"({"music":[{"name":"a","tracks":[{"notes":"C4 X4"}]}]})",
                 "s.json: a: field 'tracks[0].notes': 'X4' is not a note (C4, F#3, Bb5 or -)"},
        BadSound{R"({"music":[{"name":"a","tempo":0,"tracks":[{"notes":"C4"}]}]})",
                 "s.json: a: field 'tempo': value 0 out of range [20, 400]"},
        BadSound{R"({"music":[{"name":"a","tracks":[{"notes":""}]}]})",
                 "s.json: a: field 'tracks': no notes"},
        BadSound{R"({"sound":[]})", "s.json: field 'sound': unknown field"}));

TEST(SoundLibraryTest, ShippedRecipesLoadAndLoopsKeepTime) {
  AssetLibrary assets;
  std::vector<std::string> errors;
  // The path is joined by literal concatenation, so the macro has to be a string literal.
  EXPECT_TRUE(SoundLibrary::LoadDirectory(DASHRA_SOURCE_DIR "/content/sounds", assets, errors));
  for (auto& e : errors) ADD_FAILURE() << e;
  for (const char* name : {"EatCoin", "Button", "TapPlay", "Background", "Sunny", "RoadBonus", "PoNear"}) {
    auto clip = assets.Sound(name);
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->Length(), 0.02f) << name;
    EXPECT_TRUE(
        std::all_of(clip->samples.begin(), clip->samples.end(), [](float s) { return s >= -1 && s <= 1; }));
  }
  // 32 beats at 132 per minute.
  EXPECT_NEAR(assets.Sound("Background")->Length(), 32 * 60.0 / 132, 1e-3);
  // A second load of the same names is refused rather than silently replacing.
  errors.clear();
  EXPECT_FALSE(SoundLibrary::LoadDirectory(DASHRA_SOURCE_DIR "/content/sounds", assets, errors));
  EXPECT_FALSE(errors.empty());
}

}  // namespace
}  // namespace dashra
