// QorHostView.cpp - reading the host's view variables and viewport records.
#include "QorHostView.h"

#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyGePoint2d.h"
#include "QorCoordSystems.h"
#include "QorEdVars.h"

namespace {

// The host's lens lengths are millimetres of a frame of this diagonal.
constexpr double kLensFrameDiagonal = 42.0;

std::optional<QorHostView> hostViewOfVariables()
{
  QorHostView host;
  KyGePoint3d target, centre, direction;
  KyGePoint2d screen;
  // A single variable that can't be read gives up the whole view, so no half-filled one gets out.
  // The negated comparisons also turn away NaN, and the heights are divisors below.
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
  // These three variables are given in the user coordinate system. The direction is converted as a
  // vector, so the system's origin does not shift it.
  host.target = qorUcsToWorldPoint(target);
  host.centre = qorUcsToWorldPoint(centre);
  host.direction = qorUcsToWorldVector(direction.asVector());
  // A screen 1200 by 800 pixels with a view height of 400 gives 2 pixels per unit and a width of
  // 600; the width has no variable of its own here.
  host.pixelsPerUnit = screen.y / host.height;
  host.width = host.height * screen.x / screen.y;
  return host;
}

std::optional<QorHostView> hostViewOfRecord(const KyDbDatabase& database)
{
  KyDbObjectId id;
  {
    // The inner scope closes the table before the record is opened; only the id is carried out.
    KyDbOpenGuard<KyDbViewportTable> viewports(database.viewportTableId(), KyDbOpenMode::eForRead);
    if (!viewports || viewports->getAt("*Active", id) != Kymo::eOk)
      return std::nullopt;
  }
  KyDbOpenGuard<KyDbViewportTableRecord> record(id, KyDbOpenMode::eForRead);
  if (!record)
    return std::nullopt;
  QorHostView host;
  host.mode = record->viewMode();
  host.frontClip = record->frontClipDistance();
  host.backClip = record->backClipDistance();
  host.target = record->target();
  host.direction = record->viewDirection();
  host.twist = record->viewTwist();
  host.centre = record->centerInWorld();
  host.height = record->height();
  host.width = record->width();
  host.lens = record->lensLength();
  // The record's height is what the host's screen shows from top to bottom.
  KyGePoint2d screen;
  // Even for a drawing that is not the working one, the pixel height comes from the host's current
  // screen.
  if (qorGetSysVarPoint2d("screensize", &screen) != 0 || !(screen.y > 0.0))
    return std::nullopt;
  host.pixelsPerUnit = screen.y / host.height;
  return host;
}

} // namespace

bool QorHostView::perspective() const
{
  return (mode & KyDbAbstractViewTableRecord::kPerspective) != 0;
}

bool QorHostView::frontClipping() const
{
  return (mode & KyDbAbstractViewTableRecord::kFrontClip) != 0;
}

bool QorHostView::backClipping() const
{
  return (mode & KyDbAbstractViewTableRecord::kBackClip) != 0;
}

bool QorHostView::frontClipAtEye() const
{
  // The bit says "not at eye", so the test is reversed: a mode of 0 gives true.
  return (mode & KyDbAbstractViewTableRecord::kFrontClipNotAtEye) == 0;
}

KyGeVector3d QorHostView::upVector() const
{
  const KyGeVector3d d = direction.normal();
  const KyGeVector3d up = qorDefaultUpVector(d);
  // Turns up about d by minus the twist in radians; up is perpendicular to d, so two terms are
  // enough. With d (0,0,1), up (0,1,0) and a twist of pi/2 the result is (1,0,0).
  return up * std::cos(-twist) + d.crossProduct(up) * std::sin(-twist);
}

std::optional<QorHostView> qorHostView(const KyDbDatabase& database)
{
  // Compared by address: only the working database itself is described by the host's variables.
  return &database == hostApplicationServices()->workingDatabase() ? hostViewOfVariables()
                                                                   : hostViewOfRecord(database);
}

KyGeVector3d qorDefaultUpVector(const KyGeVector3d& direction)
{
  const KyGeVector3d d = direction.normal();
  return d.crossProduct(d.perpVector().normal()).normal();
}

double qorLensValue(double lensLength, double width, double height)
{
  // A field of 400 by 300 has a diagonal of 500, so a lens of 42 gives 500 and one of 84 gives
  // 1000. The height must not be zero.
  return std::hypot(width / height, 1.0) * height * lensLength / kLensFrameDiagonal;
}
