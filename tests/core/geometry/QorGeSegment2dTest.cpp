// QorGeSegment2dTest.cpp - segment marks, bulges, transforms, scaling,
// reversal, merging of markers and filing in both formats.
#include <gtest/gtest.h>

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix3d.h"
#include "KyGePlane.h"
#include "QorDesc.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeSegment2d.h"
#include "QorGeTolerance.h"

namespace {

using P2 = KyGePoint2d;

class QorGeSegment2dTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

TEST_F(QorGeSegment2dTest, NewSegmentsAndMarks)
{
  QorGeSegment2d s(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)));
  EXPECT_TRUE(s.isVisible());
  EXPECT_EQ(s.marks(), QorGeSegment2d::kVisibleMark);
  EXPECT_EQ(s.position(), 0);
  EXPECT_TRUE(s.isLine());
  s.setOperandMark(false); // clearing an unset mark changes nothing
  EXPECT_EQ(s.marks(), QorGeSegment2d::kVisibleMark);
  s.setDuplicateMark(true);
  s.setDuplicateMark(true);
  EXPECT_TRUE(s.hasDuplicateMark());
  s.setVisible(false);
  EXPECT_EQ(s.marks(), QorGeSegment2d::kDuplicateMark);
  EXPECT_EQ(s.setPosition(8), Kymo::eInvalidInput);
  EXPECT_EQ(s.setPosition(-1), Kymo::eInvalidInput);
  EXPECT_EQ(s.setPosition(7), Kymo::eOk);
  EXPECT_EQ(s.position(), 7);
}

TEST_F(QorGeSegment2dTest, ASegmentWithoutACurveMeasuresAndDescribesAsAPoint)
{
  const QorGeSegment2d empty;
  ASSERT_EQ(empty.curve(), nullptr);
  EXPECT_EQ(empty.length(), 0.0);
  EXPECT_EQ(empty.midPoint(), empty.startPoint());
  QorDescInfo list;
  empty.describe(list);
  EXPECT_GT(list.length(), 0);
}

TEST_F(QorGeSegment2dTest, Bulges)
{
  const struct {
    const char* name;
    std::unique_ptr<KyGeCurve2d> curve;
    double bulge;
  } cases[] = {
      {"halfCcw", std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, qorPi), 1.0},
      {"halfCw",
       std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, qorPi, KyGeVector2d::kXAxis, true),
       -1.0},
      {"quarter", std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0, 0.0, qorHalfPi),
       std::tan(qorPi / 8)},
      {"fullCircle", std::make_unique<KyGeCircArc2d>(P2(0, 0), 1.0), 0.0},
      {"line", std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)), 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QorGeSegment2d s(c.curve->copy());
    EXPECT_NEAR(s.bulge(), c.bulge, 1e-12);
  }
}

TEST_F(QorGeSegment2dTest, ScalingKeepsOrLosesTheCircle)
{
  QorGeSegment2d even(std::make_unique<KyGeCircArc2d>(P2(1, 0), P2(2, 1), P2(3, 0)));
  ASSERT_EQ(even.scaleBy(2, 2), Kymo::eOk);
  ASSERT_NE(even.circularArc(), nullptr);
  EXPECT_TRUE(even.startPoint().isEqualTo(P2(2, 0)));
  EXPECT_TRUE(even.midPoint().isEqualTo(P2(4, 2)));
  EXPECT_TRUE(even.endPoint().isEqualTo(P2(6, 0)));

  QorGeSegment2d uneven(std::make_unique<KyGeCircArc2d>(P2(1, 0), P2(2, 1), P2(3, 0)));
  ASSERT_EQ(uneven.scaleBy(2, 1), Kymo::eOk);
  EXPECT_TRUE(uneven.isArc());              // still says arc...
  EXPECT_EQ(uneven.circularArc(), nullptr); // ...but circle data is not read from it
  EXPECT_EQ(uneven.curve()->type(), KyGe::kEllipArc2d);
  EXPECT_EQ(uneven.bulge(), 0.0);
  EXPECT_TRUE(uneven.startPoint().isEqualTo(P2(2, 0)));
  EXPECT_TRUE(uneven.endPoint().isEqualTo(P2(6, 0)));
  EXPECT_TRUE(uneven.midPoint().isEqualTo(P2(4, 1)));
}

TEST_F(QorGeSegment2dTest, TransformsThroughThreeDimensions)
{
  QorGeSegment2d line(std::make_unique<KyGeLineSeg2d>(P2(1, 0), P2(1, 3)));
  KyGeMatrix3d flatten;
  flatten.setToProjection(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis),
                          KyGeVector3d::kYAxis);
  ASSERT_EQ(line.transformBy(flatten), Kymo::eOk);
  EXPECT_TRUE(line.hasCollapseMark());
  EXPECT_TRUE(line.endPoint().isEqualTo(P2(1, 3))); // the old geometry stays

  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGePlane(KyGePoint3d::kOrigin, KyGeVector3d::kYAxis));
  QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(1, 1), P2(2, 0)));
  ASSERT_EQ(arc.transformBy(mirror), Kymo::eOk);
  EXPECT_TRUE(arc.midPoint().isEqualTo(P2(1, -1))); // on the mirrored side
  EXPECT_TRUE(arc.startPoint().isEqualTo(P2(0, 0)));
  EXPECT_TRUE(arc.endPoint().isEqualTo(P2(2, 0)));
}

TEST_F(QorGeSegment2dTest, ReverseTwiceRestores)
{
  QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(1, 1), P2(2, 0)));
  const P2 s = arc.startPoint(); // fills the start cache only
  arc.reverse();
  EXPECT_TRUE(arc.endPoint().isEqualTo(s));
  EXPECT_TRUE(arc.startPoint().isEqualTo(P2(2, 0)));
  arc.reverse();
  EXPECT_TRUE(arc.startPoint().isEqualTo(s));
  EXPECT_TRUE(arc.endPoint().isEqualTo(P2(2, 0)));
  EXPECT_TRUE(arc.midPoint().isEqualTo(P2(1, 1)));
}

TEST_F(QorGeSegment2dTest, ExtentsCornerOrder)
{
  const QorGeSegment2d arc(std::make_unique<KyGeCircArc2d>(P2(0, 0), 2.0, 0.0, qorPi));
  P2 upperLeft, lowerRight;
  arc.getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(-2, 2)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(2, 0)));
}

TEST_F(QorGeSegment2dTest, MarkersMergeUpwards)
{
  QorGeCompSegment low, high;
  low.setMarker(3);
  high.setMarker(5);
  high.setPosition(2);
  low.mergeWith(high);
  EXPECT_EQ(low.marker(), 5);
  EXPECT_EQ(low.position(), 2);
  QorGeCompSegment other;
  other.setMarker(5);
  QorGeCompSegment lower;
  lower.setMarker(3);
  lower.setPosition(6);
  other.mergeWith(lower);
  EXPECT_EQ(other.marker(), 5);
  EXPECT_EQ(other.position(), 0);
}

/// A segment read back from a filer of the given kind.
template <class Segment, class Filer>
std::unique_ptr<Segment> roundTrip(const Segment& source, Filer& filer)
{
  source.qdfOutFields(&filer);
  filer.rewind();
  auto read = std::make_unique<Segment>();
  EXPECT_EQ(read->qdfInFields(&filer), Kymo::eOk);
  return read;
}

TEST_F(QorGeSegment2dTest, NativeFilingKeepsEverything)
{
  QorGeCompSegment source(std::make_unique<KyGeCircArc2d>(P2(0, 0), P2(1, 1), P2(2, 0)));
  source.setPosition(4);
  source.setOperandMark(true);
  for (auto type : {KyDb::kFileFiler, KyDb::kUndoFiler, KyDb::kCopyFiler}) {
    KyDbQdfMemoryFiler filer(type, nullptr);
    const auto read = roundTrip(source, filer);
    EXPECT_EQ(read->marker(), -1); // "none" stays none
    EXPECT_EQ(read->position(), 4);
    EXPECT_EQ(read->marks(), source.marks());
    ASSERT_NE(read->circularArc(), nullptr);
    EXPECT_TRUE(read->midPoint().isEqualTo(P2(1, 1)));
  }
}

TEST_F(QorGeSegment2dTest, DxfFilingAndTheFileFiler)
{
  QorGeCompSegment source(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(2, 0)));
  source.setPosition(3);
  for (auto type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, nullptr);
    ASSERT_EQ(source.dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorGeCompSegment read;
    EXPECT_EQ(read.dxfInFields(&filer), Kymo::eOk);
    EXPECT_EQ(read.marker(), -1);
    EXPECT_EQ(read.position(), 3);
    EXPECT_TRUE(read.isLine());
    EXPECT_TRUE(read.endPoint().isEqualTo(P2(2, 0)));
  }
  // A marker set travels with the segment too.
  QorGeCompSegment marked(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(2, 0)));
  ASSERT_EQ(marked.setMarker(5), Kymo::eOk);
  KyDbDxfMemoryFiler copy(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(marked.dxfOutFields(&copy), Kymo::eOk);
  copy.rewind();
  QorGeCompSegment readMarked;
  EXPECT_EQ(readMarked.dxfInFields(&copy), Kymo::eOk);
  EXPECT_EQ(readMarked.marker(), 5);
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(source.dxfOutFields(&file), Kymo::eNotImplemented);
  EXPECT_TRUE(file.items().empty());
  QorGeCompSegment read;
  EXPECT_EQ(read.dxfInFields(&file), Kymo::eDxfNotSupported);
  EXPECT_EQ(file.filerStatus(), Kymo::eDxfNotSupported);
}

TEST_F(QorGeSegment2dTest, CopyFrom)
{
  QorGeCompSegment source(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(2, 0)));
  source.setMarker(9);
  source.setPosition(5);
  QorGeCompSegment copy;
  ASSERT_EQ(copy.copyFrom(&source), Kymo::eOk);
  EXPECT_EQ(copy.marker(), 9);
  EXPECT_EQ(copy.position(), 5);
  EXPECT_TRUE(copy.endPoint().isEqualTo(P2(2, 0)));
  QorGeCompSegment refused;
  const QorGeSegment2d plain(std::make_unique<KyGeLineSeg2d>(P2(0, 0), P2(1, 0)));
  EXPECT_EQ(refused.copyFrom(&plain), Kymo::eInvalidInput);
  EXPECT_EQ(refused.marker(), -1);
}

} // namespace
