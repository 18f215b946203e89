#pragma once
// A two-state tile of a list (the hero screen's characters and boards): a tap sends its code to
// the page and shows the front look (the chosen one); the page puts the others back to the
// origin look.

#include <functional>
#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/Math.hpp"

namespace dashra {

class Image;

class ChangeImageClick : public ComponentOf<ChangeImageClick> {
 public:
  std::string codeObject;
  Image* face = nullptr;  // the tile's own picture, tinted by the look
  Color frontColor{1, 0.86f, 0.25f, 1}, originColor = Color::White();
  std::function<void(const std::string&)> onClick;  // the page's answer, with codeObject

  void ButtonClick();
  void OpenImageFront();
  void CloseImageFront();
  bool IsFront() const { return front_; }

 private:
  bool front_ = false;
};

}  // namespace dashra
