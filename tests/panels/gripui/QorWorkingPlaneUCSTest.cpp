// QorWorkingPlaneUCSTest.cpp - a grip's working plane made the current UCS
// and the UCS of before put back in the viewport it came from.
#include <gtest/gtest.h>

#include "KyDbHostApplicationServices.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyGeMatrix3d.h"
#include "QorGrip.h"
#include "QorPanelsModuleTest.h"
#include "QorWorkingPlaneUCS.h"

namespace {

const KyGeVector3d kUX = KyGeVector3d::kXAxis, kUY = KyGeVector3d::kYAxis,
                   kUZ = KyGeVector3d::kZAxis;

/// The current UCS's origin and X axis.
struct QorUcsSeen {
  KyGePoint3d origin;
  KyGeVector3d x;
};

// Reads the UCS afresh on each call. The Y and Z axes are dropped, since the origin and X axis are
// enough to tell apart the planes used here.
QorUcsSeen currentUcs()
{
  KyGeMatrix3d ucs;
  EXPECT_EQ(kyedGetCurrentUCS(ucs), kKyEdNormal);
  QorUcsSeen seen;
  KyGeVector3d y, z;
  ucs.getCoordSystem(seen.origin, seen.x, y, z);
  return seen;
}

// Z is computed as X cross Y, so the axes are right-handed if X and Y are perpendicular unit
// vectors. It returns void because ASSERT_EQ needs that.
void setUcs(const KyGePoint3d& origin, const KyGeVector3d& x, const KyGeVector3d& y)
{
  KyGeMatrix3d ucs;
  ucs.setCoordSystem(origin, x, y, x.crossProduct(y));
  ASSERT_EQ(kyedSetCurrentUCS(ucs), kKyEdNormal);
}

using QorWorkingPlaneUCSTest = QorPanelsDocumentTest;

// The plane is given by a point and two axes. The point becomes the UCS origin and the first axis
// its X. The drawing starts in the world UCS, which is what the restore must bring back.
TEST_F(QorWorkingPlaneUCSTest, ActivatingMakesThePlaneTheUcsAndRestoringPutsTheOldBack)
{
  QorWorkingPlaneUCS side({1, 2, 3}, kUY, kUZ);
  ASSERT_EQ(side.activate(), Kymo::eOk);
  EXPECT_TRUE(side.isActive());
  EXPECT_EQ(currentUcs().origin, KyGePoint3d(1, 2, 3));
  EXPECT_EQ(currentUcs().x, kUY);
  ASSERT_EQ(side.restore(), Kymo::eOk);
  EXPECT_FALSE(side.isActive());
  EXPECT_EQ(currentUcs().origin, KyGePoint3d::kOrigin);
  EXPECT_EQ(currentUcs().x, kUX);
}

TEST_F(QorWorkingPlaneUCSTest, AUcsParallelAlreadyIsLeftAloneAndTheDrawingStaysFree)
{
  // X cross -Y is -Z, so this plane faces opposite to the world UCS and lies 7 above it. It still
  // counts as parallel: activate() answers eOk, but the plane stays inactive and even the origin
  // is left alone.
  QorWorkingPlaneUCS flipped({0, 0, 7}, kUX, -kUY);
  ASSERT_EQ(flipped.activate(), Kymo::eOk);
  EXPECT_FALSE(flipped.isActive());
  EXPECT_EQ(currentUcs().origin, KyGePoint3d::kOrigin);
  QorWorkingPlaneUCS side({1, 2, 3}, kUY, kUZ);
  ASSERT_EQ(side.activate(), Kymo::eOk);
  EXPECT_TRUE(side.isActive()) << "the parallel plane did not take the drawing";
}

TEST_F(QorWorkingPlaneUCSTest, ASecondPlaneInTheDrawingWaitsForTheFirstToBeRestored)
{
  QorWorkingPlaneUCS first({1, 2, 3}, kUY, kUZ);
  QorWorkingPlaneUCS second({4, 5, 6}, kUZ, kUX);
  ASSERT_EQ(first.activate(), Kymo::eOk);
  // Waiting is not an error: the answer is eOk, so only isActive() tells whether the plane was
  // taken.
  ASSERT_EQ(second.activate(), Kymo::eOk);
  EXPECT_FALSE(second.isActive());
  EXPECT_EQ(currentUcs().origin, KyGePoint3d(1, 2, 3));
  ASSERT_EQ(first.restore(), Kymo::eOk);
  ASSERT_EQ(second.activate(), Kymo::eOk);
  EXPECT_TRUE(second.isActive());
  EXPECT_EQ(currentUcs().origin, KyGePoint3d(4, 5, 6));
}

TEST_F(QorWorkingPlaneUCSTest, ActivatingTwiceDoesNothingTheSecondTime)
{
  QorWorkingPlaneUCS side({1, 2, 3}, kUY, kUZ);
  ASSERT_EQ(side.activate(), Kymo::eOk);
  // The UCS is moved by hand between the two calls. A second activation that did its work would
  // either set the plane again or remember 8, 8, 8 as the UCS to go back to.
  setUcs({8, 8, 8}, kUY, kUZ);
  ASSERT_EQ(side.activate(), Kymo::eOk);
  EXPECT_EQ(currentUcs().origin, KyGePoint3d(8, 8, 8));
  ASSERT_EQ(side.restore(), Kymo::eOk);
  EXPECT_EQ(currentUcs().origin, KyGePoint3d::kOrigin) << "the UCS from before the first";
}

TEST_F(QorWorkingPlaneUCSTest, RestoringAfterAViewportChangeRestoresWhereTheUcsWasRead)
{
  // The rest of the test depends on viewport 2 being current at the start, as that is where the
  // old UCS is read.
  ASSERT_EQ(kyedGetCurrentViewportNumber(), 2);
  QorWorkingPlaneUCS side({1, 2, 3}, kUY, kUZ);
  ASSERT_EQ(side.activate(), Kymo::eOk);
  ASSERT_EQ(kyedSetCurrentViewportNumber(3), kKyEdNormal);
  // Gives viewport 3 a UCS of its own, so a restore into the wrong viewport would overwrite 9, 9,
  // 9 and be noticed.
  setUcs({9, 9, 9}, kUX, kUY);
  ASSERT_EQ(side.restore(), Kymo::eOk);
  EXPECT_EQ(kyedGetCurrentViewportNumber(), 3) << "the user's viewport stays current";
  EXPECT_EQ(currentUcs().origin, KyGePoint3d(9, 9, 9));
  ASSERT_EQ(kyedSetCurrentViewportNumber(2), kKyEdNormal);
  EXPECT_EQ(currentUcs().origin, KyGePoint3d::kOrigin);
  EXPECT_EQ(currentUcs().x, kUX);
}

TEST_F(QorWorkingPlaneUCSTest, APlaneGoingWhileActiveLeavesThePreviousUcs)
{
  {
    // The inner scope ends the plane's life without a call to restore(), so its destructor has to
    // put the UCS back and free the drawing for the next plane.
    QorWorkingPlaneUCS side({1, 2, 3}, kUY, kUZ);
    ASSERT_EQ(side.activate(), Kymo::eOk);
  }
  EXPECT_EQ(currentUcs().origin, KyGePoint3d::kOrigin);
  QorWorkingPlaneUCS next({1, 2, 3}, kUY, kUZ);
  ASSERT_EQ(next.activate(), Kymo::eOk);
  EXPECT_TRUE(next.isActive()) << "the drawing was let go";
}

TEST_F(QorWorkingPlaneUCSTest, WithoutAWorkingDrawingNothingHappens)
{
  KyDbDatabase* working = hostApplicationServices()->workingDatabase();
  hostApplicationServices()->setWorkingDatabase(nullptr);
  QorWorkingPlaneUCS side({1, 2, 3}, kUY, kUZ);
  EXPECT_EQ(side.activate(), Kymo::eOk);
  EXPECT_FALSE(side.isActive());
  // Put back for the tests and the tear-down that follow. The checks above are not fatal, so a
  // failure among them still reaches this line.
  hostApplicationServices()->setWorkingDatabase(working);
}

// Needs no drawing, so it is a plain TEST. The normal is the reverse of the direction given: +Z
// yields -Z and -Z yields +Z. A null grip, or one without a point, yields no plane.
TEST(QorWorkingPlaneUCS, AGripPlaneFacesAwayFromTheDirection)
{
  QorGrip grip;
  EXPECT_EQ(QorWorkingPlaneUCS::createForGrip(&grip, kUZ), nullptr) << "no base point yet";
  EXPECT_EQ(QorWorkingPlaneUCS::createForGrip(nullptr, kUZ), nullptr);
  grip.setGripPoint({1, 1, 0});
  auto along = QorWorkingPlaneUCS::createForGrip(&grip, kUZ);
  ASSERT_TRUE(along);
  EXPECT_EQ(along->plane().normal(), -kUZ);
  EXPECT_EQ(along->plane().pointOnPlane(), KyGePoint3d(1, 1, 0));
  auto against = QorWorkingPlaneUCS::createForGrip(&grip, -kUZ);
  EXPECT_EQ(against->plane().normal(), kUZ);
}

} // namespace
