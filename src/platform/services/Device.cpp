/*
 * Builds a Device from four sources: an identifier file, the locale variables, the settings and a
 * clock. Open gathers them and the Device then only holds the results. The identifier is read if
 * the file has one and otherwise made from random bytes and saved, with care for a second process
 * doing the same. Language names come from one table, which serves both the lookup and the list of
 * names.
 */
#include "platform/services/Device.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>

#include "platform/engine/Log.hpp"
#include "platform/services/FileUtil.hpp"

namespace dashra {

namespace {

constexpr const char* logOrigin = "device";
// Each byte becomes two hexadecimal digits, so 16 bytes give 32 characters.
constexpr std::size_t identifierBytes = 16;

// Locale language codes (ISO 639-1, plus the older and three-letter forms glibc still accepts)
// to the language names of the localization table.
const std::map<std::string, std::string>& LanguageCodes() {
  // Keys must be lower case, because LanguageOfLocale lowers its input before the lookup. Several
  // codes may share one name.
  static const std::map<std::string, std::string> codes = {
      {"af", "Afrikaans"},      {"ar", "Arabic"},         {"eu", "Basque"},         {"be", "Belarusian"},
      {"bg", "Bulgarian"},      {"ca", "Catalan"},        {"zh", "Chinese"},        {"cs", "Czech"},
      {"da", "Danish"},         {"nl", "Dutch"},          {"en", "English"},        {"et", "Estonian"},
      {"fo", "Faroese"},        {"fi", "Finnish"},        {"fr", "French"},         {"de", "German"},
      {"el", "Greek"},          {"he", "Hebrew"},         {"iw", "Hebrew"},         {"hu", "Hungarian"},
      {"is", "Icelandic"},      {"id", "Indonesian"},     {"in", "Indonesian"},     {"it", "Italian"},
      {"ja", "Japanese"},       {"ko", "Korean"},         {"lv", "Latvian"},        {"lt", "Lithuanian"},
      {"no", "Norwegian"},      {"nb", "Norwegian"},      {"nn", "Norwegian"},      {"pl", "Polish"},
      {"pt", "Portuguese"},     {"ro", "Romanian"},       {"ru", "Russian"},        {"sh", "Serbo-Croatian"},
      {"sr", "Serbo-Croatian"}, {"hr", "Serbo-Croatian"}, {"bs", "Serbo-Croatian"}, {"sk", "Slovak"},
      {"sl", "Slovenian"},      {"es", "Spanish"},        {"sv", "Swedish"},        {"th", "Thai"},
      {"tr", "Turkish"},        {"uk", "Ukrainian"},      {"vi", "Vietnamese"},
  };
  return codes;
}

// Reads on until the array is full, as one read may return less. A partly filled array counts as
// failure, and the caller then overwrites all of it.
bool ReadRandomBytes(std::array<unsigned char, identifierBytes>& bytes) {
  int fd = ::open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t got = 0;
  while (got < bytes.size()) {
    ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
  }
  ::close(fd);
  return got == bytes.size();
}

// Gives "ab" for " ab \r\n": the cut at the line feed leaves " ab \r", and the blanks, carriage
// return included, are trimmed. A blank first line gives an empty string, even if later lines have
// text.
std::string FirstLineTrimmed(const std::string& content) {
  std::string line = content.substr(0, content.find('\n'));
  const char* blanks = " \t\r\v\f";
  std::size_t first = line.find_first_not_of(blanks);
  if (first == std::string::npos) return {};
  return line.substr(first, line.find_last_not_of(blanks) - first + 1);
}

}  // namespace

// A Device keeps only a pointer to its clock, so this one lives for the whole process; any clock
// passed in instead must outlive the Device.
const Clock& Device::DefaultClock() {
  static const SystemClock clock;
  return clock;
}

Device Device::Open(const std::string& identifierFile, const Settings& settings,
                    const Environment& environment, const Clock& clock) {
  std::optional<GeoLocation> location;
  if (settings.GetFlag("locationEnabled"))
    location = GeoLocation{settings.GetNumber("locationLatitude"), settings.GetNumber("locationLongitude")};
  return Device(LoadOrCreateIdentifier(identifierFile), SystemLanguageFrom(environment), clock, location);
}

Device Device::Open(const ProfilePaths& paths, const Settings& settings, const Environment& environment,
                    const Clock& clock) {
  return Open(paths.DeviceIdFile(), settings, environment, clock);
}

std::string Device::NewIdentifier() {
  std::array<unsigned char, identifierBytes> bytes{};
  if (!ReadRandomBytes(bytes)) {
    std::random_device source;
    for (unsigned char& b : bytes) b = static_cast<unsigned char>(source());
  }
  static const char digits[] = "0123456789abcdef";
  std::string identifier;
  for (unsigned char b : bytes) {
    // High half first, so the byte 0x3f becomes "3f".
    identifier += digits[b >> 4];
    identifier += digits[b & 0xf];
  }
  return identifier;
}

std::string Device::LoadOrCreateIdentifier(const std::string& file) {
  std::optional<std::string> content = ReadSmallFile(file, 4096, nullptr);
  if (content) {
    std::string identifier = FirstLineTrimmed(*content);
    if (!identifier.empty()) return identifier;
  }
  // True when something is at the path but gave no usable identifier; it may then be overwritten.
  // False makes the write refuse an existing target, so a file created by another process in the
  // meantime survives.
  const bool replace = PathExists(file);
  std::string identifier = NewIdentifier();
  std::string error;
  // The file is written only if its folder exists or could be made, and error holds the message of
  // whichever step failed.
  bool saved = EnsureDirectory(ParentDirectory(file), &error) &&
               WriteFileAtomically(file, identifier + "\n", replace, &error);
  if (!saved && !replace) {
    // Another process of the same profile may have created it first: theirs is the one to keep.
    content = ReadSmallFile(file, 4096, nullptr);
    if (content) {
      std::string theirs = FirstLineTrimmed(*content);
      if (!theirs.empty()) return theirs;
    }
  }
  if (!saved)
    LogError(logOrigin,
             "cannot save the device identifier (" + error +
                 "); a new one is used for this launch only, so the profile will not verify next launch");
  return identifier;
}

// The first non-empty variable decides even if its language is not known: LC_ALL=C with LANG=de_DE
// gives "Unknown", not "German".
std::string Device::SystemLanguageFrom(const Environment& environment) {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    std::string value = environment.GetOrEmpty(variable);
    if (!value.empty()) return LanguageOfLocale(value);
  }
  return unknownLanguage;
}

// Cuts at the first separator and lowers ASCII letters only, independent of the process locale:
// "pt_BR.UTF-8" becomes "pt", and "C" becomes "c", which the table does not hold.
std::string Device::LanguageOfLocale(const std::string& locale) {
  // language[_territory][.codeset][@modifier]
  std::string language = locale.substr(0, locale.find_first_of("_.@"));
  for (char& c : language)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  auto it = LanguageCodes().find(language);
  return it == LanguageCodes().end() ? std::string(unknownLanguage) : it->second;
}

// Built once, on first use. The table is ordered by code, so names are sorted afterwards, and
// codes that share a name, such as "he" and "iw", add it once.
const std::vector<std::string>& Device::LanguageNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& [code, name] : LanguageCodes())
      if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
    std::sort(list.begin(), list.end());
    return list;
  }();
  return names;
}

}  // namespace dashra
