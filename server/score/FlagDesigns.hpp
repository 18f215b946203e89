#pragma once
// How each country's flag is drawn, simplified to what reads at a few dozen pixels. A design is
// a list of steps separated by " | ", each painting over the ones before it. Colours are names of
// the palette in FlagPictures.cpp or "#rrggbb"; lengths are fractions of the flag's width (u, x)
// and height (v, y, radii, thicknesses):
//
//   h C1 C2 ...            equal horizontal bands, top to bottom
//   v C1 C2 ...            equal vertical bands, hoist to fly
//   rect C u0 v0 u1 v1     a rectangle
//   disc C u v r           a disc; halfdisc and lowdisc paint only its upper or lower half
//   star C u v r           a five-pointed star, point up; hexagram C u v r a six-pointed one
//   diamond C u v ru rv    a rhombus
//   plus C t [len]         a centred upright cross of thickness t (arms of length len)
//   nordic C t             a cross shifted to the hoist
//   saltire C t            a diagonal cross
//   diag C t, diagr C t    a band from the lower hoist corner up to the fly (diag) or from the
//                          upper hoist corner down (diagr)
//   lowerright C           the half below the diag line; lowerleft C the half below the diagr line
//   tri C d, trir C d      a triangle on the hoist (trir: on the fly) reaching d of the width
//   union u1 v1            the union flag drawn into the rectangle from the top hoist corner

#include <string_view>
#include <utility>
#include <vector>

namespace dashra::score {

// Country code and design, for every ISO 3166 country code (and Kosovo's XK) and for the codes
// the game derives from a system language that are not country codes.
const std::vector<std::pair<std::string_view, std::string_view>>& FlagDesigns();

// The design of the neutral flag.
extern const std::string_view neutralFlagCode;

}  // namespace dashra::score
