// QorConnectionComponentTest.cpp - connection components: curve components
// meet where an end of either lies on the other, and reach as far as their
// curve; the base component meets nothing and takes any number.
#include <gtest/gtest.h>

#include <numbers>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc3d.h"
#include "KyGeLineSeg3d.h"
#include "QorAnchorsTestEnv.h"
#include "QorConnectionComponent.h"

namespace {

/// A curve component on a line segment, or on an arc when given one.
class QorTestCurveComponent : public QorConnectionComponentCurve {
public:
  QorTestCurveComponent(const KyGePoint3d& start, const KyGePoint3d& end) : mStart(start), mEnd(end)
  {
  }
  // The point members stay at their defaults here; curve() reads only the arc once mIsArc is set.
  explicit QorTestCurveComponent(const KyGeCircArc3d& arc) : mArc(arc), mIsArc(true) {}
  // Builds a fresh curve on each call and hands it to the caller, so the component keeps no curve
  // object that could go stale.
  std::unique_ptr<KyGeCurve3d> curve() const override
  {
    if (mIsArc)
      return std::make_unique<KyGeCircArc3d>(mArc);
    return std::make_unique<KyGeLineSeg3d>(mStart, mEnd);
  }

private:
  KyGePoint3d mStart, mEnd;
  KyGeCircArc3d mArc;
  bool mIsArc = false;
};

struct MeetCase {
  const char* name;
  KyGePoint3d a0, a1, b0, b1;
  bool meet;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its name and not as raw bytes.
void PrintTo(const MeetCase& c, std::ostream* os)
{
  *os << c.name;
}

class QorCurveComponentMeetTest : public ::testing::TestWithParam<MeetCase> {};

TEST_P(QorCurveComponentMeetTest, CurvesMeetWhereAnEndLiesOnTheOtherBothWays)
{
  const MeetCase& c = GetParam();
  const QorTestCurveComponent a(c.a0, c.a1), b(c.b0, c.b1);
  // connectsTo() is asked of one component about the other, so each case runs in both directions.
  // In anEndOnTheOthersMiddle the end at (2, 0, 0) belongs to b alone, yet a must also say yes.
  EXPECT_EQ(a.connectsTo(&b), c.meet);
  EXPECT_EQ(b.connectsTo(&a), c.meet);
}

// The crossing pair shares the point (2, 0, 0), but no end of either lies there, so it must not
// meet. In withinTolerance the ends differ by 1e-12 in y and still count as the same point.
const MeetCase kMeets[] = {
    {"endToEnd", {0, 0, 0}, {2, 0, 0}, {2, 0, 0}, {2, 3, 0}, true},
    {"anEndOnTheOthersMiddle", {0, 0, 0}, {4, 0, 0}, {2, 0, 0}, {2, 3, 0}, true},
    {"crossingWithoutEnds", {0, 0, 0}, {4, 0, 0}, {2, -1, 0}, {2, 1, 0}, false},
    {"apart", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, false},
    {"withinTolerance", {0, 0, 0}, {2, 0, 0}, {2, 1e-12, 0}, {2, 3, 0}, true},
};
// The name becomes part of the test's name, so each must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Meets, QorCurveComponentMeetTest, ::testing::ValuesIn(kMeets),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorConnectionComponent, TheBaseMeetsNothingAndTakesAnyNumber)
{
  const QorConnectionComponent plain;
  const QorTestCurveComponent line(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0));
  // Starts away from 0 so the check below proves that maxConnections() writes 0 even when it
  // returns false.
  int max = 7;
  EXPECT_FALSE(plain.maxConnections(max));
  EXPECT_EQ(max, 0);
  EXPECT_FALSE(plain.connectsTo(&line));
  EXPECT_FALSE(line.connectsTo(&plain)) << "a curve meets only curves";
  // Real extents go in, so a component that reset or widened them would be noticed.
  const QorGeExtents3d kept(KyGePoint3d(1, 2, 3), KyGePoint3d(4, 5, 6));
  QorGeExtents3d extents = kept;
  plain.getExtents(extents);
  EXPECT_TRUE(extents.minPoint().isEqualTo(kept.minPoint()));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(kept.maxPoint()));
  // The curve class used directly has no curve to offer: it must leave the extents alone and meet
  // nothing.
  const QorConnectionComponentCurve noCurve;
  noCurve.getExtents(extents);
  EXPECT_TRUE(extents.maxPoint().isEqualTo(kept.maxPoint()));
  EXPECT_FALSE(noCurve.connectsTo(&line));
}

TEST(QorConnectionComponent, ALineReachesItsEndsAndAnArcItsBoundingBlock)
{
  // The ends are mixed per axis: x runs from 1 to 3, y from -1 to 4 and z from 0 to 2, so neither
  // end is itself a corner of the box.
  const QorTestCurveComponent line(KyGePoint3d(3, -1, 2), KyGePoint3d(1, 4, 0));
  QorGeExtents3d extents;
  line.getExtents(extents);
  EXPECT_TRUE(extents.minPoint().isEqualTo(KyGePoint3d(1, -1, 0)));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(KyGePoint3d(3, 4, 2)));

  // Half a circle of radius 2 about the origin, from (2, 0) over (0, 2) to (-2, 0). The checks are
  // one-sided because a bounding block may be larger than the arc.
  const KyGeCircArc3d half(KyGePoint3d(0, 0, 0), KyGeVector3d::kZAxis, KyGeVector3d::kXAxis, 2.0,
                           0.0, std::numbers::pi);
  const QorTestCurveComponent arc(half);
  arc.getExtents(extents);
  EXPECT_LE(extents.minPoint().x, -2.0 + 1e-9);
  EXPECT_GE(extents.maxPoint().x, 2.0 - 1e-9);
  EXPECT_GE(extents.maxPoint().y, 2.0 - 1e-9);
}

TEST_F(QorAnchorsTest, ConnectionComponentsFileTheirVersionsAndRefuseDxfFiles)
{
  const QorConnectionComponentCurve written;
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &mDb);
  ASSERT_EQ(written.qdfOutFields(&filer), Kymo::eOk);
  // Reading must begin at the first field written, so the filer goes back to its start.
  filer.rewind();
  QorConnectionComponentCurve read;
  EXPECT_EQ(read.qdfInFields(&filer), Kymo::eOk);

  KyDbDxfMemoryFiler file(KyDb::kFileFiler, &mDb);
  EXPECT_EQ(written.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_EQ(read.dxfInFields(&file), Kymo::eDxfNotSupported);
}

} // namespace
