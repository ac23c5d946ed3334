// QorDbPolygon.cpp - polygons: the outline, vertex edits, the band outlines
// the style gives, the layout-tool answers and the filing.
#include "QorDbPolygon.h"

#include <cmath>
#include <limits>

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbPolyline.h"
#include "KyDbQdfFiler.h"
#include "KyDbSymbolTable.h"
#include "KyGeBoundBlock3d.h"
#include "KyGeContext.h"
#include "KyGeLineSeg2d.h"
#include "QorClassInfoRecord.h"
#include "QorClassificationFilter.h"
#include "QorCoreApp.h"
#include "QorCoreTexts.h"
#include "QorDbAccessUtils.h"
#include "QorDesc.h"
#include "QorFilingConvention.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorGeTolerance.h"
#include "QorObjReferenceMap.h"
#include "QorRegDefs.h"
#include "QorScaleInfo.h"
#include "QorSubObjectFiling.h"
#include "QorTextUtils.h"
#include "QorVersionLevelFiling.h"

namespace {
constexpr unsigned kPolygonClassIdText = 13303;
constexpr unsigned kStyleClassIdText = 13304;
constexpr unsigned kEdgeWidthLabel = 14203;
constexpr unsigned kJustificationLabel = 14204;
constexpr unsigned kCentredText = 14205;
constexpr unsigned kInsideText = 14206;
constexpr unsigned kOutsideText = 14207;
constexpr unsigned kStyleLabel = 14214;
// The DXF writers and readers below share these three group codes, so a changed code must change
// for both or the value is no longer picked up on reading.
constexpr int kStyleGroup = 341;
constexpr int kEdgeWidthGroup = 41;
constexpr int kJustificationGroup = 280;
// `setLocalExtents` refuses a side of this length or less, since scaling an outline to no width or
// depth can't be undone by a later scaling.
constexpr double kSmallestSide = 1e-11;
// Segments and vertices farther than these are not candidates for an edit.
constexpr double kFarthestSegment = 9999999999.0;
constexpr double kFarthestVertex = 999999999.0;
// The polygon has one node and one cell, and both are reported under this id.
constexpr std::uint32_t kOnlyPlace = 1;

// Copies the rings alone. The copy has no parent set, so whoever stores it in a polygon must call
// `setParentImp` afterwards, as `copyFrom` does.
std::unique_ptr<QorGeProfile> copyOf(const QorGeProfile& profile)
{
  auto copy = std::make_unique<QorGeProfile>();
  copy->appendRingCopies(profile);
  return copy;
}

/// The rings merged where an offset made them overlap.
std::unique_ptr<QorGeProfile> withoutOverlaps(std::unique_ptr<QorGeProfile> profile)
{
  // Without crossing rings the same profile goes back, with no union computed.
  if (!profile->ringsCross())
    return profile;
  // A union of the profile with itself dissolves the overlaps. When it yields nothing the unmerged
  // profile is returned, so the result is not null as long as the input wasn't.
  std::unique_ptr<QorGeProfile> merged = profile->unionWith(*profile, KyGeContext::gTol);
  return merged ? std::move(merged) : std::move(profile);
}

/// The band's offset of the outline for one side: the distance the
/// justification gives, or nothing for a copy.
std::unique_ptr<QorGeProfile> offsetOrCopy(const QorGeProfile& outline, double distance)
{
  // The exact comparison works because `withStyle` turns widths within tolerance into 0.0, and a
  // share of 0.0 gives a zero of either sign, which compares equal too.
  if (distance == 0.0)
    return copyOf(outline);
  // The offset may come back null; both callers check for that.
  return outline.offset(distance);
}

std::unique_ptr<QorGeSegment2d> straightSegment(const KyGePoint2d& from, const KyGePoint2d& to)
{
  return std::make_unique<QorGeSegment2d>(std::make_unique<KyGeLineSeg2d>(from, to));
}

// The class registration below takes these plain functions to make empty objects; the caller owns
// what it gets.
KyRxObject* createPolygon()
{
  return new QorDbPolygon;
}

KyRxObject* createPolygonStyle()
{
  return new QorDbPolygonStyle;
}
} // namespace

KYRX_DEFINE_MEMBERS(QorImpPolygonStyle, QorImpDictRecord, QorImpPolygonStyle::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpPolygonStyle; })
QOR_CLASS_INFO(QorImpPolygonStyle, QorImpDictRecord, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(QorDbPolygonStyle, QorDbDictRecord, 23, 3, 129, createPolygonStyle,
                        "QOR_POLYGON_STYLE", kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbPolygonStyle, QorDbDictRecord, gQorCoreModule, 13712, 13363);
KYRX_DEFINE_MEMBERS(QorDictPolygonStyle, QorDict, 0,
                    []() -> KyRxObject* { return new QorDictPolygonStyle; })
QOR_CLASS_INFO(QorDictPolygonStyle, QorDict, gQorCoreModule, 13713, 13363);
KYRX_DEFINE_MEMBERS(QorImpPolygon, QorImpCellLayoutTool, QorImpPolygon::kCurrentVersion,
                    []() -> KyRxObject* { return new QorImpPolygon; })
QOR_CLASS_INFO(QorImpPolygon, QorImpCellLayoutTool, gQorCoreModule, -1, -1);
KYRX_DEFINE_MEMBERS_DXF(QorDbPolygon, QorDbCellLayoutTool, 23, 3, 893, createPolygon, "QOR_POLYGON",
                        kQorCoreAppDescription)
QOR_CLASS_INFO(QorDbPolygon, QorDbCellLayoutTool, gQorCoreModule, 13711, 13362);
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbPolygonStyle, QorDbDictRecord)
QOR_DEFINE_VERSION_LEVEL_FILING(QorDbPolygon, QorDbCellLayoutTool)

// ---- the style ----

Kymo::ErrorStatus QorImpPolygonStyle::setEdgeWidth(double width)
{
  // NaN compares false with everything, so the sign test alone would let it through; `isfinite`
  // refuses it along with the infinities.
  if (!std::isfinite(width) || width < 0.0)
    return Kymo::eInvalidInput;
  // A change within the point tolerance counts as none and returns before write access is asked
  // for.
  if (std::abs(width - mEdgeWidth) <= qorEqualPoint())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mEdgeWidth = width;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygonStyle::setEdgeWidthJustification(int justification)
{
  // The value is an index: 0 inside, 1 centred, 2 outside. `describe` looks up its name table with
  // it unchecked, so no other value may get into the field.
  if (justification < 0 || justification > 2)
    return Kymo::eInvalidInput;
  if (justification == mJustification)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mJustification = justification;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygonStyle::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpPolygonStyle::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  // The base copies first; when it refuses, the width and the justification stay as they were.
  if (auto es = QorImpDictRecord::copyFrom(other); es != Kymo::eOk)
    return es;
  mEdgeWidth = source->mEdgeWidth;
  mJustification = source->mJustification;
  return Kymo::eOk;
}

void QorImpPolygonStyle::describe(QorDesc& list) const
{
  QorImpDictRecord::describe(list);
  list.addLength(qorCoreLabel(kEdgeWidthLabel, "Edge width"), mEdgeWidth);
  // The order of the entries follows the justification values 0, 1 and 2, so they can't be
  // rearranged on their own.
  static constexpr std::pair<unsigned, const char*> kNames[] = {
      {kInsideText, "Inside"}, {kCentredText, "Centred"}, {kOutsideText, "Outside"}};
  const auto& [text, fallback] = kNames[mJustification];
  list.addText(qorCoreLabel(kJustificationLabel, "Edge justification"),
               qorCoreLabel(text, fallback));
}

void QorImpPolygonStyle::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpDictRecord::applyObjectDefaults(database);
  // Without a database there are no stored defaults to read, and the style keeps the values it
  // has.
  if (!database)
    return;
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), "QorPolygonStyle", true);
  // With nothing stored the style is centred with width 0, which makes both outlines copies of the
  // polygon's own. A stored value out of range is refused by the setter and leaves the current
  // one.
  setEdgeWidthJustification(defaults.getInt("EdgeWidthJustification", 1));
  setEdgeWidth(defaults.getUnitDouble("EdgeWidth", 0.0));
}

Kymo::ErrorStatus QorImpPolygonStyle::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpDictRecord::scaleBy(scale); es != Kymo::eOk)
    return es;
  // A mirroring scale has a negative factor, and the setter refuses negative widths, hence the
  // absolute value: width 2 with a factor of -25.4 becomes 50.8. The x factor alone decides.
  return setEdgeWidth(mEdgeWidth * std::abs(scale.scale.sx));
}

Kymo::ErrorStatus QorImpPolygonStyle::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpDictRecord::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  // The version follows the base's fields and comes before the style's own. `qdfInFields` reads in
  // exactly this order, and since the fields carry no tags, any change here must be made there as
  // well.
  filer->writeInt16(kCurrentVersion);
  filer->writeDouble(mEdgeWidth);
  filer->writeUInt8(static_cast<std::uint8_t>(mJustification));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpPolygonStyle::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpDictRecord::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  // Both values are read into locals and the filer's status is checked before either is set, so
  // data that ends early leaves the style's width and justification alone.
  double width = 0.0;
  std::uint8_t justification = 0;
  filer->readDouble(&width);
  filer->readUInt8(&justification);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // A damaged value leaves the one the style had.
  setEdgeWidth(width);
  setEdgeWidthJustification(justification);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygonStyle::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Filers that write a DXF file are turned away before the base has written anything; the fields
  // below go to the other kinds of DXF filer.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpDictRecord::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpPolygonStyle", kCurrentVersion);
  filer->writeDouble(kEdgeWidthGroup, mEdgeWidth);
  filer->writeInt16(kJustificationGroup, static_cast<std::int16_t>(mJustification));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpPolygonStyle::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpDictRecord::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpPolygonStyle", kCurrentVersion, version);
      es != Kymo::eOk)
    return es;
  setVersion(version);
  // The groups may come in either order, as each is matched by its code. A known code counts as
  // handled even when the setter refuses its value, and the style then keeps the value it had.
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code == kEdgeWidthGroup)
      setEdgeWidth(item.asDouble());
    else if (item.code == kJustificationGroup)
      setEdgeWidthJustification(item.asInt());
    else
      return false;
    return true;
  });
}

QorDbPolygonStyle::QorDbPolygonStyle() : QorDbDictRecord(true)
{
  // The width and the justification live in this data object, so it has to be in place before any
  // accessor is used.
  setImp(std::make_unique<QorImpPolygonStyle>());
}

Kymo::ErrorStatus QorDbPolygonStyle::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kStyleClassIdText, false, classId);
}

// The order of the calls matters. The object defaults come first because they also set a square of
// their own; the style is set before the database defaults, which fill in the standard style just
// when none is set; the vertices come last and replace the default square. The caller owns the
// sample.
std::unique_ptr<QorDbPolygon> QorDbPolygonStyle::createSampleEntity() const
{
  auto sample = std::make_unique<QorDbPolygon>();
  sample->setObjectDefaults(database());
  // A style that is not yet in a drawing has a null id, which `setStyleId` refuses; the sample
  // then gets the standard style from the database defaults.
  if (!objectId().isNull())
    sample->setStyleId(objectId());
  sample->setDatabaseDefaults(database());
  sample->setVertices({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}});
  return sample;
}

Kymo::ErrorStatus QorDbPolygonStyle::open(QorDbPolygonStyle*& style, KyDbObjectId id,
                                          KyDbOpenMode mode, bool openErased)
{
  return qorOpenFamilyObject(style, id, mode, openErased);
}

QorDictPolygonStyle::QorDictPolygonStyle(KyDbDatabase* database)
    : QorDict(kName, QorDbPolygonStyle::desc(), QorDbPolygon::desc(), true, database)
{
}

// Gives a null id when the drawing's style dictionary is not valid. `setStyleId` refuses null, so
// callers that pass the result straight on keep the style they had.
KyDbObjectId qorGetStandardPolygonStyleId(KyDbDatabase* database)
{
  QorDictPolygonStyle dictionary(database);
  if (!dictionary.isValid())
    return {};
  return dictionary.getStandardRecordId();
}

// ---- free functions ----

void qorOrientProfile(QorGeProfile* profile, bool positive)
{
  if (!profile)
    return;
  // Ring areas are signed, so a hole that runs against its outer ring subtracts: 100 and -20 give
  // 80, which is positive. The sum decides for the whole profile.
  double area = 0.0;
  for (int i = 0; i < profile->numRings(); ++i)
    area += profile->ringAt(i)->area();
  if ((positive && area > 0.0) || (!positive && area < 0.0))
    return;
  // Every ring is turned, not just those of the wrong sign, so that holes still run against the
  // rings around them.
  for (int i = 0; i < profile->numRings(); ++i)
    profile->ringAt(i)->reverse();
  profile->markExtentsStale();
}

bool qorIsRectangleProfile(const QorGeProfile* profile)
{
  if (!profile || profile->numRings() != 1 || profile->ringAt(0)->numSegments() != 4)
    return false;
  const QorGeRing& ring = *profile->ringAt(0);
  // The corner test below looks at end points only, and the chords of four arcs could pass it, so
  // curved segments are ruled out first.
  for (int i = 0; i < 4; ++i)
    if (!ring.segmentAt(i)->isLine())
      return false;
  // Three corners are enough: in a closed outline of four straight sides, three right angles force
  // the fourth. The corner between the last and the first segment is therefore not tested.
  for (int i = 1; i < 4; ++i) {
    const QorGeSegment2d& before = *ring.segmentAt(i - 1);
    const QorGeSegment2d& segment = *ring.segmentAt(i);
    const KyGeVector2d a = before.endPoint() - before.startPoint();
    const KyGeVector2d b = segment.endPoint() - segment.startPoint();
    if (!a.isPerpendicularTo(b))
      return false;
  }
  return true;
}

// The first entity's layer stands for all of them, so the ids passed in should share one layer.
// When that first entity doesn't open, nothing is erased and the ids stay.
void qorEraseEntitiesOnLayer(KyDbObjectIdArray& ids)
{
  if (ids.empty())
    return;
  KyDbObjectId layerId;
  {
    // The guard ends with this block, so the entity is closed again before the loop below opens it
    // for writing.
    KyDbOpenGuard<KyDbEntity> first(ids.front(), KyDbOpenMode::eForRead);
    if (!first)
      return;
    layerId = first->layerId();
  }
  KyDbOpenGuard<KyDbLayerTableRecord> layer(layerId, KyDbOpenMode::eForWrite);
  // The lock is lifted for the erasing and put back at the end. A layer that doesn't open counts
  // as unlocked, and the erasing goes ahead.
  const bool locked = layer && layer->isLocked();
  if (locked)
    layer->setIsLocked(false);
  for (KyDbObjectId id : ids) {
    KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForWrite);
    if (entity)
      entity->erase();
  }
  // All ids are dropped, including those of entities that didn't open and were skipped.
  ids.clear();
  if (locked)
    layer->setIsLocked(true);
}

// ---- the polygon's implementation ----

QorImpPolygon::QorImpPolygon() = default;
QorImpPolygon::~QorImpPolygon() = default;

KyGePoint2d QorImpPolygon::toPlane(const KyGePoint3d& point) const
{
  // The point goes from world coordinates into the polygon's own system. Its z is then dropped, so
  // a point off the plane is projected onto it.
  KyGePoint3d local = point;
  local.transformBy(inverseEcs());
  return {local.x, local.y};
}

// Ownership passes on success alone: with any error the caller's pointer still holds the profile,
// and the polygon keeps its old one.
Kymo::ErrorStatus QorImpPolygon::setProfile(std::unique_ptr<QorGeProfile>& profile)
{
  if (!profile)
    return Kymo::eInvalidInput;
  if (profile.get() == mProfile.get())
    return Kymo::eOk;
  if (!profile->isValid(false))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  profile->setParentImp(this);
  mProfile = std::move(profile);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::setVertices(const std::vector<KyGePoint2d>& points)
{
  // The closing point must be given, so a triangle takes four points: three corners and the first
  // one again.
  if (points.size() < 4 || !points.front().isEqualTo(points.back()))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (!mProfile) {
    mProfile = std::make_unique<QorGeProfile>();
    mProfile->setParentImp(this);
  }
  // Ring 0 takes the new points; any further rings of the profile stay as they are.
  if (mProfile->numRings() > 0)
    mProfile->ringAt(0)->deleteAllSegments();
  else
    mProfile->addRing(std::make_unique<QorGeRing>());
  QorGeRing& ring = *mProfile->ringAt(0);
  if (auto es = ring.addPoints(points); es != Kymo::eOk)
    return es;
  // The profile's stored extents belong to the old points, so they are marked for computing anew.
  mProfile->markExtentsStale();
  return ring.setOrientation(0);
}

Kymo::ErrorStatus QorImpPolygon::setVerticesOnPlane(const std::vector<KyGePoint3d>& points,
                                                    const KyGePlane& plane)
{
  // The first two points give the direction of the x axis, so there must be at least two.
  if (points.size() < 2)
    return Kymo::eInvalidInput;
  for (const KyGePoint3d& point : points)
    if (!plane.isOn(point))
      return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const KyGeVector3d normal = plane.normal().normal();
  const KyGeVector3d x = (points[1] - points[0]).normal();
  // The negated product is normal × x, which makes the frame right-handed: with x (1,0,0) and
  // normal (0,0,1), x × normal is (0,-1,0), and y becomes (0,1,0).
  const KyGeVector3d y = -x.crossProduct(normal).normal();
  KyGeMatrix3d frame;
  frame.setCoordSystem(points[0], x, y, normal);
  // The frame has to be set before the points are flattened, because `toPlane` uses the polygon's
  // current coordinate system. In the new one the first point lies at the origin and the second on
  // the positive x axis.
  if (auto es = setEcs(frame); es != Kymo::eOk)
    return es;
  std::vector<KyGePoint2d> flat;
  flat.reserve(points.size());
  for (const KyGePoint3d& point : points)
    flat.push_back(toPlane(point));
  return setVertices(flat);
}

Kymo::ErrorStatus QorImpPolygon::addVertex(const KyGePoint2d& point)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Looks through the segments of all rings for the one nearest to the point. On equal distances
  // the first one found stays, since a later one must be strictly nearer.
  QorGeRing* nearestRing = nullptr;
  int nearest = -1;
  double best = kFarthestSegment;
  for (int r = 0; mProfile && r < mProfile->numRings(); ++r) {
    QorGeRing* ring = mProfile->ringAt(r);
    for (int s = 0; s < ring->numSegments(); ++s) {
      const double distance = ring->segmentAt(s)->curve()->distanceTo(point);
      if (distance < best) {
        best = distance;
        nearestRing = ring;
        nearest = s;
      }
    }
  }
  // A polygon without a profile or segments has nothing to split, which is not treated as an
  // error.
  if (!nearestRing)
    return Kymo::eOk;
  QorGeSegment2d& segment = *nearestRing->segmentAt(nearest);
  // The end is copied out because `setEndPoint` below moves it, and the new segment still has to
  // reach the old end.
  const KyGePoint2d end = segment.endPoint();
  // A point on an existing vertex would leave a segment of no length, so the outline stays as it
  // is.
  if (point.isEqualTo(segment.startPoint()) || point.isEqualTo(end))
    return Kymo::eOk;
  // The segment is cut short at the point and a straight one fills the gap: (0,0)-(10,0) with the
  // point (5,2) becomes (0,0)-(5,2) and (5,2)-(10,0). The inserted part is straight even when the
  // segment was curved.
  segment.setEndPoint(point);
  nearestRing->insertSegment(nearest + 1, straightSegment(point, end));
  nearestRing->setModified();
  mProfile->markExtentsStale();
  return Kymo::eOk;
}

// Takes away the vertex nearest to the point, which need not lie on it exactly.
Kymo::ErrorStatus QorImpPolygon::removeVertex(const KyGePoint2d& point)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  QorGeRing* nearestRing = nullptr;
  int nearest = -1;
  double best = kFarthestVertex;
  for (int r = 0; mProfile && r < mProfile->numRings(); ++r) {
    QorGeRing* ring = mProfile->ringAt(r);
    for (int s = 0; s < ring->numSegments(); ++s) {
      // In a closed ring each vertex is the end of one segment, so comparing end points alone
      // covers them all.
      const double distance = ring->segmentAt(s)->endPoint().distanceTo(point);
      if (distance < best) {
        best = distance;
        nearestRing = ring;
        nearest = s;
      }
    }
  }
  // A ring needs three segments to enclose an area, so a triangle gives up no vertex. The same
  // error reports that no vertex was found.
  if (!nearestRing || nearestRing->numSegments() <= 3)
    return Kymo::eInvalidInput;
  // The segment after the last is the first: with four segments, index 3 is followed by 0. That
  // lets the vertex where the ring closes be removed like the others.
  const int following = (nearest + 1) % nearestRing->numSegments();
  // The nearest segment is stretched to the end of the following one, which is then removed. The
  // end must be read before the removal, which also shifts the indexes behind it.
  nearestRing->segmentAt(nearest)->setEndPoint(nearestRing->segmentAt(following)->endPoint());
  nearestRing->removeSegment(following);
  nearestRing->setModified();
  mProfile->markExtentsStale();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::setStyleId(KyDbObjectId id)
{
  if (id.isNull())
    return Kymo::eNullObjectId;
  if (id == mStyleId)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mStyleId = id;
  // The polygon now refers to another object, so its owner is told that its references changed.
  setOwnerReferencesChanged();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::styleId(KyDbObjectId& id) const
{
  id = mStyleId;
  return Kymo::eOk;
}

// The common ground of both outlines: it reads the style and hands `make` a prepared copy of the
// outline, the width and the justification. A missing profile and a style that doesn't open both
// give eInvalidInput.
template <class Make> Kymo::ErrorStatus QorImpPolygon::withStyle(Make make) const
{
  if (!mProfile)
    return Kymo::eInvalidInput;
  QorDbPolygonStyle* style = nullptr;
  if (QorDbPolygonStyle::open(style, mStyleId, KyDbOpenMode::eForRead) != Kymo::eOk)
    return Kymo::eInvalidInput;
  // A width within tolerance becomes exactly 0.0, which `offsetOrCopy` recognises as a plain copy.
  const double width = style->edgeWidth() <= qorEqualPoint() ? 0.0 : style->edgeWidth();
  const int justification = style->edgeWidthJustification();
  // The values are already copied, so the style is closed before the geometry work and no path out
  // of `make` can leave it open.
  style->close();
  std::unique_ptr<QorGeProfile> outline = copyOf(*mProfile);
  // With the copy oriented positively, a positive distance grows the outline and a negative one
  // shrinks it, whichever way the polygon was drawn. The polygon's own profile is not turned.
  qorOrientProfile(outline.get(), true);
  return make(*outline, width, justification);
}

Kymo::ErrorStatus QorImpPolygon::outerOutline(std::unique_ptr<QorGeProfile>& result) const
{
  return withStyle([&](const QorGeProfile& outline, double width, int justification) {
    // The part of the width that lies outside the polygon's outline. With width 10 the outer
    // outline is offset by 0 for inside, 5 for centred and 10 for outside.
    static constexpr double kShare[] = {0.0, 0.5, 1.0};
    if (justification < 0 || justification > 2)
      return Kymo::eInvalidInput;
    std::unique_ptr<QorGeProfile> outer = offsetOrCopy(outline, width * kShare[justification]);
    if (!outer || !outer->isValid(false))
      return Kymo::eInvalidInput;
    // The caller's pointer changes on success alone.
    result = std::move(outer);
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorImpPolygon::innerOutline(std::unique_ptr<QorGeProfile>& result) const
{
  return withStyle([&](const QorGeProfile& outline, double width, int justification) {
    // The counterpart of the outer shares, each pair adding up to 1: with width 10 the inner
    // outline moves in by 10, 5 or 0, so the two outlines stay one full width apart.
    static constexpr double kShare[] = {1.0, 0.5, 0.0};
    if (justification < 0 || justification > 2)
      return Kymo::eInvalidInput;
    std::unique_ptr<QorGeProfile> inner = offsetOrCopy(outline, -width * kShare[justification]);
    // A band wider than the outline has room for can leave no positive area, and then there is no
    // inner outline. Written as a negation, the test refuses NaN as well.
    if (!inner || !(inner->area() > 0.0))
      return Kymo::eInvalidInput;
    // Shrinking can make rings run into each other, so they are merged before the validity check.
    inner = withoutOverlaps(std::move(inner));
    if (!inner->isValid(false))
      return Kymo::eInvalidInput;
    result = std::move(inner);
    return Kymo::eOk;
  });
}

Kymo::ErrorStatus QorImpPolygon::nodeLocation(KyGePoint3d& location) const
{
  if (!mProfile)
    return Kymo::eInvalidInput;
  // The centre is found in the polygon's plane and then taken to world coordinates, so the node
  // follows the polygon when it is moved or turned.
  const KyGePoint2d centre = mProfile->averageRingCentroid();
  location = KyGePoint3d(centre.x, centre.y, 0.0);
  location.transformBy(ecs());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::getNodeIds(std::vector<std::uint32_t>& ids) const
{
  // The id is appended; what the caller's list already holds stays.
  ids.push_back(kOnlyPlace);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::getCellIds(std::vector<std::uint32_t>& ids) const
{
  ids.push_back(kOnlyPlace);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::getNodePosition(std::uint32_t, KyGePoint3d& point) const
{
  return nodeLocation(point);
}

// The id is not looked at: any value gets the same frame.
Kymo::ErrorStatus QorImpPolygon::getNodeEcs(std::uint32_t, KyGeMatrix3d& frame) const
{
  KyGePoint3d location;
  if (auto es = nodeLocation(location); es != Kymo::eOk)
    return es;
  // The origin is the centroid, not the polygon's own origin. The y axis is normal × x, which
  // keeps the frame right-handed.
  frame.setCoordSystem(location, xDirection(), normal().crossProduct(xDirection()), normal());
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::getCellProfile(std::uint32_t id, QorGeProfile& profile,
                                                KyGeMatrix3d& placing) const
{
  // This fails when there is no profile, so the lines below can rely on one.
  if (auto es = getNodeEcs(id, placing); es != Kymo::eOk)
    return es;
  // The rings are added to those already in `profile`, and the shift below moves them all, so the
  // caller should pass an empty one.
  profile.appendRingCopies(*mProfile);
  // `placing` has its origin at the centroid, so the rings are moved to put theirs at (0,0). With
  // a centroid of (30,40) the corner (0,0) becomes (-30,-40), and the placing brings it back;
  // without the shift the offset would count twice.
  return profile.translateBy(KyGePoint2d::kOrigin - mProfile->averageRingCentroid());
}

Kymo::ErrorStatus QorImpPolygon::getLocalExtents(KyGeBoundBlock3d& extents) const
{
  if (!mProfile)
    return Kymo::eInvalidInput;
  KyGePoint2d low, high;
  mProfile->getExtents(low, high);
  const double minX = std::min(low.x, high.x), minY = std::min(low.y, high.y);
  // The box is given in the polygon's own coordinates as a corner and three sides. The third side
  // is zero because the polygon is flat.
  extents.set(KyGePoint3d(minX, minY, 0), KyGeVector3d(std::abs(high.x - low.x), 0, 0),
              KyGeVector3d(0, std::abs(high.y - low.y), 0), KyGeVector3d(0, 0, 0));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::setLocalExtents(const KyGeBoundBlock3d& extents, int flags)
{
  if (!mProfile)
    return Kymo::eInvalidInput;
  KyGePoint3d base;
  KyGeVector3d side1, side2, side3;
  extents.get(base, side1, side2, side3);
  KyGePoint2d low, high;
  mProfile->getExtents(low, high);
  // Bit 1 of `flags` keeps the present width and bit 2 the present depth. A 100 by 100 outline
  // given sides of 200 and 50 with flags 1 becomes 100 by 50. The position of the box is not used,
  // just its side lengths.
  const double width = flags & 1 ? std::abs(high.x - low.x) : side1.length();
  const double depth = flags & 2 ? std::abs(high.y - low.y) : side2.length();
  // The negated form also refuses lengths that are NaN.
  if (!(width > kSmallestSide && depth > kSmallestSide))
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return mProfile->scaleToSize(width, depth);
}

std::unique_ptr<KyDbCurve> QorImpPolygon::createCurve() const
{
  if (!mProfile || mProfile->numRings() == 0)
    return QorImpCellLayoutTool::createCurve();
  auto polyline = std::make_unique<KyDbPolyline>();
  // The curve follows the first ring alone; further rings don't appear in it.
  const QorGeRing& ring = *mProfile->ringAt(0);
  // Each segment gives its start point, and its bulge carries an arc over. The last end point is
  // not added, since closing the polyline supplies it: a square makes four vertices, not five.
  for (int s = 0; s < ring.numSegments(); ++s)
    polyline->addVertexAt(unsigned(s), ring.segmentAt(s)->startPoint(), ring.segmentAt(s)->bulge());
  polyline->setClosed(true);
  polyline->setPlinegen(true);
  // The vertices are in the polygon's plane until this step takes them to world coordinates.
  polyline->transformBy(ecs());
  return polyline;
}

void QorImpPolygon::applyObjectDefaults(KyDbDatabase* database)
{
  QorImpCellLayoutTool::applyObjectDefaults(database);
  if (!database)
    return;
  const QorRegDefsStandardObj defaults(database, qorCoreApp(), "QorPolygon", true);
  // The value is half a side: 600 gives a square of 1200 centred on the origin, and the imperial
  // 30 gives one of 60.
  const double s = defaults.getUnitDouble("Size", defaults.isImperial() ? 30.0 : 600.0);
  setVertices({{-s, -s}, {s, -s}, {s, s}, {-s, s}, {-s, -s}});
}

void QorImpPolygon::setDatabaseDefaults(KyDbDatabase* database)
{
  QorImpCellLayoutTool::setDatabaseDefaults(database);
  // A style that was chosen earlier stays; the standard one fills in just for a null id.
  if (mStyleId.isNull())
    setStyleId(qorGetStandardPolygonStyleId(database));
}

Kymo::ErrorStatus QorImpPolygon::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = QorImpCellLayoutTool::scaleBy(scale); es != Kymo::eOk)
    return es;
  if (!mProfile)
    return Kymo::eInvalidInput;
  // The outline alone is scaled here. The width of the band belongs to the style, which scales it
  // in its own `scaleBy`.
  return mProfile->scaleBy(scale);
}

Kymo::ErrorStatus QorImpPolygon::audit(KyDbAuditInfo* info)
{
  QorImpCellLayoutTool::audit(info);
  const KyDbObject* owner = ownerObject();
  if (!owner || !info)
    return Kymo::eOk;
  const Kymo::ErrorStatus es =
      qorValidateObjectReference(owner, mStyleId, QorDbPolygonStyle::desc(), false, false);
  if (es == Kymo::eOk)
    return Kymo::eOk;
  std::string className;
  qorClassDisplayName(QorDbPolygonStyle::desc(), className);
  qorPrintAuditError(info, owner, className.c_str(), qorErrorStatusText(es).c_str(), "",
                     QorDict::standardName());
  // The error is counted before the repair is tried, and counted as fixed just when the standard
  // style was really set. A drawing that yields no standard style leaves the error reported but
  // not fixed.
  info->errorsFound(1);
  if (info->fixErrors() && setStyleId(qorGetStandardPolygonStyleId(database())) == Kymo::eOk)
    info->errorsFixed(1);
  return Kymo::eOk;
}

void QorImpPolygon::getReferences(QorObjReferenceMap& map) const
{
  QorImpCellLayoutTool::getReferences(map);
  map.addDisplayReference(mStyleId);
}

void QorImpPolygon::describe(QorDesc& list) const
{
  QorImpCellLayoutTool::describe(list);
  list.addDictRecord(qorCoreLabel(kStyleLabel, "Style"), mStyleId, true);
  qorDescribeRecordClassifications(list, mStyleId);
}

Kymo::ErrorStatus QorImpPolygon::copyFrom(const KyRxObject* other)
{
  const auto* source = QorImpPolygon::cast(other);
  if (!source)
    return Kymo::eInvalidInput;
  if (auto es = QorImpCellLayoutTool::copyFrom(other); es != Kymo::eOk)
    return es;
  // The copy gets rings of its own, so editing one polygon doesn't change the other. A source
  // without a profile leaves this one without as well.
  mProfile = source->mProfile ? copyOf(*source->mProfile) : nullptr;
  if (mProfile)
    mProfile->setParentImp(this);
  mStyleId = source->mStyleId;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorImpCellLayoutTool::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  // The flag tells the reader whether a profile's fields follow. Without it, the style id of a
  // polygon with no profile would be read as outline data.
  filer->writeBool(mProfile != nullptr);
  if (mProfile)
    if (auto es = mProfile->qdfOutFields(filer); es != Kymo::eOk)
      return es;
  filer->writeHardPointerId(mStyleId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpPolygon::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = QorImpCellLayoutTool::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInClassVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  bool hasProfile = false;
  filer->readBool(&hasProfile);
  // The profile and the style id are held in locals until the filer's last status is known, so a
  // failed read leaves the outline and the style as they were.
  std::unique_ptr<QorGeProfile> read;
  if (hasProfile) {
    read = std::make_unique<QorGeProfile>();
    if (auto es = read->qdfInFields(filer); es != Kymo::eOk)
      return es;
    read->setParentImp(this);
  }
  KyDbObjectId style;
  filer->readHardPointerId(&style);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  mProfile = std::move(read);
  // Set directly because `setStyleId` refuses null, and a polygon filed without a style must read
  // back that way.
  mStyleId = style;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorImpPolygon::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorImpCellLayoutTool::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  qorDxfOutVersion(filer, "QorImpPolygon", kCurrentVersion);
  if (auto es = qorDxfOutSubObject(filer, mProfile.get()); es != Kymo::eOk)
    return es;
  filer->writeObjectId(kStyleGroup, mStyleId);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorImpPolygon::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorImpCellLayoutTool::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  if (auto es = qorDxfInVersion(filer, "QorImpPolygon", kCurrentVersion, version); es != Kymo::eOk)
    return es;
  setVersion(version);
  QorDxfSubObjectFound found = QorDxfSubObjectFound::eOther;
  std::unique_ptr<QorGeProfile> read;
  if (auto es = qorDxfInSubObject(filer, this, read, &found); es != Kymo::eOk)
    return es;
  // When the next item is not the profile at all, the current outline stays. Otherwise the result
  // replaces it, even when it is null.
  if (found != QorDxfSubObjectFound::eOther) {
    mProfile = std::move(read);
    if (mProfile)
      mProfile->setParentImp(this);
  }
  return qorDxfInGroups(filer, [this](const KyDbDxfItem& item) {
    if (item.code != kStyleGroup)
      return false;
    // A null id is refused by the setter, so the polygon keeps the style it had; the group counts
    // as handled either way.
    setStyleId(item.asObjectId());
    return true;
  });
}

// ---- the polygon ----

QorDbPolygon::QorDbPolygon() : QorDbCellLayoutTool(true)
{
  setImp(std::make_unique<QorImpPolygon>());
}

Kymo::ErrorStatus QorDbPolygon::getClassID(GUID& classId) const
{
  static GUID cached{};
  return qorCachedClassId(cached, kPolygonClassIdText, true, classId);
}

std::string& QorDbPolygon::defaultLayerKey(std::string& key) const
{
  key = "POLYGON";
  return key;
}

// The caller has to close the style it gets. When the style doesn't open the result is null, and
// the status goes to the trace alone.
QorDbPolygonStyle* QorDbPolygon::openStyle(KyDbOpenMode mode) const
{
  QorDbPolygonStyle* style = nullptr;
  if (auto es = QorDbPolygonStyle::open(style, styleId(), mode); es != Kymo::eOk) {
    qorTraceErrorStatus(es);
    return nullptr;
  }
  return style;
}

namespace {
using OutlineOf = Kymo::ErrorStatus (QorDbPolygon::*)(std::unique_ptr<QorGeProfile>&) const;

// The pointer to member lets one function measure either outline. An outline that can't be made
// counts as 0.0, so callers can't tell a failure from an empty area here.
double areaOf(const QorDbPolygon& polygon, OutlineOf outlineOf)
{
  std::unique_ptr<QorGeProfile> outline;
  return (polygon.*outlineOf)(outline) == Kymo::eOk ? outline->area() : 0.0;
}

double perimeterOf(const QorDbPolygon& polygon, OutlineOf outlineOf)
{
  std::unique_ptr<QorGeProfile> outline;
  if ((polygon.*outlineOf)(outline) != Kymo::eOk)
    return 0.0;
  double length = 0.0;
  // The lengths of all rings are added, so the edges of holes count towards the perimeter,
  // although their areas subtract.
  for (int i = 0; i < outline->numRings(); ++i)
    length += outline->ringAt(i)->length();
  return length;
}
} // namespace

// This and the three measures below build their outline anew at each call, which opens the style
// each time, so code that needs several of them does better to fetch the outline once.
double QorDbPolygon::outerArea() const
{
  return areaOf(*this, &QorDbPolygon::outerOutline);
}

double QorDbPolygon::innerArea() const
{
  return areaOf(*this, &QorDbPolygon::innerOutline);
}

double QorDbPolygon::outerPerimeter() const
{
  return perimeterOf(*this, &QorDbPolygon::outerOutline);
}

double QorDbPolygon::innerPerimeter() const
{
  return perimeterOf(*this, &QorDbPolygon::innerOutline);
}

Kymo::ErrorStatus QorDbPolygon::open(QorDbPolygon*& polygon, KyDbObjectId id, KyDbOpenMode mode,
                                     bool openErased)
{
  return qorOpenFamilyObject(polygon, id, mode, openErased);
}
