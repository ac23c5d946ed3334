// QorUiScrStairStyleTest.cpp - "-QorStairStyle" driven as a user answers
// it: New, Edit and Purge on a used and an unused style, the nosing, the
// stringers menu offering Remove and Edit only with stringers, and each
// stringer's name, anchor and offset, width, type and depths.
#include <utility>

#include "QorDbStair.h"
#include "QorDbStairStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"

namespace {

// Each test scripts the answers to the command and then checks the stored style, using the
// returned transcript for the prompts and as failure text. The reading helpers look at a style
// named "S", and editNew creates it, so a test that loops has to purge "S" before its next pass.
class QorUiScrStairStyleTest : public QorEdifexDocumentTest {
protected:
  /// A new style "S" edited with the answers, then Enter until the command ends.
  std::string editNew(std::deque<std::string> answers)
  {
    std::deque<std::string> all = {"New", "S"};
    all.insert(all.end(), answers.begin(), answers.end());
    // The trailing Enters back out of the nested menus that the answers opened, so a caller lists
    // only the answers it is about.
    all.insert(all.end(), {"", "", "", "", "", ""});
    return runCommand("-QorStairStyle", all);
  }
  /// The answers that give "S" one stringer and open it for editing.
  static std::deque<std::string> withOneStringer(std::deque<std::string> answers)
  {
    // "Add" puts a stringer on the empty list and "Edit", "1" opens it by its one-based number;
    // the caller's answers then go to that stringer's own menu. In storage the same stringer has
    // index 0.
    std::deque<std::string> all = {"Edit", "Stringers", "Add", "Edit", "1"};
    all.insert(all.end(), answers.begin(), answers.end());
    return all;
  }
  KyDbObjectId styleId(const char* name) const
  {
    QorDictStairStyle styles(drawing());
    KyDbObjectId id;
    // When the dictionary is not valid the id stays default-constructed. Tests compare with
    // KyDbObjectId() to prove that a name is gone after a purge or a rename.
    if (styles.isValid(false))
      styles.getAt(name, id);
    return id;
  }
  /// The first stringer of "S" as stored.
  QorStairStringer stringer() const
  {
    KyDbOpenGuard<QorDbStairStyle> style(styleId("S"), KyDbOpenMode::eForRead);
    const QorStairStringer* first = style ? std::as_const(*style).stringer(0) : nullptr;
    // Returns a copy, because the guard closes the style on return. With no stringer the result is
    // a default one, which would also match default values, so a test about defaults must assert
    // stringerCount() first.
    return first ? *first : QorStairStringer();
  }
  int stringerCount() const
  {
    KyDbOpenGuard<QorDbStairStyle> style(styleId("S"), KyDbOpenMode::eForRead);
    // -1 tells a style that could not be opened from one that has no stringers, so expecting 0
    // also proves that the style exists.
    return style ? style->stringerCount() : -1;
  }
  /// A stair of the style in the current space.
  void addStairOf(KyDbObjectId style)
  {
    auto stair = std::make_unique<QorDbStair>();
    // ASSERT_EQ needs a function returning void and leaves only this helper; the calling test
    // carries on after a failure here.
    ASSERT_EQ(stair->setStyleId(style), Kymo::eOk);
    add(std::move(stair));
  }
};

/// How many times `part` occurs in `text`.
std::size_t occurrences(const std::string& text, const std::string& part)
{
  std::size_t count = 0;
  // The search resumes one character after each hit, so overlapping matches count too: "aa" occurs
  // twice in "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

TEST_F(QorUiScrStairStyleTest, TheStringersMenuOffersRemoveAndEditOnlyWhileThereAreStringers)
{
  // The short menu appears at the start, again after the refused "Remove", and again once
  // "Remove", "1" has emptied the list, which makes the three expected below. "Edit" is then tried
  // on the empty list as well.
  const std::string said =
      editNew({"Edit", "Stringers", "Remove", "Add", "Remove", "1", "Edit", ""});
  // Remove is no keyword of the first menu: the command asks again.
  EXPECT_GE(occurrences(said, "Stringers [Add]:"), 3u) << said;
  // The full menu shows just once, between "Add" and the removal of the only stringer.
  EXPECT_EQ(occurrences(said, "Stringers [Add/Remove/Edit]:"), 1u) << said;
  EXPECT_EQ(stringerCount(), 0) << said;
}

TEST_F(QorUiScrStairStyleTest, AddedStringersTakeTheLibrarysDefaultsAndAreListedByNumberAndName)
{
  // Stringer 2 is named and the empty answer leaves its menu. "Remove" then gets 3, above the
  // count of 2, and asks again; 1 removes the unnamed stringer, so "Outer" moves to index 0, where
  // stringer() finds it.
  const std::string said = editNew(
      {"Edit", "Stringers", "Add", "Add", "Edit", "2", "Name", "Outer", "", "Remove", "3", "1"});
  // A stringer without a name is still listed, as its number followed directly by the line end.
  EXPECT_NE(said.find("1.  \n"), std::string::npos) << said;
  EXPECT_NE(said.find("2.  Outer"), std::string::npos) << said;
  EXPECT_NE(said.find("Number of the stringer to remove"), std::string::npos) << said;
  ASSERT_EQ(stringerCount(), 1) << "3 is out of range and asked again; 1 removed\n" << said;
  EXPECT_EQ(stringer().name(), "Outer");
  // Comparing with a default-constructed stringer instead of literals lets the test follow a
  // change of the defaults.
  const QorStairStringer plain;
  EXPECT_DOUBLE_EQ(stringer().width(), plain.width());
  EXPECT_EQ(stringer().type(), plain.type());
}

TEST_F(QorUiScrStairStyleTest, TheNosingTakesEnterAsItsValueAndRefusesANegativeLength)
{
  const double before = QorStairStyleData().nosingLength;
  editNew({"Edit", "Nosing", ""});
  {
    // The inner scope ends this opening before the next command edits the same style.
    KyDbOpenGuard<QorDbStairStyle> style(styleId("S"), KyDbOpenMode::eForRead);
    EXPECT_DOUBLE_EQ(style->nosingLength(), before);
  }
  // -5 is refused and the prompt repeats, then 0 is accepted: zero is the lowest length allowed,
  // not an error.
  const std::string said =
      runCommand("-QorStairStyle", {"Edit", "S", "Edit", "Nosing", "-5", "0", "", "", "", ""});
  KyDbOpenGuard<QorDbStairStyle> style(styleId("S"), KyDbOpenMode::eForRead);
  EXPECT_DOUBLE_EQ(style->nosingLength(), 0.0) << said;
}

TEST_F(QorUiScrStairStyleTest, ALeftAnchorOffersNoNegativeOffsetAndACentredOneTakesIt)
{
  // This leaves a centred stringer at -7, the starting point for the change of anchor below.
  editNew(withOneStringer({"Offset", "Center", "-7"}));
  EXPECT_EQ(stringer().anchorType(), QorStairStringer::kAnchorCenter);
  EXPECT_DOUBLE_EQ(stringer().offset(), -7.0);
  const std::string said =
      runCommand("-QorStairStyle", {"Edit", "S", "Edit", "Stringers", "Edit", "1", "Offset", "Left",
                                    "-3", "4", "", "", "", "", ""});
  EXPECT_NE(said.find("Anchor [Left/Center/Right] <Center>"), std::string::npos) << said;
  // Once "Left" is chosen the prompt offers 0.0000 and not the stored -7, which a left anchor
  // could not take.
  EXPECT_NE(said.find("Offset from the anchor<0.0000>"), std::string::npos) << said;
  EXPECT_EQ(stringer().anchorType(), QorStairStringer::kAnchorLeft);
  EXPECT_DOUBLE_EQ(stringer().offset(), 4.0) << "-3 refused and asked again\n" << said;
}

/// A negative offset typed after choosing an anchor.
struct AnchorCase {
  const char* name;
  const char* keyword;
  int anchor;
  bool takesNegative;
};

TEST_F(QorUiScrStairStyleTest, OnlyACentredStringerTakesANegativeOffset)
{
  const AnchorCase cases[] = {
      {"left", "Left", QorStairStringer::kAnchorLeft, false},
      {"right", "Right", QorStairStringer::kAnchorRight, false},
      {"center", "Center", QorStairStringer::kAnchorCenter, true},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    // One script serves each case. Where -3 is refused, 4 answers the repeated prompt and is
    // stored; where -3 is taken, 4 falls to a later prompt and the offset stays -3.
    const std::string said = editNew(withOneStringer({"Offset", c.keyword, "-3", "4"}));
    EXPECT_EQ(stringer().anchorType(), c.anchor) << said;
    EXPECT_DOUBLE_EQ(stringer().offset(), c.takesNegative ? -3.0 : 4.0) << said;
    runCommand("-QorStairStyle", {"Purge", "S", "No", ""});
    // An "S" left over would make the next editNew fail at "New", so the test stops here instead
    // of reporting misleading values.
    ASSERT_EQ(styleId("S"), KyDbObjectId()) << "purged for the next case";
  }
}

TEST_F(QorUiScrStairStyleTest, ACancelledOffsetKeepsTheAnchorChosenBeforeIt)
{
  // The anchor is stored as soon as it is chosen, so cancelling the offset prompt that follows
  // does not undo it.
  editNew(withOneStringer({"Offset", "Right", "^C"}));
  EXPECT_EQ(stringer().anchorType(), QorStairStringer::kAnchorRight);
}

/// What the depth prompts ask of a stringer of each type.
struct DepthCase {
  const char* name;
  const char* typeKeyword;
  // The answers typed at the depth prompts, in order; "^C" cancels the prompt it meets.
  std::deque<std::string> depths;
  // The expected thicknesses, each checked on both the A and the B value of the stringer.
  double waist, total;
  bool asksTotal;
};

TEST_F(QorUiScrStairStyleTest, DepthAsksTheTotalThicknessOnlyOfAHousedStringer)
{
  // The total thickness a new stringer starts with, expected wherever the total is not asked or
  // its prompt is cancelled.
  const double untouched = QorStairStringer().totalThicknessA();
  const DepthCase cases[] = {
      {"saddled", "SAddled", {"30"}, 30, untouched, false},
      {"housed", "Housed", {"30", "45"}, 30, 45, true},
      {"housed, total cancelled", "Housed", {"30", "^C"}, 30, untouched, true},
      {"slab", "SLab", {"30"}, 30, untouched, false},
      {"ramp", "Ramp", {"30"}, 30, untouched, false},
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The type has to be set before "Depth", since it decides whether a second prompt follows. For
    // "Housed" with 30 and 45, both waists become 30 and both totals 45; with 30 and "^C" the
    // waist of 30 is kept.
    std::deque<std::string> answers = {"Type", c.typeKeyword, "Depth"};
    answers.insert(answers.end(), c.depths.begin(), c.depths.end());
    const std::string said = editNew(withOneStringer(answers));
    EXPECT_DOUBLE_EQ(stringer().waistThicknessA(), c.waist) << said;
    EXPECT_DOUBLE_EQ(stringer().waistThicknessB(), c.waist);
    EXPECT_DOUBLE_EQ(stringer().totalThicknessA(), c.total);
    EXPECT_DOUBLE_EQ(stringer().totalThicknessB(), c.total);
    EXPECT_EQ(said.find("Total thickness") != std::string::npos, c.asksTotal) << said;
    runCommand("-QorStairStyle", {"Purge", "S", "No", ""});
    ASSERT_EQ(styleId("S"), KyDbObjectId()) << "purged for the next case";
  }
}

TEST_F(QorUiScrStairStyleTest, TheTypePromptOffersTheCurrentTypeAndRampForAnyOther)
{
  // The type prompt is visited three times, offering in turn the default SAddled, then Housed,
  // then Ramp, which the last Enter accepts.
  const std::string said = editNew(withOneStringer({"Type", "Housed", "Type", "Ramp", "Type", ""}));
  EXPECT_NE(said.find("Stringer type [SAddled/Housed/SLab/Ramp] <SAddled>"), std::string::npos)
      << said;
  EXPECT_NE(said.find("<Housed>"), std::string::npos) << said;
  EXPECT_NE(said.find("<Ramp>"), std::string::npos) << said;
  EXPECT_EQ(stringer().type(), QorStairStringer::kRamp) << "Enter keeps it";
}

TEST_F(QorUiScrStairStyleTest, TheTypePromptOffersEachTypeSetBefore)
{
  for (const char* keyword : {"SAddled", "Housed", "SLab", "Ramp"}) {
    SCOPED_TRACE(keyword);
    const std::string said = editNew(withOneStringer({"Type", keyword, "Type", ""}));
    // The last occurrence is the second prompt; the first one still offers the type of a new
    // stringer.
    const std::size_t again = said.rfind("Stringer type [SAddled/Housed/SLab/Ramp]");
    ASSERT_NE(again, std::string::npos) << said;
    // Cutting at the line end keeps later text from matching. If no newline follows, find() gives
    // npos and the length is still large enough for substr to take the rest.
    const std::string offered = said.substr(again, said.find('\n', again) - again);
    EXPECT_NE(offered.find("<" + std::string(keyword) + ">"), std::string::npos) << offered;
    runCommand("-QorStairStyle", {"Purge", "S", "No", ""});
    ASSERT_EQ(styleId("S"), KyDbObjectId()) << "purged for the next case";
  }
}

TEST_F(QorUiScrStairStyleTest, AStringerNumberOutsideOneToTheCountIsAskedAgain)
{
  // With two stringers these are zero, a negative number and one past the count.
  for (const char* outside : {"0", "-1", "3"}) {
    SCOPED_TRACE(outside);
    const std::string said = editNew({"Edit", "Stringers", "Add", "Add", "Edit", "2", "Name",
                                      "Second", "", "Remove", outside, "1"});
    ASSERT_EQ(stringerCount(), 1) << said;
    EXPECT_EQ(stringer().name(), "Second") << "the first one removed\n" << said;
    runCommand("-QorStairStyle", {"Purge", "S", "No", ""});
    ASSERT_EQ(styleId("S"), KyDbObjectId()) << "purged for the next case";
  }
}

TEST_F(QorUiScrStairStyleTest, AWidthMustBePositive)
{
  // Unlike the nosing length, a width of zero is refused as well, so 80 is the third answer to the
  // same prompt.
  const std::string said = editNew(withOneStringer({"Width", "0", "-2", "80"}));
  EXPECT_DOUBLE_EQ(stringer().width(), 80.0) << said;
}

TEST_F(QorUiScrStairStyleTest, NewEditAndPurgeWorkOnAnUnusedStyleAndRefuseAUsedOne)
{
  editNew({"Description", "Main stair"});
  {
    KyDbOpenGuard<QorDbStairStyle> style(styleId("S"), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->description(), "Main stair");
  }
  // A second "S" is refused; the style stays as it was.
  runCommand("-QorStairStyle", {"New", "S", "^C", ""});
  // Finding "S" here also shows that the refused second "New" did not remove it.
  runCommand("-QorStairStyle", {"Edit", "S", "Name", "T", "", ""});
  EXPECT_EQ(styleId("S"), KyDbObjectId());
  const KyDbObjectId renamed = styleId("T");
  ASSERT_NE(renamed, KyDbObjectId());
  addStairOf(renamed);
  runCommand("-QorStairStyle", {"New", "U", "", ""});
  // "*" covers every style name: "U" has no stair and goes, while "T" is held by the stair added
  // above.
  const std::string said = runCommand("-QorStairStyle", {"Purge", "*", "No", ""});
  EXPECT_EQ(styleId("U"), KyDbObjectId()) << said;
  EXPECT_EQ(styleId("T"), renamed) << "a stair uses it\n" << said;
}

} // namespace
