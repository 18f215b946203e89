#pragma once
// The animated "Loading..." label: the localized word followed by 0 to 3 dots, one more each second.

#include <string>

#include "platform/engine/Component.hpp"

namespace dashra {

class Text;

class TextLoading : public ComponentOf<TextLoading> {
 public:
  Text* textLoading = nullptr;

  void CallStart();
  void RemapReferences(const CloneMap& map) override { textLoading = map.Remap(textLoading); }

 private:
  void Step();
  std::string baseText_;
  int dots_ = 0;
};

}  // namespace dashra
