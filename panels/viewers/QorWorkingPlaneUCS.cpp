// QorWorkingPlaneUCS.cpp - the working plane set through the host's UCS.
#include "QorWorkingPlaneUCS.h"

#include <algorithm>
#include <vector>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyEdInput.h"
#include "KyEdSysVar.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorGrip.h"

namespace {

/// The drawings (by serial) that hold an active plane of this kind.
std::vector<std::uint32_t>& drawingsWithActivePlane()
{
  // One list for the whole process, built on first use and handed out by reference, so that
  // activate and restore edit the same entries whichever plane object they run on.
  static std::vector<std::uint32_t> drawings;
  return drawings;
}

std::uint32_t workingPlaneDrawingSerial()
{
  const KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  // 0 stands for "no working drawing"; activate returns early on it, so 0 never gets into the
  // list.
  return database ? database->serial() : 0;
}

Kymo::ErrorStatus workingPlaneUcsStatus(int hostAnswer)
{
  // Any answer but the normal one, a cancel included, becomes eInvalidInput; callers can't tell
  // the causes apart.
  return hostAnswer == kKyEdNormal ? Kymo::eOk : Kymo::eInvalidInput;
}

} // namespace

QorWorkingPlaneUCS::QorWorkingPlaneUCS(const KyGePoint3d& origin, const KyGeVector3d& xAxis,
                                       const KyGeVector3d& yAxis)
    : QorWorkingPlane(KyGePlane(origin, xAxis, yAxis))
{
}

QorWorkingPlaneUCS::~QorWorkingPlaneUCS()
{
  // Has to happen in this destructor: once it has finished, virtual calls no longer reach this
  // class's viewport handling.
  restore();
}

std::unique_ptr<QorWorkingPlaneUCS> QorWorkingPlaneUCS::createForGrip(const QorGrip* grip,
                                                                      const KyGeVector3d& direction)
{
  if (!grip || !grip->hasGripPoint())
    return nullptr;
  KyGeVector3d x = grip->xAxis();
  const KyGeVector3d& y = grip->yAxis();
  // Negating one axis flips the normal, since (-x) × y = -(x × y). With x = (1,0,0), y = (0,1,0)
  // and direction (0,0,1) the product is 1, so x becomes (-1,0,0) and the normal (0,0,-1). A
  // direction lying in the plane gives 0 and leaves the axes alone.
  if (direction.dotProduct(x.crossProduct(y)) > 0.0)
    x = -x;
  return std::make_unique<QorWorkingPlaneUCS>(grip->gripPoint(), x, y);
}

Kymo::ErrorStatus QorWorkingPlaneUCS::getCurrentPlane(KyGePlane& plane)
{
  if (!QorCoreServices::editorServices())
    return Kymo::eNullObjectPointer;
  // Remembered for restoreCurrentPlane, which needs it to find the viewport this UCS belongs to; a
  // read must therefore come before a restore.
  mReadViewport = kyedGetCurrentViewportNumber();
  KyGeMatrix3d ucs;
  if (auto es = workingPlaneUcsStatus(kyedGetCurrentUCS(ucs)); es != Kymo::eOk)
    return es;
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  ucs.getCoordSystem(origin, x, y, z);
  // Only the Z direction is compared, not the origin or the turn about Z. For a normal of (0,0,1),
  // a UCS with Z = (0,0,-1) matches in parallel mode but not in codirectional mode.
  const KyGeVector3d normal = this->plane().normal();
  const bool matches =
      mMatchMode == kCodirectional ? z.isCodirectionalTo(normal) : z.isParallelTo(normal);
  plane = matches ? this->plane() : KyGePlane(origin, x, y);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorWorkingPlaneUCS::setCurrentPlane(const KyGePlane& plane)
{
  KyGePoint3d origin;
  KyGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  KyGeMatrix3d ucs;
  // Z is computed from u and v rather than passed in, so the frame is right-handed and its Z
  // follows the plane's own axes.
  ucs.setCoordSystem(origin, u, v, u.crossProduct(v));
  return workingPlaneUcsStatus(kyedSetCurrentUCS(ucs));
}

Kymo::ErrorStatus QorWorkingPlaneUCS::restoreCurrentPlane(const KyGePlane& plane)
{
  if (!QorCoreServices::editorServices())
    return Kymo::eNullObjectPointer;
  const int current = kyedGetCurrentViewportNumber();
  if (current == mReadViewport)
    return setCurrentPlane(plane);
  if (auto es = workingPlaneUcsStatus(kyedSetCurrentViewportNumber(mReadViewport)); es != Kymo::eOk)
    return es;
  // The viewport is switched back even when setting the UCS failed, so the user isn't left in
  // another one. The first failure is the one reported.
  const Kymo::ErrorStatus put = setCurrentPlane(plane);
  const Kymo::ErrorStatus back = workingPlaneUcsStatus(kyedSetCurrentViewportNumber(current));
  return put != Kymo::eOk ? put : back;
}

Kymo::ErrorStatus QorWorkingPlaneUCS::activate()
{
  const std::uint32_t drawing = workingPlaneDrawingSerial();
  auto& drawings = drawingsWithActivePlane();
  if (!drawing || std::find(drawings.begin(), drawings.end(), drawing) != drawings.end())
    return Kymo::eOk;
  // The drawing is marked only if the base call really turned the plane active; an eOk that
  // changed nothing must not block later planes.
  const bool wasActive = isActive();
  const Kymo::ErrorStatus es = QorWorkingPlane::activate();
  if (es == Kymo::eOk && isActive() != wasActive) {
    drawings.push_back(drawing);
    mActiveIn = drawing;
  }
  return es;
}

Kymo::ErrorStatus QorWorkingPlaneUCS::restore()
{
  // Makes a second call harmless, such as an explicit restore followed by the destructor.
  if (!isActive())
    return Kymo::eOk;
  // The drawing the plane went active in, not whichever is working now:
  // otherwise that drawing would stay marked and refuse every later plane.
  auto& drawings = drawingsWithActivePlane();
  drawings.erase(std::remove(drawings.begin(), drawings.end(), mActiveIn), drawings.end());
  mActiveIn = 0;
  return QorWorkingPlane::restore();
}
