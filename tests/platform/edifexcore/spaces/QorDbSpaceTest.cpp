// QorDbSpaceTest.cpp - spaces, space styles, space boundaries and their
// anchors: areas from outlines with arcs and holes, the regions a boundary
// encloses and the spaces it fits to them; every value through both file
// formats, copies and undo; refusals and damaged records that change nothing.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <set>
#include <utility>

#include "KyDbIdMapping.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbTransactionManager.h"
#include "KyGeCircArc2d.h"
#include "KyGeLineSeg2d.h"
#include "QorDbSpace.h"
#include "QorDbSpaceBoundary.h"
#include "QorDbSpaceStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorEdifexCoreApp.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeSegment2d.h"
#include "QorRegDefs.h"
#include "QorSpaceAutomation.h"
#include "QorSpaces.h"
#include "QorUnitType.h"

namespace {

using QorDbSpaceTest = QorEdifexTestDrawing;

// Builds spaces, space styles, boundaries and anchors through small helpers and compares them by
// value. The ring and segment helpers make outlines, while addSpace and addBoundary put finished
// objects into a drawing and return ids. dataOf opens an object by id, copies its data into a
// comparable wrapper and closes it, which gives tests their before and after states.
// drawEverything makes one linked set of objects that the filing, copying, undo and damage tests
// share. An object opened for write through a plain pointer has to be closed by hand before areaOf
// or dataOf opens it again.
std::unique_ptr<QorGeRing> rectangleRing(double x0, double y0, double x1, double y1)
{
  return std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

/// 5000 x 4000 with a 1000 x 1000 hole; both rings counter-clockwise, as a
/// user picks them.
std::unique_ptr<QorGeProfile> roomWithHole()
{
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(rectangleRing(0, 0, 5000, 4000));
  // 5000 x 4000 less 1000 x 1000 leaves the 19e6 that the tests expect of this room.
  profile->addRing(rectangleRing(2000, 1500, 3000, 2500));
  return profile;
}

// The segment takes ownership of the curve it is given.
std::unique_ptr<QorGeSegment2d> lineSegment(KyGePoint2d a, KyGePoint2d b)
{
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(a, b));
}

// The points are the start, a point the arc passes through and the end; the middle one decides on
// which side the arc bulges.
std::unique_ptr<QorGeSegment2d> arcSegment(KyGePoint2d a, KyGePoint2d m, KyGePoint2d b)
{
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeCircArc2d>(a, m, b));
}

/// 4000 x 2000 with a half circle of radius 1000 on each end.
std::unique_ptr<QorGeProfile> stadium()
{
  // The segments are added in order, each starting where the last one ended, and the final arc
  // closes the ring at (0, 0).
  auto ring = std::make_unique<QorGeRing>();
  EXPECT_EQ(ring->addSegment(lineSegment({0, 0}, {4000, 0})), Kymo::eOk);
  EXPECT_EQ(ring->addSegment(arcSegment({4000, 0}, {5000, 1000}, {4000, 2000})), Kymo::eOk);
  EXPECT_EQ(ring->addSegment(lineSegment({4000, 2000}, {0, 2000})), Kymo::eOk);
  EXPECT_EQ(ring->addSegment(arcSegment({0, 2000}, {-1000, 1000}, {0, 0})), Kymo::eOk);
  auto profile = std::make_unique<QorGeProfile>();
  profile->addRing(std::move(ring));
  return profile;
}

// Lengths stay in millimetres while areas are shown in square metres, so 1e6 drawing units of area
// read as 1.
void useSquareMetres(KyDbDatabase& db)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
  // In a helper, ASSERT leaves just this function; the calling test goes on with the failure
  // recorded.
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(setUp->setLinearUnit(QorUnitCode::kMillimeter), Kymo::eOk);
  EXPECT_EQ(setUp->setAreaDisplayUnit(QorUnitCode::kSquareMeter), Kymo::eOk);
  EXPECT_EQ(setUp->setAreaPrec(2), Kymo::eOk);
  // The suffix brings its own leading space, which is how the text becomes "19.00 m²".
  EXPECT_EQ(setUp->setAreaSuffix(" m²"), Kymo::eOk);
  setUp->close();
}

// Gives the id of the standard style held by the given dictionary, for comparison or for setting
// on an object.
template <class Dictionary> KyDbObjectId standardOf(KyDbDatabase& db)
{
  Dictionary dictionary(&db);
  EXPECT_TRUE(dictionary.isValid());
  return dictionary.getStandardRecordId();
}

// Takes the entity over; when the append fails, the failure is recorded and the id comes back
// null.
KyDbObjectId append(KyDbDatabase& db, std::unique_ptr<KyDbEntity> entity)
{
  KyDbObjectId id;
  EXPECT_EQ(qorAppendToModelSpace(std::move(entity), id, &db), Kymo::eOk);
  return id;
}

// T is one of the wrappers below: its Object names the class to open, and its single member takes
// a copy of the data. An id that does not open records a failure and gives an empty T, which
// spares the caller a null check.
template <class T> T dataOf(KyDbObjectId id)
{
  typename T::Object* object = nullptr;
  EXPECT_EQ(T::Object::open(object, id, KyDbOpenMode::eForRead), Kymo::eOk);
  if (!object)
    return {};
  // Copied before the close, so the result stays good whatever later happens to the object.
  T data{object->data()};
  object->close();
  return data;
}

// The wrappers give dataOf a type to open and tests a whole-value comparison; the defaulted
// operator goes through the data's own equality.
struct SpaceOf {
  using Object = QorDbSpace;
  QorSpaceData data;
  bool operator==(const SpaceOf&) const = default;
};
struct StyleOf {
  using Object = QorDbSpaceStyle;
  QorSpaceStyleData data;
  bool operator==(const StyleOf&) const = default;
};
struct AnchorOf {
  using Object = QorDbAnchorEntToSpaceBoundary;
  QorSpaceBoundaryAnchorData data;
  bool operator==(const AnchorOf&) const = default;
};
struct BoundaryOf {
  using Object = QorDbSpaceBoundary;
  QorSpaceBoundaryData data;
  bool operator==(const BoundaryOf&) const = default;
};

// An edge with equal ends would be refused by setLine, so the two points have to differ.
QorBoundaryEdge edgeLine(KyGePoint2d a, KyGePoint2d b)
{
  QorBoundaryEdge edge;
  EXPECT_EQ(edge.setLine(a, b), Kymo::eOk);
  return edge;
}

/// Two rooms side by side, 4000 x 3000 and 3000 x 3000, sharing a wall.
std::vector<QorBoundaryEdge> twoRooms()
{
  // The order counts: the four outer sides run counter-clockwise and the shared wall comes last,
  // at index 4. Tests use those indexes and the ids 1 to 5 that follow from them. The wall ends in
  // the middle of the long sides, not at their ends, so finding the rooms means splitting those
  // sides.
  return {edgeLine({0, 0}, {7000, 0}), edgeLine({7000, 0}, {7000, 3000}),
          edgeLine({7000, 3000}, {0, 3000}), edgeLine({0, 3000}, {0, 0}),
          edgeLine({4000, 0}, {4000, 3000})};
}

// The edges go in before the boundary joins the drawing, and it is given no spaces yet.
KyDbObjectId addBoundary(KyDbDatabase& db, const std::vector<QorBoundaryEdge>& edges)
{
  auto boundary = std::make_unique<QorDbSpaceBoundary>();
  EXPECT_EQ(boundary->appendEdges(edges), Kymo::eOk);
  return append(db, std::move(boundary));
}

// The space gets the drawing's standard style, so a test that compares its data starts with a
// valid reference.
KyDbObjectId addSpace(KyDbDatabase& db, const QorGeProfile& profile)
{
  auto space = std::make_unique<QorDbSpace>();
  EXPECT_EQ(space->setProfile(profile), Kymo::eOk);
  EXPECT_EQ(space->setStyleId(standardOf<QorDictSpaceStyle>(db)), Kymo::eOk);
  return append(db, std::move(space));
}

// Opens and closes the space itself, so the caller must not still have it open for write. A space
// that does not open counts as 0.
double areaOf(KyDbObjectId id)
{
  QorDbSpace* space = nullptr;
  EXPECT_EQ(qorOpenSpace(space, id, KyDbOpenMode::eForRead), Kymo::eOk);
  if (!space)
    return 0.0;
  const double area = space->area();
  space->close();
  return area;
}

// The same area is checked in drawing units, in display units, back again and as text.
TEST_F(QorDbSpaceTest, AHoleIsTakenOffTheAreaAndShownInDisplayUnits)
{
  useSquareMetres(mDb);
  QorDbSpace space;
  ASSERT_EQ(space.setProfile(*roomWithHole()), Kymo::eOk);
  EXPECT_DOUBLE_EQ(space.area(), 19e6);
  // 19e6 square millimetres / 1e6 = 19 square metres.
  EXPECT_DOUBLE_EQ(QorDbSpaceStyle::areaInDisplayUnits(space.area(), &mDb), 19.0);
  EXPECT_DOUBLE_EQ(QorDbSpaceStyle::areaFromDisplayUnits(19.0, &mDb), 19e6);
  // The two decimals come from the precision set in useSquareMetres.
  EXPECT_EQ(QorDbSpaceStyle::areaText(space.area(), &mDb), "19.00 m²");
  // Length is measured along x and width along y, over the outer ring.
  EXPECT_DOUBLE_EQ(space.length(), 5000);
  EXPECT_DOUBLE_EQ(space.width(), 4000);
  // The hole was turned clockwise; the outer ring stays counter-clockwise.
  EXPECT_FALSE(space.profile()->ringAt(0)->isClockwise());
  // Both rings went in counter-clockwise, so setProfile has turned the inner one itself.
  EXPECT_TRUE(space.profile()->ringAt(1)->isClockwise());
  EXPECT_EQ(space.outerRing(), space.profile()->ringAt(0));
  // Picked hole first, the outline's outer ring is still the one found.
  QorGeProfile holeFirst;
  // Same room with the rings in the other order, so taking the first ring as the outer one would
  // fail here.
  holeFirst.addRing(rectangleRing(2000, 1500, 3000, 2500));
  holeFirst.addRing(rectangleRing(0, 0, 5000, 4000));
  ASSERT_EQ(space.setProfile(holeFirst), Kymo::eOk);
  EXPECT_DOUBLE_EQ(space.area(), 19e6);
  // The rings keep the order they were given; the outer one is recognised although it is second.
  EXPECT_EQ(space.outerRing(), space.profile()->ringAt(1));
  // A space with no outline has no outer ring, and it answers with null.
  EXPECT_EQ(QorDbSpace().outerRing(), nullptr);
}

// A plan draws a space's fill from where its floor stands, not from its
// whole height: the walls that stand through the cut draw over it.
TEST_F(QorDbSpaceTest, ASpaceStandsInAPlanAtItsFloor)
{
  // The height and the floor thickness are both set, so the range shows which of them counts.
  auto space = std::make_unique<QorDbSpace>();
  ASSERT_EQ(space->setProfile(*roomWithHole()), Kymo::eOk);
  ASSERT_EQ(space->setHeight(2500), Kymo::eOk);
  ASSERT_EQ(space->setFloorThickness(150), Kymo::eOk);
  const KyDbObjectId id = append(mDb, std::move(space));
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  ASSERT_TRUE(entity);
  double bottom = 0, top = 0;
  ASSERT_EQ(entity->getElevationRange(bottom, top), Kymo::eOk);
  // The space stands at z 0 with a floor of 150, so its range starts there.
  EXPECT_NEAR(bottom, 150, 1e-9) << "the top of its floor";
  // The range is flat: the height of 2500 must not appear in it.
  EXPECT_NEAR(top, bottom, 1e-9);
}

TEST_F(QorDbSpaceTest, AnOutlineWithArcsHasItsExactArea)
{
  QorDbSpace space;
  ASSERT_EQ(space.setProfile(*stadium()), Kymo::eOk);
  // The two half circles make up one whole circle of radius 1000, so the area is 8e6 + 3.14159e6,
  // about 11.14e6.
  const double exact = 4000.0 * 2000.0 + std::numbers::pi * 1000.0 * 1000.0;
  // The tolerance is about 0.01 in 11 million, which an outline broken into short chords would not
  // meet.
  EXPECT_NEAR(space.area(), exact, 1e-9 * exact);
}

struct OutlineRefusal {
  const char* name;
  // A function and not a ready outline, so the geometry is made when the test runs and the library
  // is loaded.
  std::function<std::unique_ptr<QorGeProfile>()> make;
};

const OutlineRefusal kOutlineRefusals[] = {
    {"noRing", [] { return std::make_unique<QorGeProfile>(); }},
    {"selfCrossing",
     [] {
       // The first and third sides, (0, 0) to (1000, 1000) and (1000, 0) to (0, 1000), cross at
       // (500, 500).
       auto bowTie = std::make_unique<QorGeProfile>();
       bowTie->addRing(std::make_unique<QorGeRing>(
           std::vector<KyGePoint2d>{{0, 0}, {1000, 1000}, {1000, 0}, {0, 1000}}));
       return bowTie;
     }},
    {"ringsCrossing",
     [] {
       // The squares share the corner from 500 to 1000, so neither ring is a hole of the other and
       // they are not apart either.
       auto crossing = std::make_unique<QorGeProfile>();
       crossing->addRing(rectangleRing(0, 0, 1000, 1000));
       crossing->addRing(rectangleRing(500, 500, 1500, 1500));
       return crossing;
     }},
    {"flat",
     [] {
       // Three points on one line enclose no area.
       auto flat = std::make_unique<QorGeProfile>();
       flat->addRing(
           std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{0, 0}, {1000, 0}, {2000, 0}}));
       return flat;
     }},
};

class QorSpaceOutlineRefusalTest : public QorDbSpaceTest,
                                   public testing::WithParamInterface<OutlineRefusal> {};

// The space starts with a good outline, so a refusal that first dropped the old one would be
// noticed.
TEST_P(QorSpaceOutlineRefusalTest, LeavesTheSpaceAsItWas)
{
  const KyDbObjectId id = addSpace(mDb, *roomWithHole());
  const SpaceOf before = dataOf<SpaceOf>(id);
  {
    // Closed at the end of the scope, which lets the checks below open the space again.
    QorDbSpace* space = nullptr;
    ASSERT_EQ(qorOpenSpace(space, id, KyDbOpenMode::eForWrite), Kymo::eOk);
    EXPECT_EQ(space->setProfile(*GetParam().make()), Kymo::eInvalidInput);
    space->close();
  }
  EXPECT_EQ(dataOf<SpaceOf>(id), before);
  EXPECT_DOUBLE_EQ(areaOf(id), 19e6);
}

INSTANTIATE_TEST_SUITE_P(Outlines, QorSpaceOutlineRefusalTest, testing::ValuesIn(kOutlineRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

struct SpaceRefusal {
  const char* name;
  // The change runs on a space that is open for write, in a drawing, and has one linked id equal
  // to its style.
  std::function<Kymo::ErrorStatus(QorDbSpace&)> change;
  // The exact status is checked, not merely that the change failed.
  Kymo::ErrorStatus status;
};

// styleOfWalls asks the space for its database, so it relies on the space being in a drawing. Two
// link cases rely on the link the test adds first: linkTwice adds the same id again, and with a
// single link index 1 is just past the end.
const SpaceRefusal kSpaceRefusals[] = {
    {"heightZero", [](QorDbSpace& s) { return s.setHeight(0); }, Kymo::eInvalidInput},
    {"heightNaN", [](QorDbSpace& s) { return s.setHeight(kNaN); }, Kymo::eInvalidInput},
    {"ceilingNegative", [](QorDbSpace& s) { return s.setCeilingThickness(-1); },
     Kymo::eInvalidInput},
    {"floorInfinite", [](QorDbSpace& s) { return s.setFloorThickness(INFINITY); },
     Kymo::eInvalidInput},
    {"aboveCeilingNaN", [](QorDbSpace& s) { return s.setHeightAboveCeiling(kNaN); },
     Kymo::eInvalidInput},
    {"styleNull", [](QorDbSpace& s) { return s.setStyleId(KyDbObjectId()); }, Kymo::eInvalidInput},
    {"styleOfWalls",
     [](QorDbSpace& s) { return s.setStyleId(standardOf<QorDictWallStyle>(*s.database())); },
     Kymo::eNotThatKindOfClass},
    {"linkNull", [](QorDbSpace& s) { return s.addLinkedId(KyDbObjectId()); }, Kymo::eNullObjectId},
    {"linkTwice", [](QorDbSpace& s) { return s.addLinkedId(s.styleId()); }, Kymo::eDuplicateKey},
    {"removeLinkPastEnd", [](QorDbSpace& s) { return s.removeLinkedId(1); }, Kymo::eInvalidIndex},
};

class QorSpaceRefusalTest : public QorDbSpaceTest,
                            public testing::WithParamInterface<SpaceRefusal> {};

// Both the returned status and the whole data of the space are compared, so a partial change is
// caught.
TEST_P(QorSpaceRefusalTest, IsRefusedWithAStatusAndChangesNothing)
{
  const KyDbObjectId id = addSpace(mDb, *roomWithHole());
  {
    QorDbSpace* space = nullptr;
    ASSERT_EQ(qorOpenSpace(space, id, KyDbOpenMode::eForWrite), Kymo::eOk);
    // Gives linkTwice something to repeat and makes index 1 the first one past the end.
    ASSERT_EQ(space->addLinkedId(space->styleId()), Kymo::eOk);
    space->close();
  }
  // Read after the link is added, so the link belongs to the state that must survive.
  const SpaceOf before = dataOf<SpaceOf>(id);
  QorDbSpace* space = nullptr;
  ASSERT_EQ(qorOpenSpace(space, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  EXPECT_EQ(GetParam().change(*space), GetParam().status);
  space->close();
  EXPECT_EQ(dataOf<SpaceOf>(id), before);
}

INSTANTIATE_TEST_SUITE_P(Spaces, QorSpaceRefusalTest, testing::ValuesIn(kSpaceRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Both ways of changing a space are tried: a setter, and the outline handed out for editing.
TEST_F(QorDbSpaceTest, ASpaceOpenForReadTakesNoChange)
{
  const KyDbObjectId id = addSpace(mDb, *roomWithHole());
  QorDbSpace* space = nullptr;
  ASSERT_EQ(qorOpenSpace(space, id, KyDbOpenMode::eForRead), Kymo::eOk);
  EXPECT_NE(space->setHeight(3000), Kymo::eOk);
  // The call goes to the non-const accessor, which gives null unless the space is open for write.
  EXPECT_EQ(space->profile(), nullptr);
  space->close();
}

struct SpaceStyleRefusal {
  const char* name;
  // Runs on a style that has a maximum area of 25e6 and a minimum width of 2000 and is in no
  // drawing.
  std::function<Kymo::ErrorStatus(QorDbSpaceStyle&)> change;
  Kymo::ErrorStatus status;
};

// The two limit cases go by what the test sets first: a minimum area of 30e6 is above the maximum
// of 25e6, and a maximum width of 1000 is below the minimum of 2000. Measure 3 is out of range for
// setSize.
const SpaceStyleRefusal kSpaceStyleRefusals[] = {
    {"areaNegative", [](QorDbSpaceStyle& s) { return s.setNominalArea(-1); }, Kymo::eInvalidInput},
    {"lengthNaN", [](QorDbSpaceStyle& s) { return s.setMinimumLength(kNaN); }, Kymo::eInvalidInput},
    {"minimumAreaAboveMaximum", [](QorDbSpaceStyle& s) { return s.setMinimumArea(30e6); },
     Kymo::eInvalidInput},
    {"maximumWidthBelowMinimum", [](QorDbSpaceStyle& s) { return s.setMaximumWidth(1000); },
     Kymo::eInvalidInput},
    {"measureOutOfRange", [](QorDbSpaceStyle& s) { return s.setSize(3, 0, 1); },
     Kymo::eInvalidIndex},
    {"categoryNegative", [](QorDbSpaceStyle& s) { return s.setCategoryId(-1); },
     Kymo::eInvalidInput},
    {"distanceInfinite", [](QorDbSpaceStyle& s) { return s.setAdditionalDistance(INFINITY); },
     Kymo::eInvalidInput},
};

class QorSpaceStyleRefusalTest : public QorDbSpaceTest,
                                 public testing::WithParamInterface<SpaceStyleRefusal> {};

TEST_P(QorSpaceStyleRefusalTest, IsRefusedWithAStatusAndChangesNothing)
{
  QorDbSpaceStyle style;
  // One upper and one lower limit, so that a conflict can be provoked from either side.
  ASSERT_EQ(style.setMaximumArea(25e6), Kymo::eOk);
  ASSERT_EQ(style.setMinimumWidth(2000), Kymo::eOk);
  const QorSpaceStyleData before = style.data();
  EXPECT_EQ(GetParam().change(style), GetParam().status);
  EXPECT_EQ(style.data(), before);
}

INSTANTIATE_TEST_SUITE_P(Styles, QorSpaceStyleRefusalTest, testing::ValuesIn(kSpaceStyleRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// A limit is checked against its opposite only when that one is set, because 0 stands for no
// limit.
TEST_F(QorDbSpaceTest, AStyleTakesLimitsThatBracketEachOther)
{
  QorDbSpaceStyle style;
  EXPECT_EQ(style.setMinimumArea(10e6), Kymo::eOk);
  // No maximum yet: any minimum stands; then a maximum at the minimum.
  EXPECT_EQ(style.setMaximumArea(10e6), Kymo::eOk);
  // The nominal area may lie outside the limits: 12e6 is taken while the maximum is 10e6.
  EXPECT_EQ(style.setNominalArea(12e6), Kymo::eOk);
  EXPECT_EQ(style.minimumArea(), 10e6);
  EXPECT_EQ(style.maximumArea(), 10e6);
  EXPECT_EQ(style.nominalArea(), 12e6);
  // 0 lifts the limit again.
  EXPECT_EQ(style.setMaximumArea(0), Kymo::eOk);
  // 50e6 would have been refused under the maximum of 10e6, so its success shows that the limit is
  // gone.
  EXPECT_EQ(style.setMinimumArea(50e6), Kymo::eOk);
}

// Gives an edge with values far from the defaults. Calling it again makes an equal edge, which
// tests use as the reference after refused changes.
QorBoundaryEdge fullEdge()
{
  QorBoundaryEdge edge;
  // An arc and not a line, so the point it passes through has to be kept as well.
  EXPECT_EQ(edge.setArc({0, 0}, {500, 300}, {1000, 0}), Kymo::eOk);
  EXPECT_EQ(edge.setWidth(150), Kymo::eOk);
  EXPECT_EQ(edge.setHeight(2700), Kymo::eOk);
  EXPECT_EQ(edge.setJustification(1.0), Kymo::eOk);
  EXPECT_EQ(edge.setBoundaryType(QorBoundaryEdge::kSeparation), Kymo::eOk);
  EXPECT_EQ(edge.setFirstRuleFlag(true), Kymo::eOk);
  EXPECT_EQ(edge.setSecondRuleMode(3), Kymo::eOk);
  EXPECT_EQ(edge.setFirstRuleDistance(-25), Kymo::eOk);
  EXPECT_EQ(edge.setSecondRuleDistance(40), Kymo::eOk);
  EXPECT_EQ(edge.setEdgeFlag(7), Kymo::eOk);
  // The flags differ from each other, so swapping the two would show.
  EXPECT_EQ(edge.setEdgeFlags(2, 3), Kymo::eOk);
  EXPECT_EQ(edge.setInitialFlag(1), Kymo::eOk);
  return edge;
}

struct Drawn {
  // The ids belong to the database passed to drawEverything; for another database they must be
  // looked up by handle.
  KyDbObjectId space, style, boundary, anchor, column;
};

/// A space with every value set on a style with every value set, a
/// boundary managing it with a full arc edge, and an anchor on that edge.
Drawn drawEverything(KyDbDatabase& db)
{
  // The objects are made in order of reference: the style, boundary and column come before the
  // space that names them.
  Drawn drawn;
  QorDictSpaceStyle styles(&db);
  EXPECT_TRUE(styles.isValid());
  auto style = std::make_unique<QorDbSpaceStyle>();
  EXPECT_EQ(style->setNominalArea(20e6), Kymo::eOk);
  EXPECT_EQ(style->setMinimumLength(1200), Kymo::eOk);
  EXPECT_EQ(style->setMaximumWidth(8000), Kymo::eOk);
  EXPECT_EQ(style->setCategoryId(4), Kymo::eOk);
  EXPECT_EQ(style->setCategoryName("Office"), Kymo::eOk);
  EXPECT_EQ(style->setInfoName("Office_A"), Kymo::eOk);
  // The quotes here and the line break in the description are characters that a text format could
  // easily spoil.
  EXPECT_EQ(style->setKey("O-\"1\""), Kymo::eOk);
  EXPECT_EQ(style->setDescription("Two desks\r\nand a window"), Kymo::eOk);
  EXPECT_EQ(style->setAdditionalDistance(12.5), Kymo::eOk);
  // The dictionary takes the style over and gives back the id that the space uses below.
  EXPECT_EQ(styles.setAt("Office", std::move(style), &drawn.style), Kymo::eOk);

  // In a new boundary the first edge gets id 1, which is the id the anchor names. The second edge
  // closes the arc along its chord.
  drawn.boundary = addBoundary(db, {fullEdge(), edgeLine({1000, 0}, {0, 0})});
  auto column = std::make_unique<KyDbPolyline>();
  // The points are (0, 0), (100, 100) and (200, 0), a triangle once closed.
  for (unsigned i = 0; i < 3; ++i)
    EXPECT_EQ(column->addVertexAt(i, KyGePoint2d(100.0 * i, 100.0 * (i % 2))), Kymo::eOk);
  EXPECT_EQ(column->setClosed(true), Kymo::eOk);
  drawn.column = append(db, std::move(column));
  auto space = std::make_unique<QorDbSpace>();
  EXPECT_EQ(space->setProfile(*stadium()), Kymo::eOk);
  EXPECT_EQ(space->setHeight(2800), Kymo::eOk);
  EXPECT_EQ(space->setCeilingThickness(120), Kymo::eOk);
  EXPECT_EQ(space->setFloorThickness(80), Kymo::eOk);
  EXPECT_EQ(space->setHeightAboveCeiling(400), Kymo::eOk);
  EXPECT_EQ(space->setStyleId(drawn.style), Kymo::eOk);
  // The single linked id is kept apart from the list: after the next line the list holds one id,
  // the boundary's.
  EXPECT_EQ(space->setLinkedId(drawn.style), Kymo::eOk);
  EXPECT_EQ(space->addLinkedId(drawn.boundary), Kymo::eOk);
  EXPECT_EQ(space->addInterference(drawn.column), Kymo::eOk);
  drawn.space = append(db, std::move(space));
  {
    QorDbSpaceBoundary* boundary = nullptr;
    EXPECT_EQ(qorOpenSpaceBoundary(boundary, drawn.boundary, KyDbOpenMode::eForWrite), Kymo::eOk);
    // The boundary can take the space only once it is in the drawing. Adding it also writes the
    // boundary's id into the space as its shape owner.
    EXPECT_EQ(boundary->addSpace(drawn.space), Kymo::eOk);
    boundary->close();
  }
  auto anchor = std::make_unique<QorDbAnchorEntToSpaceBoundary>();
  EXPECT_EQ(anchor->setEdgeId(1), Kymo::eOk);
  EXPECT_EQ(anchor->setOffsets(250, -30, 900), Kymo::eOk);
  // Added to the database as a plain object, not to model space like the entities above.
  EXPECT_EQ(db.addObject(std::move(anchor), drawn.anchor), Kymo::eOk);
  return drawn;
}

// Goes through the free open function, whereas dataOf uses the class's own open.
QorSpaceBoundaryAnchorData anchorDataOf(KyDbObjectId id)
{
  QorDbAnchorEntToSpaceBoundary* anchor = nullptr;
  EXPECT_EQ(qorOpenAnchorEntToSpaceBoundary(anchor, id, KyDbOpenMode::eForRead), Kymo::eOk);
  if (!anchor)
    return {};
  const QorSpaceBoundaryAnchorData data = anchor->data();
  anchor->close();
  return data;
}

// Written once per format and read into a fresh database, then compared with the data taken
// beforehand.
TEST_F(QorDbSpaceTest, EverythingSurvivesBothFormatsValueByValue)
{
  const Drawn drawn = drawEverything(mDb);
  const SpaceOf space = dataOf<SpaceOf>(drawn.space);
  const StyleOf style = dataOf<StyleOf>(drawn.style);
  const BoundaryOf boundary = dataOf<BoundaryOf>(drawn.boundary);
  const QorSpaceBoundaryAnchorData anchor = anchorDataOf(drawn.anchor);
  // Set by addSpace and not by drawEverything itself; the round trip below relies on it being
  // there.
  ASSERT_EQ(space.data.shapeOwnerId, drawn.boundary);
  for (const char* name : {"QorDbSpace.qdf", "QorDbSpace.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    // Turns an id of the written drawing into the matching id of the drawing just read, by way of
    // the handle.
    const auto idIn = [&](KyDbObjectId written) {
      KyDbObjectId id;
      EXPECT_EQ(read.getKyDbObjectId(id, written.handle()), Kymo::eOk);
      return id;
    };
    SpaceOf gotSpace = dataOf<SpaceOf>(idIn(drawn.space));
    EXPECT_EQ(gotSpace.data.styleId, idIn(drawn.style));
    EXPECT_EQ(gotSpace.data.shapeOwnerId, idIn(drawn.boundary));
    // Guards the access to the first element further down.
    ASSERT_EQ(gotSpace.data.linkedIds.size(), 1u);
    {
      // The accessors are checked next to the raw data, including an index past the end, which
      // gives a null id.
      QorDbSpace* reopened = nullptr;
      ASSERT_EQ(qorOpenSpace(reopened, idIn(drawn.space), KyDbOpenMode::eForRead), Kymo::eOk);
      EXPECT_EQ(reopened->linkedIdCount(), 1);
      EXPECT_EQ(reopened->linkedIdAt(0), idIn(drawn.boundary));
      EXPECT_TRUE(reopened->linkedIdAt(1).isNull());
      reopened->close();
    }
    EXPECT_EQ(gotSpace.data.linkedIds[0], idIn(drawn.boundary));
    EXPECT_EQ(gotSpace.data.interferenceIds, std::vector<KyDbObjectId>{idIn(drawn.column)});
    // The ids of the two databases differ even when the references are right. They are replaced by
    // the originals here, so that the one comparison below can cover the remaining values.
    gotSpace.data.interferenceIds = space.data.interferenceIds;
    gotSpace.data.styleId = space.data.styleId;
    gotSpace.data.linkedId = space.data.linkedId;
    gotSpace.data.shapeOwnerId = space.data.shapeOwnerId;
    gotSpace.data.linkedIds = space.data.linkedIds;
    EXPECT_EQ(gotSpace, space);
    // A style's data compares equal without any ids being replaced.
    EXPECT_EQ(dataOf<StyleOf>(idIn(drawn.style)), style);
    BoundaryOf gotBoundary = dataOf<BoundaryOf>(idIn(drawn.boundary));
    ASSERT_EQ(gotBoundary.data.spaceIds.size(), 1u);
    EXPECT_EQ(gotBoundary.data.spaceIds[0], idIn(drawn.space));
    // Same replacement for the boundary, whose list of spaces has just been checked.
    gotBoundary.data.spaceIds = boundary.data.spaceIds;
    EXPECT_EQ(gotBoundary, boundary);
    // The anchor was given no boundary, so its data needs no replacement.
    EXPECT_EQ(anchorDataOf(idIn(drawn.anchor)), anchor);
  }
}

// Copies are compared while they are in no drawing; the undo then has to restore two objects at
// once.
TEST_F(QorDbSpaceTest, ACopyIsEqualAndUndoRestoresEveryValue)
{
  const Drawn drawn = drawEverything(mDb);
  const SpaceOf space = dataOf<SpaceOf>(drawn.space);
  const BoundaryOf boundary = dataOf<BoundaryOf>(drawn.boundary);
  {
    QorDbSpace* opened = nullptr;
    ASSERT_EQ(qorOpenSpace(opened, drawn.space, KyDbOpenMode::eForRead), Kymo::eOk);
    // The clone belongs to the caller until it is added to a drawing, so the smart pointer frees
    // it.
    std::unique_ptr<QorDbSpace> copy(QorDbSpace::cast(opened->clone()));
    // The copy stands on its own, so the original can be closed before they are compared.
    opened->close();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->data(), space.data);
    QorDbSpaceBoundary* edges = nullptr;
    ASSERT_EQ(qorOpenSpaceBoundary(edges, drawn.boundary, KyDbOpenMode::eForRead), Kymo::eOk);
    std::unique_ptr<QorDbSpaceBoundary> twin(QorDbSpaceBoundary::cast(edges->clone()));
    edges->close();
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->data(), boundary.data);
  }
  KyDbUndoController* undo = mDb.undoController();
  // One group spans the changes to both objects, so a single undo has to take them all back.
  undo->beginGroup();
  {
    QorDbSpace* opened = nullptr;
    ASSERT_EQ(qorOpenSpace(opened, drawn.space, KyDbOpenMode::eForWrite), Kymo::eOk);
    ASSERT_EQ(opened->setProfile(*roomWithHole()), Kymo::eOk);
    ASSERT_EQ(opened->setHeight(3100), Kymo::eOk);
    // Links are removed by index, interferences by id.
    ASSERT_EQ(opened->removeLinkedId(0), Kymo::eOk);
    ASSERT_EQ(opened->removeInterference(drawn.column), Kymo::eOk);
    opened->close();
    QorDbSpaceBoundary* edges = nullptr;
    ASSERT_EQ(qorOpenSpaceBoundary(edges, drawn.boundary, KyDbOpenMode::eForWrite), Kymo::eOk);
    // Index 0 is the arc with its many values, so undo has to bring back a whole edge and not just
    // a flag.
    ASSERT_EQ(edges->removeEdge(0), Kymo::eOk);
    ASSERT_EQ(edges->setManageContainedSpaces(false), Kymo::eOk);
    edges->close();
  }
  undo->endGroup();
  // Shows that both objects really changed; otherwise the comparisons after the undo would prove
  // nothing.
  EXPECT_NE(dataOf<SpaceOf>(drawn.space), space);
  EXPECT_NE(dataOf<BoundaryOf>(drawn.boundary), boundary);
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_EQ(dataOf<SpaceOf>(drawn.space), space);
  EXPECT_EQ(dataOf<BoundaryOf>(drawn.boundary), boundary);
}

/// The DXF items of the object's own level with the nth group of the code given a new value.
std::vector<KyDbDxfItem> replacedItem(const std::vector<KyDbDxfItem>& items, const char* level,
                                      int code, int nth, KyDbDxfItem::Value value)
{
  // Works on a copy, so the same intact record can serve for the next damage.
  std::vector<KyDbDxfItem> changed = items;
  // Group code 100 marks where the data of one class level begins. Searching from that marker
  // keeps groups with the same code in earlier levels out of the count.
  auto marker = std::find_if(changed.begin(), changed.end(), [&](const KyDbDxfItem& item) {
    return item.code == 100 && item.asString() == level;
  });
  EXPECT_NE(marker, changed.end());
  // nth counts from 0 and goes down only on a matching code. With nth 2, the first two matches
  // take it to 1 and then 0, and the third is the one chosen.
  auto it = std::find_if(marker, changed.end(),
                         [&](const KyDbDxfItem& i) { return i.code == code && nth-- == 0; });
  EXPECT_NE(it, changed.end());
  // When the group is not found, the failure is already recorded and the items go back unchanged.
  if (it != changed.end())
    it->value = value;
  return changed;
}

struct Damage {
  const char* name;
  int code;
  // Counted from 0 among the groups with this code, starting at the level's marker.
  int nth;
  KyDbDxfItem::Value value;
};

/// Each damage refused by a DXF read, then a whole native record cut short:
/// the object keeps what it had.
template <class T>
void expectDamagesRefused(KyDbDatabase& db, KyDbObjectId id, const char* level,
                          std::initializer_list<Damage> damages)
{
  // Taken through dataOf, which closes the object again before it is opened for write below.
  const T before = dataOf<T>(id);
  typename T::Object* object = nullptr;
  // Stays open for write through all the reads, so the state is taken from the object directly and
  // not through dataOf.
  ASSERT_EQ(T::Object::open(object, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, &db);
  ASSERT_EQ(object->dxfOutFields(&dxf), Kymo::eOk) << level << ": " << dxf.errorMessage();
  // Every damage is applied to the intact record, so each read meets exactly one bad value.
  for (const Damage& damage : damages) {
    SCOPED_TRACE(damage.name);
    KyDbDxfMemoryFiler in(KyDb::kCopyFiler, &db,
                          replacedItem(dxf.items(), level, damage.code, damage.nth, damage.value));
    EXPECT_NE(object->dxfInFields(&in), Kymo::eOk);
    // Checked after each refusal, so the damage that got through is named by the trace.
    EXPECT_EQ(T{object->data()}, before);
  }
  KyDbQdfMemoryFiler whole(KyDb::kFileFiler, &db);
  ASSERT_EQ(object->qdfOutFields(&whole), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = whole.buffer();
  // Half a record and one that lacks only its last byte; the second fails after nearly everything
  // has been read.
  for (std::size_t length : {bytes.size() / 2, bytes.size() - 1}) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler cut(KyDb::kFileFiler, &db, {bytes.data(), length});
    EXPECT_NE(object->qdfInFields(&cut), Kymo::eOk);
    EXPECT_EQ(T{object->data()}, before);
  }
  // The undamaged record is accepted, so the refusals above are due to the damage and not to the
  // record or the filer.
  KyDbDxfMemoryFiler intact(KyDb::kCopyFiler, &db, dxf.items());
  EXPECT_EQ(object->dxfInFields(&intact), Kymo::eOk) << intact.errorMessage();
  EXPECT_EQ(T{object->data()}, before);
  object->close();
}

TEST_F(QorDbSpaceTest, DamagedRecordsAreRefusedAndTheObjectsKept)
{
  const Drawn drawn = drawEverything(mDb);
  // The space has one link, so a count of 5 promises more links than the record holds.
  expectDamagesRefused<SpaceOf>(mDb, drawn.space, "QorDbSpace",
                                {{"height zero", 40, 0, 0.0},
                                 {"height not a number", 40, 0, kNaN},
                                 {"ceiling negative", 41, 0, -5.0},
                                 {"above ceiling infinite", 43, 0, INFINITY},
                                 {"link count negative", 90, 0, std::int64_t(-1)},
                                 {"interference count negative", 91, 0, std::int64_t(-1)},
                                 {"link count past the links", 90, 0, std::int64_t(5)}});
  // The style's maximum width is 8000, which makes a minimum of 9000 contradict it; the value
  // alone would be fine.
  expectDamagesRefused<StyleOf>(mDb, drawn.style, "QorDbSpaceStyle",
                                {{"nominal area negative", 40, 0, -1.0},
                                 {"minimum width above maximum", 47, 0, 9000.0},
                                 {"category negative", 90, 0, std::int64_t(-2)}});
  // The first edge has id 1, so giving the second one the same id makes a duplicate. The second
  // edge runs from (1000, 0) to (0, 0), so moving its end to x 1000 leaves it without length.
  expectDamagesRefused<BoundaryOf>(mDb, drawn.boundary, "QorDbSpaceBoundary",
                                   {{"manage flag out of range", 90, 0, std::int64_t(2)},
                                    {"edge count negative", 92, 0, std::int64_t(-1)},
                                    {"edge id twice", 90, 2, std::int64_t(1)},
                                    {"justification past 1", 42, 0, 1.5},
                                    {"boundary type unknown", 92, 1, std::int64_t(4)},
                                    {"edge without length", 144, 1, 1000.0}});
  expectDamagesRefused<AnchorOf>(
      mDb, drawn.anchor, "QorDbAnchorEntToSpaceBoundary",
      {{"edge id negative", 90, 0, std::int64_t(-4)}, {"offset not a number", 41, 0, kNaN}});
}

TEST_F(QorDbSpaceTest, ABoundaryRoundTwoRoomsHasThreeAreasThatItsSpacesFill)
{
  const KyDbObjectId boundaryId = addBoundary(mDb, twoRooms());
  QorDbSpaceBoundary* boundary = nullptr;
  ASSERT_EQ(qorOpenSpaceBoundary(boundary, boundaryId, KyDbOpenMode::eForWrite), Kymo::eOk);
  // The outline of the whole comes first and the rooms follow, an order the checks below depend
  // on.
  const std::vector<std::unique_ptr<QorGeProfile>> areas = boundary->enclosedAreas();
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_DOUBLE_EQ(areas[0]->area(), 7000.0 * 3000.0);
  // The rooms fill the outline completely, so they do not count as holes in it.
  EXPECT_EQ(areas[0]->numRings(), 1);
  EXPECT_DOUBLE_EQ(areas[1]->area(), 4000.0 * 3000.0);
  EXPECT_DOUBLE_EQ(areas[2]->area(), 3000.0 * 3000.0);
  // Spaces made from the two rooms, then managed: a space that lies in a
  // room is fitted to it when the boundary is updated.
  const KyDbObjectId left = addSpace(mDb, *areas[1]);
  QorGeProfile small;
  // 1000 x 1000 inside the right room, which spans x 4000 to 7000.
  small.addRing(rectangleRing(5000, 1000, 6000, 2000));
  const KyDbObjectId right = addSpace(mDb, small);
  // Switched on before the spaces are added, so that adding one fits it to its room straight away.
  EXPECT_EQ(boundary->setManageContainedSpaces(true), Kymo::eOk);
  EXPECT_EQ(boundary->addSpace(left), Kymo::eOk);
  // A second attempt is refused, so the space is held once.
  EXPECT_EQ(boundary->addSpace(left), Kymo::eDuplicateKey);
  EXPECT_EQ(boundary->addSpace(boundaryId), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(boundary->addSpace(right), Kymo::eOk);
  // The small space has grown from 1e6 to the 9e6 of its room, without a separate update.
  EXPECT_DOUBLE_EQ(areaOf(right), 3000.0 * 3000.0);
  // The middle wall moves: both spaces follow on update.
  QorBoundaryEdge* middle = boundary->edgeAt(4);
  // An edge is handed out for changing only while the boundary is open for write.
  ASSERT_NE(middle, nullptr);
  // edgeAt gives the boundary's own edge, so it is changed in place; updateEdges is what then
  // carries the change to the spaces.
  ASSERT_EQ(middle->setLine({3000, 0}, {3000, 3000}), Kymo::eOk);
  EXPECT_EQ(boundary->updateEdges(), Kymo::eOk);
  boundary->close();
  // With the wall at x 3000 instead of 4000 the two sizes change places: 12e6 becomes 9e6 on the
  // left and 9e6 becomes 12e6 on the right.
  EXPECT_DOUBLE_EQ(areaOf(left), 3000.0 * 3000.0);
  EXPECT_DOUBLE_EQ(areaOf(right), 4000.0 * 3000.0);
}

// Same boundary as in the test above but without the manage switch, so neither adding nor updating
// may fit the space.
TEST_F(QorDbSpaceTest, AnUnmanagedBoundaryLeavesItsSpacesAlone)
{
  const KyDbObjectId boundaryId = addBoundary(mDb, twoRooms());
  QorGeProfile small;
  small.addRing(rectangleRing(1000, 1000, 2000, 2000));
  const KyDbObjectId space = addSpace(mDb, small);
  QorDbSpaceBoundary* boundary = nullptr;
  ASSERT_EQ(qorOpenSpaceBoundary(boundary, boundaryId, KyDbOpenMode::eForWrite), Kymo::eOk);
  EXPECT_EQ(boundary->addSpace(space), Kymo::eOk);
  EXPECT_EQ(boundary->updateEdges(), Kymo::eOk);
  boundary->close();
  // Still the 1000 x 1000 it was drawn with, not the 12e6 of the room around it.
  EXPECT_DOUBLE_EQ(areaOf(space), 1e6);
}

struct AreaCase {
  const char* name;
  std::vector<QorBoundaryEdge> edges;
  // In the order enclosedAreas gives them: the outline first, then the regions in it. A single
  // closed region therefore appears twice.
  std::vector<double> areas;
};

// Like edgeLine, but through a middle point, which must not lie on the line between the ends.
QorBoundaryEdge edgeArc(KyGePoint2d a, KyGePoint2d m, KyGePoint2d b)
{
  QorBoundaryEdge edge;
  EXPECT_EQ(edge.setArc(a, m, b), Kymo::eOk);
  return edge;
}

// Half of pi times 1000 squared, about 1.5708e6.
const double kHalfDisc = std::numbers::pi * 1000.0 * 1000.0 / 2.0;

// Crossing lines overshoot by 500 at each corner, yet the region is the 1000 x 1000 between the
// crossings. For the room inside a room, the outline has 9e6, the outer region 9e6 - 1e6 = 8e6 and
// the inner one 1e6. The stub reaches 400 into a 2000 x 1000 room and leaves both areas at 2e6.
std::vector<AreaCase> areaCases()
{
  return {
      {"openLinesEncloseNothing",
       {edgeLine({0, 0}, {1000, 0}), edgeLine({1000, 0}, {1000, 1000})},
       {}},
      // Lines that cross make their own corners.
      {"crossingLinesMeetWhereTheyCross",
       {edgeLine({-500, 0}, {1500, 0}), edgeLine({1000, -500}, {1000, 1500}),
        edgeLine({1500, 1000}, {-500, 1000}), edgeLine({0, 1500}, {0, -500})},
       {1e6, 1e6}},
      {"anArcKeepsItsExactArea",
       {edgeLine({-1000, 0}, {1000, 0}), edgeArc({1000, 0}, {0, 1000}, {-1000, 0})},
       {kHalfDisc, kHalfDisc}},
      // A room inside a room is a hole of the outer one and a region of its own.
      {"aRoomInsideARoom",
       {edgeLine({0, 0}, {3000, 0}), edgeLine({3000, 0}, {3000, 3000}),
        edgeLine({3000, 3000}, {0, 3000}), edgeLine({0, 3000}, {0, 0}),
        edgeLine({1000, 1000}, {2000, 1000}), edgeLine({2000, 1000}, {2000, 2000}),
        edgeLine({2000, 2000}, {1000, 2000}), edgeLine({1000, 2000}, {1000, 1000})},
       {9e6, 8e6, 1e6}},
      // An arc's ends worked out from its angles miss the lines' by a hair.
      {"endsAHairApartMeet",
       {edgeLine({0, 0}, {0, 2000}), edgeArc({1.2e-13, 2000}, {-1000, 1000}, {-3.7e-13, 0})},
       {kHalfDisc, kHalfDisc}},
      // A wall end standing into the room changes no area.
      {"aStubLeavesTheAreaWhole",
       {edgeLine({0, 0}, {2000, 0}), edgeLine({2000, 0}, {2000, 1000}),
        edgeLine({2000, 1000}, {0, 1000}), edgeLine({0, 1000}, {0, 0}),
        edgeLine({1000, 0}, {1000, 400})},
       {2e6, 2e6}},
  };
}

class QorSpaceBoundaryAreaTest : public QorDbSpaceTest,
                                 public testing::WithParamInterface<AreaCase> {};

// The boundary is in no drawing, so finding the regions depends on its edges alone.
TEST_P(QorSpaceBoundaryAreaTest, EachRegionHasItsArea)
{
  QorDbSpaceBoundary boundary;
  ASSERT_EQ(boundary.appendEdges(GetParam().edges), Kymo::eOk);
  const std::vector<std::unique_ptr<QorGeProfile>> areas = boundary.enclosedAreas();
  // An ASSERT, because the loop uses the same index for both lists.
  ASSERT_EQ(areas.size(), GetParam().areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) {
    SCOPED_TRACE(i);
    // The tolerance grows with the area: 1e6 may be off by 0.001.
    EXPECT_NEAR(areas[i]->area(), GetParam().areas[i], 1e-9 * GetParam().areas[i]);
    EXPECT_TRUE(areas[i]->isValid(false));
  }
}

INSTANTIATE_TEST_SUITE_P(Boundaries, QorSpaceBoundaryAreaTest, testing::ValuesIn(areaCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbSpaceTest, EdgesGetIdsOfTheirOwnAndAreFoundByThem)
{
  QorDbSpaceBoundary boundary;
  std::vector<QorBoundaryEdge> edges = twoRooms();
  // An id the boundary has not given out itself and that is not its next free one either.
  ASSERT_EQ(edges[1].setId(9), Kymo::eOk);
  ASSERT_EQ(boundary.appendEdges(edges), Kymo::eOk);
  std::vector<int> ids;
  for (int i = 0; i < boundary.edgeCount(); ++i)
    ids.push_back(boundary.edgeAt(i)->id());
  // An id the boundary never gave is not taken over: it could clash later.
  EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5}));
  ASSERT_NE(boundary.edgeById(3), nullptr);
  // The third edge of twoRooms runs along the top and starts at its right end.
  EXPECT_EQ(boundary.edgeById(3)->startPoint(), KyGePoint2d(7000, 3000));
  EXPECT_EQ(boundary.edgeById(9), nullptr);
  // removeEdge goes by index and not by id: with five edges, 5 is just past the end although an
  // edge has that id.
  EXPECT_EQ(boundary.removeEdge(5), Kymo::eInvalidIndex);
  // Takes away the edge with id 1; the others keep their ids and move down by one index.
  ASSERT_EQ(boundary.removeEdge(0), Kymo::eOk);
  ASSERT_EQ(boundary.appendEdge(edgeLine({0, 3000}, {0, 0})), Kymo::eOk);
  // Ids are never given twice, even after a removal.
  EXPECT_EQ(boundary.edgeAt(4)->id(), 6);
  // The removed id finds nothing, even though the new edge has the same line as one that is still
  // there.
  EXPECT_EQ(boundary.edgeById(1), nullptr);
  // An edge refuses what would break it and keeps what it had.
  QorBoundaryEdge damaged = fullEdge();
  EXPECT_EQ(damaged.setJustification(2), Kymo::eInvalidInput);
  EXPECT_EQ(damaged.setBoundaryType(2), Kymo::eInvalidInput);
  EXPECT_EQ(damaged.setFirstRuleMode(4), Kymo::eInvalidInput);
  // Start and end are the same point, and in the next line the three points of the arc lie on one
  // line.
  EXPECT_EQ(damaged.setLine({1, 1}, {1, 1}), Kymo::eInvalidInput);
  EXPECT_EQ(damaged.setArc({0, 0}, {1, 0}, {2, 0}), Kymo::eInvalidInput);
  // One comparison after five refusals shows that none of them left a trace.
  EXPECT_EQ(damaged, fullEdge());
  int first = 0, second = 0;
  damaged.getEdgeFlags(first, second);
  // Puts both flags into one number: 2 * 10 + 3 = 23, where swapped flags would give 32.
  EXPECT_EQ(first * 10 + second, 23);
  QorBoundaryEdge copy;
  ASSERT_EQ(copy.copyFrom(damaged), Kymo::eOk);
  EXPECT_EQ(copy, fullEdge());
}

// Changes the unit in the drawing's own setup, where applyObjectDefaults later finds it.
void useLinearUnit(KyDbDatabase& db, int unit)
{
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, &db);
  ASSERT_NE(setUp, nullptr);
  EXPECT_EQ(setUp->setLinearUnit(unit), Kymo::eOk);
  setUp->close();
}

TEST_F(QorDbSpaceTest, ANewEdgeTakesTheDrawingsDefaultsInItsUnit)
{
  struct Case {
    const char* name;
    int unit;
    double height;
  };
  // The inch height is a figure of its own and no conversion: 96 inches would be 2438.4
  // millimetres, not 2500.
  const Case cases[] = {{"inches", QorUnitCode::kInch, 96.0},
                        {"millimetres", QorUnitCode::kMillimeter, 2500.0},
                        {"metres", QorUnitCode::kMeter, 2.5}};
  // The order matters beyond the loop, since the drawing is left in metres and the later checks
  // rely on that.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    useLinearUnit(mDb, c.unit);
    // Starts from non-default values, so a default that was not applied would stand out.
    QorBoundaryEdge edge = fullEdge();
    edge.applyObjectDefaults(&mDb);
    EXPECT_DOUBLE_EQ(edge.height(), c.height);
    EXPECT_EQ(edge.width(), 0.0);
    EXPECT_EQ(edge.justification(), 0.5);
    EXPECT_EQ(edge.boundaryType(), QorBoundaryEdge::kSolid);
    EXPECT_EQ(edge.id(), fullEdge().id()) << "the curve and id stay the edge's";
    EXPECT_EQ(edge.endPoint(), fullEdge().endPoint());
  }
  // The user's own defaults, in the registry's unit; one the edge would
  // refuse leaves the edge's value.
  const QorRegDefsStandardObj defaults(&mDb, qorEdifexCoreApp(), "SpaceBoundaryEdge", true);
  ASSERT_TRUE(defaults.setUnitDouble("Width", 120.0, false));
  ASSERT_TRUE(defaults.setDouble("Justification", 1.0));
  ASSERT_TRUE(defaults.setInt("BoundaryType", 1));
  // The store accepts the negative height; it is the edge that must refuse it when the defaults
  // are applied.
  ASSERT_TRUE(defaults.setUnitDouble("Height", -5.0, false));
  QorBoundaryEdge edge;
  // Set beforehand, so that keeping this value can be told apart from taking a default of 2.5.
  ASSERT_EQ(edge.setHeight(3000), Kymo::eOk);
  edge.applyObjectDefaults(&mDb);
  // 120 / 1000 = 0.12, as the stored figure is in millimetres and the drawing is in metres.
  EXPECT_DOUBLE_EQ(edge.width(), 0.12) << "120 millimetres in a metre drawing";
  EXPECT_EQ(edge.justification(), 1.0);
  EXPECT_EQ(edge.boundaryType(), QorBoundaryEdge::kSeparation);
  EXPECT_EQ(edge.height(), 3000.0);
  // These defaults are kept outside the drawing, so they are reset here and not left for tests
  // that run later.
  for (const char* name : {"Width", "Height"})
    defaults.setUnitString(name, nullptr);
  for (const char* name : {"Justification", "BoundaryType"})
    defaults.setString(name, nullptr);
}

TEST_F(QorDbSpaceTest, TheOpensForReadTakeTheirOwnClassOnly)
{
  const KyDbObjectId spaceId = addSpace(mDb, *roomWithHole());
  const KyDbObjectId boundaryId = addBoundary(mDb, twoRooms());
  const QorDbSpace* space = nullptr;
  ASSERT_EQ(qorOpenConstSpace(space, spaceId), Kymo::eOk);
  EXPECT_DOUBLE_EQ(space->area(), 19e6);
  // close changes the object, so the const pointer has to be cast before the space can be let go.
  const_cast<QorDbSpace*>(space)->close();
  // Each open function is tried with the id of the other class, which exists but has the wrong
  // type.
  EXPECT_EQ(qorOpenConstSpace(space, boundaryId), Kymo::eNotThatKindOfClass);
  const QorDbSpaceBoundary* boundary = nullptr;
  EXPECT_EQ(qorOpenConstSpaceBoundary(boundary, spaceId), Kymo::eNotThatKindOfClass);
  ASSERT_EQ(qorOpenConstSpaceBoundary(boundary, boundaryId), Kymo::eOk);
  // Open for read, no edge is handed out for a change.
  auto* readOnly = const_cast<QorDbSpaceBoundary*>(boundary);
  // The non-const overload stands for a wish to change and gives null; the const one in the next
  // line still lets the edge be read.
  EXPECT_EQ(readOnly->edgeAt(0), nullptr);
  EXPECT_NE(boundary->edgeAt(0), nullptr);
  readOnly->close();
}

TEST_F(QorDbSpaceTest, AnEdgeTakesLinesAndArcsOnly)
{
  QorBoundaryEdge edge;
  // Half a circle from (0, 0) over (1000, 1000) to (2000, 0), which puts its centre at (1000, 0).
  EXPECT_EQ(edge.setCurve(KyGeCircArc2d({0, 0}, {1000, 1000}, {2000, 0})), Kymo::eOk);
  EXPECT_TRUE(edge.isArc());
  const std::unique_ptr<KyGeCurve2d> arc = edge.curve();
  // Asserted first, because the cast below is valid only for an arc.
  ASSERT_EQ(arc->type(), KyGe::kCircArc2d);
  EXPECT_TRUE(static_cast<KyGeCircArc2d&>(*arc).center().isEqualTo({1000, 0}));
  // The same edge goes from arc to line, so nothing of the arc may remain.
  EXPECT_EQ(edge.setCurve(KyGeLineSeg2d({5, 5}, {6, 5})), Kymo::eOk);
  EXPECT_FALSE(edge.isArc());
  EXPECT_EQ(edge.curve()->type(), KyGe::kLineSeg2d);
  // A whole circle has no ends to join others at.
  EXPECT_EQ(edge.setCurve(KyGeCircArc2d({0, 0}, 10.0)), Kymo::eInvalidInput);
  EXPECT_EQ(edge.setCurve(KyGeLineSeg2d({5, 5}, {5, 5})), Kymo::eInvalidInput);
}

// The two boundaries share the wall at x 4000, which only the first one has; the second is open on
// that side until the merge.
TEST_F(QorDbSpaceTest, MergingMovesTheEdgesAndSpacesOverAndErasesTheOther)
{
  const KyDbObjectId first =
      addBoundary(mDb, {edgeLine({0, 0}, {4000, 0}), edgeLine({4000, 0}, {4000, 3000}),
                        edgeLine({4000, 3000}, {0, 3000}), edgeLine({0, 3000}, {0, 0})});
  const KyDbObjectId second =
      addBoundary(mDb, {edgeLine({4000, 0}, {7000, 0}), edgeLine({7000, 0}, {7000, 3000}),
                        edgeLine({7000, 3000}, {4000, 3000})});
  QorGeProfile room;
  // A space in the second boundary's room, so the merge has something to hand over.
  room.addRing(rectangleRing(5000, 1000, 6000, 2000));
  const KyDbObjectId space = addSpace(mDb, room);
  {
    // Closed again before the merge, which has to open this boundary itself in order to empty and
    // erase it.
    QorDbSpaceBoundary* other = nullptr;
    ASSERT_EQ(qorOpenSpaceBoundary(other, second, KyDbOpenMode::eForWrite), Kymo::eOk);
    ASSERT_EQ(other->addSpace(space), Kymo::eOk);
    other->close();
  }
  QorDbSpaceBoundary* boundary = nullptr;
  ASSERT_EQ(qorOpenSpaceBoundary(boundary, first, KyDbOpenMode::eForWrite), Kymo::eOk);
  // Merging a boundary into itself is refused; it would otherwise erase the one being kept.
  EXPECT_EQ(boundary->mergeBoundary(first), Kymo::eInvalidInput);
  EXPECT_EQ(boundary->mergeBoundary(space), Kymo::eNotThatKindOfClass);
  ASSERT_EQ(boundary->mergeBoundary(second), Kymo::eOk);
  // Four edges of its own and three brought over.
  EXPECT_EQ(boundary->edgeCount(), 7);
  // The other's first three edges had ids 1 to 3, which ours has.
  EXPECT_EQ(boundary->edgeAt(4)->id(), 5);
  // The whole outline and the two rooms. Without the shared wall from the first boundary, the
  // second room would not close.
  EXPECT_EQ(boundary->enclosedAreas().size(), 3u);
  ASSERT_EQ(boundary->spaceCount(), 1);
  EXPECT_EQ(boundary->spaceIdAt(0), space);
  boundary->close();
  QorDbSpaceBoundary* gone = nullptr;
  // The merged boundary is erased, so its id no longer opens.
  EXPECT_NE(qorOpenSpaceBoundary(gone, second, KyDbOpenMode::eForRead), Kymo::eOk);
  // The space's reference back has moved along, so it does not point to the erased boundary.
  EXPECT_EQ(dataOf<SpaceOf>(space).data.shapeOwnerId, first);
}

TEST_F(QorDbSpaceTest, AnAnchorSitsOnItsEdgeByIdAndOffsets)
{
  const KyDbObjectId boundaryId = addBoundary(mDb, twoRooms());
  QorDbAnchorEntToSpaceBoundary anchor;
  // Edge ids start at 1, so 0 cannot name an edge.
  EXPECT_EQ(anchor.setEdgeId(0), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.setOffsets(kNaN, 0, 0), Kymo::eInvalidInput);
  EXPECT_EQ(anchor.setBoundary(standardOf<QorDictSpaceStyle>(mDb)), Kymo::eNotThatKindOfClass);
  EXPECT_EQ(anchor.setBoundary(boundaryId), Kymo::eOk);
  ASSERT_EQ(anchor.setEdgeId(2), Kymo::eOk);
  // The offsets go along the edge, to its left and up, in that order.
  ASSERT_EQ(anchor.setOffsets(1000, 200, 900), Kymo::eOk);
  QorDbSpaceBoundary* boundary = nullptr;
  ASSERT_EQ(qorOpenSpaceBoundary(boundary, boundaryId, KyDbOpenMode::eForRead), Kymo::eOk);
  KyGePoint3d point;
  EXPECT_EQ(anchor.placementOn(*boundary, point), Kymo::eOk);
  // Edge 2 runs up the right side; its left is inside the room.
  EXPECT_TRUE(point.isEqualTo({6800, 1000, 900})) << point.x << " " << point.y;
  // Any positive id can be set, as the anchor does not look at the boundary here; an id without an
  // edge is found out in placementOn.
  ASSERT_EQ(anchor.setEdgeId(42), Kymo::eOk);
  EXPECT_EQ(anchor.placementOn(*boundary, point), Kymo::eKeyNotFound);
  boundary->close();
}

// Refusals come first, then a failed and a successful apply, and last the way back from the space
// into fresh settings.
TEST_F(QorDbSpaceTest, SpaceSettingsRefuseWhatASpaceWouldAndAreGivenToOne)
{
  CComPtr<CComObject<QorSpaceSettings>> settings = CComObject<QorSpaceSettings>::create();
  EXPECT_EQ(settings->putProperty("height", CComVariant(0.0)), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty(kQorSpaceFloorThickness, CComVariant(-1.0)), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty(kQorSpaceLength, CComVariant(kNaN)), E_INVALIDARG);
  ASSERT_EQ(settings->putProperty("Height", CComVariant(3200.0)), S_OK);
  ASSERT_EQ(settings->putProperty("CeilingThickness", CComVariant(150.0)), S_OK);
  // Drawn after the refused values, so the space has a height of 2800 and a floor of 80 to be
  // overwritten.
  const Drawn drawn = drawEverything(mDb);
  QorDbSpace* space = nullptr;
  ASSERT_EQ(qorOpenSpace(space, drawn.space, KyDbOpenMode::eForWrite), Kymo::eOk);
  // A style the drawing lacks changes nothing at all.
  ASSERT_EQ(settings->putProperty("StyleName", CComVariant(u"Missing")), S_OK);
  // The height of 3200 is already in the settings, so the unchanged 2800 shows that the style is
  // resolved before any value is written.
  EXPECT_EQ(settings->applyTo(*space), Kymo::eKeyNotFound);
  EXPECT_EQ(space->height(), 2800);
  ASSERT_EQ(settings->putProperty("StyleName", CComVariant(u"Standard")), S_OK);
  ASSERT_EQ(settings->applyTo(*space), Kymo::eOk);
  EXPECT_EQ(space->height(), 3200);
  EXPECT_EQ(space->ceilingThickness(), 150);
  // The floor thickness was never put successfully, so the settings' own 0 replaces the space's
  // 80: applying hands over the whole set.
  EXPECT_EQ(space->floorThickness(), 0);
  EXPECT_EQ(space->styleId(), standardOf<QorDictSpaceStyle>(mDb));
  space->close();
  // New settings, so the values read below can only come from the space.
  CComPtr<CComObject<QorSpaceSettings>> fresh = CComObject<QorSpaceSettings>::create();
  ASSERT_EQ(qorOpenSpace(space, drawn.space, KyDbOpenMode::eForRead), Kymo::eOk);
  fresh->takeFrom(*space);
  space->close();
  CComVariant style, length;
  ASSERT_EQ(fresh->getProperty(kQorSpaceStyleName, &style), S_OK);
  EXPECT_EQ(kyBstrView(style.bstrVal), u"Standard");
  ASSERT_EQ(fresh->getProperty("Length", &length), S_OK);
  // The stadium's 4000 plus a radius of 1000 at each end. Applying the settings has left the
  // outline alone.
  EXPECT_DOUBLE_EQ(length.dblVal, 6000);
  // Every value the space has comes back.
  EXPECT_DOUBLE_EQ(fresh->realProperty(kQorSpaceHeight), 3200);
  EXPECT_DOUBLE_EQ(fresh->realProperty(kQorSpaceCeilingThickness), 150);
  EXPECT_DOUBLE_EQ(fresh->realProperty(kQorSpaceFloorThickness), 0);
}

// A palette tool's space is in no drawing yet: lent to the settings, it
// takes each value as it is put, its style named in its owner's drawing.
TEST_F(QorDbSpaceTest, SpaceSettingsLentASpaceGiveItEachValueAndTakeBackWhatItRefuses)
{
  QorDbSpace space;
  // The owner is set without adding the space to the drawing; it gives the space a way to the
  // drawing in which style names are looked up.
  space.setOwnerId(mDb.currentSpaceId());
  ASSERT_EQ(space.setHeight(2700), Kymo::eOk);
  CComPtr<CComObject<QorSpaceSettings>> settings = CComObject<QorSpaceSettings>::create();
  EXPECT_EQ(settings->attachObject(nullptr), E_INVALIDARG);
  // The settings borrow the space, which stays a local variable. They are declared after it and so
  // are released before it.
  ASSERT_EQ(settings->attachObject(&space), S_OK);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceHeight), 2700) << "the space's values first";
  ASSERT_EQ(settings->putProperty("Height", CComVariant(3300.0)), S_OK);
  // No applyTo was called: while a space is attached, putting a value changes it at once.
  EXPECT_EQ(space.height(), 3300);
  ASSERT_EQ(settings->putTextProperty(kQorSpaceStyleName, "Standard"), S_OK);
  EXPECT_EQ(space.styleId(), standardOf<QorDictSpaceStyle>(mDb));
  // The put itself reports success; that the space did not take the name shows only when the
  // property is read back.
  ASSERT_EQ(settings->putTextProperty(kQorSpaceStyleName, "Missing"), S_OK);
  EXPECT_EQ(settings->textProperty(kQorSpaceStyleName), "Standard") << "the space's style back";
  EXPECT_EQ(space.styleId(), standardOf<QorDictSpaceStyle>(mDb));
  ASSERT_EQ(settings->detachObject(), S_OK);
  ASSERT_EQ(settings->putProperty("Height", CComVariant(2500.0)), S_OK);
  // The settings go on taking values by themselves after the detach, but the 2500 no longer
  // reaches the space.
  EXPECT_EQ(space.height(), 3300) << "let go, the space changes no more";
}

// Works on bare data with no drawing, so equality is checked apart from filing and references.
TEST(QorSpaceDataEquality, EveryValueCounts)
{
  QorSpaceData base;
  // An id made by hand. The lists must not be empty, or clearing them below would change nothing.
  base.linkedIds = {KyDbObjectId(1, KyDbHandle(0x40))};
  base.interferenceIds = base.linkedIds;
  // One change per entry, each to a value that base does not have. The last one swaps a null
  // outline for an empty one, which must count as different.
  const std::function<void(QorSpaceData&)> changes[] = {
      [](QorSpaceData& d) { d.interferenceIds.clear(); },
      [](QorSpaceData& d) { d.height = 2600; },
      [](QorSpaceData& d) { d.ceilingThickness = 10; },
      [](QorSpaceData& d) { d.floorThickness = 10; },
      [](QorSpaceData& d) { d.heightAboveCeiling = 10; },
      [](QorSpaceData& d) { d.linkedIds.clear(); },
      [](QorSpaceData& d) { d.profile = std::make_unique<QorGeProfile>(); },
  };
  EXPECT_TRUE(base == QorSpaceData(base));
  for (std::size_t i = 0; i < std::size(changes); ++i) {
    SCOPED_TRACE(i);
    // A fresh copy for each round, so one change cannot cover up for another that equality
    // overlooks.
    QorSpaceData changed(base);
    changes[i](changed);
    EXPECT_FALSE(changed == base);
  }
}

// Outlines need the geometry's classes, which the library's loading brings.
TEST_F(QorDbSpaceTest, SpaceDataComparesOutlinesPointByPointAndAssignsWhole)
{
  QorSpaceData base;
  base.profile = roomWithHole();
  // The copy has an outline of its own; were it shared, the shift below would move both and they
  // would still compare equal.
  QorSpaceData moved(base);
  EXPECT_TRUE(moved == base);
  KyGeMatrix2d shift;
  shift.setToTranslation(KyGeVector2d(10, 0));
  // Moving the hole by 10 keeps the areas and the number of points, so only comparing the points
  // themselves shows it.
  ASSERT_EQ(moved.profile->ringAt(1)->transformBy2d(shift), Kymo::eOk);
  EXPECT_FALSE(moved == base) << "a hole moved";
  QorSpaceData assigned;
  assigned = base;
  EXPECT_TRUE(assigned == base);
  // Assigning through another name for the same object. An assignment that released its old
  // outline before copying would lose it here.
  const QorSpaceData& same = assigned;
  assigned = same;
  EXPECT_TRUE(assigned == base) << "assigned to itself";
}

TEST_F(QorDbSpaceTest, SpaceSettingsKeepTheAreaInStepWithTheSidesAndTakeTheStylesLimits)
{
  // The sides stay in millimetres while the area is put and read in square metres, which the
  // numbers below depend on.
  useSquareMetres(mDb);
  CComPtr<CComObject<QorSpaceSettings>> settings = CComObject<QorSpaceSettings>::create();
  ASSERT_EQ(settings->putProperty("Length", CComVariant(5000.0)), S_OK);
  ASSERT_EQ(settings->putProperty("Width", CComVariant(4000.0)), S_OK);
  // 5000 * 4000 = 20e6 square millimetres, shown as 20.
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceArea), 20.0) << "in square metres";
  // A new area moves the width; the length stays.
  ASSERT_EQ(settings->putProperty("Area", CComVariant(30.0)), S_OK);
  // 30e6 / 5000 = 6000.
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceWidth), 6000.0);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceLength), 5000.0);
  EXPECT_EQ(settings->putProperty("Area", CComVariant(-1.0)), E_INVALIDARG);
  // The refused area has left the earlier one in place, and with it the sides.
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceArea), 30.0);
  ASSERT_EQ(settings->putProperty("Length", CComVariant(2000.0)), S_OK);
  // 2000 * 6000 = 12e6: changing the length keeps the width and works out the area anew.
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceArea), 12.0);
  // The limits are the style's, the areas in display units.
  const Drawn drawn = drawEverything(mDb);
  QorDbSpace* space = nullptr;
  ASSERT_EQ(qorOpenSpace(space, drawn.space, KyDbOpenMode::eForRead), Kymo::eOk);
  QorDbSpaceStyle* style = nullptr;
  // The style is reached through the space and opened on its own; the space may stay open for read
  // meanwhile.
  ASSERT_EQ(qorOpenSpaceStyle(style, space->styleId(), KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(style->setMaximumArea(45e6), Kymo::eOk);
  // Closed before takeFrom, which has to read the limits from this style.
  style->close();
  settings->takeFrom(*space);
  space->close();
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceMaximumArea), 45.0);
  // The style sets no minimum area, and that reads as 0.
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceMinimumArea), 0.0);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceMinimumLength), 1200.0);
  EXPECT_DOUBLE_EQ(settings->realProperty(kQorSpaceMaximumWidth), 8000.0);
}

struct SampleCase {
  const char* name;
  // What the style is given as nominal size; 0 means that the value is not given.
  double length, width, area;
  // The sides the sample must come out with.
  double sampleLength, sampleWidth;
};
// A side that is not given follows from the area: 20e6 / 5000 = 4000 and 12e6 / 2000 = 6000. An
// area alone makes a square, with the root of 16e6 giving 4000. Without enough to go on the sample
// is 3000 x 3000, and a lone length of 3500 is then ignored.
const SampleCase kSampleCases[] = {
    {"bothSides", 4000, 2500, 0, 4000, 2500},      {"widthFromArea", 5000, 0, 20e6, 5000, 4000},
    {"lengthFromArea", 0, 2000, 12e6, 6000, 2000}, {"squareOfArea", 0, 0, 16e6, 4000, 4000},
    {"nothingGiven", 0, 0, 0, 3000, 3000},         {"oneSideOnly", 3500, 0, 0, 3000, 3000},
};

class QorSpaceStyleSampleTest : public QorDbSpaceTest,
                                public testing::WithParamInterface<SampleCase> {};

// The style is in no drawing, so the sample can take its size from it but no style id.
TEST_P(QorSpaceStyleSampleTest, IsARectangleOfTheNominalSize)
{
  const SampleCase& c = GetParam();
  QorDbSpaceStyle loose;
  ASSERT_EQ(loose.setNominalLength(c.length), Kymo::eOk);
  ASSERT_EQ(loose.setNominalWidth(c.width), Kymo::eOk);
  ASSERT_EQ(loose.setNominalArea(c.area), Kymo::eOk);
  const std::unique_ptr<QorDbSpace> sample = loose.createSampleEntity();
  ASSERT_NE(sample, nullptr);
  EXPECT_DOUBLE_EQ(sample->length(), c.sampleLength);
  EXPECT_DOUBLE_EQ(sample->width(), c.sampleWidth);
  EXPECT_TRUE(sample->styleId().isNull()) << "a style in no drawing names none";
}

INSTANTIATE_TEST_SUITE_P(Styles, QorSpaceStyleSampleTest, testing::ValuesIn(kSampleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorDbSpaceTest, ASampleOfADrawingsStyleNamesIt)
{
  const KyDbObjectId standard = standardOf<QorDictSpaceStyle>(mDb);
  QorDbSpaceStyle* style = nullptr;
  ASSERT_EQ(qorOpenSpaceStyle(style, standard, KyDbOpenMode::eForRead), Kymo::eOk);
  const std::unique_ptr<QorDbSpace> sample = style->createSampleEntity();
  // The sample is an object of its own, so the style can be closed before it is examined.
  style->close();
  EXPECT_EQ(sample->styleId(), standard);
  EXPECT_GT(sample->area(), 0.0);
}

TEST_F(QorDbSpaceTest, BoundarySettingsGoToEveryEdge)
{
  CComPtr<CComObject<QorSpaceBoundarySettings>> settings =
      CComObject<QorSpaceBoundarySettings>::create();
  // Three refusals before the good values, which use the same properties; the edges below must
  // show just the good ones.
  EXPECT_EQ(settings->putProperty("Justification", CComVariant(1.5)), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty("BoundaryType", CComVariant(std::int32_t(2))), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty(kQorSpaceBoundaryWidth, CComVariant(-5.0)), E_INVALIDARG);
  ASSERT_EQ(settings->putProperty("Width", CComVariant(240.0)), S_OK);
  ASSERT_EQ(settings->putProperty("Justification", CComVariant(0.0)), S_OK);
  ASSERT_EQ(settings->putProperty("BoundaryType", CComVariant(std::int32_t(1))), S_OK);
  // The only value here that belongs to the boundary as a whole and not to its edges.
  ASSERT_EQ(settings->putProperty("ManageSpaces", CComVariant(true)), S_OK);
  EXPECT_EQ(settings->putProperty("CeilingCondition", CComVariant(std::int32_t(4))), E_INVALIDARG);
  EXPECT_EQ(settings->putProperty("LowerExtension", CComVariant(kNaN)), E_INVALIDARG);
  ASSERT_EQ(settings->putProperty("UpperExtension", CComVariant(300.0)), S_OK);
  ASSERT_EQ(settings->putProperty("LowerExtension", CComVariant(-50.0)), S_OK);
  ASSERT_EQ(settings->putProperty("CeilingCondition", CComVariant(std::int32_t(1))), S_OK);
  ASSERT_EQ(settings->putProperty("FloorCondition", CComVariant(std::int32_t(3))), S_OK);
  const KyDbObjectId id = addBoundary(mDb, twoRooms());
  QorDbSpaceBoundary* boundary = nullptr;
  ASSERT_EQ(qorOpenSpaceBoundary(boundary, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  // A single call has to reach all five edges, which the loop then goes through one by one.
  ASSERT_EQ(settings->applyTo(*boundary), Kymo::eOk);
  EXPECT_TRUE(boundary->manageContainedSpaces());
  for (int i = 0; i < boundary->edgeCount(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(boundary->edgeAt(i)->width(), 240);
    EXPECT_EQ(boundary->edgeAt(i)->justification(), 0);
    EXPECT_EQ(boundary->edgeAt(i)->boundaryType(), QorBoundaryEdge::kSeparation);
    // The upper extension and the ceiling condition go to the edge's first rule, the lower
    // extension and the floor condition to its second. Different values for each show up a swap.
    EXPECT_EQ(boundary->edgeAt(i)->firstRuleDistance(), 300);
    EXPECT_EQ(boundary->edgeAt(i)->secondRuleDistance(), -50);
    EXPECT_EQ(boundary->edgeAt(i)->firstRuleMode(), 1);
    EXPECT_EQ(boundary->edgeAt(i)->secondRuleMode(), 3);
  }
  CComPtr<CComObject<QorSpaceBoundarySettings>> fresh =
      CComObject<QorSpaceBoundarySettings>::create();
  // The way back: the one set of settings is filled from the boundary, whose edges now agree with
  // each other.
  fresh->takeFrom(*boundary);
  boundary->close();
  CComVariant width, upper, floor;
  ASSERT_EQ(fresh->getProperty(kQorSpaceBoundaryWidth, &width), S_OK);
  EXPECT_EQ(width.dblVal, 240);
  ASSERT_EQ(fresh->getProperty("UpperExtension", &upper), S_OK);
  EXPECT_EQ(upper.dblVal, 300);
  ASSERT_EQ(fresh->getProperty("FloorCondition", &floor), S_OK);
  EXPECT_EQ(floor.lVal, 3);
}

// Looks each property up by name and compares its number, so the order in which the class lists
// them does not matter.
TEST(QorSpaceAutomationIds, PropertiesGoByTheNumbersThePaletteAndToolsKnow)
{
  // The tools record and the create prompts announce properties by these.
  const std::pair<const char*, DISPID> space[] = {{"Area", 0x20400},
                                                  {"MinimumArea", 0x20401},
                                                  {"MaximumArea", 0x20402},
                                                  {"MinimumLength", 0x20404},
                                                  {"MaximumLength", 0x20405},
                                                  {"MinimumWidth", 0x20407},
                                                  {"MaximumWidth", 0x20408},
                                                  {"Length", 0x20403},
                                                  {"Width", 0x20406},
                                                  {"Height", 0x20409},
                                                  {"FloorThickness", 0x2040A},
                                                  {"CeilingThickness", 0x2040B},
                                                  {"HeightAboveCeiling", 0x2040C},
                                                  {"StyleName", 0x2040E}};
  for (const auto& [name, id] : space) {
    // Stops on an unknown name, since the next line uses the result of the same lookup.
    ASSERT_NE(qorSpaceAutomationClass().find(name), nullptr) << name;
    EXPECT_EQ(qorSpaceAutomationClass().find(name)->id, id) << name;
  }
  // Some names, such as Width and Height, occur in both classes with different numbers, so each
  // class is asked separately.
  const std::pair<const char*, DISPID> boundary[] = {{"Width", 0x20201},
                                                     {"Justification", 0x20202},
                                                     {"ManageSpaces", 0x20203},
                                                     {"Height", 0x20204},
                                                     {"UpperExtension", 0x20205},
                                                     {"LowerExtension", 0x20206},
                                                     {"CeilingCondition", 0x20207},
                                                     {"FloorCondition", 0x20208},
                                                     {"BoundaryType", 0x2020B}};
  for (const auto& [name, id] : boundary) {
    ASSERT_NE(qorSpaceBoundaryAutomationClass().find(name), nullptr) << name;
    EXPECT_EQ(qorSpaceBoundaryAutomationClass().find(name)->id, id) << name;
  }
}

TEST_F(QorDbSpaceTest, ACopiedBoundaryAndItsSpacesReferToEachOther)
{
  const Drawn drawn = drawEverything(mDb);
  KyDbIdMapping mapping;
  // Both objects go into one clone operation; that is what lets their references to each other be
  // carried over to the copies.
  ASSERT_EQ(mDb.deepCloneObjects({drawn.boundary, drawn.space}, mDb.modelSpaceId(), mapping),
            Kymo::eOk);
  // The pair goes in with a null value and comes back with the clone's id; a source that is not in
  // the mapping records a failure.
  const auto cloneOf = [&](KyDbObjectId id) {
    KyDbIdPair pair(id, KyDbObjectId(), false);
    EXPECT_TRUE(mapping.compute(pair));
    return pair.value();
  };
  const KyDbObjectId boundary = cloneOf(drawn.boundary);
  const KyDbObjectId space = cloneOf(drawn.space);
  // Makes sure there is a second boundary; the checks below would also hold if the original came
  // back.
  ASSERT_NE(boundary, drawn.boundary);
  const BoundaryOf copied = dataOf<BoundaryOf>(boundary);
  ASSERT_EQ(copied.data.spaceIds.size(), 1u);
  EXPECT_EQ(copied.data.spaceIds[0], space);
  EXPECT_EQ(copied.data.edges, dataOf<BoundaryOf>(drawn.boundary).data.edges);
  EXPECT_EQ(dataOf<SpaceOf>(space).data.shapeOwnerId, boundary);
  // The original pair must still refer to each other and not to the copies.
  EXPECT_EQ(dataOf<SpaceOf>(drawn.space).data.shapeOwnerId, drawn.boundary);
}

// The outline is edited through the pointer from profile(), which the space does not notice.
// profileChanged is the call that checks the result and puts it in order.
TEST_F(QorDbSpaceTest, AnOutlineScaledInPlaceIsCheckedWhenTheSpaceIsTold)
{
  const KyDbObjectId id = addSpace(mDb, *roomWithHole());
  QorDbSpace* space = nullptr;
  ASSERT_EQ(qorOpenSpace(space, id, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_NE(space->profile(), nullptr);
  ASSERT_EQ(space->profile()->scaleToSize(10000, 4000), Kymo::eOk);
  EXPECT_EQ(space->profileChanged(), Kymo::eOk);
  // Twice as long, the hole too.
  EXPECT_DOUBLE_EQ(space->area(), 38e6);
  EXPECT_DOUBLE_EQ(space->length(), 10000);
  // A ring turned round in place is turned back.
  ASSERT_EQ(space->profile()->ringAt(1)->setOrientation(0), Kymo::eOk);
  EXPECT_EQ(space->profileChanged(), Kymo::eOk);
  EXPECT_TRUE(space->profile()->ringAt(1)->isClockwise());
  EXPECT_DOUBLE_EQ(space->area(), 38e6);
  space->close();
  QorDbSpace empty;
  // With no outline there is nothing to check, which counts as invalid input, and the sizes read
  // as 0.
  EXPECT_EQ(empty.profileChanged(), Kymo::eInvalidInput);
  EXPECT_EQ(empty.area(), 0);
  EXPECT_EQ(empty.length(), 0);
}

TEST_F(QorDbSpaceTest, AUShapedSpaceIsFittedToTheRoomItLiesIn)
{
  const KyDbObjectId boundaryId = addBoundary(mDb, twoRooms());
  // Its centroid lies in its notch, outside it: the space is placed by a
  // point just inside its first edge.
  auto u = std::make_unique<QorGeProfile>();
  // The full block is 3000 x 2000 and the notch 2000 x 1500, which puts the centroid at (2000,
  // 1250), inside the notch that begins at y 1000.
  u->addRing(std::make_unique<QorGeRing>(std::vector<KyGePoint2d>{{500, 500},
                                                                  {3500, 500},
                                                                  {3500, 2500},
                                                                  {3000, 2500},
                                                                  {3000, 1000},
                                                                  {1000, 1000},
                                                                  {1000, 2500},
                                                                  {500, 2500}}));
  const KyDbObjectId space = addSpace(mDb, *u);
  QorDbSpaceBoundary* boundary = nullptr;
  ASSERT_EQ(qorOpenSpaceBoundary(boundary, boundaryId, KyDbOpenMode::eForWrite), Kymo::eOk);
  // Has to come before addSpace, as that call then does the fitting.
  ASSERT_EQ(boundary->setManageContainedSpaces(true), Kymo::eOk);
  ASSERT_EQ(boundary->addSpace(space), Kymo::eOk);
  boundary->close();
  // The whole left room, so the notch is gone after the fitting.
  EXPECT_DOUBLE_EQ(areaOf(space), 4000.0 * 3000.0);
}

TEST_F(QorDbSpaceTest, MergingAnArcedBoundaryBringsItsArcsIntoOurCoordinates)
{
  // A single line, which encloses nothing until the other boundary's arc joins it.
  const KyDbObjectId first = addBoundary(mDb, {edgeLine({-1000, 0}, {1000, 0})});
  auto arced = std::make_unique<QorDbSpaceBoundary>();
  // Drawn in the other boundary's own coordinates, with its middle at x 1000.
  ASSERT_EQ(arced->appendEdge(edgeArc({0, 0}, {1000, 1000}, {2000, 0})), Kymo::eOk);
  // The other boundary stands 1000 to the left of ours.
  ASSERT_EQ(arced->setLocation({-1000, 0, 0}), Kymo::eOk);
  const KyDbObjectId second = append(mDb, std::move(arced));
  QorDbSpaceBoundary* boundary = nullptr;
  ASSERT_EQ(qorOpenSpaceBoundary(boundary, first, KyDbOpenMode::eForWrite), Kymo::eOk);
  ASSERT_EQ(boundary->mergeBoundary(second), Kymo::eOk);
  ASSERT_EQ(boundary->edgeCount(), 2);
  EXPECT_TRUE(boundary->edgeAt(1)->isArc());
  // The point (1000, 1000) moved by -1000 in x gives (0, 1000). Ends moved without the middle
  // point would make another arc.
  EXPECT_TRUE(boundary->edgeAt(1)->throughPoint().isEqualTo({0, 1000}));
  const auto areas = boundary->enclosedAreas();
  boundary->close();
  // The outline and the one region, both the half disc; the arc's ends have to meet the line's for
  // that.
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_NEAR(areas[1]->area(), kHalfDisc, 1e-9 * kHalfDisc);
}

TEST_F(QorDbSpaceTest, EdgesBroughtWithTheNextFreeIdNeverShareOne)
{
  QorDbSpaceBoundary boundary;
  ASSERT_EQ(boundary.appendEdge(edgeLine({0, 0}, {1000, 0})), Kymo::eOk);
  // An edge that kept the id its boundary would have given next, then a new one.
  QorBoundaryEdge kept = edgeLine({1000, 0}, {1000, 1000});
  // The boundary has given out id 1, so 2 is both free and its next one. Keeping it has to move
  // the counter on.
  ASSERT_EQ(kept.setId(2), Kymo::eOk);
  ASSERT_EQ(boundary.appendEdges({kept, edgeLine({1000, 1000}, {0, 1000})}), Kymo::eOk);
  ASSERT_EQ(boundary.edgeCount(), 3);
  // insert reports whether the id was new, which is how a repeated one is found.
  std::set<int> ids;
  for (int i = 0; i < boundary.edgeCount(); ++i) {
    const QorBoundaryEdge& edge = *std::as_const(boundary).edgeAt(i);
    EXPECT_TRUE(ids.insert(edge.id()).second) << "id " << edge.id() << " twice";
    // Compares addresses: the lookup has to end at this very edge and not at another one with the
    // same id.
    EXPECT_EQ(std::as_const(boundary).edgeById(edge.id()), &edge);
  }
  // The data's own check has to agree, as it is what a filed boundary is measured by.
  EXPECT_TRUE(boundary.data().isValid());
}

TEST_F(QorDbSpaceTest, ASpaceIsFittedToItsRoomWhereverItAndTheBoundaryStand)
{
  // The boundary turned a quarter about the world's origin: its left room
  // covers x -3000 .. 0, y 0 .. 4000 of the world.
  auto turned = std::make_unique<QorDbSpaceBoundary>();
  // A quarter turn takes (x, y) to (-y, x), so the left room's far corner (4000, 3000) lands at
  // (-3000, 4000).
  ASSERT_EQ(turned->appendEdges(twoRooms()), Kymo::eOk);
  ASSERT_EQ(turned->setRotation(std::numbers::pi / 2), Kymo::eOk);
  ASSERT_EQ(turned->setManageContainedSpaces(true), Kymo::eOk);
  const KyDbObjectId boundaryId = append(mDb, std::move(turned));
  // A small space whose own origin stands in the middle of that room.
  QorGeProfile small;
  // Drawn round its own origin, so its coordinates alone would not place it in the turned room.
  small.addRing(rectangleRing(-500, -500, 500, 500));
  auto moved = std::make_unique<QorDbSpace>();
  ASSERT_EQ(moved->setProfile(small), Kymo::eOk);
  ASSERT_EQ(moved->setLocation({-1500, 2000, 0}), Kymo::eOk);
  const KyDbObjectId spaceId = append(mDb, std::move(moved));
  QorDbSpaceBoundary* boundary = nullptr;
  ASSERT_EQ(qorOpenSpaceBoundary(boundary, boundaryId, KyDbOpenMode::eForWrite), Kymo::eOk);
  // The fitting has to pass from the boundary's coordinates through the world's into the space's.
  EXPECT_EQ(boundary->addSpace(spaceId), Kymo::eOk);
  boundary->close();
  QorDbSpace* space = nullptr;
  ASSERT_EQ(qorOpenSpace(space, spaceId, KyDbOpenMode::eForRead), Kymo::eOk);
  // The right area shows that a room of this size was taken; the points below show that it lies in
  // the right place.
  EXPECT_DOUBLE_EQ(space->area(), 4000.0 * 3000.0);
  KyGeMatrix3d toSpace;
  // Takes world points into the space's own coordinates, in which its outline is kept.
  space->getInverseEcs(toSpace);
  // The point is passed by value, so transforming it leaves the caller's alone. The const view is
  // needed because the space is open for read, where the other accessor gives null.
  const auto holds = [&](KyGePoint3d world) {
    world.transformBy(toSpace);
    return std::as_const(*space).profile()->classifyPoint({world.x, world.y}) ==
           QorGeProfile::kInside;
  };
  // This point and the next lie 100 in from opposite corners of the room, so an outline that is
  // shifted or turned wrongly would miss one of them.
  EXPECT_TRUE(holds({-2900, 100, 0}));
  EXPECT_TRUE(holds({-100, 3900, 0}));
  // The right room covers y 4000 to 7000 after the turn, and the fitted space must not reach into
  // it.
  EXPECT_FALSE(holds({-1500, 5500, 0})) << "the other room";
  space->close();
}

} // namespace
