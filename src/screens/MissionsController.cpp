/*
 * Fills in what the shared offer box leaves open for missions: which table, stored strings, flags
 * and captions it works with, which records it accepts, and how a record is drawn. Kind and Usable
 * answer the base class's questions, and SetValueContent turns one record into two pictures and
 * two counts.
 */
#include "screens/MissionsController.hpp"

#include "core/Modules.hpp"
#include "online/ScoreProtocol.hpp"
#include "platform/engine/Image.hpp"
#include "platform/engine/Text.hpp"
#include "progression/DailyRecords.hpp"

namespace dashra {

namespace {

template <class Entry>
const Entry* At(const std::vector<Entry>& list, int index) {
  // The size is cast to int so that a negative index, compared as signed, fails the first test
  // instead of wrapping to a huge position.
  return index >= 0 && index < static_cast<int>(list.size()) ? &list[index] : nullptr;
}

}  // namespace

const DailyOfferBox::Record& MissionsController::Kind() const {
  // Built once, on the first call, and returned by reference. The entries are matched by position,
  // so their order must follow the fields of Record.
  static const Record kind{ScoreProtocol::tableMissions,
                           &Modules::linkGetMissions,
                           &Modules::dataMissionsUse,
                           &Modules::dataMissionsNew,
                           &Modules::dataMissionsOld,
                           &Modules::newMissions,
                           &Modules::autoGetMissions,
                           &Modules::SaveDataMissions,
                           &Modules::setValueMissions,
                           &Modules::ResetMissions,
                           "menuMissions",
                           "menuTitleMissions",
                           "menuNoteMissions",
                           "menuNoMissions"};
  return kind;
}

bool MissionsController::Usable(const std::string& record) const {
  return DailyRecords::MissionUsable(record);
}

void MissionsController::SetValueContent(const std::string& dataString) {
  const std::vector<std::string> f = DailyRecords::Fields(dataString);
  // Fields 2 to 5 are read below without further checks. A record of another length leaves the box
  // as it was.
  if (f.size() != DailyRecords::missionFields) return;
  // The counts are shown as the server wrote them.
  if (iconRequire)
    if (const ListMissionsClass* item = At(Modules::listMissions, Modules::IntParseFast(f[2])))
      iconRequire->sprite = item->icon;
  if (numRequire) numRequire->text = "x" + f[3];
  if (iconResult)
    if (const std::string* icon = At(Modules::listIconBonus, Modules::IntParseFast(f[4])))
      iconResult->sprite = *icon;
  if (numResult) numResult->text = "x" + f[5];
}

}  // namespace dashra
