// The geocoding service's answer as the country detector reads it: any text gives a country code
// or none, never a crash; a code found is never empty, and it is stored under "CodeCountry" and
// read back as the profile keeps it.

#include "FuzzInput.hpp"
#include "ProfileGame.hpp"
#include "online/GetCountryPlayer.hpp"
#include "progression/ProfileKeys.hpp"
#include "progression/ProfileValue.hpp"

using namespace dashra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (SetLogQuiet(true), true);
  (void)quiet;
  const std::string xml(fuzz::Text(data, size));
  GetCountryPlayer reader;
  const std::optional<std::string> code = reader.ReadAnswer(xml);
  if (!code) return 0;
  if (code->empty() || !reader.countryFound) std::abort();

  fuzz::ProfileGame game("a1b2c3d4e5f6");
  SaveLoadData::khoaBiMat = game.DeviceKey();
  ProfileValue::Write(ProfileKeys::codeCountry, *code);
  bool kept = true;
  for (char c : *code) kept = kept && SaveLoadData::IndexInAlphabet(c) >= 0;
  if (ProfileValue::Read(ProfileKeys::codeCountry) != (kept ? *code : std::string())) std::abort();
  return 0;
}
