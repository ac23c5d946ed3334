// QorUiScrWallStyleTest.cpp - "-QorWallStyle" driven as a user answers it:
// components added, listed, removed and edited field by field, endcap and
// opening endcap styles chosen, and what is refused.
#include "QorUiScrWallStyle.h"

#include <utility>

#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"

namespace {

// Plays scripted answers to "-QorWallStyle" and checks both what the command said and the style it
// left in the drawing. Component tests go through editNew(), which makes the style and adds
// components before the test's own answers; the others pass runCommand() the whole list. The
// readers look the style up again by mName and open it for read, so mName must be the name given
// to "New": "W" serves tests that make one style, and the table tests set a name per case.
class QorUiScrWallStyleTest : public QorEdifexDocumentTest {
protected:
  /// "-QorWallStyle", a new style `mName` with `components` added, then the answers.
  std::string editNew(int components, std::deque<std::string> answers)
  {
    // A style made by "New" starts without components, so the answers begin with exactly
    // `components` of them, their ids counting from 1.
    std::deque<std::string> all = {"New", mName, "Component"};
    for (int i = 0; i < components; ++i)
      all.push_back("Add");
    all.insert(all.end(), answers.begin(), answers.end());
    // Enter leaves a prompt. Four are enough for answers that stop among the fields of a
    // component; those that stop at the component list need fewer.
    for (int i = 0; i < 4; ++i)
      all.push_back("");
    return runCommand("-QorWallStyle", all);
  }
  /// The id of the style made.
  KyDbObjectId styleId() const
  {
    QorDictWallStyle styles(drawing());
    KyDbObjectId id;
    // The id stays null when the dictionary or the name is not there, which is how the newer
    // release test sees that no style was made.
    if (styles.isValid(false))
      styles.getAt(mName.c_str(), id);
    return id;
  }
  int componentCount() const
  {
    KyDbOpenGuard<QorDbWallStyle> style(styleId(), KyDbOpenMode::eForRead);
    // -1 tells a style that did not open from one that has 0 components.
    return style ? style->componentCount() : -1;
  }
  QorWallStyleComp component(int index) const
  {
    KyDbOpenGuard<QorDbWallStyle> style(styleId(), KyDbOpenMode::eForRead);
    // The component found belongs to the style, which is open only as long as the guard lives, so
    // a copy is returned. A missing style or index gives a default component rather than a
    // failure; componentCount() tells the two apart.
    const QorWallStyleComp* found = style ? std::as_const(*style).componentAt(index) : nullptr;
    return found ? *found : QorWallStyleComp();
  }
  std::string mName = "W";
  static std::size_t count(const std::string& text, const std::string& part)
  {
    std::size_t found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++found;
    return found;
  }
};

TEST_F(QorUiScrWallStyleTest, AddedComponentsTakeIdsOfTheirOwnAndRemoveNeedsTwo)
{
  // The first "Remove" meets a single component and is refused, "Add" makes component 2, and the
  // second "Remove" asks for a number and takes 1.
  const std::string said = editNew(1, {"Remove", "Add", "Remove", "1"});
  EXPECT_NE(said.find("asked: \nComponents [Add/List/Edit]: "), std::string::npos) << said;
  EXPECT_NE(said.find("asked: \nComponents [Add/Remove/List/Edit]: "), std::string::npos) << said;
  // "Remove" was not a keyword while one component was left.
  EXPECT_EQ(count(said, "Component to remove"), 1u) << said;
  ASSERT_EQ(componentCount(), 1);
  // The id shows which one is left: component 2 moved to index 0 and kept its id.
  EXPECT_EQ(component(0).id(), 2);
}

TEST_F(QorUiScrWallStyleTest, RemoveAsksAgainOutsideTheListAndTakesTheOneNamed)
{
  // Of three components the second is named and then removed. 0 and 4 lie just outside 1 to 3 and
  // are asked again, so the prompt appears three times before 2 is taken.
  const std::string said =
      editNew(3, {"Edit", "2", "Name", "middle", "", "Remove", "0", "4", "2", "List"});
  EXPECT_EQ(count(said, "Component to remove (1 to 3)"), 3u) << said;
  ASSERT_EQ(componentCount(), 2);
  EXPECT_EQ(component(0).id(), 1);
  EXPECT_EQ(component(1).id(), 3);
  // Two lines without a name: "middle" went with its component, and the list numbers positions,
  // not the ids 1 and 3.
  EXPECT_NE(said.find("Components:\n  1.  \n  2.  \n"), std::string::npos) << said;
}

TEST_F(QorUiScrWallStyleTest, ListNumbersTheComponentsInOrder)
{
  // The empty answer after each name leaves that component's fields, so that the next "Edit" or
  // "List" is read by the component list.
  const std::string said =
      editNew(2, {"Edit", "1", "Name", "brick", "", "Edit", "2", "Name", "block", "", "List"});
  EXPECT_NE(said.find("Components:\n  1.  brick\n  2.  block\n"), std::string::npos) << said;
}

struct ValueCase {
  const char* name;
  std::deque<std::string> answers;
  bool width; // else the edge offset
  double base;
  // usesBaseWidth is 1 once "BaseWidth" was answered. The operation is 2 for Divide, 3 for Times
  // and 0 where none was chosen.
  int usesBaseWidth, operation;
  double operand;
};

TEST_F(QorUiScrWallStyleTest, WidthsAndOffsetsAreALengthOrTheBaseWidthCombined)
{
  // Each row holds the answers given inside "Edit", "1" and the four parts of the value they must
  // leave. In divideRefusesZero, Enter keeps the base of 0, then Enter and "0" are both refused as
  // divisors before 3 is taken. In enterKeepsDivide the second round keeps 100 and Divide by Enter
  // and changes the operand from 2 to 5. Cancelling at the operation still keeps the 50 and the
  // base width already given.
  const ValueCase cases[] = {
      // A new component is as wide as its wall: Enter makes that a fixed 0.
      {"enterFixesTheWidth", {"Width", ""}, true, 0, 0, 0, 0},
      {"halfOfAHundredMore", {"Width", "BaseWidth", "100", "Divide", "2"}, true, 100, 1, 2, 2},
      {"cancelAtTheOperation", {"Edge", "BaseWidth", "50", "^C"}, false, 50, 1, 0, 0},
      {"aPlainOffset", {"Edge", "-75"}, false, -75, 0, 0, 0},
      // Divide waits for an operand other than 0.
      {"divideRefusesZero", {"Width", "BaseWidth", "", "Divide", "", "0", "3"}, true, 0, 1, 2, 3},
      {"timesZeroKeepsTheTerm", {"Width", "BaseWidth", "10", "Times", "0"}, true, 10, 1, 3, 0},
      // Enter at the operation keeps the one the value has.
      {"enterKeepsDivide",
       {"Width", "BaseWidth", "100", "Divide", "2", "Width", "BaseWidth", "", "", "5"},
       true,
       100,
       1,
       2,
       5},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one drawing, so each makes a style of its own name, and component() reads
    // that one.
    mName = c.name;
    std::deque<std::string> answers = {"Edit", "1"};
    answers.insert(answers.end(), c.answers.begin(), c.answers.end());
    const std::string said = editNew(1, answers);
    const QorWallStyleComp made = component(0);
    // The component is held in a local so that a reference into it stays valid for the checks
    // below.
    const QorInstanceBasedValue& value = c.width ? made.width() : made.edgeOffset();
    EXPECT_EQ(value.baseValue(), c.base) << said;
    EXPECT_EQ(value.usesBaseWidth(), c.usesBaseWidth);
    EXPECT_EQ(value.operation(), c.operation);
    EXPECT_EQ(value.operand(), c.operand);
  }
}

TEST_F(QorUiScrWallStyleTest, ElevationsTakeAnOffsetAndAReference)
{
  // Each elevation asks for an offset and then a reference: the bottom gets -10 from "Height", the
  // top gets 250 and an Enter.
  const std::string said = editNew(1, {"Edit", "1", "Bottom", "-10", "Height", "Top", "250", ""});
  const QorWallStyleComp made = component(0);
  EXPECT_EQ(made.bottomElevation().offset(), -10.0);
  EXPECT_EQ(made.bottomElevation().reference(), QorWallModifierElevation::kBaseHeight);
  EXPECT_EQ(made.topElevation().offset(), 250.0);
  // Enter keeps the reference the top had.
  EXPECT_EQ(made.topElevation().reference(), QorWallModifierElevation::kWallTop) << said;
  // <Line> is the reference offered for the bottom, as the top's own was the wall top.
  EXPECT_NE(said.find("Measured from [Top/Height/Line/Bottom] <Line>: "), std::string::npos)
      << said;
}

TEST_F(QorUiScrWallStyleTest, APriorityOf0OrBelowIsAskedAgain)
{
  // Both 0 and -1 are refused, and the prompt goes on offering <0>, the priority of a new
  // component, until 450 is taken: three prompts in all.
  const std::string said = editNew(1, {"Edit", "1", "Priority", "0", "-1", "450"});
  EXPECT_EQ(component(0).priority(), 450);
  EXPECT_EQ(count(said, "Cleanup priority <0>"), 3u) << said;
}

TEST_F(QorUiScrWallStyleTest, ASingleEndcapStyleIsSaidAndNothingIsAsked)
{
  const std::string said = runCommand("-QorWallStyle", {"New", "W", "Endcap", "", ""});
  EXPECT_NE(said.find("This drawing has a single endcap style, so there is no other to choose."),
            std::string::npos)
      << said;
  // The prompt itself must be missing too; had it been asked, it would have used up an Enter meant
  // to leave the command.
  EXPECT_EQ(said.find("Endcap style <"), std::string::npos) << said;
}

TEST_F(QorUiScrWallStyleTest, AnEndcapStyleIsChosenByNameAndAnUnknownOneIsSaid)
{
  {
    QorDictEndcapStyle endcaps(drawing());
    ASSERT_TRUE(endcaps.isValid(false));
    ASSERT_EQ(endcaps.setAt("ROUND", endcaps.createRecord()), Kymo::eOk);
  }
  drawing()->setExtnames(false);
  // An unknown name ends the endcap prompt instead of repeating it, so "Endcap" has to be answered
  // again before "round". Without extended names the answers are taken in capitals: "square" is
  // reported as SQUARE and "round" finds ROUND.
  const std::string said =
      runCommand("-QorWallStyle", {"New", "W", "Endcap", "square", "Endcap", "round", "", ""});
  EXPECT_NE(said.find("Endcap styles:\n  ROUND\n  Standard\n"), std::string::npos) << said;
  EXPECT_NE(said.find("There is no endcap style \"SQUARE\"."), std::string::npos) << said;
  KyDbObjectId round;
  QorDictEndcapStyle endcaps(drawing());
  ASSERT_TRUE(endcaps.isValid(false));
  endcaps.getAt("ROUND", round);
  KyDbOpenGuard<QorDbWallStyle> style(styleId(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(style);
  EXPECT_EQ(style->endcapStyleId(), round);
}

// Listed in alphabetical order and found, whatever the case of the letters.
TEST_F(QorUiScrWallStyleTest, WithExtendedNamesAnEndcapStyleIsFoundWhateverItsCase)
{
  drawing()->setExtnames(true);
  {
    QorDictEndcapStyle endcaps(drawing());
    ASSERT_TRUE(endcaps.isValid(false));
    ASSERT_EQ(endcaps.setAt("round cap", endcaps.createRecord()), Kymo::eOk);
  }
  const std::pair<const char*, const char*> cases[] = {{"firstLettersCapital", "Round Cap"},
                                                       {"allCapitals", "ROUND CAP"}};
  for (const auto& [name, typed] : cases) {
    SCOPED_TRACE(name);
    mName = name;
    const std::string said = runCommand("-QorWallStyle", {"New", mName, "Endcap", typed, "", ""});
    // Plain character order would put "Standard" first, as capitals come before small letters;
    // this order ignores case.
    EXPECT_NE(said.find("Endcap styles:\n  round cap\n  Standard\n"), std::string::npos) << said;
    EXPECT_EQ(said.find("There is no endcap style"), std::string::npos) << said;
    KyDbObjectId round;
    QorDictEndcapStyle endcaps(drawing());
    ASSERT_TRUE(endcaps.isValid(false));
    endcaps.getAt("round cap", round);
    KyDbOpenGuard<QorDbWallStyle> style(styleId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    EXPECT_EQ(style->endcapStyleId(), round) << said;
  }
}

struct OpeningKindCase {
  const char* name;
  const char* keyword; // "" takes the default
  // Also the index of the kind in the test's byKind array.
  int kind;            // QorDbWallStyle::OpeningKind
  const char* asked;
};

TEST_F(QorUiScrWallStyleTest, EachKindOfOpeningGetsItsOwnOpeningEndcapStyle)
{
  drawing()->setExtnames(false);
  KyDbObjectId wide;
  {
    QorDictOpeningEndcapStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.setAt("WIDE", styles.createRecord()), Kymo::eOk);
    styles.getAt("WIDE", wide);
  }
  const OpeningKindCase cases[] = {
      {"openingsByDefault", "", QorDbWallStyle::kOpening, "Opening endcap style of openings <"},
      {"windows", "Windows", QorDbWallStyle::kWindow, "Opening endcap style of windows <"},
      {"doors", "Doors", QorDbWallStyle::kDoor, "Opening endcap style of doors <"},
      {"assemblies", "Assemblies", QorDbWallStyle::kWindowAssembly,
       "Opening endcap style of window assemblies <"},
  };
  for (const OpeningKindCase& c : cases) {
    SCOPED_TRACE(c.name);
    mName = c.name;
    // One kind is given the style "wide", then ^C ends the question about kinds, which otherwise
    // comes back after each choice, and the two Enters leave the command.
    const std::string said = runCommand(
        "-QorWallStyle", {"New", mName, "OpeningEndcapStyles", c.keyword, "wide", "^C", "", ""});
    EXPECT_NE(said.find(c.asked), std::string::npos) << said;
    KyDbOpenGuard<QorDbWallStyle> style(styleId(), KyDbOpenMode::eForRead);
    ASSERT_TRUE(style);
    // The order must follow the values of OpeningKind, doors before windows, though the prompt
    // names windows first.
    const KyDbObjectId byKind[] = {style->defaultOpeningOes(), style->defaultDoorOes(),
                                   style->defaultWindowOes(), style->defaultWindowAssemblyOes()};
    // Checks both ways: the kind chosen has the new style, and the other three do not.
    for (int kind = 0; kind < 4; ++kind)
      EXPECT_EQ(byKind[kind] == wide, kind == c.kind) << "kind " << kind << "\n" << said;
  }
}

TEST_F(QorUiScrWallStyleTest, OpeningKindsAreAskedUntilCancelledWithOpeningsTheDefault)
{
  const std::string said =
      runCommand("-QorWallStyle", {"New", "W", "OpeningEndcapStyles", "", "Doors", "^C", "", ""});
  // Enter takes Openings and "Doors" is typed, and each is told there is nothing to choose. The
  // question then comes a third time and is cancelled, hence 2 messages and 3 questions.
  EXPECT_EQ(count(said, "This drawing has a single opening endcap style"), 2u) << said;
  EXPECT_EQ(count(said, "Opening endcap styles for [Openings/Windows/Doors/Assemblies] "
                        "<Openings>: "),
            3u)
      << said;
}

TEST_F(QorUiScrWallStyleTest, ADrawingOfANewerReleaseIsLeftAlone)
{
  markNewer();
  const std::string said = runCommand("-QorWallStyle", {"New", "W", ""});
  EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
  // The refusal has to leave the drawing without the style, not just print the message.
  EXPECT_TRUE(styleId().isNull());
}

} // namespace
