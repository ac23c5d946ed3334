// QorPvkManipulator.cpp - the toolkit camera's direction, up and twist.
#include "QorPvkManipulator.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyGePoint2d.h"
#include "KyResBuf.h"
#include "QorCoordSystems.h"
#include "QorEdVars.h"

namespace {

KyGePoint3d pvkToHostPoint(const PVK_Point& p)
{
  return {p.x, p.y, p.z};
}

KyGeVector3d pvkToHostVector(const PVK_Vector& v)
{
  return {v.x, v.y, v.z};
}

PVK_Vector pvkFromHost(double x, double y, double z)
{
  return {x, y, z};
}

} // namespace

bool QorPvkManipulator::isPerspective() const
{
  const PVK_Camera* cam = camera();
  return cam && cam->perspective;
}

void QorPvkManipulator::setPerspective(bool on)
{
  if (PVK_Camera* cam = camera())
    cam->perspective = on;
}

double QorPvkManipulator::lensLength() const
{
  const PVK_Camera* cam = camera();
  return cam ? cam->lens : 0.0;
}

void QorPvkManipulator::setLensLength(double lens)
{
  if (PVK_Camera* cam = camera())
    cam->lens = lens;
}

KyGeVector3d QorPvkManipulator::viewDirection() const
{
  const PVK_Camera* cam = camera();
  return cam ? KyGeVector3d(cam->direction.x, cam->direction.y, cam->direction.z) : KyGeVector3d();
}

void QorPvkManipulator::setViewDirection(const PVK_Vector& direction)
{
  PVK_Camera* cam = camera();
  const PVK_Vector d = direction.unit();
  if (!cam || d.length() == 0.0)
    return;
  const PVK_Vector up = defaultUpVector(d);
  PVK_View* v = view();
  v->beginChange();
  v->setFrame(cam->centre, up.cross(d), up, d);
  v->endChange();
}

PVK_Vector QorPvkManipulator::defaultUpVector(const PVK_Vector& direction)
{
  const PVK_Vector d = direction.unit();
  const KyGeVector3d ortho = KyGeVector3d(d.x, d.y, d.z).perpVector();
  return d.cross(PVK_Vector{ortho.x, ortho.y, ortho.z}.unit()).unit();
}

// The turn from the default up to this up, both brought into the plane
// across the direction, signed by which way it turns about the direction. A
// negative angle is brought into [0, 2 pi) by a whole turn, and an up
// opposite the default is half a turn: both must reach the host's view
// unchanged, or the view comes back turned.
double QorPvkManipulator::twistAngle(const PVK_Vector& up, const PVK_Vector& direction)
{
  const PVK_Vector d = direction.unit();
  const PVK_Vector a = defaultUpVector(d).cross(d);
  const PVK_Vector b = up.unit().cross(d);
  const PVK_Vector s = a.cross(b);
  const double m = s.dot(d) >= 0.0 ? -s.length() : s.length();
  const double twist = std::atan2(m, a.dot(b));
  // Adding 0 turns a negative zero into 0.
  return (twist < 0.0 ? twist + 2 * std::numbers::pi : twist) + 0.0;
}

PVK_Point QorPvkManipulator::ucsToWorldPoint(const PVK_Point& point)
{
  const KyGePoint3d p = qorUcsToWorldPoint(pvkToHostPoint(point));
  return pvkFromHost(p.x, p.y, p.z);
}

PVK_Point QorPvkManipulator::worldToUcsPoint(const PVK_Point& point)
{
  const KyGePoint3d p = qorWorldToUcsPoint(pvkToHostPoint(point));
  return pvkFromHost(p.x, p.y, p.z);
}

PVK_Vector QorPvkManipulator::ucsToWorldVector(const PVK_Vector& vector)
{
  const KyGeVector3d v = qorUcsToWorldVector(pvkToHostVector(vector));
  return pvkFromHost(v.x, v.y, v.z);
}

PVK_Vector QorPvkManipulator::worldToUcsVector(const PVK_Vector& vector)
{
  const KyGeVector3d v = qorWorldToUcsVector(pvkToHostVector(vector));
  return pvkFromHost(v.x, v.y, v.z);
}

double QorPvkManipulator::hostViewSize()
{
  double size = 0.0;
  return qorGetSysVarReal("viewsize", &size) == 0 ? size : 0.0;
}

double QorPvkManipulator::hostViewWidth()
{
  double size = 0.0;
  KyGePoint2d screen;
  if (qorGetSysVarReal("viewsize", &size) != 0 || qorGetSysVarPoint2d("screensize", &screen) != 0 ||
      !(screen.y > 0.0))
    return 0.0;
  return size * screen.x / screen.y;
}

PVK_Vector QorPvkManipulator::hostViewDirection()
{
  KyGePoint3d direction;
  if (qorGetSysVarPoint3d("viewdir", &direction) != 0)
    return {};
  return ucsToWorldVector(pvkFromHost(direction.x, direction.y, direction.z));
}

/// The host's view as a toolkit camera takes it, in world coordinates: its
/// mode bits, clip distances, frame, size in units and pixels per unit.
struct QorPvkHostView {
  int mode = 0;
  double frontClip = 0.0, backClip = 0.0, twist = 0.0, lens = 50.0;
  PVK_Point target, centre;
  PVK_Vector direction{0, 0, 1};
  double width = 1.0, height = 1.0, pixelsPerUnit = 1.0;
};

namespace {

// The host's lens lengths are millimetres of a frame of this diagonal.
constexpr double kPvkLensFrameDiagonal = 42.0;

PVK_Point pvkFromHostPoint(const KyGePoint3d& p)
{
  return {p.x, p.y, p.z};
}

/// The working drawing's view from the host's view variables; none when one can't be read.
std::optional<QorPvkHostView> pvkHostViewOfVariables()
{
  QorPvkHostView host;
  KyGePoint3d target, centre, direction;
  KyGePoint2d screen;
  if (qorGetSysVarInt("viewmode", &host.mode) != 0 ||
      qorGetSysVarReal("frontz", &host.frontClip) != 0 ||
      qorGetSysVarReal("backz", &host.backClip) != 0 ||
      qorGetSysVarPoint3d("target", &target) != 0 || qorGetSysVarPoint3d("viewctr", &centre) != 0 ||
      qorGetSysVarPoint3d("viewdir", &direction) != 0 ||
      qorGetSysVarReal("viewtwist", &host.twist) != 0 ||
      qorGetSysVarPoint2d("screensize", &screen) != 0 ||
      qorGetSysVarReal("viewsize", &host.height) != 0 ||
      qorGetSysVarReal("lenslength", &host.lens) != 0 || !(screen.y > 0.0) || !(host.height > 0.0))
    return std::nullopt;
  host.target = pvkFromHostPoint(qorUcsToWorldPoint(target));
  host.centre = pvkFromHostPoint(qorUcsToWorldPoint(centre));
  const KyGeVector3d world = qorUcsToWorldVector(direction.asVector());
  host.direction = {world.x, world.y, world.z};
  host.pixelsPerUnit = screen.y / host.height;
  host.width = host.height * screen.x / screen.y;
  return host;
}

/// A drawing's view from its viewport record "*Active"; none without one.
std::optional<QorPvkHostView> pvkHostViewOfRecord(const KyDbDatabase& database)
{
  KyDbObjectId id;
  {
    KyDbOpenGuard<KyDbViewportTable> viewports(database.viewportTableId(), KyDbOpenMode::eForRead);
    if (!viewports || viewports->getAt("*Active", id) != Kymo::eOk)
      return std::nullopt;
  }
  KyDbOpenGuard<KyDbViewportTableRecord> record(id, KyDbOpenMode::eForRead);
  if (!record)
    return std::nullopt;
  QorPvkHostView host;
  host.mode = record->viewMode();
  host.frontClip = record->frontClipDistance();
  host.backClip = record->backClipDistance();
  host.target = pvkFromHostPoint(record->target());
  const KyGeVector3d& direction = record->viewDirection();
  host.direction = {direction.x, direction.y, direction.z};
  host.twist = record->viewTwist();
  host.centre = pvkFromHostPoint(record->centerInWorld());
  host.height = record->height();
  host.width = record->width();
  host.lens = record->lensLength();
  // The record's height is what the host's screen shows from top to bottom.
  KyGePoint2d screen;
  if (qorGetSysVarPoint2d("screensize", &screen) != 0 || !(screen.y > 0.0))
    return std::nullopt;
  host.pixelsPerUnit = screen.y / host.height;
  return host;
}

/// The up of a view along the direction twisted by `twist`.
PVK_Vector pvkTwistedUpVector(const PVK_Vector& direction, double twist)
{
  const PVK_Vector up = QorPvkManipulator::defaultUpVector(direction);
  return up * std::cos(-twist) + direction.cross(up) * std::sin(-twist);
}

/// The lens value of a field: the lens length times the field's diagonal over the frame's.
double pvkLensValue(double lensLength, double width, double height)
{
  return std::hypot(width / height, 1.0) * height * lensLength / kPvkLensFrameDiagonal;
}

} // namespace

void QorPvkManipulator::setFromHostView(KyDbDatabase* database, bool keepHostScale)
{
  if (!database || !camera())
    return;
  const std::optional<QorPvkHostView> host =
      database == hostApplicationServices()->workingDatabase() ? pvkHostViewOfVariables()
                                                               : pvkHostViewOfRecord(*database);
  if (host && host->direction.unit().length() > 0.0)
    takeHostView(*host, keepHostScale);
}

void QorPvkManipulator::takeHostView(const QorPvkHostView& host, bool keepHostScale)
{
  PVK_Camera* cam = camera();
  const PVK_Vector d = host.direction.unit();
  view()->beginChange();
  cam->perspective = (host.mode & KyDbAbstractViewTableRecord::kPerspective) != 0;
  cam->frontClipping = (host.mode & KyDbAbstractViewTableRecord::kFrontClip) != 0;
  cam->backClipping = (host.mode & KyDbAbstractViewTableRecord::kBackClip) != 0;
  cam->frontClipAtEye = (host.mode & KyDbAbstractViewTableRecord::kFrontClipNotAtEye) == 0;
  cam->frontClip = host.frontClip;
  cam->backClip = host.backClip;
  cam->target = host.target;
  cam->direction = d;
  cam->up = pvkTwistedUpVector(d, host.twist);
  // A perspective view looks at its target.
  cam->centre = cam->perspective ? host.target : host.centre;
  takeHostViewSize(host, keepHostScale);
  view()->endChange();
}

// The field and pixel scale: the host's pixels per unit, or the host's
// field fitted into the window; a window or field of no size keeps them.
void QorPvkManipulator::takeHostViewSize(const QorPvkHostView& host, bool keepHostScale)
{
  const double wPx = view()->windowWidth(), hPx = view()->windowHeight();
  if (!(wPx > 0.0 && hPx > 0.0 && host.width > 0.0 && host.height > 0.0))
    return;
  const double k =
      keepHostScale ? host.pixelsPerUnit : std::min(wPx / host.width, hPx / host.height);
  PVK_Camera* cam = camera();
  cam->lens = keepHostScale ? pvkLensValue(host.lens, host.width, host.height)
                            : pvkLensValue(host.lens, wPx / k, hPx / k);
  cam->fieldWidth = wPx / k;
  cam->fieldHeight = hPx / k;
  cam->setPixelScale(k, k);
}

void QorPvkManipulator::applyToHostView()
{
  const PVK_Camera* cam = camera();
  KyGePoint2d screen;
  double viewSize = 0.0;
  if (!cam || view()->windowHeight() == 0 || qorGetSysVarPoint2d("screensize", &screen) != 0 ||
      qorGetSysVarReal("viewsize", &viewSize) != 0 || !(screen.y > 0.0) || !(viewSize > 0.0))
    return;
  const int mode = (cam->perspective ? KyDbAbstractViewTableRecord::kPerspective : 0) |
                   (cam->frontClipping ? KyDbAbstractViewTableRecord::kFrontClip : 0) |
                   (cam->backClipping ? KyDbAbstractViewTableRecord::kBackClip : 0) |
                   (cam->frontClipAtEye ? 0 : KyDbAbstractViewTableRecord::kFrontClipNotAtEye);
  // The centre in the view's display frame: x across the screen, y up.
  const PVK_Vector d = cam->direction.unit();
  const PVK_Vector x = cam->up.cross(d).unit();
  const PVK_Vector offset = cam->centre - cam->target;
  const double centre[3] = {cam->perspective ? 0.0 : offset.dot(x),
                            cam->perspective ? 0.0 : offset.dot(d.cross(x)), 0.0};
  const double target[3] = {cam->target.x, cam->target.y, cam->target.z};
  const double direction[3] = {cam->direction.x, cam->direction.y, cam->direction.z};
  const double height = cam->fieldHeight * screen.y / view()->windowHeight();
  const double aspect = screen.x / screen.y;
  const double lens = kPvkLensFrameDiagonal * cam->lens / (std::hypot(aspect, 1.0) * viewSize);
  const KyResBufPtr description(kyutBuildList(
      RTDXF0, "VIEW", 71, mode, 43, cam->frontClip, 44, cam->backClip, 12, target, 11, direction,
      50, twistAngle(cam->up, cam->direction), 10, centre, 40, height, 41, 0.0, 42, lens, 0));
  kyedSetCurrentView(description.get());
}
