// QorMassElemShapeTest.cpp - the keyed shapes of width, depth and height:
// shared bodies, dimension rules, extents, outline, bodies and filing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDbDxfFiler.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyGeContext.h"
#include "KyRxClass.h"
#include "QorGeTolerance.h"
#include "QorImpMassElemBox.h"
#include "QorMassesTestEnv.h"
#include "QorScaleInfo.h"

namespace {

using QorShapeTest = QorMassesTest;

// Sets width, depth and height in that order. A refused value is only recorded as a test failure,
// so the caller still gets a shape to work with. A negative height is allowed.
template <class Shape> std::unique_ptr<Shape> makeShape(double w, double d, double h)
{
  auto shape = std::make_unique<Shape>();
  EXPECT_EQ(shape->setWidth(w), Kymo::eOk);
  EXPECT_EQ(shape->setDepth(d), Kymo::eOk);
  EXPECT_EQ(shape->setHeight(h), Kymo::eOk);
  return shape;
}

/// The face whose outward normal is closest to `direction`.
const Formix::Face* faceClosestTo(const Formix::Body& body, const Formix::Vector3d& direction)
{
  // Stays null when the body has no faces, and the callers dereference the result at once, so pass
  // only bodies that have been built. `direction` need not have length 1: its length scales each
  // dot product alike and leaves the ranking unchanged.
  const Formix::Face* best = nullptr;
  double bestDot = -2.0;
  const Formix::Face* first = body.faceList();
  for (const Formix::Face* f = first; f;) {
    const double dot = f->plane().normal % direction;
    if (dot > bestDot) {
      best = f;
      bestDot = dot;
    }
    // The face list is a ring, so the end is tested after the step; testing before it would stop
    // at the first face without looking at it.
    f = f->next();
    if (f == first)
      break;
  }
  return best;
}

TEST_F(QorShapeTest, EqualBoxesShareOneBodyAndAChangeMovesOnlyTheChangedOne)
{
  // The cache belongs to the class and not to one element, so the counts below are taken relative
  // to what it already holds.
  auto& cache = QorImpMassElemBox::shapeCache();
  const std::size_t before = cache.size();
  auto a = makeShape<QorImpMassElemBox>(1.25, 2, 3);
  auto b = makeShape<QorImpMassElemBox>(1.25, 2, 3);
  // A body is owned by its cache entry, not by the element. This pointer may be used as long as at
  // least one element still holds the entry.
  const Formix::Body* shared = a->body();
  EXPECT_EQ(b->body(), shared);
  EXPECT_EQ(cache.size(), before + 1);
  EXPECT_DOUBLE_EQ(shared->volume(), 7.5);
  // Rounding noise keeps the size.
  EXPECT_EQ(b->setHeight(3 + KyGeContext::gTol.equalPoint() / 4), Kymo::eOk);
  // A quarter of the point tolerance counts as no change, so `b` keeps its hold on the entry.
  EXPECT_TRUE(b->holdsShapeCacheEntry());
  EXPECT_EQ(b->setHeight(4), Kymo::eOk);
  // A real change drops the hold at once, but the new entry is made only when a body or volume is
  // next asked for. `a` still holds the old entry, which keeps `shared` valid for the comparisons
  // that follow.
  EXPECT_FALSE(b->holdsShapeCacheEntry());
  EXPECT_EQ(a->body(), shared);
  // Asking for the volume builds the second entry: 1.25 * 2 * 4 = 10.
  EXPECT_DOUBLE_EQ(b->volume(), 10.0);
  EXPECT_NE(b->body(), shared);
  EXPECT_EQ(cache.size(), before + 2);
  // The last user takes its entry along; a new use builds a new one.
  a.reset();
  b.reset();
  EXPECT_EQ(cache.size(), before);
  auto c = makeShape<QorImpMassElemBox>(1.25, 2, 3);
  // Checked by volume and count, not by address: a newly built body may land where the released
  // one was, so comparing it with `shared` would prove nothing.
  EXPECT_DOUBLE_EQ(c->volume(), 7.5);
  EXPECT_EQ(cache.size(), before + 1);
}

TEST_F(QorShapeTest, EachShapeHasItsOwnCacheAndAnIncompleteKeyTheEmptyBody)
{
  // Both shapes get the same three numbers, so a cache common to the classes would hand the prism
  // the box's body. The prism fills half the block: 1 * 2 * 3 / 2 = 3.
  auto box = makeShape<QorImpMassElemBox>(1, 2, 3);
  auto prism = makeShape<QorImpMassElemIsoc>(1, 2, 3);
  EXPECT_NE(box->body(), prism->body());
  EXPECT_DOUBLE_EQ(prism->volume(), 3.0);
  QorImpMassElemPyramid unset;
  // With sizes missing, `body()` still returns a pointer that can be dereferenced, to a body that
  // reports itself as null. Two sizes out of three are not enough either; the third gives 2 * 2 *
  // 3 / 3 = 4.
  EXPECT_TRUE(unset.body()->isNull());
  EXPECT_EQ(unset.volume(), 0.0);
  unset.setWidth(2);
  unset.setDepth(2);
  EXPECT_TRUE(unset.body()->isNull());
  unset.setHeight(3);
  EXPECT_DOUBLE_EQ(unset.volume(), 4.0);
}

TEST_F(QorShapeTest, AFacetSettingChangeMovesTheElementToAnotherEntry)
{
  setFacetDeviation(0.5);
  auto& cache = QorImpMassElemRightTriangle::shapeCache();
  const std::size_t before = cache.size();
  auto a = makeShape<QorImpMassElemRightTriangle>(7, 2, 3);
  auto b = makeShape<QorImpMassElemRightTriangle>(7, 2, 3);
  // Takes an entry under deviation 0.5. `b` first asks after the change to 0.25, so equal sizes
  // end up in two entries: the facet setting is part of the key.
  a->body();
  setFacetDeviation(0.25);
  const Formix::Body* finer = b->body();
  EXPECT_EQ(cache.size(), before + 2);
  // Asked again, the first element leaves the entry of the old setting.
  EXPECT_EQ(a->body(), finer);
  // `a` was the only user of the 0.5 entry, so that one goes when `a` joins `b`, and the count
  // falls from two to one.
  EXPECT_EQ(cache.size(), before + 1);
  setFacetDeviation(0.5);
}

// An element that takes another's sizes gives up the entry of its old ones.
TEST_F(QorShapeTest, NewSizesFromACopyOrARecordLeaveTheOldEntry)
{
  using Take = Kymo::ErrorStatus (*)(QorImpMassElemBox & target, const QorImpMassElemBox& source);
  // The lambdas capture nothing and so convert to the plain function pointer `Take`, which lets
  // one loop run the same checks on each way of taking over sizes.
  const std::pair<const char*, Take> ways[] = {
      {"copied", [](QorImpMassElemBox& target,
                    const QorImpMassElemBox& source) { return target.copyFrom(&source); }},
      {"native record",
       [](QorImpMassElemBox& target, const QorImpMassElemBox& source) {
         KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
         source.qdfOutFields(&out);
         KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.buffer());
         return target.qdfInFields(&in);
       }},
      {"dxf record", [](QorImpMassElemBox& target, const QorImpMassElemBox& source) {
         KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, nullptr);
         source.dxfOutFields(&filer);
         // The same filer is written and then read, so it has to go back to its start first.
         filer.rewind();
         return target.dxfInFields(&filer);
       }}};
  auto& cache = QorImpMassElemBox::shapeCache();
  const std::size_t before = cache.size();
  for (const auto& [name, take] : ways) {
    SCOPED_TRACE(name);
    auto source = makeShape<QorImpMassElemBox>(1.5, 2, 3);
    const Formix::Body* shared = source->body();
    auto target = makeShape<QorImpMassElemBox>(9, 8, 7);
    target->body();
    // Two different sizes, both with their bodies requested, make two entries. Without
    // `target->body()` there would be no old entry for the takeover to give up.
    ASSERT_EQ(cache.size(), before + 2);
    ASSERT_EQ(take(*target, *source), Kymo::eOk);
    EXPECT_EQ(cache.size(), before + 1) << "the old size's entry goes with its only user";
    // The takeover itself requests no body; `target` joins the source's entry here. After `source`
    // is gone, its hold alone must keep the 1.5 * 2 * 3 = 9 body alive.
    EXPECT_EQ(target->body(), shared);
    source.reset();
    EXPECT_DOUBLE_EQ(target->volume(), 9.0) << "the shared entry counts the new user";
    target.reset();
    EXPECT_EQ(cache.size(), before);
  }
}

TEST(QorShapeDimensions, RangeAndOnlyTheirOwnDimensions)
{
  QorImpMassElemBox box;
  EXPECT_EQ(box.setWidth(0), Kymo::eInvalidInput);
  EXPECT_EQ(box.setWidth(1e25), Kymo::eInvalidInput);
  EXPECT_EQ(box.setWidth(std::numeric_limits<double>::quiet_NaN()), Kymo::eInvalidInput);
  // Height may be negative, unlike width and depth: the shape then extends downwards from its
  // base.
  EXPECT_EQ(box.setHeight(-3), Kymo::eOk);
  // The 42 is a marker: a getter that refuses must leave the caller's variable untouched.
  double rise = 42.0;
  EXPECT_EQ(box.getRise(rise), Kymo::eDimensionNotApplicable);
  EXPECT_EQ(rise, 42.0);
  EXPECT_EQ(box.setRadius(2), Kymo::eDimensionNotApplicable);
  EXPECT_EQ(box.shapeType(), 0);
  EXPECT_EQ(QorImpMassElemIsoc().shapeType(), 8);
  EXPECT_EQ(QorImpMassElemRightTriangle().shapeType(), 9);
  EXPECT_EQ(QorImpMassElemPyramid().shapeType(), 10);
  EXPECT_EQ(box.profileSource(), -1);
}

TEST(QorShapeExtents, BoxAroundTheShapeAndResizing)
{
  auto box = makeShape<QorImpMassElemBox>(4, 2, 3);
  KyGeBoundBlock3d extents;
  ASSERT_EQ(box->getLocalExtents(extents), Kymo::eOk);
  KyGePoint3d low, high;
  extents.getMinMaxPoints(low, high);
  // Width and depth are centred on the origin, while height starts at z = 0. So 4 by 2 by 3 spans
  // x from -2 to 2, y from -1 to 1 and z from 0 to 3, and the body lies in the same frame.
  EXPECT_EQ(low, KyGePoint3d(-2, -1, 0));
  EXPECT_EQ(high, KyGePoint3d(2, 1, 3));
  const Formix::Interval3d bounds = box->body()->interval();
  EXPECT_DOUBLE_EQ(bounds.lower.x, -2);
  EXPECT_DOUBLE_EQ(bounds.upper.z, 3);

  box->setHeight(-3);
  box->getLocalExtents(extents);
  extents.getMinMaxPoints(low, high);
  // With height -3 the box hangs from z = 0 down to -3, and the extents still come back ordered
  // low to high.
  EXPECT_EQ(low.z, -3);
  EXPECT_EQ(high.z, 0);
  const KyGeBoundBlock3d block(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 6, 7));
  // Flag 4 keeps the height, which is still -3 here, and the call is refused. The same block is
  // accepted with flags 0, which replaces all three sizes.
  EXPECT_EQ(box->setLocalExtents(block, 4), Kymo::eInvalidInput);
  ASSERT_EQ(box->setLocalExtents(block, 0), Kymo::eOk);
  EXPECT_EQ(box->height(), 7);
  EXPECT_EQ(box->width(), 5);
  // All three kept still stores them, and lets go of the entry.
  box->body();
  ASSERT_EQ(box->setLocalExtents(block, 7), Kymo::eOk);
  EXPECT_FALSE(box->holdsShapeCacheEntry());
  const KyGeBoundBlock3d huge(KyGePoint3d(0, 0, 0), KyGePoint3d(1e26, 1, 1));
  // A side that is too long gives `eOutOfRange` here, whereas `setWidth` answers `eInvalidInput`
  // for an excessive value.
  EXPECT_EQ(box->setLocalExtents(huge, 0), Kymo::eOutOfRange);
  const KyGeBoundBlock3d flat(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 1, 0));
  EXPECT_EQ(box->setLocalExtents(flat, 0), Kymo::eInvalidInput);
  // A side only as long as the minimum distance is still too short.
  const KyGeBoundBlock3d thin(KyGePoint3d(0, 0, 0), KyGePoint3d(qorMinimumDistance, 1, 1));
  EXPECT_EQ(box->setLocalExtents(thin, 0), Kymo::eInvalidInput);
}

// Flag 1 keeps the width, 2 the depth; the other sides come from the block.
TEST(QorShapeExtents, FlagsKeepTheirOwnSideOnly)
{
  const KyGeBoundBlock3d block(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 6, 7));
  struct Case {
    int flags;
    double width, depth, height;
  };
  // The box's 4, 2, 3 and the block's 5, 6, 7 share no number, so each result shows where it came
  // from. Flags 3 combines 1 and 2: width 4 and depth 2 stay, height 7 comes from the block.
  for (const Case& c : {Case{1, 4, 6, 7}, Case{2, 5, 2, 7}, Case{3, 4, 2, 7}}) {
    SCOPED_TRACE(c.flags);
    auto box = makeShape<QorImpMassElemBox>(4, 2, 3);
    ASSERT_EQ(box->setLocalExtents(block, c.flags), Kymo::eOk);
    EXPECT_EQ(box->width(), c.width);
    EXPECT_EQ(box->depth(), c.depth);
    EXPECT_EQ(box->height(), c.height);
  }
}

TEST(QorShapeBodies, TheIsoscelesPrismsRidgeRunsAboveTheMiddle)
{
  auto isoc = makeShape<QorImpMassElemIsoc>(4, 2, 3);
  const Formix::Body* prism = isoc->body();
  // Half of the 4 * 2 * 3 block. The ridge lies at x = 0, z = 3, and the two points tested next
  // are its ends.
  EXPECT_DOUBLE_EQ(prism->volume(), 12.0);
  Formix::Entity* hit = nullptr;
  for (const double y : {-1.0, 1.0})
    EXPECT_EQ(prism->contains({0, y, 3}, hit), Formix::Body::kOnEdge) << y;
  // Within the extents but above the slope: at x = -1.9 the roof is only 3 * 0.1 / 2 = 0.15 high.
  EXPECT_EQ(prism->contains({-1.9, 0, 2.9}, hit), Formix::Body::kOutside);
  EXPECT_EQ(prism->contains({0, 0, 2.9}, hit), Formix::Body::kInside);
}

TEST(QorShapeOutline, CounterClockwiseFootprintPlacedInTheWorld)
{
  auto pyramid = makeShape<QorImpMassElemPyramid>(4, 2, 3);
  pyramid->setLocation(KyGePoint3d(10, 0, 0));
  const std::unique_ptr<KyDbCurve> curve = pyramid->createCurve();
  // `outline` only borrows the object; `curve` owns it and must outlive it.
  const auto* outline = KyDbPolyline::cast(curve.get());
  ASSERT_NE(outline, nullptr);
  // Closing is a property of the polyline, so the start point is not repeated as a fifth vertex.
  // Around x = 10 the 4 by 2 footprint runs from (8, -1) to (12, -1) to (12, 1), which fixes the
  // counter-clockwise sense.
  ASSERT_EQ(outline->numVerts(), 4u);
  EXPECT_TRUE(outline->isClosed());
  KyGePoint3d p;
  outline->getPointAt(0, p);
  EXPECT_EQ(p, KyGePoint3d(8, -1, 0));
  outline->getPointAt(1, p);
  EXPECT_EQ(p, KyGePoint3d(12, -1, 0));
  outline->getPointAt(2, p);
  EXPECT_EQ(p, KyGePoint3d(12, 1, 0));
}

TEST(QorShapeBodies, PrismsPyramidAndFaceTags)
{
  auto right = makeShape<QorImpMassElemRightTriangle>(4, 2, 3);
  const Formix::Body* prism = right->body();
  EXPECT_DOUBLE_EQ(prism->volume(), 12.0);
  // The vertical leg at x = -2, the slope rising from x = 2 to x = -2.
  const Formix::Face* vertical = faceClosestTo(*prism, {-1, 0, 0});
  EXPECT_NEAR(vertical->plane().normal.x, -1.0, 1e-12);
  EXPECT_NEAR(vertical->plane().dist({-2, 0, 1}), 0.0, 1e-12);
  // The slope climbs 3 over a run of 4, so its outward normal points along (3, 0, 4). Two points
  // at different heights then pin down its plane.
  const Formix::Face* slope = faceClosestTo(*prism, {3, 0, 4});
  EXPECT_NEAR(slope->plane().dist({2, 0, 0}), 0.0, 1e-12);
  EXPECT_NEAR(slope->plane().dist({-2, 0, 3}), 0.0, 1e-12);
  EXPECT_EQ(faceClosestTo(*prism, {0, 0, -1})->attrib(), 2u);
  EXPECT_EQ(faceClosestTo(*prism, {0, 1, 0})->attrib(), 32u);
  // A sloped face is tagged by the side it leans to.
  EXPECT_EQ(slope->attrib(), 8u);
  EXPECT_EQ(vertical->attrib(), 4u);

  auto pyramid = makeShape<QorImpMassElemPyramid>(4, 2, 3);
  const Formix::Body* body = pyramid->body();
  // A third of the block: 4 * 2 * 3 / 3 = 8.
  EXPECT_NEAR(body->volume(), 8.0, 1e-12);
  EXPECT_DOUBLE_EQ(body->interval().upper.z, 3.0);
  Formix::Entity* hit = nullptr;
  // Only "not outside" is required of the apex; how the kernel classifies such a point is left
  // open.
  EXPECT_NE(body->contains({0, 0, 3}, hit), Formix::Body::kOutside);

  auto box = makeShape<QorImpMassElemBox>(4, 2, 3);
  // Each side has its own bit, so the values must stay distinct powers of two.
  const struct {
    Formix::Vector3d normal;
    unsigned tag;
  } tags[] = {{{0, 0, 1}, 1},  {{0, 0, -1}, 2}, {{1, 0, 0}, 8},
              {{-1, 0, 0}, 4}, {{0, 1, 0}, 32}, {{0, -1, 0}, 16}};
  for (const auto& t : tags)
    EXPECT_EQ(faceClosestTo(*box->body(), t.normal)->attrib(), t.tag);
}

TEST(QorShapeCopyAndScale, SameClassOnlyAndScalingKeepsTheHeightsSign)
{
  auto source = makeShape<QorImpMassElemIsoc>(1, 2, -3);
  QorImpMassElemIsoc copy;
  ASSERT_EQ(copy.copyFrom(source.get()), Kymo::eOk);
  EXPECT_EQ(copy.width(), 1);
  EXPECT_EQ(copy.height(), -3);
  QorImpMassElemBox other;
  // A different class is refused before anything is stored, so the width stays at its initial 0.
  EXPECT_EQ(other.copyFrom(source.get()), Kymo::eInvalidInput);
  EXPECT_EQ(other.width(), 0);
  QorScaleInfo scale(2.0);
  // Replaces the factors axis by axis. Width 1 and depth 2 take the magnitudes 2 and 3, giving 2
  // and 6; height -3 times 2 keeps its sign and gives -6.
  scale.scale = KyGeScale3d(-2, 3, 2);
  ASSERT_EQ(copy.scaleBy(scale), Kymo::eOk);
  EXPECT_EQ(copy.width(), 2);
  EXPECT_EQ(copy.depth(), 6);
  EXPECT_EQ(copy.height(), -6);
}

// A unit change that mirrors an axis leaves width and depth positive; only
// the height takes the factor's sign.
TEST(QorShapeCopyAndScale, MirroringFactorsKeepWidthAndDepthPositive)
{
  const struct {
    const char* axis;
    KyGeScale3d factors;
    double width, depth, height;
  } cases[] = {{"X", {-2, 1, 1}, 2, 2, 3},
               {"Y", {1, -2, 1}, 1, 4, 3},
               {"Z", {1, 1, -2}, 1, 2, -6},
               {"All", {-2, -2, -2}, 2, 4, -6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis);
    auto box = makeShape<QorImpMassElemBox>(1, 2, 3);
    QorScaleInfo scale(2.0);
    // The results follow these factors and not the 2.0 given to the constructor: in the X case
    // depth and height stay at 2 and 3.
    scale.scale = c.factors;
    ASSERT_EQ(box->scaleBy(scale), Kymo::eOk);
    EXPECT_EQ(box->width(), c.width);
    EXPECT_EQ(box->depth(), c.depth);
    EXPECT_EQ(box->height(), c.height);
  }
}

TEST(QorShapeFiling, NativeRoundTripNewerAndDamagedRecords)
{
  auto source = makeShape<QorImpMassElemBox>(2, 3, 4);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(source->qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.buffer());
  QorImpMassElemBox read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.width(), 2);
  EXPECT_EQ(read.depth(), 3);
  EXPECT_EQ(read.height(), 4);
  // Sizes that went through the record must match the cache key, so the element read back shares
  // the source's body.
  EXPECT_EQ(read.body(), source->body());

  // Patch the shape level's version (the Int16 before the three doubles).
  for (const double last : {4.0, std::numeric_limits<double>::infinity()}) {
    std::vector<std::uint8_t> bytes = out.buffer();
    const std::size_t tail = bytes.size() - 3 * sizeof(double);
    const std::int16_t newer = 41;
    if (std::isfinite(last))
      std::memcpy(&bytes[tail - 2], &newer, 2);
    else
      std::memcpy(&bytes[bytes.size() - sizeof(double)], &last, sizeof(double));
    KyDbQdfMemoryFiler damaged(KyDb::kCopyFiler, nullptr, bytes);
    auto target = makeShape<QorImpMassElemBox>(5, 5, 5);
    EXPECT_NE(target->qdfInFields(&damaged), Kymo::eOk);
    // The bad height comes after a good width and depth in the record. Finding 5 here shows that
    // nothing is stored until the whole record has been accepted.
    EXPECT_EQ(target->width(), 5);
    EXPECT_EQ(target->height(), 5);
  }
}

// Other readers of the drawing know the sizes by their group codes alone.
TEST(QorShapeFiling, DxfGroupsNameWidthDepthAndHeight)
{
  const std::unique_ptr<QorImpMassElem> shapes[] = {
      makeShape<QorImpMassElemBox>(2, 3, 4), makeShape<QorImpMassElemRightTriangle>(2, 3, 4)};
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape->isA()->name());
    KyDbDxfMemoryFiler out(KyDb::kCopyFiler, nullptr);
    ASSERT_EQ(shape->dxfOutFields(&out), Kymo::eOk);
    std::map<int, double> sizes;
    // Other groups in the record are skipped. Comparing whole maps also fails when one of the
    // three codes is absent.
    for (const KyDbDxfItem& item : out.items())
      if (item.code == 41 || item.code == 42 || item.code == 44)
        sizes[item.code] = item.asDouble();
    EXPECT_EQ(sizes, (std::map<int, double>{{42, 2}, {44, 3}, {41, 4}}));
  }
}

TEST(QorShapeFiling, DxfThroughNonFileFilersAndPartialRecords)
{
  auto source = makeShape<QorImpMassElemRightTriangle>(2, 3, 4);
  for (const KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler, KyDb::kBagFiler}) {
    KyDbDxfMemoryFiler out(type, nullptr);
    ASSERT_EQ(source->dxfOutFields(&out), Kymo::eOk);
    out.rewind();
    QorImpMassElemRightTriangle read;
    ASSERT_EQ(read.dxfInFields(&out), Kymo::eOk) << out.errorMessage();
    EXPECT_EQ(read.depth(), 3);
    EXPECT_EQ(read.height(), 4);
  }
  // Only width and height, then a group of the next class.
  KyDbDxfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  // The qualified call writes just the base class part, so the shape's own part can be put
  // together by hand below.
  QorImpMassElemRightTriangle().QorImpMassElem::dxfOutFields(&out);
  out.writeSubclassMarker("QorImpMassElemRightTriangle");
  out.writeDouble(42, 9);
  out.writeDouble(41, 8);
  out.writeInt16(70, 1);
  out.rewind();
  auto target = makeShape<QorImpMassElemRightTriangle>(1, 1, 1);
  ASSERT_EQ(target->dxfInFields(&out), Kymo::eOk);
  EXPECT_EQ(target->width(), 9);
  // No group 44 was written, so depth keeps the target's earlier value and does not fall back to
  // 0.
  EXPECT_EQ(target->depth(), 1);
  EXPECT_EQ(target->height(), 8);
  KyDbDxfItem next;
  // The reader stops at the first group it does not know and leaves it in the filer; swallowing it
  // would rob the next class of its data.
  ASSERT_EQ(out.readItem(&next), Kymo::eOk);
  EXPECT_EQ(next.code, 70);
  // Another shape's record is refused.
  KyDbDxfMemoryFiler box(KyDb::kCopyFiler, nullptr);
  makeShape<QorImpMassElemBox>(1, 1, 1)->dxfOutFields(&box);
  box.rewind();
  EXPECT_EQ(target->dxfInFields(&box), Kymo::eDxfNotSupported);
  KyDbDxfMemoryFiler file(KyDb::kFileFiler, nullptr);
  // The same element writes to copy, undo and bag filers above; a filer of the file type is turned
  // down on output.
  EXPECT_EQ(source->dxfOutFields(&file), Kymo::eNotImplemented);
}

} // namespace
