// Qor2dSectionTest.cpp - 2d sections: where segments go, their markers,
// masking-region numbers, scaling, filing in both formats and the older
// all-vertices form, and line work edited, purged and carried over.
#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>
#include <tuple>

#include "KyDbDxfFiler.h"
#include "KyDbLine.h"
#include "KyDbQdfFiler.h"
#include "QorDb2dSection.h"
#include "QorDb2dSectionStyle.h"
#include "QorDesc.h"
#include "QorGeRing.h"
#include "QorScaleInfo.h"
#include "QorStreamTestDrawing.h"
#include "QorTestFile.h"

namespace {

using List = QorSectionList;

/// A segment as the tests compare it.
struct Seg {
  KyGePoint2d start, end;
  std::uint16_t component;
  std::uint16_t flags;
  // Points are compared with the geometry library's tolerance, component and flags exactly, so
  // rounding noise from scaling or turning doesn't fail a test.
  bool operator==(const Seg& other) const
  {
    return start.isEqualTo(other.start) && end.isEqualTo(other.end) &&
           component == other.component && flags == other.flags;
  }
};

// gtest uses this to print segments when a comparison fails. It must stay in the same namespace as
// Seg to be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Seg& s)
{
  return out << "(" << s.start.x << "," << s.start.y << ")-(" << s.end.x << "," << s.end.y << ") c"
             << s.component << " f" << s.flags;
}

// Reads the list by position and skips entries for which segmentAt gives null, so the result can
// be shorter than list.count().
std::vector<Seg> segmentsOf(const QorImpArray& list)
{
  std::vector<Seg> found;
  for (int i = 0; i < list.count(); ++i)
    if (const QorSectionSegment* s = Qor2dSectionSegmentGroup::segmentAt(list, i))
      found.push_back({s->startPoint(), s->endPoint(), s->component(), s->flags()});
  return found;
}

/// Every segment of the section in marker order.
std::vector<Seg> allSegments(const QorImp2dSection& section)
{
  std::vector<Seg> found;
  // The marker is ignored here, since a segment's place in the result already shows the marker
  // order.
  section.forEachSegmentInMarkerOrder([&](const QorSectionSegment& s, std::int64_t) {
    found.push_back({s.startPoint(), s.endPoint(), s.component(), s.flags()});
  });
  return found;
}

std::unique_ptr<QorGeProfile> square(double low, double high)
{
  auto profile = std::make_unique<QorGeProfile>();
  // The ring runs counter-clockwise from the lower left corner. Its area is (high - low) squared,
  // which later tests use: square(0, 4) has 16 and square(1, 2) has 1.
  profile->addRing(std::make_unique<QorGeRing>(
      std::vector<KyGePoint2d>{{low, low}, {high, low}, {high, high}, {low, high}}));
  return profile;
}

class Qor2dSectionTest : public ::testing::Test {
protected:
  QorStreamTestDrawing drawing;
  KyDbDatabase& db = drawing.db;
  KyDbObjectId wall = drawing.l1; // any id stands for a source object
  KyDbObjectId door = drawing.l2;
};

TEST_F(Qor2dSectionTest, OutlineKindsGoToTheOutlineGroupWhateverTheSource)
{
  QorDb2dSection section;
  // The fourth argument is the kind. With 0 as component the segment gets kind + 1, so 13 becomes
  // 14, an outline component, and the line goes to the outline group although a source is given.
  ASSERT_EQ(section.addSegment({0, 0}, {1, 0}, wall, 13, 0, List::eLinework, false, false),
            Kymo::eOk);
  // A component other than 0 is taken as it is: the segment gets 27, not 15 + 1, and goes to the
  // surface list of the wall's group.
  ASSERT_EQ(section.addSegment({0, 0}, {0, 1}, wall, 15, 27, List::eSurface, false, false),
            Kymo::eOk);
  ASSERT_EQ(section.addSegment({0, 1}, {1, 1}, wall, 0, 0, List::eSection, true, false), Kymo::eOk);
  ASSERT_NE(section.outlineGroup(), nullptr);
  EXPECT_EQ(segmentsOf(section.outlineGroup()->list(List::eLinework)),
            (std::vector<Seg>{{{0, 0}, {1, 0}, 14, 0}}));
  // The surface and the section line share the wall's group, and the outline line adds none to the
  // count.
  ASSERT_EQ(section.groupCount(), 1);
  EXPECT_EQ(section.groupAt(0)->sourceId(), wall);
  EXPECT_EQ(segmentsOf(section.groupAt(0)->list(List::eSurface)),
            (std::vector<Seg>{{{0, 0}, {0, 1}, 27, 0}}));
  EXPECT_EQ(segmentsOf(section.groupAt(0)->list(List::eSection)),
            (std::vector<Seg>{{{0, 1}, {1, 1}, 1, QorSectionSegment::kAdded}}));
  EXPECT_EQ(section.groupAt(0)->sectionSegmentAt(0)->segmentKind(), List::eSection);
  EXPECT_EQ(section.segmentCount(), 3);
}

// Every list's segments reach the section, so their changes are recorded on it.
TEST_F(Qor2dSectionTest, SegmentsOfEveryListKnowTheirSection)
{
  QorDb2dSection section;
  // One segment goes into each of the three lists of the wall's group, and the outline line below
  // adds a fourth, so the loop over the markers meets every place a segment can be kept.
  for (List list : {List::eLinework, List::eSurface, List::eSection})
    section.addSegment({0, 0}, {1, 0}, wall, 0, 0, list, false, false);
  section.addSegment({0, 0}, {1, 0}, wall, 13, 0, List::eLinework, false, false);
  section.imp2d()->forEachSegmentInMarkerOrder([&](QorSectionSegment& segment, std::int64_t at) {
    SCOPED_TRACE(at);
    EXPECT_EQ(segment.ownerObject(), &section);
  });
  EXPECT_EQ(section.groupAt(0)->surfaceSegmentAt(0)->segmentKind(), List::eSurface);
  EXPECT_EQ(section.groupAt(0)->lineworkSegmentAt(0)->segmentKind(), List::eLinework);
  // A segment that is in no list reports line work as its kind.
  EXPECT_EQ(QorSectionSegment().segmentKind(), List::eLinework);
}

// Markers run from 2: surface and section lists group by group, then each
// group's line work, then the outline.
TEST_F(Qor2dSectionTest, MarkersFollowListsGroupByGroup)
{
  QorDb2dSection section;
  section.addSegment({0, 0}, {1, 0}, wall, 0, 0, List::eLinework, false, false);  // 5
  section.addSegment({0, 0}, {2, 0}, door, 0, 0, List::eSection, false, false);   // 3
  section.addSegment({0, 0}, {3, 0}, wall, 0, 0, List::eSection, false, false);   // 2
  section.addSegment({0, 0}, {4, 0}, door, 13, 0, List::eLinework, false, false); // 7
  section.addSegment({0, 0}, {5, 0}, door, 0, 0, List::eSurface, false, false);   // 4 (before 3)
  section.addSegment({0, 0}, {6, 0}, door, 0, 0, List::eLinework, false, false);  // 6
  // The end point's x tells the lines apart. The wall's group was made first, so its section line
  // (3) has marker 2. The door's surface line (5) follows at 3 and its section line (2) at 4. Then
  // come the wall's line work (1) at 5, the door's (6) at 6, and the outline (4) at 7.
  const std::vector<double> lengths = {3, 5, 2, 1, 6, 4};
  for (int marker = 2; marker <= 7; ++marker) {
    SCOPED_TRACE(marker);
    const QorSectionSegment* segment = section.segmentAtMarker(marker);
    ASSERT_NE(segment, nullptr);
    EXPECT_DOUBLE_EQ(segment->endPoint().x, lengths[marker - 2]);
  }
  // Marker 1 lies before the first segment and 8 after the last of the six, so both give null.
  EXPECT_EQ(section.segmentAtMarker(1), nullptr);
  EXPECT_EQ(section.segmentAtMarker(8), nullptr);
}

TEST_F(Qor2dSectionTest, NewRegionsAreNumberedAfterTheLastOne)
{
  QorDb2dSection section;
  ASSERT_EQ(section.addHatchRegion(std::make_unique<Qor2dSectionHatchRegion>()), Kymo::eOk);
  EXPECT_EQ(section.hatchRegionAt(0)->number(), 1);
  section.hatchRegionAt(0)->setNumber(9);
  auto seventh = std::make_unique<Qor2dSectionHatchRegion>();
  section.addHatchRegion(std::make_unique<Qor2dSectionHatchRegion>());
  section.hatchRegionAt(1)->setNumber(7);
  ASSERT_EQ(section.addHatchRegion(std::make_unique<Qor2dSectionHatchRegion>()), Kymo::eOk);
  // The new number is that of the last region in the list plus one, not the highest plus one: the
  // list holds 9 and then 7, so the third region becomes 8.
  EXPECT_EQ(section.hatchRegionAt(2)->number(), 8);
  EXPECT_EQ(section.hatchRegionByNumber(7), section.hatchRegionAt(1));
  // Regions are removed here by number, not by position, and a number that is no longer held is an
  // error.
  EXPECT_EQ(section.removeHatchRegion(7), Kymo::eOk);
  EXPECT_EQ(section.removeHatchRegion(7), Kymo::eInvalidInput);
  EXPECT_EQ(section.hatchRegionCount(), 2);
}

TEST_F(Qor2dSectionTest, ScalingScalesPointsAndProfilesByAxis)
{
  QorDb2dSection section;
  section.addSegment({1, 1}, {2, -1}, wall, 0, 0, List::eLinework, false, false);
  section.addSegment({1, 2}, {3, 4}, wall, 13, 0, List::eLinework, false, false);
  section.setProfile(square(0, 1));
  auto region = std::make_unique<Qor2dSectionHatchRegion>();
  region->setProfile(square(0, 2));
  section.addHatchRegion(std::move(region));
  auto vertex = std::make_unique<QorSectionVertex>();
  vertex->setPoint({3, 4});
  section.imp2d()->vertices().append(std::move(vertex));
  QorScaleInfo scale(1.0);
  // Different factors for x and y, one of them negative, show whether each axis uses its own. The
  // segment (1,1)-(2,-1) becomes (2,-3)-(4,3).
  scale.scale = KyGeScale3d(2, -3, 1);
  ASSERT_EQ(section.imp2d()->scaleBy(scale), Kymo::eOk);
  // The vertices stay: only a vertex scaled by itself multiplies its point.
  auto* kept = QorSectionVertex::cast(section.imp2d()->vertices().at(0));
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->point(), KyGePoint2d(3, 4));
  QorSectionVertex copy;
  // The copy is a vertex of its own, so scaling it gives (3 * 2, 4 * -3) = (6, -12) while the one
  // in the section stays at (3, 4).
  ASSERT_EQ(copy.copyFrom(kept), Kymo::eOk);
  ASSERT_EQ(copy.scaleBy(scale), Kymo::eOk);
  EXPECT_EQ(copy.point(), KyGePoint2d(6, -12));
  EXPECT_EQ(copy.copyFrom(section.hatchRegionAt(0)), Kymo::eInvalidInput);
  EXPECT_EQ(segmentsOf(section.groupAt(0)->list(List::eLinework)),
            (std::vector<Seg>{{{2, -3}, {4, 3}, 1, 0}}));
  EXPECT_EQ(segmentsOf(section.outlineGroup()->list(List::eLinework)),
            (std::vector<Seg>{{{2, -6}, {6, -12}, 14, 0}}));
  // Unlike the segments, profiles are expected to stay on the positive side in y: the unit square
  // spans 0 to 2 in x and 0 to 3 in y, and the region's square of side 2 spans 0 to 4 and 0 to 6.
  KyGePoint2d upperLeft, lowerRight;
  section.profile()->getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(lowerRight.isEqualTo(KyGePoint2d(2, 0)));
  EXPECT_TRUE(upperLeft.isEqualTo(KyGePoint2d(0, 3)));
  section.hatchRegionAt(0)->profile()->getExtents(upperLeft, lowerRight);
  EXPECT_TRUE(lowerRight.isEqualTo(KyGePoint2d(4, 0)));
  EXPECT_TRUE(upperLeft.isEqualTo(KyGePoint2d(0, 6)));
}

TEST_F(Qor2dSectionTest, EditObjectsStayPutAndNameOneSegment)
{
  QorDb2dSection edit;
  // From here on the section stands for one segment of another section, the one with marker 9. Its
  // relation is then set as a parent section, and a source id is refused.
  ASSERT_EQ(edit.setLineworkEdit(true, 9), Kymo::eOk);
  EXPECT_EQ(edit.editedMarker(), 9u);
  EXPECT_EQ(edit.setSourceId(wall), Kymo::eInvalidInput);
  EXPECT_EQ(edit.setParentSectionId(door), Kymo::eOk);
  EXPECT_EQ(edit.parentSectionId(), door);
  EXPECT_TRUE(edit.sourceId().isNull());
  // Moving an edit object reports success, yet the location must still be the origin afterwards.
  EXPECT_EQ(edit.setLocation(KyGePoint3d(5, 5, 0)), Kymo::eOk);
  EXPECT_TRUE(edit.location().isEqualTo(KyGePoint3d::kOrigin));
  // No vertices to hold the end points.
  EXPECT_EQ(edit.setEditEndPoints(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)), Kymo::eInvalidInput);
  edit.addSegment({0, 0}, {1, 0}, wall, 1, 0, List::eLinework, false, false);
  // An edit object answers with its one segment even for a marker such as 42 that it was not
  // given.
  EXPECT_EQ(edit.segmentAtMarker(42), edit.editedSegment());
  EXPECT_EQ(edit.editedSegment()->component(), 2);

  // An ordinary section has the opposite rules: it takes no parent section and has no edited
  // segment.
  QorDb2dSection plain;
  EXPECT_EQ(plain.setParentSectionId(door), Kymo::eInvalidInput);
  EXPECT_EQ(plain.editedSegment(), nullptr);
  EXPECT_EQ(plain.setStyleId(KyDbObjectId()), Kymo::eNullObjectId);
}

TEST_F(Qor2dSectionTest, SectionsLieOnTheSectionKeysLayerAndLoseRegionsByPlace)
{
  QorDb2dSection section;
  std::string key;
  EXPECT_EQ(section.defaultLayerKey(key), "SECT");
  section.addHatchRegion(std::make_unique<Qor2dSectionHatchRegion>());
  section.addHatchRegion(std::make_unique<Qor2dSectionHatchRegion>());
  // Positions run from 0, so 2 is just past the end of two regions.
  EXPECT_EQ(section.removeHatchRegionAt(2), Kymo::eInvalidInput);
  EXPECT_EQ(section.removeHatchRegionAt(0), Kymo::eOk);
  ASSERT_EQ(section.hatchRegionCount(), 1);
  // The region left over moves to position 0 but keeps its number 2, as numbers aren't handed out
  // again after a removal.
  EXPECT_EQ(section.hatchRegionAt(0)->number(), 2);
}

/// A section with line work of every kind, a profile, a region and a style.
std::unique_ptr<QorDb2dSection> filledSection(KyDbDatabase& db, KyDbObjectId style,
                                              KyDbObjectId wall)
{
  auto section = std::make_unique<QorDb2dSection>();
  section->setDatabaseDefaults(&db);
  section->setStyleId(style);
  section->setSourceId(wall);
  section->setCarriesEdits(true);
  // The three lines cover the places and flags that filing has to keep. The first becomes
  // component 3 in the wall's line work, marked as added. The second is component 21 in its
  // surface list, marked as modified. The third becomes component 15 in the outline group, without
  // a flag.
  section->addSegment({0, 0}, {4, 0}, wall, 2, 0, List::eLinework, true, false);
  section->addSegment({0, 1}, {4, 1}, wall, 15, 21, List::eSurface, false, true);
  section->addSegment({0, 2}, {4, 2}, wall, 14, 0, List::eLinework, false, false);
  section->setProfile(square(0, 4));
  auto region = std::make_unique<Qor2dSectionHatchRegion>();
  region->setProfile(square(1, 2));
  region->setObjectIds({wall});
  region->setFlag(Qor2dSectionHatchRegion::kIsSubtractive, true);
  section->addHatchRegion(std::move(region));
  return section;
}

TEST_F(Qor2dSectionTest, NativeFilingKeepsGroupsSegmentsRegionsAndProfile)
{
  const KyDbObjectId style = defaultSectionStyleId(&db);
  const auto source = filledSection(db, style, wall);
  for (KyDb::FilerType type : {KyDb::kFileFiler, KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    // A new filer per round keeps the records of the three types apart.
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(source->qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    QorDb2dSection read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // Nothing may be left in the record, otherwise reader and writer disagree about some field
    // even if the values compared below happen to match.
    EXPECT_EQ(filer.bytesRemaining(), 0u);
    EXPECT_EQ(allSegments(*read.imp2d()), allSegments(*source->imp2d()));
    EXPECT_EQ(read.groupAt(0)->sourceId(), wall);
    EXPECT_EQ(read.styleId(), style);
    EXPECT_EQ(read.sourceId(), wall);
    EXPECT_TRUE(read.carriesEdits());
    ASSERT_NE(read.profile(), nullptr);
    ASSERT_EQ(read.hatchRegionCount(), 1);
    const Qor2dSectionHatchRegion* region = read.hatchRegionAt(0);
    EXPECT_EQ(region->number(), 1);
    EXPECT_EQ(region->objectIds(), KyDbObjectIdArray{wall});
    EXPECT_TRUE(region->hasFlag(Qor2dSectionHatchRegion::kIsSubtractive));
    ASSERT_NE(region->profile(), nullptr);
    EXPECT_DOUBLE_EQ(region->profile()->area(), 1);
  }
}

// A copy holds its own line work, regions and profile, equal to the source's.
TEST_F(Qor2dSectionTest, CopiesKeepLineWorkRegionsProfileAndRelations)
{
  const KyDbObjectId style = defaultSectionStyleId(&db);
  const auto source = filledSection(db, style, wall);
  // A second region without a profile makes the copy deal with a null profile as well.
  source->addHatchRegion(std::make_unique<Qor2dSectionHatchRegion>());
  QorDb2dSection copy;
  // The target starts with a profile, an outline line and another source of its own, so the checks
  // below show that copying replaces old content. With a mere append the segment lists would
  // differ.
  copy.setProfile(square(0, 9));
  copy.addSegment({7, 7}, {8, 8}, door, 13, 0, List::eLinework, false, false);
  ASSERT_EQ(copy.imp2d()->copyFrom(source->imp2d()), Kymo::eOk);
  EXPECT_EQ(allSegments(*copy.imp2d()), allSegments(*source->imp2d()));
  ASSERT_EQ(copy.groupCount(), 1);
  EXPECT_EQ(copy.groupAt(0)->sourceId(), wall);
  EXPECT_EQ(copy.styleId(), style);
  EXPECT_EQ(copy.sourceId(), wall);
  EXPECT_TRUE(copy.carriesEdits());
  ASSERT_NE(copy.profile(), nullptr);
  // The pointers must differ: the profile is copied, not shared, so either section can be changed
  // or destroyed without touching the other.
  EXPECT_NE(copy.profile(), source->profile());
  EXPECT_DOUBLE_EQ(copy.profile()->area(), 16);
  ASSERT_NE(copy.outlineGroup(), nullptr);
  EXPECT_NE(copy.outlineGroup(), source->outlineGroup());
  ASSERT_EQ(copy.hatchRegionCount(), 2);
  const Qor2dSectionHatchRegion* region = copy.hatchRegionAt(0);
  EXPECT_EQ(region->number(), 1);
  EXPECT_EQ(region->objectIds(), KyDbObjectIdArray{wall});
  EXPECT_TRUE(region->hasFlag(Qor2dSectionHatchRegion::kIsSubtractive));
  ASSERT_NE(region->profile(), nullptr);
  EXPECT_DOUBLE_EQ(region->profile()->area(), 1);
  EXPECT_EQ(copy.hatchRegionAt(1)->number(), 2);
  EXPECT_EQ(copy.hatchRegionAt(1)->profile(), nullptr);

  // A source without profile or outline leaves the copy without them.
  QorImp2dSection bare;
  ASSERT_EQ(copy.imp2d()->copyFrom(&bare), Kymo::eOk);
  EXPECT_EQ(copy.profile(), nullptr);
  EXPECT_EQ(copy.outlineGroup(), nullptr);
  EXPECT_EQ(copy.segmentCount(), 0);
  // A hatch region is not a section, so the copy is refused.
  EXPECT_EQ(copy.imp2d()->copyFrom(source->hatchRegionAt(0)), Kymo::eInvalidInput);
}

TEST_F(Qor2dSectionTest, CopiesOfEditObjectsNameTheSameSegmentOfTheSameSection)
{
  QorDb2dSection edit;
  // Marker and parent section together say which segment is being edited. A copy that lost one of
  // them could no longer find it.
  ASSERT_EQ(edit.setLineworkEdit(true, 11), Kymo::eOk);
  ASSERT_EQ(edit.setParentSectionId(door), Kymo::eOk);
  QorDb2dSection copy;
  ASSERT_EQ(copy.imp2d()->copyFrom(edit.imp2d()), Kymo::eOk);
  EXPECT_TRUE(copy.isLineworkEdit());
  EXPECT_EQ(copy.editedMarker(), 11u);
  EXPECT_EQ(copy.parentSectionId(), door);
}

// Clones and wblocks leave erased objects out of a region's list; files keep them.
TEST_F(Qor2dSectionTest, RegionsNameErasedObjectsOnlyInFiles)
{
  const KyDbObjectId gone = drawing.append(
      db.modelSpaceId(), std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  KyDbOpenGuard<KyDbEntity>(gone, KyDbOpenMode::eForWrite)->erase();
  Qor2dSectionHatchRegion region;
  region.setObjectIds({gone, wall});
  // In the clone and id translation records a null id takes the erased object's place. The list
  // keeps its length and the wall stays at position 1.
  for (const auto& [type, expected] :
       {std::pair{KyDb::kFileFiler, KyDbObjectIdArray{gone, wall}},
        std::pair{KyDb::kWblockCloneFiler, KyDbObjectIdArray{KyDbObjectId(), wall}},
        std::pair{KyDb::kIdXlateFiler, KyDbObjectIdArray{KyDbObjectId(), wall}}}) {
    SCOPED_TRACE(type);
    KyDbQdfMemoryFiler filer(type, &db);
    ASSERT_EQ(region.qdfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    Qor2dSectionHatchRegion read;
    ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    EXPECT_EQ(read.objectIds(), expected);
  }
}

// An edit object files its marker; an ordinary section does not.
TEST_F(Qor2dSectionTest, EditObjectsFileTheirMarker)
{
  QorDb2dSection edit;
  edit.setLineworkEdit(true, 12);
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  // The section is written through the entity, not through imp2d(), so the entity's part of the
  // record is read back as well.
  ASSERT_EQ(edit.qdfOutFields(&filer), Kymo::eOk);
  filer.rewind();
  QorDb2dSection read;
  ASSERT_EQ(read.qdfInFields(&filer), Kymo::eOk) << filer.errorMessage();
  EXPECT_EQ(filer.bytesRemaining(), 0u);
  EXPECT_TRUE(read.isLineworkEdit());
  EXPECT_EQ(read.editedMarker(), 12u);
}

// A record cut short anywhere is refused and leaves the line work held.
TEST_F(Qor2dSectionTest, DamagedRecordsAreRefusedAndKeepTheLineWork)
{
  const auto source = filledSection(db, defaultSectionStyleId(&db), wall);
  KyDbQdfMemoryFiler out(KyDb::kFileFiler, &db);
  ASSERT_EQ(source->imp2d()->qdfOutFields(&out), Kymo::eOk);
  const std::vector<std::uint8_t> bytes = out.buffer();
  // Tries every proper prefix of the record, from no bytes at all to all but the last one. The
  // full length is left out because that record is good.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    SCOPED_TRACE(length);
    KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, {bytes.data(), length});
    QorImp2dSection read;
    // The line held beforehand must outlive the failed read. This works only if the reader changes
    // the section's line work and regions after the whole record has proved readable.
    read.addSegment({7, 7}, {8, 8}, door, 0, 0, List::eLinework, false, false);
    EXPECT_NE(read.qdfInFields(&in), Kymo::eOk);
    EXPECT_EQ(allSegments(read), (std::vector<Seg>{{{7, 7}, {8, 8}, 1, 0}}));
    EXPECT_EQ(read.hatchRegions().count(), 0);
  }
}

/// Whether the DXF record holds the segment groups' bracket.
bool writesGroups(KyDbDxfFiler& filer)
{
  KyDbDxfItem item;
  // The search uses up the filer as far as the match, or to its end, so the caller has to rewind
  // before reading the record itself.
  while (!filer.atEOF() && filer.readItem(&item) == Kymo::eOk)
    if (item.code == 102 && item.asString() == "{QOR_SECTION_GROUP_SEGMENTS")
      return true;
  return false;
}

// The DXF form carries style, related object, flags and vertices; the
// segments travel without their points, so the groups stay out.
TEST_F(Qor2dSectionTest, DxfKeepsStyleSourceFlagsAndVerticesButNoLineWork)
{
  const KyDbObjectId style = defaultSectionStyleId(&db);
  auto filled = filledSection(db, style, wall);
  // filledSection gives no vertices, so one is added here to have something to look for after
  // reading.
  auto vertex = std::make_unique<QorSectionVertex>();
  vertex->setPoint({3, 4});
  filled->imp2d()->vertices().append(std::move(vertex));
  // Entities name their layer in DXF through their drawing.
  KyDbOpenGuard<QorDb2dSection> source(drawing.append(db.modelSpaceId(), std::move(filled)),
                                       KyDbOpenMode::eForRead);
  ASSERT_TRUE(source);
  for (KyDb::FilerType type : {KyDb::kCopyFiler, KyDb::kUndoFiler}) {
    SCOPED_TRACE(type);
    KyDbDxfMemoryFiler filer(type, &db);
    ASSERT_EQ(source->dxfOutFields(&filer), Kymo::eOk);
    filer.rewind();
    EXPECT_TRUE(writesGroups(filer));
    filer.rewind();
    // The section being read into is put into the drawing too, just as the source was.
    KyDbOpenGuard<QorDb2dSection> read(
        drawing.append(db.modelSpaceId(), std::make_unique<QorDb2dSection>()),
        KyDbOpenMode::eForWrite);
    ASSERT_EQ(read->dxfInFields(&filer), Kymo::eOk) << filer.errorMessage();
    // The record does hold the groups, as checked above. The reader has to step over them to the
    // end and still make neither a group nor an outline.
    EXPECT_TRUE(filer.atEOF());
    EXPECT_EQ(read->styleId(), style);
    EXPECT_EQ(read->sourceId(), wall);
    EXPECT_TRUE(read->carriesEdits());
    ASSERT_EQ(read->vertexCount(), 1);
    EXPECT_TRUE(read->vertexAt(0)->point().isEqualTo(KyGePoint2d(3, 4)));
    EXPECT_EQ(read->groupCount(), 0);
    EXPECT_EQ(read->outlineGroup(), nullptr);
  }
}

/// Writes a section record of the older form: every point a vertex, the
/// segments naming theirs by index in one list.
std::vector<std::uint8_t>
oldSectionRecord(KyDbDatabase& db, KyDbObjectId style, const std::vector<KyGePoint2d>& points,
                 const std::vector<std::tuple<std::uint16_t, std::uint32_t, std::uint32_t>>& segs)
{
  KyDbQdfMemoryFiler filer(KyDb::kFileFiler, &db);
  QorImp2dSection geo;
  // Only the base part is written by the library, through the qualified call. The section's own
  // fields follow by hand because the current writer would give the newer form. Their order is
  // what the reader expects, so it must not change.
  geo.QorImpGeo::qdfOutFields(&filer);
  filer.writeInt16(35);
  filer.writeHardPointerId(style);
  filer.writeSoftPointerId(KyDbObjectId());
  filer.writeUInt16(0);
  QorImpArray vertices;
  vertices.setName("QOR_SECTION_VERTICES");
  for (const KyGePoint2d& point : points) {
    auto vertex = std::make_unique<QorSectionVertex>();
    vertex->setPoint(point);
    vertices.append(std::move(vertex));
  }
  vertices.qdfOutFields(&filer);
  QorImpArray header;
  // An empty array lends its base part as the head of the segment list. The number of segments and
  // the segments themselves are then written by hand.
  header.QorImpObj::qdfOutFields(&filer);
  filer.writeInt16(40);
  filer.writeUInt32(static_cast<std::uint32_t>(segs.size()));
  for (const auto& [component, from, to] : segs) {
    // Every entry starts with two booleans and the class name, followed by the object's base part
    // and its fields. In place of points a segment holds two 32-bit indices into the vertices
    // written earlier.
    filer.writeBool(true);
    filer.writeBool(false);
    filer.writeString("QorSectionSegment");
    QorSectionSegment plain;
    plain.QorImpObj::qdfOutFields(&filer);
    filer.writeInt16(35);
    filer.writeUInt16(component);
    filer.writeUInt32(from);
    filer.writeUInt32(to);
    filer.writeUInt16(0);
  }
  return filer.buffer();
}

TEST_F(Qor2dSectionTest, OlderRecordsGiveOneGroupWithTheVertexPoints)
{
  const KyDbObjectId style = defaultSectionStyleId(&db);
  // The indices turn into points: {2, 0, 1} is component 2 from (0,0) to (5,0), {4, 1, 2} goes on
  // to (5,3), and {3, 2, 0} closes the triangle back to vertex 0.
  const auto bytes =
      oldSectionRecord(db, style, {{0, 0}, {5, 0}, {5, 3}}, {{2, 0, 1}, {4, 1, 2}, {3, 2, 0}});
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, {bytes.data(), bytes.size()});
  QorImp2dSection read;
  // The older record has no profile, so one held beforehand must be gone after reading.
  read.setProfile(square(0, 1));
  ASSERT_EQ(read.qdfInFields(&in), Kymo::eOk) << in.errorMessage();
  EXPECT_EQ(in.bytesRemaining(), 0u);
  EXPECT_EQ(read.styleObjectId(), style);
  // The vertices only served to look up the points and are not kept once the segments have their
  // own.
  EXPECT_EQ(read.vertices().count(), 0);
  EXPECT_EQ(read.profile(), nullptr);
  ASSERT_EQ(read.groups().count(), 1);
  // The older list doesn't say which object a line came from, so its single group has no source.
  EXPECT_TRUE(read.groupAt(0)->sourceId().isNull());
  EXPECT_EQ(
      segmentsOf(read.groupAt(0)->list(List::eLinework)),
      (std::vector<Seg>{{{0, 0}, {5, 0}, 2, 0}, {{5, 0}, {5, 3}, 4, 0}, {{5, 3}, {0, 0}, 3, 0}}));
  // This is the second segment, written with the indices 1 and 2. Reading 0 for both shows that
  // they are dropped once the points are known.
  const QorSectionSegment* first = read.groupAt(0)->lineworkSegmentAt(1);
  EXPECT_EQ(first->version(), 35);
  EXPECT_EQ(first->oldStartIndex(), 0);
  EXPECT_EQ(first->oldEndIndex(), 0);
}

// An index beyond the vertices refuses the record; nothing is taken from it.
TEST_F(Qor2dSectionTest, OlderRecordsWithAnIndexBeyondTheVerticesAreRefused)
{
  // Two vertices allow the indices 0 and 1. The first segment is good and the second names vertex
  // 2, so the record fails after part of the list has already been read.
  const auto bytes =
      oldSectionRecord(db, defaultSectionStyleId(&db), {{0, 0}, {5, 0}}, {{2, 0, 1}, {2, 1, 2}});
  KyDbQdfMemoryFiler in(KyDb::kFileFiler, &db, {bytes.data(), bytes.size()});
  QorImp2dSection read;
  read.addSegment({7, 7}, {8, 8}, door, 0, 0, List::eLinework, false, false);
  EXPECT_NE(read.qdfInFields(&in), Kymo::eOk);
  EXPECT_EQ(allSegments(read), (std::vector<Seg>{{{7, 7}, {8, 8}, 1, 0}}));
  // The style comes long before the bad index in the record, yet it must not have been taken over
  // either.
  EXPECT_TRUE(read.styleObjectId().isNull());
}

// A style that is no section style is replaced by the standard one when
// fixing; a related object that is no entity is dropped.
TEST_F(Qor2dSectionTest, AuditRepairsStyleAndRelatedObject)
{
  const KyDbObjectId standard = defaultSectionStyleId(&db);
  auto made = std::make_unique<QorDb2dSection>();
  made->setDatabaseDefaults(&db);
  const KyDbObjectId id = drawing.append(db.modelSpaceId(), std::move(made));
  // The run without fixing comes first: it reports both errors and leaves them in place. The
  // second run sets the same bad values again and repairs them.
  for (const bool fix : {false, true}) {
    SCOPED_TRACE(fix);
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForWrite);
    // setStyleId takes any id that is not null, so a layer can stand in as the wrong style. The
    // standard style likewise serves as a related object that is not an entity.
    ASSERT_EQ(section->setStyleId(db.layerZero()), Kymo::eOk);
    ASSERT_EQ(section->setSourceId(standard), Kymo::eOk);
    KyDbAuditInfo audit(fix);
    section->audit(&audit);
    EXPECT_EQ(audit.numErrors(), 2);
    EXPECT_EQ(audit.numFixes(), fix ? 2 : 0);
    EXPECT_EQ(section->styleId(), fix ? standard : db.layerZero());
    EXPECT_EQ(section->sourceId().isNull(), fix);
  }
  KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForWrite);
  // A section without a related object is in order, so with the repaired style the audit finds
  // nothing.
  section->setSourceId(KyDbObjectId());
  KyDbAuditInfo clean(true);
  section->audit(&clean);
  EXPECT_EQ(clean.numErrors(), 0);
}

// Purging a section's references: without a mode only a section that lost its
// related object asks to go; with one an ordinary section forgets a related
// object that is gone, an edit object keeps its section whatever.
TEST_F(Qor2dSectionTest, PurgingForgetsAGoneRelatedObjectOrAsksToRemoveTheSection)
{
  const KyDbObjectId cut = drawing.append(
      db.modelSpaceId(), std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  const KyDbObjectId gone = drawing.append(
      db.modelSpaceId(), std::make_unique<KyDbLine>(KyGePoint3d(0, 1, 0), KyGePoint3d(1, 1, 0)));
  {
    KyDbOpenGuard<KyDbEntity> erased(gone, KyDbOpenMode::eForWrite);
    ASSERT_EQ(erased->erase(), Kymo::eOk);
  }
  // Its address serves as the mode; the rows without a mode pass null instead.
  int mode = 1;
  const struct {
    const char* name;
    void* arg;
    KyDbObjectId related;
    bool editObject;
    // `answer` is what purgeReferences returns, and `count` is how many references it reports as
    // dropped. Without a mode an erased related object still counts as one, so that row expects 0
    // and keeps the id.
    int answer, count;
    bool forgotten;
  } cases[] = {
      {"noModeWithoutRelated", nullptr, KyDbObjectId(), false, Kymo::eRemoveSubObject, 0, false},
      {"noModeWithRelated", nullptr, cut, false, 0, 0, false},
      {"noModeWithErasedRelated", nullptr, gone, false, 0, 0, false},
      {"modeWithLiveRelated", &mode, cut, false, 0, 0, false},
      {"modeWithoutRelated", &mode, KyDbObjectId(), false, 0, 0, false},
      {"modeWithErasedRelated", &mode, gone, false, 0, 1, true},
      {"modeEditObjectKeepsItsSection", &mode, gone, true, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto made = std::make_unique<QorDb2dSection>();
    made->setDatabaseDefaults(&db);
    const KyDbObjectId id = drawing.append(db.modelSpaceId(), std::move(made));
    KyDbOpenGuard<QorDb2dSection> section(id, KyDbOpenMode::eForWrite);
    ASSERT_EQ(section->setLineworkEdit(c.editObject, 2), Kymo::eOk);
    // Set on the inner object because setSourceId refuses edit objects, and the last row needs one
    // with a related id.
    section->imp2d()->setRelatedId(c.related);
    int count = 0;
    EXPECT_EQ(section->purgeReferences(count, c.arg), c.answer);
    EXPECT_EQ(count, c.count);
    EXPECT_EQ(section->imp2d()->relatedId(), c.forgotten ? KyDbObjectId() : c.related);
  }
}

// The description names the style, the object cut (when there is one) and the segment count.
TEST_F(Qor2dSectionTest, TheDescriptionNamesTheObjectCutWhenThereIsOne)
{
  const KyDbObjectId cut = drawing.append(
      db.modelSpaceId(), std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(1, 0, 0)));
  QorDb2dSection section;
  section.setDatabaseDefaults(&db);
  section.addSegment({0, 0}, {1, 0}, wall, 0, 0, List::eLinework, false, false);
  // Joins label and value into one text, so that a check can look for both at once.
  const auto labels = [&] {
    QorDescInfo info;
    section.imp2d()->describe(info);
    std::vector<std::string> found;
    for (int i = 0; i < info.length(); ++i)
      found.push_back(info.label(i) + "=" + info.value(i));
    return found;
  };
  // Counts the items that begin with the given text. 0 shows that an item is absent and 1 that it
  // isn't given twice.
  const auto names = [](const std::vector<std::string>& items, const std::string& start) {
    return std::ranges::count_if(items,
                                 [&](const std::string& item) { return item.starts_with(start); });
  };
  const std::vector<std::string> plain = labels();
  EXPECT_EQ(names(plain, "Clip volume="), 0);
  EXPECT_EQ(names(plain, "Segments=1"), 1);
  ASSERT_EQ(section.setSourceId(cut), Kymo::eOk);
  const std::vector<std::string> withSource = labels();
  EXPECT_EQ(names(withSource, "Clip volume=KyDbLine"), 1);
  // The object cut adds exactly one item and leaves the number of the others as it was.
  EXPECT_EQ(withSource.size(), plain.size() + 1);
}

// A segment's marker gives its line in world coordinates; other markers the entity's answer.
TEST_F(Qor2dSectionTest, SubEntitiesAreTheSegmentsLinesInTheWorld)
{
  QorDb2dSection section;
  // The section's system is moved by 10 in x, so the segment's end (2,1) is expected at (12,1,0)
  // in the world.
  section.imp2d()->setEcs(KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0)));
  section.addSegment({0, 0}, {2, 1}, wall, 0, 0, List::eLinework, false, false);
  // A segment without length takes marker 3 but can't be shown as a line of its own.
  section.addSegment({3, 3}, {3, 3}, wall, 0, 0, List::eLinework, false, false);
  const std::unique_ptr<KyDbEntity> line = section.imp2d()->createSubentity(2, 0);
  const auto* segment = KyDbLine::cast(line.get());
  ASSERT_NE(segment, nullptr);
  EXPECT_TRUE(segment->startPoint().isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_TRUE(segment->endPoint().isEqualTo(KyGePoint3d(12, 1, 0)));
  // 1 lies before the first segment, 3 is the one without length and 4 is past the last. The
  // entity's answer is a line of length 1 along z from the section's origin.
  for (int other : {1, 3, 4}) {
    SCOPED_TRACE(other);
    const std::unique_ptr<KyDbEntity> answer = section.imp2d()->createSubentity(other, 0);
    const auto* base = KyDbLine::cast(answer.get());
    ASSERT_NE(base, nullptr);
    EXPECT_TRUE(base->startPoint().isEqualTo(KyGePoint3d(10, 0, 0)));
    EXPECT_TRUE(base->endPoint().isEqualTo(KyGePoint3d(10, 0, 1)));
  }
}

// A turned section gives its segments turned, and takes edit points back unturned.
TEST_F(Qor2dSectionTest, ATurnedSectionsLinesAndEditPointsFollowItsSystem)
{
  // The right-hand matrix acts first: points are turned by 90 degrees and then moved. (2,1) turns
  // into (-1,2) and lands at (9,2).
  const KyGeMatrix3d turned = KyGeMatrix3d::translation(KyGeVector3d(10, 0, 0)) *
                              KyGeMatrix3d::rotation(std::numbers::pi / 2, KyGeVector3d::kZAxis);
  QorDb2dSection section;
  section.imp2d()->setEcs(turned);
  section.addSegment({0, 0}, {2, 1}, wall, 0, 0, List::eLinework, false, false);
  const std::unique_ptr<KyDbEntity> line = section.imp2d()->createSubentity(2, 0);
  const auto* segment = KyDbLine::cast(line.get());
  ASSERT_NE(segment, nullptr);
  EXPECT_TRUE(segment->startPoint().isEqualTo(KyGePoint3d(10, 0, 0)));
  EXPECT_TRUE(segment->endPoint().isEqualTo(KyGePoint3d(9, 2, 0)));

  QorDb2dSection edit;
  edit.imp2d()->setEcs(turned);
  ASSERT_EQ(edit.setLineworkEdit(true, 2), Kymo::eOk);
  // The end points are stored in the first two vertices, and setEditEndPoints doesn't make them,
  // so they have to be there beforehand.
  for (int i = 0; i < 2; ++i)
    edit.imp2d()->vertices().append(std::make_unique<QorSectionVertex>());
  // The way back undoes the move before the turn: (10,1) becomes (0,1) and then (1,0), while (9,2)
  // becomes (-1,2) and then (2,1).
  ASSERT_EQ(edit.setEditEndPoints(KyGePoint3d(10, 1, 0), KyGePoint3d(9, 2, 0)), Kymo::eOk);
  EXPECT_TRUE(edit.vertexAt(0)->point().isEqualTo(KyGePoint2d(1, 0)));
  EXPECT_TRUE(edit.vertexAt(1)->point().isEqualTo(KyGePoint2d(2, 1)));
}

TEST_F(Qor2dSectionTest, EditEndPointsAreTakenIntoTheSectionsPlane)
{
  QorDb2dSection edit;
  edit.imp2d()->setEcs(KyGeMatrix3d::translation(KyGeVector3d(5, 0, 0)));
  ASSERT_EQ(edit.setLineworkEdit(true, 2), Kymo::eOk);
  for (int i = 0; i < 2; ++i)
    edit.imp2d()->vertices().append(std::make_unique<QorSectionVertex>());
  // Taking 5 off x gives (1,1) and (3,1). The first point's height of 4 is dropped, since the
  // section is flat.
  ASSERT_EQ(edit.setEditEndPoints(KyGePoint3d(6, 1, 4), KyGePoint3d(8, 1, 0)), Kymo::eOk);
  EXPECT_TRUE(edit.vertexAt(0)->point().isEqualTo(KyGePoint2d(1, 1)));
  EXPECT_TRUE(edit.vertexAt(1)->point().isEqualTo(KyGePoint2d(3, 1)));
  // Points that meet once z is dropped are refused and change nothing.
  EXPECT_EQ(edit.setEditEndPoints(KyGePoint3d(6, 2, 0), KyGePoint3d(6, 2, 9)), Kymo::eInvalidInput);
  EXPECT_TRUE(edit.vertexAt(0)->point().isEqualTo(KyGePoint2d(1, 1)));
  // Having two vertices is not enough: a section that isn't an edit object refuses end points.
  QorDb2dSection plain;
  plain.imp2d()->vertices().append(std::make_unique<QorSectionVertex>());
  plain.imp2d()->vertices().append(std::make_unique<QorSectionVertex>());
  EXPECT_EQ(plain.setEditEndPoints(KyGePoint3d(6, 1, 0), KyGePoint3d(8, 1, 0)),
            Kymo::eInvalidInput);
}

// --- line-work edits --------------------------------------------------------

struct OverlayCase {
  // `name` is the test's suffix, `existing` the line the section holds before the edit.
  const char* name;
  Seg existing;
  std::vector<Seg> left; // what is left of it, before the edit line
};

class Qor2dSectionOverlayTest : public Qor2dSectionTest,
                                public ::testing::WithParamInterface<OverlayCase> {};

constexpr std::uint16_t kMod = QorSectionSegment::kModified;

// The edit line runs from (0,0) to (10,0) with component 5.
TEST_P(Qor2dSectionOverlayTest, CollinearLinesGiveWayToTheEditLine)
{
  const OverlayCase& c = GetParam();
  QorDb2dSection section;
  // addSegment takes a kind and stores kind + 1, so one is taken off to end up with the component
  // the row names.
  section.addSegment(c.existing.start, c.existing.end, wall, c.existing.component - 1, 0,
                     List::eLinework, false, (c.existing.flags & kMod) != 0);
  // With false as the last argument the edit line is laid over existing ones and cuts them. With
  // true it would have to match one of them exactly.
  ASSERT_EQ(section.applyEditSegment({0, 0}, {10, 0}, 5, wall, List::eLinework, false), Kymo::eOk);
  std::vector<Seg> expected = c.left;
  // The edit line goes to the end of the list, behind whatever is left of the old line.
  expected.push_back({{0, 0}, {10, 0}, 5, QorSectionSegment::kAdded});
  EXPECT_EQ(segmentsOf(section.groupAt(0)->list(List::eLinework)), expected);
}

// The edit covers x from 0 to 10, so a line from -5 to 15 leaves -5 to 0 and 10 to 15, with
// component and flags kept. For a reversed line the piece before the start still runs backwards,
// while the one beyond the end is given from 10 to 15. An overrun of 0.0005 is within the slack
// and leaves no piece. Lines beside, crossing or beyond the edit are not touched.
INSTANTIATE_TEST_SUITE_P(
    Cases, Qor2dSectionOverlayTest,
    ::testing::Values(
        OverlayCase{"CoveringLineLeavesTwoOuterPieces",
                    {{-5, 0}, {15, 0}, 2, kMod},
                    {{{-5, 0}, {0, 0}, 2, kMod}, {{10, 0}, {15, 0}, 2, kMod}}},
        OverlayCase{"ReversedCoveringLineKeepsItsDirection",
                    {{15, 0}, {-5, 0}, 2, 0},
                    {{{0, 0}, {-5, 0}, 2, 0}, {{10, 0}, {15, 0}, 2, 0}}},
        OverlayCase{"LineInsideIsDeleted", {{2, 0}, {8, 0}, 2, 0}, {}},
        OverlayCase{"SameLineIsDeleted", {{10, 0}, {0, 0}, 2, 0}, {}},
        OverlayCase{"EndWithinTheSlackIsDeleted", {{2, 0}, {10.0005, 0}, 2, 0}, {}},
        OverlayCase{"StartSideIsCut", {{-5, 0}, {5, 0}, 2, 0}, {{{-5, 0}, {0, 0}, 2, 0}}},
        OverlayCase{"ReversedStartSideIsCut", {{5, 0}, {-5, 0}, 2, 0}, {{{0, 0}, {-5, 0}, 2, 0}}},
        OverlayCase{"EndSideIsCut", {{5, 0}, {15, 0}, 2, 0}, {{{10, 0}, {15, 0}, 2, 0}}},
        OverlayCase{"LineBeyondTheEndStays", {{12, 0}, {15, 0}, 2, 0}, {{{12, 0}, {15, 0}, 2, 0}}},
        OverlayCase{
            "LineBeforeTheStartStays", {{-3, 0}, {-1, 0}, 2, 0}, {{{-3, 0}, {-1, 0}, 2, 0}}},
        OverlayCase{"ParallelLineStays", {{-5, 1}, {15, 1}, 2, 0}, {{{-5, 1}, {15, 1}, 2, 0}}},
        OverlayCase{"CrossingLineStays", {{5, -5}, {5, 5}, 2, 0}, {{{5, -5}, {5, 5}, 2, 0}}}),
    [](const ::testing::TestParamInfo<OverlayCase>& info) { return info.param.name; });

TEST_F(Qor2dSectionTest, OverlayWorksOnAnyLineDirection)
{
  // Besides lines along the axes there is a slanted one and one that is almost, but not quite,
  // horizontal. The start away from the origin keeps a mistake in the offsets from cancelling out.
  for (const KyGeVector2d& along :
       {KyGeVector2d(1, 0), KyGeVector2d(0, -1), KyGeVector2d(3, 4), KyGeVector2d(-1, 1e-7)}) {
    SCOPED_TRACE(along.x);
    const KyGePoint2d origin(100, 200);
    QorDb2dSection section;
    section.addSegment(origin - along * 5, origin + along * 15, wall, 1, 0, List::eSection, false,
                       false);
    ASSERT_EQ(section.applyEditSegment(origin, origin + along * 10, 3, wall, List::eSection, false),
              Kymo::eOk);
    // The same two outer pieces remain as on the x axis, each 5 steps of `along` in length, and
    // the edit line follows them.
    EXPECT_EQ(segmentsOf(section.groupAt(0)->list(List::eSection)),
              (std::vector<Seg>{{origin - along * 5, origin, 2, 0},
                                {origin + along * 10, origin + along * 15, 2, 0},
                                {origin, origin + along * 10, 3, QorSectionSegment::kAdded}}));
  }
}

// An edit line of a style's own component keeps its number; one of an
// outline component goes to the outline group.
TEST_F(Qor2dSectionTest, AnEditLineKeepsAStylesComponentAndOutlinesGoToTheOutlineGroup)
{
  QorDb2dSection section;
  // Here the number is the component itself, not a kind, so 25 and 14 are stored as given and
  // nothing is added to them.
  ASSERT_EQ(section.applyEditSegment({0, 0}, {10, 0}, 25, wall, List::eSurface, false), Kymo::eOk);
  ASSERT_EQ(section.applyEditSegment({0, 1}, {10, 1}, 14, wall, List::eLinework, false), Kymo::eOk);
  ASSERT_EQ(section.groupCount(), 1);
  EXPECT_EQ(segmentsOf(section.groupAt(0)->list(List::eSurface)),
            (std::vector<Seg>{{{0, 0}, {10, 0}, 25, QorSectionSegment::kAdded}}));
  ASSERT_NE(section.outlineGroup(), nullptr);
  EXPECT_EQ(segmentsOf(section.outlineGroup()->list(List::eLinework)),
            (std::vector<Seg>{{{0, 1}, {10, 1}, 14, QorSectionSegment::kAdded}}));
}

TEST_F(Qor2dSectionTest, ExactEditsMoveTheSameLineIntoTheGivenGroupAndList)
{
  QorDb2dSection section;
  section.addSegment({0, 0}, {4, 0}, wall, 0, 0, List::eLinework, false, false);
  section.addSegment({0, 1}, {4, 1}, wall, 0, 0, List::eLinework, false, false);
  // The line is found although its ends are given the other way round, and it keeps the direction
  // it was stored with. It moves to the door's surface list as component 7 and is marked as
  // modified, not as added.
  ASSERT_EQ(section.applyEditSegment({4, 0}, {0, 0}, 7, door, List::eSurface, true), Kymo::eOk);
  ASSERT_EQ(section.groupCount(), 2);
  EXPECT_EQ(segmentsOf(section.groupAt(0)->list(List::eLinework)),
            (std::vector<Seg>{{{0, 1}, {4, 1}, 1, 0}}));
  EXPECT_EQ(section.groupAt(1)->sourceId(), door);
  EXPECT_EQ(segmentsOf(section.groupAt(1)->list(List::eSurface)),
            (std::vector<Seg>{{{0, 0}, {4, 0}, 7, kMod}}));
  // An outline component moves the line into the outline group.
  ASSERT_EQ(section.applyEditSegment({0, 1}, {4, 1}, 15, door, List::eLinework, true), Kymo::eOk);
  EXPECT_EQ(segmentsOf(section.outlineGroup()->list(List::eLinework)),
            (std::vector<Seg>{{{0, 1}, {4, 1}, 15, kMod}}));
}

TEST_F(Qor2dSectionTest, MovedSegmentsGoToTheLastGroupOfTheirSource)
{
  QorDb2dSection section;
  section.addSegment({0, 0}, {1, 0}, wall, 0, 0, List::eLinework, false, false);
  section.addSegment({0, 1}, {1, 1}, wall, 0, 0, List::eLinework, false, false);
  section.addSegment({0, 2}, {1, 2}, wall, 0, 0, List::eLinework, false, false);
  // A second group of the wall, as an edited copy may bring along.
  section.imp2d()->groups().append(std::make_unique<Qor2dSectionSegmentGroup>());
  // Two groups now have the wall as source, and the later one, at position 1, is the one that
  // moved segments must go to.
  section.groupAt(1)->setSourceId(wall);
  QorSectionSegment* first = section.groupAt(0)->lineworkSegmentAt(0);
  ASSERT_EQ(section.moveSegment(*first, 4, wall, List::eSection), Kymo::eOk);
  EXPECT_EQ(segmentsOf(section.groupAt(1)->list(List::eSection)),
            (std::vector<Seg>{{{0, 0}, {1, 0}, 4, kMod}}));
  // Position 0 again, because the first segment has left the list and the second has moved up.
  QorSectionSegment* second = section.groupAt(0)->lineworkSegmentAt(0);
  // The door has no group yet, so a new one is added at the end. 7 is no known list, and the
  // segment goes to the line work.
  ASSERT_EQ(section.moveSegment(*second, 6, door, static_cast<List>(7)), Kymo::eOk);
  ASSERT_EQ(section.groupCount(), 3);
  EXPECT_EQ(section.groupAt(2)->sourceId(), door);
  EXPECT_EQ(segmentsOf(section.groupAt(2)->list(List::eLinework)),
            (std::vector<Seg>{{{0, 1}, {1, 1}, 6, kMod}}));
  QorSectionSegment* third = section.groupAt(0)->lineworkSegmentAt(0);
  ASSERT_EQ(section.moveSegment(*third, 14, door, List::eLinework), Kymo::eOk);
  EXPECT_EQ(segmentsOf(section.outlineGroup()->list(List::eLinework)),
            (std::vector<Seg>{{{0, 2}, {1, 2}, 14, kMod}}));
  EXPECT_EQ(section.groupAt(0)->lineworkCount(), 0);
}

TEST_F(Qor2dSectionTest, RefusedEditsChangeNothing)
{
  QorDb2dSection section;
  section.addSegment({0, 0}, {4, 0}, wall, 0, 0, List::eLinework, false, false);
  const std::vector<Seg> before = allSegments(*section.imp2d());
  // An exact edit needs a line with the same ends. The one from 1 to 3 lies within the existing
  // line but isn't the same, so nothing is found to change.
  EXPECT_EQ(section.applyEditSegment({1, 0}, {3, 0}, 4, wall, List::eLinework, true),
            Kymo::eInvalidInput);
  // An edit line without length has no direction to lay over others and is refused.
  EXPECT_EQ(section.applyEditSegment({1, 0}, {1, 0}, 4, wall, List::eLinework, false),
            Kymo::eInvalidInput);
  EXPECT_EQ(allSegments(*section.imp2d()), before);
}

TEST_F(Qor2dSectionTest, PurgingKeepsOnlyTheEdits)
{
  QorDb2dSection section;
  section.addSegment({0, 0}, {4, 0}, wall, 0, 0, List::eLinework, false, false);
  section.addSegment({0, 0}, {4, 0}, wall, 13, 0, List::eLinework, false, false);
  // The last argument marks this line as modified, and it is the only one of the four that purging
  // may keep.
  section.addSegment({0, 1}, {4, 1}, door, 0, 0, List::eSection, false, true);
  section.addSegment({0, 2}, {4, 2}, door, 0, 0, List::eSurface, false, false);
  EXPECT_TRUE(section.hasEditedSegments());
  ASSERT_EQ(section.purgeUneditedSegments(), Kymo::eOk);
  // The wall's group lost its one line and goes as well, and so does the emptied outline group.
  ASSERT_EQ(section.groupCount(), 1);
  EXPECT_EQ(section.groupAt(0)->sourceId(), door);
  EXPECT_EQ(allSegments(*section.imp2d()), (std::vector<Seg>{{{0, 1}, {4, 1}, 1, kMod}}));
  EXPECT_EQ(section.outlineGroup(), nullptr);
  ASSERT_EQ(section.applyEditSegment({0, 1}, {4, 1}, 2, door, List::eSection, true), Kymo::eOk);
  // Without the flag the line no longer counts as an edit, so the next purge takes it and its
  // group.
  section.groupAt(0)->sectionSegmentAt(0)->setModified(false);
  EXPECT_FALSE(section.hasEditedSegments());
  section.purgeUneditedSegments();
  EXPECT_EQ(section.groupCount(), 0);
}

/// The generator's first result: a wall's four lines and an outline.
void generate(QorDb2dSection& section, KyDbObjectId wall)
{
  section.addSegment({0, 0}, {10, 0}, wall, 0, 0, List::eLinework, false, false);
  section.addSegment({10, 0}, {10, 5}, wall, 0, 0, List::eLinework, false, false);
  section.addSegment({10, 5}, {0, 5}, wall, 0, 0, List::eLinework, false, false);
  section.addSegment({0, 5}, {0, 0}, wall, 0, 0, List::eLinework, false, false);
  // A diagonal of kind 13, which becomes component 14 and lies in the outline group, behind the
  // four sides in marker order.
  section.addSegment({0, 0}, {10, 5}, wall, 13, 0, List::eLinework, false, false);
}

/// Regenerates as the generator does: a purged copy carries the edits over.
std::unique_ptr<QorDb2dSection> regenerate(QorDb2dSection& section, KyDbObjectId wall)
{
  auto copy = std::make_unique<QorDb2dSection>();
  // The copy has to be taken before the section is cleared, because afterwards it is the only
  // holder of the edits. These checks are EXPECTs because ASSERT can't be used in a function that
  // returns a value.
  EXPECT_EQ(copy->imp2d()->copyFrom(section.imp2d()), Kymo::eOk);
  copy->purgeUneditedSegments();
  section.clearLineWork();
  generate(section, wall);
  // Edits that found a place leave the copy, so what the caller gets back holds those that didn't.
  EXPECT_EQ(section.transferEdits(*copy, true, true, true), Kymo::eOk);
  return copy;
}

TEST_F(Qor2dSectionTest, RecolouredErasedAndAddedLinesSurviveRegenerationAndFiles)
{
  auto made = std::make_unique<QorDb2dSection>();
  QorDb2dSection& section = *made;
  section.setStyleId(defaultSectionStyleId(&db));
  generate(section, wall);
  ASSERT_EQ(section.applyEditSegment({10, 0}, {10, 5}, 5, wall, List::eLinework, true), Kymo::eOk);
  // The side is stored from (10,5) to (0,5) and is found from the other end too; the list below
  // shows its direction unchanged.
  ASSERT_EQ(section.applyEditSegment({0, 5}, {10, 5}, 3, wall, List::eLinework, true), Kymo::eOk);
  ASSERT_EQ(section.applyEditSegment({2, 0}, {2, 5}, 6, door, List::eLinework, false), Kymo::eOk);
  // Lines recoloured in their own list keep their place.
  const std::vector<Seg> edited = {{{0, 0}, {10, 0}, 1, 0},
                                   {{10, 0}, {10, 5}, 5, kMod},
                                   {{10, 5}, {0, 5}, 3, kMod},
                                   {{0, 5}, {0, 0}, 1, 0},
                                   {{2, 0}, {2, 5}, 6, QorSectionSegment::kAdded},
                                   {{0, 0}, {10, 5}, 14, 0}};
  ASSERT_EQ(allSegments(*section.imp2d()), edited);

  const auto leftOver = regenerate(section, wall);
  EXPECT_EQ(allSegments(*section.imp2d()), edited);
  EXPECT_FALSE(leftOver->hasEditedSegments()); // every edit found its place

  const KyDbObjectId id = drawing.append(db.modelSpaceId(), std::move(made));
  const std::string file = qorTestFilePath("section2d.qdf");
  ASSERT_EQ(db.saveAs(file), Kymo::eOk);
  KyDbDatabase reread(false);
  ASSERT_EQ(reread.readQdfFile(file), Kymo::eOk);
  KyDbObjectId readId;
  // Object ids belong to one database, while the handle is kept in the file, so the section is
  // looked up by handle in the drawing read back.
  ASSERT_EQ(reread.getKyDbObjectId(readId, id.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDb2dSection> read(readId, KyDbOpenMode::eForWrite);
  ASSERT_TRUE(read);
  EXPECT_EQ(allSegments(*read->imp2d()), edited);
  // The wall's id belongs to the first drawing, so the source is taken from the section that was
  // read.
  regenerate(*read, read->groupAt(0)->sourceId());
  EXPECT_EQ(allSegments(*read->imp2d()), edited);
}

// Edits that find no place stay in the old copy; the rest leave it.
TEST_F(Qor2dSectionTest, EditsWithoutAPlaceStayInTheOldCopy)
{
  QorDb2dSection section;
  generate(section, wall);
  // The recoloured side depends on the generator making the same line again. The second edit is a
  // new line that replaces the side from (0,5) to (0,0) and needs no partner.
  section.applyEditSegment({10, 0}, {10, 5}, 5, wall, List::eLinework, true);
  section.applyEditSegment({0, 0}, {0, 9}, 6, wall, List::eLinework, false);
  QorDb2dSection copy;
  copy.imp2d()->copyFrom(section.imp2d());
  copy.purgeUneditedSegments();
  section.clearLineWork();
  // The new result has just the bottom side. The recoloured line finds nothing to match and stays
  // in the copy, while the added line is put into the section.
  section.addSegment({0, 0}, {10, 0}, wall, 0, 0, List::eLinework, false, false);
  ASSERT_EQ(section.transferEdits(copy, true, true, true), Kymo::eOk);
  EXPECT_EQ(allSegments(*copy.imp2d()), (std::vector<Seg>{{{10, 0}, {10, 5}, 5, kMod}}));
  EXPECT_EQ(allSegments(*section.imp2d()),
            (std::vector<Seg>{{{0, 0}, {10, 0}, 1, 0}, {{0, 0}, {0, 9}, 6, 1}}));
}

// Only edited lines are carried over; the generator's own lines stay behind.
TEST_F(Qor2dSectionTest, UneditedLinesAreNotCarriedOver)
{
  QorDb2dSection old;
  old.addSegment({0, 7}, {5, 7}, wall, 0, 0, List::eLinework, false, false);
  old.addSegment({0, 8}, {5, 8}, wall, 0, 0, List::eSurface, false, false);
  QorDb2dSection fresh;
  ASSERT_EQ(fresh.transferEdits(old, true, true, true), Kymo::eOk);
  EXPECT_EQ(fresh.segmentCount(), 0);
  // Removing what was transferred is switched on, but lines that were not taken must stay in the
  // old section.
  EXPECT_EQ(old.segmentCount(), 2);
}

// The old copy's coordinates are mapped into the new section's.
TEST_F(Qor2dSectionTest, TransferredEditsAreMappedBetweenCoordinateSystems)
{
  QorDb2dSection old;
  old.applyEditSegment({0, 0}, {1, 0}, 4, wall, List::eLinework, false);
  // The system is set after the edit, so the line keeps its own coordinates 0 to 1 and now lies at
  // 5 to 6 in the world. In a section placed at 2 that is 3 to 4.
  ASSERT_EQ(old.imp2d()->setEcs(KyGeMatrix3d::translation(KyGeVector3d(5, 0, 0))), Kymo::eOk);
  QorDb2dSection fresh;
  ASSERT_EQ(fresh.imp2d()->setEcs(KyGeMatrix3d::translation(KyGeVector3d(2, 0, 0))), Kymo::eOk);
  ASSERT_EQ(fresh.transferEdits(old, true, true, false), Kymo::eOk);
  EXPECT_EQ(allSegments(*fresh.imp2d()), (std::vector<Seg>{{{3, 0}, {4, 0}, 4, 1}}));
  EXPECT_EQ(old.segmentCount(), 1); // kept without `removeTransferred`
  EXPECT_EQ(fresh.transferEdits(old, true, false, true), Kymo::eOk);
  // A further transfer from the same old section must not leave a second copy of the line.
  EXPECT_EQ(fresh.segmentCount(), 1);
}

} // namespace
