// QorRoofModifyTest.cpp - changing roofs through the modify dialog as a user
// drives it and through the prompt beside it: what shows "*VARIES*", what
// applying writes, the shape switch and its upper values, slope and rise.
#include <cmath>
#include <numbers>

#include "KyWinDriver.h"
#include "QorDbRoof.h"
#include "QorEdifexModuleTest.h"
#include "QorUiDlgRoofModify.h"

namespace {

using RoofDialog = QorUiDlgRoofModify;

constexpr double kRoofModifyDegree = std::numbers::pi / 180.0;

class QorRoofModifyTest : public QorEdifexDocumentTest {
protected:
  void TearDown() override
  {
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
      const double plate = heights.empty() ? 2400.0 : heights[std::size_t(i)];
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
  static std::vector<QorRoofEdge> edgesOf(KyDbObjectId id)
  {
    QorRoofEdges edges;
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
    if (roof)
      roof->getEdges(edges);
    return edges.edges();
  }
  static QorRoofEdges outlineOf(KyDbObjectId id)
  {
    QorRoofEdges edges;
    for (const QorRoofEdge& edge : edgesOf(id))
      edges.append(edge);
    return edges;
  }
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
    perform({"window", "Modify Roof"});
    return dialog;
  }
  std::string text(int control) const
  {
    char buffer[128] = {};
    GetDlgItemText(mOpened, control, buffer, sizeof buffer);
    return buffer;
  }
  bool enabled(int control) const { return IsWindowEnabled(GetDlgItem(mOpened, control)) != FALSE; }
  static void perform(const KyWinAction& action)
  {
    std::string output, error;
    ASSERT_TRUE(KyWinDriver::instance().perform(action, output, error)) << error;
  }
  static std::string id(int control) { return std::to_string(control); }
  HWND mOpened = nullptr;
};

TEST_F(QorRoofModifyTest, ASharedOverhangShowsAndAVaryingPlateHeightIsLeftAlone)
{
  const std::vector<double> heights = {2400, 2400, 2700, 2400};
  const KyDbObjectId roof = addRoof(heights);
  RoofDialog* dialog = open({roof});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(RoofDialog::kOverhangBox), "600.0000");
  EXPECT_EQ(text(RoofDialog::kPlateHeightBox), "*VARIES*");
  perform({"set", id(RoofDialog::kOverhangBox), "750"});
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
  perform({"select", id(RoofDialog::kShapeCombo), "#1"});
  EXPECT_TRUE(dialog->isModified());
  EXPECT_TRUE(enabled(RoofDialog::kUpperHeightBox));
  EXPECT_EQ(text(RoofDialog::kUpperHeightBox), "2000.0000");
  EXPECT_NEAR(dialog->box(RoofDialog::kUpperSlopeBox).value(), 22.5 * kRoofModifyDegree, 1e-12);
  EXPECT_NEAR(dialog->box(RoofDialog::kUpperRiseBox).value(),
              100.0 * std::tan(22.5 * kRoofModifyDegree), 1e-9);
  // The remembered height lies below the plate: the upper face starts above it instead.
  perform({"set", id(RoofDialog::kUpperHeightBox), "3400"});
  perform({"key", "Tab"});
  dialog->applyToObjects();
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
    KyDbOpenGuard<QorDbRoof> open(roof, KyDbOpenMode::eForWrite);
    ASSERT_EQ(open->setEdges(edges), Kymo::eOk);
  }
  RoofDialog* dialog = open({roof});
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(text(RoofDialog::kOverhangBox), "*VARIES*");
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
  EXPECT_NEAR(dialog->box(RoofDialog::kRiseBox).value(), 100.0, 1e-9);
  perform({"set", id(RoofDialog::kRiseBox), "50"});
  perform({"key", "Tab"});
  EXPECT_NEAR(dialog->box(RoofDialog::kSlopeBox).value(), std::atan(0.5), 1e-9);
  // A rise typed last and never committed still takes effect.
  perform({"set", id(RoofDialog::kRiseBox), "25"});
  dialog->applyToObjects();
  EXPECT_NEAR(edgesOf(roof).at(0).faceSlope(0), std::atan(0.25), 1e-9);
}

TEST_F(QorRoofModifyTest, GableEdgesKeepTheirSlopeButTakeTheOverhang)
{
  const KyDbObjectId roof = addRoof();
  {
    QorRoofEdges edges = outlineOf(roof);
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
  runCommand("-QorRoofModify", {"#" + roof.handle().text(), "", "PSlope", "35", "^C"});
  for (const QorRoofEdge& edge : edgesOf(roof))
    EXPECT_NEAR(edge.faceSlope(0), 30 * kRoofModifyDegree, 1e-9);
}


TEST_F(QorRoofModifyTest, ThePromptMakesADoubleSlopeByShapeNameInAnyCase)
{
  const KyDbObjectId roof = addRoof();
  const std::string said = runCommand("-QorRoofModify", {"#" + roof.handle().text(), "", "Shape",
                                                         "DOUBLE SLOPE", "UHeight", "3400", ""});
  for (const QorRoofEdge& edge : edgesOf(roof)) {
    ASSERT_EQ(edge.faceCount(), 2) << said;
    EXPECT_NEAR(edge.faceHeight(1), 3400.0, 1e-9);
    EXPECT_NEAR(edge.faceSlope(1), 22.5 * kRoofModifyDegree, 1e-9);
  }
}

} // namespace
