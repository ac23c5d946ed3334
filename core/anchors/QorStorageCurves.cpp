// QorStorageCurves.cpp - polyline, arc, face and hatch records: their data,
// copies, scaling, extents and filing.
#include "QorStorageCurves.h"

#include "KyDbDxfFiler.h"
#include "KyDbEntity.h"
#include "KyDbQdfFiler.h"
#include "KyGeMatrix3d.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorFilingConvention.h"
#include "QorGeometryFiling.h"
#include "QorScaleInfo.h"

// Implements four record kinds that hold points or an arc and take them through copying, scaling,
// extents and two filing formats. Copying, scaling and filing start with the base class step, stop
// on its error, and only then handle the kind's own data. Setters ask for write access before they
// change a member. The DXF readers of point lists collect into locals and replace the members once
// the whole record has been accepted.
#define QOR_STORAGE_KIND(CLASS)                                                                    \
  KYRX_DEFINE_MEMBERS(CLASS, QorGraphicsStorage, QorGraphicsStorage::kStorageVersion,              \
                      []() -> KyRxObject* { return new CLASS; })                                   \
  QOR_CLASS_INFO(CLASS, QorGraphicsStorage, gQorCoreModule, -1, -1)

// The macro leaves its last line open, so the semicolon at each use is what ends it.
QOR_STORAGE_KIND(QorStoragePline);
QOR_STORAGE_KIND(QorStorageArc);
QOR_STORAGE_KIND(QorStorageFace);
QOR_STORAGE_KIND(QorStorageHatch);

namespace {
// These codes belong to the filed format: the readers below match on them, so a changed number
// would leave the groups of existing records unrecognised.
constexpr int kPointGroup = 10;
constexpr int kEdgeBitsGroup = 92;
constexpr int kSegmentEndGroup = 11;
constexpr int kHatchFlagsGroup = 70;

void addPoints(KyDbExtents& extents, std::span<const KyGePoint3d> points)
{
  for (const KyGePoint3d& point : points)
    extents.addPoint(point);
}

// Writes no count. The readers collect points for as long as the groups belong to the record, so
// the order of the groups is what keeps the order of the points.
void dxfOutPoints(KyDbDxfFiler* filer, std::span<const KyGePoint3d> points)
{
  for (const KyGePoint3d& point : points)
    filer->writePoint3d(kPointGroup, point);
}
} // namespace

// ---- polyline

Kymo::ErrorStatus QorStoragePline::setPoints(std::vector<KyGePoint3d> points)
{
  // Asked first, so that a refused call leaves the old points in place.
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPoints = std::move(points);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStoragePline::addToExtents(KyDbExtents& extents) const
{
  addPoints(extents, mPoints);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStoragePline::scaleBy(const QorScaleInfo& scale)
{
  // Must succeed before the points are touched: on an error the method returns with the geometry
  // unscaled.
  if (auto es = beginScale(scale); es != Kymo::eOk)
    return es;
  scalePoints(mPoints, scale.scale);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStoragePline::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGraphicsStorage::copyFrom(other); es != Kymo::eOk)
    return es;
  mPoints = QorStoragePline::cast(other)->mPoints;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStoragePline::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutKind(filer); es != Kymo::eOk)
    return es;
  qdfOutPoints(filer, mPoints);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorStoragePline::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = qdfInKind(filer); es != Kymo::eOk)
    return es;
  return qdfInPoints(filer, mPoints);
}

Kymo::ErrorStatus QorStoragePline::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutKind(filer, "QorStoragePline"); es != Kymo::eOk)
    return es;
  dxfOutPoints(filer, mPoints);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorStoragePline::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInKind(filer, "QorStoragePline"); es != Kymo::eOk)
    return es;
  std::vector<KyGePoint3d> points;
  // Returning true marks a group as taken, false marks it as not belonging to this record.
  auto es = dxfInGroupsToNext(filer, [&](const KyDbDxfItem& item) {
    if (item.code != kPointGroup)
      return false;
    points.push_back(item.asPoint());
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  // A record without point groups is valid and leaves the polyline empty.
  mPoints = std::move(points);
  return Kymo::eOk;
}

// ---- arc

Kymo::ErrorStatus QorStorageArc::getArc(KyGeCircArc3d& arc) const
{
  if (!mArc)
    return Kymo::eNotApplicable;
  arc = *mArc;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageArc::setArc(const KyGeEntity3d& curve)
{
  // The type test is what makes the static_cast below valid. It runs before the write check, so a
  // wrong curve gives eInvalidInput even on an object that is not open for writing.
  if (curve.type() != KyGe::kCircArc3d)
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mArc = static_cast<const KyGeCircArc3d&>(curve).copy();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageArc::addToExtents(KyDbExtents& extents) const
{
  if (!mArc)
    return Kymo::eOk;
  // Two opposite corners of the arc's bounding block are enough to stretch the extents over the
  // whole block.
  KyGePoint3d low, high;
  mArc->orthoBoundBlock().getMinMaxPoints(low, high);
  extents.addPoint(low);
  extents.addPoint(high);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageArc::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = beginScale(scale); es != Kymo::eOk)
    return es;
  // One factor for all axes keeps the arc circular; unequal factors would call for an ellipse,
  // which this type cannot hold. With sx = 2, an arc of radius 1 centred at (3,0,0) becomes one of
  // radius 2 centred at (6,0,0). The other factors play no part here.
  if (mArc)
    mArc->transformBy(KyGeMatrix3d::scaling(scale.scale.sx));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageArc::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGraphicsStorage::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorStorageArc::cast(other);
  // Each record owns its arc, so the source's arc is duplicated and not shared. A source without
  // an arc clears this one.
  mArc = source->mArc ? source->mArc->copy() : nullptr;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageArc::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutKind(filer); es != Kymo::eOk)
    return es;
  return qorQdfOutCurve3d(filer, mArc.get());
}

// A curve of another kind where an arc belongs is damage, not an arc.
static Kymo::ErrorStatus takeArc(std::unique_ptr<KyGeCurve3d> curve,
                                 std::unique_ptr<KyGeCircArc3d>& arc)
{
  // A missing curve is refused as well. On refusal the unique_ptr parameter frees the stray curve,
  // and the target keeps the arc it had.
  if (!curve || curve->type() != KyGe::kCircArc3d)
    return Kymo::eInvalidInput;
  // The release hands ownership over exactly once; the type test above makes the downcast valid.
  arc.reset(static_cast<KyGeCircArc3d*>(curve.release()));
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageArc::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = qdfInKind(filer); es != Kymo::eOk)
    return es;
  std::unique_ptr<KyGeCurve3d> curve;
  if (auto es = qorQdfInCurve3d(filer, curve); es != Kymo::eOk)
    return es;
  if (takeArc(std::move(curve), mArc) != Kymo::eOk)
    return qorQdfFail(filer, Kymo::eInvalidInput, "stored arc holds another curve");
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageArc::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutKind(filer, "QorStorageArc"); es != Kymo::eOk)
    return es;
  return qorDxfOutCurve3d(filer, mArc.get());
}

Kymo::ErrorStatus QorStorageArc::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInKind(filer, "QorStorageArc"); es != Kymo::eOk)
    return es;
  KyDbDxfItem item;
  // The loop accepts a record without any curve and ends at the first group that does not start
  // one. If several curves follow each other, the last one stays.
  while (filer->readItem(&item) == Kymo::eOk) {
    if (!qorIsDxfCurve3dStart(item)) {
      // The group belongs to whatever comes next, so it goes back for the next reader.
      filer->pushBackItem();
      break;
    }
    std::unique_ptr<KyGeCurve3d> curve;
    // The start group has already been consumed here, so the curve reader goes on from the group
    // after it.
    if (auto es = qorDxfInCurve3d(filer, curve); es != Kymo::eOk)
      return es;
    if (takeArc(std::move(curve), mArc) != Kymo::eOk)
      return qorDxfFail(filer, Kymo::eInvalidInput, "stored arc holds another curve");
  }
  return filer->filerStatus();
}

// ---- face

Kymo::ErrorStatus QorStorageFace::setPoints(std::vector<KyGePoint3d> points)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mPoints = std::move(points);
  // The bits are numbered by the edges of the old polygon and would hide arbitrary edges of the
  // new one.
  mInvisible = 0;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageFace::setPointsWithVisibility(std::vector<KyGePoint3d> points,
                                                          std::span<const int> visibility)
{
  // The polygon is closed, so it has as many edges as points.
  if (visibility.size() != points.size())
    return Kymo::eInvalidInput;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Hidden edges are gathered as bits: visibility 1,0,1,0 sets bits 1 and 3, which gives 2 + 8 =
  // 10. Values from index 32 on are ignored, so those edges stay drawn; the limit also keeps the
  // shift below the width of the mask.
  std::uint32_t hidden = 0;
  for (std::size_t i = 0; i < visibility.size() && i < kHideableEdges; ++i)
    if (visibility[i] == 0)
      hidden |= std::uint32_t(1) << i;
  mPoints = std::move(points);
  mInvisible = hidden;
  return Kymo::eOk;
}

std::vector<int> QorStorageFace::edgeVisibility() const
{
  // Reverses the packing in setPointsWithVisibility: a mask of 10 on four points gives 1,0,1,0.
  // Edges start out drawn, so those beyond the mask come back as 1, and so does any nonzero value
  // once passed in.
  std::vector<int> visibility(mPoints.size(), 1);
  for (std::size_t i = 0; i < visibility.size() && i < kHideableEdges; ++i)
    if (mInvisible & (std::uint32_t(1) << i))
      visibility[i] = 0;
  return visibility;
}

Kymo::ErrorStatus QorStorageFace::addToExtents(KyDbExtents& extents) const
{
  addPoints(extents, mPoints);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageFace::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = beginScale(scale); es != Kymo::eOk)
    return es;
  scalePoints(mPoints, scale.scale);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageFace::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGraphicsStorage::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorStorageFace::cast(other);
  mPoints = source->mPoints;
  // The mask has to travel with the points, since its bits are numbered by them.
  mInvisible = source->mInvisible;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageFace::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutKind(filer); es != Kymo::eOk)
    return es;
  qdfOutPoints(filer, mPoints);
  filer->writeUInt32(mInvisible);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorStorageFace::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = qdfInKind(filer); es != Kymo::eOk)
    return es;
  std::vector<KyGePoint3d> points;
  std::uint32_t hidden = 0;
  if (auto es = qdfInPoints(filer, points); es != Kymo::eOk)
    return es;
  if (auto es = filer->readUInt32(&hidden); es != Kymo::eOk)
    return es;
  // Both members change together and only after both reads succeeded, so the mask cannot end up
  // beside the points of another record.
  mPoints = std::move(points);
  mInvisible = hidden;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageFace::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutKind(filer, "QorStorageFace"); es != Kymo::eOk)
    return es;
  dxfOutPoints(filer, mPoints);
  // The group is signed, so a mask with bit 31 set is written as a negative number: bit 31 alone
  // becomes -2147483648. The cast back to unsigned in dxfInFields restores the same bits.
  filer->writeInt32(kEdgeBitsGroup, static_cast<std::int32_t>(mInvisible));
  return filer->filerStatus();
}

Kymo::ErrorStatus QorStorageFace::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInKind(filer, "QorStorageFace"); es != Kymo::eOk)
    return es;
  std::vector<KyGePoint3d> points;
  std::uint32_t hidden = 0;
  // The mask is accepted before, between or after the points. Without its group the mask stays 0
  // and all edges are drawn.
  auto es = dxfInGroupsToNext(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kPointGroup)
      points.push_back(item.asPoint());
    else if (item.code == kEdgeBitsGroup)
      hidden = static_cast<std::uint32_t>(item.asInt());
    else
      return false;
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  mPoints = std::move(points);
  mInvisible = hidden;
  return Kymo::eOk;
}

// ---- hatch

Kymo::ErrorStatus QorStorageHatch::setKind(int kind)
{
  // The parameter hides the method, hence this->. An unchanged kind returns before the write
  // check, so it succeeds on an object that is not open for writing. Kind 7 on a record of kind 2
  // does not count as unchanged: it needs write access and stores kind 2 again.
  if (kind == this->kind())
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Replaces the whole flag word, not just the kind bit.
  mFlags = kind == 1 ? 0 : kKindTwo;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageHatch::addSegment(const KyGePoint3d& start, const KyGePoint3d& end)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  // Both lists must grow together: segmentCount looks at the starts alone, and getSegment uses one
  // index for both.
  mStarts.push_back(start);
  mEnds.push_back(end);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageHatch::getSegment(int index, KyGePoint3d& start, KyGePoint3d& end) const
{
  // Refused before either output is written, so the caller's points keep their values.
  if (index < 0 || index >= segmentCount())
    return Kymo::eInvalidIndex;
  start = mStarts[index];
  end = mEnds[index];
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageHatch::addToExtents(KyDbExtents&) const
{
  // Other kinds with nothing to add return eOk; this one returns an error status and leaves the
  // extents alone. A caller that stops at the first failure has to expect it.
  return Kymo::eInvalidInput;
}

Kymo::ErrorStatus QorStorageHatch::scaleBy(const QorScaleInfo& scale)
{
  if (auto es = beginScale(scale); es != Kymo::eOk)
    return es;
  // Both ends take the same factors, or the segments would change direction at random.
  scalePoints(mStarts, scale.scale);
  scalePoints(mEnds, scale.scale);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageHatch::copyFrom(const KyRxObject* other)
{
  if (auto es = QorGraphicsStorage::copyFrom(other); es != Kymo::eOk)
    return es;
  const auto* source = QorStorageHatch::cast(other);
  mStarts = source->mStarts;
  mEnds = source->mEnds;
  mFlags = source->mFlags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageHatch::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = qdfOutKind(filer); es != Kymo::eOk)
    return es;
  // The binary form files the two lists whole, one after the other, with the flags last;
  // qdfInFields depends on this order.
  qdfOutPoints(filer, mStarts);
  qdfOutPoints(filer, mEnds);
  filer->writeUInt16(mFlags);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorStorageHatch::qdfInFields(KyDbQdfFiler* filer)
{
  if (auto es = qdfInKind(filer); es != Kymo::eOk)
    return es;
  std::vector<KyGePoint3d> starts, ends;
  std::uint16_t flags = 0;
  // The three results are not tested one by one, because the filer's status is checked after the
  // last read and before anything is stored.
  qdfInPoints(filer, starts);
  qdfInPoints(filer, ends);
  filer->readUInt16(&flags);
  if (filer->filerStatus() != Kymo::eOk)
    return filer->filerStatus();
  // Segment i joins start i to end i: lists of two lengths are damage.
  if (starts.size() != ends.size())
    return qorQdfFail(filer, Kymo::eInvalidInput, "hatch lines with unpaired ends");
  mStarts = std::move(starts);
  mEnds = std::move(ends);
  mFlags = flags;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorStorageHatch::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = dxfOutKind(filer, "QorStorageHatch"); es != Kymo::eOk)
    return es;
  // Unlike the binary form, DXF interleaves the ends: two segments give groups 70, 10, 11, 10, 11.
  filer->writeInt16(kHatchFlagsGroup, static_cast<std::int16_t>(mFlags));
  for (std::size_t i = 0; i < mStarts.size(); ++i) {
    filer->writePoint3d(kPointGroup, mStarts[i]);
    filer->writePoint3d(kSegmentEndGroup, mEnds[i]);
  }
  return filer->filerStatus();
}

Kymo::ErrorStatus QorStorageHatch::dxfInFields(KyDbDxfFiler* filer)
{
  if (auto es = dxfInKind(filer, "QorStorageHatch"); es != Kymo::eOk)
    return es;
  // Records written before hatch lines went to DXF hold no groups here.
  std::vector<KyGePoint3d> starts, ends;
  std::uint16_t flags = 0;
  bool paired = true;
  // The list lengths tell what may come next: equal lengths allow a start, one start more allows
  // an end. Groups 10, 10 fail at the second, when the lengths are 1 and 0. An out-of-turn point
  // is still taken, so that reading goes on to the end of the record and the damage is reported
  // afterwards. A last start without its end shows up only as unequal lengths.
  auto es = dxfInGroupsToNext(filer, [&](const KyDbDxfItem& item) {
    if (item.code == kHatchFlagsGroup)
      flags = static_cast<std::uint16_t>(item.asInt());
    else if (item.code == kPointGroup && starts.size() == ends.size())
      starts.push_back(item.asPoint());
    else if (item.code == kSegmentEndGroup && starts.size() == ends.size() + 1)
      ends.push_back(item.asPoint());
    else if (item.code == kPointGroup || item.code == kSegmentEndGroup)
      paired = false;
    else
      return false;
    return true;
  });
  if (es != Kymo::eOk)
    return es;
  // Each start is followed by its end: anything else is damage.
  if (!paired || starts.size() != ends.size())
    return Kymo::eInvalidDxfCode;
  mStarts = std::move(starts);
  mEnds = std::move(ends);
  mFlags = flags;
  return Kymo::eOk;
}

#undef QOR_STORAGE_KIND
