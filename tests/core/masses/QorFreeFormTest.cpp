// QorFreeFormTest.cpp - body images in both formats, the facet mesh of older
// records, and the free-form shape that files its own body.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "FormixBody.h"
#include "FormixSurface.h"
#include "FormixTopology.h"
#include "KyDbDatabase.h"
#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeVector3d.h"
#include "QorBodyStorage.h"
#include "QorBodyUtils.h"
#include "QorBrepFacets.h"
#include "QorDbMassElem.h"
#include "QorGeTolerance.h"
#include "QorImpMassElemBRep.h"
#include "QorImpMassElemRound.h"
#include "QorMassesTestEnv.h"
#include "QorScaleInfo.h"
#include "QorSubObjectFiling.h"

namespace {

using QorFreeFormTest = QorMassesTest;

// The saved bytes serve as the measure of equality in these tests: two bodies count as the same
// when their images match byte for byte, which is stricter than comparing volumes or face counts.
std::vector<std::uint8_t> imageOf(const Formix::Body& body)
{
  QdfOutFilerCallBackBody image;
  body.save(image);
  return image.bytes();
}

// The first argument of box is its lower corner and the second its size along each axis, so this
// one spans 0 to 1 on all three axes.
Formix::Body unitBox()
{
  return Formix::Body::box({0, 0, 0}, {1, 1, 1});
}

/// The sizes of the lengths of 311 chunks written for an image of n bytes.
std::vector<std::size_t> chunkSizes(std::size_t n)
{
  // The bag filer keeps what was written as a list of items, so after rewind the loop can read
  // back exactly the items the writer made. It ends at the first read that is not eOk, which is
  // the end of the list.
  KyDbDxfMemoryFiler out(KyDb::kBagFiler, nullptr);
  EXPECT_EQ(qorDxfOutImage(std::vector<std::uint8_t>(n, 7), 127, &out), Kymo::eOk);
  out.rewind();
  std::vector<std::size_t> sizes;
  for (KyDbDxfItem item; out.readItem(&item) == Kymo::eOk;) {
    EXPECT_EQ(item.code, 311);
    sizes.push_back(std::get<std::vector<std::uint8_t>>(item.value).size());
  }
  return sizes;
}

TEST(QorBodyStorage, ImagesAreCutIntoChunksOf127)
{
  // 300 bytes give two full chunks and the remainder, 300 - 2 * 127 = 46.
  EXPECT_EQ(chunkSizes(300), (std::vector<std::size_t>{127, 127, 46}));
  // An exact multiple ends with a full chunk; no empty chunk follows it. In the same way an image
  // of no bytes writes no item at all.
  EXPECT_EQ(chunkSizes(254), (std::vector<std::size_t>{127, 127}));
  EXPECT_EQ(chunkSizes(1), (std::vector<std::size_t>{1}));
  EXPECT_TRUE(chunkSizes(0).empty());
}

TEST(QorBodyStorage, ABodysDxfImageIsItsSavedBytesInChunksOf127)
{
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 3)), 2, 12);
  const std::vector<std::uint8_t> image = imageOf(cylinder);
  // More than 254 bytes means at least three chunks, so the joining below really crosses chunk
  // borders.
  ASSERT_GT(image.size(), 254u);
  KyDbDxfMemoryFiler dxf(KyDb::kBagFiler, nullptr);
  ASSERT_EQ(qorDxfOutBody(cylinder, &dxf), Kymo::eOk);
  dxf.rewind();
  std::vector<std::uint8_t> joined;
  std::vector<std::size_t> sizes;
  for (KyDbDxfItem item; dxf.readItem(&item) == Kymo::eOk;) {
    EXPECT_EQ(item.code, 311);
    const auto& chunk = std::get<std::vector<std::uint8_t>>(item.value);
    sizes.push_back(chunk.size());
    joined.insert(joined.end(), chunk.begin(), chunk.end());
  }
  EXPECT_EQ(joined, image);
  // The expected sizes are worked out from the image length: as many full chunks as fit, then the
  // remainder if there is one. An image of 300 bytes would expect 127, 127, 46.
  const std::size_t rest = image.size() % 127;
  std::vector<std::size_t> expected(image.size() / 127, 127);
  if (rest)
    expected.push_back(rest);
  EXPECT_EQ(sizes, expected);
}

TEST(QorBodyStorage, BothFormatsGiveTheImageBackByteForByte)
{
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 3)), 2, 12);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(qorQdfOutBody(cylinder, &out), Kymo::eOk);
  // The value after the image shows where the reader stops. If it took one byte too many or too
  // few, the 77 would not come back.
  out.writeInt16(77); // what the next field of a record would be
  // The two extra bytes are the Int16, so the body is filed as its bare image with no length in
  // front. The reader has to find the end from the image itself.
  EXPECT_EQ(out.buffer().size(), imageOf(cylinder).size() + 2);
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, out.buffer());
  Formix::Body read;
  ASSERT_EQ(qorQdfInBody(read, &in), Kymo::eOk);
  EXPECT_EQ(imageOf(read), imageOf(cylinder));
  std::int16_t next = 0;
  in.readInt16(&next);
  EXPECT_EQ(next, 77);

  KyDbDxfMemoryFiler dxf(KyDb::kBagFiler, nullptr);
  ASSERT_EQ(qorDxfOutBody(cylinder, &dxf), Kymo::eOk);
  // In DXF the image ends where the group code changes. The reader can tell that only by meeting
  // this item of code 70, and it has to leave the item for whoever reads next.
  dxf.writeInt16(70, 5);
  dxf.rewind();
  Formix::Body fromDxf;
  ASSERT_EQ(qorDxfInBody(fromDxf, &dxf), Kymo::eOk);
  EXPECT_EQ(imageOf(fromDxf), imageOf(cylinder));
  KyDbDxfItem following;
  ASSERT_EQ(dxf.readItem(&following), Kymo::eOk);
  EXPECT_EQ(following.code, 70);
}

TEST(QorBodyStorage, TruncatedOrFlippedImagesAreRefusedAndTheBodyKept)
{
  const std::vector<std::uint8_t> image = imageOf(unitBox());
  // The cuts cover no bytes at all, a few bytes at the start, half an image, and an image short of
  // just its last byte. With a cut of 0 the DXF filer holds no 311 item.
  for (const std::size_t cut :
       {std::size_t(0), std::size_t(10), image.size() / 2, image.size() - 1}) {
    std::vector<std::uint8_t> damaged(image.begin(), image.begin() + cut);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, damaged);
    // The body read into is a cube of side 2, not the unit box the image came from, so a volume of
    // 8 proves that the old content stayed.
    Formix::Body kept = Formix::Body::box({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(qorQdfInBody(kept, &in), Kymo::eInvalidInput) << cut;
    EXPECT_DOUBLE_EQ(kept.volume(), 8.0);

    KyDbDxfMemoryFiler dxf(KyDb::kBagFiler, nullptr);
    qorDxfOutImage(damaged, 127, &dxf);
    dxf.rewind();
    // The same body is used again without a reset; that works because the first reader has just
    // been shown to leave it alone.
    EXPECT_EQ(qorDxfInBody(kept, &dxf), Kymo::eInvalidInput) << cut;
    EXPECT_DOUBLE_EQ(kept.volume(), 8.0);
  }
}

// One case for the coordinate range: x is the lower corner of the box, and accepted tells whether
// both readers should take it.
struct QorBodyImageValue {
  const char* name;
  double x;
  bool accepted;
};

class QorBodyImageValues : public ::testing::TestWithParam<QorBodyImageValue> {};

// A body image whose points lie past the drawing's coordinate range is
// refused by both readers and the body kept (the modeller's reader refuses
// points that are no numbers itself); one within the range reads.
TEST_P(QorBodyImageValues, PointsPastTheRangeAreRefusedAndTheBodyKept)
{
  // As long as it is far, so that its corners stay apart in a double.
  const double x = GetParam().x;
  // The box runs from x to x + |x| / 2, so 1e14 reaches 1.5e14 and -1e100 reaches -5e99. An edge
  // of length 1 along x would vanish in rounding at 1e100, and both ends would fall on the same
  // point.
  const Formix::Body far = Formix::Body::box({x, 0, 0}, {std::fabs(x) / 2, 1, 2});
  const std::vector<std::uint8_t> image = imageOf(far);
  const Kymo::ErrorStatus expected = GetParam().accepted ? Kymo::eOk : Kymo::eInvalidInput;

  KyDbQdfMemoryFiler in(KyDb::kFileFiler, nullptr, image);
  Formix::Body kept = Formix::Body::box({0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(qorQdfInBody(kept, &in), expected);
  // When the image is accepted the volume has to be that of the far box, for x = 1e14 that is 5e13
  // * 1 * 2 = 1e14; otherwise it is still the 8 of the kept cube.
  EXPECT_DOUBLE_EQ(kept.volume(), GetParam().accepted ? far.volume() : 8.0);

  KyDbDxfMemoryFiler dxf(KyDb::kBagFiler, nullptr);
  qorDxfOutImage(image, 127, &dxf);
  dxf.rewind();
  Formix::Body keptToo = Formix::Body::box({0, 0, 0}, {2, 2, 2});
  EXPECT_EQ(qorDxfInBody(keptToo, &dxf), expected);
  EXPECT_DOUBLE_EQ(keptToo.volume(), GetParam().accepted ? far.volume() : 8.0);
}

INSTANTIATE_TEST_SUITE_P(Values, QorBodyImageValues,
                         ::testing::Values(QorBodyImageValue{"plus1e100", 1e100, false},
                                           QorBodyImageValue{"minus1e100", -1e100, false},
                                           QorBodyImageValue{"pastTheBound", 2e15, false},
                                           QorBodyImageValue{"withinTheBound", 1e14, true}),
                         [](const ::testing::TestParamInfo<QorBodyImageValue>& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, which is why the cases spell out plus and minus.
                           return std::string(info.param.name);
                         });

TEST(QorBrepFacets, FacesVisibilityAndCounts)
{
  QorBrepFacets facets;
  // addFace takes point numbers counted from 1, and a 0 in the fourth place makes a triangle. The
  // face list stores the number of corners and then indices counted from 0. A minus sign hides the
  // edge that starts at that corner, so -3 gives index 2 with flag 0.
  facets.addFace(1, 2, -3, 0);
  EXPECT_EQ(facets.faceList(), (std::vector<std::int32_t>{3, 0, 1, 2}));
  ASSERT_NE(facets.visibility(), nullptr);
  EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>(*facets.visibility()),
            (std::vector<std::uint8_t>{1, 1, 0}));
  // A face without hidden edges still adds its flags once the vector exists, because there has to
  // be one flag for each vertex entry: 3 + 4 = 7.
  facets.addFace(1, 2, 3, 4);
  EXPECT_EQ(facets.faceList(), (std::vector<std::int32_t>{3, 0, 1, 2, 4, 0, 1, 2, 3}));
  EXPECT_EQ(static_cast<const std::vector<std::uint8_t>&>(*facets.visibility()),
            (std::vector<std::uint8_t>{1, 1, 0, 1, 1, 1, 1}));
  EXPECT_EQ(facets.faceCount(), 2);
  EXPECT_EQ(facets.vertexEntryCount(), 7);
  // The flags are created only when an edge is hidden. A null visibility therefore stands for a
  // set whose edges are all visible, and callers must test the pointer before using it.
  QorBrepFacets visible;
  visible.addFace(1, 2, 3, 0);
  EXPECT_EQ(visible.visibility(), nullptr);
  // A count running past the list counts only what follows it.
  visible.faceList() = {3, 0, 1, 2, 5, 0, 1};
  // The second face claims 5 corners but only 2 entries follow. It still counts as a face, and the
  // entries add up to 3 + 2 = 5.
  EXPECT_EQ(visible.faceCount(), 2);
  EXPECT_EQ(visible.vertexEntryCount(), 5);
}

TEST(QorBrepFacets, ABodyAndBackAgain)
{
  const Formix::Body box = Formix::Body::box({0, 0, 0}, {2, 3, 4});
  QorBrepFacets facets(box);
  // Corners are shared between faces: 8 points, not 4 for each of the 6 faces.
  EXPECT_EQ(facets.points().size(), 8u);
  // A face may be split into several facets, so only a lower limit is fixed here. The rebuilt body
  // must have exactly six faces however the facets were cut.
  EXPECT_GE(facets.faceCount(), 6);
  Formix::Body rebuilt;
  ASSERT_TRUE(facets.buildBody(rebuilt));
  EXPECT_NEAR(rebuilt.volume(), 24.0, 1e-9);
  EXPECT_EQ(rebuilt.faceCount(), 6);
  // A new set from the body keeps no flags of the old contents.
  facets.addFace(1, 2, -3, 0);
  ASSERT_NE(facets.visibility(), nullptr);
  ASSERT_TRUE(facets.setFromBody(box, false));
  EXPECT_EQ(facets.visibility(), nullptr);
  // A null body has no faces to take over, and the return value reports that.
  EXPECT_FALSE(facets.setFromBody(Formix::Body(), false));
}

TEST(QorBrepFacets, PointsAreScaledPerAxisMovedAndMeasured)
{
  QorBrepFacets facets(Formix::Body::box({0, 0, 0}, {2, 3, 4}));
  // Scaling is about the origin, so the order of the two calls matters. The size (2, 3, 4) becomes
  // (4, 3, 2), and the move then puts the low corner at (1, -1, 0) and the high one at (5, 2, 2).
  // Moving first would put the low x at 2.
  facets.scalePoints(KyGeVector3d(2, 1, 0.5));
  facets.translatePoints(KyGeVector3d(1, -1, 0));
  KyGeBoundBlock3d extents;
  ASSERT_EQ(facets.getExtents(extents), Kymo::eOk);
  KyGePoint3d low, high;
  extents.getMinMaxPoints(low, high);
  EXPECT_EQ(low, KyGePoint3d(1, -1, 0));
  EXPECT_EQ(high, KyGePoint3d(5, 2, 2));
  // An empty set leaves the extents as they were.
  KyGeBoundBlock3d untouched(KyGePoint3d(7, 7, 7), KyGePoint3d(8, 8, 8));
  // The status is eOk for an empty set too, so a caller can't tell from it whether the extents
  // were filled in.
  ASSERT_EQ(QorBrepFacets().getExtents(untouched), Kymo::eOk);
  untouched.getMinMaxPoints(low, high);
  EXPECT_EQ(low, KyGePoint3d(7, 7, 7));
}

TEST(QorBrepFacets, AuditReportsAFaceNamingAPointThatIsNotThere)
{
  QorBrepFacets facets(Formix::Body::box({0, 0, 0}, {2, 3, 4}));
  KyDbAuditInfo sound(false);
  ASSERT_EQ(facets.audit(&sound), Kymo::eOk);
  EXPECT_EQ(sound.numErrors(), 0);
  // The box has 8 points with indices 0 to 7, so index 8 is the first one that names nothing.
  facets.faceList().insert(facets.faceList().end(), {3, 0, 1, 8});
  KyDbAuditInfo damaged(false);
  // The audit returns eOk although it found an error; the finding is reported through the count in
  // the audit info. Without an info object the call still succeeds.
  ASSERT_EQ(facets.audit(&damaged), Kymo::eOk);
  EXPECT_EQ(damaged.numErrors(), 1);
  EXPECT_EQ(facets.audit(nullptr), Kymo::eOk);
}

TEST(QorBrepFacets, EdgesTheTriangulationAddsAreHidden)
{
  // A block with a square hole through it: its top and bottom faces have a
  // hole, which the triangulation reaches by bridge edges. Only the body's own
  // edges stay visible, each once from either face it bounds.
  const Formix::Body block =
      Formix::Body::box({0, 0, 0}, {4, 4, 1}) - Formix::Body::box({1, 1, -1}, {2, 2, 3});
  // The block has 4 * 4 * 1 = 16 and the hole takes 2 * 2 * 1 = 4 out of it. The cutting box runs
  // from z = -1 to 2, beyond both faces of the block, so the hole goes right through.
  ASSERT_NEAR(block.volume(), 12.0, 1e-9);
  QorBrepFacets facets(block);
  ASSERT_NE(facets.visibility(), nullptr);
  const std::vector<std::uint8_t>& flags = *facets.visibility();
  ASSERT_EQ(flags.size(), std::size_t(facets.vertexEntryCount()));
  // 12 edges of the block, 12 of the hole, each seen from its two faces.
  EXPECT_EQ(std::count(flags.begin(), flags.end(), 1), 2 * 24);
}

/// A facet set whose face list or points the case damages.
struct DamageCase {
  const char* name;
  std::vector<std::int32_t> list;
  // These three points suit the cases that damage only the list: indices 0 to 2 are valid, and the
  // triangle itself is sound.
  std::vector<KyGePoint3d> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
};

class QorBrepFacetsDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(QorBrepFacetsDamage, BothReadersRefuseAndBuildNothing)
{
  QorBrepFacets facets;
  facets.points() = GetParam().points;
  facets.faceList() = GetParam().list;
  EXPECT_FALSE(facets.isWellFormed());
  // The body starts out as a box so that the null check below means something: buildBody clears
  // its target when it fails, unlike the image readers, which keep theirs.
  Formix::Body body = unitBox();
  EXPECT_FALSE(facets.buildBody(body));
  EXPECT_TRUE(body.isNull());

  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  // Writing succeeds for these sets because the writers don't check that the facets are well
  // formed. That check is made on reading, so a bad record gets as far as the reader.
  ASSERT_EQ(facets.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.buffer());
  QorBrepFacets read;
  EXPECT_EQ(read.qdfInFields(&in), Kymo::eInvalidInput);

  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(facets.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  EXPECT_EQ(read.dxfInFields(&dxf), Kymo::eInvalidInput);
}

// The first five cases damage the list and keep the default points; the others have a sound list
// and one bad coordinate. In CountPastTheList the second face announces 4 corners and only 2 are
// left. With three points, index 3 is just one too far.
const DamageCase kDamaged[] = {
    {"CountBelowThree", {2, 0, 1}},
    {"IndexBeyondThePoints", {3, 0, 1, 3}},
    {"NegativeIndex", {3, 0, -1, 2}},
    {"CountPastTheList", {3, 0, 1, 2, 4, 0, 1}},
    {"NegativeCount", {-3, 0, 1, 2}},
    // The modeller welds points on a grid of integers, which such points overflow.
    {"VertexFarOut", {3, 0, 1, 2}, {{-4.6e67, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
    {"VertexPastTheBound", {3, 0, 1, 2}, {{0, 0, 0}, {1, 2e15, 0}, {0, 1, 0}}},
    {"VertexNotANumber", {3, 0, 1, 2}, {{0, 0, 0}, {1, 0, 0}, {0, 1, std::nan("")}}},
    {"VertexInfinite", {3, 0, 1, 2}, {{0, 0, 0}, {-INFINITY, 0, 0}, {0, 1, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Records, QorBrepFacetsDamage, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorBrepFacets, FilingVersionsFlagsAndWhatTheRecordCannotHold)
{
  QorBrepFacets facets;
  facets.points() = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  // Four triangles close a tetrahedron over the origin and the three unit points, wound so that
  // their normals point outward. Its volume is 1/6. The -4 in the second face hides one edge,
  // which brings the flags into being so that they are filed as well.
  facets.addFace(1, 3, 2, 0);
  facets.addFace(1, 2, -4, 0);
  facets.addFace(2, 3, 4, 0);
  facets.addFace(1, 4, 3, 0);
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(facets.qdfOutFields(&out), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.buffer());
  QorBrepFacets read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(read.faceList(), facets.faceList());
  EXPECT_EQ(*read.visibility(), *facets.visibility());
  Formix::Body tetra;
  ASSERT_TRUE(read.buildBody(tetra));
  EXPECT_NEAR(tetra.volume(), 1.0 / 6, 1e-12);

  // Seven vertex entries and only three flags: all seven visible.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  // The record is put together by hand: the base class fields through the qualified call, then the
  // marker, points, face entries and flags in the order the reader expects. This allows a flag
  // count that addFace would not produce.
  QorBrepFacets().QorImpObj::dxfOutFields(&dxf);
  dxf.writeSubclassMarker("QorBrepFacets");
  for (const KyGePoint3d& p : facets.points())
    dxf.writePoint3d(14, p);
  for (std::int16_t entry : {3, 0, 1, 2, 4, 0, 1, 2, 3})
    dxf.writeInt16(63, entry);
  for (int i = 0; i < 3; ++i)
    dxf.writeUInt8(280, 0);
  dxf.rewind();
  ASSERT_EQ(read.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  // The three flags were written as 0, so a reader that applied them to the first three entries
  // would give zeros here. Too few flags are dropped as a whole instead.
  EXPECT_EQ(*read.visibility(), VisibilityVector(7, 1));

  // An index the Int16 entries can't carry is refused, not cut short.
  QorBrepFacets large;
  large.points().resize(40000);
  // The index is valid for 40000 points, so the set itself is sound; it fails only because 39999
  // is above 32767, the largest Int16.
  large.faceList() = {3, 0, 1, 39999};
  KyDbQdfMemoryFiler big(KyDb::kCopyFiler, nullptr);
  EXPECT_EQ(large.qdfOutFields(&big), Kymo::eOutOfRange);
}

TEST(QorBrepFacets, OlderAndNewerVersions)
{
  QorBrepFacets facets;
  // A single point makes the point count 1, which together with the version gives the byte pattern
  // searched for below.
  facets.points() = {{0, 0, 0}};
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(facets.qdfOutFields(&out), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = out.buffer();
  // The version follows the base fields; find it as the Int16 40 before the point count 1.
  std::size_t at = 0;
  // The pattern takes 6 bytes, 2 for the version and 4 for the count. It may lie at an odd offset,
  // so the values are copied out with memcpy rather than read through a cast pointer.
  for (; at + 6 <= bytes.size(); ++at) {
    std::int16_t version = 0;
    std::uint32_t count = 0;
    std::memcpy(&version, &bytes[at], 2);
    std::memcpy(&count, &bytes[at + 2], 4);
    if (version == 40 && count == 1)
      break;
  }
  // If nothing matched, the loop ends with at + 6 greater than the size and the test stops here,
  // before the patches below write at a wrong place.
  ASSERT_LT(at + 6, bytes.size());
  std::vector<std::uint8_t> newer = bytes;
  const std::int16_t v41 = 41;
  std::memcpy(&newer[at], &v41, 2);
  KyDbQdfMemoryFiler newerIn(KyDb::kCopyFiler, nullptr, newer);
  QorBrepFacets read;
  // A version above the current 40 is not read on a guess; the status asks for the object to be
  // kept as a proxy.
  EXPECT_EQ(read.qdfInFields(&newerIn), Kymo::eMakeMeProxy);

  std::vector<std::uint8_t> older = bytes;
  const std::int16_t v25 = 25;
  std::memcpy(&older[at], &v25, 2);
  // The byte goes directly behind the two bytes of the version. The point count after it is read
  // correctly only if the reader consumes this Boolean for version 25.
  older.insert(older.begin() + at + 2, 1); // the Boolean those versions carry
  KyDbQdfMemoryFiler olderIn(KyDb::kCopyFiler, nullptr, older);
  ASSERT_EQ(read.qdfInFields(&olderIn), Kymo::eOk);
  EXPECT_EQ(read.points().size(), 1u);
}

TEST_F(QorFreeFormTest, ANewFreeFormIsAUnitCubeAndStretchesAlongOneAxis)
{
  QorImpMassElemBRep shape;
  EXPECT_EQ(shape.shapeType(), kQorMassElemFreeForm);
  EXPECT_NEAR(shape.volume(), 1.0, 1e-12);
  Formix::Interval3d bounds = shape.body()->interval();
  EXPECT_NEAR(bounds.lower.x, -0.5, 1e-12);
  EXPECT_NEAR(bounds.lower.z, 0, 1e-12);
  // Width is measured along x, depth along y and height along z. The stretch is about the centre
  // in plan, so x goes from -0.5..0.5 to -1..1 and the other axes stay.
  ASSERT_EQ(shape.setWidth(2), Kymo::eOk);
  bounds = shape.body()->interval();
  EXPECT_NEAR(bounds.lower.x, -1, 1e-12);
  EXPECT_NEAR(bounds.upper.x, 1, 1e-12);
  EXPECT_NEAR(bounds.upper.y, 0.5, 1e-12);
  EXPECT_NEAR(bounds.upper.z, 1, 1e-12);
  double value = 0.0;
  shape.getWidth(value);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(shape.setDepth(0), Kymo::eInvalidInput);
  // The limit itself is refused as well: a dimension has to be greater than qorMinimumDistance.
  EXPECT_EQ(shape.setDepth(qorMinimumDistance), Kymo::eInvalidInput);
  EXPECT_EQ(shape.getRadius(value), Kymo::eDimensionNotApplicable);
  // A too small request is ignored; an oversized one refused.
  EXPECT_EQ(shape.setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 3, 0)), 0),
            Kymo::eOk);
  EXPECT_NEAR(shape.volume(), 2.0, 1e-12);
  EXPECT_EQ(
      shape.setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 2e25, 1)), 0),
      Kymo::eOutOfRange);
  // With 1 as the second argument the width of 3 is not taken over: the shape keeps its width of 2
  // and gets the new depth and height, 2 * 2 * 5 = 20.
  ASSERT_EQ(shape.setLocalExtents(KyGeBoundBlock3d(KyGePoint3d(0, 0, 0), KyGePoint3d(3, 2, 5)), 1),
            Kymo::eOk);
  EXPECT_NEAR(shape.volume(), 20.0, 1e-9);
  QorScaleInfo scale(1.0);
  // The factors multiply to 0.5 * 1 * 2 = 1, so the volume can't show whether anything happened.
  // The height, 5 * 2 = 10, and the depth, still 2, are therefore checked one by one.
  scale.scale = KyGeScale3d(0.5, 1, 2);
  ASSERT_EQ(shape.scaleBy(scale), Kymo::eOk);
  EXPECT_NEAR(shape.volume(), 20.0, 1e-9);
  shape.getHeight(value);
  EXPECT_DOUBLE_EQ(value, 10);
  shape.getDepth(value);
  EXPECT_DOUBLE_EQ(value, 2);
  // Local extents stand on the base, centred in plan.
  KyGeBoundBlock3d local;
  ASSERT_EQ(shape.getLocalExtents(local), Kymo::eOk);
  KyGePoint3d low, high;
  local.getMinMaxPoints(low, high);
  EXPECT_TRUE(low.isEqualTo(KyGePoint3d(-0.5, -1, 0))) << low.x << " " << low.y << " " << low.z;
  EXPECT_TRUE(high.isEqualTo(KyGePoint3d(0.5, 1, 10))) << high.x << " " << high.y << " " << high.z;
}

TEST_F(QorFreeFormTest, AxisScalingTurnsRoundSurfacesUnspecified)
{
  QorImpMassElemBRep shape;
  const Formix::Body cylinder = Formix::Body::cylinder(
      Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 3)), 2, 16);
  ASSERT_EQ(shape.setBody(cylinder, true), Kymo::eOk);
  ASSERT_NE(shape.body()->surfaceList(), nullptr);
  EXPECT_EQ(shape.body()->surfaceList()->type(), Formix::Surface::kCylinder);
  // The radius of 2 gives a width of 4, so a width of 8 doubles x alone. The round section becomes
  // an ellipse, which a cylinder surface can't describe.
  ASSERT_EQ(shape.setWidth(8), Kymo::eOk);
  EXPECT_EQ(shape.body()->surfaceList()->type(), Formix::Surface::kUnspecified);
}

TEST_F(QorFreeFormTest, BodiesFromFilesAndFromOtherShapes)
{
  QorImpMassElemBRep shape;
  EXPECT_EQ(shape.loadBodyFromFile(path("missing.body").c_str(), true), Kymo::eCantOpenFile);
  EXPECT_NEAR(shape.volume(), 1.0, 1e-12);
  // A damaged file changes nothing either.
  const std::string damaged = path("damaged.body");
  {
    std::FILE* f = std::fopen(damaged.c_str(), "wb");
    std::fputs("not a body", f);
    std::fclose(f);
  }
  EXPECT_EQ(shape.loadBodyFromFile(damaged.c_str(), true), Kymo::eInvalidInput);
  EXPECT_NEAR(shape.volume(), 1.0, 1e-12);
  // Nor does a body past the drawing's coordinate range.
  {
    const Formix::Body far = Formix::Body::box({1e100, 0, 0}, {5e99, 1, 1});
    std::FILE* f = std::fopen(damaged.c_str(), "wb");
    far.save(f);
    // The file has to be closed before it is loaded, since part of the image may still be in the
    // stream's buffer.
    std::fclose(f);
  }
  EXPECT_EQ(shape.loadBodyFromFile(damaged.c_str(), true), Kymo::eInvalidInput);
  EXPECT_NEAR(shape.volume(), 1.0, 1e-12);

  // A body saved off the origin comes back centred.
  QorImpMassElemBRep source;
  // With false the source keeps its body at (10, 20, 30), and the identity matrix saves it there.
  // Any centring seen afterwards was done by the load, which puts x at -1..1, y at -2..2 and the
  // base at z = 0.
  source.setBody(Formix::Body::box({10, 20, 30}, {2, 4, 6}), false);
  const std::string file = path("box.body");
  ASSERT_EQ(source.saveBodyToFile(file.c_str(), KyGeMatrix3d()), Kymo::eOk);
  ASSERT_EQ(shape.loadBodyFromFile(file.c_str(), true), Kymo::eOk);
  const Formix::Interval3d bounds = shape.body()->interval();
  EXPECT_NEAR(bounds.lower.x, -1, 1e-12);
  EXPECT_NEAR(bounds.lower.y, -2, 1e-12);
  EXPECT_NEAR(bounds.lower.z, 0, 1e-12);
  EXPECT_NEAR(shape.volume(), 48, 1e-9);
  // The loaded faces were untagged, so the free form's rule tags them.
  for (const Formix::Face* f = shape.body()->faceList();;) {
    EXPECT_NE(f->attrib(), 0u);
    f = f->next();
    if (f == shape.body()->faceList())
      break;
  }

  QorImpMassElemCylinder cylinder;
  cylinder.setHeight(3);
  cylinder.setRadius(2);
  ASSERT_EQ(shape.copyFrom(&cylinder), Kymo::eOk);
  EXPECT_NEAR(shape.volume(), cylinder.volume(), 1e-9);
  double width = 0.0, height = 0.0;
  shape.getWidth(width);
  shape.getHeight(height);
  EXPECT_NEAR(width, 4, 1e-9);
  EXPECT_NEAR(height, 3, 1e-9);
  QorBrepFacets notAShape;
  // The argument is an object of another kind, with no mass shape to take a body from, and the
  // status says so.
  EXPECT_EQ(shape.copyFrom(&notAShape), Kymo::eFreeFormRefused);
}

// Faces given a tag keep it; the others are tagged top, bottom or side.
// Uncentred, the body stays where it was; a copy of a free form is the same.
TEST_F(QorFreeFormTest, ASetBodyTagsOnlyUntaggedFacesAndStaysUnlessCentred)
{
  Formix::Body box = Formix::Body::box({10, 20, 30}, {2, 4, 6});
  // Only the face looking along +x gets a tag of its own; 0 marks the other five as untagged.
  for (Formix::Face* f : qorFaceVector(box))
    f->setAttrib(f->plane().normal.x > 0.99 ? 8 : 0);
  QorImpMassElemBRep shape;
  ASSERT_EQ(shape.setBody(box, false), Kymo::eOk);
  for (const Formix::Face* f : qorFaceVector(*shape.body())) {
    const Formix::Vector3d& n = f->plane().normal;
    // By the rule alone the +x face would be a side and get 16, so finding 8 there proves that a
    // given tag is kept. Top is 1, bottom 2 and the remaining sides 16.
    const std::uintptr_t expected = n.x > 0.99 ? 8 : n.z > 0.99 ? 1 : n.z < -0.99 ? 2 : 16;
    EXPECT_EQ(f->attrib(), expected) << n.x << " " << n.y << " " << n.z;
  }
  QorImpMassElemBRep copy;
  ASSERT_EQ(copy.copyFrom(&shape), Kymo::eOk);
  for (const QorImpMassElemBRep* held : {&shape, &copy}) {
    const Formix::Interval3d bounds = held->body()->interval();
    EXPECT_NEAR(bounds.lower.x, 10, 1e-12);
    EXPECT_NEAR(bounds.lower.z, 30, 1e-12);
    double depth = 0;
    held->getDepth(depth);
    EXPECT_DOUBLE_EQ(depth, 4);
  }
}

TEST_F(QorFreeFormTest, TheElementSwitchesToAFreeFormAndOnlyItTakesBodies)
{
  QorDbMassElem element;
  EXPECT_EQ(element.setBody(unitBox(), true), Kymo::eWrongObjectType);
  // No file of this name is needed: the element is not a free form yet, and the status is about
  // the shape type, not about opening a file.
  EXPECT_EQ(element.loadBodyFromFile("x", true), Kymo::eWrongObjectType);
  ASSERT_EQ(element.setShapeType(kQorMassElemCylinder), Kymo::eOk);
  element.setHeight(3);
  element.setRadius(2);
  const double volume = element.volume();
  // The switch carries the present solid over into the free form, so the volume of the cylinder is
  // unchanged. From here on setBody is accepted.
  ASSERT_EQ(element.setShapeType(kQorMassElemFreeForm), Kymo::eOk);
  EXPECT_EQ(element.shapeType(), kQorMassElemFreeForm);
  EXPECT_NEAR(element.volume(), volume, 1e-9);
  ASSERT_EQ(element.setBody(Formix::Body::box({0, 0, 0}, {1, 2, 3}), true), Kymo::eOk);
  EXPECT_NEAR(element.volume(), 6, 1e-12);
  EXPECT_EQ(QorDbMassElem::create(kQorMassElemFreeForm)->shapeType(), kQorMassElemFreeForm);
}

TEST_F(QorFreeFormTest, BothFormatsKeepTheBodyExactly)
{
  QorImpMassElemBRep source;
  source.setBody(Formix::Body::cylinder(
                     Formix::Line3d(Formix::Point3d(0, 0, 0), Formix::Vector3d(0, 0, 3)), 2, 12),
                 true);
  for (const KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler}) {
    KyDbQdfMemoryFiler out(type, nullptr);
    ASSERT_EQ(source.qdfOutFields(&out), Kymo::eOk);
    KyDbQdfMemoryFiler in(type, nullptr, out.buffer());
    QorImpMassElemBRep read;
    ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk);
    // The comparison is with the body the source holds, not with the cylinder passed in, because
    // setBody has already centred and tagged it.
    EXPECT_EQ(imageOf(*read.body()), imageOf(*source.body()));
    double width = 0.0;
    read.getWidth(width);
    EXPECT_NEAR(width, 4, 1e-9);

    // A record cut short inside the image is refused and the element kept.
    std::vector<std::uint8_t> cut = out.buffer();
    // The image stands at the end of the record, so dropping 9 bytes cuts into it. Which error
    // comes back is left open; what counts is that the new element still has its unit cube.
    cut.resize(cut.size() - 9);
    KyDbQdfMemoryFiler damaged(type, nullptr, cut);
    QorImpMassElemBRep kept;
    EXPECT_NE(kept.qdfInFields(&damaged), Kymo::eOk);
    EXPECT_NEAR(kept.volume(), 1.0, 1e-12);
  }
  KyDbDxfMemoryFiler dxf(KyDb::kBagFiler, nullptr);
  ASSERT_EQ(source.dxfOutFields(&dxf), Kymo::eOk);
  dxf.rewind();
  QorImpMassElemBRep fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_EQ(imageOf(*fromDxf.body()), imageOf(*source.body()));
}

TEST_F(QorFreeFormTest, AVersion39RecordReadsItsFacetMesh)
{
  QorBrepFacets facets(Formix::Body::box({-1, -1, 0}, {2, 2, 2}));
  KyDbQdfMemoryFiler out(KyDb::kCopyFiler, nullptr);
  // An older record is imitated here: the base fields through the qualified call, then the
  // version, then the facet set as a sub-object where a current record has the body image. The
  // reader picks its branch by the version, so the 39 has to come before the facets.
  QorImpMassElemBRep().QorImpMassElem::qdfOutFields(&out);
  out.writeInt16(39);
  ASSERT_EQ(qorQdfOutSubObject(&out, &facets, 39), Kymo::eOk);
  KyDbQdfMemoryFiler in(KyDb::kCopyFiler, nullptr, out.buffer());
  QorImpMassElemBRep read;
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_NEAR(read.volume(), 8, 1e-9);
  double height = 0.0;
  // The record holds no separate height for the test to set, so the 2 has to agree with the mesh,
  // which runs from z = 0 to 2.
  read.getHeight(height);
  EXPECT_NEAR(height, 2, 1e-12);

  // The same in DXF.
  KyDbDxfMemoryFiler dxf(KyDb::kCopyFiler, nullptr);
  QorImpMassElemBRep().QorImpMassElem::dxfOutFields(&dxf);
  // In DXF the class marker comes first and the version follows under code 170; the facet set
  // comes after both, as in the binary record.
  dxf.writeSubclassMarker("QorImpMassElemBRep");
  dxf.writeInt16(170, 39);
  ASSERT_EQ(qorDxfOutSubObject(&dxf, &facets), Kymo::eOk);
  dxf.rewind();
  QorImpMassElemBRep fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Kymo::eOk) << dxf.errorMessage();
  EXPECT_NEAR(fromDxf.volume(), 8, 1e-9);
}

} // namespace
