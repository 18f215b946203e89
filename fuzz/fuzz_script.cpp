// Input scripts (--script): any text is events in frame order or a refusal naming its line.

#include "FuzzInput.hpp"
#include "app/InputScript.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto events = dashra::InputScript::Parse(std::string(dashra::fuzz::Text(data, size)), 480, 800, error);
  if (!events) {
    if (error.rfind("line ", 0) != 0) std::abort();
    return 0;
  }
  for (std::size_t i = 0; i < events->size(); ++i)
    if ((*events)[i].frame < 0 || (i > 0 && (*events)[i].frame < (*events)[i - 1].frame)) std::abort();
  return 0;
}
