// QorStreamBodyFilter.cpp - clipping what is drawn against a solid and
// keeping the inside pieces as stored graphics.
#include "QorStreamBodyFilter.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "FormixBody.h"
#include "FormixErrors.h"
#include "KyDbDimension.h"
#include "KyDbHatch.h"
#include "KyDbLeader.h"
#include "KyDbMText.h"
#include "KyDbText.h"
#include "KyGeCircArc2d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "KyGeMatrix2d.h"
#include "KyGePlane.h"
#include "KyRxClass.h"
#include "QorBodyShells.h"
#include "QorBodySlice.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDb2dSection.h"
#include "QorDbAnchorToRef.h"
#include "QorDbClipVol.h"
#include "QorDbDispPropsMaterial.h"
#include "QorDbMvBlockRef.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGeTolerance.h"
#include "QorImpBody.h"
#include "QorModelerDiagnostics.h"
#include "QorSectionShrinkwrapper.h"
#include "QorStorageBody.h"
#include "QorStorageCurves.h"
#include "QorStorageShell.h"
#include "QorStreamFormixPoint.h"

// Clips what a display stream draws against one filter solid and collects the pieces inside as
// stored graphics. Bodies are intersected with the solid itself. Arcs, polygons and areas are
// clipped in their own plane against a section of the solid, which is cached for the next
// primitive in that plane, and plain lines are classified by the solid directly. Each result
// becomes a storage item that takes its properties from the stream's current state, and the items
// pile up until copyStorages hands them over. The filter body has to be set before drawing, as
// without it clipped primitives leave nothing.
KYRX_DEFINE_MEMBERS(QorStreamBodyFilter, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamBodyFilter; })
QOR_CLASS_INFO(QorStreamBodyFilter, QorStreamKymo, gQorCoreModule, -1, -1);

namespace {

/// Mapped output of the faces a cut made.
constexpr int kCutFaceOutput = 64;
/// An edge of a polygon shorter than this on every axis has no direction.
constexpr double kDegenerateEdge = 0.0001;
/// Profile Booleans of clipped faces work this tightly.
constexpr KyGeTol kClipTolerance(1e-9, 1e-9);

/// How far apart two planes may lie, near the origin, and still share one section.
constexpr double kSamePlane = 1e-12;

/// The turn and shift within a plane of a map between two frames of it.
KyGeMatrix2d inPlane(const KyGeMatrix3d& frameToFrame)
{
  // Keeps the x and y rows and moves the shift from column 3 to column 2. Dropping z is right only
  // when both frames lie in the same plane.
  KyGeMatrix2d flat;
  for (int row = 0; row < 2; ++row) {
    flat(row, 0) = frameToFrame(row, 0);
    flat(row, 1) = frameToFrame(row, 1);
    flat(row, 2) = frameToFrame(row, 3);
  }
  return flat;
}

KyGePoint2d toPlane(const KyGeMatrix3d& worldToPlane, const KyGePoint3d& point)
{
  // Works on a copy, as the point is the caller's. The height above the plane is dropped, so a
  // point slightly off it is projected onto it.
  const KyGePoint3d local = KyGePoint3d(point).transformBy(worldToPlane);
  return {local.x, local.y};
}

KyGePoint3d fromPlane(const KyGeMatrix3d& planeToWorld, const KyGePoint2d& point)
{
  return KyGePoint3d(point.x, point.y, 0.0).transformBy(planeToWorld);
}

bool isDegenerate(const KyGeVector3d& edge, double limit)
{
  // Each axis is tested by itself: with a limit of 0.0001, (0.00009, 0.00009, 0) is degenerate and
  // (0.0002, 0, 0) is not.
  return std::abs(edge.x) < limit && std::abs(edge.y) < limit && std::abs(edge.z) < limit;
}

/// The ring's corners (segment starts) back in the world.
std::vector<KyGePoint3d> ringCorners(const QorGeRing& ring, const KyGeMatrix3d& planeToWorld,
                                     std::vector<int>& visibility)
{
  // Corners and flags are appended in step, so flag i belongs to the edge leaving corner i. The
  // flags aren't cleared here, so the caller passes an empty list for each ring.
  std::vector<KyGePoint3d> corners;
  for (int i = 0; i < ring.numSegments(); ++i) {
    const QorGeSegment2d* segment = ring.segmentAt(i);
    corners.push_back(fromPlane(planeToWorld, segment->startPoint()));
    visibility.push_back(segment->isVisible() ? 1 : 0);
  }
  return corners;
}

/// The ring's sample points back in the world.
std::vector<KyGePoint3d> ringSamples(const QorGeRing& ring, const KyGeMatrix3d& planeToWorld)
{
  QorGeSampleRequest request;
  ring.getSamplePoints(request);
  std::vector<KyGePoint3d> samples;
  for (const KyGePoint2d& point : request.points)
    samples.push_back(fromPlane(planeToWorld, point));
  return samples;
}

/// A multi-view block anchored to a clip volume annotates that volume.
bool isAnchoredToClipVolume(QorDbMvBlockRef& reference)
{
  if (reference.anchorId().isNull())
    return false;
  bool anchored = false;
  // The clip volume is opened just to learn that the target is one, and closed at once. The anchor
  // is closed further down whether or not the cast worked.
  if (const auto* anchor = QorDbAnchorToRef::cast(reference.openAnchor())) {
    KyDbObjectId target;
    int relation = 0;
    QorDbClipVol* clipVol = nullptr;
    if (anchor->getReference(0, target, relation) == Kymo::eOk &&
        QorDbClipVol::open(clipVol, target, KyDbOpenMode::eForRead, false) == Kymo::eOk) {
      anchored = true;
      clipVol->close();
    }
  }
  reference.closeAnchor();
  return anchored;
}

} // namespace

QorStreamBodyFilter::QorStreamBodyFilter() = default;

QorStreamBodyFilter::QorStreamBodyFilter(KyDbDatabase* database) : QorStreamKymo(database)
{
  setSkipFrozenLayers(true);
  setSkipOffLayers(true);
  setResolveByBlock(true);
  setResolveByLayerColors(false);
}

QorStreamBodyFilter::~QorStreamBodyFilter() = default;

void QorStreamBodyFilter::setFilterBody(std::unique_ptr<Formix::Body> body)
{
  mFilterBody = std::move(body);
  // The cached section was cut from the former body; kept, it would go on clipping primitives in
  // that plane.
  mLastSlice.reset();
}

void QorStreamBodyFilter::setShrinkwrap(bool on, const KyGeMatrix3d& toSection)
{
  // Switching off keeps the shrinkwrapper, so giveShrinkwrapOutline can still deliver what was
  // gathered. Switching on sets it up with the given section frame each time.
  mShrinkwrap = on;
  if (!on)
    return;
  if (!mShrinkwrapper)
    mShrinkwrapper = std::make_unique<QorSectionShrinkwrapper>();
  mShrinkwrapper->setUp(toSection, database());
}

void QorStreamBodyFilter::giveShrinkwrapOutline(QorGeProfile& target) const
{
  if (mShrinkwrapper && mShrinkwrapper->outline())
    target.appendRingCopies(*mShrinkwrapper->outline());
}

void QorStreamBodyFilter::addStorage(std::unique_ptr<QorGraphicsStorage> item)
{
  mStorages.push_back(std::move(item));
}

void QorStreamBodyFilter::copyStorages(std::vector<std::unique_ptr<QorGraphicsStorage>>& out)
{
  for (auto& item : mStorages)
    out.push_back(std::move(item));
  mStorages.clear();
  // The open hatch record is among the items just handed over, so a later hatch line must not be
  // added through this pointer.
  mCurrentHatch = nullptr;
}

template <class Record> Record& QorStreamBodyFilter::newStorage()
{
  auto record = std::make_unique<Record>();
  record->setPropertiesFromStream(*this);
  // The reference outlasts the move: the item lives on the heap, and a growing list moves only the
  // pointers.
  Record& made = *record;
  addStorage(std::move(record));
  return made;
}

// ---- bodies

void QorStreamBodyFilter::body(const Formix::Body& source, const QorStreamColorToPropsMap* colors)
{
  if (source.isNull() || !mFilterBody)
    return;
  // The clip runs on a copy in world coordinates, where the filter body lives: to the world,
  // intersect, then back to the model. The filter body is copied too, so the Boolean can't use up
  // the one needed for the next body. When modelling fails or nothing is left, nothing is drawn.
  Formix::Body clipped = source.copy();
  if (!qorRunModelling([&] {
        if (isTransformActive())
          clipped.transform(qorToTransf3d(modelTransform()));
        clipped *= mFilterBody->copy();
      }))
    return;
  if (clipped.isNull())
    return;
  // The shrinkwrap takes the piece while it is still in world coordinates, ahead of the transform
  // back. A body without a material counts in; only a material that asks for exclusion keeps it
  // out.
  if (mShrinkwrap && mShrinkwrapper) {
    QorDbDispProps* props = currentMaterial() ? materialDisplayProps() : nullptr;
    const auto* material = QorDbDispPropsMaterial::cast(props);
    if (!material || !material->excludeFromBodyFilter())
      mShrinkwrapper->addBody(clipped);
    if (props)
      props->close();
  }
  // The model transform is still active on the stream, so the base class must get the piece in
  // model coordinates.
  if (isTransformActive() &&
      !qorRunModelling([&] { clipped.transform(qorToTransf3d(inverseModelTransform())); }))
    return;
  QorStreamKymo::body(clipped, colors);
}

void QorStreamBodyFilter::drawBody(const Formix::Body& body, const QorStreamColorToPropsMap* colors)
{
  // A body of three faces or fewer is no solid: its edges come back as lines.
  if (body.faceCount() <= 3) {
    QorStreamKymo::drawBody(body, colors);
    return;
  }
  // The source stays the caller's. The copy is either given to the storage item or simplified and
  // turned into shells.
  auto copy = std::make_unique<Formix::Body>(body.copy());
  if (mStoreBodies) {
    auto& stored = newStorage<QorStorageBody>();
    stored.setBody(std::move(copy));
    stored.setFaceAttributeMask(faceAttributeMask());
    return;
  }
  // Joins neighbouring faces of one plane, so that the shells don't show seams between them.
  if (!qorRunModelling([&] { copy->mergeCoplanarEntities(); }))
    return;
  std::vector<std::unique_ptr<QorStorageShell>> shells;
  qorBodyToStorageShells(*copy, shells, colors, faceColorMode(), edgeColorMode());
  for (auto& shell : shells) {
    // These shells don't come from newStorage, so their properties are set here by hand.
    shell->setPropertiesFromStream(*this);
    addStorage(std::move(shell));
  }
}

// ---- lines and arcs

void QorStreamBodyFilter::storeHatchLine(const KyGePoint3d& from, const KyGePoint3d& to)
{
  // The first line of a hatch opens the record and fixes its kind; later lines join it until an
  // object is popped or the storages are handed over. With no open record and no hatch as current
  // object, the line is dropped.
  if (!mCurrentHatch && KyDbHatch::cast(currentObject())) {
    mCurrentHatch = &newStorage<QorStorageHatch>();
    mCurrentHatch->setKind(mappedOutputTag() == kCutFaceOutput ? 2 : 1);
  }
  if (mCurrentHatch)
    mCurrentHatch->addSegment(from, to);
}

void QorStreamBodyFilter::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  if (from == to)
    return;
  // Lines of mapped output go to the hatch record without being clipped here.
  if (mappedOutputTag() != 0) {
    storeHatchLine(from, to);
    return;
  }
  if (!mFilterBody)
    return;
  std::vector<Formix::Point3d> points;
  std::vector<int> locations;
  if (!qorRunModelling([&] {
        mFilterBody->classifyLineSegment(qorToFormix(from), qorToFormix(to), points, locations);
      }))
    return;
  // Location i describes the stretch from point i to point i + 1. A line right through the solid
  // gives four points and the locations outside, inside, outside, so one piece from points[1] to
  // points[2] is stored. Whatever isn't outside is kept, stretches on the surface included.
  for (std::size_t i = 0; i < locations.size() && i + 1 < points.size(); ++i) {
    if (locations[i] == Formix::Body::kSegmentOutside)
      continue;
    const Formix::Point3d& a = points[i];
    const Formix::Point3d& b = points[i + 1];
    newStorage<QorStoragePline>().setPoints({{a.x, a.y, a.z}, {b.x, b.y, b.z}});
  }
}

struct QorStreamBodyFilter::PlaneSlice {
  KyGeMatrix3d planeToWorld;
  KyGePoint3d origin;
  KyGeVector3d normal;
  /// Null where the plane misses the body.
  std::unique_ptr<QorGeProfile> profile;

  // Expects z at unit length. Direction counts: the same plane with its normal reversed differs by
  // a length of 2 and is sliced anew. At a distance of 1000000 from the origin the points may lie
  // 0.000001 apart.
  bool holds(const KyGePoint3d& point, const KyGeVector3d& z) const
  {
    // Far from the origin the points of one plane carry rounding of their size.
    const double apart = kSamePlane * std::max(1.0, point.asVector().length());
    return (z - normal).length() <= kSamePlane &&
           std::fabs((point - origin).dotProduct(normal)) <= apart;
  }
};

std::unique_ptr<QorGeProfile>
QorStreamBodyFilter::sliceInPlane(const KyGeMatrix3d& planeToWorld) const
{
  if (!mFilterBody)
    return nullptr;
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  planeToWorld.getCoordSystem(origin, x, y, z);
  const KyGeVector3d normal = z.normal();
  // A miss is cached as well, so further primitives in a plane that passes the body by don't slice
  // it again.
  if (!mLastSlice || !mLastSlice->holds(origin, normal))
    mLastSlice = std::make_unique<PlaneSlice>(PlaneSlice{
        planeToWorld, origin, normal,
        qorSliceBodyToProfile(*mFilterBody, KyGePlane(origin, z), planeToWorld.inverse())});
  if (!mLastSlice->profile)
    return nullptr;
  auto slice = std::make_unique<QorGeProfile>();
  slice->copyFrom(mLastSlice->profile.get());
  // The cached profile is in the frame it was first cut for, so a copy is moved into the frame
  // asked for. With equal axes and the new origin at (5, 0, 0) from the old one, the point (7, 1)
  // becomes (2, 1). The cached profile stays unchanged for the next caller.
  slice->transformBy2d(inPlane(planeToWorld.inverse() * mLastSlice->planeToWorld));
  return slice;
}

void QorStreamBodyFilter::circArcPrimitive(const KyGeCircArc3d& arc)
{
  const KyGeVector3d x = arc.refVec().normal();
  const KyGeVector3d z = arc.normal().normal();
  KyGeMatrix3d planeToWorld;
  planeToWorld.setCoordSystem(arc.startPoint(), x, z.crossProduct(x), z);
  const std::unique_ptr<QorGeProfile> slice = sliceInPlane(planeToWorld);
  if (!slice)
    return;
  const KyGeMatrix3d worldToPlane = planeToWorld.inverse();
  const double start = arc.startAng(), end = arc.endAng();
  // The arc's parameters are its angles: the plane's x is its reference vector.
  const KyGeCircArc2d inPlane(toPlane(worldToPlane, arc.center()), arc.radius(), start, end);
  // Start and end are in the list from the outset, so an arc that never meets the outline is
  // tested as one piece.
  std::vector<double> params{start, end};
  // Turns a length into an angle: 0.001 at radius 10 is 0.0001 radians. The lower bound avoids a
  // division by zero.
  const double tolerance = KyGeContext::gTol.equalPoint() / std::max(arc.radius(), 1e-300);
  std::vector<KyGePoint2d> hits;
  for (int r = 0; r < slice->numRings(); ++r)
    slice->ringAt(r)->intersectWith(inPlane, hits);
  for (const KyGePoint2d& hit : hits) {
    // The angle found may lie a turn below the arc's range. On an arc from 270 to 450 degrees a
    // hit at 10 becomes 370 and counts; one at 100 becomes 460 and is left out.
    double t = arc.paramOf(fromPlane(planeToWorld, hit));
    while (t < start)
      t += 2 * M_PI;
    if (t < end)
      qorInsertSortedUnique(params, t, tolerance);
  }
  for (std::size_t i = 0; i + 1 < params.size(); ++i) {
    // No crossing lies between neighbouring parameters, so the middle speaks for the whole piece.
    // Hits at 1 and 2 on an arc from 0 to 3 give the test points 0.5, 1.5 and 2.5.
    const double middle = (params[i] + params[i + 1]) / 2;
    if (slice->classifyPoint(toPlane(worldToPlane, arc.evalPoint(middle))) != QorGeProfile::kInside)
      continue;
    // Keeps the arc's reference vector, from which both angles are measured.
    newStorage<QorStorageArc>().setArc(KyGeCircArc3d(arc.center(), arc.normal(), arc.refVec(),
                                                     arc.radius(), params[i], params[i + 1]));
  }
}

// ---- polygons and areas

bool QorStreamBodyFilter::polygonPlane(const KyGePoint3d* points, std::uint32_t count,
                                       double degenerate, KyGeMatrix3d& planeToWorld) const
{
  if (count < 3)
    return false;
  const KyGeVector3d first = points[1] - points[0];
  if (isDegenerate(first, degenerate))
    return false;
  // Looks for the first edge that turns away from the first one. For (0,0,0), (2,0,0), (4,0,0),
  // (4,3,0) the second edge is parallel, and the third gives the normal (0,0,1). Points after that
  // aren't checked against the plane. When all edges are parallel there is no plane, and the
  // matrix stays untouched.
  for (std::uint32_t i = 1; i < count; ++i) {
    const KyGeVector3d edge = points[(i + 1) % count] - points[i];
    if (isDegenerate(edge, degenerate))
      return false;
    if (edge.isParallelTo(first))
      continue;
    const KyGeVector3d x = first.normal();
    const KyGeVector3d z = first.crossProduct(edge).normal();
    planeToWorld.setCoordSystem(points[0], x, z.crossProduct(x), z);
    return true;
  }
  return false;
}

std::unique_ptr<QorGeProfile> QorStreamBodyFilter::clipRing(const KyGeMatrix3d& planeToWorld,
                                                            std::unique_ptr<QorGeRing> ring) const
{
  const std::unique_ptr<QorGeProfile> slice = sliceInPlane(planeToWorld);
  // No section means the plane misses the solid or no filter body is set; callers then store
  // nothing.
  if (!slice)
    return nullptr;
  ring->setOrientation(0);
  QorGeProfile outline;
  outline.addRing(std::move(ring));
  return slice->intersectWith(outline, kClipTolerance);
}

void QorStreamBodyFilter::polygonPrimitive(const KyGePoint3d* points,
                                           const std::uint8_t* visibility, std::uint32_t count)
{
  KyGeMatrix3d planeToWorld;
  // Without a plane there is no area to clip, so the outline is clipped as single lines.
  if (!polygonPlane(points, count, kDegenerateEdge, planeToWorld)) {
    polylinePrimitive(points, count, true, kQorPointsPlain, nullptr);
    return;
  }
  const KyGeMatrix3d worldToPlane = planeToWorld.inverse();
  auto ring = std::make_unique<QorGeRing>();
  for (std::uint32_t i = 0; i < count; ++i) {
    const KyGePoint2d a = toPlane(worldToPlane, points[i]);
    const KyGePoint2d b = toPlane(worldToPlane, points[(i + 1) % count]);
    // Points that fall together once projected would make an edge of no length.
    if (a == b)
      continue;
    auto segment = std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(a, b));
    // Flag i belongs to the edge leaving point i. Without flags the edges all show; with them,
    // only the value 1 does.
    segment->setVisible(!visibility || visibility[i] == 1);
    ring->addSegment(std::move(segment));
  }
  if (ring->numSegments() <= 2) {
    polylinePrimitive(points, count, true, kQorPointsPlain, nullptr);
    return;
  }
  const std::unique_ptr<QorGeProfile> inside = clipRing(planeToWorld, std::move(ring));
  for (int r = 0; inside && r < inside->numRings(); ++r) {
    std::vector<int> shown;
    std::vector<KyGePoint3d> corners = ringCorners(*inside->ringAt(r), planeToWorld, shown);
    newStorage<QorStorageFace>().setPointsWithVisibility(std::move(corners), shown);
  }
}

void QorStreamBodyFilter::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count,
                                            bool closed, int kind, const KyGeVector3d* normal)
{
  if (kind != kQorPointsArea) {
    // Written as i + 1 < count because count is unsigned: with no points, count - 1 would wrap to
    // a huge number.
    for (std::uint32_t i = 0; i + 1 < count; ++i)
      linePrimitive(points[i], points[i + 1]);
    if (closed && count > 1)
      linePrimitive(points[count - 1], points[0]);
    return;
  }
  KyGeMatrix3d planeToWorld;
  std::vector<KyGePoint2d> inPlane;
  // When no plane is found the point list stays empty, so the ring has too few edges and the
  // outline goes the way of plain lines below.
  if (polygonPlane(points, count, KyGeContext::gTol.equalPoint(), planeToWorld)) {
    const KyGeMatrix3d worldToPlane = planeToWorld.inverse();
    for (std::uint32_t i = 0; i < count; ++i)
      inPlane.push_back(toPlane(worldToPlane, points[i]));
  }
  auto ring = std::make_unique<QorGeRing>(inPlane);
  if (ring->numSegments() <= 2) {
    // Calling itself ends after one step, as the plain kind takes the branch at the top.
    polylinePrimitive(points, count, closed, kQorPointsPlain, normal);
    return;
  }
  const std::unique_ptr<QorGeProfile> inside = clipRing(planeToWorld, std::move(ring));
  for (int r = 0; inside && r < inside->numRings(); ++r)
    newStorage<QorStorageFace>().setPoints(ringSamples(*inside->ringAt(r), planeToWorld));
}

// ---- objects

bool QorStreamBodyFilter::isSkippedAnnotation(const KyDbEntity* entity) const
{
  if (KyDbMText::cast(entity) || KyDbDimension::cast(entity) || KyDbText::cast(entity) ||
      KyDbLeader::cast(entity) || QorDb2dSection::cast(entity) || QorDbClipVol::cast(entity))
    return true;
  // A multi-view block is ordinary geometry unless it is anchored to a clip volume.
  QorDbMvBlockRef* reference = QorDbMvBlockRef::cast(entity);
  return reference && isAnchoredToClipVolume(*reference);
}

void QorStreamBodyFilter::drawEntity(const KyDbEntity* entity, bool pushProperties)
{
  if (mSkipAnnotation && isSkippedAnnotation(entity))
    return;
  QorStreamKymo::drawEntity(entity, pushProperties);
}

void QorStreamBodyFilter::pushObject(const KyDbObject* object)
{
  // Graphics of another drawing keep their colours only when resolved by layer here.
  if (!resolveByLayer() && object && object->database() != database()) {
    setResolveByLayerColors(true);
    mForeignObject = true;
    // Read before the base class pushes, so this is the depth the object is about to have. Pushed
    // at depth 2 it gets 3, and objects nested in it lie deeper.
    mForeignDepth = objectDepth() + 1;
  }
  QorStreamKymo::pushObject(object);
}

void QorStreamBodyFilter::popObject()
{
  // Ends the hatch record, so the next hatch starts one of its own instead of adding to this one.
  mCurrentHatch = nullptr;
  QorStreamKymo::popObject();
  // Back when the foreign object goes, even when it was drawn at the top.
  if (mForeignObject && objectDepth() < mForeignDepth) {
    // Checked after the base class has popped: a foreign object at depth 3 is gone once the depth
    // is 2, while popping its nested objects leaves 3 or more and changes nothing.
    setResolveByLayerColors(false);
    mForeignObject = false;
  }
}
