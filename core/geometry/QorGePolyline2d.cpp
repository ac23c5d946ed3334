// QorGePolyline2d.cpp - head and tail cuts, trims and filing of polylines.
#include "QorGePolyline2d.h"

#include <cmath>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "QorClassInfoRecord.h"
#include "QorCoreApp.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorGeCurveEdit.h"

// Cuts a polyline at a parameter, point, distance or crossing with another curve, and files it.
// The head and tail cuts first turn their position into a segment index and a parameter on that
// segment, then go through getHeadToParam or getTailFromParam to the inherited getSubCurve, which
// builds a separate curve. The trims and removeEndSegment change this object instead and ask for
// write access before they do. Filing lets the base class go first and adds only a version number,
// so reading has to follow the same order.
KYRX_DEFINE_MEMBERS(QorGePolyline2d, QorGeCompCurve2d, QorGeCompCurve2d::kCurrentVersion,
                    []() -> KyRxObject* { return new QorGePolyline2d; })
QOR_CLASS_INFO(QorGePolyline2d, QorGeCompCurve2d, gQorCoreModule, -1, -1);

namespace {

// Measured in a segment's own parameter, not as a length; it decides whether a crossing sits on a
// segment's end.
constexpr double kPolylineParamTol = 1e-8;

/// Where a segment meets the curve: the smaller (first) or larger parameter.
bool crossingParam(const QorGeSegment2d& segment, const KyGeCurve2d& curve, bool smaller,
                   double& param)
{
  int count = 0;
  KyGePoint2d p1, p2;
  if (!segment.intersectWith(curve, count, p1, p2) || count == 0)
    return false;
  param = segment.paramOf(p1);
  // p2 counts only when two points were reported. Crossings at 0.2 and 0.7 give 0.2 for smaller
  // and 0.7 otherwise.
  if (count > 1)
    param = smaller ? std::min(param, segment.paramOf(p2)) : std::max(param, segment.paramOf(p2));
  return true;
}

} // namespace

std::unique_ptr<QorGeCompCurve2d> QorGePolyline2d::createEmpty() const
{
  return std::make_unique<QorGePolyline2d>();
}

// The index is not checked, so callers rule out an empty polyline first.
double QorGePolyline2d::lowerOf(int index) const
{
  double lower = 0.0, upper = 0.0;
  segmentAt(index)->getParamRange(lower, upper);
  return lower;
}

double QorGePolyline2d::upperOf(int index) const
{
  double lower = 0.0, upper = 0.0;
  segmentAt(index)->getParamRange(lower, upper);
  return upper;
}

std::unique_ptr<QorGeCompCurve2d> QorGePolyline2d::getHeadToParam(int index, double param) const
{
  if (numSegments() == 0)
    return nullptr;
  return getSubCurve(0, lowerOf(0), index, param);
}

std::unique_ptr<QorGeCompCurve2d> QorGePolyline2d::getHeadToPoint(const KyGePoint2d& point) const
{
  int index = -1;
  double param = 0.0;
  if (!getParamAtPoint(point, index, param, false))
    return nullptr;
  return getHeadToParam(index, param);
}

std::unique_ptr<QorGeCompCurve2d> QorGePolyline2d::getHeadToDistance(double distance) const
{
  int index = -1;
  double param = 0.0;
  // A head of no length is refused, so a distance within the point tolerance of zero gives null.
  if (distance < 0.0 || std::abs(distance) <= KyGeContext::gTol.equalPoint() ||
      !getParamAtDistance(distance, index, param, false))
    return nullptr;
  return getHeadToParam(index, param);
}

std::unique_ptr<QorGeCompCurve2d> QorGePolyline2d::getHeadToCrossing(const KyGeCurve2d& curve) const
{
  if (numSegments() == 0)
    return nullptr;
  KyGePoint2d point;
  // Preset to the far end: if findCrossing leaves these values alone, the head runs the whole
  // length.
  int index = numSegments() - 1;
  double param = upperOf(index);
  findCrossing(curve, point, index, param, true);
  return getHeadToParam(index, param);
}

std::unique_ptr<QorGeCompCurve2d> QorGePolyline2d::getTailFromParam(int index, double param) const
{
  if (numSegments() == 0)
    return nullptr;
  const int last = numSegments() - 1;
  return getSubCurve(index, param, last, upperOf(last));
}

std::unique_ptr<QorGeCompCurve2d> QorGePolyline2d::getTailFromDistance(double distance) const
{
  int index = -1;
  double param = 0.0;
  // Distance zero gives null here too, not a copy of the whole polyline.
  if (distance < 0.0 || std::abs(distance) <= KyGeContext::gTol.equalPoint() ||
      !getParamAtDistance(distance, index, param, true))
    return nullptr;
  return getTailFromParam(index, param);
}

std::unique_ptr<QorGeCompCurve2d> QorGePolyline2d::getTailFromPoint(const KyGePoint2d& point) const
{
  int index = -1;
  double param = 0.0;
  if (!getParamAtPoint(point, index, param, true))
    return nullptr;
  return getTailFromParam(index, param);
}

std::unique_ptr<QorGeCompCurve2d>
QorGePolyline2d::getTailFromCrossing(const KyGeCurve2d& curve) const
{
  if (numSegments() == 0)
    return nullptr;
  KyGePoint2d point;
  int index = 0;
  double param = lowerOf(0);
  findCrossing(curve, point, index, param, false);
  return getTailFromParam(index, param);
}

Kymo::ErrorStatus QorGePolyline2d::removeEndSegment(bool atEnd)
{
  // Nothing to remove counts as success, even without write access.
  if (numSegments() == 0)
    return Kymo::eOk;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  return removeSegment(atEnd ? numSegments() - 1 : 0);
}

Kymo::ErrorStatus QorGePolyline2d::trimStartAt(const KyGeCurve2d& curve)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  const int n = numSegments();
  int found = -1;
  double param = 0.0;
  for (int i = 0; i < n && found < 0; ++i) {
    if (!crossingParam(*segmentAt(i), curve, true, param))
      continue;
    // A crossing at the segment's upper end would leave nothing of it, so the search moves on. On
    // a range of 0 to 1, 0.4 is accepted and 1.0 is passed over.
    if (std::abs(param - upperOf(i)) > kPolylineParamTol) {
      found = i;
    } else if (i == n - 1) {
      // No later segment can take over, so the last one is kept: the parameter returns to its
      // lower end and the segment is marked instead.
      param = lowerOf(i);
      segmentAt(i)->setCollapseMark(true);
      found = i;
    }
  }
  if (found < 0)
    return Kymo::eOk;
  // Each removal moves the rest down one place. With found at 2, two removals bring that segment
  // to index 0, where the trim expects it.
  for (int k = 0; k < found; ++k)
    removeSegment(0);
  qorTrimStartAtParam2d(*segmentAt(0)->curve(), param);
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGePolyline2d::trimEndAt(const KyGeCurve2d& curve)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  int found = -1;
  double param = 0.0;
  for (int i = numSegments() - 1; i >= 0 && found < 0; --i) {
    if (!crossingParam(*segmentAt(i), curve, false, param))
      continue;
    // Mirror of trimStartAt: the search runs backwards, and a crossing at a segment's lower end is
    // left to the segment before it.
    if (std::abs(param - lowerOf(i)) > kPolylineParamTol) {
      found = i;
    } else if (i == 0) {
      param = upperOf(i);
      segmentAt(i)->setCollapseMark(true);
      found = i;
    }
  }
  if (found < 0)
    return Kymo::eOk;
  // Removing from the back leaves the lower indices alone, so found still names the same segment
  // afterwards.
  while (numSegments() - 1 > found)
    removeSegment(numSegments() - 1);
  qorTrimEndAtParam2d(*segmentAt(found)->curve(), param);
  setModified();
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGePolyline2d::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es = QorGeCompCurve2d::qdfOutFields(filer); es != Kymo::eOk)
    return es;
  filer->writeInt16(kCurrentVersion);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGePolyline2d::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorGePolyline2d::desc());
  if (auto es = QorGeCompCurve2d::qdfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = 0;
  if (auto es = qorQdfInVersion(filer, kCurrentVersion, version); es != Kymo::eOk)
    return es;
  qorQdfSkipLegacyBoolean(filer, version);
  return filer->filerStatus();
}

Kymo::ErrorStatus QorGePolyline2d::dxfOutFields(KyDbDxfFiler* filer) const
{
  // Tested before the base class writes, so a refused filer receives no partial record.
  if (qorIsDxfFileFiler(filer))
    return Kymo::eNotImplemented;
  if (auto es = QorGeCompCurve2d::dxfOutFields(filer); es != Kymo::eOk)
    return es;
  return qorDxfOutVersion(filer, "QorGePolyline2d", kCurrentVersion);
}

Kymo::ErrorStatus QorGePolyline2d::dxfInFields(KyDbDxfFiler* filer)
{
  if (qorIsDxfFileFiler(filer))
    return qorDxfRefuseFileFiler(filer);
  if (auto es = QorGeCompCurve2d::dxfInFields(filer); es != Kymo::eOk)
    return es;
  std::int16_t version = kCurrentVersion;
  return qorDxfInVersion(filer, "QorGePolyline2d", kCurrentVersion, version);
}
