// QorRmCStringTest.cpp - the resource manager's string class and its list.
#include "QorRmCString.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(QorRmCString, NullTextIsEmpty)
{
  // The cast makes the argument a narrow text pointer, so the constructor for const char* is the
  // one tested.
  const QorRmCString text(static_cast<const char*>(nullptr));
  EXPECT_TRUE(text.isEmpty());
  EXPECT_STREQ(text.c_str(), "");
}

TEST(QorRmCString, AppendEmptyAndCopyAreIndependent)
{
  QorRmCString text("Wall");
  QorRmCString copy = text;
  // append returns the string itself, not a copy, so the += changes the same text and gives "Wall
  // styles".
  text.append(" style") += "s";
  EXPECT_EQ(text, "Wall styles");
  EXPECT_EQ(copy, "Wall");
  // empty() clears the text here, unlike the method of that name in std::string, which only asks.
  // The question is isEmpty().
  text.empty();
  EXPECT_TRUE(text.isEmpty());
  EXPECT_EQ(text.length(), 0);
  EXPECT_EQ(copy, "Wall");
}

TEST(QorRmCString, WideTextBecomesUtf8)
{
  // The three characters outside ASCII take two, three and four bytes in UTF-8.
  EXPECT_EQ(QorRmCString(std::wstring_view(L"W\u00e4nde \u20ac \U0001D11E")),
            "W\xC3\xA4nde \xE2\x82\xAC \xF0\x9D\x84\x9E");
  // A lone surrogate is no character: it is replaced, not encoded.
  const wchar_t lone[] = {L'a', static_cast<wchar_t>(0xD800), L'b', 0};
  // The literal is split because a "b" straight after \xBD would be read as one more hex digit.
  EXPECT_EQ(QorRmCString(std::wstring_view(lone)), "a\xEF\xBF\xBD"
                                                   "b");
}

struct PartCase {
  const char* name;
  int count;
  const char* left;
  const char* right;
};

// Both sides are taken from "abcdef". A count below zero acts as 0 and one above the length as the
// whole text.
const PartCase kPartCases[] = {
    {"none", 0, "", ""},
    {"some", 2, "ab", "ef"},
    {"all", 6, "abcdef", "abcdef"},
    {"beyond", 99, "abcdef", "abcdef"},
    {"negative", -3, "", ""},
};

TEST(QorRmCString, LeftAndRightClampTheirCount)
{
  const QorRmCString text("abcdef");
  for (const PartCase& c : kPartCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(text.left(c.count), c.left);
    EXPECT_EQ(text.right(c.count), c.right);
  }
}

TEST(QorRmCString, FindAnswersMinusOneWhenAbsent)
{
  const QorRmCString text("*VARIES*");
  EXPECT_EQ(text.find("VAR"), 1);
  // The search starts at the given index, so the star at 0 is passed over and the one at 7 found.
  // A start at the length, 9, or below zero finds nothing.
  EXPECT_EQ(text.find("*", 1), 7);
  EXPECT_EQ(text.find("NONE"), -1);
  EXPECT_EQ(text.find("*", 9), -1);
  EXPECT_EQ(text.find("*", -1), -1);
}

TEST(QorRmCString, OnlyDecimalDigitsInsideTheTextCountAsDigits)
{
  const QorRmCString text("7.a0");
  EXPECT_EQ(text.isDigitAt(0), 1);
  EXPECT_EQ(text.isDigitAt(1), 0);
  EXPECT_EQ(text.isDigitAt(2), 0);
  EXPECT_EQ(text.isDigitAt(3), 1);
  // Index 4 is just past the end and -1 before the start; both answer 0 instead of reading outside
  // the text.
  EXPECT_EQ(text.isDigitAt(4), 0);
  EXPECT_EQ(text.isDigitAt(-1), 0);
  EXPECT_EQ(QorRmCString().isDigitAt(0), 0);
}

TEST(QorRmCString, FormatIsChecked)
{
  QorRmCString text;
  EXPECT_TRUE(text.format("%s has %d walls", QorRmCString("Plan"), 4));
  EXPECT_EQ(text, "Plan has 4 walls");
  // The answer is false, yet the text is still replaced, by the unformatted pattern followed by
  // the argument.
  EXPECT_FALSE(text.format("%d walls", "four"));
  EXPECT_EQ(text, "%d walls four");
}

TEST(QorRmCString, FormatMayUseItsOwnText)
{
  QorRmCString text("%d items");
  // The pattern is the string's own buffer, so format must finish the result before it overwrites
  // the text.
  EXPECT_TRUE(text.format(text.str(), 3));
  EXPECT_EQ(text, "3 items");
}

std::vector<std::string> walk(const QorRmCStringList& list)
{
  std::vector<std::string> texts;
  for (const QorRmCString& text : list)
    texts.push_back(text.str());
  return texts;
}

TEST(QorRmCStringList, InsertsBeforeTheGivenNode)
{
  QorRmCStringList list(10);
  EXPECT_TRUE(list.isEmpty());
  const auto b = list.addTail("b");
  list.addTail("d");
  list.insertBefore(b, "a");
  // The node after b is "d", so "c" goes between them. This needs b to stay valid through the
  // insertions before it, and the returned position to be that of the new node.
  const auto c = list.insertBefore(std::next(b), "c");
  list.insertBefore(list.end(), "e");
  EXPECT_EQ(*c, "c");
  EXPECT_EQ(list.count(), 5);
  EXPECT_EQ(walk(list), (std::vector<std::string>{"a", "b", "c", "d", "e"}));
  list.removeAll();
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(walk(list).empty());
}

// The names a caller tries in turn: the base alone, then numbered from the
// first number on; a last step ends the sequence after it, -1 never.
TEST(QorRmNameSequence, GivesTheBaseThenNumberedNamesUpToItsLastStep)
{
  // Step 0 is the bare base, and step n from 1 on has the number firstNumber + n - 1. The last
  // value counts steps, not numbers: with firstNumber 2 and last 2 the sequence ends after "Panel
  // 3".
  const struct {
    const char* name;
    int start, firstNumber, last;
    std::vector<std::string> candidates; // before the end, at most four taken
  } cases[] = {
      {"from the base, numbered from 2", 0, 2, -1, {"Panel", "Panel 2", "Panel 3", "Panel 4"}},
      {"from the first numbered", 1, 2, -1, {"Panel 2", "Panel 3", "Panel 4", "Panel 5"}},
      {"numbered from 1", 0, 1, -1, {"Panel", "Panel 1", "Panel 2", "Panel 3"}},
      {"ending after step 2", 0, 2, 2, {"Panel", "Panel 2", "Panel 3"}},
      {"ending at once", 0, 2, 0, {"Panel"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> taken;
    // The limit of four is needed because a sequence with last -1 never reaches its end.
    for (QorRmNameSequence names("Panel", c.start, c.firstNumber, c.last);
         !names.atEnd() && taken.size() < 4; names.next())
      taken.push_back(names.current());
    EXPECT_EQ(taken, c.candidates) << c.name;
  }
}

} // namespace
