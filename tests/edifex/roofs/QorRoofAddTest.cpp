// QorRoofAddTest.cpp - roofs drawn corner by corner as a user answers the
// prompt: the edges and the roof they make, Enter too early, Undo, the
// keywords a shape leaves out, Match, the palette and the remembered values.
#include <cmath>
#include <cstdio>
#include <numbers>

#include "KyPiDynamicProperty.h"
#include "QorCommonResources.h"
#include "QorDbRoof.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexModuleTest.h"
#include "QorPanelsDocReactor.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorRoofAutomation.h"
#include "QorToolBase.h"
#include "QorUiCmdRoof.h"
#include "QorUnitType.h"

namespace {

// Slopes are typed and remembered in degrees but held by an edge in radians, so a typed "30" has
// to come back from faceSlope() as this value.
constexpr double kRoofThirty = std::numbers::pi / 6.0;

// Each test hands add() a queue of answers, and the command takes them in order as if typed. What
// came of it is then read three ways: roofs() gives the edges found in the drawing, stored() gives
// the values left in the RoofCreate section, and the text add() returns holds the prompts and
// refusals. A test that needs other starting values writes them to that same section before it
// calls add().
class QorRoofAddTest : public QorEdifexDocumentTest {
protected:
  /// The roofs of the current space, in drawing order.
  std::vector<QorRoofEdges> roofs() const
  {
    std::vector<QorRoofEdges> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    // An object that can't be opened as a roof leaves the guard false and is passed over, so the
    // count is of roofs alone.
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRoof> roof(it.objectId(), KyDbOpenMode::eForRead); roof) {
        QorRoofEdges edges;
        roof->getEdges(edges);
        found.push_back(edges);
      }
    return found;
  }
  // Takes the last object of the space whatever its class, so it is the newest roof only when
  // called straight after a command that built one. In an empty space the id stays as default
  // constructed.
  KyDbObjectId lastRoof() const
  {
    KyDbObjectId last;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      last = it.objectId();
    return last;
  }
  /// A value of the section, NaN when none was written.
  double stored(const char* name, bool unit) const
  {
    const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
    // Lengths lie under unitKey() and plain numbers such as slopes under key(), so the flag must
    // fit the value asked for. NaN equals no number, itself included, so a comparison with a value
    // that was never written fails instead of passing on a default.
    return registry.registryInfo()->getDouble(unit ? registry.unitKey() : registry.key(), name,
                                              std::nan(""), false);
  }
  std::string add(std::deque<std::string> answers) { return runCommand("QorRoofAdd", answers); }
};

/// The answers of a 10000 by 8000 roof from 2700 at 30 degrees, 300 over.
std::deque<std::string> roofHipAnswers(std::deque<std::string> beforeEnter = {})
{
  // Keywords are each followed by their value, then come the corners counterclockwise. The closing
  // empty string is the Enter that ends the ring. Since beforeEnter goes in after the fourth
  // corner, a keyword given there can only change the closing edge, from 0,8000 back to 0,0.
  std::deque<std::string> answers = {"PHeight", "2700", "PSlope",  "30",         "overhangValue",
                                     "300",     "0,0",  "10000,0", "10000,8000", "0,8000"};
  answers.insert(answers.end(), beforeEnter.begin(), beforeEnter.end());
  answers.push_back("");
  return answers;
}

// Builds the same four edges by hand and compares them with those the command stored, then gives
// them to a roof outside the drawing to compare the faces made.
TEST_F(QorRoofAddTest, FourCornersMakeTheRoofTheLibraryMakesOfTheSameEdges)
{
  const std::string said = add(roofHipAnswers());
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  const std::vector<KyGePoint2d> corners = {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}};
  QorRoofEdges expected;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    // The remainder closes the ring: for i = 3 the end is corner (3 + 1) % 4 = 0, so the last edge
    // runs from 0,8000 to 0,0.
    QorRoofEdge edge(corners[i], corners[(i + 1) % corners.size()]);
    ASSERT_EQ(edge.setSlopes(2700, kRoofThirty, 0, 0, false, 1e-9), Kymo::eOk);
    ASSERT_EQ(edge.setOverhang(300), Kymo::eOk);
    ASSERT_EQ(edge.setSegmentCount(1), Kymo::eOk);
    expected.append(edge);
  }
  ASSERT_EQ(got[0].count(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const QorRoofEdge& a = *got[0].at(i);
    const QorRoofEdge& b = *expected.at(i);
    EXPECT_TRUE(a.startPoint().isEqualTo(b.startPoint()));
    EXPECT_TRUE(a.endPoint().isEqualTo(b.endPoint()));
    ASSERT_EQ(a.faceCount(), 1);
    EXPECT_DOUBLE_EQ(a.faceHeight(0), 2700);
    // The slope went through a conversion from degrees, so it gets a small tolerance, while the
    // overhang is expected back exactly.
    EXPECT_NEAR(a.faceSlope(0), kRoofThirty, 1e-12);
    EXPECT_EQ(a.overhang(), 300);
  }
  QorDbRoof library;
  ASSERT_EQ(library.setEdges(expected), Kymo::eOk);
  KyDbOpenGuard<QorDbRoof> made(lastRoof(), KyDbOpenMode::eForRead);
  // Fixing the count at four first means the comparison below can't pass with two roofs that both
  // have no faces.
  ASSERT_EQ(made->geometry().faces.size(), 4u);
  EXPECT_EQ(made->geometry().faces.size(), library.geometry().faces.size());
}

// The name becomes the last part of the test's name, so within one table it must be unique and
// made of characters GoogleTest allows there. The other case tables of this file use theirs in the
// same way.
struct RoofTooFewCase {
  const char* name;
  std::deque<std::string> answers;
};
// Three rows press Enter with zero, one or two corners, short of the three a ring needs. The last
// has three corners, enough for a roof, but cancels instead of pressing Enter.
const RoofTooFewCase kRoofTooFewCases[] = {
    {"EnterAtOnce", {""}},
    {"OneCorner", {"0,0", ""}},
    {"TwoCorners", {"0,0", "10000,0", ""}},
    {"Cancelled", {"0,0", "10000,0", "10000,8000", "^C"}},
};
class QorRoofTooFew : public QorRoofAddTest,
                      public ::testing::WithParamInterface<RoofTooFewCase> {};

TEST_P(QorRoofTooFew, BuildNothing)
{
  const std::string said = add(GetParam().answers);
  EXPECT_TRUE(roofs().empty()) << said;
}
INSTANTIATE_TEST_SUITE_P(Answers, QorRoofTooFew, ::testing::ValuesIn(kRoofTooFewCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An edge takes the values in force when its end is given. The first two edges end at corners
// given while the slope was 30. The slope becomes 40 after the third corner, so only the closing
// edge, whose end is settled by Enter, gets 40.
TEST_F(QorRoofAddTest, ThreeCornersCloseWithTheValuesInForceAtEnter)
{
  const std::string said =
      add({"PHeight", "2700", "PSlope", "30", "0,0", "10000,0", "10000,8000", "PSlope", "40", ""});
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  ASSERT_EQ(got[0].count(), 3);
  EXPECT_NEAR(got[0].at(0)->faceSlope(0), kRoofThirty, 1e-12);
  EXPECT_NEAR(got[0].at(1)->faceSlope(0), kRoofThirty, 1e-12);
  EXPECT_NEAR(got[0].at(2)->faceSlope(0), 40 * std::numbers::pi / 180, 1e-12);
  EXPECT_TRUE(got[0].at(2)->endPoint().isEqualTo({0, 0}));
}

// Traced through: 5,5 is undone and leaves no corner, so 0,0 becomes the first. 10000,0 gives way
// to 20000,0, and 20000,8000 to 20000,6000. With 0,6000 added, four corners are left, and none of
// the undone ones may show in the ring.
TEST_F(QorRoofAddTest, UndoTakesBackCornersToTheFirstAndPastIt)
{
  const std::string said =
      add({"PHeight", "2700", "PSlope", "30", "5,5", "Undo", "0,0", "10000,0", "Undo", "20000,0",
           "20000,8000", "Undo", "20000,6000", "0,6000", ""});
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  const std::vector<KyGePoint2d> ring = got[0].ring();
  ASSERT_EQ(ring.size(), 4u);
  // The first entry spells out std::pair so the list's type can be deduced; the bare braces after
  // it convert to that type.
  for (const auto& [i, corner] : {std::pair{0, KyGePoint2d(0, 0)},
                                  {1, KyGePoint2d(20000, 0)},
                                  {2, KyGePoint2d(20000, 6000)},
                                  {3, KyGePoint2d(0, 6000)}})
    EXPECT_TRUE(ring[std::size_t(i)].isEqualTo(corner)) << i;
  // Undo is offered only once a first corner is given.
  EXPECT_NE(said.find("asked: \nRoof corner or [Shape/Gable/Overhang/overhangValue/PHeight/PRise/"
                      "PSlope/UHeight/URise/USlope/Match]: "),
            std::string::npos)
      << said;
}

struct RoofRefusedKeywordCase {
  const char* name;
  std::deque<std::string> answers;
  const char* said;
};
// The refused keyword is followed directly by an empty answer, meant as the Enter at the corner
// prompt, because a refusal asks for no value. The upper-face rows rely on a fresh drawing
// starting with a single slope, and the gable and overhang rows first bring about the state that
// makes the keyword refused.
const RoofRefusedKeywordCase kRoofRefusedKeywordCases[] = {
    {"GablePlateHeight", {"Gable", "Yes", "PHeight", ""}, "switch Gable off first"},
    {"GablePlateRise", {"Gable", "Yes", "PRise", ""}, "A gable edge has no rise."},
    {"GablePlateSlope", {"Gable", "Yes", "PSlope", ""}, "A gable edge has no slope."},
    {"SingleUpperHeight", {"UHeight", ""}, "Only a double-slope roof has an upper height."},
    {"SingleUpperRise", {"URise", ""}, "Only a double-slope roof has an upper rise."},
    {"SingleUpperSlope", {"USlope", ""}, "Only a double-slope roof has an upper slope."},
    {"OverhangOff", {"Overhang", "No", "overhangValue", ""}, "The overhang is off"},
    {"NoSuchShape", {"Shape", "x", ""}, "No Shape begins with \"x\"."},
};
class QorRoofRefusedKeyword : public QorRoofAddTest,
                              public ::testing::WithParamInterface<RoofRefusedKeywordCase> {};

TEST_P(QorRoofRefusedKeyword, SaysWhyAndAsksNothing)
{
  const std::string said = add(GetParam().answers);
  EXPECT_NE(said.find(GetParam().said), std::string::npos) << said;
}
INSTANTIATE_TEST_SUITE_P(Keywords, QorRoofRefusedKeyword,
                         ::testing::ValuesIn(kRoofRefusedKeywordCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The overhang goes off after the fourth corner, so edge 2 was already finished with 300 and only
// the closing edge 3 has 0. What is remembered is still the 300, not the 0 the last edge used, so
// switching the overhang on again has a value to return to.
TEST_F(QorRoofAddTest, WithTheOverhangOffEdgesHaveNoneAndTheValueStays)
{
  const std::string said = add(roofHipAnswers({"Overhang", "No"}));
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(got[0].at(2)->overhang(), 300);
  EXPECT_EQ(got[0].at(3)->overhang(), 0);
  EXPECT_EQ(stored("Overhang", true), 300.0);
}

// Edge 0 is drawn as a double slope, edge 1 ends while Gable is on, and edges 2 and 3 come after
// it is off again. Two faces on those last edges show that the double slope came back, not the
// single slope a new drawing starts with.
TEST_F(QorRoofAddTest, GableOffGoesBackToTheShapeBefore)
{
  const std::string said = add({"Shape", "d", "UHeight", "4000", "USlope", "15", "0,0", "10000,0",
                                "Gable", "Yes", "10000,8000", "Gable", "No", "0,8000", ""});
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(got[0].at(0)->faceCount(), 2);
  EXPECT_TRUE(got[0].at(1)->isGable());
  EXPECT_EQ(got[0].at(2)->faceCount(), 2);
  EXPECT_EQ(got[0].at(3)->faceCount(), 2);
}

// The "?" lists the names and asks again, so "DOUBLE" answers the same question. UHeight is then
// accepted and Enter keeps its value. An Enter at the second Shape prompt must keep the double
// slope, or the second UHeight would bring the refusal searched for below.
TEST_F(QorRoofAddTest, ShapeTakesAPrefixAnyCaseAndListsTheNames)
{
  const std::string said =
      add({"Shape", "?", "DOUBLE", "UHeight", "", "Shape", "", "UHeight", "", ""});
  EXPECT_NE(said.find("Shape names:\n  SINGLE SLOPE\n  DOUBLE SLOPE\n  GABLE"), std::string::npos)
      << said;
  EXPECT_EQ(said.find("Only a double-slope roof"), std::string::npos) << said;
}

TEST_F(QorRoofAddTest, MatchTakesTheCommonSlopeAndOverhangOfAnotherRoof)
{
  // All three edges get the same slope and overhang, so the roof has one common value of each for
  // Match to take.
  add({"PSlope", "35", "overhangValue", "450", "0,0", "10000,0", "10000,8000", ""});
  // Other values to start from than the picked roof's, which were saved.
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  registry.setDouble("PlateSlope", 20);
  registry.setUnitDouble("Overhang", 100);
  // The pick is answered with the handle's text, which has to be read now, while the roof to be
  // picked is still the last object in the space.
  const std::string picked = lastRoof().handle().text();
  const std::string said = add({"Match", picked, "All", "20000,0", "30000,0", "30000,8000", ""});
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 2u) << said;
  // The second roof must show 35 degrees and 450. Had Match taken nothing, its edges would carry
  // the 20 degrees and 100 written to the section above.
  for (const QorRoofEdge& edge : got[1].edges()) {
    EXPECT_NEAR(edge.faceSlope(0), 35 * std::numbers::pi / 180, 1e-12);
    EXPECT_EQ(edge.overhang(), 450);
  }
}

TEST_F(QorRoofAddTest, MatchTakesTheUpperFaceOfADoubleSlopeRoof)
{
  add({"Shape", "d", "PHeight", "2700", "PSlope", "40", "UHeight", "4200", "USlope", "15", "0,0",
       "10000,0", "10000,8000", ""});
  // The next command starts from other upper values than the picked roof's.
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  registry.setUnitDouble("UpperHeight", 3500);
  registry.setDouble("UpperSlope", 25);
  const std::string picked = lastRoof().handle().text();
  const std::string said = add({"Match", picked, "All", "20000,0", "30000,0", "30000,8000", ""});
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 2u) << said;
  // Face 0 is the lower face and face 1 the upper one. 4200 and 15 degrees can only have come from
  // the picked roof, since the section was set to 3500 and 25.
  for (const QorRoofEdge& edge : got[1].edges()) {
    SCOPED_TRACE(edge.index());
    ASSERT_EQ(edge.faceCount(), 2);
    EXPECT_DOUBLE_EQ(edge.faceHeight(1), 4200);
    EXPECT_NEAR(edge.faceSlope(1), 15 * std::numbers::pi / 180, 1e-12);
  }
}

// Edges lie in the plane and carry no height of their own, so the corners' common third
// coordinate, 3000, has to show up in the roof's location.
TEST_F(QorRoofAddTest, ARoofLiesAtTheHeightOfItsCorners)
{
  const std::string said = add({"0,0,3000", "10000,0,3000", "10000,8000,3000", "0,8000,3000", ""});
  ASSERT_EQ(roofs().size(), 1u) << said;
  KyDbOpenGuard<QorDbRoof> made(lastRoof(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(made->location().isEqualTo({0, 0, 3000})) << said;
}

// The command ends with Gable on, yet the shape remembered is the double slope chosen before it,
// while the plate height is saved as usual.
TEST_F(QorRoofAddTest, TheNextCommandStartsFromTheValuesUsedAndAGableIsNeverSaved)
{
  add({"Shape", "d", "PHeight", "2500", "0,0", "10000,0", "Gable", "Yes", "10000,8000", ""});
  EXPECT_EQ(stored("PlateHeight", true), 2500.0);
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  // 9 stands for no shape, so a value that was never written can't be mistaken for the expected 1,
  // the double slope.
  EXPECT_EQ(registry.getUInt("ShapeName", 9), 1u);
  // UHeight is asked without choosing a shape first, which works only if this command starts as a
  // double slope. The plate height prompt then shows the remembered 2500 in its angle brackets.
  const std::string said = add({"UHeight", "", "PHeight", "", "^C"});
  EXPECT_NE(said.find("Plate height <2500.0000>"), std::string::npos) << said;
  EXPECT_EQ(said.find("Only a double-slope roof"), std::string::npos) << said;
}

// The answers hold only the keywords and their values; the test adds the corners. The flag tells
// stored() whether the saved name is a length or a plain number.
struct RoofSavedValueCase {
  const char* name;
  std::deque<std::string> answers;
  const char* saved;
  bool unit;
  double value;
};
const RoofSavedValueCase kRoofSavedValueCases[] = {
    {"Overhang", {"overhangValue", "450"}, "Overhang", true, 450},
    {"PlateHeight", {"PHeight", "2600"}, "PlateHeight", true, 2600},
    {"PlateSlope", {"PSlope", "35"}, "PlateSlope", false, 35},
    // A low plate with the upper face from the usual plate height.
    {"UpperHeight",
     {"Shape", "d", "PHeight", "2000", "UHeight", "2400"},
     "UpperHeight",
     true,
     2400},
    {"UpperSlope", {"Shape", "d", "USlope", "20"}, "UpperSlope", false, 20},
};
class QorRoofSavedValue : public QorRoofAddTest,
                          public ::testing::WithParamInterface<RoofSavedValueCase> {};

TEST_P(QorRoofSavedValue, IsTheNextCommandsStart)
{
  const RoofSavedValueCase& c = GetParam();
  std::deque<std::string> answers = c.answers;
  // A roof has to be built for the values to be written, so three corners and an Enter are added
  // to each row.
  for (const char* corner : {"0,0", "10000,0", "10000,8000", ""})
    answers.push_back(corner);
  const std::string said = add(answers);
  ASSERT_EQ(roofs().size(), 1u) << said;
  EXPECT_DOUBLE_EQ(stored(c.saved, c.unit), c.value) << said;
}
INSTANTIATE_TEST_SUITE_P(Values, QorRoofSavedValue, ::testing::ValuesIn(kRoofSavedValueCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A rise of 100 over the drawing's run of 100 is a slope of atan(100 / 100), or pi / 4.
TEST_F(QorRoofAddTest, ARiseGivesTheSlopeOverTheDrawingsRun)
{
  const std::string said = add({"PRise", "100", "0,0", "10000,0", "10000,8000", ""});
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_NEAR(got[0].at(0)->faceSlope(0), std::numbers::pi / 4, 1e-12);
}

// Even a command cancelled at once leaves the defaults in a section that was empty. Values changed
// by the user are another matter: they wait for a roof to be built.
TEST_F(QorRoofAddTest, AFirstCommandWritesTheDefaultsItRead)
{
  add({"^C"});
  EXPECT_EQ(stored("PlateHeight", true), 2400.0);
  EXPECT_EQ(stored("Overhang", true), 75.0);
  EXPECT_EQ(stored("PlateSlope", false), 45.0);
}

// Covers both ways of ending without a roof: Enter after two corners, and a cancel. Each changes
// the plate height to 2600 first, and the 2222 written beforehand must outlast both.
TEST_F(QorRoofAddTest, ValuesChangedInACommandThatBuildsNothingAreNotWritten)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  registry.setUnitDouble("PlateHeight", 2222);
  add({"PHeight", "2600", "0,0", "10000,0", ""});
  add({"PHeight", "2600", "^C"});
  EXPECT_EQ(stored("PlateHeight", true), 2222.0);
}

// The answers are complete and would make a roof, so the failure comes only when it is added to
// the space. The values must therefore be saved after the roof is in, not when Enter is pressed.
TEST_F(QorRoofAddTest, ARoofThatCantBeAddedLeavesTheRememberedValues)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  registry.setUnitDouble("PlateHeight", 2222);
  std::string said;
  {
    // Another holds the drawing's space open: the roof can't go in.
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(),
                                              KyDbOpenMode::eForWrite);
    said = add({"PHeight", "2600", "0,0", "10000,0", "10000,8000", ""});
  }
  // The inner block has ended by now and released the space; roofs() needs to open it for read.
  EXPECT_TRUE(roofs().empty()) << said;
  EXPECT_EQ(stored("PlateHeight", true), 2222.0) << said;
}

// 2 is the gable, which the command itself doesn't save. Finding it there, the command starts with
// a single slope, and as no slope was remembered the edge gets the default 45 degrees, pi / 4.
TEST_F(QorRoofAddTest, AGableRememberedByMistakeStartsASingleSlope)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  registry.setUInt("ShapeName", 2);
  const std::string said = add({"0,0", "10000,0", "10000,8000", ""});
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_NEAR(got[0].at(0)->faceSlope(0), std::numbers::pi / 4, 1e-12) << said;
}

struct RoofDefaultsCase {
  const char* name;
  bool imperial;
  const char* overhang;
  const char* plateHeight;
  const char* upperHeight;
};
// An inch drawing has defaults of its own, not the metric ones converted: 75 would be just under 3
// inches, while the overhang offered is 12. The texts are as the prompt prints them, with four
// decimals.
const RoofDefaultsCase kRoofDefaultsCases[] = {
    {"Metric", false, "Overhang <75.0000>", "Plate height <2400.0000>", "Upper height <3000.0000>"},
    {"Imperial", true, "Overhang <12.0000>", "Plate height <96.0000>", "Upper height <120.0000>"},
};
class QorRoofDefaults : public QorRoofAddTest,
                        public ::testing::WithParamInterface<RoofDefaultsCase> {};

TEST_P(QorRoofDefaults, AreTheDrawingKinds)
{
  const RoofDefaultsCase& c = GetParam();
  // The unit has to be set before the first command, because that command picks the defaults and
  // writes them to the section. The record is open for write, so it is closed before the command
  // runs.
  if (c.imperial) {
    QorDbVarsQdfSetup* setUp =
        QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, drawing());
    ASSERT_NE(setUp, nullptr);
    EXPECT_EQ(setUp->setLinearUnit(QorUnitCode::kInch), Kymo::eOk);
    setUp->close();
  }
  // Enter after a keyword accepts the value shown in the brackets. The double slope has to be
  // chosen before UHeight, which is refused for a single one. The 45 degree plate slope is the
  // same for both kinds of drawing, so it isn't in the table.
  const std::string said =
      add({"overhangValue", "", "PHeight", "", "Shape", "d", "UHeight", "", "PSlope", "", "^C"});
  for (const char* asked : {c.overhang, c.plateHeight, c.upperHeight, "Plate slope <45"})
    EXPECT_NE(said.find(asked), std::string::npos) << asked << "\n" << said;
}
INSTANTIATE_TEST_SUITE_P(Drawings, QorRoofDefaults, ::testing::ValuesIn(kRoofDefaultsCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Works on the settings object directly, with no command run. The rise is the run times the
// tangent of the slope, and setting either one must update the other. With the run of 100, a slope
// of pi / 4 reads as a rise of 100, and a rise of 50 as a slope of atan(50 / 100).
TEST_F(QorRoofAddTest, ThePaletteKeepsRiseAndSlopeInStep)
{
  auto settings = CComObject<QorRoofSettings>::create();
  QorDbRoof roof;
  settings->takeFrom(roof, drawing());
  EXPECT_EQ(settings->setCreationValue(kQorRoofCreatePlateSlope, std::numbers::pi / 4), S_OK);
  EXPECT_NEAR(settings->creationValue(kQorRoofCreatePlateRise), 100, 1e-9);
  EXPECT_EQ(settings->setCreationValue(kQorRoofCreatePlateRise, 50), S_OK);
  EXPECT_NEAR(settings->creationValue(kQorRoofCreatePlateSlope), std::atan(0.5), 1e-12);
  // A vertical slope is accepted, but no finite rise goes with it, so the rise reads 0.
  EXPECT_EQ(settings->setCreationValue(kQorRoofCreatePlateSlope, std::numbers::pi / 2), S_OK);
  EXPECT_EQ(settings->creationValue(kQorRoofCreatePlateRise), 0.0);
  // One value out of range for each kind: an overhang below zero, a run of zero, which would leave
  // the slope undefined, a shape past the last one, a slope of 4 radians, well beyond vertical,
  // and a height that isn't a number.
  for (const auto& [id, value] : {std::pair{kQorRoofCreateOverhang, -1.0},
                                  {kQorRoofCreatePlateRun, 0.0},
                                  {kQorRoofCreateShape, 3.0},
                                  {kQorRoofCreateUpperSlope, 4.0},
                                  {kQorRoofCreatePlateHeight, std::nan("")}})
    EXPECT_EQ(settings->setCreationValue(id, value), E_INVALIDARG) << id;
}

// The answers are those that make a roof in the first test, so an empty space here is due to the
// newer mark alone.
TEST_F(QorRoofAddTest, ANewerDrawingIsLeftAlone)
{
  markNewer();
  const std::string said = add(roofHipAnswers());
  EXPECT_TRUE(roofs().empty());
  EXPECT_NE(said.find("saved by a newer release"), std::string::npos) << said;
}

TEST_F(QorRoofAddTest, TheNextCommandAsksWithEveryValueTheLastRoofWasBuiltWith)
{
  add({"Shape", "d", "overhangValue", "450", "PHeight", "2500", "PSlope", "35", "UHeight", "4000",
       "USlope", "15", "0,0", "10000,0", "10000,8000", ""});
  ASSERT_EQ(roofs().size(), 1u);
  // The shape isn't chosen again: UHeight and USlope are asked only because the double slope was
  // remembered too. Every Enter keeps the value shown, so no prompt is changed by the answers
  // before it.
  const std::string said = add({"overhangValue", "", "PHeight", "", "PSlope", "", "UHeight", "",
                                "USlope", "", "PRise", "", "^C"});
  for (const char* asked : {"Overhang <450.0000>", "Plate height <2500.0000>", "Plate slope <35",
                            "Upper height <4000.0000>", "Upper slope <15"})
    EXPECT_NE(said.find(asked), std::string::npos) << asked << "\n" << said;
  // The rise over the drawing's run of 100 follows the slope.
  char rise[32];
  // tan(35 degrees) * 100 is 70.0208 with four decimals. It is computed and printed in the
  // prompt's format so the text can be searched for.
  std::snprintf(rise, sizeof rise, "%.4f", std::tan(35 * std::numbers::pi / 180) * 100);
  EXPECT_NE(said.find(std::string("Plate rise <") + rise), std::string::npos) << rise << "\n"
                                                                              << said;
  EXPECT_DOUBLE_EQ(stored("UpperSlope", false), 15.0);
}

// The command is given the gable as a shape before any corner, so no other shape was chosen in it
// to go back to. Gable off then falls back to the double slope from the section: edge 0 stays a
// gable and edges 1 to 3 have two faces.
TEST_F(QorRoofAddTest, GableOffAfterAGableShapeGoesBackToTheShapeLastSaved)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  registry.setUInt("ShapeName", kQorRoofShapeDouble);
  const std::string said =
      add({"Shape", "g", "0,0", "10000,0", "Gable", "No", "10000,8000", "0,8000", ""});
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_TRUE(got[0].at(0)->isGable());
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(got[0].at(i)->faceCount(), 2) << i;
  EXPECT_EQ(registry.getUInt("ShapeName", 9), unsigned(kQorRoofShapeDouble));
}

// The gable is picked through Shape here, not through Gable, and is still in force at Enter. The
// section must keep the double slope all the same.
TEST_F(QorRoofAddTest, ARoofOfTheGableShapeLeavesTheSavedShapeAsItWas)
{
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  registry.setUInt("ShapeName", kQorRoofShapeDouble);
  add({"0,0", "10000,0", "Shape", "g", "10000,8000", ""});
  ASSERT_EQ(roofs().size(), 1u);
  EXPECT_EQ(registry.getUInt("ShapeName", 9), unsigned(kQorRoofShapeDouble));
}

// The flags tell which values the second roof should have from the picked one; where a flag is
// false, the edge should show the value written to the section.
struct RoofMatchCase {
  const char* name;
  const char* keyword;
  bool slope, upperSlope, overhang, shape;
};
const RoofMatchCase kRoofMatchCases[] = {
    {"EnterTakesAll", "", true, true, true, true},
    {"All", "All", true, true, true, true},
    {"Shape", "Shape", false, false, false, true},
    {"Overhang", "Overhang", false, false, true, false},
    {"PlateSlope", "PSlope", true, false, false, false},
};
class QorRoofMatch : public QorRoofAddTest, public ::testing::WithParamInterface<RoofMatchCase> {};

// The picked roof is a double slope with 35, 15 and 450, and the section holds a single slope with
// 20, 10 and 100. No value is the same in both, so each edge shows where its own came from. For
// the Overhang row that means slopes of 20 and 10 with an overhang of 450.
TEST_P(QorRoofMatch, TakesTheChosenValuesOfThePickedRoofOnly)
{
  const RoofMatchCase& c = GetParam();
  add({"Shape", "d", "PSlope", "35", "USlope", "15", "overhangValue", "450", "0,0", "10000,0",
       "10000,8000", ""});
  const std::string picked = lastRoof().handle().text();
  // The next roof starts from other values than the picked one's.
  const QorRegDefsUi registry(drawing(), qorEdifexApp(), "RoofCreate");
  registry.setUInt("ShapeName", kQorRoofShapeSingle);
  registry.setDouble("PlateSlope", 20);
  registry.setDouble("UpperSlope", 10);
  registry.setUnitDouble("Overhang", 100);
  std::deque<std::string> answers = {"Match", picked, c.keyword};
  // The upper slope shows only on a double-slope edge.
  if (!c.shape)
    answers.insert(answers.end(), {"Shape", "d"});
  answers.insert(answers.end(), {"20000,0", "30000,0", "30000,8000", ""});
  const std::string said = add(answers);
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 2u) << said;
  const double degree = std::numbers::pi / 180;
  // Index 1 is the new roof; index 0 is the picked one, drawn first.
  for (const QorRoofEdge& edge : got[1].edges()) {
    ASSERT_EQ(edge.faceCount(), 2) << said;
    EXPECT_NEAR(edge.faceSlope(0), (c.slope ? 35 : 20) * degree, 1e-12);
    EXPECT_NEAR(edge.faceSlope(1), (c.upperSlope ? 15 : 10) * degree, 1e-12);
    EXPECT_EQ(edge.overhang(), c.overhang ? 450 : 100);
  }
}
INSTANTIATE_TEST_SUITE_P(Keywords, QorRoofMatch, ::testing::ValuesIn(kRoofMatchCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A palette tool for roofs: its held settings stand for a roof of its own,
/// every property carried.
class QorTestRoofTool : public QorToolBase {
public:
  // The settings are tied to the tool's own roof first and then filled from it and from the
  // drawing, so a test can change single values afterwards.
  explicit QorTestRoofTool(KyDbDatabase* database)
      : mSettings(CComObject<QorRoofSettings>::create())
  {
    mSettings->holdObject(&mRoof);
    mSettings->takeFrom(mRoof, database);
  }
  // The settings are reference counted and handed out by propertyStateInterface(), so they may
  // outlive the tool. Letting go of the roof here keeps them from pointing at a member that is
  // gone.
  ~QorTestRoofTool() override { mSettings->holdObject(nullptr); }
  QorRoofSettings& settings() { return *mSettings; }
  // Gives out the held settings themselves, not a copy, so values set through settings() are what
  // a caller reads.
  bool propertyStateInterface(CComPtr<IUnknown>& held, bool) override
  {
    held = mSettings->GetUnknown();
    return true;
  }
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = QorDbRoof::desc();
    return true;
  }
  // Loading, saving and running have no part in the test; these only report success.
  HRESULT loadFromXml(pugi::xml_node) override { return S_OK; }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  HRESULT onPropertiesAttached() override { return S_OK; }

private:
  // Declared before the settings so that it is destroyed after them, as members go in reverse
  // order.
  QorDbRoof mRoof;
  CComPtr<CComObject<QorRoofSettings>> mSettings;
};

// The tool gives an overhang of 500 and a plate height of 3100, and the user types only the slope.
// The edges take all three, but only the typed 40 is saved.
TEST_F(QorRoofAddTest, TheDocumentsToolShapesTheEdgesAndIsNoChoiceOfTheUsers)
{
  // Cancelled only to have the defaults written, so that the checks at the end find 75 and 2400
  // and not NaN.
  add({"^C"});
  auto* made = new QorTestRoofTool(drawing());
  CComPtr<IKymoTool> tool;
  // From here the smart pointer holds the reference that QueryInterface added; the plain pointer
  // is kept only to reach settings().
  made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&tool));
  ASSERT_EQ(made->settings().setCreationValue(kQorRoofCreateOverhang, 500), S_OK);
  ASSERT_EQ(made->settings().setCreationValue(kQorRoofCreatePlateHeight, 3100), S_OK);
  QorPanelsDocReactor* map = qorToolDocuments();
  ASSERT_NE(map, nullptr);
  ASSERT_EQ(map->setPendingTool(mDocument, tool), 0);
  const std::string said = add({"PSlope", "40", "0,0", "10000,0", "10000,8000", ""});
  // Taken off again once the command is done, so the document doesn't go on holding the tool after
  // the test.
  map->setPendingTool(mDocument, nullptr);
  const std::vector<QorRoofEdges> got = roofs();
  ASSERT_EQ(got.size(), 1u) << said;
  EXPECT_EQ(got[0].at(0)->overhang(), 500);
  EXPECT_EQ(got[0].at(0)->faceHeight(0), 3100);
  // Remembered as in force, the tool's values are not written as the user's.
  EXPECT_EQ(stored("Overhang", true), 75.0);
  EXPECT_EQ(stored("PlateHeight", true), 2400.0);
  EXPECT_EQ(stored("PlateSlope", false), 40.0);
}

} // namespace
