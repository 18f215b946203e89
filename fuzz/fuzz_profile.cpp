// Stored profile values through the verified read and the profile load. Each input line is
// "KEY\tVALUE": a protected entry written with its correctly enciphered twin, as the game writes
// it, so that the values reach the game; a KEY starting with '#' is a direct integer entry instead
// (SaveTotalUseGame, SaveVersionCode, the timers' stamps).

#include <charconv>

#include "FuzzInput.hpp"
#include "ProfileGame.hpp"

using namespace dashra;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ProfileGame game("a1b2c3d4e5f6");
  std::vector<std::pair<std::string, std::string>> protectedEntries;
  std::string_view text = fuzz::Text(data, size);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) continue;
    const std::string key(line.substr(0, tab)), value(line.substr(tab + 1));
    if (key.size() > 1 && key[0] == '#') {
      int number = 0;
      std::from_chars(value.data(), value.data() + value.size(), number);
      game.store.SetInt(key.substr(1), number);
    } else {
      game.store.SetString(key, value);
      game.store.SetString(key + "mh", SaveLoadData::MaHoaVigenere(value, game.DeviceKey()));
      protectedEntries.emplace_back(key, value);
    }
  }
  game.store.Save();

  // The verified read gives back every value of the cipher's alphabet, and "" for any other.
  SaveLoadData::khoaBiMat = game.DeviceKey();
  for (const auto& [key, value] : protectedEntries) {
    // Skips a key a later line wrote again, or whose twin a later line wrote.
    if (game.store.GetString(key) != value ||
        game.store.GetString(key + "mh") != SaveLoadData::MaHoaVigenere(value, game.DeviceKey()))
      continue;
    bool inAlphabet = !value.empty();
    for (char c : value) inAlphabet = inAlphabet && SaveLoadData::IndexInAlphabet(c) >= 0;
    if (SaveLoadData::LoadData(key, true) != (inAlphabet ? value : std::string())) std::abort();
  }
  SaveLoadData::khoaBiMat = GameServices::cipherInitialKey;
  game.Launch();
  return 0;
}
