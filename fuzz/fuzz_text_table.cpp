// The text table (content/text/texts.json) through its loader.

#include "FuzzInput.hpp"
#include "screens/AllLanguages.hpp"

// Loads the input as the text table, then looks up one key in each language, so that lookups also
// run after a load that reported errors.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static dashra::fuzz::InputFile file;
  std::vector<std::string> errors;
  dashra::AllLanguages::Load(file.Write(dashra::fuzz::Text(data, size)), errors);
  for (int language = 0; language < dashra::AllLanguages::languageCount; ++language)
    (void)dashra::AllLanguages::Get("topNoName", language);
  return 0;
}
