// QorUiWshtRoofEdgesTest.cpp - the roof edges worksheet driven from the
// keyboard: a row per edge labelled from 0, the current edge's faces, the
// overhang rise following the overhang, the faces list closed while two
// edges are selected, a face slope written into its face only, and several
// roofs left as they were.
#include <cmath>
#include <numbers>

#include "KyWinDriver.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorEdifexModuleTest.h"
#include "QorEditBox.h"
#include "QorUiWshtRoofEdges.h"

namespace {

constexpr double kWshtDegree = std::numbers::pi / 180.0;

/// The worksheet as it stands when OK is pressed.
class QorRoofEdgesProbe : public QorUiWshtRoofEdges {
public:
  using QorUiWshtRoofEdges::QorUiWshtRoofEdges;
  void OnOK() override
  {
    facesEnabled = lists().facesList.IsWindowEnabled() != FALSE;
    selected = lists().edgesList.GetSelectedCount();
    edgesEnabled = lists().edgesList.IsWindowEnabled() != FALSE;
    faceRows = lists().facesList.GetItemCount();
    QorUiWshtRoofEdges::OnOK();
  }
  int faceRows = 0;
  bool facesEnabled = false;
  bool edgesEnabled = false;
  UINT selected = 0;
};

class QorUiWshtRoofEdgesTest : public QorEdifexDocumentTest {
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
  /// 8000 by 5000, every edge from 2700 at 30 degrees with 300 of
  /// overhang; the third edge a double slope, its upper face 1000 higher at 15.
  KyDbObjectId addRoof(double x = 0.0)
  {
    QorRoofEdges edges;
    const KyGePoint2d corners[] = {{x, 0}, {x + 8000, 0}, {x + 8000, 5000}, {x, 5000}};
    for (int i = 0; i < 4; ++i) {
      QorRoofEdge edge(corners[i], corners[(i + 1) % 4]);
      EXPECT_EQ(edge.setSlopes(2700.0, 30 * kWshtDegree, 3700.0, 15 * kWshtDegree, i == 2, 1e-9),
                Kymo::eOk);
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
};

TEST_F(QorUiWshtRoofEdgesTest, FourEdgesAreRowsZeroToThreeAndRowTwoShowsItsTwoFaces)
{
  const KyDbObjectId roof = addRoof();
  const QorRoofEdges before = edgesOf(roof);
  QorRoofEdgesProbe sheet(nullptr, {roof});
  KyWinScript().dialog(QorUiDlgRoofEditEdge::kTemplate).key("Down").key("Down").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  QorRoofEdgeLists& lists = sheet.lists();
  ASSERT_EQ(lists.edgesTable.rowCount(), 4);
  for (int row = 0; row < 4; ++row)
    EXPECT_EQ(lists.edgesTable.rowLabel(row), std::to_string(row));
  EXPECT_EQ(lists.edgesTable.currentRow(), 2);
  ASSERT_EQ(lists.facesTable.rowCount(), 2);
  lists.facesTable.loadRow(1);
  EXPECT_DOUBLE_EQ(lists.faceCell.heightValue(), 1000.0);
  EXPECT_DOUBLE_EQ(lists.faceCell.slopeValue(), 15 * kWshtDegree);
  EXPECT_TRUE(sheet.facesEnabled);
  EXPECT_EQ(edgesOf(roof), before) << "unchanged rows write the roof as it was";
}

TEST_F(QorUiWshtRoofEdgesTest, TheOverhangRiseFollowsATypedOverhangAtOnce)
{
  const KyDbObjectId roof = addRoof();
  QorRoofEdgesProbe sheet(nullptr, {roof});
  KyWinScript()
      .dialog(QorUiDlgRoofEditEdge::kTemplate)
      .key("Right")
      .key("Right")
      .key("Space")
      .set(QorEditBox::kInPlaceId, "600")
      .key("Enter")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  QorRoofEdgeLists& lists = sheet.lists();
  lists.edgesTable.loadRow(0);
  EXPECT_NEAR(lists.edgeCell.overhangRise.distance(), 600.0 * std::tan(30 * kWshtDegree), 1e-9);
  EXPECT_TRUE(lists.edgeCell.overhangRise.isLocked());
  EXPECT_EQ(edgesOf(roof).at(0)->overhang(), 600.0);
  EXPECT_EQ(edgesOf(roof).at(1)->overhang(), 300.0);
}

TEST_F(QorUiWshtRoofEdgesTest, WithTwoEdgeRowsSelectedTheFacesListIsClosed)
{
  const KyDbObjectId roof = addRoof();
  QorRoofEdgesProbe sheet(nullptr, {roof});
  KyWinScript().dialog(QorUiDlgRoofEditEdge::kTemplate).key("Home").key("Shift+Down").click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.selected, 2u);
  EXPECT_FALSE(sheet.facesEnabled);
  EXPECT_TRUE(sheet.edgesEnabled);
}

// The slope of the upper face of edge 3, typed in the faces list: that face
// changes, nothing else of the roof.
TEST_F(QorUiWshtRoofEdgesTest, AFaceSlopeTypedIsWrittenIntoThatFaceOnly)
{
  const KyDbObjectId roof = addRoof();
  QorRoofEdges expected = edgesOf(roof);
  ASSERT_EQ(expected.at(2)->setFaceSlope(1, 10 * kWshtDegree), Kymo::eOk);
  QorRoofEdgesProbe sheet(nullptr, {roof});
  KyWinScript()
      .dialog(QorUiDlgRoofEditEdge::kTemplate)
      .key("Down")
      .key("Down")
      .key("Tab")
      .key("Down")
      .key("Right")
      .key("Right")
      .key("Space")
      .set(QorEditBox::kInPlaceId, "10")
      .key("Enter")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  const QorRoofEdges written = edgesOf(roof);
  ASSERT_EQ(written.count(), 4);
  EXPECT_NEAR(written.at(2)->faceSlope(1), 10 * kWshtDegree, 1e-12);
  ASSERT_EQ(expected.at(2)->setFaceSlope(1, written.at(2)->faceSlope(1)), Kymo::eOk);
  EXPECT_EQ(written, expected);
}

TEST_F(QorUiWshtRoofEdgesTest, SeveralRoofsShowNothingAndStayAsTheyWere)
{
  const KyDbObjectId first = addRoof(), second = addRoof(20000.0);
  const QorRoofEdges before = edgesOf(first);
  QorRoofEdgesProbe sheet(nullptr, {first, second});
  KyWinScript().dialog(QorUiDlgRoofEditEdge::kTemplate).click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.lists().edgesTable.rowCount(), 0);
  EXPECT_FALSE(sheet.edgesEnabled);
  EXPECT_FALSE(sheet.facesEnabled);
  EXPECT_EQ(edgesOf(first), before);
}

TEST_F(QorUiWshtRoofEdgesTest, ARoofInNoDrawingTakesTheEdgesWritten)
{
  QorDbRoof roof;
  roof.setDatabaseDefaults(drawing());
  QorRoofEdges edges;
  edges.setDefault();
  ASSERT_EQ(roof.setEdges(edges), Kymo::eOk);
  QorRoofEdgesProbe sheet(nullptr, &roof);
  KyWinScript()
      .dialog(QorUiDlgRoofEditEdge::kTemplate)
      .key("Right")
      .key("Right")
      .key("Space")
      .set(QorEditBox::kInPlaceId, "250")
      .key("Enter")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  ASSERT_TRUE(roof.getEdges(edges));
  EXPECT_EQ(edges.at(0)->overhang(), 250.0);
}

// Face 0 is the edge's own slope: typed in the faces list, the edge's
// overhang rise follows it at once.
TEST_F(QorUiWshtRoofEdgesTest, TheFirstFacesSlopeMovesTheEdgesOverhangRise)
{
  const KyDbObjectId roof = addRoof();
  QorRoofEdgesProbe sheet(nullptr, {roof});
  KyWinScript()
      .dialog(QorUiDlgRoofEditEdge::kTemplate)
      .key("Tab")
      .key("Right")
      .key("Right")
      .key("Space")
      .set(QorEditBox::kInPlaceId, "45")
      .key("Enter")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  QorRoofEdgeLists& lists = sheet.lists();
  lists.edgesTable.loadRow(0);
  EXPECT_NEAR(lists.edgeCell.slope.angle(), 45 * kWshtDegree, 1e-12);
  EXPECT_NEAR(lists.edgeCell.overhangRise.distance(), 300.0, 1e-9) << "300 out at 45 degrees";
  EXPECT_NEAR(edgesOf(roof).at(0)->faceSlope(0), 45 * kWshtDegree, 1e-12);
}

// The last face of an edge can't be deleted; of two, one can.
struct FaceDeleteCase {
  const char* name;
  int edgeRow, faceRow;
};
const FaceDeleteCase kFaceDeleteCases[] = {
    {"TheOnlyFaceOfASingleSlopeStays", 0, 0},
    {"TheUpperFaceOfADoubleSlopeGoes", 2, 1},
};

TEST_F(QorUiWshtRoofEdgesTest, AFaceIsDeletedOnlyWhileTheEdgeKeepsAnother)
{
  for (const FaceDeleteCase& c : kFaceDeleteCases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId roof = addRoof();
    QorRoofEdges expected = edgesOf(roof);
    ASSERT_EQ(expected.at(c.edgeRow)->setFaceCount(1), Kymo::eOk);
    QorRoofEdgesProbe sheet(nullptr, {roof});
    KyWinScript script;
    script.dialog(QorUiDlgRoofEditEdge::kTemplate);
    for (int i = 0; i < c.edgeRow; ++i)
      script.key("Down");
    script.key("Tab");
    for (int i = 0; i < c.faceRow; ++i)
      script.key("Down");
    script.key("Delete").click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.lists().facesTable.rowCount(), 1);
    EXPECT_EQ(edgesOf(roof), expected);
  }
}

// The faces list offers a row for a new face only while the edge has room
// for one: an edge holds two faces at most.
TEST_F(QorUiWshtRoofEdgesTest, ANewFaceRowIsOfferedOnlyWhileTheEdgeHasRoomForIt)
{
  const struct {
    const char* name;
    int edgeRow;
    int rows;
  } cases[] = {{"one face and the new row", 0, 2}, {"two faces, no new row", 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId roof = addRoof();
    QorRoofEdgesProbe sheet(nullptr, {roof});
    KyWinScript script;
    script.dialog(QorUiDlgRoofEditEdge::kTemplate);
    for (int i = 0; i < c.edgeRow; ++i)
      script.key("Down");
    script.click(IDOK);
    ASSERT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(sheet.faceRows, c.rows);
  }
}

// A negative overhang typed in the list is refused there; the plate height
// typed in the same row still reaches the roof.
TEST_F(QorUiWshtRoofEdgesTest, ANegativeOverhangIsRefusedAndTheRestOfTheRowWritten)
{
  const KyDbObjectId roof = addRoof();
  QorRoofEdgesProbe sheet(nullptr, {roof});
  KyWinScript()
      .dialog(QorUiDlgRoofEditEdge::kTemplate)
      .key("Right")
      .key("Space")
      .set(QorEditBox::kInPlaceId, "2000")
      .key("Enter")
      .key("Right")
      .key("Space")
      .set(QorEditBox::kInPlaceId, "-100")
      .key("Enter")
      .answer("ok")
      .key("Escape")
      .click(IDOK);
  ASSERT_EQ(sheet.DoModal(), IDOK);
  const QorRoofEdges written = edgesOf(roof);
  EXPECT_EQ(written.at(0)->overhang(), 300.0);
  EXPECT_EQ(written.at(0)->faceHeight(0), 2000.0);
}

} // namespace
