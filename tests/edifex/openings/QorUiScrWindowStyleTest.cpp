// QorUiScrWindowStyleTest.cpp - "-QorWindowStyle" driven as a user answers
// it: the shape and type lists and what they accept, a profile-based style's
// shape kept by Enter, and the sash and glass.
#include "QorUiScrWindowStyle.h"

#include "QorDbProfileDef.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorOpeningShape.h"
#include "QorOpeningStyles.h"

namespace {

// Drives the command with scripted answers against a style stored in the drawing, then checks both
// the stored style and the text printed along the way. A test usually calls addStyle for the
// starting state, edit to feed the answers, and open to read the result. The id from addStyle
// links the first and last step, while edit finds the style by its name "W", so addStyle has to
// come first. Prompts come back in the returned text as "asked: ..." lines, which lets a test
// check their order and how often one was repeated.
class QorUiScrWindowStyleTest : public QorEdifexDocumentTest {
protected:
  /// The style "W" of the type and shape (13 on the drawing's standard profile).
  KyDbObjectId addStyle(int type, int shape)
  {
    QorDictWindowStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    auto style = std::make_unique<QorDbWindowStyle>();
    // The profile goes in before setTypeAndShape, so the style already refers to a profile
    // definition when it takes the custom shape.
    if (shape == QorOpeningShape::kCustom)
      EXPECT_EQ(style->setProfileId(QorDictProfileDef::standardProfileDefId(drawing())), Kymo::eOk);
    EXPECT_EQ(style->setTypeAndShape(type, shape), Kymo::eOk);
    KyDbObjectId id;
    EXPECT_EQ(styles.setAt("W", std::move(style), &id), Kymo::eOk);
    return id;
  }
  /// "-QorWindowStyle", Edit of the style "W", the answers, then Enter out of every menu.
  std::string edit(std::deque<std::string> answers)
  {
    std::deque<std::string> all = {"Edit", "W"};
    all.insert(all.end(), answers.begin(), answers.end());
    for (int i = 0; i < 4; ++i)
      all.push_back("");
    return runCommand("-QorWindowStyle", all);
  }
  static KyDbOpenGuard<QorDbWindowStyle> open(KyDbObjectId id)
  {
    return KyDbOpenGuard<QorDbWindowStyle>(id, KyDbOpenMode::eForRead);
  }
  static std::size_t count(const std::string& text, const std::string& part)
  {
    std::size_t found = 0;
    // The search resumes one character after the last hit, so overlapping hits count too: "aa" is
    // found twice in "aaa".
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
      ++found;
    return found;
  }
};

struct TypeCase {
  const char* name;
  // Shape codes start at 0 but the prompt counts from 1, so 0 is offered as <1> and kCustom, 13,
  // as <14>. Types are prompted with their own code.
  int typeBefore, shapeBefore;
  std::deque<std::string> answers;
  int shape, type;
  std::vector<std::string> asked; // prompts and lines, in order
};
// In the second case the first 6 picks the arch, the second 6 is refused as a type for that shape,
// and 2 is then taken. In the cancelled case the shape 2 was already answered, yet shape 0 and
// type 3 remain: the pair is written together or not at all.
const TypeCase kWindowTypeCases[] = {
    {"theShapesAreListedInCodeOrder",
     1,
     0,
     {"13", ""},
     QorOpeningShape::kTrapezoid,
     1,
     {"  1.  Rectangular\n", "  7.  Gothic Arch\n", " 13.  Trapezoid\n",
      "asked: \nShape (1 to 13) <1>: "}},
    {"aTypeTheShapeRefusesIsAskedAgain",
     1,
     0,
     {"6", "6", "2"},
     QorOpeningShape::kArch,
     2,
     {"   *   Glider\n", "not made in this shape", "asked: \nWindow type (1 to 15) <1>: "}},
    {"enterOnAProfileStylesFourteenKeepsTheProfile",
     2,
     QorOpeningShape::kCustom,
     {"", ""},
     QorOpeningShape::kCustom,
     2,
     {"asked: \nShape (1 to 13) <14>: ", "asked: \nWindow type (1 to 15) <2>: "}},
    {"aTypedFourteenIsRefused",
     2,
     0,
     {"14", "6", ""},
     QorOpeningShape::kArch,
     2,
     {"asked: \nShape (1 to 13) <1>: ", "asked: \nShape (1 to 13) <1>: "}},
    {"aCancelledTypeLeavesShapeAndType", 3, 0, {"2", "^C"}, 0, 3, {}},
    {"aFixedWindowIsTakenInAnArch",
     1,
     0,
     {"6", "14"},
     QorOpeningShape::kArch,
     14,
     {"  14.  ", "asked: \nWindow type (1 to 15) <1>: "}},
    {"theTransomIsTheLastTypeTaken", 2, 0, {"1", "15"}, 0, 15, {"  15.  "}},
};

class QorUiScrWindowTypeTest : public QorUiScrWindowStyleTest,
                               public ::testing::WithParamInterface<TypeCase> {};

TEST_P(QorUiScrWindowTypeTest, TheShapeAndTypeChosenGoTogether)
{
  const TypeCase& c = GetParam();
  const KyDbObjectId id = addStyle(c.typeBefore, c.shapeBefore);
  std::deque<std::string> answers = {"Type"};
  answers.insert(answers.end(), c.answers.begin(), c.answers.end());
  const std::string said = edit(answers);
  const auto style = open(id);
  EXPECT_EQ(style->shapeCode(), c.shape) << said;
  EXPECT_EQ(style->type(), c.type) << said;
  std::size_t at = 0;
  for (const std::string& part : c.asked) {
    // Searching on from just past the previous hit enforces the order, and a prompt listed twice,
    // as for the typed 14, must really appear twice.
    at = said.find(part, at);
    ASSERT_NE(at, std::string::npos) << part << "\n" << said;
    ++at;
  }
  // Shape rows have one space before a two-digit number and type rows have two, so this does not
  // match the type row "  14.  ".
  EXPECT_EQ(said.find("\n 14.  "), std::string::npos) << "a profile is not listed";
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiScrWindowTypeTest, ::testing::ValuesIn(kWindowTypeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiScrWindowStyleTest, SashAndGlassAreWrittenAndOnlyPositiveValuesTaken)
{
  const KyDbObjectId id = addStyle(1, 0);
  // Sash refuses 0, then takes 3 as width and 4 as depth. Thickness refuses -1 and takes 5. Frame
  // takes 6 as width and Auto for its depth.
  const std::string said =
      edit({"DImensions", "Sash", "0", "3", "4", "Thickness", "-1", "5", "Frame", "6", "Auto"});
  const auto style = open(id);
  EXPECT_EQ(style->sashWidth(), 3.0) << said;
  EXPECT_EQ(style->sashDepth(), 4.0);
  EXPECT_EQ(style->glassThickness(), 5.0);
  EXPECT_EQ(style->frameWidth(), 6.0);
  EXPECT_TRUE(style->autoFrameDepth());
  EXPECT_EQ(count(said, "asked: \nSash width <"), 2u) << "0 is asked again: " << said;
}

TEST_F(QorUiScrWindowStyleTest, ANewStyleGetsStandardSizes)
{
  runCommand("-QorWindowStyle", {"New", "Pane", "Standard", "Add", "30", "40", "", "", ""});
  QorDictWindowStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(true));
  KyDbObjectId id;
  ASSERT_EQ(styles.getAt("Pane", id), Kymo::eOk);
  KyDbObjectId sizesId;
  ASSERT_EQ(open(id)->standardSizesId(sizesId), Kymo::eOk);
  KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
  ASSERT_EQ(sizes->count(), 1);
  EXPECT_EQ(sizes->at(0)->width(), 30.0);
  EXPECT_EQ(sizes->at(0)->height(), 40.0);
}

} // namespace
