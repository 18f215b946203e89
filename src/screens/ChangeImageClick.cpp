/*
 * Switches a tile between its two looks and reports taps.
 */
#include "screens/ChangeImageClick.hpp"

#include "platform/engine/Image.hpp"

namespace dashra {

void ChangeImageClick::ButtonClick() {
  // The page answers first, so it can reset every tile and this one still ends in front.
  if (onClick) onClick(codeObject);
  OpenImageFront();
}

void ChangeImageClick::OpenImageFront() {
  front_ = true;
  if (face) face->color = frontColor;
}

void ChangeImageClick::CloseImageFront() {
  front_ = false;
  if (face) face->color = originColor;
}

}  // namespace dashra
