// QorWallReverseTest.cpp - "QorWallReverse" turns a wall end for end and
// shifts it so that its faces stay where they were, whatever its justification
// or style; "QorWallProps" hands the selected walls to the palette.
#include <algorithm>

#include "KyDbLine.h"
#include "KyEdSelection.h"
#include "QorDbAnchorOpeningBaseToWall.h"
#include "QorDbOpenings.h"
#include "QorDbWallStyle.h"
#include "QorEdifexModuleTest.h"
#include "QorEdifexStyles.h"
#include "QorWallGeometry.h"
#include "QorWallReverse.h"

namespace {

// Checks that reversing a wall swaps its ends while its two faces stay in place, for each
// justification in the table. The face helpers reopen the wall by id and work the faces out from
// its present baseline, so a run before the command and one after it can be compared directly. The
// parameterized suites do this for straight, styled and curved walls. Single tests then cover an
// arc too tight to shift, a cancelled selection, a locked layer, the hand-over to the palette and
// an opening anchored to the wall.
struct ReverseCase {
  const char* name;
  int justification;
};
// Each row becomes one test in each of the three parameterized suites, so a justification added
// here is tried on straight, styled and curved walls alike.
const ReverseCase kReverseCases[] = {
    {"Left", 0},
    {"Centre", 1},
    {"Right", 2},
    {"Baseline", 3},
};

/// Where the two faces of a straight wall cross the Y axis, lower first.
std::pair<double, double> faceLines(KyDbObjectId id)
{
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  // The style may be null, for a wall without one. The offsets are still asked for then, and only
  // a style that was really opened is closed again.
  QorDbWallStyle* style = wall->openStyle();
  const QorWallFaceOffsets faces = wall->getFaceOffsets(style);
  if (style)
    wall->closeStyle(style);
  // The wall's left, from its baseline as it is now.
  const double y = wall->startPoint().y;
  // The offsets count towards the wall's left, which is +Y for a wall drawn along +X and -Y once
  // it is turned. With offsets of -150 and 150 at y 1000, the faces come out at 850 and 1150 in
  // either direction.
  const double along = wall->baselineGeometry().leftAt(0.0).y;
  const double a = y + faces.first * along, b = y + faces.second * along;
  // Sorted, because a turned wall swaps which of its faces is on the left; unsorted pairs would
  // differ even with both faces in place.
  return {std::min(a, b), std::max(a, b)};
}

// Combines the fixture that supplies the drawing with the justification to try, so each case
// starts from a drawing of its own.
class QorWallReverseFaces : public QorEdifexDocumentTest,
                            public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(QorWallReverseFaces, TheFacesStayWhereTheyWere)
{
  auto made = std::make_unique<QorDbWall>();
  // Comes before the geometry and the width, so that the defaults cannot replace values the test
  // sets itself.
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(
      made->setLine(KyGePoint3d(0, 1000, 0), KyGePoint3d(5000, 1000, 0), KyGeVector3d::kZAxis),
      Kymo::eOk);
  ASSERT_EQ(made->setWidth(300.0), Kymo::eOk);
  ASSERT_EQ(made->setJustification(GetParam().justification), Kymo::eOk);
  const KyDbObjectId id = add(std::move(made));
  const auto before = faceLines(id);
  // Without this check a wall of no width would pass: its two faces would fall on one line and
  // could match again by accident.
  ASSERT_GT(before.second - before.first, 299.0) << "the wall has its width across";
  runCommand("QorWallReverse", {"all", ""});
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  // The ends are checked as well as the faces, since a command that did nothing at all would also
  // leave the faces where they were.
  EXPECT_NEAR(wall->startPoint().x, 5000.0, 1e-9) << "turned end for end";
  EXPECT_NEAR(wall->endPoint().x, 0.0, 1e-9);
  // The wall is given up here, before faceLines opens it again by its id.
  wall.close();
  const auto after = faceLines(id);
  EXPECT_NEAR(after.first, before.first, 1e-9);
  EXPECT_NEAR(after.second, before.second, 1e-9);
}
// The row's name becomes the end of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, QorWallReverseFaces, ::testing::ValuesIn(kReverseCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// A wall style of one band 190 wide from 40 right of the baseline: its
/// faces are the style's, whatever width the wall was given.
KyDbObjectId addOffsetBandStyle(KyDbDatabase* drawing)
{
  QorDictWallStyle styles(drawing);
  // EXPECT is used throughout this function because googletest's ASSERT macros return without a
  // value, which a function returning an id cannot do.
  EXPECT_TRUE(styles.isValid());
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto band = std::make_unique<QorWallStyleComp>();
  band->setId(1);
  band->setName("Block");
  EXPECT_EQ(band->setWidth(QorInstanceBasedValue::fixed(190)), Kymo::eOk);
  // The sign gives the side: negative is to the right of the baseline, which makes the band
  // lopsided. A reverse that simply assumed faces at equal distances on both sides would move it.
  EXPECT_EQ(band->setEdgeOffset(QorInstanceBasedValue::fixed(-40)), Kymo::eOk);
  // The component goes in while the record is still held here; setAt below takes the record over
  // and fills in the id that the walls refer to.
  EXPECT_EQ(QorDbWallStyle::cast(record.get())->addComponent(std::move(band)), Kymo::eOk);
  KyDbObjectId id;
  EXPECT_EQ(styles.setAt("Block", std::move(record), &id), Kymo::eOk);
  return id;
}

class QorWallReverseStyledFaces : public QorEdifexDocumentTest,
                                  public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(QorWallReverseStyledFaces, TheStylesFacesStayWhereTheyWere)
{
  const KyDbObjectId style = addOffsetBandStyle(drawing());
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  ASSERT_EQ(
      made->setLine(KyGePoint3d(0, 1000, 0), KyGePoint3d(5000, 1000, 0), KyGeVector3d::kZAxis),
      Kymo::eOk);
  // Differs from the band's 190 on purpose, so that a face distance taken from the wall's own
  // width would show up.
  ASSERT_EQ(made->setWidth(300.0), Kymo::eOk);
  ASSERT_EQ(made->setStyleId(style), Kymo::eOk);
  ASSERT_EQ(made->setJustification(GetParam().justification), Kymo::eOk);
  const KyDbObjectId id = add(std::move(made));
  const auto before = faceLines(id);
  // Proves that the style decides the faces before anything is turned: 190 across, not the 300 set
  // on the wall.
  ASSERT_NEAR(before.second - before.first, 190.0, 1e-9) << "the style's band across";
  runCommand("QorWallReverse", {"all", ""});
  const auto after = faceLines(id);
  EXPECT_NEAR(after.first, before.first, 1e-9);
  EXPECT_NEAR(after.second, before.second, 1e-9);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallReverseStyledFaces, ::testing::ValuesIn(kReverseCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// How far the two faces of a curved wall lie from its centre, nearer first.
std::pair<double, double> faceRadii(KyDbObjectId id)
{
  // Measures at the middle of the arc, a point that both directions of travel share, so the start
  // and end having changed places does not matter.
  KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
  QorDbWallStyle* style = wall->openStyle();
  const QorWallFaceOffsets faces = wall->getFaceOffsets(style);
  if (style)
    wall->closeStyle(style);
  const QorWallBaseline baseline = wall->baselineGeometry();
  const double half = baseline.length() / 2.0;
  const KyGePoint3d middle = baseline.pointAt(half);
  const KyGeVector3d left = baseline.leftAt(half);
  // Steps from the baseline along its left and takes the distance to the centre. The arc used
  // below has radius 2500, so offsets of -150 and 150 give 2350 and 2650. After the turn the left
  // points inwards instead of outwards, and the sorted pair is the same.
  const double a = (middle + left * faces.first - baseline.centre()).length();
  const double b = (middle + left * faces.second - baseline.centre()).length();
  return {std::min(a, b), std::max(a, b)};
}

class QorWallReverseCurvedFaces : public QorEdifexDocumentTest,
                                  public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(QorWallReverseCurvedFaces, TheFacesKeepTheirRadii)
{
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  // Through these three points the centre is (2000, -1500) and the radius 2500, far more than the
  // width, so no justification can push the baseline past the centre.
  ASSERT_EQ(made->setArc(KyGePoint3d(0, 0, 0), KyGePoint3d(2000, 1000, 0), KyGePoint3d(4000, 0, 0),
                         KyGeVector3d::kZAxis),
            Kymo::eOk);
  ASSERT_EQ(made->setWidth(300.0), Kymo::eOk);
  ASSERT_EQ(made->setJustification(GetParam().justification), Kymo::eOk);
  const KyDbObjectId id = add(std::move(made));
  const auto before = faceRadii(id);
  runCommand("QorWallReverse", {"all", ""});
  const auto after = faceRadii(id);
  EXPECT_NEAR(after.first, before.first, 1e-6);
  EXPECT_NEAR(after.second, before.second, 1e-6);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorWallReverseCurvedFaces, ::testing::ValuesIn(kReverseCases),
                         [](const auto& info) { return std::string(info.param.name); });

using QorWallReverseTest = QorEdifexDocumentTest;

TEST_F(QorWallReverseTest, ACurvedWallThatWouldFoldThroughItsCentreKeepsItsRadius)
{
  // Radius 100, 300 wide: shifted to keep its faces, one justification
  // would bring the baseline through the centre; that wall only turns.
  KyDbObjectIdArray ids;
  // Left and right put the baseline on opposite faces, so keeping the faces takes a shift of the
  // full 300 outwards for one and inwards for the other: 100 + 300 = 400, but 100 - 300 = -200,
  // which is no radius.
  for (int justification : {0, 2}) {
    auto made = std::make_unique<QorDbWall>();
    made->setDatabaseDefaults(drawing());
    ASSERT_EQ(made->setArc(KyGePoint3d(0, 0, 0), KyGePoint3d(100, 100, 0), KyGePoint3d(200, 0, 0),
                           KyGeVector3d::kZAxis),
              Kymo::eOk);
    ASSERT_EQ(made->setWidth(300.0), Kymo::eOk);
    ASSERT_EQ(made->setJustification(justification), Kymo::eOk);
    ids.push_back(add(std::move(made)));
  }
  runCommand("QorWallReverse", {"all", ""});
  std::vector<double> radii;
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<QorDbWall> wall(id, KyDbOpenMode::eForRead);
    const double radius = wall->baselineGeometry().radius();
    // The half circle is centred on x 100 and ran from its left end to its right. Turned, it
    // starts at the right end: at 200 with the radius kept, at 500 with the radius 400.
    EXPECT_NEAR(wall->startPoint().x, 100.0 + radius, 1e-6) << "turned: it starts where it ended";
    radii.push_back(radius);
  }
  // Sorting leaves open which of the two justifications kept its radius; the test asks only that
  // one did and that the other moved out.
  std::sort(radii.begin(), radii.end());
  EXPECT_NEAR(radii[0], 100.0, 1e-6) << "kept";
  EXPECT_NEAR(radii[1], 400.0, 1e-6) << "moved out by the width";
}

TEST_F(QorWallReverseTest, ACancelledSelectionChangesNothing)
{
  auto made = std::make_unique<QorDbWall>();
  made->setDatabaseDefaults(drawing());
  made->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0), KyGeVector3d::kZAxis);
  add(std::move(made));
  const std::string before = dxf();
  // No answers at all, so the command gets no selection. The whole drawing is compared as text,
  // which would also show a change to something other than the wall.
  runCommand("QorWallReverse", {});
  EXPECT_EQ(dxf(), before);
}

TEST_F(QorWallReverseTest, AWallOnALockedLayerIsLeftAndTheOthersStillTurn)
{
  addLockedLayer();
  KyDbObjectIdArray ids;
  for (bool locked : {true, false}) {
    auto made = std::make_unique<QorDbWall>();
    made->setDatabaseDefaults(drawing());
    made->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0), KyGeVector3d::kZAxis);
    ids.push_back(add(std::move(made)));
    if (locked) {
      // The wall goes onto the locked layer only after it has been added. The guard is a
      // temporary, so the wall is closed again before the command runs.
      ASSERT_EQ(KyDbOpenGuard<QorDbWall>(ids.back(), KyDbOpenMode::eForWrite)->setLayer("Locked"),
                Kymo::eOk);
    }
  }
  // The locked one comes first: the one after it is reversed all the same.
  const std::string said = runCommand("QorWallReverse", {"all", ""});
  KyDbOpenGuard<QorDbWall> kept(ids[0], KyDbOpenMode::eForRead);
  EXPECT_NEAR(kept->startPoint().x, 0.0, 1e-9) << said;
  KyDbOpenGuard<QorDbWall> turned(ids[1], KyDbOpenMode::eForRead);
  EXPECT_NEAR(turned->startPoint().x, 5000.0, 1e-9) << said;
}

TEST_F(QorWallReverseTest, PropertiesHandTheSelectedWallsToThePalette)
{
  KyDbObjectIdArray ids;
  for (double y : {0.0, 1000.0}) {
    auto made = std::make_unique<QorDbWall>();
    made->setDatabaseDefaults(drawing());
    made->setLine(KyGePoint3d(0, y, 0), KyGePoint3d(5000, y, 0), KyGeVector3d::kZAxis);
    ids.push_back(add(std::move(made)));
  }
  // "all" picks this line too, so the command itself has to drop it from what it hands over.
  add(std::make_unique<KyDbLine>(KyGePoint3d(0, 2000, 0), KyGePoint3d(5000, 2000, 0)));
  const std::string said = runCommand("QorWallProps", {"all", ""});
  std::vector<KyDbObjectId> shown;
  kyedGetCurrentSelectionSet(shown);
  EXPECT_EQ(shown, (std::vector<KyDbObjectId>{ids[0], ids[1]})) << "the walls only: " << said;
  const std::string cancelled = runCommand("QorWallProps", {});
  kyedGetCurrentSelectionSet(shown);
  // The two walls from the first run are still the current selection; a cancelled run neither
  // clears nor replaces it.
  EXPECT_EQ(shown.size(), 2u) << "nothing handed over: " << cancelled;
}

/// A centred wall along X from 0 to 5000, which a reverse leaves in place,
/// with an opening anchored 1000 from its start.
class QorWallReverseAnchors : public QorEdifexDocumentTest {
protected:
  void SetUp() override
  {
    QorEdifexDocumentTest::SetUp();
    auto made = std::make_unique<QorDbWall>();
    made->setDatabaseDefaults(drawing());
    made->setLine(KyGePoint3d(0, 0, 0), KyGePoint3d(5000, 0, 0), KyGeVector3d::kZAxis);
    // Centred, so the reverse needs no sideways shift and the opening's place depends on its
    // anchor alone.
    made->setJustification(1);
    mWall = add(std::move(made));
    auto opening = std::make_unique<QorDbOpening>();
    opening->setWidth(800.0);
    mOpening = add(std::move(opening));
    auto anchor = std::make_unique<QorDbAnchorOpeningBaseToWall>();
    // The anchor refers to the wall by id, which is why the wall has to be in the drawing first.
    ASSERT_EQ(anchor->setCurve(mWall), Kymo::eOk);
    anchor->xAnchor().setOffset(1000.0);
    KyDbOpenGuard<QorDbGeo> geo(mOpening, KyDbOpenMode::eForWrite);
    ASSERT_EQ(geo->setAnchor(std::move(anchor)), Kymo::eOk);
    // Brings the opening's position in line with the new anchor, so that the location read before
    // the reverse is already the anchored one.
    geo->updateEcs(true);
  }
  KyGePoint3d location(KyDbObjectId id) const
  {
    KyDbOpenGuard<QorDbGeo> geo(id, KyDbOpenMode::eForRead);
    return geo->location();
  }
  bool flippedAlong() const
  {
    KyDbOpenGuard<QorDbGeo> geo(mOpening, KyDbOpenMode::eForRead);
    auto* anchor = QorDbAnchorEntToCurve::cast(geo->openAnchor());
    // No anchor, or one of another kind, reads as not flipped. The answer is copied before
    // closeAnchor, after which the anchor must not be used.
    const bool flipped = anchor && anchor->flipX();
    geo->closeAnchor();
    return flipped;
  }
  KyDbObjectId mWall;
  KyDbObjectId mOpening;
};

TEST_F(QorWallReverseAnchors, AnOpeningInTheWallStaysWhereItWasFacingTheOtherWay)
{
  // On a wall 5000 long, a point 1000 from the old start is 4000 from the new one. An offset left
  // at 1000 would carry the opening to the other end.
  const KyGePoint3d before = location(mOpening);
  // Makes sure the flip seen afterwards comes from the command and was not there from the
  // beginning.
  ASSERT_FALSE(flippedAlong());
  runCommand("QorWallReverse", {"all", ""});
  // Its anchor now measures from the wall's new start, the other end.
  EXPECT_TRUE(location(mOpening).isEqualTo(before)) << location(mOpening).x;
  EXPECT_TRUE(flippedAlong());
  KyDbOpenGuard<QorDbWall> wall(mWall, KyDbOpenMode::eForRead);
  EXPECT_NEAR(wall->startPoint().x, 5000.0, 1e-9);
}

TEST_F(QorWallReverseAnchors, TheWallIsOpenForWriteAgainAfterTheReverse)
{
  // A plain pointer instead of a guard, because qorReverseWall is handed the open wall itself and
  // the test looks at the same pointer afterwards.
  QorDbWall* wall = nullptr;
  ASSERT_EQ(kyDbOpenObject(wall, mWall, KyDbOpenMode::eForWrite), Kymo::eOk);
  EXPECT_EQ(qorReverseWall(wall), Kymo::eOk);
  ASSERT_NE(wall, nullptr);
  // A caller may go on changing the wall after the call, and still has to close it, as is done
  // below.
  EXPECT_TRUE(wall->isWriteEnabled());
  EXPECT_NEAR(wall->startPoint().x, 5000.0, 1e-9);
  wall->close();
  // The opening follows on a direct call too, so updating the anchors does not depend on the
  // command.
  EXPECT_TRUE(flippedAlong());
}

} // namespace
