#pragma once

namespace dashra {

// Load state of one kind of advert. `Created` is declared and never entered.
enum class AdsState : int { None = 0, Created = 1, Loading = 2, Loaded = 3, Error = 4 };

}  // namespace dashra
