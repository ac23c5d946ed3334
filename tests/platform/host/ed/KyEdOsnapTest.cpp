// KyEdOsnapTest.cpp - which point the object snaps take at a pick: the entity
// under the aperture, its points of each mode, intersections, and the snap
// words and running snaps at a point prompt.
#include <cmath>
#include <deque>
#include <numbers>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "KyDbBlockReference.h"
#include "KyDbCircle.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbPoint.h"
#include "KyDbPolyline.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdOsnap.h"
#include "KyEdSysVar.h"
#include "KyEdTestInput.h"

namespace {

/// Sets an integer system variable for the test; the old value comes back at the end.
class SysVarGuard {
public:
  SysVarGuard(const char* name, int value) : mName(name)
  {
    kyedGetVar(name, &mSaved);
    resbuf set{};
    set.restype = RTSHORT;
    set.resval.rint = static_cast<short>(value);
    kyedSetVar(name, &set);
  }
  ~SysVarGuard() { kyedSetVar(mName, &mSaved); }
  SysVarGuard(const SysVarGuard&) = delete;
  SysVarGuard& operator=(const SysVarGuard&) = delete;

private:
  const char* mName;
  resbuf mSaved{};
};

/// A view 60 units high, so the aperture of 10 pixels is 1 unit; then:
/// line A (0,0)-(10,0), line B (5,-5)-(5,7) across it at 5,0, a short line S
/// (3.5,-1)-(3.5,0.5) across A at 3.5,0; a circle at 20,0 with a line across it
/// at x 19, and a quarter arc at 30,0, both of radius 2; a polyline 40,0 44,0 with a half turn to
/// 44,4; a point at 50,0; block "B" (a line 0,0-2,0) inserted at 60,0, a line
/// (60.5,-1)-(60.5,1) across it.
class KyEdOsnapTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    {
      KyDbOpenGuard<KyDbViewportTable> viewports(mDb.viewportTableId(), KyDbOpenMode::eForRead);
      KyDbObjectId active;
      viewports->getAt("*Active", active);
      KyDbOpenGuard<KyDbViewportTableRecord> view(active, KyDbOpenMode::eForWrite);
      view->setHeight(60.0);
    }
    add(std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(10, 0, 0)));
    add(std::make_unique<KyDbLine>(KyGePoint3d(5, -5, 0), KyGePoint3d(5, 7, 0)));
    add(std::make_unique<KyDbLine>(KyGePoint3d(3.5, -1, 0), KyGePoint3d(3.5, 0.5, 0)));
    add(std::make_unique<KyDbCircle>(KyGePoint3d(20, 0, 0), KyGeVector3d::kZAxis, 2.0));
    add(std::make_unique<KyDbLine>(KyGePoint3d(19, -3, 0), KyGePoint3d(19, 3, 0)));
    add(std::make_unique<KyDbArc>(KyGePoint3d(30, 0, 0), KyGeVector3d::kZAxis, 2.0, 0.0,
                                  std::numbers::pi / 2));
    auto polyline = std::make_unique<KyDbPolyline>();
    polyline->addVertexAt(0, KyGePoint2d(40, 0));
    polyline->addVertexAt(1, KyGePoint2d(44, 0), 1.0);
    polyline->addVertexAt(2, KyGePoint2d(44, 4));
    add(std::move(polyline));
    add(std::make_unique<KyDbPoint>(KyGePoint3d(50, 0, 0)));
    KyDbObjectId block;
    {
      KyDbOpenGuard<KyDbBlockTable> blocks(mDb.blockTableId(), KyDbOpenMode::eForWrite);
      auto record = std::make_unique<KyDbBlockTableRecord>();
      record->setName("B");
      blocks->add(std::move(record), block);
      KyDbOpenGuard<KyDbBlockTableRecord> inside(block, KyDbOpenMode::eForWrite);
      KyDbObjectId line;
      inside->appendKyDbEntity(
          line, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(2, 0, 0)));
    }
    add(std::make_unique<KyDbBlockReference>(KyGePoint3d(60, 0, 0), block));
    add(std::make_unique<KyDbLine>(KyGePoint3d(60.5, -1, 0), KyGePoint3d(60.5, 1, 0)));
  }
  void TearDown() override { hostApplicationServices()->setWorkingDatabase(nullptr); }

  void add(std::unique_ptr<KyDbEntity> entity)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(id, std::move(entity));
  }

  KyDbDatabase mDb;
};

struct SnapCase {
  const char* name;
  int modes;
  KyGePoint3d pick;
  KyGePoint3d last;
  std::optional<KyGePoint3d> want;
};

const double kRoot2 = std::sqrt(2.0);
/// How far across from the centre a line from 6 off touches a circle of radius 2.
const double kTangentAcross = 2.0 * std::sqrt(8.0) / 3;
const SnapCase kSnapCases[] = {
    {"endNearTheStart", kKyEdOsnapEnd, {0.3, 0.2, 0}, {}, KyGePoint3d(0, 0, 0)},
    {"endTheNearerOfTwo", kKyEdOsnapEnd, {9, 0.5, 0}, {}, KyGePoint3d(10, 0, 0)},
    {"midFarFromThePick", kKyEdOsnapMid, {1, 0.1, 0}, {}, KyGePoint3d(5, 0, 0)},
    // S is nearer the pick than A's midpoint, but A runs nearer: A's midpoint it is.
    {"midOfTheNearestLine", kKyEdOsnapMid, {3.1, 0.05, 0}, {}, KyGePoint3d(5, 0, 0)},
    {"intersection", kKyEdOsnapInt, {5.3, 0.3, 0}, {}, KyGePoint3d(5, 0, 0)},
    {"intersectionBeyondTheAperture", kKyEdOsnapInt, {8, 0.5, 0}, {}, std::nullopt},
    {"nothingUnderTheAperture", kKyEdOsnapEnd, {0, 5, 0}, {}, std::nullopt},
    {"perpendicularFromTheLastPoint", kKyEdOsnapPerp, {2, 0.2, 0}, {2, 7, 0}, KyGePoint3d(2, 0, 0)},
    {"nearestOnACircle", kKyEdOsnapNear, {20, 2.4, 0}, {}, KyGePoint3d(20, 2, 0)},
    {"centerOfACirclePickedOnIt", kKyEdOsnapCen, {22.5, 0, 0}, {}, KyGePoint3d(20, 0, 0)},
    {"intersectionOfALineAndACircle",
     kKyEdOsnapInt,
     {19.2, 1.9, 0},
     {},
     KyGePoint3d(19, std::sqrt(3.0), 0)},
    {"quadrantOfACircle", kKyEdOsnapQuad, {21.8, 0.5, 0}, {}, KyGePoint3d(22, 0, 0)},
    {"aCircleHasNoEnd", kKyEdOsnapEnd, {22.3, 0, 0}, {}, std::nullopt},
    {"endOfAnArc", kKyEdOsnapEnd, {31.9, 0.3, 0}, {}, KyGePoint3d(32, 0, 0)},
    {"midOfAnArc", kKyEdOsnapMid, {31.4, 1.4, 0}, {}, KyGePoint3d(30 + kRoot2, kRoot2, 0)},
    {"endOfAPolylineVertex", kKyEdOsnapEnd, {43.7, 0.2, 0}, {}, KyGePoint3d(44, 0, 0)},
    {"midOfAPolylineSegment", kKyEdOsnapMid, {41, 0.2, 0}, {}, KyGePoint3d(42, 0, 0)},
    {"centerOfAPolylineArc", kKyEdOsnapCen, {46.2, 2, 0}, {}, KyGePoint3d(44, 2, 0)},
    {"nodeOfAPoint", kKyEdOsnapNode, {50.4, 0.3, 0}, {}, KyGePoint3d(50, 0, 0)},
    {"insertionOfABlock", kKyEdOsnapIns, {61, 0.2, 0}, {}, KyGePoint3d(60, 0, 0)},
    {"endInsideABlock", kKyEdOsnapEnd, {61.8, 0.2, 0}, {}, KyGePoint3d(62, 0, 0)},
    {"intersectionInsideABlock", kKyEdOsnapInt, {60.6, 0.1, 0}, {}, KyGePoint3d(60.5, 0, 0)},
    // From 6 above the centre the lines touch the circle 2/3 up, either side.
    {"tangentToACircleTheNearerSide",
     kKyEdOsnapTan,
     {21.9, 0.7, 0},
     {20, 6, 0},
     KyGePoint3d(20 + kTangentAcross, 2.0 / 3, 0)},
    {"tangentFromInsideTheCircle", kKyEdOsnapTan, {21.9, 0.7, 0}, {20, 0.5, 0}, std::nullopt},
    // The nearer touching point lies off the arc: the one on it is taken.
    {"tangentOnlyOnTheArc",
     kKyEdOsnapTan,
     {29.6, 1.9, 0},
     {30, 6, 0},
     KyGePoint3d(30 + kTangentAcross, 2.0 / 3, 0)},
    {"endOrMidTheNearer", kKyEdOsnapEnd | kKyEdOsnapMid, {9.5, 0.1, 0}, {}, KyGePoint3d(10, 0, 0)},
    // B runs nearest, its ends are far; the crossing within the aperture is nearer.
    {"intersectionNearerThanAnEnd",
     kKyEdOsnapEnd | kKyEdOsnapInt,
     {5.2, 0.4, 0},
     {},
     KyGePoint3d(5, 0, 0)},
};

class KyEdOsnapCases : public KyEdOsnapTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(KyEdOsnapCases, SnapsWhereTheEntityUnderTheApertureSays)
{
  const SnapCase& c = GetParam();
  const std::optional<KyGePoint3d> got = kyedSnapPoint(mDb, c.modes, c.pick, c.last);
  ASSERT_EQ(got.has_value(), c.want.has_value());
  if (got) {
    EXPECT_TRUE(got->isEqualTo(*c.want, KyGeTol(1e-6, 1e-6)))
        << got->x << "," << got->y << "," << got->z;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, KyEdOsnapCases, ::testing::ValuesIn(kSnapCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KyEdOsnapTest, TheApertureIsPixelsOfTheView)
{
  EXPECT_DOUBLE_EQ(kyedSnapAperture(mDb), 1.0);
  const SysVarGuard small("APERTURE", 2);
  EXPECT_DOUBLE_EQ(kyedSnapAperture(mDb), 0.2);
  // A pick 0.3 from line A is under no aperture of 2 pixels.
  EXPECT_FALSE(kyedSnapPoint(mDb, kKyEdOsnapEnd, {0.3, 0.3, 0}, {}));
}

TEST(KyEdOsnapWords, EachWordNamesItsMode)
{
  const struct {
    const char* answer;
    std::optional<int> mode;
  } cases[] = {
      {"end", kKyEdOsnapEnd},      {"ENDP", kKyEdOsnapEnd},
      {"endpoint", kKyEdOsnapEnd}, {"mid", kKyEdOsnapMid},
      {"cen", kKyEdOsnapCen},      {"nod", kKyEdOsnapNode},
      {"qua", kKyEdOsnapQuad},     {"int", kKyEdOsnapInt},
      {"ins", kKyEdOsnapIns},      {"per", kKyEdOsnapPerp},
      {"tan", kKyEdOsnapTan},      {"TANGENT", kKyEdOsnapTan},
      {"nea", kKyEdOsnapNear},     {"none", 0},
      {"en", std::nullopt},        {"endpoints", std::nullopt},
      {"3,4", std::nullopt},       {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    EXPECT_EQ(kyedSnapWordOf(c.answer), c.mode);
  }
}

/// A point prompt answered as the list says; the world point it gave, or nothing.
std::optional<KyGePoint3d> pointAnswered(std::deque<std::string> answers, int* rejected = nullptr)
{
  KyEdTestInput input(std::move(answers));
  KyGePoint3d point;
  const int result = kyedGetPoint(nullptr, "\nSpecify point: ", point);
  if (rejected)
    *rejected = input.rejected();
  return result == kKyEdNormal ? std::optional(point) : std::nullopt;
}

TEST_F(KyEdOsnapTest, ASnapWordTakesThePointAfterIt)
{
  const auto point = pointAnswered({"end", "0.3,0.2"});
  ASSERT_TRUE(point);
  EXPECT_TRUE(point->isEqualTo({0, 0, 0}));
  // The snapped point, not the typed one, is where "@" counts from.
  EXPECT_TRUE(kyedLastPoint().isEqualTo({0, 0, 0}));
}

TEST_F(KyEdOsnapTest, ASnapWordWithNothingInRangeIsRefusedAndAskedAgain)
{
  int rejected = 0;
  const auto point = pointAnswered({"end", "0,5", "1,1"}, &rejected);
  ASSERT_TRUE(point);
  // The word held for one answer only: the point asked again lands where typed.
  EXPECT_TRUE(point->isEqualTo({1, 1, 0}));
  EXPECT_EQ(rejected, 1);
}

TEST_F(KyEdOsnapTest, RunningSnapsMoveAPointUnlessNoneComesFirst)
{
  const SysVarGuard running("OSMODE", kKyEdOsnapEnd | kKyEdOsnapInt);
  const struct {
    const char* name;
    std::deque<std::string> answers;
    KyGePoint3d want;
  } cases[] = {
      {"snapped", {"0.3,0.2"}, {0, 0, 0}},
      {"noneKeepsItOnce", {"none", "0.3,0.2"}, {0.3, 0.2, 0}},
      {"nothingNearStaysAsTyped", {"0,5"}, {0, 5, 0}},
      {"aWordOverridesThem", {"mid", "0.3,0.2"}, {5, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto point = pointAnswered(c.answers);
    ASSERT_TRUE(point);
    EXPECT_TRUE(point->isEqualTo(c.want)) << point->x << "," << point->y;
  }
}

} // namespace
