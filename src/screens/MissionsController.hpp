#pragma once
// The missions box: the day's collection target (so many tokens of one item for a reward), as the
// score server sends it. Shown with the item's picture and the count to collect, the reward's
// picture and amount; taken, shown as current, or abandoned for a fresh query (DailyOfferBox).

#include <string>

#include "screens/DailyOfferBox.hpp"

namespace dashra {

class MissionsController : public ComponentOf<MissionsController, DailyOfferBox> {
 public:
  Image *iconRequire = nullptr, *iconResult = nullptr;
  Text *numRequire = nullptr, *numResult = nullptr;  // "x" and the record's count, amount

  void SetValueContent(const std::string& dataString) override;
  void GetValueMissions() { StartQuery(); }
  void GetNewMissions() { TakeOffer(); }

 protected:
  const Record& Kind() const override;
  bool Usable(const std::string& record) const override;
};

}  // namespace dashra
