// QorKeywordArrayTest.cpp - keyword strings, bracket lists, ranges, defaults and lookups.
#include <string>

#include <gtest/gtest.h>

#include "QorKeywordArray.h"
#include "QorVerbixModuleTest.h"

namespace {

/// Attach, Free and Detach shown as "Attach to", "Free" and "Detach".
QorKeywordArray threeKeywords()
{
  QorKeywordArray list("QorVerbix40");
  // The last two flags are shown and enabled, in that order. The third text is only what the
  // bracket list shows, so "Attach to" can differ from the global name "Attach" that the keyword
  // string carries.
  list.add("Anhaengen", "Attach", "Attach to", 1, 1);
  list.add("Frei", "Free", "Free", 1, 1);
  list.add("Loesen", "Detach", "Detach", 1, 1);
  return list;
}

// Both texts are read from the same list, so a case can tell a keyword that is no longer accepted
// from one that is merely not shown.
struct Strings {
  std::string keywords, brackets;
};

Strings stringsOf(const QorKeywordArray& list)
{
  Strings s;
  list.keywordString(s.keywords);
  list.bracketList(s.brackets);
  return s;
}

// The keyword string is the local names, " _ " and the global names. With both halves empty only
// the separator is left, while the bracket list drops its brackets too.
TEST(QorKeywordArray, EmptyListGivesTheBareSeparator)
{
  const Strings s = stringsOf(QorKeywordArray("QorVerbix40"));
  EXPECT_EQ(s.keywords, " _ ");
  EXPECT_EQ(s.brackets, "");
}

// The arguments are the flag, the first and the last index. A last of -1 runs to the end, so (0,
// 1, -1) on three keywords changes indexes 1 and 2. A first of -1 means index 0. A range that is
// reversed or reaches past the last index changes nothing at all; it isn't clipped.
TEST(QorKeywordArray, RangesEnableAndShowAsAsked)
{
  const struct {
    const char* name;
    // A plain function pointer is enough because the lambdas capture nothing.
    void (*change)(QorKeywordArray&);
    const char* keywords;
    const char* brackets;
  } cases[] = {
      {"all", [](QorKeywordArray&) {}, "Anhaengen Frei Loesen _ Attach Free Detach",
       "[Attach to/Free/Detach]"},
      {"disableTail", [](QorKeywordArray& l) { l.setEnabled(0, 1, -1); }, "Anhaengen _ Attach",
       "[Attach to]"},
      {"hideTail", [](QorKeywordArray& l) { l.setShown(0, 1, -1); },
       "Anhaengen Frei Loesen _ Attach Free Detach", "[Attach to]"},
      {"hideAll", [](QorKeywordArray& l) { l.setShown(0, -1, -1); },
       "Anhaengen Frei Loesen _ Attach Free Detach", ""},
      {"firstAfterLast", [](QorKeywordArray& l) { l.setEnabled(0, 2, 1); },
       "Anhaengen Frei Loesen _ Attach Free Detach", "[Attach to/Free/Detach]"},
      {"lastBeyondEnd", [](QorKeywordArray& l) { l.setShown(0, 0, 3); },
       "Anhaengen Frei Loesen _ Attach Free Detach", "[Attach to/Free/Detach]"},
      {"firstBeyondEnd", [](QorKeywordArray& l) { l.setShown(0, 3, -1); },
       "Anhaengen Frei Loesen _ Attach Free Detach", "[Attach to/Free/Detach]"},
      {"addedDisabled",
       [](QorKeywordArray& l) {
         l.removeAll();
         // Shown but disabled: being disabled keeps it out of the bracket list as well as the
         // keyword string.
         l.add("Off", "Off", 1, 0);
         l.add("On", "On", 1, 1);
       },
       "On _ On", "[On]"},
      {"enablingShowsAgain",
       [](QorKeywordArray& l) {
         l.setShown(0, -1, -1);
         // Enabling also sets the shown flag again, so the hiding one line above leaves no trace.
         l.setEnabled(1, -1, -1);
       },
       "Anhaengen Frei Loesen _ Attach Free Detach", "[Attach to/Free/Detach]"},
      {"firstOfMinusOneIsTheFirst", [](QorKeywordArray& l) { l.setShown(0, -1, 0); },
       "Anhaengen Frei Loesen _ Attach Free Detach", "[Free/Detach]"},
      {"lastIndexIsInRange", [](QorKeywordArray& l) { l.setEnabled(0, 2, 2); },
       "Anhaengen Frei _ Attach Free", "[Attach to/Free]"},
      {"hiddenButAccepted",
       [](QorKeywordArray& l) {
         l.removeAll();
         // Hidden but enabled: it can still be typed, and only the bracket list leaves it out.
         l.add("Quiet", "Quiet", 0, 1);
       },
       "Quiet _ Quiet", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case changes its list, so it starts from a fresh one.
    QorKeywordArray list = threeKeywords();
    c.change(list);
    const Strings s = stringsOf(list);
    EXPECT_EQ(s.keywords, c.keywords);
    EXPECT_EQ(s.brackets, c.brackets);
  }
}

TEST(QorKeywordArray, TheDefaultIsHandedOutAndListedOnlyWhenAsked)
{
  QorKeywordArray list = threeKeywords();
  list.setDefault(2);
  // Moves the default from index 2 to index 1 and clears the flag on the old one.
  list.setDefault(1);
  std::string plain, with, without, global, display;
  list.bracketList(plain);
  EXPECT_EQ(plain, "[Attach to/Detach]");
  list.bracketList(without, global, display, false);
  EXPECT_EQ(without, "[Attach to/Detach]");
  EXPECT_EQ(global, "Free");
  EXPECT_EQ(display, "Free");
  list.bracketList(with, global, display, true);
  EXPECT_EQ(with, "[Attach to/Free/Detach]");
  EXPECT_FALSE(list.at(2)->isDefault()) << "one default at a time";
  // Clears the default on the item itself, so the list now has none. The strings still hold "Free"
  // from the call before, which shows that the next call empties them first.
  list.at(1)->setDefault(0);
  list.bracketList(with, global, display, true);
  EXPECT_EQ(global, "") << "outputs start empty";
  EXPECT_EQ(display, "");
}

// The match is case-sensitive, and a failed search leaves the index as it was, here -1.
TEST(QorKeywordArray, LookupsAreExactAndCountEnabledOnes)
{
  QorKeywordArray list = threeKeywords();
  int index = -1;
  EXPECT_FALSE(list.findGlobal("attach", index));
  EXPECT_EQ(index, -1);
  EXPECT_TRUE(list.findGlobal("Detach", index));
  EXPECT_EQ(index, 2);
  list.at(1)->setEnabled(0);
  // The number counts enabled keywords from 1. With index 1 disabled, the second enabled one is
  // index 2 and there is no third.
  EXPECT_TRUE(list.findEnabled(2, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.findEnabled(3, index));
}

TEST(QorKeywordArray, TextsByIdComeFromTheResourceLibrary)
{
  QorKeywordArray list("NoSuchLibrary");
  list.add(11809u, "Format", 1, 1);
  list.add(11809u, "Other", 11809u, 1, 1);
  EXPECT_EQ(list.at(0)->localName(), "") << "a text that can't be loaded is empty";
  EXPECT_EQ(list.at(1)->globalName(), "Other");
}

// Disabling takes a keyword out of the list even when the default is asked for, yet its global
// name and display text are still handed out.
TEST(QorKeywordArray, ADisabledDefaultIsHandedOutButNotListed)
{
  QorKeywordArray list = threeKeywords();
  list.setDefault(0);
  list.at(0)->setEnabled(0);
  std::string with, global, display;
  list.bracketList(with, global, display, true);
  EXPECT_EQ(with, "[Free/Detach]");
  EXPECT_EQ(global, "Attach");
  EXPECT_EQ(display, "Attach to");
}

TEST(QorKeywordArray, TheFirstOfTwoEqualGlobalNamesIsFound)
{
  QorKeywordArray list = threeKeywords();
  // Lands at index 3 with the same global name as index 1, so the search has two candidates.
  list.add("Wieder", "Free", 1, 1);
  int index = -1;
  EXPECT_TRUE(list.findGlobal("Free", index));
  EXPECT_EQ(index, 1);
  EXPECT_TRUE(list.findEnabled(1, index));
  EXPECT_EQ(index, 0);
  // Counting starts at 1, so 0 finds nothing.
  EXPECT_FALSE(list.findEnabled(0, index));
}

using QorKeywordArrayTextTest = QorVerbixModuleTest;

TEST_F(QorKeywordArrayTextTest, TheLocalAndTheDisplayIdEachGiveTheirOwnText)
{
  ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
  QorKeywordArray list("QorVerbix40");
  // Without a display id the loaded local text is shown as well; the next entry gives its own id
  // for that.
  list.add(11805u, "Audit", 1, 1);
  list.add(11805u, "Field", 11799u, 1, 1);
  EXPECT_EQ(list.at(0)->localName(), "Layer standard audit");
  EXPECT_EQ(list.at(0)->displayText(), "Layer standard audit");
  EXPECT_EQ(list.at(1)->localName(), "Layer standard audit");
  EXPECT_EQ(list.at(1)->globalName(), "Field");
  EXPECT_EQ(list.at(1)->displayText(), "Field %s:");
}

} // namespace
