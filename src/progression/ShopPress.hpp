#pragma once
// What every BUY button of the shop does first when pressed: its row's note is set in the bold
// font of the player's language (for a refusal it may show), the click sounds, and the price the
// row shows is read back (the figure the player saw is the one charged).

namespace dashra {

class Text;

// The price shown in `cost`, in coins.
int PressShopButton(Text* note, const Text& cost);

}  // namespace dashra
