// The geometry filers: every value round-trips through both drawing formats; wrong
// groups, short data and numbers that make no geometry leave the value alone.
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeDxfIO.h"
#include "KyGeEllipArc2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"
#include "KyGeQdfIO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Writes geometry values to an in-memory filer, rewinds it and reads them into a default value,
// once in the native binary format and once as DXF groups. A set of overloads named `same` decides
// equality, so a single round-trip template serves every type. The failure tests alter, shorten or
// hand-build the stored data and check the returned status and that the target still holds its
// defaults, such as radius 1. They rely on the order in which fields are stored, so a change of
// that order has to be followed here.
constexpr double kPi = std::numbers::pi;
// Setters re-normalise axes, so unit vectors may differ in the last bits; points do not.
const KyGeTol kExact(1e-8, 1e-14);

// Absolute up to magnitude 1, relative above: a radius of 5 may differ by 5e-14. A NaN on either
// side makes the comparison false.
bool near(double a, double b)
{
  return std::abs(a - b) <= 1e-14 * std::max(1.0, std::abs(a));
}

// Compares the whole frame. Two frames turned against each other within one plane are different
// values here, though they cover the same points.
bool same(const KyGePlane& a, const KyGePlane& b)
{
  KyGePoint3d oa, ob;
  KyGeVector3d a1, a2, b1, b2;
  a.getCoordSystem(oa, a1, a2);
  b.getCoordSystem(ob, b1, b2);
  return oa.isEqualTo(ob, kExact) && a1.isEqualTo(b1, kExact) && a2.isEqualTo(b2, kExact);
}
bool same(const KyGeMatrix2d& a, const KyGeMatrix2d& b)
{
  return a.isEqualTo(b, kExact);
}
// Direction counts: a segment read back with its ends swapped is not the same.
template <class Seg> bool sameSeg(const Seg& a, const Seg& b)
{
  return a.startPoint().isEqualTo(b.startPoint(), kExact) &&
         a.endPoint().isEqualTo(b.endPoint(), kExact);
}
bool same(const KyGeLineSeg2d& a, const KyGeLineSeg2d& b)
{
  return sameSeg(a, b);
}
bool same(const KyGeLineSeg3d& a, const KyGeLineSeg3d& b)
{
  return sameSeg(a, b);
}
bool same(const KyGeCircArc2d& a, const KyGeCircArc2d& b)
{
  // Angles are measured from the reference vector and in the arc's sense, so equal angles mean the
  // same arc only if both of those agree as well.
  return a.center().isEqualTo(b.center(), kExact) && near(a.radius(), b.radius()) &&
         near(a.startAng(), b.startAng()) && near(a.endAng(), b.endAng()) &&
         a.isClockWise() == b.isClockWise() && a.refVec().isEqualTo(b.refVec(), kExact);
}
bool same(const KyGeCircArc3d& a, const KyGeCircArc3d& b)
{
  // There is no clockwise flag in space; the direction of the normal carries the sense of
  // rotation.
  return a.center().isEqualTo(b.center(), kExact) && near(a.radius(), b.radius()) &&
         near(a.startAng(), b.startAng()) && near(a.endAng(), b.endAng()) &&
         a.normal().isEqualTo(b.normal(), kExact) && a.refVec().isEqualTo(b.refVec(), kExact);
}
// Both axes are compared, because the minor one shows a flipped sense of rotation that the major
// one alone would hide.
template <class Arc> bool sameEllipse(const Arc& a, const Arc& b)
{
  return a.center().isEqualTo(b.center(), kExact) && near(a.majorRadius(), b.majorRadius()) &&
         near(a.minorRadius(), b.minorRadius()) && near(a.startAng(), b.startAng()) &&
         near(a.endAng(), b.endAng()) && a.majorAxis().isEqualTo(b.majorAxis(), kExact) &&
         a.minorAxis().isEqualTo(b.minorAxis(), kExact);
}
bool same(const KyGeEllipArc2d& a, const KyGeEllipArc2d& b)
{
  return sameEllipse(a, b);
}
bool same(const KyGeEllipArc3d& a, const KyGeEllipArc3d& b)
{
  return sameEllipse(a, b);
}

KyGeMatrix2d skewMatrix()
{
  KyGeMatrix2d m = KyGeMatrix2d().setToRotation(0.3, {1e7, -2});
  // The extra term makes the matrix no longer a pure rotation, so a format that kept just an angle
  // and an offset could not restore it.
  m(0, 1) += 0.25;
  return m;
}

/// Writes the value, reads it back into a default one (both formats) and compares.
template <class Value> void roundTrip(const char* name, const Value& value)
{
  SCOPED_TRACE(name);
  // One filer serves for writing and reading, hence the rewind in between. A failed ASSERT leaves
  // this function alone; the values after it are still tried.
  KyDbQdfMemoryFiler qdf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(KyGeQdfIO::outFields(&qdf, value), Kymo::eOk);
  qdf.rewind();
  Value fromQdf;
  ASSERT_EQ(KyGeQdfIO::inFields(&qdf, fromQdf), Kymo::eOk);
  EXPECT_TRUE(same(value, fromQdf));
  // Reading has to consume exactly what was written. A leftover would shift whatever is stored
  // next.
  EXPECT_EQ(qdf.bytesRemaining(), 0u);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(KyGeDxfIO::outFields(&dxf, value), Kymo::eOk);
  dxf.rewind();
  Value fromDxf;
  ASSERT_EQ(KyGeDxfIO::inFields(&dxf, fromDxf), Kymo::eOk);
  EXPECT_TRUE(same(value, fromDxf));
  EXPECT_TRUE(dxf.atEOF());
}

TEST(KyGeIO, EveryValueRoundTripsThroughBothFormats)
{
  // Large coordinates with an exact binary form, so a loss of digits in either format shows in the
  // points.
  const KyGePoint3d far(1e7, -1e7, 3.25);
  roundTrip("plane", KyGePlane(far, KyGeVector3d(1, 2, 3), KyGeVector3d(-2, 1, 0)));
  roundTrip("matrix2d", skewMatrix());
  roundTrip("lineSeg2d", KyGeLineSeg2d({1e7, 0.1}, {-3, 4}));
  roundTrip("lineSeg3d", KyGeLineSeg3d(far, {0, 0, 0}));
  roundTrip("clockwiseArc2d", KyGeCircArc2d({2, 3}, 1.5, 0.25, 4.0, KyGeVector2d(0, 1), true));
  roundTrip("circle2d", KyGeCircArc2d({2, 3}, 1.5));
  roundTrip("arc3d",
            KyGeCircArc3d(far, KyGeVector3d(0, 1, 1), KyGeVector3d(1, 0, 0), 2.0, -1.0, 2.5));
  roundTrip("smallCircle3d", KyGeCircArc3d(far, KyGeVector3d::kZAxis, 1e-3));
  roundTrip("ellipArc2d",
            KyGeEllipArc2d({1, 1}, KyGeVector2d(1, 1), KyGeVector2d(-1, 1), 3.0, 1.0, 0.5, kPi));
  roundTrip("ellipse3d",
            KyGeEllipArc3d(far, KyGeVector3d(0, 0, 1), KyGeVector3d(1, 0, 0), 5.0, 2.0));
}

TEST(KyGeIO, DxfGroupOutOfPlaceIsPushedBackAndReported)
{
  const KyGeCircArc3d arc({1, 2, 3}, KyGeVector3d::kZAxis, 4.0);
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(KyGeDxfIO::outFields(&out, arc), Kymo::eOk);
  std::vector<KyDbDxfItem> items = out.items();
  // Item 0 is the centre, item 1 the normal, normally group 210. The reader has thus already taken
  // a valid centre when it meets the wrong group.
  items[1].code = 211; // the normal under another group
  KyDbDxfMemoryFiler in(KyDb::kCopyFiler, nullptr, items);
  KyGeCircArc3d read;
  EXPECT_EQ(KyGeDxfIO::inFields(&in, read), Kymo::eMissingDxfField);
  EXPECT_EQ(in.filerStatus(), Kymo::eMissingDxfField);
  // The default radius, not the stored 4: the centre read before the error must not have reached
  // the arc either.
  EXPECT_EQ(read.radius(), 1.0); // unchanged
  // The filer keeps the error of the failed read, so it is cleared before reading on.
  in.resetFilerStatus();
  KyDbDxfItem next;
  ASSERT_EQ(in.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.code, 211); // left for the caller
}

TEST(KyGeIO, ShortDataLeavesTheValueUnchanged)
{
  const KyGeEllipArc3d ellipse({1, 2, 3}, KyGeVector3d::kXAxis, KyGeVector3d::kYAxis, 4.0, 2.0);
  KyDbDxfMemoryFiler dxfOut(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(KyGeDxfIO::outFields(&dxfOut, ellipse), Kymo::eOk);
  std::vector<KyDbDxfItem> items = dxfOut.items();
  // Without its last group the ellipse is incomplete, although everything before it is valid.
  items.pop_back();
  KyDbDxfMemoryFiler dxfIn(KyDb::kCopyFiler, nullptr, items);
  KyGeEllipArc3d read;
  EXPECT_EQ(KyGeDxfIO::inFields(&dxfIn, read), Kymo::eEndOfFile);
  EXPECT_EQ(read.majorRadius(), 1.0);

  KyDbQdfMemoryFiler qdfOut(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(KyGeQdfIO::outFields(&qdfOut, ellipse), Kymo::eOk);
  // Cuts off the last four bytes, so the data ends before the last value is complete.
  const std::vector<std::uint8_t> bytes(qdfOut.buffer().begin(), qdfOut.buffer().end() - 4);
  KyDbQdfMemoryFiler qdfIn(KyDb::kCopyFiler, nullptr, bytes);
  // Any error will do for the native format; the exact code is not fixed here.
  EXPECT_NE(KyGeQdfIO::inFields(&qdfIn, read), Kymo::eOk);
  EXPECT_NE(qdfIn.filerStatus(), Kymo::eOk);
  // Both failed reads went into the same ellipse, and the stored radius 4 has reached it in
  // neither.
  EXPECT_EQ(read.majorRadius(), 1.0);
}

// Numbers put into an otherwise valid arc. Each row spoils one of them and keeps the others
// usable, so a refusal can be traced to that one.
struct CorruptCase {
  const char* name;
  double radius;
  double startAngle;
  KyGeVector3d normal;
};

const CorruptCase kCorruptCases[] = {
    {"zeroRadius", 0.0, 0.0, KyGeVector3d::kZAxis},
    {"negativeRadius", -2.0, 0.0, KyGeVector3d::kZAxis},
    {"nanRadius", std::nan(""), 0.0, KyGeVector3d::kZAxis},
    {"infiniteAngle", 1.0, INFINITY, KyGeVector3d::kZAxis},
    {"zeroNormal", 1.0, 0.0, KyGeVector3d()},
};

TEST(KyGeIO, NumbersThatMakeNoArcAreRefusedInBothFormats)
{
  for (const CorruptCase& c : kCorruptCases) {
    SCOPED_TRACE(c.name);
    // The arc's fields in native order, with the corrupt number in place.
    KyDbQdfMemoryFiler qdf(KyDb::kCopyFiler, nullptr);
    // Centre, normal, reference vector, radius, start and end angle. The number of fields is
    // complete, so the reader gets through them and has to refuse the geometry, not the length.
    qdf.writePoint3d({0, 0, 0});
    qdf.writeVector3d(c.normal);
    qdf.writeVector3d(KyGeVector3d::kXAxis);
    qdf.writeDouble(c.radius);
    qdf.writeDouble(c.startAngle);
    qdf.writeDouble(1.0);
    qdf.rewind();
    KyGeCircArc3d arc;
    EXPECT_EQ(KyGeQdfIO::inFields(&qdf, arc), Kymo::eInvalidInput);
    // The error is recorded in the filer too, so a caller that checks just its status still
    // notices.
    EXPECT_EQ(qdf.filerStatus(), Kymo::eInvalidInput);
    EXPECT_EQ(arc.radius(), 1.0);
    // The stored end angle is 1.0, so a full turn here proves that the default is untouched.
    EXPECT_EQ(arc.endAng(), 2 * kPi);

    // The same six fields as groups: 10 centre, 210 normal, 11 reference vector, 40 radius, 50 and
    // 51 the angles.
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr,
                           {{10, KyGePoint3d()},
                            {210, KyGePoint3d(c.normal.x, c.normal.y, c.normal.z)},
                            {11, KyGePoint3d(1, 0, 0)},
                            {40, c.radius},
                            {50, c.startAngle},
                            {51, 1.0}});
    // Reads into the arc of the native attempt, which the checks above have shown to hold its
    // defaults.
    EXPECT_EQ(KyGeDxfIO::inFields(&dxf, arc), Kymo::eInvalidInput);
    EXPECT_EQ(arc.radius(), 1.0);
  }
}

// A null filer is answered with a status in both directions and formats, before anything is read
// through the pointer.
TEST(KyGeIO, NoFilerIsReported)
{
  KyGePlane plane;
  EXPECT_EQ(KyGeQdfIO::outFields(nullptr, plane), Kymo::eNullPtr);
  EXPECT_EQ(KyGeQdfIO::inFields(nullptr, plane), Kymo::eNullPtr);
  EXPECT_EQ(KyGeDxfIO::outFields(nullptr, plane), Kymo::eNullPtr);
  EXPECT_EQ(KyGeDxfIO::inFields(nullptr, plane), Kymo::eNullPtr);
}

} // namespace
