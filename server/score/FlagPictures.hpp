#pragma once
// Small PNG pictures of country flags, drawn from the designs of FlagDesigns, served at the
// addresses the world board gives. Every design is checked at start; each picture is drawn the
// first time it is asked for and kept. A country without a design gets the neutral flag ("Null",
// also the flag of players without a country), so that every board line points at a picture.

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace dashra::score {

class FlagPictures {
 public:
  static constexpr int width = 96;
  static constexpr int height = 64;

  // Checks every design. False, with the code and the problem in `error`, when one is wrong.
  bool Check(std::string& error);

  // The PNG file of a country code; nullptr when the code has no design. Safe from any thread.
  const std::string* Find(std::string_view code) const;
  // The code whose picture a board line shows for a player's country: the code itself when it
  // has a design, else the neutral flag's.
  std::string_view PictureCode(std::string_view country) const;

  // Draws one design into width x height RGB pixels, or only checks it when `pixels` is null.
  // False, with the problem in `error`, when the design is not one.
  static bool Render(std::string_view design, std::vector<unsigned char>* pixels, std::string& error);

 private:
  struct Picture {
    explicit Picture(std::string_view design) : design(design) {}
    std::string_view design;
    std::once_flag drawn;
    std::string png;
  };
  // Filled by Check only; Find draws into an entry once.
  mutable std::map<std::string, Picture, std::less<>> pictures_;
};

}  // namespace dashra::score
