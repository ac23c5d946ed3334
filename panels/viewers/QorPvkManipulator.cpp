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
#include "QorHostView.h"

namespace {

// Carries camera settings between a toolkit view and the host's current view, in both directions.
// On the way in, setFromHostView checks that there is a usable host view, takeHostView copies it
// into the camera and takeHostViewSize then works out the field, lens and pixel scale for the
// window. On the way out, applyToHostView builds a view description from the same camera, with
// twistAngle expressing its up vector as an angle. The converters at the top change the type of a
// point or vector and leave its coordinates alone. The static coordinate and host queries need no
// camera.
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

PVK_Point pvkFromHostPoint(const KyGePoint3d& p)
{
  return {p.x, p.y, p.z};
}

PVK_Vector pvkFromHostVector(const KyGeVector3d& v)
{
  return {v.x, v.y, v.z};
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
  // A zero direction leaves no axis to build a frame on, so the view is left before any change has
  // begun.
  if (!cam || d.length() == 0.0)
    return;
  const PVK_Vector up = defaultUpVector(d);
  PVK_View* v = view();
  v->beginChange();
  // The frame's axes are right, up and towards the eye. Up (0, 1, 0) and d (0, 0, 1) give (1, 0,
  // 0) for right, so the order of the cross product matters: swapped, the picture would be
  // mirrored.
  v->setFrame(cam->centre, up.cross(d), up, d);
  v->endChange();
}

PVK_Vector QorPvkManipulator::defaultUpVector(const PVK_Vector& direction)
{
  return pvkFromHostVector(qorDefaultUpVector(pvkToHostVector(direction)));
}

// The turn from the default up to this up, both brought into the plane
// across the direction, signed by which way it turns about the direction. A
// negative angle is brought into [0, 2 pi) by a whole turn, and an up
// opposite the default is half a turn: both must reach the host's view
// unchanged, or the view comes back turned.
double QorPvkManipulator::twistAngle(const PVK_Vector& up, const PVK_Vector& direction)
{
  const PVK_Vector d = direction.unit();
  // Crossing with d drops whatever part of an up vector lies along the direction, so an up that is
  // not square to the view still gives the right angle.
  const PVK_Vector a = defaultUpVector(d).cross(d);
  const PVK_Vector b = up.unit().cross(d);
  const PVK_Vector s = a.cross(b);
  // The sign is the reverse of the turn about d, because a view twisted by t has its up turned by
  // -t. An up a quarter turn counterclockwise about d gives m = -1 and a dot product of 0, so
  // atan2 answers -pi/2 and the result is 3 pi/2.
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
  // Written as a negated comparison, the height test also turns away a value that is not a number.
  // With a view size of 10 and a screen of 1600 by 800 the width is 20.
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
  // The variable is read in user coordinates and has to be turned into the world before it can be
  // compared with a camera direction.
  return ucsToWorldVector(pvkFromHost(direction.x, direction.y, direction.z));
}

namespace {

// The host's lens lengths are millimetres of a frame of this diagonal.
constexpr double kPvkLensFrameDiagonal = 42.0;

} // namespace

void QorPvkManipulator::setFromHostView(KyDbDatabase* database, bool keepHostScale)
{
  if (!database || !camera())
    return;
  const std::optional<QorHostView> host = qorHostView(*database);
  // A host view without a direction is refused here, before takeHostView starts to write, so the
  // camera is never left half changed.
  if (host && pvkFromHostVector(host->direction).unit().length() > 0.0)
    takeHostView(*host, keepHostScale);
}

void QorPvkManipulator::takeHostView(const QorHostView& host, bool keepHostScale)
{
  PVK_Camera* cam = camera();
  view()->beginChange();
  // Set before the centre, which is chosen by this flag further down.
  cam->perspective = host.perspective();
  cam->frontClipping = host.frontClipping();
  cam->backClipping = host.backClipping();
  cam->frontClipAtEye = host.frontClipAtEye();
  cam->frontClip = host.frontClip;
  cam->backClip = host.backClip;
  cam->target = pvkFromHostPoint(host.target);
  cam->direction = pvkFromHostVector(host.direction).unit();
  cam->up = pvkFromHostVector(host.upVector());
  // A perspective view looks at its target.
  cam->centre = pvkFromHostPoint(cam->perspective ? host.target : host.centre);
  takeHostViewSize(host, keepHostScale);
  view()->endChange();
}

// The field and pixel scale: the host's pixels per unit, or the host's
// field fitted into the window; a window or field of no size keeps them.
void QorPvkManipulator::takeHostViewSize(const QorHostView& host, bool keepHostScale)
{
  const double wPx = view()->windowWidth(), hPx = view()->windowHeight();
  // These tests keep the divisions below away from zero sizes; the aim already taken from the host
  // stays in force.
  if (!(wPx > 0.0 && hPx > 0.0 && host.width > 0.0 && host.height > 0.0))
    return;
  // The smaller ratio is the one at which both sides fit. A host field of 20 by 20 in a window of
  // 800 by 400 gives min(40, 20) = 20 pixels per unit, and so a field of 40 by 20.
  const double k =
      keepHostScale ? host.pixelsPerUnit : std::min(wPx / host.width, hPx / host.height);
  PVK_Camera* cam = camera();
  cam->lens = keepHostScale ? qorLensValue(host.lens, host.width, host.height)
                            : qorLensValue(host.lens, wPx / k, hPx / k);
  cam->fieldWidth = wPx / k;
  cam->fieldHeight = hPx / k;
  cam->setPixelScale(k, k);
}

void QorPvkManipulator::applyToHostView()
{
  const PVK_Camera* cam = camera();
  KyGePoint2d screen;
  double viewSize = 0.0;
  // A camera implies a view, since camera() goes through view(), so the window height can be read
  // once cam has been tested.
  if (!cam || view()->windowHeight() == 0 || qorGetSysVarPoint2d("screensize", &screen) != 0 ||
      qorGetSysVarReal("viewsize", &viewSize) != 0 || !(screen.y > 0.0) || !(viewSize > 0.0))
    return;
  // The last flag is stored the other way round: the host's bit says the front clip is not at the
  // eye.
  const int mode = (cam->perspective ? KyDbAbstractViewTableRecord::kPerspective : 0) |
                   (cam->frontClipping ? KyDbAbstractViewTableRecord::kFrontClip : 0) |
                   (cam->backClipping ? KyDbAbstractViewTableRecord::kBackClip : 0) |
                   (cam->frontClipAtEye ? 0 : KyDbAbstractViewTableRecord::kFrontClipNotAtEye);
  // The centre in the view's display frame: x across the screen, y up.
  const PVK_Vector d = cam->direction.unit();
  const PVK_Vector x = cam->up.cross(d).unit();
  const PVK_Vector offset = cam->centre - cam->target;
  // The offset from the target is measured along the screen axes. d.cross(x) is the part of up
  // square to d, so y is right even for a leaning up. A perspective view looks at its target,
  // hence no offset.
  const double centre[3] = {cam->perspective ? 0.0 : offset.dot(x),
                            cam->perspective ? 0.0 : offset.dot(d.cross(x)), 0.0};
  const double target[3] = {cam->target.x, cam->target.y, cam->target.z};
  const double direction[3] = {cam->direction.x, cam->direction.y, cam->direction.z};
  // Keeps the size of a unit in pixels: a field 100 high in a window of 400 pixels becomes 200 on
  // a screen of 800.
  const double height = cam->fieldHeight * screen.y / view()->windowHeight();
  const double aspect = screen.x / screen.y;
  // The divisor is the diagonal of the view the host shows now. With a 4:3 screen and a view size
  // of 30 it is 5/3 * 30 = 50, so a camera lens of 50 becomes 42.
  const double lens = kPvkLensFrameDiagonal * cam->lens / (std::hypot(aspect, 1.0) * viewSize);
  const KyResBufPtr description(kyutBuildList(
      RTDXF0, "VIEW", 71, mode, 43, cam->frontClip, 44, cam->backClip, 12, target, 11, direction,
      50, twistAngle(cam->up, cam->direction), 10, centre, 40, height, 41, 0.0, 42, lens, 0));
  kyedSetCurrentView(description.get());
}
