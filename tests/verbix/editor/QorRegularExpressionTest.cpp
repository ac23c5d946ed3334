// QorRegularExpressionTest.cpp - the scripting kind of regular expression on
// PCRE2: its options, the matches kept with their positions, and
// replacement with "$" references.
#include <gtest/gtest.h>

#include "QorRegularExpression.h"

namespace {

// Checks pattern search and replacement through one expression object that holds the pattern, the
// two options and the matches of the last search. Tables of cases drive the search and the
// replacement, and separate tests cover the defaults, a faulty pattern and indices out of range.
// The order of calls matters: execute fills the matches, and a later call to test drops them, so
// they have to be read in between.
struct SearchCase {
  const char* name;
  const char* pattern;
  bool global;
  bool ignoreCase;
  const char* text;
  std::vector<std::string> values;
  std::vector<int> firstIndices;
  std::vector<int> lengths;
};

class RegularExpressionSearchTest : public ::testing::TestWithParam<SearchCase> {};

TEST_P(RegularExpressionSearchTest, KeepsTheMatchesWithTheirPlaces)
{
  const SearchCase& c = GetParam();
  QorRegularExpression expression(c.pattern);
  expression.setGlobal(c.global);
  expression.setIgnoreCase(c.ignoreCase);
  // True means that the search could run, not that it found something: the case "NoMatch" passes
  // here with no matches at all.
  ASSERT_TRUE(expression.execute(c.text));
  // Stops the test when the counts differ, as the loop below uses the match index on the expected
  // lists too.
  ASSERT_EQ(expression.matchCount(), static_cast<int>(c.values.size()));
  for (int i = 0; i < expression.matchCount(); ++i) {
    std::string value;
    expression.matchValue(i, value);
    EXPECT_EQ(value, c.values[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(expression.matchFirstIndex(i), c.firstIndices[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(expression.matchLength(i), c.lengths[static_cast<std::size_t>(i)]) << i;
  }
  // Comes after the loop because test discards the matches that execute kept.
  EXPECT_EQ(expression.test(c.text), !c.values.empty());
}

// On "ab" the pattern "b*" matches nothing at 0, "b" at 1 and nothing at 2, so after an empty
// match the search must step on or it would never end. Positions count characters, not bytes: "a"
// and two umlauts take 5 bytes, yet the umlauts are at 1 and 2, each with length 1.
INSTANTIATE_TEST_SUITE_P(
    Searches, RegularExpressionSearchTest,
    ::testing::Values(
        SearchCase{
            "GlobalFindsEvery", "a-\\d", true, true, "A-1 b-2 a-3", {"A-1", "a-3"}, {0, 8}, {3, 3}},
        SearchCase{"FirstOnlyWithoutGlobal", "a-\\d", false, true, "A-1 a-3", {"A-1"}, {0}, {3}},
        SearchCase{"CaseCounts", "a-\\d", true, false, "A-1 a-3", {"a-3"}, {4}, {3}},
        SearchCase{"NoMatch", "x+", true, true, "abc", {}, {}, {}},
        SearchCase{
            "EmptyMatchesMoveOn", "b*", true, true, "ab", {"", "b", ""}, {0, 1, 2}, {0, 1, 0}},
        SearchCase{"UmlautsCountAsOneCharacter",
                   "\xC3\xA4",
                   true,
                   true,
                   "a\xC3\xA4\xC3\x84",
                   {"\xC3\xA4", "\xC3\x84"},
                   {1, 2},
                   {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RegularExpression, DefaultsAreGlobalAndIgnoringCase)
{
  QorRegularExpression expression;
  EXPECT_TRUE(expression.isGlobal());
  EXPECT_TRUE(expression.isIgnoreCase());
  expression.setPattern("wall");
  // A null pattern is ignored and the earlier one stays in force.
  expression.setPattern(nullptr);
  std::string pattern;
  expression.getPattern(pattern);
  EXPECT_EQ(pattern, "wall");
}

TEST(RegularExpression, AFaultyPatternFindsNothing)
{
  QorRegularExpression expression("(unclosed");
  // The text equals the pattern, so reading the faulty pattern as plain text would have found a
  // match.
  EXPECT_FALSE(expression.test("(unclosed"));
  EXPECT_FALSE(expression.execute("(unclosed"));
  std::string out = "kept";
  expression.replace("(unclosed", "x", out);
  // After a faulty pattern the output is emptied. A valid pattern without a match gives the text
  // back instead, as the case "NoMatchKeepsTheText" shows.
  EXPECT_EQ(out, "");
  EXPECT_EQ(expression.matchCount(), 0);
}

TEST(RegularExpression, MatchesOutOfRangeAnswerNothing)
{
  QorRegularExpression expression("a");
  ASSERT_TRUE(expression.execute("aa"));
  std::string value = "kept";
  // Two matches have the indices 0 and 1, so 2 is just past the end. The value is then cleared,
  // while position and length answer -1.
  expression.matchValue(2, value);
  EXPECT_EQ(value, "");
  EXPECT_EQ(expression.matchFirstIndex(-1), -1);
  EXPECT_EQ(expression.matchLength(2), -1);
  // A new search drops the matches of the last one.
  EXPECT_TRUE(expression.test("a"));
  EXPECT_EQ(expression.matchCount(), 0);
}

struct ReplaceCase {
  const char* name;
  const char* pattern;
  bool global;
  const char* text;
  const char* replacement;
  const char* result;
};

class RegularExpressionReplaceTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(RegularExpressionReplaceTest, FillsTheReferences)
{
  const ReplaceCase& c = GetParam();
  QorRegularExpression expression(c.pattern);
  // The option to ignore case is left at its default, so the replacement cases run with it
  // switched on.
  expression.setGlobal(c.global);
  std::string out;
  expression.replace(c.text, c.replacement, out);
  EXPECT_EQ(out, c.result);
}

// With one group, "$10" is read as group 1 followed by "0" and gives "a0", while "$2" names no
// group and stays as written. A group that exists but took no part in the match gives empty text,
// so "xa" becomes "x[]". In "ab-cd" the dash becomes "<ab|cd>", built from the text before and
// after it, and the rest of the text stays around it.
INSTANTIATE_TEST_SUITE_P(
    Replacements, RegularExpressionReplaceTest,
    ::testing::Values(ReplaceCase{"Every", "o", true, "foo boo", "0", "f00 b00"},
                      ReplaceCase{"FirstOnly", "o", false, "foo", "0", "f0o"},
                      ReplaceCase{"Groups", "(\\w+)-(\\w+)", true, "A-WALL", "$2_$1", "WALL_A"},
                      ReplaceCase{"WholeAndDollar", "\\d+", true, "x12", "[$&]$$", "x[12]$"},
                      ReplaceCase{"BeforeAndAfter", "-", false, "ab-cd", "<$`|$'>", "ab<ab|cd>cd"},
                      ReplaceCase{"UnknownGroupStaysWritten", "(a)", true, "a", "$2$0", "$2$0"},
                      ReplaceCase{"TwoDigitGroupFallsBackToOne", "(a)", true, "a", "$10", "a0"},
                      ReplaceCase{"NoMatchKeepsTheText", "z", true, "abc", "-", "abc"},
                      ReplaceCase{"UnsetGroupIsEmpty", "(a)|(b)", true, "xa", "[$2]", "x[]"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
