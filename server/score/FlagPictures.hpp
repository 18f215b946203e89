#pragma once
// Small PNG pictures of country flags, drawn at start from the designs of FlagDesigns, served at
// the addresses the world board gives. A code without a design (and "Null", for players without a
// country) gets the neutral flag, so that every board line points at a picture.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dashra::score {

class FlagPictures {
 public:
  static constexpr int width = 96;
  static constexpr int height = 64;

  // Draws every design. False, with the code and the problem in `error`, when a design is wrong.
  bool Draw(std::string& error);

  // The PNG file of a country code; nullptr when the code has no design.
  const std::string* Find(std::string_view code) const;
  // The code whose picture a board line shows for a player's country: the code itself when it
  // has a design, else the neutral flag's.
  std::string_view PictureCode(std::string_view country) const;

  // Draws one design into width x height RGB pixels. False, with the problem in `error`, when the
  // design is not one.
  static bool Render(std::string_view design, std::vector<unsigned char>& pixels, std::string& error);

 private:
  std::map<std::string, std::string, std::less<>> pictures_;
};

}  // namespace dashra::score
