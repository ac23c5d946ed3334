// QorUiPromptSpaceCreateExTest.cpp - the space jig as a user answers it: the
// size given on screen and the dimension it sets, the corners "Drag" puts
// on the insertion point, matching another space, and the values the next
// command starts from.
#include <cmath>
#include <deque>
#include <string>

#include "QorDbSpace.h"
#include "QorDbSpaceStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorDictionaryUtils.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorRegDefs.h"
#include "QorUnitType.h"

namespace {

class QorUiPromptSpaceCreateExTest : public QorEdifexDocumentTest {
protected:
  KyDbObjectIdArray spaces() const
  {
    KyDbObjectIdArray found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbSpace> each(it.objectId(), KyDbOpenMode::eForRead); each)
        found.push_back(it.objectId());
    return found;
  }
  struct Placed {
    double length = 0.0, width = 0.0, height = 0.0, area = 0.0;
    std::string style;
  };
  static Placed placed(KyDbObjectId id)
  {
    Placed values;
    KyDbOpenGuard<QorDbSpace> space(id, KyDbOpenMode::eForRead);
    if (!space)
      return values;
    values = {space->length(), space->width(), space->height(), space->area(), {}};
    qorGetNameInOwnerDictionary(space->styleId(), values.style);
    return values;
  }
  /// The outline's corner at the space's insertion point.
  enum Corner { kLowerLeft, kLowerRight, kUpperRight, kUpperLeft, kNone };
  static Corner cornerAtInsertion(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbSpace> open(id, KyDbOpenMode::eForRead);
    const QorDbSpace* space = open.get();
    if (!space || !space->profile())
      return kNone;
    KyGePoint2d upperLeft, lowerRight;
    space->profile()->getExtents(upperLeft, lowerRight);
    const auto atZero = [](double v) { return std::fabs(v) < 1e-6; };
    const bool left = atZero(upperLeft.x), right = atZero(lowerRight.x);
    const bool bottom = atZero(lowerRight.y), top = atZero(upperLeft.y);
    if (left && bottom)
      return kLowerLeft;
    if (right && bottom)
      return kLowerRight;
    if (right && top)
      return kUpperRight;
    return left && top ? kUpperLeft : kNone;
  }
  QorRegDefsUi registry() const { return QorRegDefsUi(drawing(), qorEdifexApp(), "SpaceAdd"); }
  void setStandardLimits(double minimumLength, double maximumWidth, double maximumArea = 0.0)
  {
    QorDictSpaceStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbSpaceStyle> style(styles.getStandardRecordId(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setMinimumLength(minimumLength), Kymo::eOk);
    ASSERT_EQ(style->setMaximumWidth(maximumWidth), Kymo::eOk);
    ASSERT_EQ(style->setMaximumArea(QorDbSpaceStyle::areaFromDisplayUnits(maximumArea)), Kymo::eOk);
  }
  /// A placed space of the style with a length x width outline and height.
  KyDbObjectId addSpace(const char* style, double length, double width, double height)
  {
    QorDictSpaceStyle styles(drawing());
    EXPECT_TRUE(styles.isValid());
    KyDbObjectId styleId;
    if (styles.getAt(style, styleId) != Kymo::eOk)
      EXPECT_EQ(styles.setAt(style, styles.createRecord(), &styleId), Kymo::eOk);
    QorGeProfile outline;
    outline.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {length, 0}, {length, width}, {0, width}}));
    auto space = std::make_unique<QorDbSpace>();
    space->setDatabaseDefaults(drawing());
    EXPECT_EQ(space->setProfile(outline), Kymo::eOk);
    EXPECT_EQ(space->setStyleId(styleId), Kymo::eOk);
    space->setHeight(height);
    space->setLocation(KyGePoint3d(-20000, 0, 0));
    return add(std::move(space));
  }
};

// With the size given on screen, the size after the insertion point sets
// the dimension the constrain value picks, within the style's limits; Enter
// takes the current length whichever it is. The start is the 1200 square.
struct SpaceSizeCase {
  const char* name;
  int constrain;
  const char* size;
  double length, width;
};
const SpaceSizeCase kSpaceSizeCases[] = {
    {"WidthByOne", 1, "2500", 1200, 2500},
    {"LengthByZero", 0, "2500", 2500, 1200},
    {"LengthByTwo", 2, "2500", 2500, 1200},
    {"AreaByThree", 3, "6", 1200, 5000},
    {"AreaByAnyOther", 7, "6", 1200, 5000},
    {"LengthRaisedToTheStylesMinimum", 0, "500", 1000, 1200},
    {"WidthLoweredToTheStylesMaximum", 1, "9000", 1200, 4000},
    {"AreaLoweredToTheStylesMaximum", 3, "9", 1200, 6000},
    {"EnterGivesTheWidthTheLength", 1, "", 1200, 1200},
};
class QorSpaceSizeOnScreenTest : public QorUiPromptSpaceCreateExTest,
                                 public testing::WithParamInterface<SpaceSizeCase> {};

TEST_P(QorSpaceSizeOnScreenTest, SetsTheConstrainedDimension)
{
  const SpaceSizeCase& c = GetParam();
  setStandardLimits(1000, 4000, 7.2);
  registry().setBool("SetOnScreen", true);
  registry().setInt("Constrain", c.constrain);
  const std::string said = runCommand("-QorSpaceAdd", {"0,0", c.size, "", ""});
  ASSERT_EQ(spaces().size(), 1u) << said;
  const Placed made = placed(spaces().front());
  EXPECT_NEAR(made.length, c.length, 1e-6) << said;
  EXPECT_NEAR(made.width, c.width, 1e-6) << said;
  EXPECT_NE(said.find("asked: \nSize or ["), std::string::npos) << said;
}
INSTANTIATE_TEST_SUITE_P(Constrain, QorSpaceSizeOnScreenTest, testing::ValuesIn(kSpaceSizeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "SIze" turns the size step on for the rest of the run and, once a space
// is placed, for the next command; a command that placed nothing keeps
// the stored choice.
TEST_F(QorUiPromptSpaceCreateExTest, SizeTogglesTheSizeStepAndThePlacedSpaceKeepsTheChoice)
{
  const auto asksSize = [](const std::string& said) {
    return said.find("Size or [") != std::string::npos;
  };
  std::string said = runCommand("-QorSpaceAdd", {"0,0", "", ""});
  EXPECT_FALSE(asksSize(said)) << said;
  said = runCommand("-QorSpaceAdd", {"SIze", ""});
  EXPECT_FALSE(asksSize(runCommand("-QorSpaceAdd", {"0,0", "", ""}))) << "nothing placed";
  said = runCommand("-QorSpaceAdd", {"SIze", "5000,0", "3000", "", ""});
  EXPECT_TRUE(asksSize(said)) << said;
  EXPECT_TRUE(registry().getBool("SetOnScreen", false));
  said = runCommand("-QorSpaceAdd", {"10000,0", "", "", ""});
  EXPECT_TRUE(asksSize(said)) << said;
  EXPECT_NEAR(placed(spaces().back()).length, 1200.0, 1e-6) << "Enter: the length it had";
}

// Each press moves the next edge of the outline onto the insertion point;
// the counter goes on from command to command. Two presses fix both axes,
// so the corner they give tells where the counter stood.
TEST_F(QorUiPromptSpaceCreateExTest, DragGoesOnRoundTheCornersFromOneCommandToTheNext)
{
  runCommand("-QorSpaceAdd",
             {"Drag", "Drag", "0,0", "", "Drag", "Drag", "Drag", "Drag", "5000,0", "", ""});
  ASSERT_EQ(spaces().size(), 2u);
  const Corner afterTwo = cornerAtInsertion(spaces()[0]);
  ASSERT_NE(afterTwo, kNone);
  EXPECT_EQ(cornerAtInsertion(spaces()[1]), afterTwo) << "four more presses come back";
  // Two presses starting at counter k give: 0 upper right, 1 upper left,
  // 2 lower left, 3 lower right; the counter then stands at k + 2.
  const int k = afterTwo == kUpperRight  ? 0
                : afterTwo == kUpperLeft ? 1
                : afterTwo == kLowerLeft ? 2
                                         : 3;
  // One press on the fresh square of the next command: counter 0 puts the
  // right edge on the point, 1 the top, 2 the left (no move), 3 the bottom.
  const Corner expected[] = {kLowerRight, kUpperLeft, kLowerLeft, kLowerLeft};
  runCommand("-QorSpaceAdd", {"Drag", "10000,0", "", ""});
  ASSERT_EQ(spaces().size(), 3u);
  EXPECT_EQ(cornerAtInsertion(spaces()[2]), expected[(k + 2) % 4]);
}

struct SpaceMatchCase {
  const char* name;
  const char* what;
  double length, width, height;
  const char* style;
};
// Before matching, the jig holds 1000 x 1000 at the height 2750 in the
// standard style; the matched space is 2500 x 4000, 2400 high, of "Office".
const SpaceMatchCase kSpaceMatchCases[] = {
    {"AllByDefault", "", 2500, 4000, 2400, "Office"},
    {"All", "All", 2500, 4000, 2400, "Office"},
    {"LengthKeepsTheWidth", "Length", 2500, 1000, 2750, "Standard"},
    {"WidthKeepsTheLength", "Width", 1000, 4000, 2750, "Standard"},
    {"Height", "Height", 1000, 1000, 2400, "Standard"},
    {"Style", "Style", 1000, 1000, 2750, "Office"},
};
class QorSpaceMatchTest : public QorUiPromptSpaceCreateExTest,
                          public testing::WithParamInterface<SpaceMatchCase> {};

TEST_P(QorSpaceMatchTest, CopiesWhatIsAskedFromTheOtherSpace)
{
  const SpaceMatchCase& c = GetParam();
  const KyDbObjectId source = addSpace("Office", 2500, 4000, 2400);
  const std::string said =
      runCommand("-QorSpaceAdd", {"Length", "1000", "WIdth", "1000", "MAtch",
                                  source.handle().text(), c.what, "0,0", "", ""});
  ASSERT_EQ(spaces().size(), 2u) << said;
  const Placed made = placed(spaces().back());
  EXPECT_NEAR(made.length, c.length, 1e-6) << said;
  EXPECT_NEAR(made.width, c.width, 1e-6) << said;
  EXPECT_NEAR(made.height, c.height, 1e-6) << said;
  EXPECT_EQ(made.style, c.style) << said;
}
INSTANTIATE_TEST_SUITE_P(What, QorSpaceMatchTest, testing::ValuesIn(kSpaceMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPromptSpaceCreateExTest, EscAtTheMatchLeavesTheSpaceAsItWas)
{
  const KyDbObjectId source = addSpace("Office", 2500, 4000, 2400);
  for (const std::deque<std::string>& escaped :
       {std::deque<std::string>{"Length", "1000", "MAtch", "^C", "0,0", "", ""},
        std::deque<std::string>{"Length", "1000", "MAtch", source.handle().text(), "^C", "0,0", "",
                                ""}}) {
    const std::string said = runCommand("-QorSpaceAdd", escaped);
    const Placed made = placed(spaces().back());
    EXPECT_NEAR(made.length, 1000.0, 1e-6) << said;
    EXPECT_EQ(made.style, "Standard") << said;
  }
}

// The values prompts are the jig's own texts, not its keywords'.
TEST_F(QorUiPromptSpaceCreateExTest, TheValuePromptsSayWhatIsAsked)
{
  const std::string said = runCommand("-QorSpaceAdd", {"Area", "2", "Length", "2000", "WIdth",
                                                       "1500", "Height", "2400", "0,0", "", ""});
  for (unsigned text : {4062u, 4074u, 4075u, 4073u}) {
    SCOPED_TRACE(text);
    EXPECT_NE(said.find("\n" + qorEdifexText(text) + " <"), std::string::npos) << said;
  }
}

// A style's nominal size is where each command starts, when it has one.
TEST_F(QorUiPromptSpaceCreateExTest, EachCommandStartsAtTheStylesNominalSize)
{
  {
    QorDictSpaceStyle styles(drawing());
    ASSERT_TRUE(styles.isValid());
    KyDbOpenGuard<QorDbSpaceStyle> style(styles.getStandardRecordId(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(style->setNominalLength(3000), Kymo::eOk);
    ASSERT_EQ(style->setNominalWidth(2000), Kymo::eOk);
  }
  runCommand("-QorSpaceAdd", {"Length", "5000", "0,0", "", ""});
  runCommand("-QorSpaceAdd", {"10000,0", "", ""});
  ASSERT_EQ(spaces().size(), 2u);
  EXPECT_NEAR(placed(spaces()[0]).length, 5000.0, 1e-6);
  EXPECT_NEAR(placed(spaces()[1]).length, 3000.0, 1e-6);
  EXPECT_NEAR(placed(spaces()[1]).width, 2000.0, 1e-6);
}

// A space added like a picked one: each new space is told with the picked
// one to the family's copy service, and no last-used value is written; the
// plain command tells nothing.
TEST_F(QorUiPromptSpaceCreateExTest, SpacesAddedLikeAPickedOneAreToldWithItAndKeepNoValues)
{
  const KyDbObjectId source = addSpace("Office", 2500, 4000, 2400);
  const std::size_t toldBefore = qorElementCopyRecords().size();
  const std::string said = runCommand("QorSpaceAddSelected", {source.handle().text(), "Height",
                                                              "2600", "0,0", "", "5000,0", "", ""});
  const KyDbObjectIdArray made = spaces();
  ASSERT_EQ(made.size(), 3u) << said;
  const auto& told = qorElementCopyRecords();
  ASSERT_EQ(told.size(), toldBefore + 2) << said;
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(told[toldBefore + i].first, source);
    EXPECT_EQ(told[toldBefore + i].second, made[i + 1]);
  }
  EXPECT_EQ(registry().getUnitDouble("SpaceHeight", -1.0), 2750.0) << "not the 2600 typed";
  runCommand("-QorSpaceAdd", {"10000,0", "", ""});
  EXPECT_EQ(qorElementCopyRecords().size(), toldBefore + 2);
}

// "MOve" keeps what was placed and asks for a new insertion point, at the
// size and rotation prompts as at the insertion point; "Undo" is offered
// only once a space was placed.
struct SpaceMoveCase {
  const char* name;
  std::deque<std::string> answers;
  std::size_t placed;
};
const SpaceMoveCase kSpaceMoveCases[] = {
    {"AtTheInsertionPoint", {"MOve", "0,0", "", ""}, 1},
    {"AtTheSize", {"SIze", "0,0", "MOve", "5000,0", "", "", ""}, 1},
    {"AtTheRotation", {"0,0", "", "5000,0", "MOve", "10000,0", "", ""}, 2},
};
class QorSpaceMoveTest : public QorUiPromptSpaceCreateExTest,
                         public testing::WithParamInterface<SpaceMoveCase> {};

TEST_P(QorSpaceMoveTest, StartsAgainAtTheInsertionPoint)
{
  const SpaceMoveCase& c = GetParam();
  const std::string said = runCommand("-QorSpaceAdd", c.answers);
  EXPECT_EQ(spaces().size(), c.placed) << said;
  const std::size_t undo = said.find("/Undo]");
  ASSERT_NE(undo, std::string::npos) << said;
  EXPECT_NE(said.rfind("asked: \nInsertion point or [", undo), std::string::npos) << said;
  EXPECT_EQ(said.substr(0, said.find("\nRotation or [")).find("/Undo]"), std::string::npos)
      << "not offered before a space was placed: " << said;
}
INSTANTIATE_TEST_SUITE_P(Prompts, QorSpaceMoveTest, testing::ValuesIn(kSpaceMoveCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Each "Undo" takes back one more space, newest first, and the next space
// starts from the values of the one taken back last.
TEST_F(QorUiPromptSpaceCreateExTest, EachUndoTakesBackOneMoreSpaceNewestFirst)
{
  const std::string said =
      runCommand("-QorSpaceAdd", {"Length", "2000", "0,0", "", "Length", "3000", "5000,0", "",
                                  "Undo", "Undo", "10000,0", "", ""});
  const KyDbObjectIdArray made = spaces();
  ASSERT_EQ(made.size(), 1u) << said;
  EXPECT_NEAR(placed(made.front()).length, 2000.0, 1e-6) << "the first space's length: " << said;
  KyDbOpenGuard<QorDbSpace> space(made.front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(space);
  EXPECT_TRUE(space->location().isEqualTo(KyGePoint3d(10000, 0, 0))) << said;
}

// A drawing of a newer release is refused by the palette commands, which
// add nothing; the command-line one still places its space.
TEST_F(QorUiPromptSpaceCreateExTest, ANewerDrawingIsRefusedByThePaletteCommandsOnly)
{
  const KyDbObjectId source = addSpace("Office", 2500, 4000, 2400);
  markNewer();
  struct Case {
    const char* command;
    std::deque<std::string> answers;
    std::size_t added;
  } cases[] = {
      {"QorSpaceAdd", {"0,0", "", ""}, 0},
      {"QorSpaceAddSelected", {source.handle().text(), "5000,0", "", ""}, 0},
      {"-QorSpaceAdd", {"10000,0", "", ""}, 1},
  };
  for (const Case& c : cases) {
    const std::size_t before = spaces().size();
    const std::string said = runCommand(c.command, c.answers);
    EXPECT_EQ(spaces().size(), before + c.added) << c.command << ": " << said;
  }
}

// With no last-used values, the first space of a drawing takes the heights
// and thicknesses of the drawing's units.
struct SpaceDefaultsCase {
  const char* name;
  bool imperial;
  double ceilingThickness, height, floorThickness, heightAboveCeiling;
};
const SpaceDefaultsCase kSpaceDefaultsCases[] = {
    {"Metric", false, 50, 2750, 150, 1015},
    {"Imperial", true, 2, 108, 6, 40},
};
class QorSpaceDefaultsTest : public QorUiPromptSpaceCreateExTest,
                             public testing::WithParamInterface<SpaceDefaultsCase> {};

TEST_P(QorSpaceDefaultsTest, FollowTheDrawingsUnits)
{
  const SpaceDefaultsCase& c = GetParam();
  if (c.imperial) {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
    setUp->close();
  }
  const std::string said = runCommand("-QorSpaceAdd", {"0,0", "", ""});
  ASSERT_EQ(spaces().size(), 1u) << said;
  KyDbOpenGuard<QorDbSpace> space(spaces().front(), KyDbOpenMode::eForRead);
  ASSERT_TRUE(space);
  EXPECT_NEAR(space->ceilingThickness(), c.ceilingThickness, 1e-9);
  EXPECT_NEAR(space->height(), c.height, 1e-9);
  EXPECT_NEAR(space->floorThickness(), c.floorThickness, 1e-9);
  EXPECT_NEAR(space->heightAboveCeiling(), c.heightAboveCeiling, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Units, QorSpaceDefaultsTest, testing::ValuesIn(kSpaceDefaultsCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
