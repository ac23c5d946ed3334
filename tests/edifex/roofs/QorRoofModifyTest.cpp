// QorRoofModifyTest.cpp - changing roofs through the modify dialog as a user
// drives it and through the prompt beside it: what shows "*VARIES*", what
// applying writes, the shape switch and its upper values, slope and rise.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "KyWinDriver.h"
#include "QorDbRoof.h"
#include "QorEdifexModuleTest.h"
#include "QorPromptTestInput.h"
#include "QorUiDlgRoofModify.h"

namespace {

using RoofDialog = QorUiDlgRoofModify;

// Slopes are held in radians, in the edges and in the dialog's boxes, while the text typed into a
// slope box or prompt is in degrees.
constexpr double kRoofModifyDegree = std::numbers::pi / 180.0;

class QorRoofModifyTest : public QorEdifexDocumentTest {
protected:
  void TearDown() override
  {
    // The window goes before the base fixture takes down the document. The check covers tests that
    // opened no dialog through open(), where the handle is still null.
    if (IsWindow(mOpened))
      DestroyWindow(mOpened);
    QorEdifexDocumentTest::TearDown();
  }
  /// A 8000 x 6000 roof at 30 degrees; edge i at plate height heights[i]
  /// (all 2400 when not given), every edge `overhang` over.
  KyDbObjectId addRoof(std::vector<double> heights = {}, double overhang = 600.0,
                       bool doubleSlope = false)
  {
    const KyGePoint2d corners[] = {{0, 0}, {8000, 0}, {8000, 6000}, {0, 6000}};
    QorRoofEdges edges;
    for (int i = 0; i < 4; ++i) {
      QorRoofEdge edge(corners[i], corners[(i + 1) % 4]);
      // A list of heights that is not empty needs four entries, one for each edge, as it is
      // indexed without a check.
      const double plate = heights.empty() ? 2400.0 : heights[std::size_t(i)];
      // The upper values are passed in either case, 1000 above the plate at 15 degrees, but the
      // edge gets a second face only when `doubleSlope` is true.
      EXPECT_EQ(edge.setSlopes(plate, 30 * kRoofModifyDegree, plate + 1000.0,
                               15 * kRoofModifyDegree, doubleSlope, 1e-9),
                Kymo::eOk);
      EXPECT_EQ(edge.setOverhang(overhang), Kymo::eOk);
      edges.append(edge);
    }
    auto roof = std::make_unique<QorDbRoof>();
    roof->setDatabaseDefaults(drawing());
    EXPECT_EQ(roof->setEdges(edges), Kymo::eOk);
    return add(std::move(roof));
  }
  // A roof that can't be opened gives an empty list and no failure here, so a loop over the result
  // then checks nothing; several tests assert the number of edges first.
  static std::vector<QorRoofEdge> edgesOf(KyDbObjectId id)
  {
    QorRoofEdges edges;
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
    if (roof)
      roof->getEdges(edges);
    return edges.edges();
  }
  // Rebuilds the roof's edges as a separate set. Tests change it through at() and hand it back
  // with setEdges(); until then the roof in the drawing keeps its own values.
  static QorRoofEdges outlineOf(KyDbObjectId id)
  {
    QorRoofEdges edges;
    for (const QorRoofEdge& edge : edgesOf(id))
      edges.append(edge);
    return edges;
  }
  // Follows the dialog's start-up order: the values are read from the roofs first, the window is
  // created, and only then are its controls filled and enabled. The dialog is deleted here only if
  // no window was created; otherwise the pointer is for use while the window lives, and TearDown
  // destroys that window.
  RoofDialog* open(const KyDbObjectIdArray& ids)
  {
    auto* dialog = new RoofDialog(ids);
    dialog->loadFromObjects();
    if (!dialog->createModeless()) {
      ADD_FAILURE() << "the dialog did not open";
      delete dialog;
      return nullptr;
    }
    dialog->initControls();
    dialog->enableControls();
    dialog->ShowWindow(SW_SHOW);
    mOpened = dialog->m_hWnd;
    // The driver is pointed at the dialog by its title, as the later actions name a control by its
    // id alone.
    perform({"window", "Modify Roof"});
    return dialog;
  }
  std::string text(int control) const
  {
    // The buffer starts zeroed, so a control that gives no text reads as an empty string; anything
    // beyond 127 characters is cut off.
    char buffer[128] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  bool enabled(int control) const { return IsWindowEnabled(GetDlgItem(mOpened, control)) != FALSE; }
  // A failed action is reported with the driver's own message, but the assertion only leaves this
  // function: the calling test runs on.
  static void perform(const KyWinAction& action)
  {
    std::string output, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  static std::string id(int control) { return std::to_string(control); }
  // The window last opened by open(), which text() and enabled() read from and TearDown destroys.
  HWND mOpened = nullptr;
};

TEST_F(QorRoofModifyTest, ASharedOverhangShowsAndAVaryingPlateHeightIsLeftAlone)
{
  // Edge 2 alone is at 2700, enough for the plate height box to show no single value. Applying
  // must then write the new overhang to all four edges and leave 2700 and the three 2400s where
  // they are.
  const std::vector<double> heights = {2400, 2400, 2700, 2400};
  const KyDbObjectId roof = addRoof(heights);
  RoofDialog* dialog = open({roof});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(RoofDialog::kOverhangBox), "600.0000");
  EXPECT_EQ(text(RoofDialog::kPlateHeightBox), "*VARIES*");
  perform({"set", id(RoofDialog::kOverhangBox), "750"});
  // Leaving the box with Tab commits the typed text, as a user would.
  perform({"key", "Tab"});
  dialog->applyToObjects();
  const QorRoofEdges edges = outlineOf(roof);
  ASSERT_EQ(edges.count(), 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(edges.at(i)->overhang(), 750.0, 1e-9) << i;
    EXPECT_NEAR(edges.at(i)->faceHeight(0), heights[std::size_t(i)], 1e-9) << i;
    EXPECT_NEAR(edges.at(i)->faceSlope(0), 30 * kRoofModifyDegree, 1e-9) << i;
  }
}

TEST_F(QorRoofModifyTest, RoofsThatDifferShowVariesAndKeepTheirOwn)
{
  // Each roof is uniform in itself; the heights differ only between the two, 2400 against 3000.
  // Applying without typing anything must not level them.
  const KyDbObjectId low = addRoof({}, 600.0), high = addRoof({3000, 3000, 3000, 3000}, 600.0);
  RoofDialog* dialog = open({low, high});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(RoofDialog::kPlateHeightBox), "*VARIES*");
  EXPECT_EQ(text(RoofDialog::kOverhangBox), "600.0000");
  dialog->applyToObjects();
  EXPECT_NEAR(edgesOf(low).at(0).faceHeight(0), 2400.0, 1e-9);
  EXPECT_NEAR(edgesOf(high).at(0).faceHeight(0), 3000.0, 1e-9);
}

TEST_F(QorRoofModifyTest, SingleToDoubleSlopeStartsFromTheRememberedUpperValues)
{
  const KyDbObjectId roof = addRoof();
  RoofDialog* dialog = open({roof});
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(enabled(RoofDialog::kUpperHeightBox));
  EXPECT_EQ(text(RoofDialog::kUpperHeightBox), "");
  // The "#1" picks the list entry by its index from 0, here the double slope; entry 0 is the
  // single slope.
  perform({"select", id(RoofDialog::kShapeCombo), "#1"});
  EXPECT_TRUE(dialog->isModified());
  EXPECT_TRUE(enabled(RoofDialog::kUpperHeightBox));
  EXPECT_EQ(text(RoofDialog::kUpperHeightBox), "2000.0000");
  // The remembered slope is 22.5 degrees, and the rise box must agree with it over a run of 100:
  // 100 x tan 22.5, about 41.42.
  EXPECT_NEAR(dialog->box(RoofDialog::kUpperSlopeBox).value(), 22.5 * kRoofModifyDegree, 1e-12);
  EXPECT_NEAR(dialog->box(RoofDialog::kUpperRiseBox).value(),
              100.0 * std::tan(22.5 * kRoofModifyDegree), 1e-9);
  // The remembered height lies below the plate: the upper face starts above it instead.
  perform({"set", id(RoofDialog::kUpperHeightBox), "3400"});
  perform({"key", "Tab"});
  dialog->applyToObjects();
  // Only the height was typed, so the upper slope written to every edge is the remembered 22.5
  // degrees.
  for (const QorRoofEdge& edge : edgesOf(roof)) {
    ASSERT_EQ(edge.faceCount(), 2);
    EXPECT_NEAR(edge.faceHeight(1), 3400.0, 1e-9);
    EXPECT_NEAR(edge.faceSlope(1), 22.5 * kRoofModifyDegree, 1e-9);
  }
}

TEST_F(QorRoofModifyTest, TurningTheOverhangOffWritesNoneIntoEveryEdge)
{
  const KyDbObjectId roof = addRoof();
  {
    // One edge with another overhang: the box varies.
    QorRoofEdges edges = outlineOf(roof);
    edges.at(2)->setOverhang(300.0);
    // The guard lives in this inner block so that the roof is closed again before the dialog reads
    // it. Its name hides the fixture's open() up to the closing brace.
    KyDbOpenGuard<QorDbRoof> open(roof, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setEdges(edges), Kymo::eOk);
  }
  RoofDialog* dialog = open({roof});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(RoofDialog::kOverhangBox), "*VARIES*");
  // A box that varies is normally left alone on applying; switching the overhang off has to
  // override that, so the edge at 300 and those at 600 all end at exactly 0.
  perform({"check", id(RoofDialog::kOverhangCheck), "off"});
  EXPECT_FALSE(enabled(RoofDialog::kOverhangBox));
  dialog->applyToObjects();
  for (const QorRoofEdge& edge : edgesOf(roof))
    EXPECT_EQ(edge.overhang(), 0.0);
}

TEST_F(QorRoofModifyTest, SlopeAndRiseFollowEachOther)
{
  const KyDbObjectId roof = addRoof();
  RoofDialog* dialog = open({roof});
  ASSERT_NE(dialog, nullptr);
  perform({"set", id(RoofDialog::kSlopeBox), "45"});
  perform({"key", "Tab"});
  // Over the run of 100 a slope of 45 degrees is a rise of 100. In the other direction a rise of
  // 50 gives atan 0.5, about 26.57 degrees.
  EXPECT_NEAR(dialog->box(RoofDialog::kRiseBox).value(), 100.0, 1e-9);
  perform({"set", id(RoofDialog::kRiseBox), "50"});
  perform({"key", "Tab"});
  EXPECT_NEAR(dialog->box(RoofDialog::kSlopeBox).value(), std::atan(0.5), 1e-9);
  // A rise typed last and never committed still takes effect.
  perform({"set", id(RoofDialog::kRiseBox), "25"});
  // No Tab came before this, so the slope box may still hold the 26.57 degrees of the earlier
  // rise. Applying has to take in the pending 25 first, which gives atan 0.25, about 14.04
  // degrees.
  dialog->applyToObjects();
  EXPECT_NEAR(edgesOf(roof).at(0).faceSlope(0), std::atan(0.25), 1e-9);
}

TEST_F(QorRoofModifyTest, GableEdgesKeepTheirSlopeButTakeTheOverhang)
{
  const KyDbObjectId roof = addRoof();
  {
    QorRoofEdges edges = outlineOf(roof);
    // Edge 1 becomes a gable before the dialog opens. The slope typed later must not turn it back
    // into a sloped edge, while the overhang of 500 is expected on all four.
    ASSERT_EQ(edges.at(1)->setGable(2400.0), Kymo::eOk);
    KyDbOpenGuard<QorDbRoof> open(roof, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setEdges(edges), Kymo::eOk);
  }
  RoofDialog* dialog = open({roof});
  ASSERT_NE(dialog, nullptr);
  perform({"set", id(RoofDialog::kSlopeBox), "40"});
  perform({"key", "Tab"});
  perform({"set", id(RoofDialog::kOverhangBox), "500"});
  perform({"key", "Tab"});
  dialog->applyToObjects();
  const QorRoofEdges edges = outlineOf(roof);
  EXPECT_TRUE(edges.at(1)->isGable());
  EXPECT_NEAR(edges.at(0)->faceSlope(0), 40 * kRoofModifyDegree, 1e-9);
  for (const QorRoofEdge& edge : edges.edges())
    EXPECT_NEAR(edge.overhang(), 500.0, 1e-9);
}

TEST_F(QorRoofModifyTest, ThePromptWritesThePlateSlopeAndEnterApplies)
{
  const KyDbObjectId roof = addRoof();
  // The answers in order: the roof by its handle, an empty line to end the selection, the keyword,
  // its value, and an empty line to apply. The command's output is kept for the failure messages.
  const std::string said =
      runCommand("-QorRoofModify", {"#" + roof.handle().text(), "", "PSlope", "35", ""});
  const QorRoofEdges edges = outlineOf(roof);
  ASSERT_EQ(edges.count(), 4) << said;
  for (const QorRoofEdge& edge : edges.edges())
    EXPECT_NEAR(edge.faceSlope(0), 35 * kRoofModifyDegree, 1e-9) << said;
}

TEST_F(QorRoofModifyTest, CancellingThePromptWritesNothing)
{
  const KyDbObjectId roof = addRoof();
  // The cancel comes after 35 was accepted, so this shows that a value given to the prompt does
  // not reach the roof until the final empty answer.
  runCommand("-QorRoofModify", {"#" + roof.handle().text(), "", "PSlope", "35", "^C"});
  for (const QorRoofEdge& edge : edgesOf(roof))
    EXPECT_NEAR(edge.faceSlope(0), 30 * kRoofModifyDegree, 1e-9);
}

TEST_F(QorRoofModifyTest, ThePromptMakesADoubleSlopeByShapeNameInAnyCase)
{
  const KyDbObjectId roof = addRoof();
  // The upper height is given as well, since the remembered one of 2000 is below the plate at
  // 2400. The upper slope is not asked for and stays at the remembered 22.5 degrees.
  const std::string said = runCommand("-QorRoofModify", {"#" + roof.handle().text(), "", "Shape",
                                                         "DOUBLE SLOPE", "UHeight", "3400", ""});
  for (const QorRoofEdge& edge : edgesOf(roof)) {
    ASSERT_EQ(edge.faceCount(), 2) << said;
    EXPECT_NEAR(edge.faceHeight(1), 3400.0, 1e-9);
    EXPECT_NEAR(edge.faceSlope(1), 22.5 * kRoofModifyDegree, 1e-9);
  }
}

// The prompt beside the dialog, driven by typed answers; the dialog stays
// open for a look until the prompt goes.
struct RoofModifyBoxValue {
  RoofDialog::Control box;
  // In the box's own unit, so radians for a slope.
  double value;
};
struct RoofModifyKeywordCase {
  const char* name;
  // Without the closing empty answer, which the test adds.
  std::deque<std::string> answers;
  std::vector<RoofModifyBoxValue> shown;
};

// The roof: plate 2400 at 30 degrees, upper face 3400 at 15, overhang 600;
// a run of 100 turns slopes into rises.
const double kRoofPlateRise = 100.0 * std::tan(30 * kRoofModifyDegree);
// Not constexpr, because std::tan is not. Both rises have to be defined above the tables that use
// them, as such constants are initialised in the order they appear.
const double kRoofUpperRise = 100.0 * std::tan(15 * kRoofModifyDegree);
// Most rows pair the box that must change with one that must not. PSlope 45, for example, moves
// the plate rise to 100 while the upper rise stays at 100 x tan 15, about 26.79.
const RoofModifyKeywordCase kRoofModifyKeywordCases[] = {
    {"PlateSlopeSetsThePlateRise",
     {"PSlope", "45"},
     {{RoofDialog::kSlopeBox, 45 * kRoofModifyDegree},
      {RoofDialog::kRiseBox, 100.0},
      {RoofDialog::kUpperRiseBox, kRoofUpperRise}}},
    {"UpperSlopeSetsTheUpperRise",
     {"USlope", "45"},
     {{RoofDialog::kUpperSlopeBox, 45 * kRoofModifyDegree},
      {RoofDialog::kUpperRiseBox, 100.0},
      {RoofDialog::kRiseBox, kRoofPlateRise}}},
    {"PlateRiseSetsThePlateSlope",
     {"PRise", "50"},
     {{RoofDialog::kSlopeBox, std::atan(0.5)},
      {RoofDialog::kUpperSlopeBox, 15 * kRoofModifyDegree}}},
    {"UpperRiseSetsTheUpperSlope",
     {"URise", "50"},
     {{RoofDialog::kUpperSlopeBox, std::atan(0.5)},
      {RoofDialog::kSlopeBox, 30 * kRoofModifyDegree}}},
    {"PlateSlopeThenUpperRiseSetEachTheirFace",
     {"PSlope", "45", "URise", "50"},
     {{RoofDialog::kRiseBox, 100.0}, {RoofDialog::kUpperSlopeBox, std::atan(0.5)}}},
    {"PlateHeightLeavesTheUpperHeight",
     {"PHeight", "2700"},
     {{RoofDialog::kPlateHeightBox, 2700.0}, {RoofDialog::kUpperHeightBox, 3400.0}}},
    {"UpperHeightLeavesThePlateHeight",
     {"UHeight", "3600"},
     {{RoofDialog::kUpperHeightBox, 3600.0}, {RoofDialog::kPlateHeightBox, 2400.0}}},
    {"OverhangValue", {"overhangValue", "750"}, {{RoofDialog::kOverhangBox, 750.0}}},
};

TEST_F(QorRoofModifyTest, EachValueKeywordWritesItsOwnBoxAndTheFaceItAddresses)
{
  for (const RoofModifyKeywordCase& c : kRoofModifyKeywordCases) {
    SCOPED_TRACE(c.name);
    // A new double-slope roof for each row, so that no row starts from values an earlier one
    // applied.
    const KyDbObjectId roof = addRoof({}, 600.0, true);
    QorUiPromptRoofModify prompt({roof}, false);
    // The table is const, so its answers are copied before the closing empty one is added and the
    // queue is moved into the input.
    std::deque<std::string> answers = c.answers;
    answers.push_back("");
    QorPromptTestInput input(std::move(answers));
    EXPECT_EQ(prompt.run(), 3) << mOutput.take();
    RoofDialog* dialog = prompt.roofDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModified());
    for (const RoofModifyBoxValue& expected : c.shown)
      EXPECT_NEAR(dialog->box(expected.box).value(), expected.value, 1e-9) << expected.box;
  }
}

struct RoofModifyOverhangCase {
  const char* name;
  const char* answer;
  double overhang;
};
const RoofModifyOverhangCase kRoofModifyOverhangCases[] = {
    {"TurnedOffLeavesNoOverhang", "N", 0.0},
    {"AnsweredAsItIsKeepsTheOverhang", "Y", 600.0},
};

TEST_F(QorRoofModifyTest, TheOverhangSwitchAsked)
{
  for (const RoofModifyOverhangCase& c : kRoofModifyOverhangCases) {
    SCOPED_TRACE(c.name);
    // The roof starts with an overhang of 600, so "Y" repeats the present state and must not reset
    // the value, while "N" brings it to 0.
    const KyDbObjectId roof = addRoof();
    const std::string said =
        runCommand("-QorRoofModify", {"#" + roof.handle().text(), "", "Overhang", c.answer, ""});
    const std::vector<QorRoofEdge> edges = edgesOf(roof);
    ASSERT_EQ(edges.size(), 4u) << said;
    for (const QorRoofEdge& edge : edges)
      EXPECT_NEAR(edge.overhang(), c.overhang, 1e-9) << said;
  }
}

// Matching a double-slope roof (30 and 15 degrees, overhang 450, plate
// heights that differ) onto one at 40 and 25 degrees with an overhang of 600:
// each face's slope and rise come from the same face of the picked roof, a
// height the picked roof does not hold on every edge leaves the box as it
// was, and a single value chosen leaves the others.
struct RoofModifyMatchCase {
  const char* name;
  const char* keyword;
  std::vector<RoofModifyBoxValue> shown;
  // What the roof's edges must hold after the run, as opposed to what the boxes show.
  double plateSlope, upperSlope;
};
// In the All row the picked roof's plate heights are 2600 and 2900, so there is no common one and
// the box keeps the target's 2400. In the USlope row only the upper slope moves, from 25 to 15
// degrees; the 40 degrees and the overhang of 600 stay.
const RoofModifyMatchCase kRoofModifyMatchCases[] = {
    {"All",
     "All",
     {{RoofDialog::kOverhangBox, 450.0},
      {RoofDialog::kSlopeBox, 30 * kRoofModifyDegree},
      {RoofDialog::kRiseBox, kRoofPlateRise},
      {RoofDialog::kUpperSlopeBox, 15 * kRoofModifyDegree},
      {RoofDialog::kUpperRiseBox, kRoofUpperRise},
      {RoofDialog::kPlateHeightBox, 2400.0}},
     30 * kRoofModifyDegree,
     15 * kRoofModifyDegree},
    {"UpperSlopeOnly",
     "USlope",
     {{RoofDialog::kOverhangBox, 600.0},
      {RoofDialog::kSlopeBox, 40 * kRoofModifyDegree},
      {RoofDialog::kUpperSlopeBox, 15 * kRoofModifyDegree},
      {RoofDialog::kPlateHeightBox, 2400.0}},
     40 * kRoofModifyDegree,
     15 * kRoofModifyDegree},
};

TEST_F(QorRoofModifyTest, MatchTakesEachFaceFromTheSameFaceOfThePickedRoof)
{
  for (const RoofModifyMatchCase& c : kRoofModifyMatchCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId picked = addRoof({2600, 2600, 2900, 2600}, 450.0, true);
    const KyDbObjectId target = addRoof({}, 600.0, true);
    {
      // addRoof() gives both roofs the same 30 and 15 degrees. The target is moved to 40 and 25
      // first, as otherwise a match that copied no slope at all would pass.
      QorRoofEdges edges = outlineOf(target);
      for (int i = 0; i < edges.count(); ++i)
        ASSERT_EQ(edges.at(i)->setSlopes(2400.0, 40 * kRoofModifyDegree, 3400.0,
                                         25 * kRoofModifyDegree, true, 1e-9),
                  Kymo::eOk);
      KyDbOpenGuard<QorDbRoof> open(target, KyDbOpenMode::eForWrite);
      ASSERT_EQ(open->setEdges(edges), Kymo::eOk);
    }
    QorUiPromptRoofModify prompt({target}, false);
    QorPromptTestInput input({"Match", "#" + picked.handle().text(), c.keyword, ""});
    EXPECT_EQ(prompt.run(), 3) << mOutput.take();
    RoofDialog* dialog = prompt.roofDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModified());
    for (const RoofModifyBoxValue& box : c.shown)
      EXPECT_NEAR(dialog->box(box.box).value(), box.value, 1e-9) << box.box;
    // The boxes alone would not show that the run applied its values, so the edges are read back
    // from the drawing too.
    for (const QorRoofEdge& edge : edgesOf(target)) {
      ASSERT_EQ(edge.faceCount(), 2);
      EXPECT_NEAR(edge.faceSlope(0), c.plateSlope, 1e-9);
      EXPECT_NEAR(edge.faceSlope(1), c.upperSlope, 1e-9);
    }
  }
}

std::string lowered(std::string text)
{
  // The cast to unsigned char matters: std::tolower is undefined for a negative char.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The shape asked on the command line of a single-slope roof.
struct RoofModifyShapeCase {
  const char* name;
  std::deque<std::string> answers;
  // In turn: the shape ends as a double slope, the shape names were printed, the typed name was
  // quoted back.
  bool doubleSlope, listed, refused;
};
const RoofModifyShapeCase kRoofModifyShapeCases[] = {
    {"TypedName", {"Shape", "double slope"}, true, false, false},
    {"ListedThenTyped", {"Shape", "?", "Double Slope"}, true, true, false},
    {"EmptyAnswerKeepsTheShape", {"Shape", ""}, false, false, false},
    {"UnknownNameIsRefused", {"Shape", "tent"}, false, false, true},
};

TEST_F(QorRoofModifyTest, TheShapeKeyword)
{
  for (const RoofModifyShapeCase& c : kRoofModifyShapeCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId roof = addRoof();
    QorUiPromptRoofModify prompt({roof}, false);
    std::deque<std::string> answers = c.answers;
    // In the row with an empty shape answer this makes two in a row: the first keeps the shape,
    // the second ends the prompt.
    answers.push_back("");
    QorPromptTestInput input(std::move(answers));
    EXPECT_EQ(prompt.run(), 3);
    const std::string said = lowered(mOutput.take());
    RoofDialog* dialog = prompt.roofDialog();
    ASSERT_NE(dialog, nullptr);
    std::vector<std::string> names;
    // Fills the names and returns the index of the current shape. It is checked for being negative
    // because it indexes the names next.
    const int shape = dialog->listShapes(names);
    ASSERT_GE(shape, 0);
    EXPECT_EQ(lowered(names[std::size_t(shape)]), c.doubleSlope ? "double slope" : "single slope");
    // The roof starts as a single slope, so the dialog counts as modified exactly when the double
    // slope was taken; listing, an empty answer and a refused name leave it unmodified.
    EXPECT_EQ(dialog->isModified(), c.doubleSlope);
    // Each name is looked for at the start of an indented line, so a shape mentioned inside a
    // prompt does not count as listed.
    for (const std::string& name : names)
      EXPECT_EQ(said.find("\n  " + lowered(name)) != std::string::npos, c.listed) << said;
    EXPECT_EQ(said.find("\"tent\"") != std::string::npos, c.refused) << said;
  }
}

// A slope typed again as it is shown changes nothing.
struct RoofModifySameSlopeCase {
  const char* name;
  const char* keyword;
  const char* typed;
  bool modified;
};
// The roof has 30 and 15 degrees, so the first two rows type back what is there. A single degree
// more, 31, must already count as a change.
const RoofModifySameSlopeCase kRoofModifySameSlopeCases[] = {
    {"PlateSlopeAsShown", "PSlope", "30", false},
    {"UpperSlopeAsShown", "USlope", "15", false},
    {"PlateSlopeChanged", "PSlope", "31", true},
};

TEST_F(QorRoofModifyTest, ASlopeTypedAsItIsLeavesTheDialogUnchanged)
{
  for (const RoofModifySameSlopeCase& c : kRoofModifySameSlopeCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId roof = addRoof({}, 600.0, true);
    QorUiPromptRoofModify prompt({roof}, false);
    QorPromptTestInput input({c.keyword, c.typed, ""});
    EXPECT_EQ(prompt.run(), 3);
    ASSERT_NE(prompt.roofDialog(), nullptr);
    EXPECT_EQ(prompt.roofDialog()->isModified(), c.modified);
  }
}

} // namespace
