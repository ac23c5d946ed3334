// QorRoofConvertTest.cpp - roofs over walls and polylines as a user answers
// QorRoofConvert: the outline the union gives, the heights the edges take
// from what they lie on, the add command's last values, erasing and undo.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyDbPolyline.h"
#include "KyEdSelection.h"
#include "QorDbAccessUtils.h"
#include "QorDbRoof.h"
#include "QorDbWall.h"
#include "QorEdifexModuleTest.h"
#include "QorRegDefs.h"
#include "QorRegistryInfo.h"
#include "QorRoofCreateSettings.h"
#include "QorUiPromptRoofConvert.h"

namespace {

using Points = std::vector<KyGePoint2d>;

// Fixture for the tests below. The add helpers put walls and polylines into the drawing and return
// their ids, convert() runs the command on those ids, and roofs() and isThere() read the drawing
// back. Some tests skip the command and call the outline functions directly on the same ids.
class QorRoofConvertTest : public QorEdifexDocumentTest {
protected:
  /// A wall 200 wide and 2500 high from 300 up, its left face on the baseline.
  KyDbObjectId addWall(KyGePoint3d start, KyGePoint3d end)
  {
    auto wall = std::make_unique<QorDbWall>();
    // The helpers check with EXPECT, not ASSERT: a fatal assertion returns without a value, which
    // a function returning an id can't do.
    wall->setDatabaseDefaults(drawing());
    EXPECT_EQ(wall->setLine(start, end, KyGeVector3d::kZAxis), Kymo::eOk);
    EXPECT_EQ(wall->setWidth(200.0), Kymo::eOk);
    EXPECT_EQ(wall->setBaseHeight(2500.0), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kLeft), Kymo::eOk);
    return add(std::move(wall));
  }
  /// Four walls round 6000 x 4000 at the origin, counter-clockwise: their
  /// right faces, outside, 200 off the rectangle.
  KyDbObjectIdArray addRoom()
  {
    // The direction of each wall matters. The bodies lie to the right of their baselines, so going
    // round counter-clockwise puts them outside the rectangle; a wall drawn the other way would
    // put its body inside and change the expected outline.
    return {addWall({0, 0, 0}, {6000, 0, 0}), addWall({6000, 0, 0}, {6000, 4000, 0}),
            addWall({6000, 4000, 0}, {0, 4000, 0}), addWall({0, 4000, 0}, {0, 0, 0})};
  }
  KyDbObjectId addPolyline(const Points& points, bool closed = true)
  {
    auto polyline = std::make_unique<KyDbPolyline>();
    // The zero bulge makes every segment straight; arcs are built by hand in the arc test.
    for (unsigned i = 0; i < points.size(); ++i)
      EXPECT_EQ(polyline->addVertexAt(i, points[i], 0.0), Kymo::eOk);
    polyline->setClosed(closed);
    return add(std::move(polyline));
  }
  // Gives the edges of each roof in the current space, in iteration order. A typed guard on an
  // entity that isn't a roof tests false, which is how walls and polylines are passed over. The
  // edges are copied out, so the results stay usable after the guards close.
  std::vector<QorRoofEdges> roofs() const
  {
    std::vector<QorRoofEdges> found;
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbRoof> roof(it.objectId(), KyDbOpenMode::eForRead); roof) {
        QorRoofEdges edges;
        roof->getEdges(edges);
        found.push_back(edges);
      }
    return found;
  }
  // An erased object doesn't open for an ordinary read, so any status but eOk counts as gone.
  static bool isThere(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
    return entity.status() == Kymo::eOk;
  }
  // Plays the user's answers in prompt order: a handle for each object, an empty answer to end the
  // picking, then the reply to the erase question. Four walls thus take six answers. The text the
  // command printed is returned for says().
  std::string convert(const KyDbObjectIdArray& objects, const char* erase = "N")
  {
    std::deque<std::string> answers;
    for (KyDbObjectId id : objects)
      answers.push_back(id.handle().text());
    answers.push_back("");
    answers.push_back(erase);
    return runCommand("QorRoofConvert", answers);
  }
  void remember(const char* name, double value, bool unit)
  {
    // Values go where the roof settings are read from. The tests pass lengths with unit true, for
    // the key that depends on the drawing's units, and slopes with unit false.
    QorRegDefsUi registry(drawing(), qorEdifexApp(), qorRoofSettingsSection());
    registry.registryInfo()->setDouble(unit ? registry.unitKey() : registry.key(), name, value);
  }
  static bool says(const std::string& said, unsigned message)
  {
    std::string text = qorEdifexText(message);
    if (!text.empty() && text.front() == '\n')
      text.erase(0, 1);
    // An empty text is refused first, because find("") succeeds in any string and a message that
    // failed to load would then pass as said.
    return !text.empty() && said.find(text) != std::string::npos;
  }
};

TEST_F(QorRoofConvertTest, FourWallsGiveARoofOnTheirOuterFacesAtTheirTop)
{
  const KyDbObjectIdArray room = addRoom();
  convert(room);
  const std::vector<QorRoofEdges> made = roofs();
  ASSERT_EQ(made.size(), 1u);
  const QorRoofEdges& edges = made.front();
  ASSERT_EQ(edges.count(), 4);
  // The walls add 200 on either side: 6000 + 400 by 4000 + 400.
  EXPECT_NEAR(edges.area(), 6400.0 * 4400.0, 1e-3);
  for (const QorRoofEdge& edge : edges.edges()) {
    for (const KyGePoint2d& p : {edge.startPoint(), edge.endPoint()}) {
      // Measuring from the centre (3000, 2000) accepts either side without depending on which edge
      // comes first: x is -200 or 6200, both 3200 away, and y is -200 or 4200, both 2200 away.
      EXPECT_NEAR(std::abs(p.x - 3000.0), 3200.0, 1e-6) << p.x;
      EXPECT_NEAR(std::abs(p.y - 2000.0), 2200.0, 1e-6) << p.y;
    }
    EXPECT_NEAR(edge.faceHeight(0), 2500.0, 1e-9);
  }
  for (KyDbObjectId wall : room)
    EXPECT_TRUE(isThere(wall));
}

TEST_F(QorRoofConvertTest, ErasingTheSourcesLeavesOnlyTheRoof)
{
  const KyDbObjectIdArray room = addRoom();
  // This small triangle lies inside the room and adds nothing to the outer boundary, so the test
  // also covers erasing a source that left no mark on the roof.
  const KyDbObjectId polyline = addPolyline({{0, 0}, {100, 0}, {100, 100}});
  KyDbObjectIdArray all = room;
  all.push_back(polyline);
  convert(all, "Y");
  ASSERT_EQ(roofs().size(), 1u);
  for (KyDbObjectId id : all)
    EXPECT_FALSE(isThere(id));
}

// One conversion and its expected result. The polylines are picked in the order listed, and the
// closed flag applies to all of them.
struct RoofPolylineCase {
  // Becomes the test's name suffix, so it must be unique and hold only characters GoogleTest
  // accepts there.
  const char* name;
  std::vector<Points> polylines;
  bool closed;
  /// 0 when no roof is made.
  double area;
  // Not looked at when area is 0.
  int edges;
};

class QorRoofConvertPolylineTest : public QorRoofConvertTest,
                                   public ::testing::WithParamInterface<RoofPolylineCase> {};

TEST_P(QorRoofConvertPolylineTest, GivesTheRoofOfTheOuterBoundary)
{
  const RoofPolylineCase& c = GetParam();
  KyDbObjectIdArray ids;
  for (const Points& points : c.polylines)
    ids.push_back(addPolyline(points, c.closed));
  const std::string said = convert(ids);
  const std::vector<QorRoofEdges> made = roofs();
  // An exact comparison is fine here, as area is a literal from the table and not a computed
  // value.
  if (c.area == 0.0) {
    EXPECT_TRUE(made.empty());
    EXPECT_TRUE(says(said, 3580)) << said;
    return;
  }
  ASSERT_EQ(made.size(), 1u) << said;
  EXPECT_NEAR(made.front().area(), c.area, 1e-3);
  EXPECT_EQ(made.front().count(), c.edges);
  // The sources were kept, so they can be reopened. This matters most for the open polyline:
  // taking it as closed must not change the entity itself.
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbPolyline> polyline(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(polyline);
    EXPECT_EQ(polyline->isClosed(), c.closed) << "the polyline keeps its closed flag";
  }
}

const Points kRoofSquare = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};

// The overlapping squares share 2000 x 2000, so their union is 16e6 + 16e6 - 4e6 = 28e6, with
// eight corners. In the disjoint case the small triangle is picked first, so a result that merely
// took the first source would fail. The self-crossing one is a bow tie whose two halves have
// opposite signs and sum to zero area.
INSTANTIATE_TEST_SUITE_P(
    Cases, QorRoofConvertPolylineTest,
    ::testing::Values(
        RoofPolylineCase{"OpenPolylineIsTakenAsClosed", {kRoofSquare}, false, 16e6, 4},
        RoofPolylineCase{"ClockwiseGivesTheSameRoof",
                         {{{0, 0}, {0, 4000}, {4000, 4000}, {4000, 0}}},
                         true,
                         16e6,
                         4},
        RoofPolylineCase{"SegmentWithinTheToleranceIsLeftOut",
                         {{{0, 0}, {4000, 0}, {4000, 1e-12}, {4000, 4000}, {0, 4000}}},
                         true,
                         16e6,
                         4},
        RoofPolylineCase{"SelfCrossingGivesNothing",
                         {{{0, 0}, {4000, 4000}, {4000, 0}, {0, 4000}}},
                         true,
                         0.0,
                         0},
        RoofPolylineCase{"NoAreaGivesNothing", {{{0, 0}, {4000, 0}, {8000, 0}}}, true, 0.0, 0},
        RoofPolylineCase{"DisjointGiveTheLargerOnly",
                         {{{10000, 0}, {11000, 0}, {11000, 1000}}, kRoofSquare},
                         true,
                         16e6,
                         4},
        RoofPolylineCase{"InnerAddsNothing",
                         {kRoofSquare, {{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}},
                         true,
                         16e6,
                         4},
        RoofPolylineCase{"OverlappingGiveTheirCommonOuterBoundary",
                         {kRoofSquare, {{2000, 2000}, {6000, 2000}, {6000, 6000}, {2000, 6000}}},
                         true,
                         28e6,
                         8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorRoofConvertTest, TheWallPickedBeforeThePolylineGivesTheSharedEdgeItsHeight)
{
  // The polyline covers the wall, its first segment along the wall's outer face, y = -200.
  const KyDbObjectId wall = addWall({0, 0, 0}, {6000, 0, 0});
  const KyDbObjectId polyline = addPolyline({{0, -200}, {6000, -200}, {6000, 4000}, {0, 4000}});
  // The same two entities are used in both orders, so only the picking order can explain the
  // difference. The source picked first decides: 2500 from the wall's top, or 0 from the
  // polyline's elevation.
  for (const auto& [order, height] : {std::pair{KyDbObjectIdArray{wall, polyline}, 2500.0},
                                      std::pair{KyDbObjectIdArray{polyline, wall}, 0.0}}) {
    QorRoofEdges outline;
    ASSERT_EQ(qorRoofOutlineFromSources(order, 1e-6, outline), Kymo::eOk);
    bool found = false;
    // Looks for the long edge with both ends on y = -200; the length test keeps a short piece on
    // that line from being taken for it.
    for (const QorRoofEdge& edge : outline.edges())
      if (std::abs(edge.startPoint().y + 200.0) < 1e-6 &&
          std::abs(edge.endPoint().y + 200.0) < 1e-6 &&
          std::abs(edge.startPoint().x - edge.endPoint().x) > 5000.0) {
        found = true;
        EXPECT_NEAR(edge.faceHeight(0), height, 1e-9);
      }
    // Without this the test would pass when no edge matched.
    EXPECT_TRUE(found);
  }
}

// Twelve walls round a dodecagon, each of its own height: every edge finds
// the one wall it lies on among them, wherever that wall was picked.
TEST_F(QorRoofConvertTest, EachEdgeOfAWallChainTakesTheHeightOfItsOwnWall)
{
  constexpr int kSides = 12;
  const auto corner = [](int i) {
    // The modulo makes corner(12) the very same point as corner(0), so the chain closes without a
    // rounding gap.
    const double angle = 2.0 * std::numbers::pi * double(i % kSides) / kSides;
    return KyGePoint3d(20000.0 * std::cos(angle), 20000.0 * std::sin(angle), 0.0);
  };
  KyDbObjectIdArray walls;
  for (int i = 0; i < kSides; ++i) {
    walls.push_back(addWall(corner(i), corner(i + 1)));
    // The guard ends with each pass, so the wall is closed again before the outline is read from
    // it.
    KyDbOpenGuard<QorDbWall> wall(walls.back(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setBaseHeight(2000.0 + 100.0 * i), Kymo::eOk);
  }
  // Reversed, so that a wall's place in the list no longer matches its side number.
  std::reverse(walls.begin(), walls.end());
  QorRoofEdges outline;
  ASSERT_EQ(qorRoofOutlineFromSources(walls, 1e-6, outline), Kymo::eOk);
  ASSERT_EQ(outline.count(), kSides);
  for (const QorRoofEdge& edge : outline.edges()) {
    const KyGePoint2d middle((edge.startPoint().x + edge.endPoint().x) / 2.0,
                             (edge.startPoint().y + edge.endPoint().y) / 2.0);
    // Recovers the side from the direction of the edge's middle. Middles lie half way through
    // their 30 degree sectors, so rounding can't push them into a neighbour. For side 7 atan2
    // gives -135 degrees, made 225; 225 / 30 = 7.5 is cut to 7, and the height must be 2700.
    double angle = std::atan2(middle.y, middle.x);
    if (angle < 0.0)
      angle += 2.0 * std::numbers::pi;
    const int side = static_cast<int>(angle / (2.0 * std::numbers::pi / kSides));
    EXPECT_NEAR(edge.faceHeight(0), 2000.0 + 100.0 * side, 1e-9) << "side " << side;
  }
}

TEST_F(QorRoofConvertTest, TheLastAddValuesGiveSlopeOverhangAndTheUpperFaceOfADoubleSlope)
{
  // Slopes are remembered in degrees, while the edges hold radians: 30 is checked as pi / 6 and 15
  // as pi / 12. The plate height differs from the wall's 2500 on purpose of the check below: 2500
  // + (3400 - 2400) = 3500, not the remembered 3400.
  remember("PlateSlope", 30.0, false);
  remember("Overhang", 450.0, true);
  remember("PlateHeight", 2400.0, true);
  remember("UpperHeight", 3400.0, true);
  remember("UpperSlope", 15.0, false);
  for (const unsigned shape : {0u, 1u}) {
    // Has to be stored before the defaults are applied, since they are read from the registry.
    // Shape 1 gives each edge two faces, shape 0 one.
    QorRegDefsUi(drawing(), qorEdifexApp(), qorRoofSettingsSection()).setUInt("ShapeName", shape);
    QorRoofEdges outline;
    // The second pass adds another room over the first, which does no harm because the outline is
    // built only from the ids handed in.
    const KyDbObjectIdArray room = addRoom();
    ASSERT_EQ(qorRoofOutlineFromSources(room, 1e-6, outline), Kymo::eOk);
    qorRoofApplyCreateDefaults(outline, drawing(), 1e-6);
    for (const QorRoofEdge& edge : outline.edges()) {
      EXPECT_NEAR(edge.faceSlope(0), std::numbers::pi / 6.0, 1e-9);
      EXPECT_NEAR(edge.overhang(), 450.0, 1e-9);
      // Fatal, so that face 1 isn't read from an edge that lacks it.
      ASSERT_EQ(edge.faceCount(), shape == 1u ? 2 : 1);
      if (shape == 1u) {
        // 1000 above the wall's top, as the remembered upper height was above the plate.
        EXPECT_NEAR(edge.faceHeight(1), 3500.0, 1e-9);
        EXPECT_NEAR(edge.faceSlope(1), std::numbers::pi / 12.0, 1e-9);
      }
    }
  }
}

// A side drawn as an arc stays one: the roof bulges out where the polyline
// does, or in (its area as the edge's facets give it).
struct RoofArcCase {
  const char* name;
  double bulge;
  double area;
};
// A bulge is the tangent of a quarter of the arc's angle, so 1 is a half circle, here of radius
// 2000 on the 4000 side. The half disc of about 6.28e6 is added or taken away, giving about
// 22.28e6 or 9.72e6.
const RoofArcCase kRoofArcCases[] = {
    {"BulgingOut", 1.0, 16e6 + std::numbers::pi * 2000.0 * 2000.0 / 2.0},
    {"BulgingIn", -1.0, 16e6 - std::numbers::pi * 2000.0 * 2000.0 / 2.0},
};

TEST_F(QorRoofConvertTest, APolylinesArcSideGivesACurvedEdge)
{
  for (const RoofArcCase& c : kRoofArcCases) {
    SCOPED_TRACE(c.name);
    // A square 4000 across, its top side from right to left an arc.
    auto polyline = std::make_unique<KyDbPolyline>();
    const Points corners = {{0, 0}, {4000, 0}, {4000, 4000}, {0, 4000}};
    // A vertex's bulge shapes the segment that leaves it, so index 2 bends the side from (4000,
    // 4000) to (0, 4000).
    for (unsigned i = 0; i < corners.size(); ++i)
      ASSERT_EQ(polyline->addVertexAt(i, corners[i], i == 2 ? c.bulge : 0.0), Kymo::eOk);
    polyline->setClosed(true);
    const KyDbObjectId id = add(std::move(polyline));
    QorRoofEdges outline;
    ASSERT_EQ(qorRoofOutlineFromSources({id}, 1e-6, outline), Kymo::eOk);
    ASSERT_EQ(outline.count(), 4);
    // The 5 percent leaves room for facets, which only approximate the arc, yet is far too small
    // to confuse bulging out with bulging in.
    EXPECT_NEAR(outline.area(), c.area, c.area * 0.05);
    int arcs = 0;
    for (const QorRoofEdge& edge : outline.edges())
      if (edge.isArc()) {
        ++arcs;
        // The sign is compared too; it carries over unchanged because the corners already run
        // counter-clockwise.
        EXPECT_NEAR(edge.bulge(), c.bulge, 1e-9);
      }
    EXPECT_EQ(arcs, 1);
  }
}

TEST_F(QorRoofConvertTest, TheNewRoofIsLeftSelected)
{
  convert(addRoom());
  std::vector<KyDbObjectId> selected;
  kyedGetCurrentSelectionSet(selected);
  // The walls are kept here, so a single selected id also shows that the picked sources didn't
  // stay in the selection.
  ASSERT_EQ(selected.size(), 1u);
  KyDbOpenGuard<QorDbRoof> roof(selected.front(), KyDbOpenMode::eForRead);
  EXPECT_TRUE(roof);
}

TEST_F(QorRoofConvertTest, CancellingTheEraseQuestionMakesNoRoof)
{
  const KyDbObjectIdArray room = addRoom();
  std::deque<std::string> answers;
  for (KyDbObjectId id : room)
    answers.push_back(id.handle().text());
  // The cancel comes after the picking has ended, at the erase question. By then the sources are
  // known, yet the drawing must end up with no roof and all four walls.
  answers.insert(answers.end(), {"", "^C"});
  runCommand("QorRoofConvert", answers);
  EXPECT_TRUE(roofs().empty());
  for (KyDbObjectId wall : room)
    EXPECT_TRUE(isThere(wall));
}

} // namespace
