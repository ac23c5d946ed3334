// QorPvkManipulator.cpp - the toolkit camera's direction, up and twist.
#include "QorPvkManipulator.h"

#include <cmath>
#include <numbers>

#include "KyGePoint2d.h"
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
