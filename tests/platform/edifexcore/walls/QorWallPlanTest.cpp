// QorWallPlanTest.cpp - the cleaned bands of walls at their junctions: a
// table of L, T, X and other junctions checked at face points, priorities,
// the grid of bays, and how little an edit cleans again.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyGeContext.h"
#include "QorDbWall.h"
#include "QorDbWallStyle.h"
#include "QorEdifexStyles.h"
#include "QorEdifexTestDrawing.h"
#include "QorGeProfile.h"
#include "QorSpaces.h"
#include "QorWallPlan.h"
#include "QorWallPlanCache.h"
#include "QorWallPlanRings.h"

namespace {

struct QorWallGiven {
  KyGePoint3d start, end;
  std::optional<KyGePoint3d> through{};
  /// Applied to the new wall before it is added.
  std::function<void(QorDbWall&, KyDbDatabase&)> adjust{};
};

struct JunctionCase {
  const char* name;
  std::vector<QorWallGiven> walls;
  std::vector<KyGePoint2d> covered;
  std::vector<KyGePoint2d> uncovered;
  /// Points an outline passes through, and points no outline passes
  /// through (a joint of equal bands).
  std::vector<KyGePoint2d> edgeAt;
  std::vector<KyGePoint2d> noEdgeAt;
  /// Unjoined walls of other groups, or without cleanups, keep their overlap.
  bool overlaps = false;
};

KyGePoint2d along(double angle, double distance)
{
  return {std::cos(angle) * distance, std::sin(angle) * distance};
}

/// An L of two walls 200 wide ending at the origin, the first along -x,
/// the second at `degrees` from it: just inside and just outside the outer
/// corner, and the joint at the origin.
JunctionCase lCase(const char* name, double degrees)
{
  const double angle = degrees * std::numbers::pi / 180.0;
  const double outward = -angle / 2.0;
  const double corner = 100.0 / std::sin(angle / 2.0);
  return {
      name,
      {{{-3000, 0, 0}, {0, 0, 0}},
       {{0, 0, 0},
        {std::cos(std::numbers::pi - angle) * 3000, std::sin(std::numbers::pi - angle) * 3000, 0}}},
      {along(outward, corner * 0.97), {-2900, 0}, along(std::numbers::pi - angle, 2900)},
      {along(outward, corner * 1.03)},
      {{-500, -100}},
      {{0, 0}, along(outward, corner * 0.5)}};
}

void otherGroup(QorDbWall& wall, KyDbDatabase& db)
{
  QorDictCleanupGroupDef groups(&db);
  ASSERT_TRUE(groups.isValid());
  KyDbObjectId id;
  if (groups.getAt("Other", id) != Kymo::eOk) {
    ASSERT_EQ(groups.setAt("Other", groups.createRecord(), &id), Kymo::eOk);
  }
  ASSERT_EQ(wall.setCleanupGroupDefId(id), Kymo::eOk);
}

/// The first entity of the drawing's model space.
KyDbObjectId firstEntityOf(KyDbDatabase& db)
{
  KyDbOpenGuard<KyDbBlockTableRecord> space(db.modelSpaceId(), KyDbOpenMode::eForRead);
  return space ? space->newIterator().objectId() : KyDbObjectId();
}

/// An L at 90 degrees whose corner stays notched: no join.
JunctionCase unjoined(const char* name, std::function<void(QorDbWall&, KyDbDatabase&)> adjust,
                      const KyGePoint3d& secondStart = {0, 0, 0}, bool overlaps = true)
{
  return {
      name,         {{{-3000, 0, 0}, {0, 0, 0}}, {secondStart, {0, 3000, 0}, std::nullopt, adjust}},
      {{-50, -50}}, {{90, -90}},
      {{0, -50}},   {},
      overlaps};
}

/// The L at 90 degrees with its second wall drawn seen from below: the
/// same bands.
JunctionCase seenFromBelow()
{
  JunctionCase c = lCase("L90SeenFromBelow", 90);
  c.walls[1].adjust = [](QorDbWall& wall, KyDbDatabase&) {
    ASSERT_EQ(wall.setLine({0, 0, 0}, {0, 3000, 0}, -KyGeVector3d::kZAxis), Kymo::eOk);
  };
  return c;
}

const JunctionCase kJunctionCases[] = {
    lCase("L90", 90),
    lCase("L30", 30),
    lCase("L150", 150),
    // Nearly in line: the corners lie on one wall's face, a hair inside the other's.
    lCase("NearlyInLine", 179.5),
    {"T",
     {{{-3000, 0, 0}, {3000, 0, 0}}, {{0, 0, 0}, {0, 3000, 0}}},
     {{0, -90}, {0, 90}, {0, 2900}, {2900, 0}},
     {{0, -110}},
     {{-150, 100}, {-150, -100}},
     {{0, 100}, {50, 100}}},
    seenFromBelow(),
    // The stem's faces meet the face of the wall it runs into.
    {"TAt45",
     {{{-3000, 0, 0}, {3000, 0, 0}}, {{0, 0, 0}, {2000, 2000, 0}}},
     {{150, 150}, {0, 95}, {230, 95}},
     {{300, 105}, {-100, 105}},
     {{500, 100}, {-500, 100}, {300, 158.6}},
     {{100, 100}, {0, 100}}},
    // Where the stem reaches past the end of the wall it meets.
    {"StemNearAnEnd",
     {{{0, 0, 0}, {3000, 0, 0}}, {{50, 0, 0}, {50, 3000, 0}}},
     {{100, 50}, {-20, 50}, {100, 150}},
     {{-20, -50}},
     {{1000, -100}},
     {{100, 100}}},
    // A wall shorter than its mitre: its band is the triangle the mitre leaves.
    {"ShortWallAtAnL",
     {{{-3000, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 100, 0}}},
     {{50, 0}, {-2900, 0}, {90, -90}},
     {{110, 50}, {0, 150}, {-110, 110}},
     {{100, 50}, {-50, 100}},
     {{0, 0}}},
    // Three walls, the two in line of different widths.
    {"ThreeOfTwoWidths",
     {{{-3000, 0, 0},
       {0, 0, 0},
       std::nullopt,
       [](QorDbWall& wall, KyDbDatabase&) { ASSERT_EQ(wall.setWidth(300), Kymo::eOk); }},
      {{3000, 0, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, 3000, 0}}},
     {{0, 0}, {-50, -140}, {50, 90}, {0, 200}},
     {{150, 110}, {-110, 200}},
     {{-500, -150}, {500, -100}},
     {{0, 100}}},
    {"X",
     {{{-3000, 0, 0}, {3000, 0, 0}}, {{0, -3000, 0}, {0, 3000, 0}}},
     {{0, 0}, {90, 90}},
     {{110, 110}},
     {{150, 100}, {100, 150}},
     {{0, 100}, {100, 0}, {0, -100}, {-100, 0}}},
    {"FourAtANode",
     {{{-3000, 0, 0}, {0, 0, 0}},
      {{3000, 0, 0}, {0, 0, 0}},
      {{0, 0, 0}, {0, 3000, 0}},
      {{0, 0, 0}, {0, -3000, 0}}},
     {{0, 0}, {90, 90}, {-90, -90}},
     {{110, 110}},
     {{150, 100}, {-100, -150}},
     {{0, 100}, {100, 0}, {0, -100}, {-100, 0}, {50, 50}}},
    {"ArcToStraight",
     {{{-3000, 0, 0}, {0, 0, 0}},
      {{0, 0, 0},
       {1000, 1000, 0},
       KyGePoint3d(1000 - std::sqrt(0.5) * 1000, std::sqrt(0.5) * 1000, 0)}},
     {{90, -90}},
     {{110, -110}},
     {{-500, -100}},
     {{0, 0}, {50, -50}}},
    {"EndWithinTheRadius",
     {{{-3000, 0, 0}, {0, 0, 0}},
      {{0, 150, 0},
       {0, 3000, 0},
       std::nullopt,
       [](QorDbWall& wall, KyDbDatabase&) {
         ASSERT_EQ(wall.setCleanupRadius(kQorWallStart, 200), Kymo::eOk);
       }}},
     {{90, -90}, {0, 120}},
     {{110, -110}},
     {{-500, -100}},
     {{0, 0}}},
    {"RadiusOverride",
     {{{-3000, 0, 0}, {0, 0, 0}},
      {{0, 150, 0},
       {0, 3000, 0},
       std::nullopt,
       [](QorDbWall& wall, KyDbDatabase&) {
         QorWallComponentOverride reach;
         reach.kind = QorWallComponentOverride::kRadius;
         reach.end = kQorWallStart;
         reach.radius = 200;
         ASSERT_EQ(wall.addOverride(reach), Kymo::eOk);
       }}},
     {{90, -90}},
     {{110, -110}},
     {{-500, -100}},
     {{0, 0}}},
    {"MergedAcrossGroups",
     {{{-3000, 0, 0}, {0, 0, 0}},
      {{0, 0, 0},
       {0, 3000, 0},
       std::nullopt,
       [](QorDbWall& wall, KyDbDatabase& db) {
         otherGroup(wall, db);
         QorWallMergeRecord merge;
         merge.wallId = firstEntityOf(db);
         ASSERT_EQ(wall.addMergeRecord(merge), Kymo::eOk);
       }}},
     {{90, -90}},
     {{110, -110}},
     {{-500, -100}},
     {{0, 0}}},
    unjoined("OtherGroup", otherGroup),
    unjoined("CleanupsOff",
             [](QorDbWall& wall, KyDbDatabase&) {
               ASSERT_EQ(wall.setCleanupsDisabled(true), Kymo::eOk);
             }),
    unjoined(
        "EndPastTheRadius",
        [](QorDbWall& wall, KyDbDatabase&) {
          ASSERT_EQ(wall.setCleanupRadius(kQorWallStart, 50), Kymo::eOk);
        },
        {0, 90, 0}, false),
};

class QorWallPlanTest : public QorEdifexTestDrawing {
protected:
  KyDbObjectId add(const QorWallGiven& given)
  {
    auto wall = std::make_unique<QorDbWall>();
    EXPECT_EQ(wall->setWidth(200), Kymo::eOk);
    EXPECT_EQ(wall->setJustification(QorDbWall::kCentre), Kymo::eOk);
    if (given.through)
      EXPECT_EQ(wall->setArc(given.start, *given.through, given.end, KyGeVector3d::kZAxis),
                Kymo::eOk);
    else
      EXPECT_EQ(wall->setLine(given.start, given.end, KyGeVector3d::kZAxis), Kymo::eOk);
    if (given.adjust)
      given.adjust(*wall, mDb);
    KyDbObjectId id;
    EXPECT_EQ(qorAppendToModelSpace(std::move(wall), id, &mDb), Kymo::eOk);
    mIds.push_back(id);
    return id;
  }
  void snapshot(KyDbObjectId id)
  {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    ASSERT_TRUE(wall);
    mCleanup.setWall(QorWallPlanWall::of(*wall));
  }
  void build(const std::vector<QorWallGiven>& givens)
  {
    for (const QorWallGiven& given : givens)
      snapshot(add(given));
  }
  std::vector<const QorWallPlanCell*> allCells()
  {
    std::vector<const QorWallPlanCell*> cells;
    for (KyDbObjectId id : mIds)
      for (const QorWallPlanCell& cell : mCleanup.cells(id))
        cells.push_back(&cell);
    return cells;
  }
  /// The priority of the band covering the point; none when uncovered.
  std::optional<int> coveredBy(const KyGePoint2d& point)
  {
    for (const QorWallPlanCell* cell : allCells())
      if (cell->region && cell->region->classifyPoint(point) != QorGeProfile::kOutside)
        return cell->priority;
    return std::nullopt;
  }
  bool edgeAt(const KyGePoint2d& point)
  {
    for (const QorWallPlanCell* cell : allCells())
      for (const auto& edge : cell->edges)
        if (edge->distanceTo(point) < 0.5)
          return true;
    return false;
  }
  /// The bands' areas and the area of their union.
  std::pair<double, double> areas()
  {
    double sum = 0.0;
    std::unique_ptr<QorGeProfile> all;
    for (const QorWallPlanCell* cell : allCells()) {
      if (!cell->region)
        continue;
      sum += cell->region->area();
      if (!all) {
        all = std::make_unique<QorGeProfile>();
        all->appendRingCopies(*cell->region);
      } else {
        all = all->unionWith(*cell->region, KyGeContext::gTol);
      }
    }
    return {sum, all ? all->area() : 0.0};
  }

  QorWallCleanup mCleanup;
  std::vector<KyDbObjectId> mIds;
};

class QorWallJunctionTest : public QorWallPlanTest,
                            public testing::WithParamInterface<JunctionCase> {};

std::string shown(const KyGePoint2d& p)
{
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

TEST_P(QorWallJunctionTest, FacePointsShowTheJoin)
{
  const JunctionCase& c = GetParam();
  build(c.walls);
  for (const KyGePoint2d& p : c.covered)
    EXPECT_TRUE(coveredBy(p)) << "uncovered " << shown(p);
  for (const KyGePoint2d& p : c.uncovered)
    EXPECT_FALSE(coveredBy(p)) << "covered " << shown(p);
  for (const KyGePoint2d& p : c.edgeAt)
    EXPECT_TRUE(edgeAt(p)) << "no edge at " << shown(p);
  for (const KyGePoint2d& p : c.noEdgeAt)
    EXPECT_FALSE(edgeAt(p)) << "an edge at " << shown(p);
}

TEST_P(QorWallJunctionTest, JoinedBandsDoNotOverlap)
{
  const JunctionCase& c = GetParam();
  build(c.walls);
  const auto [sum, joined] = areas();
  // Walls that do not clean up together overlap; walls of a group never.
  if (c.overlaps)
    EXPECT_GT(sum, joined + 1.0);
  else
    EXPECT_NEAR(sum, joined, 1e-3 * joined);
}

INSTANTIATE_TEST_SUITE_P(Junctions, QorWallJunctionTest, testing::ValuesIn(kJunctionCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::unique_ptr<QorWallStyleComp> component(std::uint16_t id, double edge, double width,
                                            int priority)
{
  auto made = std::make_unique<QorWallStyleComp>();
  made->setId(id);
  made->setName("Component " + std::to_string(id));
  EXPECT_EQ(made->setEdgeOffset(QorInstanceBasedValue::fixed(edge)), Kymo::eOk);
  EXPECT_EQ(made->setWidth(QorInstanceBasedValue::fixed(width)), Kymo::eOk);
  made->setPriority(priority);
  return made;
}

KyDbObjectId addStyle(KyDbDatabase& db, const char* name,
                      std::vector<std::unique_ptr<QorWallStyleComp>> components)
{
  QorDictWallStyle styles(&db);
  EXPECT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbWallStyle::cast(record.get());
  for (auto& c : components)
    EXPECT_EQ(style->addComponent(std::move(c)), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(styles.setAt(name, std::move(record), &id), Kymo::eOk);
  return id;
}

/// A through wall of brick (priority 800, on the stem's side) and block (300)
/// along the x axis, and a stud stem (500) up the y axis from it, bowed through
/// `through` when given; both on their baselines.
std::vector<QorWallGiven> cavityAndStud(KyDbDatabase& db, std::optional<KyGePoint3d> through)
{
  std::vector<std::unique_ptr<QorWallStyleComp>> cavity;
  cavity.push_back(component(1, 0, 100, 800));
  cavity.push_back(component(2, -100, 100, 300));
  const KyDbObjectId cavityStyle = addStyle(db, "Cavity", std::move(cavity));
  std::vector<std::unique_ptr<QorWallStyleComp>> stud;
  stud.push_back(component(1, -100, 200, 500));
  const KyDbObjectId studStyle = addStyle(db, "Stud", std::move(stud));
  const auto styled = [](KyDbObjectId style) {
    return [style](QorDbWall& wall, KyDbDatabase&) {
      ASSERT_EQ(wall.setStyleId(style), Kymo::eOk);
      ASSERT_EQ(wall.setJustification(QorDbWall::kBaseline), Kymo::eOk);
    };
  };
  return {{{-3000, 0, 0}, {3000, 0, 0}, std::nullopt, styled(cavityStyle)},
          {{0, 0, 0}, {0, 3000, 0}, through, styled(studStyle)}};
}

TEST_F(QorWallPlanTest, AStemRunsThroughAHigherNumberAndStopsAtALowerOnesFace)
{
  build(cavityAndStud(mDb, std::nullopt));
  EXPECT_EQ(coveredBy({0, 50}), 500);
  EXPECT_EQ(coveredBy({0, -50}), 300);
  EXPECT_EQ(coveredBy({-150, 50}), 800);
  // The through wall's outline joins its two bands.
  KyDbOpenGuard<QorDbWall> through(mIds.front(), KyDbOpenMode::eForRead);
  const std::unique_ptr<QorGeProfile> outline = qorWallPlanProfile(*through);
  ASSERT_TRUE(outline);
  EXPECT_EQ(outline->numRings(), 1);
  EXPECT_EQ(outline->classifyPoint({-150, 0}), QorGeProfile::kInside);
  // The stud meets the block's face with a line, and the brick's sides.
  EXPECT_TRUE(edgeAt({50, 0}));
  EXPECT_TRUE(edgeAt({-100, 50}));
  EXPECT_FALSE(edgeAt({50, 100}));
  const auto [sum, joined] = areas();
  EXPECT_NEAR(sum, joined, 1e-3 * joined);
}

TEST_F(QorWallPlanTest, AnArcStemRunsThroughAHigherNumberAndStopsAtALowerOnesFace)
{
  // The stem bows out to +x on a circle round (-2000, 1500): 36.5 off the
  // y axis 50 up.
  build(cavityAndStud(mDb, KyGePoint3d(500, 1500, 0)));
  EXPECT_EQ(coveredBy({40, 50}), 500);
  EXPECT_EQ(coveredBy({40, -50}), 300);
  EXPECT_EQ(coveredBy({-150, 50}), 800);
  EXPECT_EQ(coveredBy({200, 50}), 800);
  const auto [sum, joined] = areas();
  EXPECT_NEAR(sum, joined, 1e-3 * joined);
}

TEST_F(QorWallPlanTest, APriorityOverrideAtAnEndWins)
{
  std::vector<std::unique_ptr<QorWallStyleComp>> one;
  one.push_back(component(4, -100, 200, 500));
  const KyDbObjectId style = addStyle(mDb, "One", std::move(one));
  build({{{-3000, 0, 0},
          {3000, 0, 0},
          std::nullopt,
          [&](QorDbWall& wall, KyDbDatabase&) { ASSERT_EQ(wall.setStyleId(style), Kymo::eOk); }},
         {{0, 0, 0}, {0, 3000, 0}, std::nullopt, [&](QorDbWall& wall, KyDbDatabase&) {
            ASSERT_EQ(wall.setStyleId(style), Kymo::eOk);
            QorWallComponentOverride first;
            first.kind = QorWallComponentOverride::kPriority;
            first.end = kQorWallStart;
            first.componentId = 4;
            first.priority = 100;
            ASSERT_EQ(wall.addOverride(first), Kymo::eOk);
          }}});
  // At its start the stem is first: it runs right through the other wall.
  EXPECT_EQ(coveredBy({0, -50}), 100);
  EXPECT_TRUE(edgeAt({50, -100}));
}

TEST_F(QorWallPlanTest, APriorityOverrideHoldsAtItsOwnEndOnly)
{
  std::vector<std::unique_ptr<QorWallStyleComp>> one;
  one.push_back(component(4, -100, 200, 500));
  const KyDbObjectId style = addStyle(mDb, "One", std::move(one));
  const auto styled = [style](QorDbWall& wall, KyDbDatabase&) {
    ASSERT_EQ(wall.setStyleId(style), Kymo::eOk);
  };
  // A stem between two through walls, put first at its start.
  build({{{-3000, 0, 0}, {3000, 0, 0}, std::nullopt, styled},
         {{-3000, 3000, 0}, {3000, 3000, 0}, std::nullopt, styled},
         {{0, 0, 0}, {0, 3000, 0}, std::nullopt, [&](QorDbWall& wall, KyDbDatabase& db) {
            styled(wall, db);
            QorWallComponentOverride first;
            first.kind = QorWallComponentOverride::kPriority;
            first.end = kQorWallStart;
            first.componentId = 4;
            first.priority = 100;
            ASSERT_EQ(wall.addOverride(first), Kymo::eOk);
          }}});
  // At its start the stem runs through the wall it meets; at its end it
  // keeps the style's number and stops at the other wall's face.
  EXPECT_EQ(coveredBy({0, -50}), 100);
  EXPECT_EQ(coveredBy({0, 3050}), 500);
  EXPECT_EQ(coveredBy({0, 2950}), 500);
  const auto [sum, joined] = areas();
  EXPECT_NEAR(sum, joined, 1e-3 * joined);
}

TEST_F(QorWallPlanTest, AnEndWithinItsRadiusJoinsAcrossAGapWiderThanEitherWall)
{
  // 450 apart, beyond either wall's faces, within the second one's 500.
  build({{{-3000, 0, 0}, {0, 0, 0}},
         {{0, 450, 0}, {0, 3000, 0}, std::nullopt, [](QorDbWall& wall, KyDbDatabase&) {
            ASSERT_EQ(wall.setCleanupRadius(kQorWallStart, 500), Kymo::eOk);
          }}});
  EXPECT_TRUE(mCleanup.endJoins(mIds[0], kQorWallEnd));
  EXPECT_TRUE(mCleanup.endJoins(mIds[1], kQorWallStart));
  // The corner closes and the gap fills, once.
  EXPECT_TRUE(coveredBy({90, -90}));
  EXPECT_TRUE(coveredBy({0, 300}));
  EXPECT_FALSE(coveredBy({110, -110}));
  const auto [sum, joined] = areas();
  EXPECT_NEAR(sum, joined, 1e-3 * joined);
}

TEST_F(QorWallPlanTest, OnlyTheEndsThatMeetAnotherWallJoin)
{
  // An L, and a stem from the middle of its second wall.
  build({{{-3000, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 3000, 0}}, {{0, 1500, 0}, {2000, 1500, 0}}});
  EXPECT_FALSE(mCleanup.endJoins(mIds[0], kQorWallStart));
  EXPECT_TRUE(mCleanup.endJoins(mIds[0], kQorWallEnd));
  EXPECT_TRUE(mCleanup.endJoins(mIds[1], kQorWallStart));
  EXPECT_FALSE(mCleanup.endJoins(mIds[1], kQorWallEnd));
  EXPECT_TRUE(mCleanup.endJoins(mIds[2], kQorWallStart));
  EXPECT_FALSE(mCleanup.endJoins(mIds[2], kQorWallEnd));
  // No end but the two, and no wall the cleanup was not given.
  EXPECT_FALSE(mCleanup.endJoins(mIds[0], 2));
  EXPECT_FALSE(mCleanup.endJoins(mIds[0], -1));
  const KyDbObjectId unseen = add({{0, -5000, 0}, {0, -3000, 0}});
  EXPECT_FALSE(mCleanup.endJoins(unseen, kQorWallStart));
  EXPECT_FALSE(mCleanup.endJoins(KyDbObjectId(), kQorWallStart));
}

TEST_F(QorWallPlanTest, AWallWithoutAGroupJoinsOneGivenTheStandardGroup)
{
  build({{{-3000, 0, 0}, {0, 0, 0}},
         {{0, 0, 0}, {0, 3000, 0}, std::nullopt, [](QorDbWall& wall, KyDbDatabase& db) {
            QorDictCleanupGroupDef groups(&db);
            ASSERT_TRUE(groups.isValid());
            ASSERT_EQ(wall.setCleanupGroupDefId(groups.getStandardRecordId()), Kymo::eOk);
          }}});
  EXPECT_TRUE(mCleanup.endJoins(mIds[0], kQorWallEnd));
  EXPECT_TRUE(coveredBy({90, -90}));
  const auto [sum, joined] = areas();
  EXPECT_NEAR(sum, joined, 1e-3 * joined);
}

TEST_F(QorWallPlanTest, TheComponentsOfTwoWallsOfAStyleMeetOnTheirMitre)
{
  // The seam off the baseline, so that it meets the mitre away from its middle.
  std::vector<std::unique_ptr<QorWallStyleComp>> cavity;
  cavity.push_back(component(1, 50, 50, 800));
  cavity.push_back(component(2, -100, 150, 300));
  const KyDbObjectId style = addStyle(mDb, "Cavity", std::move(cavity));
  const auto styled = [style](QorDbWall& wall, KyDbDatabase&) {
    ASSERT_EQ(wall.setStyleId(style), Kymo::eOk);
    ASSERT_EQ(wall.setJustification(QorDbWall::kBaseline), Kymo::eOk);
  };
  // Anticlockwise round the corner: the brick lies inside.
  build({{{0, -3000, 0}, {0, 0, 0}, std::nullopt, styled},
         {{0, 0, 0}, {-3000, 0, 0}, std::nullopt, styled}});
  // The mitre runs along y = x: below it the first wall, above it the
  // second; the seams (x = -50, y = -50) meet on it.
  EXPECT_EQ(coveredBy({-80, -70}), 800);
  EXPECT_EQ(coveredBy({-70, -80}), 800);
  EXPECT_EQ(coveredBy({-60, -40}), 300);
  EXPECT_EQ(coveredBy({-40, -60}), 300);
  EXPECT_EQ(coveredBy({60, 40}), 300);
  EXPECT_EQ(coveredBy({40, 60}), 300);
  EXPECT_FALSE(coveredBy({-110, -110}));
  EXPECT_TRUE(edgeAt({-50, -500}));
  EXPECT_TRUE(edgeAt({-500, -50}));
  EXPECT_TRUE(edgeAt({-60, -50}));
  EXPECT_FALSE(edgeAt({-75, -75}));
  EXPECT_FALSE(edgeAt({50, 50}));
  const auto [sum, joined] = areas();
  EXPECT_NEAR(sum, joined, 1e-3 * joined);
}

TEST_F(QorWallPlanTest, ABandWithoutWidthHasNoRegion)
{
  const QorWallBaseline base({0, 0, 0}, {1000, 0, 0}, KyGeVector3d::kZAxis);
  QorWallPlanWall wall(KyDbObjectId(), base,
                       {{0, 1, 50.0, 50.0, {0, 0}}, {1, 2, -100.0, 50.0, {0, 0}}});
  QorWallCleanup alone;
  alone.setWall(wall);
  const std::vector<QorWallPlanCell>& cells = alone.cells(wall.id);
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_FALSE(cells[0].region);
  ASSERT_TRUE(cells[1].region);
  EXPECT_NEAR(cells[1].region->area(), 150.0 * 1000, 1e-6);
  EXPECT_EQ(cells[1].edges.size(), 4u);
}

QorWallRing square(double x, double y, double size)
{
  return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

/// An L of three unit squares from the corner, its notch at the top right.
QorWallRing lShape(double x, double y)
{
  return {{x, y}, {x + 2, y}, {x + 2, y + 1}, {x + 1, y + 1}, {x + 1, y + 2}, {x, y + 2}};
}

struct RingOverlapCase {
  const char* name;
  QorWallRing a, b;
  bool overlaps;
};

const RingOverlapCase kRingOverlapCases[] = {
    {"SharingAnEdge", square(0, 0, 1), square(1, 0, 1), false},
    {"SharingACorner", square(0, 0, 1), square(1, 1, 1), false},
    {"Apart", square(0, 0, 1), square(3, 0, 1), false},
    {"Overlapping", square(0, 0, 1), square(0.5, 0.5, 1), true},
    {"ASliverDeep", square(0, 0, 1), square(1 - 1e-9, 0, 1), false},
    {"OneInTheOther", square(0, 0, 3), square(1, 1, 1), true},
    {"InTheNotchOfAnL", lShape(0, 0), square(1, 1, 1), false},
    {"OnAnArmOfAnL", lShape(0, 0), square(1.5, 0.5, 1), true},
    {"SquareFirst", square(1.5, 0.5, 1), lShape(0, 0), true},
    {"TwoLs", lShape(0, 0), lShape(1.5, 1.5), true},
};

class QorWallRingOverlapTest : public testing::TestWithParam<RingOverlapCase> {};

TEST_P(QorWallRingOverlapTest, OnlyASharedAreaCounts)
{
  const RingOverlapCase& c = GetParam();
  EXPECT_EQ(qorWallRingsOverlap(c.a, c.b), c.overlaps);
  EXPECT_EQ(qorWallRingsOverlap(c.b, c.a), c.overlaps);
}

INSTANTIATE_TEST_SUITE_P(Rings, QorWallRingOverlapTest, testing::ValuesIn(kRingOverlapCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The lengths of the shown edges, in order.
std::vector<double> shownLengths(const QorWallRing& ring,
                                 const std::vector<const QorWallRing*>& others)
{
  std::vector<std::shared_ptr<const KyGeCurve2d>> edges;
  qorWallRingShownEdges(ring, others, edges);
  std::vector<double> lengths;
  for (const auto& edge : edges) {
    KyGeInterval interval;
    edge->getInterval(interval);
    lengths.push_back(
        edge->evalPoint(interval.lowerBound()).distanceTo(edge->evalPoint(interval.upperBound())));
  }
  return lengths;
}

TEST(QorWallRingEdgesTest, AnEdgeShowsWhereNoOtherBandCoversIt)
{
  const QorWallRing ring = square(0, 0, 2);
  // Alone, every edge shows whole.
  EXPECT_EQ(shownLengths(ring, {}), (std::vector<double>{2, 2, 2, 2}));
  // A band beside it along half its right edge hides that half.
  const QorWallRing beside = square(2, 1, 1);
  const std::vector<double> half = shownLengths(ring, {&beside});
  ASSERT_EQ(half.size(), 4u);
  EXPECT_NEAR(half[1], 1.0, 1e-9);
  // A band over its middle leaves the two ends of the lower and upper
  // edges, and the side edges whole.
  const QorWallRing across = {{0.5, -1}, {1.5, -1}, {1.5, 3}, {0.5, 3}};
  const std::vector<double> cut = shownLengths(ring, {&across});
  ASSERT_EQ(cut.size(), 6u);
  for (double length : {cut[0], cut[1], cut[3], cut[4]})
    EXPECT_NEAR(length, 0.5, 1e-9);
  EXPECT_NEAR(cut[2], 2.0, 1e-9);
  EXPECT_NEAR(cut[5], 2.0, 1e-9);
  // The same ring over it hides all of it.
  EXPECT_TRUE(shownLengths(ring, {&ring}).empty());
}

/// The k x k bays of 3000 with walls 200 wide, one per bay side.
std::vector<QorWallGiven> bays(int k)
{
  std::vector<QorWallGiven> walls;
  for (int i = 0; i <= k; ++i)
    for (int j = 0; j < k; ++j) {
      walls.push_back({{j * 3000.0, i * 3000.0, 0}, {(j + 1) * 3000.0, i * 3000.0, 0}});
      walls.push_back({{i * 3000.0, j * 3000.0, 0}, {i * 3000.0, (j + 1) * 3000.0, 0}});
    }
  return walls;
}

TEST_F(QorWallPlanTest, TheBandsOfTwoByTwoBaysCoverTheirUnionOnce)
{
  build(bays(2));
  const auto [sum, joined] = areas();
  EXPECT_NEAR(joined, 7.08e6, 1.0);
  EXPECT_NEAR(sum, joined, 1.0);
}

TEST_F(QorWallPlanTest, AnEditCleansOnlyTheWallsNearIt)
{
  build(bays(3));
  for (KyDbObjectId id : mIds)
    mCleanup.cells(id);
  const int first = mCleanup.cleanCount();
  EXPECT_EQ(first, 24);
  // An outer corner wall: its neighbours and theirs, not the whole grid.
  {
    KyDbOpenGuard<QorDbWall> wall(mIds.front(), KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->setWidth(300), Kymo::eOk);
  }
  snapshot(mIds.front());
  for (KyDbObjectId id : mIds)
    mCleanup.cells(id);
  EXPECT_LT(mCleanup.cleanCount() - first, 16);
  EXPECT_GT(mCleanup.cleanCount() - first, 2);
  // The corner wall meets the other corner wall and the next along its row.
  EXPECT_EQ(mCleanup.neighbours(mIds.front()).size(), 3u);
  EXPECT_TRUE(mCleanup.neighbours(KyDbObjectId()).empty());
  // A wall taken out and another put in reuse its place.
  mCleanup.removeWall(mIds.front());
  mCleanup.removeWall(mIds.front());
  EXPECT_FALSE(mCleanup.contains(mIds.front()));
  snapshot(mIds.front());
  EXPECT_TRUE(mCleanup.contains(mIds.front()));
  EXPECT_FALSE(mCleanup.cells(mIds.front()).empty());
}

TEST_F(QorWallPlanTest, AWallWithoutAStyleIsOneBandOfItsWidthOnItsJustification)
{
  auto wall = std::make_unique<QorDbWall>();
  ASSERT_EQ(wall->setWidth(250), Kymo::eOk);
  ASSERT_EQ(wall->setJustification(QorDbWall::kRight), Kymo::eOk);
  const std::vector<QorWallBand> bands = qorWallBands(*wall, nullptr);
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_DOUBLE_EQ(bands[0].right, 0.0);
  EXPECT_DOUBLE_EQ(bands[0].left, 250.0);
  EXPECT_EQ(bands[0].component, -1);
}

/// Whether a band of the drawing's walls covers the point.
bool drawingCovers(KyDbDatabase& db, const std::vector<KyDbObjectId>& ids, const KyGePoint2d& p)
{
  QorWallCleanup* drawing = qorWallCleanupOf(&db);
  for (KyDbObjectId id : ids)
    for (const QorWallPlanCell& cell : drawing->cells(id))
      if (cell.region && cell.region->classifyPoint(p) != QorGeProfile::kOutside)
        return true;
  return false;
}

TEST_F(QorWallPlanTest, MovingAWallCleansItsNeighbourAgainAndUndoRestoresIt)
{
  const KyDbObjectId first = add({{-3000, 0, 0}, {0, 0, 0}});
  const KyDbObjectId second = add({{0, 0, 0}, {0, 3000, 0}});
  const std::vector<KyDbObjectId> both{first, second};
  const KyGePoint2d corner(90, -90);
  ASSERT_TRUE(drawingCovers(mDb, both, corner));
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbWall> wall(second, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->transformBy(KyGeMatrix3d::translation({0, 500, 0})), Kymo::eOk);
  }
  undo->endGroup();
  // Apart, the first wall's end closes straight again: no corner.
  EXPECT_FALSE(drawingCovers(mDb, both, corner));
  EXPECT_TRUE(drawingCovers(mDb, both, {-50, -90}));
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(drawingCovers(mDb, both, corner));
  // Erased, the wall leaves the cleanups; its neighbour's end closes straight.
  {
    KyDbOpenGuard<QorDbWall> wall(second, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->erase(), Kymo::eOk);
  }
  EXPECT_FALSE(qorWallCleanupOf(&mDb)->contains(second));
  EXPECT_FALSE(drawingCovers(mDb, {first}, corner));
}

/// Whether the id is among those queued for drawing again; the queue is emptied.
bool queuedForRedraw(KyDbDatabase& db, KyDbObjectId id)
{
  const KyDbObjectIdArray queued = db.takeRegenQueue();
  return std::find(queued.begin(), queued.end(), id) != queued.end();
}

TEST_F(QorWallPlanTest, TheNeighboursOfAMovedWallAreDrawnAgainAndSoAfterUndo)
{
  const KyDbObjectId first = add({{-3000, 0, 0}, {0, 0, 0}});
  const KyDbObjectId second = add({{0, 0, 0}, {0, 3000, 0}});
  const KyDbObjectId far = add({{20000, 0, 0}, {23000, 0, 0}});
  const std::vector<KyDbObjectId> all{first, second, far};
  const auto draw = [&] {
    drawingCovers(mDb, all, {0, 0});
    mDb.takeRegenQueue();
  };
  draw();
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  {
    KyDbOpenGuard<QorDbWall> wall(second, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->transformBy(KyGeMatrix3d::translation({0, 500, 0})), Kymo::eOk);
  }
  undo->endGroup();
  // The first wall's corner went: it is drawn again; the far wall is not.
  const KyDbObjectIdArray moved = mDb.takeRegenQueue();
  EXPECT_NE(std::find(moved.begin(), moved.end(), first), moved.end());
  EXPECT_EQ(std::find(moved.begin(), moved.end(), far), moved.end());
  draw();
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_TRUE(queuedForRedraw(mDb, first));
  draw();
  // A wall taken away leaves its neighbour's end to close straight.
  {
    KyDbOpenGuard<QorDbWall> wall(second, KyDbOpenMode::eForWrite);
    ASSERT_EQ(wall->erase(), Kymo::eOk);
  }
  EXPECT_TRUE(queuedForRedraw(mDb, first));
}

// A style edited after its walls were drawn: they take its new bands at
// once and are drawn again; a wall of another style stays as it was. The
// walls are centred, so the band widened from 200 to 400 reaches y = 200.
TEST_F(QorWallPlanTest, WallsFollowTheirStyleWhenItChanges)
{
  std::vector<std::unique_ptr<QorWallStyleComp>> one;
  one.push_back(component(1, -100, 200, 500));
  const KyDbObjectId style = addStyle(mDb, "Widened", std::move(one));
  const KyDbObjectId styled =
      add({{0, 0, 0}, {3000, 0, 0}, std::nullopt, [style](QorDbWall& wall, KyDbDatabase&) {
             ASSERT_EQ(wall.setStyleId(style), Kymo::eOk);
           }});
  const KyDbObjectId plain = add({{0, 5000, 0}, {3000, 5000, 0}});
  ASSERT_FALSE(drawingCovers(mDb, {styled}, {1500, 150}));
  mDb.takeRegenQueue();
  {
    KyDbOpenGuard<QorDbWallStyle> opened(style, KyDbOpenMode::eForWrite);
    ASSERT_EQ(opened->componentAt(0)->setWidth(QorInstanceBasedValue::fixed(400)), Kymo::eOk);
  }
  const KyDbObjectIdArray queued = mDb.takeRegenQueue();
  EXPECT_NE(std::find(queued.begin(), queued.end(), styled), queued.end());
  EXPECT_EQ(std::find(queued.begin(), queued.end(), plain), queued.end());
  EXPECT_TRUE(drawingCovers(mDb, {styled}, {1500, 150}));
  EXPECT_TRUE(drawingCovers(mDb, {plain}, {1500, 5050}));
}

TEST_F(QorWallPlanTest, UndoingAWallsAppendTakesItOutOfTheCleanupsAndRedoPutsItBack)
{
  const KyDbObjectId first = add({{-3000, 0, 0}, {0, 0, 0}});
  QorWallCleanup* drawing = qorWallCleanupOf(&mDb);
  KyDbUndoController* undo = mDb.undoController();
  undo->beginGroup();
  const KyDbObjectId second = add({{0, 0, 0}, {0, 3000, 0}});
  undo->endGroup();
  ASSERT_TRUE(drawing->contains(second));
  EXPECT_TRUE(drawingCovers(mDb, {first}, {90, -90}));
  ASSERT_EQ(undo->undo(), Kymo::eOk);
  EXPECT_FALSE(drawing->contains(second));
  EXPECT_FALSE(drawingCovers(mDb, {first}, {90, -90}));
  ASSERT_EQ(undo->redo(), Kymo::eOk);
  EXPECT_TRUE(drawing->contains(second));
  EXPECT_TRUE(drawingCovers(mDb, {first}, {90, -90}));
}

TEST_F(QorWallPlanTest, ThePlanProfileIsTheUnionOfTheCleanedBands)
{
  const KyDbObjectId first = add({{-3000, 0, 0}, {0, 0, 0}});
  add({{0, 0, 0}, {0, 3000, 0}});
  KyDbOpenGuard<QorDbWall> wall(first, KyDbOpenMode::eForRead);
  const std::unique_ptr<QorGeProfile> outline = qorWallPlanProfile(*wall);
  ASSERT_TRUE(outline);
  // The mitre gives the wall as much beyond its end as it takes before it.
  EXPECT_NEAR(outline->area(), 3000.0 * 200, 1.0);
  EXPECT_EQ(outline->classifyPoint({50, -90}), QorGeProfile::kInside);
  EXPECT_EQ(outline->classifyPoint({-50, 90}), QorGeProfile::kOutside);
}

/// Each wall's bands by area, and whether each of the points is covered.
std::vector<double> bandAreas(KyDbDatabase& db, const std::vector<KyDbObjectId>& ids)
{
  std::vector<double> areas;
  QorWallCleanup* drawing = qorWallCleanupOf(&db);
  for (KyDbObjectId id : ids)
    for (const QorWallPlanCell& cell : drawing->cells(KyDbObjectId(db.serial(), id.handle())))
      areas.push_back(cell.region ? cell.region->area() : 0.0);
  return areas;
}

TEST_F(QorWallPlanTest, ADrawingReopenedFromEitherFormatCleansItsWallsAlike)
{
  for (const QorWallGiven& given : bays(2))
    add(given);
  add({{0, 0, 0}, {3000, 3000, 0}, KyGePoint3d(600, 2400, 0)});
  const std::vector<double> written = bandAreas(mDb, mIds);
  for (const char* name : {"bays.qdf", "bays.dxf"}) {
    SCOPED_TRACE(name);
    const std::string file = path(name);
    const bool dxf = file.ends_with(".dxf");
    ASSERT_EQ(dxf ? mDb.dxfOut(file) : mDb.saveAs(file), Kymo::eOk);
    KyDbDatabase read(false);
    ASSERT_EQ(dxf ? read.readDxfFile(file) : read.readQdfFile(file), Kymo::eOk)
        << read.lastFileMessage();
    const std::vector<double> reread = bandAreas(read, mIds);
    ASSERT_EQ(reread.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i)
      EXPECT_NEAR(reread[i], written[i], 1e-6) << i;
  }
}

TEST_F(QorWallPlanTest, AReversedWallMovedByItsShiftAndAnExtendedOneKeepTheirBandsRight)
{
  QorDbWall wall;
  ASSERT_EQ(wall.setLine({0, 0, 0}, {1000, 0, 0}, KyGeVector3d::kZAxis), Kymo::eOk);
  ASSERT_EQ(wall.setWidth(200), Kymo::eOk);
  ASSERT_EQ(wall.setJustification(QorDbWall::kRight), Kymo::eOk);
  const auto covers = [&](const KyGePoint2d& p) {
    const std::unique_ptr<QorGeProfile> outline = qorWallPlanProfile(wall);
    return outline && outline->classifyPoint(p) == QorGeProfile::kInside;
  };
  // Right justified, the wall lies on the left of its baseline.
  EXPECT_TRUE(covers({500, 100}));
  ASSERT_EQ(wall.reverse(), Kymo::eOk);
  EXPECT_TRUE(covers({500, -100}));
  const double shift = qorWallReverseShift(wall.justification(), 200, 0);
  ASSERT_EQ(wall.moveBy(wall.baselineGeometry().leftAt(0) * shift), Kymo::eOk);
  EXPECT_TRUE(covers({500, 100}));
  EXPECT_FALSE(covers({500, -100}));
  ASSERT_EQ(wall.extend(true, {1500, 200, 0}), Kymo::eOk);
  EXPECT_TRUE(covers({1400, 100}));
}

} // namespace
