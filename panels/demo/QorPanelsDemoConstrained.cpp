// QorPanelsDemoConstrained.cpp - PANELDEMO Constrained: an object whose
// eleven grips are each held by one kind of grip constraint, taken through
// the grip manager as the grips of any family object are. The object keeps
// where its grips went in the drawing file and draws the guides its grips
// keep to.
#include "QorPanelsDemoConstrained.h"

#include <memory>
#include <vector>

#include "KyDbDxfFiler.h"
#include "KyDbQdfFiler.h"
#include "KyEdSysVar.h"
#include "KyGeMatrix3d.h"
#include "KyGiDrawable.h"
#include "KyGiEntityDraw.h"
#include "KyGiGeometry.h"
#include "QorClassInfoRecord.h"
#include "QorDbAccessUtils.h"
#include "QorDbObject.h"
#include "QorFilingConvention.h"
#include "QorGeCompCurve2d.h"
#include "QorGripConstraints.h"
#include "QorGripManager.h"
#include "QorGripTypedConstraints.h"
#include "QorPanelsDemoGrips.h"
#include "QorPanelsDemoText.h"
#include "QorResourceManager.h"
#include "QorSpaces.h"
#include "QorUiPrBase.h"
#include "QorUiPrompt.h"

KYRX_DEFINE_MEMBERS_DXF(
    QorDbDemoConstrained, QorDbGeo, 25, 0, 893,
    []() -> KyRxObject* { return new QorDbDemoConstrained; }, "QOR_DEMO_CONSTRAINED",
    "QorPanelsDemo")
QOR_CLASS_INFO(QorDbDemoConstrained, QorDbGeo, gQorPanelsDemoModule, -1, -1);

namespace {

enum ConstrainedText : unsigned {
  kConstrainedLocation = 60,
  kConstrainedPlaced = 61,
  kConstrainedNotPlaced = 62,
  kConstrainedGripLine = 63,
  kConstrainedKindWords = 64, // one word a kind, in grip order
};

// The rows, in the object's own coordinates: each kind's grip starts on
// its guide, the ray's at the ray's origin.
constexpr double kRayRow = 20, kSegmentRow = 30, kPathRow = 60, kValuesRow = 80, kArcRow = 125;
constexpr double kSegmentLength = 10, kCircleRadius = 5;
const KyGePoint3d kCircleCentre(5, 45, 0);
const KyGePoint3d kPolarCentre(0, 95, 0);
const KyGePoint3d kPivot(0, 110, 0);
/// The arc's ends and its top, where its grip starts.
const KyGePoint3d kArcStart(0, kArcRow, 0), kArcTop(5, kArcRow + 5, 0), kArcEnd(10, kArcRow, 0);
const KyGePoint3d kRadialCentre(0, 140, 0);
const KyGeVector3d kLineDirection(1, 1, 0);
/// The distances the by-values grip may stand at from its ray's origin; a
/// negative one is taken as its length.
const std::vector<double> kAllowedDistances = {-2, 3, 6};
const std::vector<KyGePoint2d> kPathPoints = {{0, kPathRow}, {10, kPathRow}, {10, kPathRow + 10}};

constexpr KyGePoint3d kStartPoints[kQorDemoGripCount] = {
    {0, 0, 0},   {0, 10, 0},          {0, kRayRow, 0},    {5, kSegmentRow, 0},
    {10, 45, 0}, {5, kPathRow, 0},    {6, kValuesRow, 0}, {4, 98, 0},
    {5, 110, 0}, {5, kArcRow + 5, 0}, {4, 143, 0}};
/// The grips the first version of the object kept; the later ones start
/// at their places when such a record is read.
constexpr std::size_t kFirstVersionGrips = 8;

KyGeMatrix3d rowsToDrawing(const QorDbDemoConstrained& demo)
{
  KyGeMatrix3d ecs;
  demo.getEcs(ecs);
  return ecs;
}

/// Polar about its centre: the grip keeps the bearing it had when the drag
/// began and goes nearer or farther with the cursor.
class QorDemoPolarConstraint : public QorGripConstrainToPlaneLineCircle {
public:
  using QorGripConstrainToPlaneLineCircle::QorGripConstrainToPlaneLineCircle;
  int onBeginDrag() override
  {
    QorGripConstrainToPlaneLineCircle::onBeginDrag();
    // A grip on the centre has no bearing: it moves in the plane instead.
    setPart(kDirection, KyGeVector3d());
    return 0;
  }
};

QorRefPtr<QorGripConstraint> constraintFor(const QorDbDemoConstrained& demo, int index,
                                           QorGrip* grip)
{
  const KyGeVector3d x = demo.fromRows(KyGeVector3d::kXAxis);
  const KyGeVector3d z = demo.fromRows(KyGeVector3d::kZAxis);
  switch (QorDemoGripKind(index)) {
  case QorDemoGripKind::kPlane:
    return std::make_shared<QorGripConstrainToPlane>(grip, x);
  case QorDemoGripKind::kLine:
    return std::make_shared<QorGripConstrainToLine>(grip, demo.fromRows(kLineDirection));
  case QorDemoGripKind::kRay:
    return std::make_shared<QorGripConstrainToLineRay>(grip, demo.fromRows(0, kRayRow), x);
  case QorDemoGripKind::kSegment:
    return std::make_shared<QorGripConstrainToLineSegment>(
        grip, demo.fromRows(0, kSegmentRow), demo.fromRows(kSegmentLength, kSegmentRow));
  case QorDemoGripKind::kCircle:
    return std::make_shared<QorGripConstrainToCircle>(
        grip, demo.fromRows(kCircleCentre.x, kCircleCentre.y), z);
  case QorDemoGripKind::kPath: {
    QorGeCompCurve2d path;
    path.addPoints(kPathPoints);
    return std::make_shared<QorGripConstrainToPolyline>(grip, path, rowsToDrawing(demo), false,
                                                        false);
  }
  case QorDemoGripKind::kByValues:
    return std::make_shared<QorGripConstrainToLineRayByValues>(grip, demo.fromRows(0, kValuesRow),
                                                               x, z, kAllowedDistances);
  case QorDemoGripKind::kPolar:
    return std::make_shared<QorDemoPolarConstraint>(
        grip, demo.fromRows(kPolarCentre.x, kPolarCentre.y), z);
  case QorDemoGripKind::kPivot:
    return std::make_shared<QorGripConstrainLinearCurvesToPlane>(grip, z,
                                                                 demo.fromRows(kPivot.x, kPivot.y));
  case QorDemoGripKind::kArc:
    return std::make_shared<QorGripConstrainToCircleSegment>(
        grip, demo.fromRows(kArcStart.x, kArcStart.y), demo.fromRows(kArcTop.x, kArcTop.y),
        demo.fromRows(kArcEnd.x, kArcEnd.y));
  case QorDemoGripKind::kRadial:
    return std::make_shared<QorGripConstrainToRadialRay>(
        grip, demo.fromRows(kRadialCentre.x, kRadialCentre.y), x, z);
  }
  return nullptr;
}

/// The glyph of a kind's grip: round on a circle or about a centre, an
/// arrow on the rays, a square elsewhere.
int glyphKindFor(int index)
{
  switch (QorDemoGripKind(index)) {
  case QorDemoGripKind::kCircle:
  case QorDemoGripKind::kPolar:
  case QorDemoGripKind::kPivot:
  case QorDemoGripKind::kArc:
  case QorDemoGripKind::kRadial:
    return 2;
  case QorDemoGripKind::kRay:
  case QorDemoGripKind::kByValues:
    return 12;
  default:
    return 0;
  }
}

/// The constraint a kind's grip keeps to.
void constrain(const QorDbDemoConstrained& demo, int index, QorGrip& grip)
{
  grip.setConstraint(constraintFor(demo, index, &grip));
}

/// The guide of each grip: the plane's trace and the line through their
/// grips, the ray, the segment, the circle, the path, the allowed
/// distances' ticks, the polar grip's bearing from its centre, the pivoted
/// grip's radius, the arc and the radial grip's reference ray.
bool drawConstrained(const KyDbEntity& entity, KyGiWorldDraw& draw)
{
  const auto* demo = QorDbDemoConstrained::cast(&entity);
  if (!demo)
    return true;
  KyGiWorldGeometry& geometry = draw.geometry();
  const QorDbDemoConstrained::Points& grips = demo->gripPoints();
  auto grip = [&](QorDemoGripKind kind) { return grips[std::size_t(kind)]; };
  const KyGeVector3d y = demo->fromRows(KyGeVector3d::kYAxis) * 3;
  qorDemoLine(geometry, grip(QorDemoGripKind::kPlane) - y, grip(QorDemoGripKind::kPlane) + y);
  const KyGeVector3d along = demo->fromRows(kLineDirection.normal()) * 4;
  qorDemoLine(geometry, grip(QorDemoGripKind::kLine) - along, grip(QorDemoGripKind::kLine) + along);
  qorDemoLine(geometry, demo->fromRows(0, kRayRow), demo->fromRows(15, kRayRow));
  qorDemoLine(geometry, demo->fromRows(0, kSegmentRow),
              demo->fromRows(kSegmentLength, kSegmentRow));
  geometry.circle(demo->fromRows(kCircleCentre.x, kCircleCentre.y), kCircleRadius,
                  demo->fromRows(KyGeVector3d::kZAxis));
  std::vector<KyGePoint3d> path;
  for (const KyGePoint2d& point : kPathPoints)
    path.push_back(demo->fromRows(point.x, point.y));
  geometry.polyline(std::uint32_t(path.size()), path.data());
  qorDemoLine(geometry, demo->fromRows(0, kValuesRow), demo->fromRows(8, kValuesRow));
  for (const double distance : kAllowedDistances) {
    const double at = distance < 0 ? -distance : distance;
    qorDemoLine(geometry, demo->fromRows(at, kValuesRow - 0.5),
                demo->fromRows(at, kValuesRow + 0.5));
  }
  qorDemoLine(geometry, demo->fromRows(kPolarCentre.x, kPolarCentre.y),
              grip(QorDemoGripKind::kPolar));
  qorDemoLine(geometry, demo->fromRows(kPivot.x, kPivot.y), grip(QorDemoGripKind::kPivot));
  const KyGePoint3d arc[3] = {demo->fromRows(kArcStart.x, kArcStart.y),
                              demo->fromRows(kArcTop.x, kArcTop.y),
                              demo->fromRows(kArcEnd.x, kArcEnd.y)};
  geometry.circularArc(arc[0], arc[1], arc[2]);
  qorDemoLine(geometry, demo->fromRows(kRadialCentre.x, kRadialCentre.y),
              demo->fromRows(kRadialCentre.x + 8, kRadialCentre.y));
  return true;
}

constexpr int kGripGroup = 10;

} // namespace

QorDbDemoConstrained::QorDbDemoConstrained()
{
  for (int index = 0; index < kQorDemoGripCount; ++index)
    mGrips[std::size_t(index)] = kStartPoints[index];
}

KyGePoint3d QorDbDemoConstrained::fromRows(double x, double y) const
{
  return KyGePoint3d(x, y, 0).transformBy(rowsToDrawing(*this));
}

KyGeVector3d QorDbDemoConstrained::fromRows(const KyGeVector3d& direction) const
{
  return KyGeVector3d(direction).transformBy(rowsToDrawing(*this));
}

Kymo::ErrorStatus QorDbDemoConstrained::placeAt(const KyGePoint3d& location)
{
  if (auto es = setLocation(location); es != Kymo::eOk)
    return es;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mGrips = startPoints();
  return Kymo::eOk;
}

QorDbDemoConstrained::Points QorDbDemoConstrained::startPoints() const
{
  Points points{};
  for (int index = 0; index < kQorDemoGripCount; ++index)
    points[std::size_t(index)] = fromRows(kStartPoints[index].x, kStartPoints[index].y);
  return points;
}

Kymo::ErrorStatus QorDbDemoConstrained::moveGrip(int index, const KyGeVector3d& offset)
{
  if (index < 0 || index >= kQorDemoGripCount)
    return Kymo::eInvalidIndex;
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  mGrips[std::size_t(index)] += offset;
  return recordGraphicsModified(true);
}

Kymo::ErrorStatus QorDbDemoConstrained::transformBy(const KyGeMatrix3d& matrix)
{
  if (auto es = assertWriteEnabled(); es != Kymo::eOk)
    return es;
  if (auto es = QorDbGeo::transformBy(matrix); es != Kymo::eOk)
    return es;
  for (KyGePoint3d& point : mGrips)
    point.transformBy(matrix);
  return Kymo::eOk;
}

void QorDbDemoConstrained::listData() const
{
  const std::string line = qorDemoText(kConstrainedGripLine);
  for (int index = 0; index < kQorDemoGripCount; ++index) {
    const KyGePoint3d& at = mGrips[std::size_t(index)];
    kyutPrintf(line.c_str(), index, qorDemoText(kConstrainedKindWords + index).c_str(), at.x, at.y,
               at.z);
  }
}

Kymo::ErrorStatus QorDbDemoConstrained::qdfOutFields(KyDbQdfFiler* filer) const
{
  if (auto es =
          qorQdfOutVersionLevel(filer, kVersion, [&] { return QorDbGeo::qdfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qorDemoWritePoints(filer, mGrips);
}

Kymo::ErrorStatus QorDbDemoConstrained::qdfInFields(KyDbQdfFiler* filer)
{
  QorQdfInFieldsGuard guard(filer, this, QorDbDemoConstrained::desc());
  std::int16_t version = kVersion;
  if (auto es = qorQdfInVersionLevel(
          filer, kVersion, [&] { return QorDbGeo::qdfInFields(filer); },
          [&](std::int16_t read) {
            version = read;
            setVersion(read);
          });
      es != Kymo::eOk)
    return es;
  // Read whole before any is taken: a record cut short leaves the grips as they were.
  Points read = startPoints();
  if (auto es = qorDemoReadPoints(
          filer, read,
          qorDemoGripsFiledBy(version, kFirstVersionGrips, std::size_t(kQorDemoGripCount)));
      es != Kymo::eOk)
    return qorQdfFail(filer, es);
  mGrips = read;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorDbDemoConstrained::dxfOutFields(KyDbDxfFiler* filer) const
{
  if (auto es = qorDxfOutVersionLevel(filer, "QorDbDemoConstrained", kVersion,
                                      [&] { return QorDbGeo::dxfOutFields(filer); });
      es != Kymo::eOk)
    return es;
  return qorDemoWritePoints(filer, kGripGroup, mGrips);
}

Kymo::ErrorStatus QorDbDemoConstrained::dxfInFields(KyDbDxfFiler* filer)
{
  std::int16_t version = kVersion;
  if (auto es = qorDxfInVersionLevel(
          filer, "QorDbDemoConstrained", kVersion, [&] { return QorDbGeo::dxfInFields(filer); },
          [&](std::int16_t read) {
            version = read;
            setVersion(read);
          });
      es != Kymo::eOk)
    return es;
  Points read = startPoints();
  if (auto es = qorDemoReadPoints(
          filer, kGripGroup, read,
          qorDemoGripsFiledBy(version, kFirstVersionGrips, std::size_t(kQorDemoGripCount)));
      es != Kymo::eOk)
    return es;
  mGrips = read;
  return Kymo::eOk;
}

void qorDemoRegisterConstrained()
{
  if (QorGripManager* grips = qorGripManager())
    grips->registerGripFactory(
        std::make_unique<QorGripFactoryDemo<QorDbDemoConstrained>>(&glyphKindFor, &constrain));
  kygiRegisterEntityDraw(QorDbDemoConstrained::desc(), &drawConstrained);
}

void qorDemoUnregisterConstrained()
{
  kygiRegisterEntityDraw(QorDbDemoConstrained::desc(), nullptr);
}

void qorDemoPlaceConstrained()
{
  const KyDbObjectId id =
      qorDemoPlace<QorDbDemoConstrained>(kConstrainedLocation, kConstrainedNotPlaced);
  if (!id.isNull())
    kyutPrintf(qorDemoText(kConstrainedPlaced).c_str(), id.handle().text().c_str(),
               kQorDemoGripCount);
}
