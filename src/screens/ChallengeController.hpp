#pragma once
// The challenge box: the day's word, whose letters appear one at a time on the track, for a reward
// drawn from a range, as the score server sends it. Taken, shown as current, or abandoned for a
// fresh query (DailyOfferBox).

#include <string>

#include "screens/DailyOfferBox.hpp"

namespace dashra {

class ChallengeController : public ComponentOf<ChallengeController, DailyOfferBox> {
 public:
  Text* textValueText = nullptr;  // the word

  void SetValueContent(const std::string& dataString) override;
  void GetValueChallenge() { StartQuery(); }
  void GetNewChallenge() { TakeOffer(); }

 protected:
  const Record& Kind() const override;
  bool Usable(const std::string& record) const override;
};

}  // namespace dashra
