// QorSysTest.cpp - language abbreviation from the environment and the names
// of resource libraries.
#include "QorSys.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

namespace {

/// Sets (or, for null, unsets) an environment variable; restores it at exit.
class EnvGuard {
public:
  EnvGuard(const char* name, const char* value) : mName(name)
  {
    if (const char* old = std::getenv(name))
      mSaved = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~EnvGuard() { mSaved ? setenv(mName, mSaved->c_str(), 1) : unsetenv(mName); }
  EnvGuard(const EnvGuard&) = delete;
  EnvGuard& operator=(const EnvGuard&) = delete;

private:
  const char* mName;
  std::optional<std::string> mSaved;
};

struct LangCase {
  const char* name;
  const char* lcAll;
  const char* lcMessages;
  const char* lang;
  const char* want;
};

// Shows the case name, not the bytes, in test listings.
void PrintTo(const LangCase& c, std::ostream* os)
{
  *os << c.name;
}

const LangCase kLangCases[] = {
    {"nothingSet", nullptr, nullptr, nullptr, "enu"},
    {"langOnly", nullptr, nullptr, "de_DE.UTF-8", "deu"},
    {"bareLanguage", nullptr, nullptr, "fr", "fra"},
    {"withModifier", nullptr, nullptr, "it_IT@euro", "ita"},
    {"messagesOverLang", nullptr, "nl_NL.UTF-8", "de_DE.UTF-8", "nld"},
    {"allOverMessages", "es_ES.UTF-8", "nl_NL.UTF-8", "de_DE.UTF-8", "esp"},
    {"emptyAllIsUnset", "", nullptr, "ja_JP.UTF-8", "jpn"},
    {"cLocale", nullptr, nullptr, "C.UTF-8", "enu"},
    {"unmappedLanguage", nullptr, nullptr, "eo", "enu"},
    // The first variable set decides, even when its language has no table.
    {"unmappedAllWins", "xx_YY", nullptr, "de_DE", "enu"},
};

class QorSysLang : public ::testing::TestWithParam<LangCase> {};

TEST_P(QorSysLang, FollowsLocaleVariables)
{
  const LangCase& c = GetParam();
  EnvGuard all("LC_ALL", c.lcAll);
  EnvGuard messages("LC_MESSAGES", c.lcMessages);
  EnvGuard lang("LANG", c.lang);
  EXPECT_EQ(QorSys::getLangAbbrev(), c.want);
  char buffer[4] = "xxx";
  QorSys::getLangAbbrev(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, c.want);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorSysLang, ::testing::ValuesIn(kLangCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorSys, LangAbbrevIsCutToASmallBuffer)
{
  EnvGuard all("LC_ALL", "de_DE");
  char buffer[3] = "xx";
  QorSys::getLangAbbrev(buffer, sizeof buffer);
  EXPECT_STREQ(buffer, "de");
  QorSys::getLangAbbrev(buffer, 0); // must not write
  EXPECT_STREQ(buffer, "de");
}

TEST(QorSys, ResourceNamesDifferByModuleAndLanguage)
{
  std::set<std::string> names;
  for (const char* module : {"QorCore40", "QorVerbix40", "QorEdifex40"})
    for (const char* lang : {"enu", "deu", "fra"})
      names.insert(QorSys::generateResourceDllName(module, lang));
  EXPECT_EQ(names.size(), 9u);
  EXPECT_FALSE(names.contains(""));
  EXPECT_EQ(QorSys::generateResourceDllName("QorCore40", "enu"), "QorCore40/enu.txt");
}

TEST(QorSys, LanguageCaseNamesTheSameFile)
{
  // A registry value "ENU" must find the same table as the kit's "enu".
  EXPECT_EQ(QorSys::generateResourceDllName("QorCore40", "ENU"),
            QorSys::generateResourceDllName("QorCore40", "enu"));
}

struct NameCase {
  const char* name;
  const char* module;
  const char* lang;
  std::size_t bufferSize;
  const char* want; // "" when refused
};

void PrintTo(const NameCase& c, std::ostream* os)
{
  *os << c.name;
}

const NameCase kNameCases[] = {
    {"typical", "QorCore40", "deu", 260, "QorCore40/deu.txt"},
    {"exactFit", "Ab", "enu", 11, "Ab/enu.txt"},
    {"oneShort", "Ab", "enu", 10, ""},
    {"emptyModule", "", "enu", 260, ""},
    {"slashInModule", "a/b", "enu", 260, ""},
    {"backslashInModule", "a\\b", "enu", 260, ""},
    {"dotDot", "..", "enu", 260, ""},
    {"emptyLanguage", "QorCore40", "", 260, ""},
    {"digitInLanguage", "QorCore40", "en1", 260, ""},
    {"pathInLanguage", "QorCore40", "../x", 260, ""},
    {"longLanguage", "QorCore40", "abcdefghi", 260, ""},
};

class QorSysResourceName : public ::testing::TestWithParam<NameCase> {};

TEST_P(QorSysResourceName, BufferAndTextAgree)
{
  const NameCase& c = GetParam();
  char buffer[260] = "stale";
  const bool ok = QorSys::generateResourceDllName(c.module, c.lang, buffer, c.bufferSize);
  EXPECT_EQ(ok, *c.want != '\0');
  EXPECT_STREQ(buffer, c.want);
  if (c.bufferSize == 260) {
    EXPECT_EQ(QorSys::generateResourceDllName(std::string_view(c.module), c.lang), c.want);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, QorSysResourceName, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorSys, NullArgumentsAreRefused)
{
  char buffer[16] = "stale";
  EXPECT_FALSE(QorSys::generateResourceDllName(nullptr, "enu", buffer, sizeof buffer));
  EXPECT_STREQ(buffer, "");
  EXPECT_FALSE(QorSys::generateResourceDllName("QorCore40", nullptr, buffer, sizeof buffer));
  EXPECT_FALSE(QorSys::generateResourceDllName("QorCore40", "enu", nullptr, 16));
}

} // namespace
