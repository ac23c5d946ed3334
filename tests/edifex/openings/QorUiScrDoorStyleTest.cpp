// QorUiScrDoorStyleTest.cpp - "-QorDoorStyle" driven as a user answers it:
// the frame with its automatic depth, the stop and thickness, the shape and
// type lists and what they accept, and the standard sizes added, edited and
// removed.
#include "QorUiScrDoorStyle.h"

#include <array>
#include <vector>

#include "QorDbProfileDef.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"
#include "QorStdSizes.h"
#include "QorTextUtils.h"

namespace {

using Size = std::array<double, 4>; // width, height, rise, leaf

/// A style as a test makes it: type, shape (13 takes the drawing's profile)
/// and sizes.
struct StyleSetUp {
  // The tables fill this struct by position, as in {2, 0, {}}, so the order of the members
  // matters.
  int type = 2;
  int shape = 0;
  std::vector<Size> sizes;
  bool autoDepth = false;
  bool profile = true; // the drawing's standard profile, for the custom shape
};

// Each test makes the style "D", plays a list of answers to the command and then compares both the
// style and the recorded text. The answers are consumed in order, so one that is refused shifts
// nothing: the same question takes the next one.
class QorUiScrDoorStyleTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectId addStyle(const StyleSetUp& setUp)
  {
    QorDictDoorStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbDoorStyle>();
    // Set even for a plain shape, so that a test can later switch the style to the custom profile;
    // without a profile that choice is refused. It comes before the shape because the shape may
    // need it.
    if (setUp.profile)
      EXPECT_EQ(style->setProfileId(QorDictProfileDef::standardProfileDefId(drawing())), Kymo::eOk);
    EXPECT_EQ(style->setTypeAndShape(setUp.type, setUp.shape), Kymo::eOk);
    // A width of 2 and a depth of 7 are what the frame cases expect wherever an answer changes
    // nothing.
    EXPECT_EQ(style->setFrameWidth(2.0), Kymo::eOk);
    EXPECT_EQ(style->setFrameDepth(7.0), Kymo::eOk);
    EXPECT_EQ(style->setAutoFrameDepth(setUp.autoDepth), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("D", std::move(style), &id), Kymo::eOk);
    // With no sizes given the style gets no collection at all, which leaves it to the command to
    // make the first one.
    if (setUp.sizes.empty())
      return id;
    KyDbObjectId sizesId;
    {
      // The inner scope closes the style before its new collection is opened and filled.
      KyDbOpenGuard<QorDbDoorStyle> added(id, KyDbOpenMode::eForWrite);
      EXPECT_EQ(added->attachNewStandardSizes(sizesId), Kymo::eOk);
    }
    KyDbOpenGuard<QorStdSizeCollection> held(sizesId, KyDbOpenMode::eForWrite);
    for (const Size& s : setUp.sizes) {
      auto record = std::make_unique<QorStdSizeRecord>(s[0], s[1], s[2], s[3]);
      EXPECT_EQ(held->append(record), Kymo::eOk);
    }
    return id;
  }
  /// "-QorDoorStyle", Edit of the style "D", the answers, then Enter out of every menu.
  std::string edit(std::deque<std::string> answers)
  {
    // The style's name must be the one addStyle uses.
    std::deque<std::string> all = {"Edit", "D"};
    all.insert(all.end(), answers.begin(), answers.end());
    for (int i = 0; i < 4; ++i)
      all.push_back("");
    return runCommand("-QorDoorStyle", all);
  }
  static KyDbOpenGuard<QorDbDoorStyle> open(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbDoorStyle>(id, KyDbOpenMode::eForRead);
  }
  static std::vector<Size> sizesOf(KyDbObjectId id)
  {
    KyDbObjectId sizesId;
    // A style without a collection counts as one without sizes.
    if (open(id)->standardSizesId(sizesId) != Kymo::eOk)
      return {};
    KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
    std::vector<Size> out;
    // A collection that could not be opened ends the loop at once, and the list stays empty.
    for (int i = 0; sizes && i < sizes->count(); ++i)
      out.push_back({sizes->at(i)->width(), sizes->at(i)->height(), sizes->at(i)->rise(),
                     sizes->at(i)->leaf()});
    return out;
  }
  // Formats a value the way the command's list is expected to show it, so the tests don't spell
  // out a length format of their own.
  static std::string length(double value)
  {
    std::string text;
    return qorFormatLength(value, text);
  }
  static std::size_t count(const std::string& text, const std::string& part)
  {
    std::size_t found = 0;
    // The search goes on one character after each find, so overlapping occurrences are counted
    // too.
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++found;
    return found;
  }
};

struct FrameCase {
  const char* name;
  bool autoBefore;
  std::deque<std::string> answers;
  double width, depth;
  bool autoAfter;
  bool saysAutomatic;
};
// The style starts with width 2 and depth 7. Enter at the depth keeps the 7 but still switches the
// automatic depth off, while a cancelled width leaves the flag as it was. A cancel at the depth
// does not take back the width typed before it: 5 stays.
const FrameCase kFrameCases[] = {
    {"theAutomaticKeywordKeepsTheDepth", false, {"Frame", "60", "Auto"}, 60, 7, true, true},
    {"aTypedDepthSwitchesAutomaticOff", true, {"Frame", "", "9"}, 2, 9, false, false},
    {"enterKeepsBothAndTheFlag", true, {"Frame", "", ""}, 2, 7, false, false},
    {"aCancelledWidthChangesNothing", true, {"Frame", "^C"}, 2, 7, true, false},
    {"aCancelledDepthKeepsTheWidthTyped", false, {"Frame", "5", "^C"}, 5, 7, false, false},
    // The width may be typed negative, but a style has no negative frame.
    {"aNegativeWidthIsRefusedAndSaid", false, {"Frame", "-5", ""}, 2, 7, false, false},
};

class QorUiScrDoorFrameTest : public QorUiScrDoorStyleTest,
                              public ::testing::WithParamInterface<FrameCase> {};

TEST_P(QorUiScrDoorFrameTest, TheFrameTakesWhatIsTyped)
{
  const FrameCase& c = GetParam();
  StyleSetUp setUp;
  setUp.autoDepth = c.autoBefore;
  const KyDbObjectId id = addStyle(setUp);
  // The case's own answers start at the dimensions menu, so this keyword leads into it.
  std::deque<std::string> answers = {"DImensions"};
  answers.insert(answers.end(), c.answers.begin(), c.answers.end());
  const std::string said = edit(answers);
  const auto style = open(id);
  EXPECT_EQ(style->frameWidth(), c.width) << said;
  EXPECT_EQ(style->frameDepth(), c.depth);
  EXPECT_EQ(style->autoFrameDepth(), c.autoAfter);
  EXPECT_EQ(said.find(qorEdifexText(4290).substr(1)) != std::string::npos, c.saysAutomatic) << said;
  // The refusal is expected just where -5 was typed and the width stayed 2. The second answer is
  // the width, so a case needs at least two answers.
  EXPECT_EQ(said.find(qorEdifexText(9647).substr(1)) != std::string::npos,
            c.width == 2 && c.answers[1] == "-5")
      << said;
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiScrDoorFrameTest, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiScrDoorStyleTest, StopAndThicknessAreWrittenAndOnlyPositiveValuesTaken)
{
  const KyDbObjectId id = addStyle({});
  // 0 is refused for the stop's width, then 3 and 4 become its width and depth; -1 is refused for
  // the thickness, and 5 is taken.
  const std::string said = edit({"DImensions", "Stop", "0", "3", "4", "Thickness", "-1", "5"});
  const auto style = open(id);
  EXPECT_EQ(style->stopWidth(), 3.0) << said;
  EXPECT_EQ(style->stopDepth(), 4.0);
  EXPECT_EQ(style->doorThickness(), 5.0);
  // Two prompts for the width: one answered with 0, one with 3.
  EXPECT_EQ(count(said, "asked: \nStop width <"), 2u) << "0 is asked again: " << said;
}

struct TypeCase {
  const char* name;
  StyleSetUp style;
  std::deque<std::string> answers;
  int shape, type;
  std::vector<std::string> asked; // prompts and lines, in order
};
// The number typed for a shape is its place in the list, not its code: 1 gives 0, 4 gives 5, 6
// gives 10, and 8 gives 13, the custom profile. The types are listed up to 20 but accepted up to
// 17, so 18 and 20 are asked again. When the new shape refuses the present type, as an arch does
// type 3, the prompt offers 1 instead.
const TypeCase kTypeCases[] = {
    {"eightChoosesTheCustomProfileThoughUnlisted",
     {2, 0, {}},
     {"8", "1"},
     13,
     1,
     {"  7.  Gothic Arch\n",
      "asked: \nShape (1 to 8) <1>: ", "asked: \nDoor type (1 to 17) <2>: "}},
    {"eightIsTheDefaultOfACustomStyle",
     {2, 13, {}},
     {"", ""},
     13,
     2,
     {"asked: \nShape (1 to 8) <8>: "}},
    {"theListedShapesGoByTheirNumbers", {1, 0, {}}, {"6", ""}, 10, 1, {"  6.  Octagon\n"}},
    {"typesAboveSeventeenAreNotTaken",
     {1, 0, {}},
     {"1", "18", "20", "17"},
     0,
     17,
     {"  20.  Passage\n", "asked: \nDoor type (1 to 17) <1>: "}},
    {"aTypeTheShapeRefusesIsAskedAgain",
     {1, 0, {}},
     {"4", "3", "13"},
     5,
     13,
     {"   *   Bifold\n", "  13.  Pivot\n", "not made in this shape"}},
    {"aTypeTheNewShapeRefusesOffersOne",
     {3, 0, {}},
     {"4", ""},
     5,
     1,
     {"asked: \nDoor type (1 to 17) <1>: "}},
    {"aCancelledTypeLeavesShapeAndType", {3, 0, {}}, {"2", "^C"}, 0, 3, {}},
    {"aCancelledShapeLeavesShapeAndType", {3, 0, {}}, {"^C"}, 0, 3, {}},
};

class QorUiScrDoorTypeTest : public QorUiScrDoorStyleTest,
                             public ::testing::WithParamInterface<TypeCase> {};

TEST_P(QorUiScrDoorTypeTest, TheShapeAndTypeChosenGoTogether)
{
  const TypeCase& c = GetParam();
  const KyDbObjectId id = addStyle(c.style);
  std::deque<std::string> answers = {"Type"};
  answers.insert(answers.end(), c.answers.begin(), c.answers.end());
  const std::string said = edit(answers);
  const auto style = open(id);
  EXPECT_EQ(style->shapeCode(), c.shape) << said;
  EXPECT_EQ(style->type(), c.type) << said;
  std::size_t at = 0;
  for (const std::string& part : c.asked) {
    // Each search starts where the last part was found, so the parts have to appear in this order.
    at = said.find(part, at);
    ASSERT_NE(at, std::string::npos) << part << "\n" << said;
  }
  EXPECT_EQ(said.find("\n  8.  "), std::string::npos) << "the custom profile is not listed";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiScrDoorTypeTest, ::testing::ValuesIn(kTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiScrDoorStyleTest, EnterAtTheStopAndThicknessPromptsKeepsEachValue)
{
  const KyDbObjectId id = addStyle({});
  {
    // Three different values, so that a mix-up between the prompts would show. The guard's scope
    // closes the style before the command opens it.
    KyDbOpenGuard<QorDbDoorStyle> style(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setStopWidth(2.0), Kymo::eOk);
    ASSERT_EQ(style->setStopDepth(3.0), Kymo::eOk);
    ASSERT_EQ(style->setDoorThickness(4.0), Kymo::eOk);
  }
  const std::string said = edit({"DImensions", "Stop", "", "", "Thickness", ""});
  const auto style = open(id);
  EXPECT_EQ(style->stopWidth(), 2.0) << said;
  EXPECT_EQ(style->stopDepth(), 3.0) << said;
  EXPECT_EQ(style->doorThickness(), 4.0) << said;
}

TEST_F(QorUiScrDoorStyleTest, SizesAddedAfterATypeChangeAskWhatTheNewTypeAndShapeHave)
{
  // A plain rectangle at first; then an arch (a rise) of type 15 (a leaf).
  const KyDbObjectId id = addStyle({2, 0, {}});
  // Both changes happen in one run: the list's fourth shape and type 15 first, then an added size,
  // which is now asked for its leaf and rise too. "Edit" is there to print the list, and the
  // cancel leaves it without a change.
  const std::string said =
      edit({"Type", "4", "15", "Standard", "Add", "40", "90", "15", "12", "Edit", "^C"});
  EXPECT_EQ(open(id)->type(), 15) << said;
  // The leaf is typed before the rise, 15 and then 12, but a Size holds the rise first, hence 12,
  // 15.
  EXPECT_EQ(sizesOf(id), (std::vector<Size>{{40, 90, 12, 15}})) << said;
  EXPECT_NE(said.find("  1.  " + length(40) + "  X  " + length(90) + ", leaf " + length(15) +
                      ", rise " + length(12) + " \n"),
            std::string::npos)
      << said;
}

TEST_F(QorUiScrDoorStyleTest, TheCustomShapeWithoutAProfileIsRefusedAndSaid)
{
  StyleSetUp setUp;
  // Leaves the style without a profile, so the custom shape chosen with 8 can't be applied.
  setUp.profile = false;
  const KyDbObjectId id = addStyle(setUp);
  const std::string said = edit({"Type", "8", "1"});
  EXPECT_NE(said.find(qorEdifexText(9648).substr(1)), std::string::npos) << said;
  EXPECT_EQ(open(id)->shapeCode(), 0);
  // Shape and type are refused together: the type 1 that was typed is not kept either.
  EXPECT_EQ(open(id)->type(), 2);
}

TEST_F(QorUiScrDoorStyleTest, TheTypeListShowsTwentyLinesNumberedOrStarredForTheShape)
{
  addStyle({});
  // The fourth shape is the arch; the cancel comes at the type prompt, after the list has been
  // printed.
  const std::string said = edit({"Type", "4", "^C"});
  const std::size_t from = said.find(qorEdifexText(6660).substr(1));
  ASSERT_NE(from, std::string::npos) << said;
  // Cuts out the type list, from its heading to the next prompt, so that the numbered lines of the
  // shape list are not counted.
  const std::string list = said.substr(from, said.find("asked:", from) - from);
  // A type the shape takes has a number and a point, one it refuses has a star, so the two counts
  // add up to the whole list.
  EXPECT_EQ(count(list, "\n   *   ") + count(list, ".  "), 20u) << list;
  // An arch door is hinged, never folding or sliding.
  EXPECT_NE(list.find("   1.  Single\n"), std::string::npos) << list;
  EXPECT_NE(list.find("   *   Sliding Single\n"), std::string::npos) << list;
  EXPECT_NE(list.find("  20.  Passage\n"), std::string::npos) << list;
}

TEST_F(QorUiScrDoorStyleTest, EditAndRemoveComeOnlyWithSizesAndANewListIsTheStyles)
{
  const KyDbObjectId id = addStyle({});
  // The first "Remove" is typed while the list is empty and has no effect. After 34 x 80 and 30 x
  // 84 are added, number 2 is the 34, which becomes 36, and Enter keeps its height of 80.
  const std::string said = edit({"Standard", "Remove", "Add", "34", "80", "Add", "30", "84", "Edit",
                                 "2", "36", "", "Remove", "1"});
  EXPECT_NE(said.find("asked: \nStandard sizes [Add]: "), std::string::npos) << said;
  EXPECT_NE(said.find("asked: \nStandard sizes [Add/Edit/Remove]: "), std::string::npos) << said;
  // The list is kept in order: 30 x 84, the first removed, before 34 x 80,
  // which became 36 x 80.
  EXPECT_EQ(sizesOf(id), (std::vector<Size>{{36, 80, 0, 0}})) << said;
  KyDbObjectId sizesId;
  ASSERT_EQ(open(id)->standardSizesId(sizesId), Kymo::eOk);
  // The collection was made by the command, so its owner has to be the style it was made for.
  EXPECT_EQ(KyDbOpenGuard<QorStdSizeCollection>(sizesId, KyDbOpenMode::eForRead)->ownerId(), id);
}

TEST_F(QorUiScrDoorStyleTest, AnAddCancelledAtAnyValueAddsNoSize)
{
  const KyDbObjectId id = addStyle({2, 0, {{32, 80, 0, 0}}});
  // The first run cancels at the width, the second at the height with 40 already typed. Both use
  // the same style, as neither may change it.
  for (const std::deque<std::string>& typed :
       {std::deque<std::string>{"Standard", "Add", "^C"},
        std::deque<std::string>{"Standard", "Add", "40", "^C"}}) {
    const std::string said = edit(typed);
    EXPECT_EQ(sizesOf(id), (std::vector<Size>{{32, 80, 0, 0}})) << said;
  }
}

TEST_F(QorUiScrDoorStyleTest, AnUnevenArchedDoorAsksFourValuesAndListsLeafAndRise)
{
  // Type 15 has a leaf, an arch a rise.
  const KyDbObjectId id = addStyle({15, 5, {{36, 84, 10, 12}}});
  const std::string said = edit({"Standard", "Add", "40", "90", "15", "12", "Edit", "^C"});
  // The new size follows the old one because 40 is wider than 36; its leaf and rise were typed as
  // 15 and 12 and are stored the other way round.
  EXPECT_EQ(sizesOf(id), (std::vector<Size>{{36, 84, 10, 12}, {40, 90, 12, 15}})) << said;
  EXPECT_NE(said.find("  1.  " + length(36) + "  X  " + length(84) + ", leaf " + length(12) +
                      ", rise " + length(10) + " \n"),
            std::string::npos)
      << said;
  // The prompt's count includes the size that was added just before.
  EXPECT_NE(said.find("asked: \nOf the 2 sizes, the number of the one to edit: "),
            std::string::npos)
      << said;
}

TEST_F(QorUiScrDoorStyleTest, APlainDoorAsksWidthAndHeightOnly)
{
  const KyDbObjectId id = addStyle({2, 0, {{32, 80, 0, 0}}});
  // Enter at the width keeps 32, and 82 replaces the height of 80. With no leaf or rise to ask
  // for, no further value is needed.
  const std::string said = edit({"Standard", "Edit", "1", "", "82"});
  EXPECT_EQ(sizesOf(id), (std::vector<Size>{{32, 82, 0, 0}})) << said;
  EXPECT_EQ(said.find("Leaf"), std::string::npos) << said;
  EXPECT_EQ(said.find("Rise"), std::string::npos) << said;
}

TEST_F(QorUiScrDoorStyleTest, ANewStyleIsEditedAtOnce)
{
  // Not run through edit(), which would begin with "Edit" and "D". After the name the next answer
  // is already a keyword of the style's own menu.
  const std::string said =
      runCommand("-QorDoorStyle", {"New", "Oak", "DImensions", "Stop", "3", "4", "", "", ""});
  QorDictDoorStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  KyDbObjectId id;
  ASSERT_EQ(styles.getAt("Oak", id), Kymo::eOk) << said;
  EXPECT_EQ(open(id)->stopWidth(), 3.0) << said;
  EXPECT_EQ(open(id)->stopDepth(), 4.0);
}

TEST_F(QorUiScrDoorStyleTest, NameAndDescriptionAreTheStyleManagers)
{
  const KyDbObjectId id = addStyle({});
  // The style is renamed within its dictionary, so its id stays good and still opens it below,
  // while the new name has to be looked up.
  const std::string said = edit({"DEscription", "Oak", "Name", "Oak door"});
  const auto style = open(id);
  EXPECT_EQ(style->description(), "Oak") << said;
  QorDictDoorStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  EXPECT_TRUE(styles.has("Oak door")) << said;
}

} // namespace
