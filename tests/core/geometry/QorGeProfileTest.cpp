// QorGeProfileTest.cpp - whole-profile operations: moving rings between
// profiles, measures, positions, drawing as outlines and shells, and the
// description lists of profiles, rings, curves and segments.
#include <gtest/gtest.h>

#include <cstring>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyGeMatrix2d.h"
#include "KyGeMatrix3d.h"
#include "QorDesc.h"
#include "QorGeCurveTestSetUp.h"
#include "QorGeProfile.h"
#include "QorScaleInfo.h"
#include "QorStreamKymo.h"

namespace {

using P2 = KyGePoint2d;

// The fixture holds no data of its own: qorGeTestSetUp() runs before each test body, so a test
// added here gets the same geometry setup and builds its own profiles.
class QorGeProfileTest : public ::testing::Test {
protected:
  void SetUp() override { qorGeTestSetUp(); }
};

/// Records what reaches the stream's entry points.
class RecordingStream : public QorStreamKymo {
public:
  // Left empty so that 3d line primitives leave no trace; the outline test's count comes from
  // line2d alone.
  void linePrimitive(const KyGePoint3d&, const KyGePoint3d&) override {}
  void line2d(const KyGePoint2d& from, const KyGePoint2d& to) override
  {
    lines.emplace_back(from, to);
  }
  // The arrays are copied, as the test reads them after the call has returned. Vertices, faces and
  // edges are replaced by each call, while the shell counter and the lines keep growing, so a test
  // that reuses a stream must reset those itself.
  void shell(std::uint32_t vertexCount, const KyGePoint3d* points, std::uint32_t faceListSize,
             const std::int32_t* faceList, const KyGiEdgeData* edgeData, const KyGiFaceData*,
             const KyGiVertexData*) override
  {
    vertices.assign(points, points + vertexCount);
    faces.assign(faceList, faceList + faceListSize);
    edges.clear();
    // Either pointer may be null, and edges then stays empty, which tells "no edge data" from "all
    // edges invisible". One entry per vertex is enough here because a closed loop of n vertices
    // has n edges.
    if (edgeData && edgeData->visibility())
      edges.assign(edgeData->visibility(), edgeData->visibility() + vertexCount);
    ++shells;
  }
  std::vector<std::pair<P2, P2>> lines;
  std::vector<KyGePoint3d> vertices;
  std::vector<std::int32_t> faces;
  std::vector<std::uint8_t> edges;
  int shells = 0;
};

// Copying leaves the source's rings in place, whereas taking empties the source. The order matters
// to the later index checks: the taker's own square is ring 0, the 10 by 10 outer ring becomes 1
// and the hole becomes 2.
TEST_F(QorGeProfileTest, RingsMoveBetweenProfilesAndMeasure)
{
  auto profile = qorGeTestSquareWithHole();
  QorGeProfile copy;
  ASSERT_EQ(copy.appendRingCopies(*profile), Kymo::eOk);
  EXPECT_EQ(profile->numRings(), 2);
  // Areas are signed, and the clockwise hole subtracts: 100 - 4 = 96. With the unit square of the
  // taker the sum below is 1 + 100 - 4 = 97.
  EXPECT_DOUBLE_EQ(copy.area(), 96.0);
  QorGeProfile taker;
  taker.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(20, 0, 1)));
  ASSERT_EQ(taker.takeRings(copy), Kymo::eOk);
  EXPECT_EQ(copy.numRings(), 0);
  ASSERT_EQ(taker.numRings(), 3);
  EXPECT_DOUBLE_EQ(taker.area(), 97.0);
  KyGePoint2d upperLeft, lowerRight;
  taker.getExtents(upperLeft, lowerRight); // the taken rings count at once
  EXPECT_TRUE(lowerRight.isEqualTo(P2(21, 0)));

  // The plain mean of the centroids: (5,5), (3,3), (20.5,0.5).
  EXPECT_TRUE(taker.averageRingCentroid().isEqualTo(P2(28.5 / 3, 8.5 / 3)));
  // With no rings there is nothing to divide by, and the origin is the expected answer.
  EXPECT_TRUE(QorGeProfile().averageRingCentroid().isEqualTo(P2(0, 0)));

  int ring = -1, segment = -1;
  double param = 0;
  taker.getClosestSegment(P2(19.5, 0.6), ring, segment, param);
  EXPECT_EQ(ring, 0);
  EXPECT_EQ(segment, 3); // the square's left side, from (20,1) down to (20,0)
  // The hole's bottom side, at y = 2, is 0.2 away, and the outer ring's bottom side, at y = 0, is
  // 1.8 away, so the hole wins although the point lies outside it.
  taker.getClosestSegment(P2(3, 1.8), ring, segment, param);
  EXPECT_EQ(ring, 2);
  QorGeProfile empty;
  // Still 2 from the previous query; reset so that an untouched output can be told from a written
  // one.
  ring = -1;
  empty.getClosestSegment(P2(0, 0), ring, segment, param);
  EXPECT_EQ(ring, -1); // nothing written

  std::vector<std::unique_ptr<QorGeCompCurve2dVertex>> vertices;
  // Four corners from each of the three rings.
  EXPECT_EQ(taker.getVertices(vertices), 12);
}

TEST_F(QorGeProfileTest, RelationsClassificationAndTheSmallestRing)
{
  const auto holed = qorGeTestSquareWithHole(); // 0..10, hole 2..4
  // The probe covers exactly the hole, first clockwise and then counter-clockwise. Both give the
  // same relation, so the answer doesn't depend on the direction of the probe.
  EXPECT_EQ(holed->ringRelation(QorGeRing(qorGeTestSquare(2, 2, 2, true))),
            QorGeProfile::kOnCwBoundaries);
  EXPECT_EQ(holed->ringRelation(QorGeRing(qorGeTestSquare(2, 2, 2))),
            QorGeProfile::kOnCwBoundaries);
  // A ring without segments is expected to give this same relation, not a separate code; callers
  // that care must check for emptiness themselves.
  EXPECT_EQ(holed->ringRelation(QorGeRing()), QorGeProfile::kOnCwBoundaries);

  // An island in the hole: inside three rings is inside.
  auto island = qorGeTestSquareWithHole();
  island->addRing(std::make_unique<QorGeRing>(qorGeTestSquare(2.5, 2.5, 1)));
  // The point lies within the outer ring, the hole and the island. At (2.2, 2.2) it lies within
  // the first two only, and the hole makes it outside.
  EXPECT_EQ(island->classifyPoint(P2(3, 3)), QorGeProfile::kInside);
  EXPECT_EQ(island->classifyPoint(P2(2.2, 2.2)), QorGeProfile::kOutside);

  // Rings of areas 5, -2 and -7: the -7 goes.
  QorGeProfile three;
  three.addRing(std::make_unique<QorGeRing>(std::vector<P2>{{0, 0}, {5, 0}, {5, 1}, {0, 1}}));
  three.addRing(std::make_unique<QorGeRing>(std::vector<P2>{{0, 0}, {0, 1}, {2, 1}, {2, 0}}));
  three.addRing(std::make_unique<QorGeRing>(std::vector<P2>{{0, 0}, {0, 1}, {7, 1}, {7, 0}}));
  // Smallest is meant with the sign, not by magnitude: -7 < -2 < 5. What stays is 5 - 2 = 3;
  // dropping the -2 ring instead would have left 5 - 7 = -2.
  ASSERT_TRUE(qorRemoveSmallestRing(three));
  ASSERT_EQ(three.numRings(), 2);
  EXPECT_NEAR(three.area(), 3.0, 1e-12);
  QorGeProfile none;
  EXPECT_FALSE(qorRemoveSmallestRing(none));

  EXPECT_EQ(three.indexOfRing(three.ringAt(1)), 1);
  const QorGeRing stranger(qorGeTestSquare(0, 0, 1));
  // A ring that isn't held by the profile gives -1, so the result must be checked before it is
  // used as an index.
  EXPECT_EQ(three.indexOfRing(&stranger), -1);

  // Open or crossing rings are never valid.
  QorGeProfile withOpen;
  withOpen.addRing(qorGeTestPath<QorGeRing>({{0, 0}, {4, 0}, {4, 4}}));
  EXPECT_FALSE(withOpen.isValid(false));
  EXPECT_FALSE(withOpen.isValid(true));
  QorGeProfile bowTie;
  // The sides from (0,0) to (2,2) and from (2,0) to (0,2) cross at (1,1). The ring is closed, so
  // only the crossing can make it invalid.
  bowTie.addRing(std::make_unique<QorGeRing>(std::vector<P2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}));
  EXPECT_FALSE(bowTie.isValid(false));
}

TEST_F(QorGeProfileTest, ExtentsAndCopiesKeepTheirCorners)
{
  auto profile = qorGeTestSquareWithHole();
  P2 upperLeft, lowerRight;
  profile->getExtents(upperLeft, lowerRight);
  // Deleting the rings doesn't reset the corners a caller sees: the next query still ends with the
  // box of the deleted rings, not with zeros.
  ASSERT_EQ(profile->deleteRings(), Kymo::eOk);
  profile->getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(0, 10)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(10, 0)));
  profile->addRing(std::make_unique<QorGeRing>(qorGeTestSquare(20, 20, 1)));
  profile->getExtents(upperLeft, lowerRight);
  // The new ring's box replaces the old one. A union with the old 0..10 box would have put the
  // upper left corner at (0, 21).
  EXPECT_TRUE(upperLeft.isEqualTo(P2(20, 21)));

  // A copy of a stale profile works its box out on first use.
  const auto source = qorGeTestSquareWithHole();
  source->translateBy(KyGeVector2d(1, 1));
  QorGeProfile copy;
  ASSERT_EQ(copy.copyFrom(source.get()), Kymo::eOk);
  copy.getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(1, 11)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(11, 1)));
  // The copy owns rings of its own, so later changes to it can't reach the source.
  EXPECT_NE(copy.ringAt(0), source->ringAt(0));
  // A ring is not a profile: the wrong class is refused with a status, and the two rings already
  // copied survive the failed call.
  EXPECT_EQ(copy.copyFrom(source->ringAt(0)), Kymo::eInvalidInput);
  EXPECT_EQ(copy.numRings(), 2);

  // Every ring goes along with a 3d transform.
  ASSERT_EQ(copy.transformBy(KyGeMatrix3d::translation(KyGeVector3d(-1, -1, 5))), Kymo::eOk);
  copy.getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(0, 10)));
  // The hole was moved by (1, 1) in the source and by (-1, -1) here, so it is back at 2..4; the z
  // shift of 5 has no effect on the 2d points.
  EXPECT_TRUE(copy.ringAt(1)->startPoint().isEqualTo(P2(2, 4)));
  // The factors apply to x and y separately, measured from the origin: the 10 by 10 box becomes 20
  // wide and 30 high.
  ASSERT_EQ(copy.scaleBy(2, 3), Kymo::eOk);
  copy.getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(0, 30)));
  EXPECT_TRUE(lowerRight.isEqualTo(P2(20, 0)));
}

TEST_F(QorGeProfileTest, OlderAndNewerRecordsAndABareDxfProfile)
{
  const auto source = qorGeTestSquareWithHole();
  // Files the base class's fields alone to learn their size. A profile files those first, so this
  // size is the offset of its own first field, the 16-bit version, which the bytes below are
  // patched at.
  KyDbQdfMemoryFiler base(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(QorImpObj().qdfOutFields(&base), Kymo::eOk);
  const std::size_t at = base.buffer().size();
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, nullptr);
  ASSERT_EQ(source->qdfOutFields(&out), Kymo::eOk);
  std::vector<std::uint8_t> bytes = out.buffer();
  std::int16_t version = 0;
  std::memcpy(&version, bytes.data() + at, sizeof version);
  // Guards the patching: if the offset no longer points at the version, the test stops here and
  // doesn't corrupt some other field.
  ASSERT_EQ(version, 40);

  std::vector<std::uint8_t> old = bytes;
  version = 25;
  std::memcpy(old.data() + at, &version, sizeof version);
  // The older layout has one more byte directly after the version. Inserting it shifts the rest
  // along unchanged; bytesRemaining() being 0 afterwards shows that the reader consumed exactly
  // that extra byte.
  old.insert(old.begin() + static_cast<std::ptrdiff_t>(at + sizeof version),
             1); // the legacy Boolean
  KyDbQdfMemoryFiler fromOld(KyDb::kFileFiler, nullptr, old);
  QorGeProfile read;
  ASSERT_EQ(read.qdfInFields(&fromOld), Kymo::eOk);
  EXPECT_EQ(fromOld.bytesRemaining(), 0u);
  EXPECT_DOUBLE_EQ(read.area(), 96.0);

  // This patches the untouched version 40 bytes, not the older layout. One above the current
  // version is already refused, with eMakeMeProxy rather than a general read error.
  version = 41;
  std::memcpy(bytes.data() + at, &version, sizeof version);
  KyDbQdfMemoryFiler newer(KyDb::kFileFiler, nullptr, bytes);
  QorGeProfile refused;
  EXPECT_EQ(refused.qdfInFields(&newer), Kymo::eMakeMeProxy);

  // Marker and flags only: an empty profile of version 40, stale.
  KyDbDxfMemoryFiler full(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(QorGeProfile().dxfOutFields(&full), Kymo::eOk);
  // The base's groups and the marker, then the flags alone.
  std::vector<KyDbDxfItem> items;
  // Keeps everything up to and including the profile's own subclass marker. The base's groups have
  // to stay in front, as the profile's reader goes through them first.
  for (const KyDbDxfItem& item : full.items()) {
    items.push_back(item);
    if (item.code == 100 && item.asString() == "QorGeProfile")
      break;
  }
  KyDbDxfItem flags;
  flags.code = 70;
  flags.value = std::int64_t{6};
  items.push_back(flags);
  KyDbDxfMemoryFiler bare(KyDb::kCopyFiler, nullptr, items);
  QorGeProfile fromBare;
  ASSERT_EQ(fromBare.dxfInFields(&bare), Kymo::eOk);
  EXPECT_EQ(fromBare.numRings(), 0);
  EXPECT_EQ(fromBare.version(), 40);
  // The filed flags with the stale bit: written out again as 7.
  KyDbDxfMemoryFiler again(KyDb::kCopyFiler, nullptr);
  ASSERT_EQ(fromBare.dxfOutFields(&again), Kymo::eOk);
  ASSERT_EQ(again.items().back().code, 70);
  // 6 | 1 = 7: the other bits survive the round trip and the stale bit is added.
  EXPECT_EQ(again.items().back().asInt(), 7);
}

TEST_F(QorGeProfileTest, AUnitChangeScalesEveryPiece)
{
  auto profile = qorGeTestSquareWithHole();
  ASSERT_EQ(profile->scaleBy(QorScaleInfo(2.0)), Kymo::eOk);
  // Lengths double, so the area grows by 2 * 2: 96 becomes 384.
  EXPECT_DOUBLE_EQ(profile->area(), 96.0 * 4);
  KyGePoint2d upperLeft, lowerRight;
  profile->getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(lowerRight.isEqualTo(P2(20, 0)));
  auto path = qorGeTestPath(std::vector<P2>{{0, 0}, {3, 4}});
  ASSERT_EQ(path->scaleBy(QorScaleInfo(0.5)), Kymo::eOk);
  EXPECT_DOUBLE_EQ(path->length(), 2.5);
  const auto piece = qorGeTestPath(std::vector<P2>{{1, 1}, {2, 1}});
  QorGeSegment2d& segment = *piece->segmentAt(0);
  // A single segment scales from the origin too, not from its own start: (2, 1) * 3 = (6, 3).
  ASSERT_EQ(segment.scaleBy(QorScaleInfo(3.0)), Kymo::eOk);
  EXPECT_TRUE(segment.endPoint().isEqualTo(P2(6, 3)));
}

TEST_F(QorGeProfileTest, ShapesMatchRingByRing)
{
  const auto a = qorGeTestSquareWithHole(), b = qorGeTestSquareWithHole();
  std::vector<int> shifts;
  EXPECT_TRUE(a->matchRingShapes(*b, shifts));
  // One shift per ring pair, in ring order; 0 means that both rings start at the corresponding
  // segment.
  EXPECT_EQ(shifts, (std::vector<int>{0, 0}));
  QorGeProfile flipped; // the hole turned counter-clockwise
  flipped.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(0, 0, 10)));
  flipped.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(2, 2, 2)));
  // Emptied so that the single entry found after the failed match comes from this call. A caller
  // must not take a non-empty list as success, since pairs matched before the failure stay in it.
  shifts.clear();
  EXPECT_FALSE(a->matchRingShapes(flipped, shifts));
  EXPECT_EQ(shifts, std::vector<int>{0}); // the first pair matched before
  EXPECT_FALSE(a->matchRingShapes(QorGeProfile(), shifts));
}

TEST_F(QorGeProfileTest, GapsAndStartsAndMerges)
{
  QorGeProfile profile;
  auto ring =
      std::make_unique<QorGeRing>(std::vector<P2>{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {0, 10}});
  // The first side still ends at (5, 0), so the joint is open by 0.5.
  ring->segmentAt(1)->setStartPoint(P2(5, 0.5)); // a gap after the first side
  profile.addRing(std::move(ring));
  EXPECT_EQ(profile.countGaps(false), 1);
  // The count is of the gaps found, and passing true also closes them, which is why the next call
  // finds 0.
  EXPECT_EQ(profile.countGaps(true), 1);
  EXPECT_EQ(profile.countGaps(false), 0);
  // Puts the joint back on y = 0: the two bottom pieces have to be collinear for the merge to
  // bring five segments down to four.
  profile.ringAt(0)->segmentAt(1)->setStartPoint(P2(5, 0));
  ASSERT_EQ(profile.mergeSegments(), Kymo::eOk);
  EXPECT_EQ(profile.ringAt(0)->numSegments(), 4); // the two collinear bottom pieces merged
  // The point is the middle of the right side, equally far from both its corners. The ring then
  // starts where that nearest side starts, at (10, 0), and not at the point itself.
  ASSERT_EQ(profile.setStartNearest(P2(10, 5)), Kymo::eOk);
  EXPECT_TRUE(profile.ringAt(0)->startPoint().isEqualTo(P2(10, 0)));
  // Either side that meets the upper left corner, the left or the top one, is accepted as the
  // first segment.
  profile.normalizeRingStarts();
  EXPECT_TRUE(profile.ringAt(0)->segmentAt(0)->midPoint().isEqualTo(P2(0, 5)) ||
              profile.ringAt(0)->segmentAt(0)->midPoint().isEqualTo(P2(5, 10)));
  KyGeMatrix2d shift;
  shift.setToTranslation(KyGeVector2d(1, 2));
  ASSERT_EQ(profile.transformBy2d(shift), Kymo::eOk);
  KyGePoint2d upperLeft, lowerRight;
  profile.getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(upperLeft.isEqualTo(P2(1, 12)));
}

TEST_F(QorGeProfileTest, PositionsComeFromTheProfilesBox)
{
  // A wide outer square and a small hole near its bottom: the hole's sides
  // are judged by the profile's box, so all four get the bottom side's code.
  QorGeProfile profile;
  profile.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(0, 0, 10)));
  profile.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(4, 0.5, 1, true)));
  profile.assignPositions(2);
  // Reads the codes afresh from the profile at each call, so the same helper shows the state after
  // every step below.
  const auto codes = [&](int r) {
    std::vector<int> c;
    for (int i = 0; i < profile.ringAt(r)->numSegments(); ++i)
      c.push_back(profile.ringAt(r)->segmentAt(i)->position());
    return c;
  };
  EXPECT_EQ(codes(0), (std::vector<int>{2, 5, 3, 4}));
  EXPECT_EQ(codes(1), (std::vector<int>{3, 3, 3, 3})); // bottom, clockwise: the partner
  // Codes change in pairs, 2 with 3 and 4 with 5, turning {2, 5, 3, 4} into {3, 4, 2, 5}.
  profile.swapPositions();
  EXPECT_EQ(codes(0), (std::vector<int>{3, 4, 2, 5}));
  // Each side has to be mapped once from its old code. Replacing codes one after another could
  // chain them: a 4 turned into 3 would go on to 6.
  profile.convertPositions(2, 0); // 3 (top) -> 6, 4 (left) -> 3, 2 (bottom) -> 7, 5 -> 2
  EXPECT_EQ(codes(0), (std::vector<int>{6, 3, 7, 2}));
  profile.replacePosition(6, 1);
  EXPECT_EQ(codes(0), (std::vector<int>{1, 3, 7, 2}));
}

TEST_F(QorGeProfileTest, DrawsOutlinesAndOneShellWithHoles)
{
  RecordingStream stream;
  auto profile = qorGeTestSquareWithHole();
  profile->ringAt(1)->segmentAt(0)->setVisible(false);
  EXPECT_EQ(profile->draw(stream), Kymo::eOk);
  EXPECT_EQ(stream.lines.size(), 7u); // the invisible side of the hole is left out

  profile->drawShell(stream, 1);
  EXPECT_EQ(stream.shells, 1);
  // Each loop is its corner count followed by vertex indices. The negative count marks a hole in
  // the face before it, and its indices run on from 4 because both rings share one vertex array.
  EXPECT_EQ(stream.faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3, -4, 4, 5, 6, 7}));
  EXPECT_TRUE(stream.edges.empty()); // visibility 1: no edge data
  // Visibility 0 does send edge data: one zero for each of the 4 + 4 edges.
  profile->drawShell(stream, 0);
  EXPECT_EQ(stream.edges, std::vector<std::uint8_t>(8, 0));

  // A leading hole can't start a face list: it is skipped.
  QorGeProfile holeFirst;
  holeFirst.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(2, 2, 2, true)));
  holeFirst.addRing(std::make_unique<QorGeRing>(qorGeTestSquare(0, 0, 10)));
  holeFirst.drawShell(stream, 1);
  // The indices start at 0, so the skipped hole takes up no vertex numbers either.
  EXPECT_EQ(stream.faces, (std::vector<std::int32_t>{4, 0, 1, 2, 3}));
  // Three shells have been counted by now; the reset lets the check show that an empty profile
  // makes no call at all.
  stream.shells = 0;
  QorGeProfile().drawShell(stream, 1);
  EXPECT_EQ(stream.shells, 0);
}

TEST_F(QorGeProfileTest, DescriptionsListEveryPiece)
{
  QorGeProfile profile;
  auto ring = std::make_unique<QorGeRing>();
  ring->addPoints({{0, 0}, {2, 0}});
  // The arc runs from the line's end over (1, 1) back to its start, which closes the ring into a
  // half disc of radius 1.
  ring->addSegment(qorGeTestArc(P2(2, 0), P2(1, 1), P2(0, 0)));
  ring->segmentAt(0)->setPosition(2);
  profile.addRing(std::move(ring));
  QorDescInfo info;
  profile.describe(info);
  std::vector<std::pair<std::string, std::string>> items;
  for (int i = 0; i < info.length(); ++i)
    items.emplace_back(info.label(i), info.value(i));
  // Two counts, four entries for the line, five for the arc, then perimeter and area: 2 + 4 + 5 +
  // 2 = 13. The fixed indices below rely on this order.
  ASSERT_EQ(items.size(), 13u) << info.toText();
  EXPECT_EQ(items[0], (std::pair<std::string, std::string>{"Rings", "1"}));
  EXPECT_EQ(items[1], (std::pair<std::string, std::string>{"Segments", "2"}));
  // The line: kind, start, end, position; the arc adds its middle.
  EXPECT_EQ(items[2].second, "Line");
  EXPECT_EQ(items[3].first, "Start");
  EXPECT_EQ(items[4].first, "End");
  EXPECT_EQ(items[5], (std::pair<std::string, std::string>{"Position", "Right"}));
  EXPECT_EQ(items[6].second, "Arc");
  EXPECT_EQ(items[8].first, "Middle");
  // No position was set on the arc, and the entry is still listed, with a placeholder.
  EXPECT_EQ(items[10], (std::pair<std::string, std::string>{"Position", "*NONE*"}));
  // Closed: the length is a perimeter; then the ring's area.
  EXPECT_EQ(items[11].first, "Perimeter");
  EXPECT_EQ(items[12].first, "Area");
  // Half of pi * 1 * 1 is about 1.5708; only the leading digits are compared, so the number of
  // decimals shown may vary.
  EXPECT_NE(items[12].second.find("1.57"), std::string::npos) << items[12].second;

  QorDescInfo open;
  qorGeTestPath(std::vector<P2>{{0, 0}, {3, 4}})->describe(open);
  // An open path ends with its length: no perimeter, and no area after it.
  EXPECT_EQ(open.label(open.length() - 1), "Length");
  EXPECT_EQ(QorGeSegment2d::positionName(8), "");
}

} // namespace
