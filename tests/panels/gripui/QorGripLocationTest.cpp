// QorGripLocationTest.cpp - the location grip on a placed object, and the
// constraint badge while the panel module is loaded.
#include <gtest/gtest.h>

#include <cstring>

#include "KyEdUi.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorDbGeo.h"
#include "QorGripConstraints.h"
#include "QorGripLocation.h"
#include "QorGripManager.h"
#include "QorPanelsModuleTest.h"
#include "QorStreamKymo.h"

namespace {

// Exercises a location grip on a placed object, and the cursor badge that a ray constraint puts
// up. The location tests build a grip directly and read back either the object's location or the
// grip's own point and axes. The badge tests share a fixture that turns cursor bitmaps on, and
// each of them draws the ray at a chosen raw point before looking at the badge.
constexpr double kHalfPi = 1.57079632679489661923;

using QorGripLocationTest = QorPanelsDocumentTest;

TEST_F(QorGripLocationTest, ADragMovesTheObjectByItsOffset)
{
  QorDbGeo geo;
  ASSERT_EQ(geo.setLocation({1, 2, 3}), Kymo::eOk);
  QorGripLocation grip(nullptr, &geo);
  EXPECT_EQ(grip.applyGripMove(&geo, {4, -2, 1}), Kymo::eOk);
  EXPECT_EQ(geo.location(), KyGePoint3d(5, 0, 4));
}

TEST_F(QorGripLocationTest, ADragEndingWhereItBeganLeavesTheObjectAlone)
{
  QorDbGeo geo;
  ASSERT_EQ(geo.setLocation({1, 2, 3}), Kymo::eOk);
  QorGripLocation grip(nullptr, &geo);
  // In doubles 1 + 1e-12 differs from 1.0, so the exact comparison below catches a grip that adds
  // the offset instead of treating it as no move.
  EXPECT_EQ(grip.applyGripMove(&geo, {1e-12, 0, 0}), Kymo::eOk);
  EXPECT_EQ(geo.location().x, 1.0) << "not even moved by the tiny offset";
}

TEST_F(QorGripLocationTest, PlacedOnARotatedObjectTheGripShowsItsAxes)
{
  QorDbGeo geo;
  ASSERT_EQ(geo.setLocation({7, 8, 0}), Kymo::eOk);
  ASSERT_EQ(geo.setRotation(kHalfPi), Kymo::eOk);
  QorGripLocation grip(nullptr, &geo);
  grip.placeAtEntity(&geo);
  EXPECT_TRUE(grip.hasGripPoint());
  EXPECT_EQ(grip.gripPoint(), KyGePoint3d(7, 8, 0));
  EXPECT_EQ(grip.xAxis(), KyGeVector3d::kYAxis);
  EXPECT_EQ(grip.yAxis(), -KyGeVector3d::kXAxis);
}

TEST_F(QorGripLocationTest, NoObjectPlacesNothing)
{
  QorGripLocation grip(nullptr, nullptr);
  grip.placeAtEntity(nullptr);
  EXPECT_FALSE(grip.hasGripPoint());
}

TEST_F(QorGripLocationTest, TheTooltipIsOneTextForEveryCall)
{
  QorGripLocation grip(nullptr, nullptr);
  const char* first = grip.toolTip(nullptr);
  // Compares the two pointers, not the characters, so a text built anew for each call would fail.
  EXPECT_EQ(grip.toolTip(nullptr), first);
  EXPECT_GT(std::strlen(first), 0u);
}

/// Draws nowhere: only the badge is looked at.
class QorGripBadgeStream : public QorStreamKymo {
public:
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
};

/// The ray's badge while the grip manager's cursor bitmaps are on.
class QorGripBadgeTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    QorCoreServices::instance()->gripManager()->setUseCursorBitmaps(true);
    // Away from the ray's origin, so the badge can only come from where the grip is dragged, not
    // from where it starts.
    mGrip.setGripPoint({3, 0, 0});
  }
  void TearDown() override
  {
    // The supplemental bitmap lives outside the fixture; without this a badge left up by one test
    // would still be there in the next.
    kyedSetSupplementalCursorBitmap(nullptr);
    QorPanelsDocumentTest::TearDown();
  }
  // Plays one step of a drag. The constrained point must be set on the grip before drawing,
  // because the badge depends on where the grip ended up. A failed ASSERT leaves only this helper,
  // not the calling test.
  void drawAt(QorGripConstraint& constraint, const KyGePoint3d& raw)
  {
    constraint.setInputPoint(raw);
    KyGePoint3d point;
    ASSERT_EQ(constraint.constrainPoint(point), Kymo::eOk);
    mGrip.setDraggedPoint(point);
    QorGripBadgeStream stream;
    constraint.draw(&stream);
  }
  QorGrip mGrip;
};

TEST_F(QorGripBadgeTest, TheBadgeShowsWhileTheGripIsHeldAtTheOriginAndGoesAfter)
{
  QorGripConstrainToLineRay ray(&mGrip, KyGePoint3d::kOrigin, KyGeVector3d::kXAxis);
  ray.gripOpStatus(0);
  // The ray starts at the origin and runs along +x, so (-3, 1, 0) lies behind its start and the
  // grip is held there, while (5, 1, 0) further down lands at (5, 0, 0).
  drawAt(ray, {-3, 1, 0});
  EXPECT_TRUE(ray.isCursorBadgeShown());
  EXPECT_NE(kyedGetSupplementalCursorBitmap(), nullptr);
  drawAt(ray, {5, 1, 0});
  EXPECT_FALSE(ray.isCursorBadgeShown());
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
}

TEST_F(QorGripBadgeTest, ADragEndRemovesTheBadgeEvenWithTheSettingSwitchedOff)
{
  QorGripConstrainToLineRay ray(&mGrip, KyGePoint3d::kOrigin, KyGeVector3d::kXAxis);
  ray.gripOpStatus(0);
  drawAt(ray, {-3, 1, 0});
  ASSERT_TRUE(ray.isCursorBadgeShown());
  // Switched off while the badge is still up: the drag end, status 1, must remove it although the
  // setting no longer allows one.
  QorCoreServices::instance()->gripManager()->setUseCursorBitmaps(false);
  ray.gripOpStatus(1);
  EXPECT_FALSE(ray.isCursorBadgeShown());
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
}

TEST_F(QorGripBadgeTest, WithTheSettingOffNoBadgeIsShown)
{
  QorCoreServices::instance()->gripManager()->setUseCursorBitmaps(false);
  QorGripConstrainToLineRay ray(&mGrip, KyGePoint3d::kOrigin, KyGeVector3d::kXAxis);
  // The same raw point brings up a badge when the setting is on, so its position is not the reason
  // none appears.
  drawAt(ray, {-3, 1, 0});
  EXPECT_FALSE(ray.isCursorBadgeShown());
  EXPECT_EQ(kyedGetSupplementalCursorBitmap(), nullptr);
}

} // namespace
