// KyUtWcMatchTest.cpp - the host's wildcard characters, alternatives, escapes
// and case, and that many stars cost no more than the text is long.
#include <string>

#include <gtest/gtest.h>

#include "KyEdInput.h"
#include "KyUtWcMatch.h"

namespace {

// `matches` is the expected outcome, and `name` becomes the test's name, so it must be unique and
// free of spaces and signs.
struct WcCase {
  const char* name;
  const char* text;
  const char* pattern;
  bool matches;
};

class KyUtWcMatchTable : public ::testing::TestWithParam<WcCase> {};

// A pattern that does not match gives kKyEdNone, which is a different result from the kKyEdError
// for null arguments.
TEST_P(KyUtWcMatchTable, MatchesAsTheHostDoes)
{
  const WcCase& c = GetParam();
  EXPECT_EQ(kyutWcMatch(c.text, c.pattern), c.matches ? kKyEdNormal : kKyEdNone);
}

// Most rules come in pairs, one text accepted and one refused, so a matcher that says yes to
// everything fails as well. In "negatedAlternative" the tilde belongs to its own alternative: WALL
// is not DOOR, so the first part matches and XX does not matter.
INSTANTIATE_TEST_SUITE_P(
    Patterns, KyUtWcMatchTable,
    ::testing::Values(
        WcCase{"exact", "WALL", "WALL", true}, WcCase{"caseCounts", "wall", "WALL", false},
        WcCase{"emptyPatternEmptyText", "", "", true}, WcCase{"emptyPatternText", "A", "", false},
        WcCase{"starEmpty", "", "*", true}, WcCase{"starInside", "A-WALL-EXT", "A*EXT", true},
        WcCase{"starNeedsTail", "A-WALL", "A*EXT", false}, WcCase{"questionOne", "AB", "A?", true},
        WcCase{"lengthCounts", "AAAA", "AA", false}, WcCase{"questionNotNone", "A", "A?", false},
        WcCase{"hashDigit", "L7", "L#", true}, WcCase{"hashNotLetter", "LX", "L#", false},
        WcCase{"atLetter", "7X", "#@", true}, WcCase{"atNotDigit", "77", "#@", false},
        WcCase{"dotOther", "A-B", "A.B", true}, WcCase{"dotNotLetter", "AXB", "A.B", false},
        WcCase{"tildeNegates", "DOOR", "~WALL*", true},
        WcCase{"tildeRefuses", "WALL-1", "~WALL*", false},
        WcCase{"tildeAloneIsPlain", "~", "~", true}, WcCase{"setMember", "B", "[ABC]", true},
        WcCase{"setNonMember", "D", "[ABC]", false}, WcCase{"setRange", "M", "[A-Z]", true},
        WcCase{"setRangeOutside", "m", "[A-Z]", false}, WcCase{"setNegated", "D", "[~ABC]", true},
        WcCase{"setNegatedRefuses", "A", "[~ABC]", false},
        WcCase{"setClosingFirst", "]", "[]A]", true},
        WcCase{"setUnclosedIsPlain", "[A", "[A", true},
        WcCase{"commaAlternatives", "DOOR", "WALL,DOOR", true},
        WcCase{"commaNoneMatches", "ROOF", "WALL,DOOR", false},
        WcCase{"commaInSet", ",", "[,]", true}, WcCase{"backquoteStar", "A*", "A`*", true},
        WcCase{"backquoteStarPlain", "AB", "A`*", false},
        WcCase{"backquoteComma", "A,B", "A`,B", true}, WcCase{"backquoteHash", "#", "`#", true},
        WcCase{"negatedAlternative", "WALL", "~DOOR,XX", true}),
    [](const auto& info) { return std::string(info.param.name); });

// Ignoring case must reach into sets as well: "q" falls in [A-Z], and "Q" falls in the a-z that
// [~a-z] excludes, so the last call finds no match.
TEST(KyUtWcMatch, IgnoresCaseOnlyWhenAsked)
{
  EXPECT_EQ(kyutWcMatchEx("wall-ext", "WALL*", true), kKyEdNormal);
  EXPECT_EQ(kyutWcMatchEx("wall-ext", "WALL*", false), kKyEdNone);
  EXPECT_EQ(kyutWcMatchEx("q", "[A-Z]", true), kKyEdNormal);
  EXPECT_EQ(kyutWcMatchEx("Q", "[~a-z]", true), kKyEdNone);
}

TEST(KyUtWcMatch, NullArgumentsAreErrors)
{
  // Even "*", which accepts an empty text, does not accept a null one.
  EXPECT_EQ(kyutWcMatch(nullptr, "*"), kKyEdError);
  EXPECT_EQ(kyutWcMatch("A", nullptr), kKyEdError);
}

TEST(KyUtWcMatch, ManyStarsAgainstALongNameFinishAtOnce)
{
  // A backtracking match takes exponential time on this; it must not.
  std::string pattern;
  // Thirty times "*a" and then "*b" asks for at least thirty a's with a b at the end.
  for (int i = 0; i < 30; ++i)
    pattern += "*a";
  pattern += "*b";
  // Without a b every way of sharing 255 a's among the stars fails, which is the costly case. With
  // "b" added, thirty a's meet the pattern's own and the stars take the other 225.
  const std::string name(255, 'a');
  EXPECT_EQ(kyutWcMatch(name.c_str(), pattern.c_str()), kKyEdNone);
  EXPECT_EQ(kyutWcMatch((name + "b").c_str(), pattern.c_str()), kKyEdNormal);
}

} // namespace
