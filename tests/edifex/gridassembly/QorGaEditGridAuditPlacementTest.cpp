// QorGaEditGridAuditPlacementTest.cpp - where the edit-grid grips of a
// straight curtain wall stand along its columns' division, which way they
// point, how far their drag may go, and what the gridline a bay's grip adds
// is measured from.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "KyRxClass.h"
#include "QorCurtainWallGridParts.h"
#include "QorCurtainWallPlaceGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyGridEditor.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEdifexModuleTest.h"
#include "QorGaComponentSet.h"
#include "QorGaEditGrid.h"
#include "QorGaEditGridGrips.h"
#include "QorGaEditGridRequests.h"
#include "QorGeNestedGridDivision.h"
#include "QorGeProfile.h"
#include "QorGeShapeBuilders.h"
#include "QorGripConstraint.h"
#include "QorGripFactoryGridAssemblyEditGrid.h"
#include "QorGripManager.h"
#include "QorInplaceEditCommands.h"

namespace {

/// The view unit size the grips are asked for with: their offset beside a
/// gridline is twice that.
constexpr double kPlacementUnit = 10.0;

/// A straight standard curtain wall 6000 long in edit-grid mode on a division
/// of its columns (gridlines across the baseline), replaced by the test's own.
class QorGaEditGridAuditPlacementTest : public QorEdifexDocumentTest {
protected:
  // Made once the module's classes are there, so that it knows its entity's class.
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    factory = std::make_unique<QorGripFactoryGridAssemblyEditGridCurtainWallLayout>();
  }
  void TearDown() override
  {
    qorEndInplaceEdits(drawing(), false);
    qorClearEditGridRequests();
    QorEdifexDocumentTest::TearDown();
  }
  KyDbObjectId wallWith(std::unique_ptr<QorGeNestedGridDivision> division, double startOffset,
                        double endOffset)
  {
    runCommand("QorCurtainWallAdd", {"STyle", "Standard", "Height", "3000", "0,0", "6000,0", ""});
    KyDbObjectId id;
    {
      KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(),
                                                KyDbOpenMode::eForRead);
      for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
        if (KyDbOpenGuard<QorDbCurtainWallLayout> wall(it.objectId(), KyDbOpenMode::eForRead); wall)
          id = it.objectId();
    }
    EXPECT_FALSE(id.isNull());
    int edges = 0;
    {
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
      edges = wall->assemblyImp()->edgeCount();
    }
    // The first edge whose division lays out the columns.
    for (int edge = 0; edge < edges && mDivisionId == 0; ++edge) {
      qorGaEnterEditGrid(id, edge);
      std::uint16_t divisionId = 0;
      getGridEditorDivisionId(id, divisionId);
      if (divisionId == 0)
        continue;
      KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
      const QorGeNestedGridDivision* edited = wall->componentSet()->divisionById(divisionId);
      if (edited && !edited->orientation())
        mDivisionId = divisionId;
      else {
        wall.close();
        qorEndInplaceEdits(drawing(), false);
      }
    }
    EXPECT_NE(mDivisionId, 0) << "no division of columns to edit";
    // Its lines cross the baseline like those of the division it replaces.
    division->setMeasuresAlongCurve(false);
    division->setStartOffset(startOffset);
    division->setEndOffset(endOffset);
    division->setId(mDivisionId);
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForWrite);
    QorGaComponentSet* set = wall->componentSet();
    for (int i = 0; i < set->divisionCount(); ++i)
      if (set->divisionAt(i)->id() == mDivisionId) {
        EXPECT_EQ(set->replaceDivisionAt(i, std::move(division)), Kymo::eOk);
        break;
      }
    wall->updateLayout();
    return id;
  }
  QorGripPointArray2 grips(KyDbObjectId id)
  {
    KyDbOpenGuard<KyDbEntity> wall(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 made;
    EXPECT_EQ(factory->createGrips(wall.get(), kPlacementUnit, KyGeVector3d::kYAxis, made),
              Kymo::eOk);
    return made;
  }
  std::vector<double> manualOffsets(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGridAssembly> wall(id, KyDbOpenMode::eForRead);
    const auto* manual =
        QorGeNestedGridDivisionManual::cast(wall->componentSet()->divisionById(mDivisionId));
    std::vector<double> offsets;
    for (int i = 0; manual && i < manual->edgeDefCount(); ++i)
      offsets.push_back(manual->edgeDefAt(i)->offset());
    return offsets;
  }

  std::unique_ptr<QorGripFactoryGridAssemblyEditGridCurtainWallLayout> factory;
  std::uint16_t mDivisionId = 0;
};

std::unique_ptr<QorGeNestedGridDivision> placementDivideBy(std::uint16_t cells)
{
  auto equal = std::make_unique<QorGeNestedGridDivisionDivideBy>();
  equal->setCellCount(cells);
  return equal;
}

struct PlacementEdge {
  double offset;
  int reference;
};

std::unique_ptr<QorGeNestedGridDivision> placementManual(std::vector<PlacementEdge> edges)
{
  auto manual = std::make_unique<QorGeNestedGridDivisionManual>();
  for (const PlacementEdge& e : edges) {
    auto edge = std::make_unique<QorGeNestedGridDivisionManualEdgeDef>();
    edge->setReference(e.reference);
    edge->setOffset(e.offset);
    manual->addEdgeDef(std::move(edge));
  }
  return manual;
}

void expectPlacedAt(const KyGePoint3d& actual, const KyGePoint3d& expected, const char* what)
{
  EXPECT_LT(actual.distanceTo(expected), 1e-6)
      << what << " at " << actual.x << "," << actual.y << "," << actual.z << ", not " << expected.x
      << "," << expected.y << "," << expected.z;
}

// The add-bay grip stands just before the first gridline (or before the end
// gridline when there is none), the remove-bay grip just after it, so that
// the two never sit on each other.
TEST_F(QorGaEditGridAuditPlacementTest, TheBayGripsStandEitherSideOfTheFirstGridline)
{
  const double beside = 2 * kPlacementUnit;
  const struct {
    const char* name;
    std::uint16_t cells;
    std::size_t expectedGrips;
  } cases[] = {
      {"one cell: the add grip before the end gridline", 1, 1},
      {"three cells: add before the first gridline, remove after it", 3, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(placementDivideBy(c.cells), 300, 200);
    const QorGripPointArray2 made = grips(id);
    ASSERT_EQ(made.size(), 2 + c.expectedGrips + 1) << "offsets, bay grips, leave grip";
    const KyGePoint3d start = made[0]->gripPoint(), end = made[1]->gripPoint();
    const KyGeVector3d along = (end - start).normal();
    EXPECT_NEAR(start.distanceTo(end), 6000 - 300 - 200, 1e-6) << "between the offsets";
    if (c.cells == 1) {
      expectPlacedAt(made[2]->gripPoint(), end - along * beside, "add");
    } else {
      const KyGePoint3d first = start + (end - start) / 3.0;
      expectPlacedAt(made[2]->gripPoint(), first - along * beside, "add");
      expectPlacedAt(made[3]->gripPoint(), first + along * beside, "remove");
    }
    qorEndInplaceEdits(drawing(), false);
    mDivisionId = 0;
  }
}

// Each offset grip is kept between the end of the range behind it and the
// boundary gridline of the other end: it can narrow the range up to that
// gridline, and a cursor past either limit leaves it within them.
TEST_F(QorGaEditGridAuditPlacementTest, AnOffsetGripIsKeptBetweenItsEndAndTheOtherBoundary)
{
  const KyDbObjectId id = wallWith(placementDivideBy(3), 300, 200);
  const QorGripPointArray2 made = grips(id);
  ASSERT_GE(made.size(), 2u);
  const KyGePoint3d start = made[0]->gripPoint(), end = made[1]->gripPoint();
  const KyGeVector3d along = (end - start).normal();
  const KyGePoint3d rangeStart = start - along * 300, rangeEnd = end + along * 200;
  const KyGePoint3d halfway = start + (end - start) / 2.0;
  const struct {
    const char* name;
    std::size_t grip;
    KyGePoint3d cursor;
    bool held; // held where the cursor is, else only kept within the limits
  } cases[] = {
      {"start grip halfway", 0, halfway, true},
      {"start grip near the end gridline", 0, end - along * 100, true},
      {"start grip near the range's start", 0, rangeStart + along * 100, true},
      {"start grip past the end gridline", 0, end + along * 1000, false},
      {"start grip out of the range", 0, rangeStart - along * 500, false},
      {"end grip halfway", 1, halfway, true},
      {"end grip near the start gridline", 1, start + along * 100, true},
      {"end grip near the range's end", 1, rangeEnd - along * 100, true},
      {"end grip past the start gridline", 1, start - along * 1000, false},
      {"end grip out of the range", 1, rangeEnd + along * 500, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QorGrip& grip = *made[c.grip];
    ASSERT_TRUE(grip.constraint());
    grip.constraint()->onBeginDrag();
    grip.constraint()->setInputPoint(c.cursor);
    KyGePoint3d held;
    ASSERT_EQ(grip.constraint()->constrainPoint(held), Kymo::eOk);
    if (c.held)
      expectPlacedAt(held, c.cursor, "held");
    const KyGePoint3d& from = c.grip == 0 ? rangeStart : rangeEnd;
    const KyGePoint3d& to = c.grip == 0 ? end : start;
    EXPECT_NEAR(held.distanceTo(from) + held.distanceTo(to), from.distanceTo(to), 1e-6)
        << "within the limits";
  }
}

// A gridline's grips point from where its offset is measured towards it:
// forward for one measured from the start, back for one measured from the end.
TEST_F(QorGaEditGridAuditPlacementTest, AGridlinesGripsPointAwayFromWhereItIsMeasured)
{
  const KyDbObjectId id =
      wallWith(placementManual({{800, QorGeNestedGridDivisionManualEdgeDef::kStart},
                                {900, QorGeNestedGridDivisionManualEdgeDef::kEnd}}),
               300, 200);
  const QorGripPointArray2 made = grips(id);
  // Offsets, two distances, three bays, two removes, the leave grip.
  ASSERT_EQ(made.size(), 10u);
  const KyGePoint3d start = made[0]->gripPoint(), end = made[1]->gripPoint();
  const KyGeVector3d along = (end - start).normal();
  const struct {
    const char* name;
    std::size_t grip;
    KyGePoint3d point;
    bool forward;
  } cases[] = {
      {"distance from the start", 2, start + along * 800, true},
      {"distance from the end", 3, end - along * 900, false},
      {"remove, measured from the start", 7, start + along * 800, true},
      {"remove, measured from the end", 8, end - along * 900, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectPlacedAt(made[c.grip]->gripPoint(), c.point, "gridline grip");
    EXPECT_TRUE(made[c.grip]->xAxis().isCodirectionalTo(c.forward ? along : -along));
  }
}

// A bay's add grip stands in the bay's middle and adds its gridline there,
// measured from the start gridline, whatever the start offset.
TEST_F(QorGaEditGridAuditPlacementTest, ABaysGridlineIsAddedAtItsMiddlePastTheStartOffset)
{
  const KyDbObjectId id =
      wallWith(placementManual({{800, QorGeNestedGridDivisionManualEdgeDef::kStart},
                                {1600, QorGeNestedGridDivisionManualEdgeDef::kStart}}),
               300, 0);
  const QorGripPointArray2 made = grips(id);
  ASSERT_EQ(made.size(), 10u);
  const KyGePoint3d start = made[0]->gripPoint(), end = made[1]->gripPoint();
  const KyGeVector3d along = (end - start).normal();
  const auto* middleBay = QorGripGridAssemblyManualGridAddGridline::cast(made[5].get());
  ASSERT_NE(middleBay, nullptr);
  expectPlacedAt(middleBay->gripPoint(), start + along * 1200, "middle bay's grip");
  EXPECT_DOUBLE_EQ(middleBay->position(), 1200.0);
  made[5]->hotGrip(0);
  EXPECT_EQ(manualOffsets(id), (std::vector<double>{800, 1600, 1200}));
}

// The grip that leaves the mode stands on the middle of a straight wall's
// baseline, lying along the wall and facing down at the user looking at its face.
TEST_F(QorGaEditGridAuditPlacementTest, TheLeaveGripStandsOnTheWallsMiddleAlongIt)
{
  const KyDbObjectId id = wallWith(placementDivideBy(3), 300, 200);
  const QorGripPointArray2 made = grips(id);
  ASSERT_FALSE(made.empty());
  const QorGrip& leave = *made.back();
  ASSERT_EQ(leave.isA(), QorGripCurtainWallLayoutEditGrid::desc());
  expectPlacedAt(leave.gripPoint(), KyGePoint3d(3000, 0, 0), "leave grip");
  EXPECT_TRUE(leave.xAxis().isCodirectionalTo(KyGeVector3d::kXAxis));
  EXPECT_TRUE(leave.yAxis().isCodirectionalTo(KyGeVector3d::kZAxis)) << "up the wall";
  EXPECT_TRUE(leave.direction().isCodirectionalTo(-KyGeVector3d::kZAxis));
}

// The grip settings learn of every grip kind from the factory's list: each
// grip the factory makes, for any kind of division, is of a class it names.
TEST_F(QorGaEditGridAuditPlacementTest, EveryGripMadeIsOfAClassTheFactoryNames)
{
  std::vector<const KyRxClass*> named;
  factory->getGripClasses(named);
  const struct {
    const char* name;
    std::unique_ptr<QorGeNestedGridDivision> (*make)();
  } cases[] = {
      {"equal bays", [] { return placementDivideBy(3); }},
      {"repeated bays",
       []() -> std::unique_ptr<QorGeNestedGridDivision> {
         auto repeat = std::make_unique<QorGeNestedGridDivisionRepeat>();
         repeat->setFixedCellSize(700);
         return repeat;
       }},
      {"manual gridlines",
       [] {
         return placementManual({{800, QorGeNestedGridDivisionManualEdgeDef::kStart}});
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(c.make(), 300, 200);
    for (const auto& grip : grips(id))
      EXPECT_NE(std::find(named.begin(), named.end(), grip->isA()), named.end())
          << grip->isA()->name();
    qorEndInplaceEdits(drawing(), false);
    mDivisionId = 0;
  }
}

// A division of a kind that has no grips of its own here (one offset)
// leaves the wall only the grip that leaves the mode.
TEST_F(QorGaEditGridAuditPlacementTest, ADivisionOfAnotherKindGetsOnlyTheLeaveGrip)
{
  auto single = std::make_unique<QorGeNestedGridDivisionSingleOffset>();
  ASSERT_EQ(single->setOffset(1000), Kymo::eOk);
  const KyDbObjectId id = wallWith(std::move(single), 0, 0);
  const QorGripPointArray2 made = grips(id);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0]->isA(), QorGripCurtainWallLayoutEditGrid::desc());
}

// A window assembly with a shape of its own keeps its division's grips but
// gets no grip that leaves the mode, as a shaped curtain wall does not.
TEST_F(QorGaEditGridAuditPlacementTest, AShapedWindowAssemblyGetsNoLeaveGrip)
{
  QorGripFactoryGridAssemblyEditGridWindowAssembly assemblies;
  const std::string said =
      runCommand("QorDoorWinAssemblyAdd", {"", "1000,-30000", "90", "3000,-30000", "", ""});
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(drawing()->currentSpaceId(), KyDbOpenMode::eForRead);
    for (KyDbIdIterator it = space->newIterator(); !it.done(); it.step())
      if (KyDbOpenGuard<QorDbWindowAssembly> e(it.objectId(), KyDbOpenMode::eForRead); e)
        id = it.objectId();
  }
  ASSERT_FALSE(id.isNull()) << said;
  int edges = 0;
  {
    KyDbOpenGuard<QorDbGridAssembly> object(id, KyDbOpenMode::eForRead);
    edges = object->assemblyImp()->edgeCount();
  }
  std::uint16_t divisionId = 0;
  for (int edge = 0; edge < edges && divisionId == 0; ++edge) {
    qorGaEnterEditGrid(id, edge);
    getGridEditorDivisionId(id, divisionId);
  }
  ASSERT_NE(divisionId, 0) << said;
  const auto made = [&] {
    KyDbOpenGuard<KyDbEntity> object(id, KyDbOpenMode::eForRead);
    QorGripPointArray2 grips;
    EXPECT_EQ(assemblies.createGrips(object.get(), kPlacementUnit, KyGeVector3d::kYAxis, grips),
              Kymo::eOk);
    return grips;
  };
  const QorGripPointArray2 plain = made();
  ASSERT_FALSE(plain.empty());
  ASSERT_EQ(plain.back()->isA(), QorGripWindowAssemblyEditGrid::desc());
  {
    KyDbOpenGuard<QorDbGridAssembly> object(id, KyDbOpenMode::eForWrite);
    auto profile = std::make_unique<QorGeProfile>();
    qorAddRectangleRing(1000, 1000, 0, KyGeVector2d(500, 500), *profile);
    ASSERT_EQ(object->assemblyImp()->setBoundaryProfile(std::move(profile)), Kymo::eOk);
  }
  const QorGripPointArray2 shaped = made();
  ASSERT_FALSE(shaped.empty()) << "the division's grips stay";
  EXPECT_EQ(shaped.front()->isA(), plain.front()->isA());
  for (const auto& grip : shaped)
    EXPECT_NE(grip->isA(), QorGripWindowAssemblyEditGrid::desc());
}

// A grip kind switched off in the grip settings for curtain walls is left
// out of the mode's grips; the others stay, in their order.
TEST_F(QorGaEditGridAuditPlacementTest, AGripKindSwitchedOffIsLeftOutAndTheOthersStay)
{
  const std::string offset = "QorGripGridAssemblyAutoGridStartAndEndOffset";
  const std::string bay = "QorGripGridAssemblyAutoGridAddRemoveBay";
  const std::string leave = "QorGripCurtainWallLayoutEditGrid";
  const struct {
    const char* name;
    const KyRxClass* off;
    std::vector<std::string> expected;
  } cases[] = {
      {"nothing off", nullptr, {offset, offset, bay, bay, leave}},
      {"the offsets off", QorGripGridAssemblyAutoGridStartAndEndOffset::desc(), {bay, bay, leave}},
      {"the bay grips off",
       QorGripGridAssemblyAutoGridAddRemoveBay::desc(),
       {offset, offset, leave}},
      {"the leave grip off", QorGripCurtainWallLayoutEditGrid::desc(), {offset, offset, bay, bay}},
  };
  QorGripManager& settings = *qorGripManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId id = wallWith(placementDivideBy(3), 300, 200);
    if (c.off)
      settings.setGripEnabled(c.off, QorDbCurtainWallLayout::desc(), false, false);
    const QorGripPointArray2 made = grips(id);
    if (c.off)
      settings.setGripEnabled(c.off, QorDbCurtainWallLayout::desc(), true, false);
    std::vector<std::string> names;
    for (const auto& grip : made)
      names.push_back(grip->isA()->name());
    EXPECT_EQ(names, c.expected);
    qorEndInplaceEdits(drawing(), false);
    mDivisionId = 0;
  }
}

} // namespace
