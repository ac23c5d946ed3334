// QorRoofEditEdgesTest.cpp - QorRoofEditEdges as a user answers it: edges
// picked on one roof (once each, a second roof starting over), the dialog
// on them in the roof's order driven from the keyboard, OK writing the rows
// and Cancel nothing, and the header clicks that choose the derived value.
#include <cmath>
#include <numbers>

#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorEdifexModuleTest.h"
#include "QorEditBox.h"
#include "QorUiDlgRoofEditEdge.h"

namespace {

constexpr double kEditEdgeDegree = std::numbers::pi / 180.0;

class QorRoofEditEdgesTest : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    KyWinDriver::instance().reset();
    KyWinDriver::instance().setFailureHandler(
        [](const std::string& what) { ADD_FAILURE() << what; });
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    QorEdifexDocumentTest::TearDown();
  }
  /// 8000 by 5000 from `x`, every edge from 2700 at 30 degrees with 300 of overhang.
  KyDbObjectId addRoof(double x = 0.0)
  {
    QorRoofEdges edges;
    const KyGePoint2d corners[] = {{x, 0}, {x + 8000, 0}, {x + 8000, 5000}, {x, 5000}};
    for (int i = 0; i < 4; ++i) {
      QorRoofEdge edge(corners[i], corners[(i + 1) % 4]);
      EXPECT_EQ(edge.setSlopes(2700.0, 30 * kEditEdgeDegree, 0, 0, false, 1e-9), Kymo::eOk);
      EXPECT_EQ(edge.setOverhang(300.0), Kymo::eOk);
      edges.append(edge);
    }
    edges.finish(1e-9);
    auto roof = std::make_unique<QorDbRoof>();
    roof->setDatabaseDefaults(drawing());
    EXPECT_EQ(roof->setEdges(edges), Kymo::eOk);
    return add(std::move(roof));
  }
  static QorRoofEdges edgesOf(KyDbObjectId id)
  {
    QorRoofEdges edges;
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
    EXPECT_TRUE(roof && roof->getEdges(edges));
    return edges;
  }
  static std::vector<int> highlighted(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbRoof> roof(id, KyDbOpenMode::eForRead);
    return roof ? roof->highlightedEdges() : std::vector<int>();
  }
  /// The dialog's keys: `downs` rows down, to the overhang, typed, then OK or Cancel.
  static void queueOverhangEdit(int downs, const std::string& typed, int button = IDOK)
  {
    KyWinScript script;
    script.dialog(QorUiDlgRoofEditEdge::kTemplate);
    for (int i = 0; i < downs; ++i)
      script.key("Down");
    script.key("Right").key("Right").key("Space").set(QorEditBox::kInPlaceId, typed).key("Enter");
    script.click(button);
  }
  static std::vector<double> overhangs(const QorRoofEdges& edges)
  {
    std::vector<double> found;
    for (const QorRoofEdge& edge : edges.edges())
      found.push_back(edge.overhang());
    return found;
  }
};

// Edge 4 picked before edge 1 is the dialog's second row: the roof's order.
TEST_F(QorRoofEditEdgesTest, PickedEdgesAreListedInTheRoofsOrderAndOkWritesTheRows)
{
  const KyDbObjectId roof = addRoof();
  queueOverhangEdit(1, "500");
  runCommand("QorRoofEditEdges", {"-300,2500", "4000,-300", ""});
  EXPECT_EQ(overhangs(edgesOf(roof)), (std::vector<double>{300, 300, 300, 500}));
  EXPECT_TRUE(highlighted(roof).empty()) << "the highlight goes with the dialog";
}

// Picked twice, edge 1 is one row: a second Down stays on edge 4's row.
TEST_F(QorRoofEditEdgesTest, AnEdgePickedTwiceIsListedOnce)
{
  const KyDbObjectId roof = addRoof();
  queueOverhangEdit(2, "450");
  runCommand("QorRoofEditEdges", {"4000,-300", "4000,-300", "-300,2500", ""});
  EXPECT_EQ(overhangs(edgesOf(roof)), (std::vector<double>{300, 300, 300, 450}));
}

TEST_F(QorRoofEditEdgesTest, AnEdgeOfASecondRoofDropsTheFirstRoofsPicks)
{
  const KyDbObjectId first = addRoof(), second = addRoof(20000.0);
  queueOverhangEdit(1, "600");
  runCommand("QorRoofEditEdges", {"4000,-300", "24000,-300", "28300,2500", ""});
  EXPECT_EQ(overhangs(edgesOf(first)), (std::vector<double>{300, 300, 300, 300}));
  EXPECT_EQ(overhangs(edgesOf(second)), (std::vector<double>{300, 600, 300, 300}));
  EXPECT_TRUE(highlighted(first).empty());
  EXPECT_TRUE(highlighted(second).empty());
}

// No dialog opens: the driver, given no action, would fail the test.
TEST_F(QorRoofEditEdgesTest, EnterAtTheFirstPickOrACancelOpensNoDialog)
{
  const KyDbObjectId roof = addRoof();
  runCommand("QorRoofEditEdges", {""});
  runCommand("QorRoofEditEdges", {"4000,-300", "-300,2500", "^C"});
  EXPECT_TRUE(highlighted(roof).empty()) << "cancelled picks lose their highlight";
  EXPECT_EQ(overhangs(edgesOf(roof)), (std::vector<double>{300, 300, 300, 300}));
}

TEST_F(QorRoofEditEdgesTest, CancelLeavesTheRoofAsItWasAfterEdits)
{
  const KyDbObjectId roof = addRoof();
  const QorRoofEdges before = edgesOf(roof);
  queueOverhangEdit(0, "900", IDCANCEL);
  runCommand("QorRoofEditEdges", {"4000,-300", ""});
  EXPECT_EQ(edgesOf(roof), before);
}

TEST_F(QorRoofEditEdgesTest, APointOnNoEdgeIsIgnoredAndThePromptAsksAgain)
{
  const KyDbObjectId roof = addRoof();
  EXPECT_EQ(qorRoofEdgeIndexAtPoint(roof, {4000, 2500, 0}), 0) << "the ridge is no edge";
  EXPECT_EQ(qorRoofEdgeIndexAtPoint(roof, {4000, 0, 0}), 1) << "on the plate line";
  EXPECT_EQ(qorRoofEdgeIndexAtPoint(roof, {8300, 2500, 0}), 2) << "on the eave";
  EXPECT_EQ(qorRoofEdgeIndexAtPoint(KyDbObjectId(), {4000, 0, 0}), 0);
}

struct HeaderClickCase {
  const char* name;
  std::vector<std::pair<bool, int>> clicks; // faces list?, column
  int edgeMode, faceMode;
};
const HeaderClickCase kHeaderClickCases[] = {
    {"OverhangDerivedFirst", {{false, 2}}, 1, 1},
    {"OverhangTwiceDerivesTheSlope", {{false, 2}, {false, 2}}, 0, 1},
    {"PlateHeightOnlyGreyed", {{false, 1}}, 3, 1},
    {"OverhangRiseAgainDerivesTheSlope", {{false, 3}}, 0, 1},
    {"ALabelColumnOnlyBeeps", {{false, 0}}, 2, 1},
    {"FaceSlopeWithTheSlopeDerivedDerivesTheOverhang", {{false, 2}, {false, 2}, {true, 2}}, 1, 1},
    {"FaceRiseWithTheSlopeDerivedDerivesTheFaceSlope", {{false, 3}, {true, 3}}, 1, 0},
    {"FaceSlopeOtherwiseSwitchesTheFaceMode", {{true, 2}}, 2, 0},
    {"AFaceHeightOnlyBeeps", {{true, 1}}, 2, 1},
};

TEST_F(QorRoofEditEdgesTest, HeaderClicksChooseTheDerivedValue)
{
  const KyDbObjectId roof = addRoof();
  for (const HeaderClickCase& c : kHeaderClickCases) {
    SCOPED_TRACE(c.name);
    QorUiDlgRoofEditEdge dialog(roof, {1, 2});
    for (const auto& [faces, column] : c.clicks)
      faces ? dialog.onFaceColumn(column) : dialog.onEdgeColumn(column);
    EXPECT_EQ(dialog.edgeMode(), c.edgeMode);
    EXPECT_EQ(dialog.faceMode(), c.faceMode);
  }
}

// In mode 0 the slope follows the overhang and its rise: every face slope
// and rise is greyed and can't be typed.
TEST_F(QorRoofEditEdgesTest, WithTheSlopeDerivedTheFacesCanNotBeTyped)
{
  const KyDbObjectId roof = addRoof();
  QorUiDlgRoofEditEdge dialog(roof, {1, 2});
  QorRoofEdgeLists& lists = dialog.lists();
  lists.edgesTable.setCurrentRow(0);
  dialog.onEdgeColumn(2);
  dialog.onEdgeColumn(2);
  ASSERT_EQ(dialog.edgeMode(), QorUiDlgRoofEditEdge::kSlopeDerived);
  lists.showEdgeFaces();
  dialog.updateFaceRows();
  ASSERT_EQ(lists.facesTable.rowCount(), 1);
  lists.facesTable.loadRow(0);
  EXPECT_TRUE(lists.faceCell.slope.isLocked() && lists.faceCell.slope.isDisabled());
  EXPECT_TRUE(lists.faceCell.rise.isLocked() && lists.faceCell.rise.isDisabled());
  lists.edgesTable.loadRow(0);
  EXPECT_TRUE(lists.edgeCell.slope.isDisabled());
  EXPECT_FALSE(lists.edgeCell.overhang.isDisabled());
  dialog.onEdgeColumn(1);
  lists.edgesTable.loadRow(0);
  EXPECT_TRUE(lists.edgeCell.plateHeight.isDisabled());
  EXPECT_EQ(lists.edgeCell.plateHeight.distance(), 2700.0) << "greyed, not computed";
}

// With the overhang derived, a steeper face 0 typed in the faces list keeps
// the rise over the eave and pulls the eave in: 300 x tan 30 out at 45 degrees.
TEST_F(QorRoofEditEdgesTest, ADerivedOverhangFollowsTheSlopeTypedInTheFacesList)
{
  const KyDbObjectId roof = addRoof();
  QorUiDlgRoofEditEdge dialog(roof, {1});
  dialog.onEdgeColumn(2);
  ASSERT_EQ(dialog.edgeMode(), QorUiDlgRoofEditEdge::kOverhangDerived);
  KyWinScript()
      .dialog(QorUiDlgRoofEditEdge::kTemplate)
      .key("Tab")
      .key("Right")
      .key("Right")
      .key("Space")
      .set(QorEditBox::kInPlaceId, "45")
      .key("Enter")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const QorRoofEdges edges = edgesOf(roof);
  EXPECT_NEAR(edges.at(0)->faceSlope(0), 45 * kEditEdgeDegree, 1e-12);
  EXPECT_NEAR(edges.at(0)->overhang(), 300.0 * std::tan(30 * kEditEdgeDegree), 1e-9);
  EXPECT_EQ(overhangs(edges), (std::vector<double>{edges.at(0)->overhang(), 300, 300, 300}));
}

// With the face slope derived, a rise typed in the faces list gives the
// edge the slope it derives, not the one it had.
TEST_F(QorRoofEditEdgesTest, ARiseTypedWithTheSlopeDerivedGivesTheEdgeTheNewSlope)
{
  const KyDbObjectId roof = addRoof();
  QorUiDlgRoofEditEdge dialog(roof, {1});
  dialog.onFaceColumn(3);
  ASSERT_EQ(dialog.faceMode(), QorUiCellRoofFace::kDeriveSlope);
  KyWinScript()
      .dialog(QorUiDlgRoofEditEdge::kTemplate)
      .key("Tab")
      .key("Right")
      .key("Right")
      .key("Right")
      .key("Space")
      .set(QorEditBox::kInPlaceId, "100")
      .key("Enter")
      .click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  const QorRoofEdges edges = edgesOf(roof);
  EXPECT_NEAR(edges.at(0)->faceSlope(0), 45 * kEditEdgeDegree, 1e-9);
}

TEST_F(QorRoofEditEdgesTest, TheOnlyFaceOfAnEdgeCanNotBeDeleted)
{
  const KyDbObjectId roof = addRoof();
  const QorRoofEdges before = edgesOf(roof);
  QorUiDlgRoofEditEdge dialog(roof, {2});
  KyWinScript().dialog(QorUiDlgRoofEditEdge::kTemplate).key("Tab").key("Delete").click(IDOK);
  ASSERT_EQ(dialog.DoModal(), IDOK);
  EXPECT_EQ(dialog.lists().facesTable.rowCount(), 1);
  EXPECT_EQ(edgesOf(roof), before);
}

} // namespace
