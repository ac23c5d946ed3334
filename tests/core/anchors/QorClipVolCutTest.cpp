// QorClipVolCutTest.cpp - a clip volume cutting solids zone by zone: the
// markers of zones and zone faces, skipped and crossing zones, cancelling,
// model extents, the section outline, and a result that keeps its records.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDb3dSolid.h"
#include "KyDbDxfFiler.h"
#include "QorClipVolCut.h"
#include "QorCoreTexts.h"
#include "QorDbClipVol.h"
#include "QorDbClipVolRes.h"
#include "QorDbDispRepSet.h"
#include "QorDesc.h"
#include "QorDispRepDicts.h"
#include "QorGeProfile.h"
#include "QorGraphicsStorage.h"
#include "QorModelTestClasses.h"
#include "QorScaleInfo.h"
#include "QorStorageBody.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"

namespace {

// Cuts solids with a clip volume in a working drawing and checks the records, face markers,
// statuses and section frame that come back. The fixture puts solids and a volume into the
// drawing, runs the cut on the volume's id, and reduces the records to a set of markers or a top
// height that a test can compare. Other tests call the zone, marker and polygon helpers on volumes
// in memory, without cutting anything. The rest take volumes and results through saving, DXF,
// copying, scaling, describing and auditing.
const auto* const gClipVolCutEnvironment = ::testing::AddGlobalTestEnvironment(
    new QorServicesEnvironment("QorClipVolCutTest", QOR_CORE_TEXTS));

using Records = std::vector<std::unique_ptr<QorGraphicsStorage>>;

/// Counts the calls and cancels at the one asked for (0: never).
struct QorCutProgress {
  int calls = 0;
  int cancelAt = 0;
  std::vector<std::int32_t> percents;
  // Static, so no object is bound to it: the request's userData comes back as `data` and must
  // point at a QorCutProgress that lives through the cut.
  static void report(std::int32_t percent, std::uint8_t* cancel, void* data)
  {
    auto* self = static_cast<QorCutProgress*>(data);
    self->percents.push_back(percent);
    // Counts before it compares, so calls run from 1: a cancelAt of 1 cancels at the first call,
    // and 0 is never met.
    if (++self->calls == self->cancelAt)
      *cancel = 1;
  }
};

class QorClipVolCutTest : public QorWorkingDrawingTest {
protected:
  /// A host solid filling the box between the corners.
  KyDbObjectId addSolid(const KyGePoint3d& low, const KyGePoint3d& high)
  {
    auto solid = std::make_unique<KyDb3dSolid>();
    solid->setDatabaseDefaults(&mDb);
    KyDbExtents box;
    box.addPoint(low);
    box.addPoint(high);
    EXPECT_EQ(solid->setBody({1, 2, 3}, box), Kymo::eOk);
    return append(std::move(solid));
  }

  /// A volume behind the line (0, 0) to (10, 0): `depth` deep, 3 high, 1
  /// below, cutting the objects through the model set.
  KyDbObjectId addVolume(const KyDbObjectIdArray& objects, double depth = 5,
                         std::vector<double> subdivisions = {},
                         std::vector<KyGePoint2d> vertices = {{0, 0}, {10, 0}})
  {
    // The sets must exist before the model set is asked for below; a volume without one fails its
    // cut with eInvalidInput.
    qorEnsureDefaultDispRepSets(&mDb);
    auto volume = std::make_unique<QorDbClipVol>();
    volume->setVertices(vertices);
    // Equal lengths on both sides keep the back parallel to a straight vertex line. Tests of
    // unequal sides build a QorImpClipVol of their own.
    volume->setLength1(depth);
    volume->setLength2(depth);
    volume->setHeight(3);
    volume->setLowerExtension(1);
    volume->setDispRepSetId(qorModelDispRepSetId(&mDb));
    // Each distance behind the vertex line ends one zone and starts the next. None gives a single
    // zone; {100, 100} with a depth of 300 gives 0 to 100, an empty zone, and 100 to 300.
    for (double distance : subdivisions)
      volume->addSubdivision(distance);
    const KyDbObjectId id = append(std::move(volume));
    KyDbObjectIdArray listed = objects;
    // The pointer was given away to the drawing, so the volume is opened again by its id to take
    // its list. The guard closes it on return, which leaves it free for a cut.
    KyDbOpenGuard<QorDbClipVol> opened(id, KyDbOpenMode::eForWrite);
    opened->setObjectIds(listed);
    return id;
  }

  // Hands the status back unchecked, so that a test can expect a refusal, and drops the section
  // frame; a test that needs the frame calls generateResult itself.
  Kymo::ErrorStatus cut(KyDbObjectId id, Records& records, QorClipVolCutRequest request = {})
  {
    KyDbOpenGuard<QorDbClipVol> volume(id, KyDbOpenMode::eForRead);
    KyGeMatrix3d section;
    return volume->generateResult(records, request, section);
  }

  /// Every marker the records carry: their own, their shells' faces', their bodies' faces'.
  static std::set<std::intptr_t> markersOf(const Records& records)
  {
    std::set<std::intptr_t> markers;
    for (const auto& record : records) {
      markers.insert(record->selectionMarker());
      // A shell keeps one marker per face in its face data, which may be absent; then only the
      // record's own marker counts.
      if (const auto* shell = QorStorageShell::cast(record.get()); shell && shell->faceData())
        markers.insert(shell->faceData()->markers.begin(), shell->faceData()->markers.end());
      if (const auto* stored = QorStorageBody::cast(record.get()); stored && stored->body()) {
        // A body's faces carry their markers as their colours. The faces form a ring, so the walk
        // must end when next() comes back to the first one; a body with no faces gives no pass at
        // all.
        const Formix::Face* first = stored->body()->faceList();
        for (const Formix::Face* face = first; face;
             face = face->next() == first ? nullptr : face->next())
          markers.insert(face->color());
      }
    }
    return markers;
  }

  // The highest z of the shells' vertices. Records of other kinds are passed over, and without a
  // shell the result stays at -1e300, which no expected height can match.
  static double topOf(const Records& records)
  {
    double top = -1e300;
    for (const auto& record : records)
      if (const auto* shell = QorStorageShell::cast(record.get()))
        for (const KyGePoint3d& vertex : shell->vertices())
          top = std::max(top, vertex.z);
    return top;
  }
};

TEST_F(QorClipVolCutTest, OneZoneMarksItsRecordsAndItsCutAndBackFaces)
{
  // Through the whole depth: cut at the vertex line and at the back.
  const KyDbObjectId solid = addSolid({2, -2, 0}, {8, 7, 2});
  const KyDbObjectId volume = addVolume({solid});
  // Shells and bodies store face markers in different places, so the same expectations are run on
  // both forms of the result.
  for (const bool keepBodies : {false, true}) {
    SCOPED_TRACE(keepBodies ? "bodies" : "shells");
    Records records;
    QorClipVolCutRequest request;
    request.keepBodies = keepBodies;
    ASSERT_EQ(cut(volume, records, request), Kymo::eOk);
    ASSERT_FALSE(records.empty());
    const std::set<std::intptr_t> markers = markersOf(records);
    // A lone zone is the first and the last at once: its front is 1000 and its back 1999, not the
    // 1001 of a boundary to a next zone.
    EXPECT_TRUE(markers.contains(1000));
    EXPECT_TRUE(markers.contains(1999));
    // A record is marked either with its zone's number, here 1, or with a face marker from 1000
    // up. Anything between, or 0, would be a record whose marker was never set.
    for (const auto& record : records)
      EXPECT_TRUE(record->selectionMarker() == 1 || record->selectionMarker() >= 1000)
          << record->selectionMarker();
    if (keepBodies) {
      EXPECT_TRUE(QorStorageBody::cast(records.front().get()));
    }
  }
}

// A solid larger than the volume every way is cut to the volume itself:
// each of its faces carries the marker of the volume face it lies on.
TEST_F(QorClipVolCutTest, APieceFillingTheVolumeCarriesEveryFacesMarker)
{
  // The volume spans x 0 to 10, y 0 to 5 and z -1 to 3. The solid goes past it by 2 on each of the
  // six sides, so all six volume faces cut it.
  const KyDbObjectId volume = addVolume({addSolid({-2, -2, -3}, {12, 7, 5})});
  Records records;
  ASSERT_EQ(cut(volume, records), Kymo::eOk);
  const std::set<std::intptr_t> markers = markersOf(records);
  // The sides, the bottom and the top are numbered 2000, 3000, 4000 and 5000 plus the zone's
  // number, which is 1 here.
  for (const auto& [face, marker] :
       {std::pair{"cut", 1000}, std::pair{"far end", 1999}, std::pair{"side 1", 2001},
        std::pair{"side 2", 3001}, std::pair{"bottom", 4001}, std::pair{"top", 5001}})
    EXPECT_TRUE(markers.contains(marker)) << face;
}

TEST_F(QorClipVolCutTest, EqualSubdivisionsSkipTheZoneBetweenThem)
{
  const KyDbObjectId solid = addSolid({2, -2, 0}, {8, 400, 2});
  // The zone bounds are 0, 100, 100 and 300, so the middle zone has no depth. The solid runs from
  // y -2 to 400 and so passes through the others completely.
  const KyDbObjectId volume = addVolume({solid}, 300, {100, 100});
  Records records;
  QorCutProgress progress;
  QorClipVolCutRequest request;
  request.progress = &QorCutProgress::report;
  request.userData = &progress;
  ASSERT_EQ(cut(volume, records, request), Kymo::eOk);
  // Markers under 1000 are zone numbers. The zone after the skipped one is numbered without a gap,
  // so {1, 2} is expected and not {1, 3}.
  std::set<std::int32_t> zones;
  for (const auto& record : records)
    if (record->selectionMarker() < 1000)
      zones.insert(record->selectionMarker());
  EXPECT_EQ(zones, (std::set<std::int32_t>{1, 2}));
  const std::set<std::intptr_t> markers = markersOf(records);
  EXPECT_TRUE(markers.contains(1000)); // the cut at the vertex line
  EXPECT_TRUE(markers.contains(1001)); // the boundary between zones 1 and 2
  EXPECT_TRUE(markers.contains(1999)); // the far end
  // One call per object of each zone that has a body; the skipped one has none.
  EXPECT_EQ(progress.calls, 2);
  // With one object per zone, 33 is one third of the way: the empty zone still counts in the total
  // of three, but not among the zones already done.
  EXPECT_EQ(progress.percents, (std::vector<std::int32_t>{0, 33}));
}

TEST_F(QorClipVolCutTest, ACutLeavesTheDisplaySetClosed)
{
  const KyDbObjectId volume = addVolume({addSolid({2, -2, 0}, {8, 7, 2})});
  Records records;
  ASSERT_EQ(cut(volume, records), Kymo::eOk);
  // Opening for write needs the set to be held by no one else, so this open fails if the cut left
  // it open.
  KyDbOpenGuard<QorDbDispRepSet> set(qorModelDispRepSetId(&mDb), KyDbOpenMode::eForWrite);
  EXPECT_TRUE(set);
}

TEST_F(QorClipVolCutTest, CancellingAtTheFirstCallLeavesNoRecords)
{
  const KyDbObjectId solid = addSolid({2, -2, 0}, {8, 7, 2});
  // Two solids are listed, so that a cut which ignored the cancel would call the progress function
  // a second time.
  const KyDbObjectId volume = addVolume({solid, addSolid({3, 1, 0}, {4, 2, 1})});
  Records records;
  // Put in before the cut, so that the empty list at the end shows that cancelling clears the
  // whole list and not just what the cut had added.
  records.push_back(std::make_unique<QorStoragePline>()); // the caller's
  QorCutProgress progress;
  progress.cancelAt = 1;
  QorClipVolCutRequest request;
  request.progress = &QorCutProgress::report;
  request.userData = &progress;
  EXPECT_EQ(cut(volume, records, request), Kymo::eInvalidInput);
  EXPECT_TRUE(records.empty());
  EXPECT_EQ(progress.calls, 1);
}

TEST_F(QorClipVolCutTest, WhatTheVolumeLeavesAloneGivesNothing)
{
  struct Case {
    const char* name;
    // When false, the display set that addVolume gave the volume is taken away again before the
    // cut.
    bool withSet;
    bool listInside; // else the object far away
    bool listItself;
    std::vector<KyGePoint2d> vertices;
    Kymo::ErrorStatus status;
  };
  // Just the missing display set is an error; the other cases succeed with no records. In the line
  // that folds back, the last segment, from (10, -3) to (5, 4), crosses the first one at about x =
  // 7.86.
  const Case cases[] = {
      {"an object outside", true, false, false, {{0, 0}, {10, 0}}, Kymo::eOk},
      {"the volume itself listed", true, false, true, {{0, 0}, {10, 0}}, Kymo::eOk},
      {"a vertex line folding back",
       true,
       true,
       false,
       {{0, 0}, {10, 0}, {10, -3}, {5, 4}},
       Kymo::eOk},
      {"no display set", false, true, false, {{0, 0}, {10, 0}}, Kymo::eInvalidInput},
  };
  const KyDbObjectId far = addSolid({50, 50, 0}, {60, 60, 2});
  const KyDbObjectId inside = addSolid({2, 1, 0}, {4, 3, 2});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId volume = addVolume({c.listInside ? inside : far}, 5, {}, c.vertices);
    {
      // The scope closes the volume again before cut opens it for reading.
      KyDbOpenGuard<QorDbClipVol> opened(volume, KyDbOpenMode::eForWrite);
      if (!c.withSet)
        opened->setDispRepSetId(KyDbObjectId());
      // Done here and not through addVolume's argument, because the volume has no id until it is
      // in the drawing.
      if (c.listItself)
        opened->setObjectIds({volume});
    }
    Records records;
    EXPECT_EQ(cut(volume, records), c.status);
    EXPECT_TRUE(records.empty());
  }
  // The same solid in a plain volume is cut: the cases above gave nothing for their reason.
  Records records;
  EXPECT_EQ(cut(addVolume({inside}), records), Kymo::eOk);
  EXPECT_FALSE(records.empty());
}

TEST_F(QorClipVolCutTest, ModelExtentsReachAboveTheHeight)
{
  // The solid is 50 tall, far above the volume's height of 3, and lies within the volume in x and
  // y, so z alone decides what is cut off.
  const KyDbObjectId solid = addSolid({2, 1, 0}, {8, 4, 50});
  const KyDbObjectId volume = addVolume({solid});
  Records low;
  ASSERT_EQ(cut(volume, low), Kymo::eOk);
  EXPECT_NEAR(topOf(low), 3, 1e-6);
  {
    KyDbOpenGuard<QorDbClipVol> opened(volume, KyDbOpenMode::eForWrite);
    // The same volume is cut a second time with nothing but this flag changed. The height of 3 is
    // still set, yet the top is now the solid's own 50.
    opened->setUseModelExtents(true);
  }
  Records tall;
  ASSERT_EQ(cut(volume, tall), Kymo::eOk);
  EXPECT_NEAR(topOf(tall), 50, 1e-6);
}

TEST_F(QorClipVolCutTest, TheFirstZoneGivesTheSectionOutline)
{
  const KyDbObjectId solid = addSolid({2, -2, 0}, {8, 7, 2});
  const KyDbObjectId volume = addVolume({solid});
  Records records;
  QorGeProfile outline;
  QorClipVolCutRequest request;
  // The outline belongs to the caller: the request holds a pointer to it, so it must live until
  // the cut returns.
  request.outline = &outline;
  ASSERT_EQ(cut(volume, records, request), Kymo::eOk);
  // The solid reaches from y -2 to 7, across the vertex line at y 0, so the section there must
  // have at least one ring.
  ASSERT_GE(outline.numRings(), 1);
}

TEST_F(QorClipVolCutTest, TheSectionLooksAcrossTheVertexLineHoweverTheVolumeIsPlaced)
{
  struct Row {
    const char* name;
    KyGePoint3d origin;
    KyGeVector3d x, y, z;
    KyGePoint3d sectionOrigin;
    // The view direction points out of the volume, against its depth: as drawn, the volume runs
    // toward +y and the view is -y.
    KyGeVector3d sectionX, view;
  };
  // In each row the view is the cross product of the section's x and up, for instance (1, 0, 0) x
  // (0, 0, 1) = (0, -1, 0). Mirroring turns the depth toward -y and the view to +y, so x has to
  // become (-1, 0, 0) to keep the frame right-handed.
  const Row rows[] = {
      {"asDrawn", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {0, -1, 0}},
      {"movedAndTurned",
       {5, 5, 0},
       {0, 1, 0},
       {-1, 0, 0},
       {0, 0, 1},
       {5, 5, 0},
       {0, 1, 0},
       {1, 0, 0}},
      // Mirrored, the vertex line runs the other way.
      {"mirrored", {0, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}},
  };
  // Wide enough around the origin that the volume meets it in each of the three placements.
  const KyDbObjectId solid = addSolid({-20, -20, 0}, {20, 20, 2});
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const KyDbObjectId volume = addVolume({solid});
    {
      KyDbOpenGuard<QorDbClipVol> opened(volume, KyDbOpenMode::eForWrite);
      KyGeMatrix3d ecs;
      ecs.setCoordSystem(row.origin, row.x, row.y, row.z);
      ASSERT_EQ(opened->setEcs(ecs), Kymo::eOk);
    }
    Records records;
    QorGeProfile outline;
    QorClipVolCutRequest request;
    request.outline = &outline;
    // Opened here instead of through cut, which discards the section matrix; the volume's normal
    // is compared below as well.
    KyDbOpenGuard<QorDbClipVol> opened(volume, KyDbOpenMode::eForRead);
    KyGeMatrix3d section;
    ASSERT_EQ(opened->generateResult(records, request, section), Kymo::eOk);
    KyGePoint3d origin;
    KyGeVector3d x, up, view;
    section.getCoordSystem(origin, x, up, view);
    EXPECT_TRUE(origin.isEqualTo(row.sectionOrigin)) << origin.x << ", " << origin.y;
    EXPECT_TRUE(x.isEqualTo(row.sectionX)) << x.x << ", " << x.y << ", " << x.z;
    EXPECT_TRUE(up.isEqualTo(opened->normal())) << up.x << ", " << up.y << ", " << up.z;
    EXPECT_TRUE(view.isEqualTo(row.view)) << view.x << ", " << view.y << ", " << view.z;
  }
}

TEST_F(QorClipVolCutTest, ASavedResultKeepsItsRecords)
{
  const KyDbObjectId solid = addSolid({2, -2, 0}, {8, 7, 2});
  const KyDbObjectId volume = addVolume({solid});
  Records records;
  ASSERT_EQ(cut(volume, records), Kymo::eOk);
  auto pline = std::make_unique<QorStoragePline>();
  pline->setPoints({{0, 0, 0}, {1, 0, 0}});
  records.push_back(std::move(pline));
  auto face = std::make_unique<QorStorageFace>();
  face->setPoints({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
  face->setSelectionMarker(1000);
  records.push_back(std::move(face));
  auto hatch = std::make_unique<QorStorageHatch>();
  hatch->addSegment({0, 0, 0}, {1, 1, 0});
  hatch->setKind(2);
  records.push_back(std::move(hatch));
  // Counted while the list still holds the records, since setStoredGraphics takes them over. The
  // three made by hand come last, so they are found again at made - 3, made - 2 and made - 1.
  const std::size_t made = records.size();
  const auto* cutShell = QorStorageShell::cast(records.front().get());
  ASSERT_TRUE(cutShell && cutShell->faceData());
  // Copied by value, because cutShell points into a record that is about to be given away.
  const std::vector<KyGePoint3d> shellVertices = cutShell->vertices();
  const std::vector<std::intptr_t> shellFaceMarkers = cutShell->faceData()->markers;
  auto result = std::make_unique<QorDbClipVolRes>();
  ASSERT_EQ(result->setStoredGraphics(std::move(records)), Kymo::eOk);
  ASSERT_EQ(result->setClipVolumeId(volume), Kymo::eOk);
  const KyDbObjectId id = append(std::move(result));
  const std::string file = path("result.qdf");
  ASSERT_EQ(mDb.saveAs(file), Kymo::eOk);
  // A second database reads the file, so what is compared below comes from the file and not from
  // the objects still in memory.
  KyDbDatabase read(false);
  ASSERT_EQ(read.readDrawingFile(file), Kymo::eOk) << read.lastFileMessage();
  KyDbObjectId found;
  // An object id belongs to its own database, so the result is looked up by its handle, which the
  // file keeps.
  ASSERT_EQ(read.getKyDbObjectId(found, id.handle()), Kymo::eOk);
  KyDbOpenGuard<QorDbClipVolRes> reopened(found, KyDbOpenMode::eForRead);
  ASSERT_TRUE(reopened);
  std::vector<const QorGraphicsStorage*> kept;
  reopened->getStoredGraphics(kept);
  ASSERT_EQ(kept.size(), made);
  const auto* shell = QorStorageShell::cast(kept.front());
  ASSERT_TRUE(shell && shell->faceData());
  EXPECT_EQ(shell->vertices(), shellVertices);
  EXPECT_EQ(shell->faceData()->markers, shellFaceMarkers);
  const auto* keptPline = QorStoragePline::cast(kept[made - 3]);
  ASSERT_TRUE(keptPline);
  EXPECT_EQ(keptPline->points(), (std::vector<KyGePoint3d>{{0, 0, 0}, {1, 0, 0}}));
  const auto* keptFace = QorStorageFace::cast(kept[made - 2]);
  ASSERT_TRUE(keptFace);
  EXPECT_EQ(keptFace->points(), (std::vector<KyGePoint3d>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}));
  EXPECT_EQ(keptFace->selectionMarker(), 1000);
  const auto* keptHatch = QorStorageHatch::cast(kept[made - 1]);
  ASSERT_TRUE(keptHatch);
  ASSERT_EQ(keptHatch->segmentCount(), 1);
  KyGePoint3d start, end;
  ASSERT_EQ(keptHatch->getSegment(0, start, end), Kymo::eOk);
  EXPECT_EQ(start, KyGePoint3d(0, 0, 0));
  EXPECT_EQ(end, KyGePoint3d(1, 1, 0));
  EXPECT_EQ(keptHatch->kind(), 2);
  // The id found here belongs to the other database and would not equal `volume`, so it is just
  // checked to be present.
  EXPECT_FALSE(reopened->clipVolumeId().isNull());
}

// The result names its items with the texts kept for them: the number of
// records, then the volume that made it.
TEST_F(QorClipVolCutTest, AResultDescribesItsRecordsAndItsVolume)
{
  // The list of objects is empty because nothing is cut here: the test needs an id and makes its
  // records by hand.
  const KyDbObjectId volume = addVolume({});
  Records records;
  records.push_back(std::make_unique<QorStoragePline>());
  records.push_back(std::make_unique<QorStorageFace>());
  QorDbClipVolRes result;
  ASSERT_EQ(result.setStoredGraphics(std::move(records)), Kymo::eOk);
  QorDescInfo alone;
  result.describe(alone);
  ASSERT_GE(alone.length(), 1);
  // The lines a result adds come last, after those of its base, so the test counts from the end.
  // The length check above keeps this index from going below zero.
  EXPECT_EQ(alone.label(alone.length() - 1), qorCoreMessage(14149));
  EXPECT_EQ(alone.value(alone.length() - 1), "2");
  ASSERT_EQ(result.setClipVolumeId(volume), Kymo::eOk);
  QorDescInfo made;
  result.describe(made);
  // The volume has a line of its own, after the record count, and gets it once an id is set; the
  // first description had none.
  ASSERT_EQ(made.length(), alone.length() + 1);
  EXPECT_EQ(made.label(made.length() - 1), qorCoreMessage(14148));
  // If the two texts were the same or both missing, the label checks above could pass with the
  // lines mixed up.
  EXPECT_FALSE(qorCoreMessage(14148).empty());
  EXPECT_NE(qorCoreMessage(14148), qorCoreMessage(14149));
}

struct PolygonCase {
  const char* name;
  std::vector<KyGePoint2d> points;
  bool on;
};

// The middle of each edge decides, the closing edge included. The triangle has middles (2, 0),
// (2.5, 0.5) and (1.5, 0.5), two of them off the line; the flat polygon has all three at y 0.
// Without points there is no edge to fail. The tolerance lies between 0.005 and 0.02.
const PolygonCase kPolygonCases[] = {
    {"no points", {}, true},
    {"one edge on the line", {{1, 0}, {3, 0}}, true},
    {"an edge within the tolerance", {{1, 0.005}, {3, 0.005}}, true},
    {"an edge beyond the tolerance", {{1, 0.02}, {3, 0.02}}, false},
    {"a triangle off the line", {{1, 0}, {3, 0}, {2, 1}}, false},
    {"a flat polygon along the line", {{1, 0}, {3, 0}, {2, 0}}, true},
};

TEST(QorClipVolHelpers, APolygonLiesOnACurveWhenEveryEdgeMidpointDoes)
{
  const std::vector<KyGeLineSeg2d> line = {KyGeLineSeg2d({0, 0}, {10, 0})};
  for (const PolygonCase& c : kPolygonCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(qorPolygonOnCurve(line, c.points), c.on);
  }
  // An empty list holds no value that differs, so it counts as equal.
  EXPECT_TRUE(qorAllValuesEqual(3, std::vector<double>{}));
  EXPECT_TRUE(qorAllValuesEqual(3, std::vector<double>{3, 3}));
  EXPECT_FALSE(qorAllValuesEqual(3, std::vector<double>{3, 3.1}));
  EXPECT_TRUE(qorMidPoint2d({0, 2}, {4, 6}).isEqualTo(KyGePoint2d(2, 4)));
}

TEST(QorClipVolHelpers, ZoneMarkersShareTheBoundaryAndEndAt1999)
{
  struct Case {
    std::int32_t w;
    bool last;
    QorClipVolMarkers want;
  };
  // The wanted values are zone, front, back, side 1, side 2, bottom and top. The front is 999 plus
  // the zone's number and the back 1000 plus it, so 1001 is both the back of zone 1 and the front
  // of zone 2. The last zone's back is 1999 whatever its number.
  const Case cases[] = {
      {1, false, {1, 1000, 1001, 2001, 3001, 4001, 5001}},
      {2, true, {2, 1001, 1999, 2002, 3002, 4002, 5002}},
      {1, true, {1, 1000, 1999, 2001, 3001, 4001, 5001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.w);
    const QorClipVolMarkers got = QorClipVolMarkers::ofZone(c.w, c.last);
    EXPECT_EQ(got.zone, c.want.zone);
    EXPECT_EQ(got.front, c.want.front);
    EXPECT_EQ(got.back, c.want.back);
    EXPECT_EQ(got.side1, c.want.side1);
    EXPECT_EQ(got.side2, c.want.side2);
    EXPECT_EQ(got.bottom, c.want.bottom);
    EXPECT_EQ(got.top, c.want.top);
  }
}

TEST(QorClipVolHelpers, AShorterSecondSideIsCutOnItsExtension)
{
  QorImpClipVol volume;
  volume.setVertices({{0, 0}, {10, 0}});
  volume.setLength1(500);
  volume.setLength2(300);
  volume.addSubdivision(100);
  // Zones are indexed from 0 here, so 1 is the zone behind the subdivision. On side 1 it runs from
  // 100 to 500 and is 400 deep. Taking the same 400 from the back of side 2 gives 300 - 400 =
  // -100, which keeps the front edge parallel to the back.
  const QorClipVolZone zone = qorClipVolZone(volume, 1);
  EXPECT_TRUE(zone.near1.isEqualTo(KyGePoint2d(0, 100)));
  // 400 back from the end of side line 2, behind the vertex line's end.
  EXPECT_TRUE(zone.near2.isEqualTo(KyGePoint2d(10, -100))) << zone.near2.x << ", " << zone.near2.y;
  EXPECT_TRUE(zone.far1.isEqualTo(KyGePoint2d(0, 500)));
  EXPECT_TRUE(zone.far2.isEqualTo(KyGePoint2d(10, 300)));
}

} // namespace

namespace {

TEST_F(QorClipVolCutTest, AResultWhoseVolumeWasErasedLosesTheIdInAnAudit)
{
  const KyDbObjectId volume = addVolume({});
  auto made = std::make_unique<QorDbClipVolRes>();
  made->setClipVolumeId(volume);
  const KyDbObjectId id = append(std::move(made));
  {
    KyDbOpenGuard<QorDbClipVol> gone(volume, KyDbOpenMode::eForWrite);
    // Erasing the volume does not touch the result, which goes on naming it; that is the state the
    // audit has to find.
    ASSERT_EQ(gone->erase(), Kymo::eOk);
  }
  // False asks the audit to report without fixing, so the error is counted and the id stays.
  KyDbAuditInfo check(false);
  {
    // In a scope of its own, so that the result is closed before it is opened for writing again
    // below.
    KyDbOpenGuard<QorDbClipVolRes> result(id, KyDbOpenMode::eForWrite);
    result->audit(&check);
    EXPECT_EQ(result->clipVolumeId(), volume); // reported, not fixed
  }
  EXPECT_EQ(check.numErrors(), 1);
  // The same audit with fixing turned on: now the id is cleared and one fix is counted.
  KyDbAuditInfo fix(true);
  KyDbOpenGuard<QorDbClipVolRes> result(id, KyDbOpenMode::eForWrite);
  result->audit(&fix);
  EXPECT_TRUE(result->clipVolumeId().isNull());
  EXPECT_EQ(fix.numFixes(), 1);
}

} // namespace

namespace {

struct FaceMarkerCase {
  const char* name;
  std::vector<KyGePoint3d> points;
  std::int32_t marker;
};

// The zone of a volume behind (0, 0) to (10, 0), 5 deep, 3 high, 1 below.
const FaceMarkerCase kFaceMarkerCases[] = {
    {"on the cut line", {{1, 0, 0}, {4, 0, 0}, {4, 0, 2}}, 1000},
    {"on the back", {{1, 5, 0}, {4, 5, 0}, {4, 5, 2}}, 1999},
    {"along side line 1", {{0, 1, 0}, {0, 4, 0}, {0, 4, 2}}, 2001},
    {"along side line 2", {{10, 1, 0}, {10, 4, 0}, {10, 4, 2}}, 3001},
    {"at the bottom", {{1, 1, -1}, {4, 1, -1}, {4, 4, -1}}, 4001},
    {"at the top", {{1, 1, 3}, {4, 1, 3}, {4, 4, 3}}, 5001},
    {"inside", {{1, 1, 1}, {4, 1, 1}, {4, 4, 2}}, 1},
};

TEST(QorClipVolHelpers, AFaceTakesTheMarkerOfTheZoneFaceItLiesOn)
{
  QorImpClipVol volume;
  volume.setVertices({{0, 0}, {10, 0}});
  volume.setLength1(5);
  volume.setLength2(5);
  volume.setHeight(3);
  volume.setLowerExtension(1);
  // The zone is asked for by its index from 0, but its markers by its number from 1, so both calls
  // mean the same zone. `true` makes it the last one, which gives its back 1999.
  const QorClipVolZone zone = qorClipVolZone(volume, 0);
  const QorClipVolMarkers markers = QorClipVolMarkers::ofZone(1, true);
  for (const FaceMarkerCase& c : kFaceMarkerCases) {
    SCOPED_TRACE(c.name);
    QorStorageFace face;
    face.setPoints(c.points);
    // Starts as the zone's own number, so a face that lies on no zone face can be seen to keep it.
    face.setSelectionMarker(1);
    qorAssignZoneMarkers(face, volume, zone, markers);
    EXPECT_EQ(face.selectionMarker(), c.marker);
  }
}

TEST(QorClipVolHelpers, AUnitChangeScalesEachSizeByTheSizeOfItsOwnAxisFactor)
{
  QorImpClipVol volume;
  volume.setVertices({{0, 0}, {10, 2}});
  volume.setLength1(5);
  volume.setLength2(4);
  volume.setHeight(3);
  volume.setLowerExtension(1);
  QorScaleInfo units(1.0);
  // A negative factor flips positions but must not turn a size negative: the vertex (10, 2)
  // becomes (-20, 6), while the lengths 5 and 4 take the size 2 and become 10 and 8. The height
  // and the lower extension take the z factor 4.
  units.scale = KyGeScale3d(-2, 3, 4);
  ASSERT_EQ(volume.scaleBy(units), Kymo::eOk);
  EXPECT_EQ(volume.vertices(), (std::vector<KyGePoint2d>{{0, 0}, {-20, 6}}));
  EXPECT_DOUBLE_EQ(volume.length1(), 10);
  EXPECT_DOUBLE_EQ(volume.length2(), 8);
  EXPECT_DOUBLE_EQ(volume.height(), 12);
  EXPECT_DOUBLE_EQ(volume.lowerExtension(), 4);
}

TEST_F(QorClipVolCutTest, AVolumeDescribesItsShapeAndSaysWhenItReachesTheModelsExtents)
{
  QorImpClipVol volume;
  volume.setVertices({{0, 0}, {10, 0}});
  volume.setLength1(5);
  volume.setLength2(4);
  volume.setHeight(3);
  volume.setLowerExtension(1);
  volume.addSubdivision(2);
  // Drops the lines before the first match and keeps all after it, so the test does not depend on
  // how many lines the base class describes first.
  const auto labelsFrom = [](const QorDescInfo& list, const std::string& first) {
    std::vector<std::string> labels;
    for (int i = 0; i < list.length(); ++i)
      if (!labels.empty() || list.label(i) == first)
        labels.push_back(list.label(i));
    return labels;
  };
  QorDescInfo described;
  volume.describe(described);
  const std::vector<std::string> shape = labelsFrom(described, "Angle 1");
  // Guards the range below, which takes the first eight labels; further lines may follow them.
  ASSERT_GE(shape.size(), 8u);
  EXPECT_EQ(std::vector<std::string>(shape.begin(), shape.begin() + 8),
            (std::vector<std::string>{"Angle 1", "Angle 2", "Length 1", "Length 2", "Height",
                                      "Lower extension", "Subdivision", "Vertex"}));
  QorDescInfo length;
  // The expected text comes from the same addLength that descriptions use, so the test does not
  // fix a number format of its own.
  length.addLength("Length 2", 4);
  for (int i = 0; i < described.length(); ++i) {
    if (described.label(i) == "Length 2") {
      EXPECT_EQ(described.value(i), length.value(0));
    }
  }

  volume.setUseModelExtents(true);
  QorDescInfo extents;
  volume.describe(extents);
  const std::vector<std::string> reaching = labelsFrom(extents, "Angle 1");
  // A volume that takes the model's extents has no lower extension to show, and its height line
  // gives a text instead of a number.
  EXPECT_EQ(std::ranges::count(reaching, "Lower extension"), 0);
  for (int i = 0; i < extents.length(); ++i) {
    if (extents.label(i) == "Height") {
      EXPECT_EQ(extents.value(i), "From the model's extents");
    }
  }
}

TEST(QorClipVolHelpers, UnitChangesScaleTheShape)
{
  QorImpClipVol volume;
  volume.setVertices({{0, 0}, {10, 2}});
  volume.setLength1(5);
  volume.setLength2(4);
  volume.setHeight(3);
  volume.setLowerExtension(1);
  // A single factor applies to all axes, so positions and sizes all grow tenfold.
  ASSERT_EQ(volume.scaleBy(QorScaleInfo(10.0)), Kymo::eOk);
  EXPECT_EQ(volume.vertices(), (std::vector<KyGePoint2d>{{0, 0}, {100, 20}}));
  EXPECT_DOUBLE_EQ(volume.length1(), 50);
  EXPECT_DOUBLE_EQ(volume.length2(), 40);
  EXPECT_DOUBLE_EQ(volume.height(), 30);
  EXPECT_DOUBLE_EQ(volume.lowerExtension(), 10);
}

TEST_F(QorClipVolCutTest, VolumesAndResultsCopyAndTravelThroughDxf)
{
  QorImpClipVol volume;
  volume.setVertices({{0, 0}, {10, 0}, {10, 4}});
  volume.setLength1(5);
  volume.setLength2(6);
  volume.setHeight(3);
  volume.setLowerExtension(1);
  volume.setAngle1(0.25);
  volume.setAngle2(6.0);
  volume.addSubdivision(2);
  volume.setUseModelExtents(true);
  // A layer is no entity, but copying and DXF must carry the id as it stands; taking it out is the
  // audit's work.
  const KyDbObjectId listed = mDb.layerZero();
  const KyDbObjectId set = qorModelDispRepSetId(&mDb);
  volume.setObjectIds({listed});
  volume.setDispRepSetId(set);
  // One check serves both the copy and the DXF reading, so a field lost on either way shows. The
  // numbers are compared exactly, since neither way may round them.
  const auto expectSame = [&](const QorImpClipVol& other) {
    KyDbObjectIdArray ids;
    other.getObjectIds(ids);
    EXPECT_EQ(ids, KyDbObjectIdArray{listed});
    EXPECT_EQ(other.dispRepSetId(), set);
    EXPECT_EQ(other.vertices(), volume.vertices());
    EXPECT_EQ(other.length1(), 5.0);
    EXPECT_EQ(other.length2(), 6.0);
    EXPECT_EQ(other.height(), 3.0);
    EXPECT_EQ(other.lowerExtension(), 1.0);
    EXPECT_EQ(other.angle1(), 0.25);
    EXPECT_EQ(other.angle2(), 6.0);
    EXPECT_EQ(other.subdivisions(), volume.subdivisions());
    EXPECT_TRUE(other.useModelExtents());
  };
  QorImpClipVol copied;
  ASSERT_EQ(copied.copyFrom(&volume), Kymo::eOk);
  expectSame(copied);
  KyDbDxfMemoryFiler filer(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(volume.dxfOutFields(&filer), Kymo::eOk);
  // The filer stands at its end after writing, so it must go back to the start before the fields
  // can be read from it.
  filer.rewind();
  QorImpClipVol read;
  ASSERT_EQ(read.dxfInFields(&filer), Kymo::eOk);
  expectSame(read);

  QorImpClipVolRes result;
  std::vector<std::unique_ptr<QorGraphicsStorage>> records;
  auto pline = std::make_unique<QorStoragePline>();
  pline->setPoints({{0, 0, 0}, {1, 0, 0}});
  pline->setSelectionMarker(7);
  records.push_back(std::move(pline));
  ASSERT_EQ(result.setStoredGraphics(std::move(records)), Kymo::eOk);
  QorImpClipVolRes copy;
  ASSERT_EQ(copy.copyFrom(&result), Kymo::eOk);
  KyDbDxfMemoryFiler resultFiler(KyDb::kCopyFiler, &mDb);
  ASSERT_EQ(result.dxfOutFields(&resultFiler), Kymo::eOk);
  resultFiler.rewind();
  QorImpClipVolRes resultRead;
  ASSERT_EQ(resultRead.dxfInFields(&resultFiler), Kymo::eOk);
  // The copy and the DXF reading must each hold one polyline record with the marker 7, so both its
  // class and its marker have come through.
  for (const QorImpClipVolRes* got : {&copy, &resultRead}) {
    std::vector<const QorGraphicsStorage*> kept;
    got->getStoredGraphics(kept);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front()->selectionMarker(), 7);
    EXPECT_TRUE(QorStoragePline::cast(kept.front()));
  }
  EXPECT_EQ(copy.copyFrom(&volume), Kymo::eInvalidInput); // another class
}

TEST_F(QorClipVolCutTest, AnAuditChecksEveryListedObject)
{
  const KyDbObjectId solid = addSolid({0, 0, 0}, {1, 1, 1});
  const KyDbObjectId other = addSolid({3, 0, 0}, {4, 1, 1});
  const KyDbObjectId bad = mDb.layerZero();
  struct Case {
    const char* name;
    KyDbObjectIdArray listed;
  };
  // The bad id takes each place in turn, so a check that began late or stopped early would leave
  // it in one of the cases. The two solids must stay in their order.
  const Case cases[] = {
      {"first", {bad, solid, other}},
      {"middle", {solid, bad, other}},
      {"last", {solid, other, bad}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const KyDbObjectId volume = addVolume(c.listed);
    KyDbAuditInfo fix(true);
    KyDbOpenGuard<QorDbClipVol> opened(volume, KyDbOpenMode::eForWrite);
    opened->audit(&fix);
    KyDbObjectIdArray kept;
    opened->getObjectIds(kept);
    EXPECT_EQ(kept, (KyDbObjectIdArray{solid, other}));
  }
}

TEST_F(QorClipVolCutTest, AnAuditDropsObjectsThatAreNoEntitiesAndMendsTheDisplaySet)
{
  const KyDbObjectId solid = addSolid({0, 0, 0}, {1, 1, 1});
  const KyDbObjectId volume = addVolume({solid, mDb.layerZero()});
  {
    KyDbOpenGuard<QorDbClipVol> opened(volume, KyDbOpenMode::eForWrite);
    // The id is valid and names an object, but one of the wrong class, so a check for a null id
    // alone would let it pass.
    opened->setDispRepSetId(mDb.layerZero()); // no display set
  }
  KyDbAuditInfo fix(true);
  KyDbOpenGuard<QorDbClipVol> opened(volume, KyDbOpenMode::eForWrite);
  opened->audit(&fix);
  KyDbObjectIdArray kept;
  opened->getObjectIds(kept);
  EXPECT_EQ(kept, KyDbObjectIdArray{solid});
  // The audit puts the drawing's model set in place of the wrong one, the same set that addVolume
  // had chosen.
  EXPECT_EQ(opened->dispRepSetId(), qorModelDispRepSetId(&mDb));
  // One fix for the layer dropped from the list and one for the display set.
  EXPECT_EQ(fix.numFixes(), 2);
}

} // namespace
