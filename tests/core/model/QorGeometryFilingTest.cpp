// QorGeometryFilingTest.cpp - planes, 2d matrices and curves framed in DXF
// and tagged natively: round trips, reuse and replacement of the held
// curve, refused kinds and damaged framing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "KyDbDxfFiler.h"
#include "KyDbOcs.h"
#include "KyDbQdfFiler.h"
#include "KyGeCircArc2d.h"
#include "KyGeCircArc3d.h"
#include "KyGeEllipArc2d.h"
#include "KyGeEllipArc3d.h"
#include "KyGeLine2d.h"
#include "KyGeLineSeg2d.h"
#include "KyGeLineSeg3d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"
#include "QorCurve2dValue.h"
#include "QorGeometryFiling.h"

namespace {

// Start, middle and end of a curve, as 3d points.
template <class Curve> std::vector<KyGePoint3d> samples(const Curve& curve)
{
  KyGeInterval interval;
  curve.getInterval(interval);
  std::vector<KyGePoint3d> points;
  for (double t : {0.0, 0.5, 1.0}) {
    const auto p = curve.evalPoint(interval.lowerBound() +
                                   t * (interval.upperBound() - interval.lowerBound()));
    if constexpr (requires { p.z; })
      points.push_back(p);
    else
      points.emplace_back(p.x, p.y, 0.0);
  }
  return points;
}

template <class Curve> void expectSameCurve(const Curve& a, const Curve& b)
{
  ASSERT_EQ(a.type(), b.type());
  const auto pa = samples(a), pb = samples(b);
  for (std::size_t i = 0; i < pa.size(); ++i)
    EXPECT_TRUE(pa[i].isEqualTo(pb[i])) << i;
}

std::vector<std::unique_ptr<KyGeCurve2d>> curves2d()
{
  std::vector<std::unique_ptr<KyGeCurve2d>> curves;
  curves.push_back(std::make_unique<KyGeLineSeg2d>(KyGePoint2d(1, 2), KyGePoint2d(4, 6)));
  auto arc = std::make_unique<KyGeCircArc2d>();
  arc->set(KyGePoint2d(0, 0), KyGePoint2d(1, 1), KyGePoint2d(2, 0));
  curves.push_back(std::move(arc));
  curves.push_back(std::make_unique<KyGeEllipArc2d>(KyGePoint2d(3, 1), KyGeVector2d(1, 0),
                                                    KyGeVector2d(0, 1), 4.0, 2.0, 0.5, 2.5));
  return curves;
}

std::vector<std::unique_ptr<KyGeCurve3d>> curves3d()
{
  std::vector<std::unique_ptr<KyGeCurve3d>> curves;
  auto seg = std::make_unique<KyGeLineSeg3d>();
  seg->set(KyGePoint3d(1, 2, 3), KyGePoint3d(-4, 5, 6));
  curves.push_back(std::move(seg));
  curves.push_back(std::make_unique<KyGeCircArc3d>(KyGePoint3d(0, 0, 1), KyGePoint3d(1, 1, 1),
                                                   KyGePoint3d(2, 0, 1)));
  curves.push_back(std::make_unique<KyGeEllipArc3d>(KyGePoint3d(1, 1, 1), KyGeVector3d(0, 1, 0),
                                                    KyGeVector3d(0, 0, 1), 3.0, 1.0, 0.0, 1.0));
  return curves;
}

TEST(QorGeometryFiling, DxfCurvesRoundTripUnderTheirTags)
{
  const auto two = curves2d();
  const auto three = curves3d();
  for (int tag = 0; tag < 6; ++tag) {
    SCOPED_TRACE(tag);
    KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
    if (tag < 3)
      ASSERT_EQ(qorDxfOutCurve2d(&filer, two[tag].get()), Kymo::eOk);
    else
      ASSERT_EQ(qorDxfOutCurve3d(&filer, three[tag - 3].get()), Kymo::eOk);
    ASSERT_GE(filer.items().size(), 3u);
    EXPECT_EQ(filer.items()[1], (KyDbDxfItem{280, std::int64_t{tag}}));
    filer.rewind();
    KyDbDxfItem start;
    filer.readItem(&start);
    if (tag < 3) {
      EXPECT_TRUE(qorIsDxfCurve2dStart(start));
      EXPECT_FALSE(qorIsDxfCurve3dStart(start));
      std::unique_ptr<KyGeCurve2d> read;
      ASSERT_EQ(qorDxfInCurve2d(&filer, read), Kymo::eOk) << filer.errorMessage();
      expectSameCurve(*read, *two[tag]);
    } else {
      EXPECT_TRUE(qorIsDxfCurve3dStart(start));
      std::unique_ptr<KyGeCurve3d> read;
      ASSERT_EQ(qorDxfInCurve3d(&filer, read), Kymo::eOk) << filer.errorMessage();
      expectSameCurve(*read, *three[tag - 3]);
    }
    EXPECT_TRUE(filer.atEOF());
  }
}

TEST(QorGeometryFiling, NativeCurvesRoundTripUnderTheirTags)
{
  const auto two = curves2d();
  const auto three = curves3d();
  for (int tag = 0; tag < 6; ++tag) {
    SCOPED_TRACE(tag);
    KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
    if (tag < 3)
      ASSERT_EQ(qorQdfOutCurve2d(&filer, two[tag].get()), Kymo::eOk);
    else
      ASSERT_EQ(qorQdfOutCurve3d(&filer, three[tag - 3].get()), Kymo::eOk);
    EXPECT_EQ(filer.buffer().front(), tag);
    filer.rewind();
    if (tag < 3) {
      std::unique_ptr<KyGeCurve2d> read;
      ASSERT_EQ(qorQdfInCurve2d(&filer, read), Kymo::eOk);
      expectSameCurve(*read, *two[tag]);
    } else {
      std::unique_ptr<KyGeCurve3d> read;
      ASSERT_EQ(qorQdfInCurve3d(&filer, read), Kymo::eOk);
      expectSameCurve(*read, *three[tag - 3]);
    }
    EXPECT_EQ(filer.bytesRemaining(), 0u);
  }
}

TEST(QorGeometryFiling, HeldCurveOfTheKindIsReusedAnotherReplaced)
{
  const auto source = curves2d();
  for (const bool sameKind : {true, false}) {
    SCOPED_TRACE(sameKind);
    KyDbQdfMemoryFiler native(KyDb::kFileFiler, nullptr);
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
    qorQdfOutCurve2d(&native, source[1].get()); // a circular arc
    qorDxfOutCurve2d(&dxf, source[1].get());
    native.rewind();
    dxf.rewind();
    KyDbDxfItem start;
    dxf.readItem(&start);
    using Reader = std::function<Kymo::ErrorStatus(std::unique_ptr<KyGeCurve2d>&)>;
    const Reader readers[] = {
        [&](std::unique_ptr<KyGeCurve2d>& held) { return qorQdfInCurve2d(&native, held); },
        [&](std::unique_ptr<KyGeCurve2d>& held) { return qorDxfInCurve2d(&dxf, held); }};
    for (const Reader& read : readers) {
      std::unique_ptr<KyGeCurve2d> held;
      if (sameKind)
        held = std::make_unique<KyGeCircArc2d>();
      else
        held = std::make_unique<KyGeLineSeg2d>(KyGePoint2d(0, 0), KyGePoint2d(1, 0));
      const KyGeCurve2d* before = held.get();
      ASSERT_EQ(read(held), Kymo::eOk);
      EXPECT_EQ(held.get() == before, sameKind);
      expectSameCurve(*held, *source[1]);
    }
  }
}

TEST(QorGeometryFiling, CurvesPastTheCoordinateBoundAreRefused)
{
  const double far = kKyDbCoordinateBound * 2, nan = std::nan("");
  const KyGePoint2d origin(0, 0);
  struct Case {
    const char* name;
    std::function<std::unique_ptr<KyGeCurve2d>()> make;
    Kymo::ErrorStatus want;
  };
  const Case cases[] = {
      {"a line within", [&] { return std::make_unique<KyGeLineSeg2d>(origin, KyGePoint2d(5, 1)); },
       Kymo::eOk},
      {"a line of no length", [&] { return std::make_unique<KyGeLineSeg2d>(origin, origin); },
       Kymo::eOk},
      {"a line starting past",
       [&] { return std::make_unique<KyGeLineSeg2d>(KyGePoint2d(far, 0), origin); },
       Kymo::eDegenerateGeometry},
      {"a line ending past",
       [&] { return std::make_unique<KyGeLineSeg2d>(origin, KyGePoint2d(0, -far)); },
       Kymo::eDegenerateGeometry},
      {"a line ending nowhere",
       [&] { return std::make_unique<KyGeLineSeg2d>(origin, KyGePoint2d(nan, 0)); },
       Kymo::eInvalidInput},
      {"an arc reaching past",
       [&] {
         auto arc = std::make_unique<KyGeCircArc2d>();
         arc->set(KyGePoint2d(-far, 0), KyGePoint2d(0, far), KyGePoint2d(far, 0));
         return arc;
       },
       Kymo::eDegenerateGeometry},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto curve = c.make();
    KyDbQdfMemoryFiler native(KyDb::kFileFiler, nullptr);
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
    qorQdfOutCurve2d(&native, curve.get());
    qorDxfOutCurve2d(&dxf, curve.get());
    native.rewind();
    dxf.rewind();
    KyDbDxfItem start;
    dxf.readItem(&start);
    std::unique_ptr<KyGeCurve2d> read;
    EXPECT_EQ(qorQdfInCurve2d(&native, read), c.want);
    QorCurve2dValue value;
    EXPECT_EQ(qorDxfInCurve2d(&dxf, value), c.want) << dxf.errorMessage();
  }
}

TEST(QorCurve2dValue, HoldsALineInPlaceAndOtherKindsAsGiven)
{
  const auto source = curves2d();
  QorCurve2dValue value;
  EXPECT_EQ(value.get(), nullptr);
  for (const auto& curve : source) {
    SCOPED_TRACE(static_cast<int>(curve->type()));
    auto given = curve->copy();
    const KyGeCurve2d* block = given.get();
    value.set(std::move(given));
    ASSERT_NE(value.get(), nullptr);
    expectSameCurve(*value.get(), *curve);
    // A line is taken by value, its block given back; an arc is kept as it came.
    EXPECT_EQ(value.get() == block, curve->type() != KyGe::kLineSeg2d);
    const QorCurve2dValue copy = value;
    ASSERT_NE(copy.get(), nullptr);
    EXPECT_NE(copy.get(), value.get());
    expectSameCurve(*copy.get(), *curve);
  }
  value.set(nullptr);
  EXPECT_EQ(value.get(), nullptr);
}

TEST(QorCurve2dValue, ReadsEachKindOverAnyHeld)
{
  const auto source = curves2d();
  for (const auto& held : source)
    for (const auto& filed : source) {
      SCOPED_TRACE(std::to_string(static_cast<int>(filed->type())) + " read over " +
                   std::to_string(static_cast<int>(held->type())));
      KyDbQdfMemoryFiler native(KyDb::kFileFiler, nullptr);
      qorQdfOutCurve2d(&native, filed.get());
      native.rewind();
      QorCurve2dValue value;
      value.set(held->copy());
      ASSERT_EQ(qorQdfInCurve2d(&native, value), Kymo::eOk);
      ASSERT_NE(value.get(), nullptr);
      expectSameCurve(*value.get(), *filed);
    }
}

TEST(QorGeometryFiling, CurveOfAnotherKindIsRefused)
{
  const KyGeLine2d line(KyGePoint2d(0, 0), KyGeVector2d(1, 1));
  KyDbQdfMemoryFiler native(KyDb::kFileFiler, nullptr);
  EXPECT_EQ(qorQdfOutCurve2d(&native, &line), Kymo::eInvalidInput);
  EXPECT_EQ(qorQdfOutCurve2d(&native, nullptr), Kymo::eInvalidInput);
  EXPECT_TRUE(native.buffer().empty());

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(qorDxfOutCurve2d(&dxf, &line), Kymo::eOk);
  EXPECT_EQ(dxf.items(), (std::vector<KyDbDxfItem>{{102, std::string("{KYGECURVE2D")},
                                                   {102, std::string("KYGECURVE2D}")}}));
  dxf.rewind();
  KyDbDxfItem start;
  dxf.readItem(&start);
  auto held = curves2d();
  EXPECT_EQ(qorDxfInCurve2d(&dxf, held[0]), Kymo::eInvalidDxfCode);
  EXPECT_EQ(dxf.filerStatus(), Kymo::eMissingDxfField);
  ASSERT_NE(held[0], nullptr); // the held curve stays
  dxf.resetFilerStatus();      // the item is still there
  KyDbDxfItem next;
  ASSERT_EQ(dxf.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.asString(), "KYGECURVE2D}");
}

TEST(QorGeometryFiling, TagOfTheOtherDimensionIsRefused)
{
  struct Case {
    const char* name;
    int tag;
    bool twoD;
  };
  for (const Case& c : {Case{"3d tag in 2d", 3, true}, Case{"2d tag in 3d", 2, false},
                        Case{"past the table", 6, false}, Case{"far past", 255, true}}) {
    SCOPED_TRACE(c.name);
    KyDbQdfMemoryFiler native(KyDb::kFileFiler, nullptr);
    native.writeUInt8(static_cast<std::uint8_t>(c.tag));
    native.rewind();
    KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr, {{280, std::int64_t{c.tag}}});
    std::unique_ptr<KyGeCurve2d> held2d;
    std::unique_ptr<KyGeCurve3d> held3d;
    const auto nativeStatus =
        c.twoD ? qorQdfInCurve2d(&native, held2d) : qorQdfInCurve3d(&native, held3d);
    const auto dxfStatus = c.twoD ? qorDxfInCurve2d(&dxf, held2d) : qorDxfInCurve3d(&dxf, held3d);
    EXPECT_EQ(nativeStatus, Kymo::eInvalidInput);
    EXPECT_EQ(native.filerStatus(), Kymo::eInvalidInput);
    EXPECT_EQ(dxfStatus, Kymo::eInvalidInput);
    EXPECT_EQ(held2d, nullptr);
    EXPECT_EQ(held3d, nullptr);
  }
}

TEST(QorGeometryFiling, PlaneAndMatrixRoundTripInDxf)
{
  const KyGePlane plane(KyGePoint3d(1, 2, 3), KyGeVector3d(1, 0, 0), KyGeVector3d(0, 0, 1));
  KyGeMatrix2d matrix;
  matrix.setCoordSystem(KyGePoint2d(5, -2), KyGeVector2d(0, 1), KyGeVector2d(-1, 0));
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(qorDxfOutPlane(&filer, plane), Kymo::eOk);
  ASSERT_EQ(qorDxfOutMatrix2d(&filer, matrix), Kymo::eOk);
  EXPECT_EQ(filer.items().front(), (KyDbDxfItem{102, std::string("{KYGEPLANE")}));
  filer.rewind();
  KyDbDxfItem start;
  filer.readItem(&start);
  ASSERT_TRUE(qorIsDxfPlaneStart(start));
  KyGePlane readPlane;
  ASSERT_EQ(qorDxfInPlane(&filer, readPlane), Kymo::eOk);
  EXPECT_TRUE(readPlane.isEqualTo(plane));
  filer.readItem(&start);
  ASSERT_TRUE(qorIsDxfMatrix2dStart(start));
  EXPECT_FALSE(qorIsDxfPlaneStart(start));
  KyGeMatrix2d readMatrix;
  ASSERT_EQ(qorDxfInMatrix2d(&filer, readMatrix), Kymo::eOk);
  EXPECT_EQ(readMatrix, matrix);
  EXPECT_TRUE(filer.atEOF());
}

TEST(QorGeometryFiling, WrongClosingMarkerIsLeftUnread)
{
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  qorDxfOutMatrix2d(&out, KyGeMatrix2d());
  std::vector<KyDbDxfItem> items = out.items();
  items.back() = {102, std::string("KYGEPLANE}")};
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr, items);
  KyDbDxfItem start;
  filer.readItem(&start);
  KyGeMatrix2d matrix;
  EXPECT_EQ(qorDxfInMatrix2d(&filer, matrix), Kymo::eDxfNotSupported);
  EXPECT_NE(filer.errorMessage().find("KYGEMATRIX2D}"), std::string::npos) << filer.errorMessage();
  filer.resetFilerStatus(); // the item is still there
  KyDbDxfItem next;
  ASSERT_EQ(filer.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.asString(), "KYGEPLANE}");
}

TEST(QorGeometryFiling, LineSeg3dIsTwoPoints)
{
  KyGeLineSeg3d seg;
  seg.set(KyGePoint3d(1, 2, 3), KyGePoint3d(4, 5, 6));
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(qorQdfOutLineSeg3d(&filer, seg), Kymo::eOk);
  EXPECT_EQ(filer.buffer().size(), 6 * sizeof(double));
  const std::vector<std::uint8_t> bytes = filer.buffer();
  filer.rewind();
  KyGeLineSeg3d read;
  ASSERT_EQ(qorQdfInLineSeg3d(&filer, read), Kymo::eOk);
  EXPECT_TRUE(read.startPoint().isEqualTo(seg.startPoint()));
  EXPECT_TRUE(read.endPoint().isEqualTo(seg.endPoint()));

  KyDbQdfMemoryFiler cut(KyDb::kFileFiler, nullptr, {bytes.data(), bytes.size() - 1});
  KyGeLineSeg3d kept;
  kept.set(KyGePoint3d(0, 0, 0), KyGePoint3d(0, 0, 9));
  EXPECT_NE(qorQdfInLineSeg3d(&cut, kept), Kymo::eOk);
  EXPECT_TRUE(kept.endPoint().isEqualTo(KyGePoint3d(0, 0, 9)));
}

// A sound curve has finite points within the coordinate bound and some length;
// a segment of one point or of a point past the bound is not.
TEST(QorGeometryFiling, SoundCurvesHaveLengthAndBoundedPoints)
{
  const double far = 1e300;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    KyGePoint3d start, end;
    bool sound;
  };
  const Case cases[] = {
      {"a segment", {0, 0, 0}, {1, 0, 2}, true},
      {"one point", {1, 1, 1}, {1, 1, 1}, false},
      {"past the bound", {0, 0, 0}, {0, far, 0}, false},
      {"not a number", {0, 0, nan}, {1, 0, 0}, false},
  };
  for (const Case& c : cases) {
    const KyGeLineSeg3d seg(c.start, c.end);
    EXPECT_EQ(qorIsSoundCurve(seg), c.sound) << c.name;
  }
  const KyGeCircArc3d arc(KyGePoint3d(1, 2, 3), KyGeVector3d::kZAxis, 2);
  EXPECT_TRUE(qorIsSoundCurve(arc));
}

} // namespace
