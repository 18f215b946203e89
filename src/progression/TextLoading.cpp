/*
 * Repeats a self-scheduling step that redraws the label with its next number of dots.
 */
#include "progression/TextLoading.hpp"

#include "core/Modules.hpp"
#include "platform/engine/Text.hpp"
#include "screens/AllLanguages.hpp"

namespace dashra {

void TextLoading::CallStart() {
  baseText_ = AllLanguages::Get("topLoading", Modules::indexLanguage);
  // Drops a pending step, so calling this again does not leave two chains running.
  CancelInvoke("Step");
  dots_ = 0;
  Invoke("Step", 0.25f, [this] { Step(); });
}

void TextLoading::Step() {
  dots_ = (dots_ + 1) % 4;
  if (textLoading) textLoading->text = baseText_ + std::string(dots_, '.');
  Invoke("Step", 1.0f, [this] { Step(); });
}

}  // namespace dashra
