// Recordings (--replay): any text is refused or read; what is read is written back and reads the
// same again, byte for byte (texts that are not UTF-8 included).

#include "FuzzInput.hpp"
#include "app/RunRecording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  std::optional<dashra::RunRecording> recording =
      dashra::RunRecording::Parse(std::string(dashra::fuzz::Text(data, size)), error);
  if (!recording) return 0;
  const std::string text = recording->ToText();
  std::optional<dashra::RunRecording> again = dashra::RunRecording::Parse(text, error);
  if (!again || again->ToText() != text) std::abort();
  return 0;
}
