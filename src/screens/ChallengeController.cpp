/*
 * Fits the day's word challenge into the shared offer flow of DailyOfferBox. The base class
 * fetches, takes and drops the record through the pointers given here, while this class checks a
 * record and shows its word.
 */
#include "screens/ChallengeController.hpp"

#include "core/Modules.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/Text.hpp"
#include "progression/DailyRecords.hpp"

namespace dashra {

const DailyOfferBox::Record& ChallengeController::Kind() const {
  // Filled by position: use, offered and old are all string pointers, so swapping two would still
  // compile.
  static const Record kind{ScoreProtocol::tableChallenge,
                           &Modules::linkGetChallenge,
                           &Modules::dataChallengeUse,
                           &Modules::dataChallengeNew,
                           &Modules::dataChallengeOld,
                           &Modules::newChallenge,
                           &Modules::autoGetChallenge,
                           &Modules::SaveDataChallenge,
                           &Modules::setValueChallenge,
                           &Modules::ResetChallenge,
                           "menuChallenge",
                           "menuTitleChallenge",
                           "menuNoteChallenge",
                           "menuNoChallenge"};
  return kind;
}

bool ChallengeController::Usable(const std::string& record) const {
  return DailyRecords::ChallengeUsable(record);
}

void ChallengeController::SetValueContent(const std::string& dataString) {
  const std::vector<std::string> f = DailyRecords::Fields(dataString);
  // A record in use arrives here without passing Usable, so the count check keeps f[2] in range.
  if (textValueText && f.size() == DailyRecords::challengeFields) textValueText->text = f[2];
}

}  // namespace dashra
