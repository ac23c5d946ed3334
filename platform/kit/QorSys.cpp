// QorSys.cpp - language abbreviation and resource-library names.
#include "QorSys.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

namespace {

constexpr std::string_view kDefaultLang = "enu";

// ISO 639-1 language of a locale name to the three-letter abbreviations that
// name the translated resource tables.
constexpr std::pair<std::string_view, std::string_view> kLangAbbrevs[] = {
    {"cs", "csy"}, {"da", "dan"}, {"de", "deu"}, {"en", "enu"}, {"es", "esp"}, {"fi", "fin"},
    {"fr", "fra"}, {"hu", "hun"}, {"it", "ita"}, {"ja", "jpn"}, {"ko", "kor"}, {"nl", "nld"},
    {"pl", "plk"}, {"ru", "rus"}, {"sv", "sve"}, {"tr", "trk"},
};

// POSIX order: LC_ALL overrides LC_MESSAGES, which overrides LANG.
std::string_view userLocale()
{
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(var);
    if (value && *value)
      return value;
  }
  return {};
}

bool isAsciiLetter(char c)
{
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char asciiLower(char c)
{
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::string QorSys::getLangAbbrev()
{
  // "de_DE.UTF-8@euro": the language is what comes before territory, codeset
  // and modifier.
  const std::string_view locale = userLocale();
  const std::string_view language = locale.substr(0, locale.find_first_of("_.@"));
  for (const auto& [iso, abbrev] : kLangAbbrevs)
    if (iso == language)
      return std::string(abbrev);
  return std::string(kDefaultLang);
}

void QorSys::getLangAbbrev(char* buffer, std::size_t bufferSize)
{
  if (!buffer || bufferSize == 0)
    return;
  const std::string abbrev = getLangAbbrev();
  const std::size_t n = std::min(abbrev.size(), bufferSize - 1);
  std::memcpy(buffer, abbrev.data(), n);
  buffer[n] = '\0';
}

// A module's resource library in a language is the table "<name>/<lang>.txt"
// (language in lower case) under the texts folder of the resources, e.g.
// "QorCore40/enu.txt"; QorTexts40 looks the tables up by these names.
std::string QorSys::generateResourceDllName(std::string_view name, std::string_view langAbbrev)
{
  const bool nameOk = !name.empty() && name != "." && name != ".." &&
                      name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
  const bool langOk = !langAbbrev.empty() && langAbbrev.size() <= 8 &&
                      std::all_of(langAbbrev.begin(), langAbbrev.end(), isAsciiLetter);
  if (!nameOk || !langOk)
    return {};
  std::string result(name);
  result += '/';
  std::transform(langAbbrev.begin(), langAbbrev.end(), std::back_inserter(result), asciiLower);
  result += ".txt";
  return result;
}

bool QorSys::generateResourceDllName(const char* name, const char* langAbbrev, char* buffer,
                                     std::size_t bufferSize)
{
  if (!buffer || bufferSize == 0)
    return false;
  buffer[0] = '\0';
  if (!name || !langAbbrev)
    return false;
  const std::string result = generateResourceDllName(std::string_view(name), langAbbrev);
  if (result.empty() || result.size() >= bufferSize)
    return false;
  std::memcpy(buffer, result.c_str(), result.size() + 1);
  return true;
}
