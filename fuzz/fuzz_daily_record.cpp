// The day's mission and challenge records as the game takes them: the first line a mission, the
// rest a challenge. A record the checks accept is taken as the offer box takes it (stored, parsed
// into the hub), read back from the profile, collected to the end and paid; any record, accepted
// or not, parses into the hub without a crash (the profile may hold one written long ago).

#include "FuzzInput.hpp"
#include "ProfileGame.hpp"
#include "progression/DailyRecords.hpp"
#include "progression/ProfileKeys.hpp"
#include "progression/ProfileValue.hpp"

using namespace dashra;

namespace {

// What the profile reads back of a stored text: the text when every byte is one the cipher keeps.
std::string Kept(const std::string& text) {
  for (char c : text)
    if (SaveLoadData::IndexInAlphabet(c) < 0) return "";
  return text;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += part;
  return text;
}

void Mission(const std::string& record) {
  Modules::dataMissionsUse = record;
  Modules::setValueMissions();  // whatever the profile held
  if (!DailyRecords::MissionUsable(record)) return;
  Modules::newMissions = true;
  Modules::SaveDataMissions();
  Modules::ResetMissions();
  if (Modules::indexItemMissions < 0 ||
      Modules::indexItemMissions >= static_cast<int>(Modules::listMissions.size()) ||
      Modules::totalItemMissions < 0 || Modules::indexBonusMissions < 0 ||
      Modules::indexBonusMissions >= DailyRecords::rewardKinds || Modules::totalBonusMissions < 0)
    std::abort();
  Modules::dataMissionsUse.clear();
  ProfileValue::Load(ProfileKeys::missions);
  if (Modules::dataMissionsUse != Kept(record)) std::abort();
  Modules::dataMissionsUse = record;

  // A few tokens, or all of them when they are few.
  const int tokens = Modules::totalItemMissions <= 64 ? Modules::totalItemMissions : 3;
  for (int i = 0; i < tokens; ++i) Modules::CollectMissions();
  const bool completed = tokens > 0 && tokens == Modules::totalItemMissions;
  if (completed !=
      (Modules::dataMissionsUse.empty() && !Modules::newMissions && Modules::dataMissionsOld == record))
    std::abort();
  if (!completed && tokens > 0) {
    Modules::runItemMissions = 0;
    ProfileValue::Load(ProfileKeys::missionProgress);
    if (Modules::runItemMissions != tokens) std::abort();
  }
}

void Challenge(const std::string& record) {
  Modules::dataChallengeUse = record;
  Modules::setValueChallenge();  // whatever the profile held
  if (!DailyRecords::ChallengeUsable(record)) return;
  Modules::newChallenge = true;
  Modules::SaveDataChallenge();
  Modules::ResetChallenge();
  const std::vector<std::string> fields = DailyRecords::Fields(record);
  auto [a, b] = DailyRecords::RewardRange(fields[4]);
  if (Joined(Modules::listTextRequire) != fields[2] || Modules::listTextRequire.empty() ||
      Modules::totalBonusChallenge < a ||
      (Modules::totalBonusChallenge >= b && Modules::totalBonusChallenge != a))
    std::abort();
  Modules::dataChallengeUse.clear();
  ProfileValue::Load(ProfileKeys::challenge);
  if (Modules::dataChallengeUse != Kept(record)) std::abort();
  Modules::dataChallengeUse = record;

  // Every letter but the last, the progress stored and read back; then the last one.
  const std::vector<std::string> letters = Modules::listTextRequire;
  for (std::size_t i = 0; i + 1 < letters.size(); ++i)
    Modules::CollectChallenge(letters[i], static_cast<int>(i));
  const std::vector<std::string> collected = Modules::listTextColect;
  if (collected.size() + 1 != letters.size()) std::abort();
  if (!collected.empty() && Kept(Joined(collected)) == Joined(collected)) {
    Modules::listTextColect.clear();
    ProfileValue::Load(ProfileKeys::textChallenge);
    if (Modules::listTextColect != collected) std::abort();
  }
  Modules::listTextColect = collected;
  Modules::CollectChallenge(letters.back(), static_cast<int>(letters.size()) - 1);
  if (!Modules::dataChallengeUse.empty() || Modules::newChallenge || Modules::dataChallengeOld != record)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ProfileGame game("a1b2c3d4e5f6");
  Modules::listMissions.assign(5, ListMissionsClass{});  // the shipped catalogue's entries
  SaveLoadData::khoaBiMat = game.DeviceKey();
  const std::string_view text = fuzz::Text(data, size);
  const std::size_t end = std::min(text.find('\n'), text.size());
  Mission(std::string(text.substr(0, end)));
  Challenge(std::string(text.substr(std::min(end + 1, text.size()))));
  return 0;
}
