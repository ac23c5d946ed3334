// QorClipVolCut.cpp - the clip volume's cut: each zone draws the objects it
// meets (found through the drawing's spatial index) through the volume's
// display set into a body-filter stream, and the captured records get the
// markers of their zone and of the zone face they lie on.
#include "QorClipVolCut.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "FormixBody.h"
#include "FormixTopology.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdSpatialIndex.h"
#include "KyGeMatrix3d.h"
#include "QorCoreApp.h"
#include "QorDbClipVol.h"
#include "QorDbDispRepSet.h"
#include "QorFaceTags.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGraphicsStorage.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorStorageBody.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"
#include "QorStreamBodyFilter.h"
#include "QorTextUtils.h"

namespace {
constexpr unsigned kClipVolZoneCrossesMessage = 14061;
/// Marks the faces of the first zone's body, so the cut faces it makes are
/// told apart from the faces the objects bring.
constexpr std::uintptr_t kClipVolCutFace = 64;
// Pushed on each zone's stream before the objects are drawn and popped once the records are copied
// out.
constexpr int kClipVolShadeMode = 1;
constexpr int kClipVolExtrudeFacets = 128;

using ClipVolCurve = std::vector<KyGeLineSeg2d>;

ClipVolCurve clipVolSegment(const KyGePoint2d& from, const KyGePoint2d& to)
{
  return {KyGeLineSeg2d(from, to)};
}

/// The point of a side line at distance t from its start, measured back
/// from its end along the side line of the first side's length.
KyGePoint2d clipVolCutPoint(const KyGePoint2d& start, const KyGePoint2d& end, double length1,
                            double t)
{
  KyGeVector2d direction = end - start;
  // Without a usable direction the end itself is returned, as a side line of no length can't be
  // normalized.
  if (direction.length() <= KyGeContext::gTol.equalPoint())
    return end;
  direction.normalize();
  // With a first side of 10 from (0, 0) to (0, 10) and t = 4, the point lies 6 back from the end,
  // at (0, 4). On a second side 12 long the same t also lies 6 back from its end, so 6 from its
  // start.
  return end - direction * (length1 - t);
}

bool clipVolOnCurve(const ClipVolCurve& curve, std::span<const KyGePoint2d> polygon)
{
  // A zone whose far ends meet has no back curve. The test for empty makes sure that nothing is
  // ever taken to lie on that missing face.
  return !curve.empty() && qorPolygonOnCurve(curve, polygon);
}

/// The record's points in the volume's coordinates, split into plan and heights.
struct ClipVolLocalPoints {
  // Both lists have one entry per point in the same order. Plan points are compared with the
  // zone's curves, heights with the bottom and top.
  std::vector<KyGePoint2d> plan;
  std::vector<double> heights;
};

ClipVolLocalPoints clipVolLocal(const KyGeMatrix3d& toVolume, std::span<const KyGePoint3d> points)
{
  ClipVolLocalPoints local;
  for (KyGePoint3d point : points) {
    point.transformBy(toVolume);
    local.plan.emplace_back(point.x, point.y);
    local.heights.push_back(point.z);
  }
  return local;
}

/// Tests a point set against the zone's faces, in the order front, back,
/// side 1, side 2, bottom, top.
class ClipVolFaceTests {
public:
  ClipVolFaceTests(const QorImpClipVol& clipVol, const QorClipVolZone& zone,
                   const QorClipVolMarkers& markers)
      : mZone(zone), mMarkers(markers), mToVolume(clipVol.ecs().inverse()),
        mBottom(-clipVol.lowerExtension()), mTop(clipVol.height())
  {
  }

  ClipVolLocalPoints local(std::span<const KyGePoint3d> points) const
  {
    return clipVolLocal(mToVolume, points);
  }
  bool onFront(const ClipVolLocalPoints& p) const { return clipVolOnCurve(mZone.front, p.plan); }
  bool onBack(const ClipVolLocalPoints& p) const { return clipVolOnCurve(mZone.back, p.plan); }
  bool onSide1(const ClipVolLocalPoints& p) const { return clipVolOnCurve(mZone.side1, p.plan); }
  bool onSide2(const ClipVolLocalPoints& p) const { return clipVolOnCurve(mZone.side2, p.plan); }
  bool onBottom(const ClipVolLocalPoints& p) const { return qorAllValuesEqual(mBottom, p.heights); }
  bool onTop(const ClipVolLocalPoints& p) const { return qorAllValuesEqual(mTop, p.heights); }

  /// The marker of the first face the points lie on.
  std::optional<std::int32_t> faceMarker(const ClipVolLocalPoints& p) const
  {
    // The order decides when points lie on more than one face: a set on both the front and side 1
    // takes the front's marker.
    if (onFront(p))
      return mMarkers.front;
    if (onBack(p))
      return mMarkers.back;
    if (onSide1(p))
      return mMarkers.side1;
    if (onSide2(p))
      return mMarkers.side2;
    if (onBottom(p))
      return mMarkers.bottom;
    if (onTop(p))
      return mMarkers.top;
    return std::nullopt;
  }

  /// An edge of a face on a zone face: only the boundaries between zones
  /// (1000 to 1999) mark it apart from its face.
  std::optional<std::int32_t> edgeOfMatchedFace(const ClipVolLocalPoints& edge) const
  {
    // Empty means that the edge keeps its face's marker. For example, a face on side 1 of the
    // second zone gives its edge along the front the boundary marker 1001, while its other edges
    // stay with side 1 unless they lie on an inner back boundary.
    std::optional<std::int32_t> marker;
    if (isBoundary(mMarkers.front) && onFront(edge))
      marker = mMarkers.front;
    if (isBoundary(mMarkers.back) && onBack(edge))
      marker = mMarkers.back;
    return marker;
  }

  /// An edge of a face inside the zone; a later match replaces an earlier one.
  std::optional<std::int32_t> edgeOfOtherFace(const ClipVolLocalPoints& edge) const
  {
    std::optional<std::int32_t> marker;
    if (onFront(edge))
      marker = mMarkers.front;
    if (onBack(edge))
      return mMarkers.back;
    if (onSide1(edge))
      marker = mMarkers.side1;
    if (onSide2(edge))
      marker = mMarkers.side2;
    if (onBottom(edge))
      marker = mMarkers.bottom;
    if (onTop(edge))
      marker = mMarkers.top;
    return marker;
  }

  const QorClipVolMarkers& markers() const { return mMarkers; }
  const KyGeMatrix3d& toVolume() const { return mToVolume; }

private:
  // Both ends are left out: 1000 is the front of the first zone and 1999 the back of the last,
  // outer faces that part no two zones.
  static bool isBoundary(std::int32_t marker) { return marker > 1000 && marker < 1999; }

  // Held by reference, so the zone has to outlive the tests; they are made and used up within one
  // qorAssignZoneMarkers call.
  const QorClipVolZone& mZone;
  QorClipVolMarkers mMarkers;
  KyGeMatrix3d mToVolume;
  double mBottom;
  double mTop;
};

void markFaceRecord(QorStorageFace& face, const ClipVolFaceTests& tests)
{
  // A face on none of the zone's faces keeps the zone marker that cutZone has already given the
  // record.
  if (const auto marker = tests.faceMarker(tests.local(face.points())))
    face.setSelectionMarker(*marker);
}

std::vector<KyGePoint3d> firstLoopPoints(const Formix::Face& face)
{
  // The first loop stands for the whole face, and the start point of each of its edges gives the
  // polygon that is tested. The result is empty for a face without loops.
  std::vector<KyGePoint3d> points;
  const auto loops = face.extractAllLoops();
  if (!loops.empty())
    for (const Formix::Edge* edge : loops.front())
      points.emplace_back(edge->point().x, edge->point().y, edge->point().z);
  return points;
}

void markBodyRecord(QorStorageBody& record, const ClipVolFaceTests& tests)
{
  if (!record.body())
    return;
  // The marks go on a copy that then replaces the record's body, so the body the record held is
  // not changed under another holder.
  auto body = std::make_unique<Formix::Body>(record.body()->copy());
  // The body's colour carries the record's marker, which is the zone's number at this point. The
  // loop then gives faces on the front or back their own.
  body->setColor(record.selectionMarker());
  Formix::Face* first = body->faceList();
  // The face list is a ring, so the walk ends when the next face is the first one again; a body
  // without faces skips the loop.
  for (Formix::Face* face = first; face; face = face->next() == first ? nullptr : face->next()) {
    const ClipVolLocalPoints loop = tests.local(firstLoopPoints(*face));
    if (tests.onFront(loop))
      face->setColor(tests.markers().front);
    else if (tests.onBack(loop))
      face->setColor(tests.markers().back);
  }
  record.setBody(std::move(body));
}

/// The per-face and per-edge markers of a shell, walked in face-list order.
struct ClipVolShellMarkers {
  // One entry per face and one per loop edge, matched or not, since the shell finds a marker by
  // its position. The two flags tell whether there is anything worth storing.
  std::vector<std::intptr_t> faces;
  std::vector<std::intptr_t> edges;
  bool faceMatched = false;
  bool edgeMatched = false;
};

void markShellFace(std::span<const KyGePoint3d> loop, std::int32_t recordMarker,
                   const ClipVolFaceTests& tests, ClipVolShellMarkers& out)
{
  const ClipVolLocalPoints local = tests.local(loop);
  const std::optional<std::int32_t> faceMarker = tests.faceMarker(local);
  out.faceMatched = out.faceMatched || faceMarker.has_value();
  // A face that matches nothing still adds an entry, the record's own marker, to keep the list in
  // step with the faces.
  out.faces.push_back(faceMarker.value_or(recordMarker));
  for (std::size_t j = 0; j < loop.size(); ++j) {
    // The modulo closes the loop: four points give the edges 0-1, 1-2, 2-3 and 3-0.
    const KyGePoint3d ends[] = {loop[j], loop[(j + 1) % loop.size()]};
    const ClipVolLocalPoints edge = tests.local(ends);
    const std::optional<std::int32_t> edgeMarker =
        faceMarker ? tests.edgeOfMatchedFace(edge) : tests.edgeOfOtherFace(edge);
    out.edgeMatched = out.edgeMatched || edgeMarker.has_value();
    // Falls back from the edge's marker to the face's and then to the record's, so the list stays
    // complete even when no edge matches.
    out.edges.push_back(edgeMarker.value_or(faceMarker.value_or(recordMarker)));
  }
}

void markShellRecord(QorStorageShell& shell, const ClipVolFaceTests& tests)
{
  const std::vector<std::int32_t>& list = shell.faceList();
  const std::vector<KyGePoint3d>& vertices = shell.vertices();
  ClipVolShellMarkers markers;
  std::vector<KyGePoint3d> loop;
  // The list holds a count and then that many vertex indices per face. For {4,0,1,2,3, 3,4,5,6}
  // the walk reads a loop of four at 0, one of three at 5 and ends at 9. A count may be negative,
  // so its sign is dropped before it is used as a length.
  for (std::size_t i = 0; i < list.size();) {
    const std::size_t count = static_cast<std::size_t>(std::abs(list[i]));
    loop.clear();
    for (std::size_t j = 0; j < count; ++j)
      loop.push_back(vertices[static_cast<std::size_t>(list[i + 1 + j])]);
    markShellFace(loop, shell.selectionMarker(), tests, markers);
    i += count + 1;
  }
  // With a single face the record's own marker is enough. With several, the markers go into the
  // face data, a copy of what is there so that its other entries survive.
  if (markers.faceMatched && markers.faces.size() == 1) {
    shell.setSelectionMarker(static_cast<std::int32_t>(markers.faces.front()));
  } else if (markers.faceMatched) {
    QorShellFaceData faceData = shell.faceData() ? *shell.faceData() : QorShellFaceData();
    faceData.markers = markers.faces;
    shell.setFaceData(std::move(faceData));
  }
  // Read after the step above, which may have changed the marker: a one-face shell that took a
  // face marker is at 1000 or more and gets no edge markers, while a shell still on its zone
  // number does.
  if (markers.edgeMatched && shell.selectionMarker() < 1000) {
    QorShellEdgeData edgeData = shell.edgeData() ? *shell.edgeData() : QorShellEdgeData();
    edgeData.markers = markers.edges;
    shell.setEdgeData(std::move(edgeData));
  }
}

KyDbDatabase* clipVolDatabase(const QorImpClipVol& clipVol)
{
  // A volume that belongs to no drawing yet is cut against the working one.
  return clipVol.database() ? clipVol.database() : hostApplicationServices()->workingDatabase();
}

std::uint64_t clipVolKey(KyDbObjectId id)
{
  // Index hits and listed objects are both keyed by handle value, so the sets can be compared
  // without opening an object.
  return id.handle().value();
}

/// The cut of one clip volume through its open display set.
class ClipVolCutter {
public:
  // The request, volume and display set are kept by reference and have to stay alive until run
  // returns; generateResult holds all three for that long.
  ClipVolCutter(const QorImpClipVol& clipVol, KyDbDatabase& database, QorDbDispRepSet& set,
                const QorClipVolCutRequest& request)
      : mClipVol(clipVol), mDatabase(database), mSet(set), mRequest(request),
        mIndex(kyedSpatialIndex(database)), mOwnId(ownId(clipVol))
  {
  }

  Kymo::ErrorStatus run(std::vector<std::unique_ptr<QorGraphicsStorage>>& records,
                        KyGeMatrix3d& sectionTransform)
  {
    setUpSection(sectionTransform);
    noteUnindexed();
    const int k = mClipVol.subdivisionCount();
    const std::size_t zones = static_cast<std::size_t>(k) + 1;
    // Progress advances once per listed object and zone: 4 objects and one subdivision give 8
    // calls of 12.5 each. The lower limit of 1 avoids a division by zero for an empty list.
    const std::size_t calls = std::max<std::size_t>(mClipVol.objectIds().size() * zones, 1);
    mStep = 100.0 / static_cast<double>(calls);
    const std::optional<double> vertical = verticalSize();
    // Numbers just the zones that are really cut. A skipped zone doesn't use up a number, so the
    // next one cut still shares its front marker with the back of the one cut before it.
    std::int32_t w = 1;
    for (int i = 0; i <= k; ++i) {
      // Two subdivisions at the same distance enclose a zone of no depth, which is passed over.
      // The first and last zones have a single subdivision at most and aren't tested.
      if (i > 0 && i < k &&
          std::abs(mClipVol.subdivisionAt(i - 1) - mClipVol.subdivisionAt(i)) <=
              KyGeContext::gTol.equalPoint())
        continue;
      const QorClipVolZone zone = qorClipVolZone(mClipVol, i);
      auto body = qorClipVolZoneBody(mClipVol, zone, i == 0, vertical);
      if (!body || body->vertexCount() == 0)
        continue;
      if (!cutZone(zone, std::move(body), i == 0, QorClipVolMarkers::ofZone(w, i == k), records)) {
        // A cancel drops the records of the zones already finished as well, so the caller never
        // gets part of a cut.
        records.clear();
        return Kymo::eInvalidInput;
      }
      ++w;
    }
    return Kymo::eOk;
  }

private:
  static KyDbObjectId ownId(const QorImpClipVol& clipVol)
  {
    const KyDbObject* owner = clipVol.ownerObject();
    return owner ? owner->objectId() : KyDbObjectId();
  }

  void setUpSection(KyGeMatrix3d& sectionTransform)
  {
    const KyGeMatrix3d placing = mClipVol.ecs();
    const std::vector<KyGePoint2d>& v = mClipVol.vertices();
    // Needs two vertices, which generateResult has checked. The direction is normalized after the
    // placement, as that may scale it.
    KyGeVector3d x(v[1].x - v[0].x, v[1].y - v[0].y, 0.0);
    x.transformBy(placing).normalize();
    // A mirrored volume runs its vertex line the other way.
    if (placing.det() < 0.0)
      x = -x;
    const KyGeVector3d n = mClipVol.normal();
    // With x along (1, 0, 0) and the normal (0, 0, 1) the view runs along (0, -1, 0). The
    // section's axes are then the cut line, the volume's normal and this direction.
    mViewDirection = x.crossProduct(n);
    const KyGePoint3d origin = KyGePoint3d(v[0].x, v[0].y, 0.0).transformBy(placing);
    mSection.setCoordSystem(origin, x, n, mViewDirection);
    // Without an outline request the caller's matrix is left untouched.
    if (mRequest.outline)
      sectionTransform = mSection;
  }

  /// Listed objects the index doesn't hold (no extents, another block) are
  /// drawn in every zone: only the index can rule an object out.
  void noteUnindexed()
  {
    // No bounds means that the index is empty; the set then stays empty and all listed objects
    // count as unindexed.
    const std::optional<KyEdBox> all = mIndex.bounds();
    std::unordered_set<std::uint64_t> indexed;
    if (all)
      for (KyDbObjectId id : mIndex.intersecting(mDatabase.modelSpaceId(), *all))
        indexed.insert(clipVolKey(id));
    for (KyDbObjectId id : mClipVol.objectIds())
      if (!indexed.contains(clipVolKey(id)))
        mUnindexed.insert(clipVolKey(id));
  }

  /// With model extents: the size of what the volume cuts, or nothing (the
  /// stored height and lower extension) when the objects have no extents.
  std::optional<double> verticalSize() const
  {
    if (!mClipVol.useModelExtents())
      return std::nullopt;
    KyDbExtents extents;
    bool any = false;
    for (KyDbObjectId id : mClipVol.objectIds()) {
      KyDbEntity* entity = nullptr;
      // The volume itself may be among its own objects and is passed over here, as it is when
      // drawing; an object that can't be opened adds nothing.
      if (id == mOwnId || kyDbOpenObject(entity, id, KyDbOpenMode::eForRead, false) != Kymo::eOk)
        continue;
      KyDbExtents own;
      if (entity->getGeomExtents(own) == Kymo::eOk && !own.isEmpty()) {
        extents.addExt(own);
        any = true;
      }
      entity->close();
    }
    if (!any)
      return std::nullopt;
    // The diagonal of the joint extents, which is no shorter than their size along any direction.
    // Extents of 3000 by 4000 by 0 give 5000, and the zone body then reaches 5000 both up and
    // down.
    return extents.minPoint().distanceTo(extents.maxPoint());
  }

  std::unordered_set<std::uint64_t> zoneHits(const Formix::Body& body) const
  {
    // Just the plan box of the zone body is looked up, so a hit may still miss the body itself;
    // the filter stream does the exact cut.
    const Formix::Interval3d box = body.interval();
    const KyEdBox plan{KyGePoint2d(box.lower.x, box.lower.y),
                       KyGePoint2d(box.upper.x, box.upper.y)};
    std::unordered_set<std::uint64_t> hits;
    for (KyDbObjectId id : mIndex.intersecting(mDatabase.modelSpaceId(), plan))
      hits.insert(clipVolKey(id));
    return hits;
  }

  /// False when the progress function cancelled.
  bool cutZone(const QorClipVolZone& zone, std::unique_ptr<Formix::Body> body, bool firstZone,
               const QorClipVolMarkers& markers,
               std::vector<std::unique_ptr<QorGraphicsStorage>>& records)
  {
    // Has to come before the stream is set up, as the body is moved into the stream there.
    const std::unordered_set<std::uint64_t> hits = zoneHits(*body);
    QorStreamBodyFilter stream(&mDatabase);
    setUpStream(stream, std::move(body), firstZone);
    const bool finished = drawObjects(stream, hits);
    std::vector<std::unique_ptr<QorGraphicsStorage>> captured;
    // The records are copied out first, then the three settings are popped in the reverse order of
    // setUpStream. That happens for a cancelled zone too, so the pushes and pops stay paired.
    stream.copyStorages(captured);
    stream.popViewDirection();
    stream.popDisplayRepSet();
    stream.popShadeMode();
    if (!finished)
      return false;
    if (firstZone && mRequest.outline)
      stream.giveShrinkwrapOutline(*mRequest.outline);
    for (auto& record : captured) {
      // The zone's marker goes on first because the next call reads it back as the fallback for
      // faces and edges that match nothing.
      record->setSelectionMarker(markers.zone);
      qorAssignZoneMarkers(*record, mClipVol, zone, markers);
      records.push_back(std::move(record));
    }
    return true;
  }

  void setUpStream(QorStreamBodyFilter& stream, std::unique_ptr<Formix::Body> body, bool firstZone)
  {
    if (mRequest.keepBodies) {
      stream.setStoreBodies(true);
      stream.setMappedOutput(true);
      stream.setResolveByLayerColors(true);
    }
    // The outline comes from the first zone alone, the one at the cut line, and is built in
    // section coordinates through the inverse matrix.
    if (firstZone && mRequest.outline)
      stream.setShrinkwrap(true, mSection.inverse());
    stream.setSkipAnnotation(true);
    stream.setFilterBody(std::move(body));
    stream.pushShadeMode(kClipVolShadeMode);
    stream.pushDisplayRepSet(&mSet);
    stream.pushViewDirection(mViewDirection);
    stream.setCutUnderWay(true);
  }

  bool drawObjects(QorStreamBodyFilter& stream, const std::unordered_set<std::uint64_t>& hits)
  {
    for (KyDbObjectId id : mClipVol.objectIds()) {
      std::uint8_t cancel = 0;
      // Called before the object is looked at, so objects passed over below still advance the
      // count and a cancel takes effect before the next one is drawn. The first report is 0.
      if (mRequest.progress)
        mRequest.progress(static_cast<std::int32_t>(mProgress), &cancel, mRequest.userData);
      mProgress += mStep;
      if (cancel)
        return false;
      const std::uint64_t key = clipVolKey(id);
      // An object is passed over when the index knows it and places it outside this zone; one that
      // the index doesn't hold is drawn.
      if (id == mOwnId || (!hits.contains(key) && !mUnindexed.contains(key)))
        continue;
      KyDbEntity* entity = nullptr;
      if (kyDbOpenObject(entity, id, KyDbOpenMode::eForRead, false) != Kymo::eOk)
        continue;
      stream.drawEntity(entity, true);
      entity->close();
    }
    return true;
  }

  const QorImpClipVol& mClipVol;
  KyDbDatabase& mDatabase;
  QorDbDispRepSet& mSet;
  const QorClipVolCutRequest& mRequest;
  KyEdSpatialIndex& mIndex;
  KyDbObjectId mOwnId;
  std::unordered_set<std::uint64_t> mUnindexed;
  KyGeMatrix3d mSection;
  KyGeVector3d mViewDirection;
  double mProgress = 0.0;
  double mStep = 0.0;
};
} // namespace

// ---- free helpers ----

bool qorPolygonOnCurve(std::span<const KyGeLineSeg2d> curve, std::span<const KyGePoint2d> points)
{
  const KyGeTol tol(0.01, KyGeContext::gTol.equalVector());
  // Two points are one edge and not a loop there and back. Testing the middles suits upright
  // faces: seen in plan their vertical edges shrink to points and their level edges run along the
  // curve, while an edge that cuts across has its middle off it.
  const std::size_t edges = points.size() == 2 ? 1 : points.size();
  for (std::size_t i = 0; i < edges; ++i) {
    const KyGePoint2d middle = qorMidPoint2d(points[i], points[(i + 1) % points.size()]);
    const bool on = std::ranges::any_of(
        curve, [&](const KyGeLineSeg2d& segment) { return segment.isOn(middle, tol); });
    if (!on)
      return false;
  }
  return true;
}

bool qorAllValuesEqual(double value, std::span<const double> values)
{
  // The comparison allows the general point tolerance either way, and an empty list passes.
  const double tol = KyGeContext::gTol.equalPoint();
  return std::ranges::all_of(values, [&](double other) { return std::abs(other - value) <= tol; });
}

void qorMidPoint2dInto(const KyGePoint2d& a, const KyGePoint2d& b, KyGePoint2d& midPoint)
{
  midPoint = KyGePoint2d((a.x + b.x) * 0.5, (a.y + b.y) * 0.5);
}

KyGePoint2d qorMidPoint2d(const KyGePoint2d& a, const KyGePoint2d& b)
{
  KyGePoint2d middle;
  qorMidPoint2dInto(a, b, middle);
  return middle;
}

QorClipVolMarkers QorClipVolMarkers::ofZone(std::int32_t w, bool lastZone)
{
  // Neighbours share the number of the face between them: zone 1 has 1 + 1000 = 1001 at its back
  // and zone 2 has 2 + 999 = 1001 at its front. The last zone's back is 1999 whatever its number,
  // and the remaining faces start at 2000 plus the zone number.
  return {w, w + 999, lastZone ? 1999 : w + 1000, w + 2000, w + 3000, w + 4000, w + 5000};
}

// ---- zones ----

QorClipVolZone qorClipVolZone(const QorImpClipVol& clipVol, int index)
{
  const std::vector<KyGePoint2d>& v = clipVol.vertices();
  const KyGePoint2d e1 = clipVol.sideEnd1(), e2 = clipVol.sideEnd2();
  const double l1 = clipVol.length1();
  const int k = clipVol.subdivisionCount();
  const auto p1 = [&](double t) { return clipVolCutPoint(v.front(), e1, l1, t); };
  const auto p2 = [&](double t) { return clipVolCutPoint(v.back(), e2, l1, t); };
  QorClipVolZone zone;
  // The first zone's front follows the whole cut line, corners included; later zones start on a
  // straight segment between the side lines. With subdivisions at 1000 and 2500, zone 0 reaches to
  // 1000, zone 1 from there to 2500, and zone 2 on to the side ends.
  if (index == 0) {
    zone.near1 = v.front();
    zone.near2 = v.back();
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
      zone.front.emplace_back(v[i], v[i + 1]);
  } else {
    const double t = clipVol.subdivisionAt(index - 1);
    zone.near1 = p1(t);
    zone.near2 = p2(t);
    zone.front = clipVolSegment(zone.near1, zone.near2);
  }
  zone.far1 = index < k ? p1(clipVol.subdivisionAt(index)) : e1;
  zone.far2 = index < k ? p2(clipVol.subdivisionAt(index)) : e2;
  // When the two far ends fall together the zone is closed by its sides and the back stays empty.
  if (!zone.far2.isEqualTo(zone.far1))
    zone.back = clipVolSegment(zone.far2, zone.far1);
  // The segments run one way round the zone: front, side 2, back, side 1.
  zone.side1 = clipVolSegment(zone.far1, zone.near1);
  zone.side2 = clipVolSegment(zone.near2, zone.far2);
  return zone;
}

std::unique_ptr<Formix::Body> qorClipVolZoneBody(const QorImpClipVol& clipVol,
                                                 const QorClipVolZone& zone, bool firstZone,
                                                 std::optional<double> verticalSize)
{
  std::vector<KyGePoint2d> corners;
  if (firstZone)
    corners = clipVol.vertices();
  else
    corners = {zone.near1, zone.near2};
  // Added from the second side to the first, so the ring goes on from the end of the front without
  // crossing itself. A shared far point is added once.
  corners.push_back(zone.far2);
  if (!zone.far2.isEqualTo(zone.far1))
    corners.push_back(zone.far1);
  auto ring = std::make_unique<QorGeRing>(corners);
  // Side lines that cross give no usable profile. The user is told and null makes the caller pass
  // over this zone and go on with the next.
  if (ring->isSelfIntersecting()) {
    const KyDbObject* owner = clipVol.ownerObject();
    qorPrintMessage("QorCore40", kClipVolZoneCrossesMessage,
                    owner ? owner->isA()->name() : QorDbClipVol::desc()->name());
    return nullptr;
  }
  QorGeProfile profile;
  profile.addRing(std::move(ring));
  const double up = verticalSize.value_or(clipVol.height());
  const double down = verticalSize.value_or(clipVol.lowerExtension());
  auto body = std::make_unique<Formix::Body>();
  // Extruded upwards from the plan and then lowered: with a height of 3000 and a lower extension
  // of 500 the body is 3500 tall and spans -500 to 3000. The move comes before the placement
  // because it is along the volume's own axis.
  const bool built = qorRunModelling([&] {
    if (profile.extrude(*body, KyGeVector3d(0, 0, up + down), -1.0, kClipVolExtrudeFacets) !=
        Kymo::eOk) {
      // The return leaves just the lambda, so the body is reset here and the test for a null body
      // below reports the failure.
      body->init(true);
      return;
    }
    body->translate(Formix::Vector3d(0, 0, -down));
    body->transform(qorToTransf3d(clipVol.ecs()));
    if (firstZone)
      qorSetAllFaceAttributes(*body, kClipVolCutFace);
  });
  if (!built || body->isNull())
    return nullptr;
  return body;
}

void qorAssignZoneMarkers(QorGraphicsStorage& record, const QorImpClipVol& clipVol,
                          const QorClipVolZone& zone, const QorClipVolMarkers& markers)
{
  // Shells, faces and bodies are handled each in their own way; a record of another kind keeps the
  // marker it came with.
  const ClipVolFaceTests tests(clipVol, zone, markers);
  if (auto* face = QorStorageFace::cast(&record))
    markFaceRecord(*face, tests);
  else if (auto* shell = QorStorageShell::cast(&record))
    markShellRecord(*shell, tests);
  else if (auto* body = dynamic_cast<QorStorageBody*>(&record))
    markBodyRecord(*body, tests);
}

// ---- the clip volume's entry ----

Kymo::ErrorStatus
QorImpClipVol::generateResult(std::vector<std::unique_ptr<QorGraphicsStorage>>& records,
                              const QorClipVolCutRequest& request,
                              KyGeMatrix3d& sectionTransform) const
{
  // The cut draws through the display set and takes its direction from the first two vertices, so
  // neither can be missing.
  if (mDispRepSet.isNull() || mVertices.size() < 2)
    return Kymo::eInvalidInput;
  KyDbDatabase* database = clipVolDatabase(*this);
  QorDbDispRepSet* set = nullptr;
  if (auto es = QorDbDispRepSet::open(set, mDispRepSet, KyDbOpenMode::eForRead); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return Kymo::eInvalidInput;
  }
  // The set stays open for the whole cut, as each zone's stream draws through it, and is closed
  // whether the cut finished or was cancelled.
  ClipVolCutter cutter(*this, *database, *set, request);
  const Kymo::ErrorStatus es = cutter.run(records, sectionTransform);
  set->close();
  return es;
}
