// QorRoofSlabConvertTest.cpp - roof slabs from roofs as a user answers
// QorRoofSlabConvert: one roof slab a face, in the face's planes, its eave
// overhang kept; the style question and its listing; the outline a style's
// offset moves.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbPolyline.h"
#include "KyDbTransactionManager.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorDbSlabBase.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorRoofSlabConvert.h"
#include "QorRoofSlabTestDrawing.h"
#include "QorSlabStyles.h"
#include "QorTestDxf.h"

namespace {

constexpr double kRoofSlabThirty = std::numbers::pi / 6.0;

class QorRoofSlabConvertTest : public QorEdifexDocumentTest {
protected:
  /// A hip roof over the 10000 x 8000 rectangle: plates at 2700, 30 degrees,
  /// eaves 300 out, 250 thick.
  KyDbObjectId addHipRoof(double overhang = 300.0)
  {
    return add(qorTestHipRoof(drawing(), {{0, 0}, {10000, 0}, {10000, 8000}, {0, 8000}},
                              kRoofSlabThirty, overhang));
  }
  std::vector<KyDbObjectId> roofSlabs() const { return qorTestRoofSlabsIn(drawing()); }
  static bool isThere(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity.status() == Kymo::eOk;
  }
  std::string convert(KyDbObjectId roof, std::deque<std::string> answers)
  {
    answers.push_front("");
    answers.push_front(roof.handle().text());
    return runCommand("QorRoofSlabConvert", answers);
  }
  KyDbObjectId standardStyle() const
  {
    QorDictRoofSlabStyle styles(drawing());
    EXPECT_TRUE(styles.isValid(false));
    return styles.getStandardRecordId();
  }
  /// The standard roof-slab style giving new roof slabs a "Rake" edge style
  /// on every edge, or not.
  void assignRakes(bool assigns)
  {
    QorDictRoofSlabEdgeStyle edgeStyles(drawing());
    ASSERT_TRUE(edgeStyles.isValid(false));
    KyDbObjectId rake;
    if (edgeStyles.getAt("Rake", rake) != Kymo::eOk)
      ASSERT_EQ(edgeStyles.setAt("Rake", std::make_unique<QorDbRoofSlabEdgeStyle>(), &rake),
                Kymo::eOk);
    KyDbOpenGuard<QorDbRoofSlabStyle> style(standardStyle(), KyDbOpenMode::eForWrite);
    ASSERT_TRUE(style);
    ASSERT_EQ(style->setEdgeStyleId(rake), Kymo::eOk);
    ASSERT_EQ(style->setAssignsEdgeStyles(assigns), Kymo::eOk);
  }
  bool styleAssigns() const
  {
    KyDbOpenGuard<QorDbRoofSlabStyle> style(standardStyle(), KyDbOpenMode::eForRead);
    EXPECT_TRUE(style);
    return style && style->assignsEdgeStyles();
  }
  /// A hip roof converted and erased as one step, which one UNDO takes
  /// back to the drawing exactly as it was.
  void convertErasingThenUndo()
  {
    const KyDbObjectId roof = addHipRoof();
    const std::string before = qorDxfWithoutHandleSeed(dxf());
    KyDbUndoController& undo = *drawing()->undoController();
    undo.beginGroup(); // as the command runs
    const std::string said = convert(roof, {"Yes", ""});
    undo.endGroup();
    ASSERT_EQ(roofSlabs().size(), 4u) << said;
    EXPECT_FALSE(isThere(roof)) << said;
    ASSERT_EQ(undo.undo(), Kymo::eOk);
    EXPECT_EQ(qorDxfWithoutHandleSeed(dxf()), before);
  }
  static double farthestFrom(const KyGePlane& plane, const std::vector<KyGePoint3d>& points)
  {
    double farthest = 0.0;
    for (const KyGePoint3d& p : points)
      farthest = std::max(farthest, std::abs(plane.signedDistanceTo(p)));
    return farthest;
  }
};

// Each face of the hip roof becomes one roof slab whose top lies in the
// roof's upper side and whose bottom in the face, its eave overhang on its
// first edge, so that it covers the face exactly in plan.
TEST_F(QorRoofSlabConvertTest, AHipRoofGivesOneRoofSlabAFaceInTheFacesPlanes)
{
  const KyDbObjectId roofId = addHipRoof();
  QorRoofGeometry geometry;
  double thickness = 0.0;
  {
    KyDbOpenGuard<QorDbRoof> roof(roofId, KyDbOpenMode::eForRead);
    geometry = roof->geometry();
    thickness = roof->thickness();
  }
  ASSERT_EQ(geometry.faces.size(), 4u);
  const std::string said = convert(roofId, {"No", ""});
  const std::vector<KyDbObjectId> made = roofSlabs();
  ASSERT_EQ(made.size(), 4u) << said;
  EXPECT_TRUE(isThere(roofId)) << "not asked to erase";
  for (std::size_t i = 0; i < made.size(); ++i) {
    SCOPED_TRACE(i);
    const QorRoofFace& face = geometry.faces[i];
    KyDbOpenGuard<QorDbRoofSlab> slab(made[i], KyDbOpenMode::eForRead);
    ASSERT_TRUE(slab);
    EXPECT_LE(farthestFrom(slab->bottomPlane(), face.polygon(false, thickness)), 1e-9);
    EXPECT_LE(farthestFrom(slab->topPlane(), face.polygon(true, thickness)), 1e-9);
    EXPECT_NEAR(slab->thickness(), thickness, 1e-12);
    ASSERT_NE(slab->outline().edgeAt(0, 0), nullptr);
    EXPECT_DOUBLE_EQ(slab->outline().edgeAt(0, 0)->overhang, 300.0) << "the eave is edge 0";
    for (int e = 1; e < slab->outline().edgeCount(); ++e)
      EXPECT_EQ(slab->outline().edgeAt(0, e)->overhang, 0.0) << e;
    // Its plan with the overhang is the face's plan.
    EXPECT_NEAR(slab->volume(), face.area() * thickness / std::cos(face.slope), 1e-3);
  }
}

// Every face of roofs of other plans becomes a roof slab: a face the
// conversion cannot take would be lost when the roof is erased.
TEST_F(QorRoofSlabConvertTest, EveryFaceOfARoofBecomesARoofSlab)
{
  const struct {
    const char* name;
    std::vector<KyGePoint2d> corners;
  } plans[] = {
      {"square, the faces meeting at one apex", {{0, 0}, {8000, 0}, {8000, 8000}, {0, 8000}}},
      {"L-shaped", {{0, 0}, {10000, 0}, {10000, 4000}, {4000, 4000}, {4000, 9000}, {0, 9000}}},
      {"five corners", {{0, 0}, {9000, 0}, {11000, 5000}, {4500, 9000}, {-2000, 5000}}},
  };
  for (const auto& plan : plans) {
    SCOPED_TRACE(plan.name);
    const std::size_t before = roofSlabs().size();
    const KyDbObjectId roofId =
        add(qorTestHipRoof(drawing(), plan.corners, kRoofSlabThirty, 300.0));
    std::size_t faces = 0;
    {
      KyDbOpenGuard<QorDbRoof> roof(roofId, KyDbOpenMode::eForRead);
      faces = roof->geometry().faces.size();
    }
    ASSERT_GE(faces, plan.corners.size());
    const std::string said = convert(roofId, {"Yes", ""});
    EXPECT_EQ(roofSlabs().size() - before, faces) << said;
  }
}

// A style the roof slabs refuse (here a slab style, as a tool may name)
// makes no face: the roof is not counted as converted, so it is not erased.
TEST_F(QorRoofSlabConvertTest, AStyleTheRoofSlabsRefuseLeavesTheRoofUnconverted)
{
  const KyDbObjectId roofId = addHipRoof();
  QorDictSlabStyle styles(drawing());
  ASSERT_TRUE(styles.isValid(false));
  KyDbObjectId slabStyle;
  ASSERT_EQ(styles.setAt("Plain", std::make_unique<QorDbSlabStyle>(), &slabStyle), Kymo::eOk);
  KyDbObjectIdArray made;
  EXPECT_FALSE(qorRoofSlabsFromRoof(roofId, slabStyle, made));
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(roofSlabs().empty());
}

TEST_F(QorRoofSlabConvertTest, ErasingTheRoofIsOneUndoStepRestoringTheDrawingExactly)
{
  convertErasingThenUndo();
}

// "?" lists the styles under their heading and asks again; a name the
// drawing lacks is said and converts nothing, the roof kept.
TEST_F(QorRoofSlabConvertTest, TheStyleQuestionListsTheStylesAndRefusesAnUnknownName)
{
  const KyDbObjectId roof = addHipRoof();
  std::string said = convert(roof, {"Yes", "?", "Nonesuch"});
  EXPECT_NE(said.find("Roof slab styles:"), std::string::npos) << said;
  EXPECT_NE(said.find("  Standard \n"), std::string::npos) << said;
  EXPECT_NE(said.find("No roof slab style is named \"Nonesuch\"."), std::string::npos) << said;
  EXPECT_TRUE(roofSlabs().empty());
  EXPECT_TRUE(isThere(roof)) << "a roof that gave nothing stays";
  said = convert(roof, {"No", "standard"});
  EXPECT_EQ(roofSlabs().size(), 4u) << "names are matched without case: " << said;
}

TEST_F(QorRoofSlabConvertTest, ACancelledQuestionMakesNothing)
{
  const KyDbObjectId roof = addHipRoof();
  for (const std::deque<std::string>& answers :
       {std::deque<std::string>{}, std::deque<std::string>{"No"}}) { // Esc where answers end
    const std::string said = convert(roof, answers);
    EXPECT_TRUE(roofSlabs().empty()) << said;
    EXPECT_TRUE(isThere(roof));
  }
}

// A face whose outline the library gives another number of edges (here a
// corner moved onto its neighbour) would shift the eave and every edge
// after it: the roof slab takes the face's underside, without the overhang.
TEST_F(QorRoofSlabConvertTest, AnOutlineThatLosesACornerFallsBackToTheFacesUnderside)
{
  KyDbOpenGuard<QorDbRoof> roof(addHipRoof(), KyDbOpenMode::eForRead);
  const double h = roof->thickness();
  const auto& faces = roof->geometry().faces;
  const auto four = std::find_if(faces.begin(), faces.end(), [&](const QorRoofFace& face) {
    return face.polygon(false, h).size() == 4;
  });
  ASSERT_NE(four, faces.end());
  QorRoofSlabFace made;
  ASSERT_TRUE(qorRoofSlabFaceOutline(*four, h, roof->edgeCut(), 0.0, made));
  ASSERT_GT(made.overhang, 0.0);
  ASSERT_EQ(made.lower.size(), 4u);
  made.outline[2] = made.outline[1];
  const std::unique_ptr<QorDbRoofSlab> slab = qorRoofSlabOfFace(*four, made, h, standardStyle());
  ASSERT_NE(slab, nullptr);
  const QorSlabRing& ring = *slab->outline().ringAt(0);
  ASSERT_EQ(ring.count(), 4);
  for (int i = 0; i < ring.count(); ++i) {
    const KyGePoint3d& corner = made.lower[std::size_t(i)];
    EXPECT_TRUE(ring.vertices[std::size_t(i)].point.isEqualTo({corner.x, corner.y})) << i;
    EXPECT_EQ(ring.edges[std::size_t(i)].overhang, 0.0) << i;
  }
  EXPECT_LE(farthestFrom(slab->bottomPlane(), four->polygon(false, h)), 1e-9);
  EXPECT_LE(farthestFrom(slab->topPlane(), four->polygon(true, h)), 1e-9);
}

// A style that gives new roof slabs its edge styles does not while a roof
// converts, so the faces' roof slabs keep the edges the conversion gives
// them; afterwards it is as it was, also when the conversion failed.
TEST_F(QorRoofSlabConvertTest, TheStylesEdgeStylesStayOffTheRoofSlabsOfARoof)
{
  const KyDbObjectId roofId = addHipRoof();
  for (const bool assigns : {true, false}) {
    SCOPED_TRACE(assigns ? "assigning" : "not assigning");
    assignRakes(assigns);
    KyDbObjectIdArray made;
    ASSERT_TRUE(qorRoofSlabsFromRoof(roofId, standardStyle(), made));
    ASSERT_EQ(made.size(), 4u);
    for (KyDbObjectId id : made) {
      KyDbOpenGuard<QorDbRoofSlab> slab(id, KyDbOpenMode::eForRead);
      ASSERT_TRUE(slab);
      for (int e = 0; e < slab->outline().edgeCount(); ++e)
        EXPECT_TRUE(slab->outline().edgeAt(0, e)->edgeStyleId.isNull()) << e;
    }
    EXPECT_EQ(styleAssigns(), assigns);
    // No roof to convert: the conversion fails after taking the style.
    EXPECT_FALSE(qorRoofSlabsFromRoof(standardStyle(), standardStyle(), made));
    EXPECT_EQ(styleAssigns(), assigns);
  }
}

// The style switched off and on again is part of the same step.
TEST_F(QorRoofSlabConvertTest, ErasingWithAStyleAssigningEdgeStylesIsOneUndoStep)
{
  assignRakes(true);
  convertErasingThenUndo();
  EXPECT_TRUE(styleAssigns());
}

struct RoofSlabOffsetCase {
  const char* name;
  double offset;  // times the thickness
  double movedBy; // the outline's step down, times the thickness square to the face
};

class QorRoofSlabOffsetCases : public QorRoofSlabConvertTest,
                               public ::testing::WithParamInterface<RoofSlabOffsetCase> {};

// The style's offset lowers the outline square to the face; an offset of
// minus the thickness lifts it onto the roof's upper side.
TEST_P(QorRoofSlabOffsetCases, TheStylesOffsetMovesTheOutlineSquareToTheFace)
{
  const RoofSlabOffsetCase& c = GetParam();
  KyDbOpenGuard<QorDbRoof> roof(addHipRoof(0.0), KyDbOpenMode::eForRead);
  const double h = roof->thickness();
  const QorRoofFace& face = roof->geometry().faces.front();
  QorRoofSlabFace made;
  ASSERT_TRUE(qorRoofSlabFaceOutline(face, h, QorRoofFace::kPlumbCut, c.offset * h, made));
  const std::vector<KyGePoint3d> lower = face.polygon(false, h);
  ASSERT_EQ(made.outline.size(), lower.size());
  const KyGePlane plane(lower[0], lower[1], lower[2]);
  for (const KyGePoint3d& p : made.outline)
    EXPECT_NEAR(plane.signedDistanceTo(p), -c.movedBy * h * (plane.normal().z > 0 ? 1 : -1), 1e-9);
  EXPECT_EQ(made.overhang, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Offsets, QorRoofSlabOffsetCases,
                         ::testing::Values(RoofSlabOffsetCase{"None", 0.0, 0.0},
                                           RoofSlabOffsetCase{"Half", 0.5, 0.5},
                                           RoofSlabOffsetCase{"MinusTheThickness", -1.0, -1.0}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
