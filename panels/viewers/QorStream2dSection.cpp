// QorStream2dSection.cpp - the hidden-line stream in the frame of a section's view.
#include "QorStream2dSection.h"

#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorPanelsApp.h"

// Feeds a hidden-line renderer with lines and polygons seen from a section's view. setView has to
// come first: it fixes the matrix and window transform through which toWindow takes each point.
// The primitive overrides then send faces through sendPolygon and edges through sendLine.
KYRX_DEFINE_MEMBERS(QorStream2dSection, QorStreamLumoHlr, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStream2dSection; })
QOR_CLASS_INFO(QorStream2dSection, QorStreamLumoHlr, gQorPanelsModule, -1, -1);

QorStream2dSection::QorStream2dSection(KyDbDatabase* database) : QorStreamLumoHlr(database) {}

void QorStream2dSection::setView(const KyGePoint3d& eye, const KyGePoint3d& target,
                                 const KyGeVector3d& up, double width, double height,
                                 bool perspective, const QorGeExtents3d& extents)
{
  const KyGeVector3d d = (target - eye).normal();
  const KyGeVector3d u = up.normal();
  // The eye must differ from the target and up must not run along the view, or there is no x axis.
  // For a view down, d = (0, 0, -1) and u = (0, 1, 0) give x = (1, 0, 0).
  const KyGeVector3d x = d.crossProduct(u).normal();
  mViewAlign = KyGeMatrix3d::alignCoordSys(eye, x, u, d, KyGePoint3d::kOrigin, KyGeVector3d::kXAxis,
                                           KyGeVector3d::kYAxis, KyGeVector3d::kZAxis);
  QorGeExtents3d aligned = extents;
  // The window is fitted to the extents in the view's frame, so they are moved there before
  // setWindowTransform sees them.
  aligned.transformBy(mViewAlign);
  setCamera(eye, target, up, width, height, perspective);
  setWindowTransform(aligned);
}

LM_Point3f QorStream2dSection::toWindow(const KyGePoint3d& point) const
{
  KyGePoint3d p = point;
  // The order counts: the window transform is made for points already in the view's frame.
  p.transformBy(mViewAlign);
  p.transformBy(windowTransform());
  return {float(p.x), float(p.y), float(p.z)};
}

void QorStream2dSection::sendLine(const LM_Point3f& from, const LM_Point3f& to)
{
  const LM_Point3f ends[2] = {from, to};
  const LM_Polyline_Entry entry = hiddenLineRenderer()->polylineEntry();
  entry.routine(entry.self, rendition(), 2, ends);
}

void QorStream2dSection::sendPolygon(const KyGePoint3d* points, std::uint32_t count)
{
  mWindowPoints.clear();
  // The points go last to first because x, up and d form a left-handed frame, which mirrors a
  // polygon's turning sense. The loop tests before it decrements, so the unsigned index stops
  // after 0.
  for (std::uint32_t i = count; i-- > 0;)
    mWindowPoints.push_back(toWindow(points[i]));
  const LM_Polygon_Entry entry = hiddenLineRenderer()->polygonEntry();
  entry.routine(entry.self, rendition(), int(count), mWindowPoints.data(), nullptr);
}

void QorStream2dSection::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  if (beginPrimitive())
    sendLine(toWindow(from), toWindow(to));
}

void QorStream2dSection::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count,
                                           bool closed, int kind, const KyGeVector3d* normal)
{
  if (!points || count == 0)
    return;
  // An area is sent as a face in addition to its outline, which the base class draws below.
  if (kind == kQorPointsArea && beginPrimitive())
    sendPolygon(points, count);
  QorStreamKymo::polylinePrimitive(points, count, closed, kind, normal);
}

void QorStream2dSection::polygonPrimitive(const KyGePoint3d* points, const std::uint8_t* visibility,
                                          std::uint32_t count)
{
  if (!points || count == 0 || !beginPrimitive())
    return;
  sendPolygon(points, count);
  // Within a body the face is sent without edge lines of its own.
  if (inBody())
    return;
  // Entry i of the visibility belongs to the edge from point i to the next; null shows them all.
  // The modulo closes the polygon: with 4 points, edge 3 runs back to point 0.
  for (std::uint32_t i = 0; i < count; ++i)
    if (!visibility || visibility[i] != 0)
      sendLine(toWindow(points[i]), toWindow(points[(i + 1) % count]));
}
