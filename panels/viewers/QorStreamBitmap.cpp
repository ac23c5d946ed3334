// QorStreamBitmap.cpp - projecting, clipping and rasterising the lines of
// the wireframe picture, and aiming its camera.
#include "QorStreamBitmap.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "KyAfxWnd.h"
#include "KyDbHatch.h"
#include "KyEdUi.h"
#include "KyRxClass.h"
#include "QorClassInfoRecord.h"
#include "QorDbGeo.h"
#include "QorDispComp.h"
#include "QorGeProfile.h"
#include "QorGeRing.h"
#include "QorGeSegment2d.h"
#include "QorHostView.h"
#include "QorPanelsApp.h"
#include "QorPvkManipulator.h"
#include "QorPvkPart.h"
#include "QorPvkToolkit.h"

// Draws a drawing into a picture in two ways, both aimed like the host's current view.
// QorStreamBitmap projects lines through its own camera and rasterises them: begin paints the
// background and aims the camera, the lines follow, and flush ends the work on the device.
// QorStreamBitmapFilled collects geometry in a toolkit part instead: prepareView empties the part
// and makes the view, the primitives fill it, and render draws it. There, fills() decides whether
// closed shapes become faces or outlines. Hatches are rebuilt from a profile's rings, holes
// included.
KYRX_DEFINE_MEMBERS(QorStreamBitmap, QorStreamKymo, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamBitmap; })
QOR_CLASS_INFO(QorStreamBitmap, QorStreamKymo, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorStreamBitmapFilled, QorStreamPVK, kQorRxProxyFlags,
                    []() -> KyRxObject* { return new QorStreamBitmapFilled; })
QOR_CLASS_INFO(QorStreamBitmapFilled, QorStreamPVK, gQorPanelsModule, -1, -1);

namespace {

/// A pixel coordinate of a clip point; false for one that is not finite.
bool toPixel(const QorGsPoint4d& p, const QorGsCamera& camera, int& x, int& y)
{
  // The division by w turns a clip point into a flat one, so callers must have ruled out w = 0.
  const double px = p.x / p.w * camera.viewportScale().x + camera.viewportOffset().x;
  const double py = p.y / p.w * camera.viewportScale().y + camera.viewportOffset().y;
  // Converting an infinity or a value that is not a number to int is undefined, so such points are
  // turned away first.
  if (!std::isfinite(px) || !std::isfinite(py))
    return false;
  // Rows count from the top.
  x = static_cast<int>(std::trunc(px));
  // In a picture 100 high, py = 0.5 gives row 99 and py = 99.2 gives row 0.
  y = camera.viewport().height - static_cast<int>(std::trunc(py)) - 1;
  return true;
}

/// The point of an object's plane a pattern laid in its own coordinates
/// starts from: the plane's point nearest to this one.
const KyGePoint3d kPatternAnchor(50000, -50000, 150);

/// From the profile's coordinates into those of a pattern laid in the
/// object's own: origin on the object's plane nearest the anchor, axes the
/// object's. Objects that keep no axes of their own take their coordinate
/// system's.
KyGeMatrix3d objectPatternFrame(const KyDbEntity& entity)
{
  // The entity's coordinate system gives the starting values and stays in use for the return
  // value, even when the axes are replaced below.
  KyGeMatrix3d ecs;
  entity.getEcs(ecs);
  KyGePoint3d location;
  KyGeVector3d x, y, z;
  ecs.getCoordSystem(location, x, y, z);
  if (const QorDbGeo* geo = QorDbGeo::cast(&entity)) {
    location = geo->location();
    x = geo->xAxis();
    y = geo->yAxis();
  }
  const KyGeVector3d normal = x.crossProduct(y).normal();
  // Drops the anchor squarely onto the object's plane. For a plane through 0 with normal z the
  // distance is 150 and the origin (50000, -50000, 0). Moving an object within its plane therefore
  // leaves the pattern's origin where it was.
  const KyGePoint3d origin =
      kPatternAnchor - normal * (kPatternAnchor - location).dotProduct(normal);
  const KyGeMatrix3d system = KyGeMatrix3d().setCoordSystem(origin, x.normal(), y.normal(), normal);
  // Read from the right: out of the profile's coordinates into the world, then from the world into
  // the pattern's frame.
  return system.inverse() * ecs;
}

/// The ring as a closed loop of the hatch, its points moved by the matrix.
void appendRing(KyDbHatch& hatch, const QorGeRing& ring, const KyGeMatrix3d& matrix)
{
  std::vector<KyGePoint2d> points;
  std::vector<double> bulges;
  for (int s = 0; s < ring.numSegments(); ++s) {
    const QorGeSegment2d& segment = *ring.segmentAt(s);
    KyGePoint3d p(segment.startPoint().x, segment.startPoint().y, 0.0);
    p.transformBy(matrix);
    points.emplace_back(p.x, p.y);
    // A bulge belongs to the segment that starts at the point beside it, so the two lists must
    // grow together.
    bulges.push_back(segment.isArc() ? segment.bulge() : 0.0);
  }
  // Two points are enough, since two arcs can close a ring.
  if (points.size() < 2)
    return;
  // The loop is closed by repeating its start, with a bulge to match: four segments give five
  // points and five bulges.
  points.push_back(points.front());
  bulges.push_back(bulges.front());
  hatch.appendLoop(KyDbHatch::kDefault, points, bulges);
}

/// Whether the hole lies within another of the holes: it belongs to that one.
bool insideAnotherHole(const QorGeRing* hole, const std::vector<const QorGeRing*>& holes)
{
  return std::any_of(holes.begin(), holes.end(), [hole](const QorGeRing* other) {
    return other != hole && hole->isInsideRing(*other);
  });
}

} // namespace

QorStreamBitmap::QorStreamBitmap() = default;

QorStreamBitmap::QorStreamBitmap(KyDbDatabase* database, int width, int height)
    : QorStreamKymo(database), mDevice(std::make_unique<QorBitmapDevice>(width, height)),
      mCamera(std::make_unique<QorGsCamera>())
{
  // The picture is made of lines, so the stream starts out in wireframe.
  pushShadeMode(kQorDrawWireframe);
}

QorStreamBitmap::~QorStreamBitmap() = default;

std::unique_ptr<QorBitmapDevice> QorStreamBitmap::setDevice(std::unique_ptr<QorBitmapDevice> device)
{
  // After the swap the parameter holds the old device, which goes back to the caller as its owner.
  // A null device is allowed: the drawing methods then do nothing.
  std::swap(device, mDevice);
  return device;
}

void QorStreamBitmap::flush()
{
  if (mDevice)
    mDevice->flush();
}

void QorStreamBitmap::begin()
{
  if (!mDevice || !mCamera)
    return;
  mDevice->fillRect(QorColor::fromRgb(kyedGetModelBackgroundRGB()),
                    QorRectangle(0, 0, mDevice->width(), mDevice->height()));
  // The viewport comes before the camera is aimed, because setCameraFromView fits the host's field
  // into it.
  mCamera->storeViewport(0, 0, mDevice->width(), mDevice->height());
  // The status is not looked at: when the host's view can't be had, the camera keeps the aim it
  // had.
  if (database())
    setCameraFromView(database(), false);
  // Comes last so that the matrix linePrimitive uses follows from all the settings above.
  mCamera->update();
}

Kymo::ErrorStatus QorStreamBitmap::setCameraFromView(KyDbDatabase* database, bool keepScreenScale)
{
  if (!database || !mCamera)
    return Kymo::eInvalidInput;
  const std::optional<QorHostView> host = qorHostView(*database);
  // Tested before the first setter, so a failure leaves the camera untouched.
  if (!host || host->direction.lengthSqrd() == 0.0)
    return Kymo::eNullObjectId;
  QorGsCamera& camera = *mCamera;
  camera.setPerspective(host->perspective());
  camera.setFrontClip(host->frontClipping());
  camera.setBackClip(host->backClipping());
  camera.setFrontClipAtEye(host->frontClipAtEye());
  camera.setFrontZ(host->frontClip);
  camera.setBackZ(host->backClip);
  camera.setTarget(host->target);
  camera.setDirection(host->direction);
  camera.setUpVector(host->upVector());
  // In perspective the camera looks at its target, so the host's centre is used for parallel views
  // alone.
  camera.setCenter(host->perspective() ? host->target : host->centre);
  const QorRectangle& viewport = camera.viewport();
  // The smaller ratio shows the whole host field. A viewport of 800 by 600 and a host field of 40
  // by 20 give min(20, 30) = 20, and so a field of 40 by 30. The caller has to update the camera
  // afterwards.
  const double k = keepScreenScale
                       ? host->pixelsPerUnit
                       : std::min(viewport.width / host->width, viewport.height / host->height);
  const double fieldWidth = viewport.width / k, fieldHeight = viewport.height / k;
  camera.setLensLength(keepScreenScale ? qorLensValue(host->lens, host->width, host->height)
                                       : qorLensValue(host->lens, fieldWidth, fieldHeight));
  camera.setFieldWidth(fieldWidth);
  camera.setFieldHeight(fieldHeight);
  camera.setPixelsPerUnit(k, k);
  return Kymo::eOk;
}

void QorStreamBitmap::addExtents(const QorGeExtents3d& extents)
{
  // Extents that hold nothing have no corners worth adding and would spoil the box.
  if (!extents.isValid())
    return;
  mExtents.addPoint(extents.minPoint());
  mExtents.addPoint(extents.maxPoint());
}

Kymo::ErrorStatus QorStreamBitmap::zoomExtents()
{
  if (!mExtents.isValid())
    return Kymo::eInvalidInput;
  const KyGePoint3d& low = mExtents.minPoint();
  const KyGePoint3d& high = mExtents.maxPoint();
  const KyGePoint3d centre = low + (high - low) / 2;
  // The margin of 3 is in pixels and is shared by both sides, as the box is centred.
  return fit(centre, high.x - low.x, high.y - low.y, high.z - low.z, 3);
}

Kymo::ErrorStatus QorStreamBitmap::fit(const KyGePoint3d& center, double width, double height,
                                       double depth, int margin)
{
  // A box without width or height gives no scale to divide by; the camera is kept and this counts
  // as success.
  if (!mCamera || width == 0.0 || height == 0.0)
    return Kymo::eOk;
  QorGsCamera& camera = *mCamera;
  const double vw = camera.viewport().width, vh = camera.viewport().height;
  if (camera.isPerspective()) {
    camera.setTarget(center);
    camera.setCenter(center);
    // The distance at which the box fills the field, by similar triangles. A width of 97 with a
    // margin of 3 at 1 pixel per unit, a field of 50 and a lens of 60 give 100 / 50 * 60 = 120.
    const double ex =
        (width + margin / camera.pixelsPerUnitX()) / camera.fieldWidth() * camera.lensLength();
    const double ey =
        (height + margin / camera.pixelsPerUnitY()) / camera.fieldHeight() * camera.lensLength();
    // The length of the direction is the distance of the eye. The larger of the two distances fits
    // both sides, and half the depth is added so that the near face of the box fits as well.
    camera.setDirection(camera.direction().normal() * (depth / 2 + std::max(ex, ey)));
  } else {
    // Tries the width first and falls back on the height. A box of 100 by 100 in 203 by 103 pixels
    // with a margin of 3 gives 2; 200 is more than the 100 pixels there are, so the scale becomes
    // 1.
    double s = (vw - margin) / width;
    bool fits = true;
    if (height * s > vh - margin) {
      s = (vh - margin) / height;
      fits = vw - margin >= width * s;
    }
    // A margin as wide as the picture leaves no scale at all.
    if (!fits || !(s > 0.0)) {
      AfxMessageBox("Error while computing extents!");
      return Kymo::eInvalidInput;
    }
    camera.setCenter(center);
    camera.setPixelsPerUnit(s, s);
    // The field is the whole viewport at the new scale, margin included, so it stays in step with
    // the pixels per unit.
    camera.setFieldWidth(vw / s);
    camera.setFieldHeight(vh / s);
  }
  camera.update();
  return Kymo::eOk;
}

void QorStreamBitmap::linePrimitive(const KyGePoint3d& from, const KyGePoint3d& to)
{
  if (!mDevice || !mCamera)
    return;
  const QorColor color = QorColor::fromRgb(kyedGetRGB(currentColorIndex()));
  QorGsPoint4d p0 = QorGsMatrix::transformPoint(mCamera->matrix(), from);
  QorGsPoint4d p1 = QorGsMatrix::transformPoint(mCamera->matrix(), to);
  // A perspective view is clipped in front even when the host has no front clipping: points at or
  // behind the eye have no usable w to divide by.
  const bool nearOn = mCamera->isPerspective() || mCamera->isFrontClipping();
  // A nonzero answer drops the line. The test of w protects the divisions in toPixel.
  if (QorGsClip::clipSegment(p0, p1, nearOn, mCamera->isBackClipping()) != 0 || p0.w == 0.0 ||
      p1.w == 0.0)
    return;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  // Both ends must have a pixel, or no part of the line is drawn.
  if (toPixel(p0, *mCamera, x0, y0) && toPixel(p1, *mCamera, x1, y1))
    mDevice->drawLine(color, x0, y0, x1, y1);
}

QorStreamBitmapFilled::QorStreamBitmapFilled() = default;

QorStreamBitmapFilled::QorStreamBitmapFilled(KyDbDatabase* database, int width, int height)
    : QorStreamPVK(database), mDevice(new PVK_Device(width, height)), mPart(new QorPvkPart)
{
  const unsigned long rgb = kyedGetModelBackgroundRGB();
  // Red is taken from bits 16 to 23, green from the next byte down and blue from the lowest; the
  // casts cut off the rest. 0x204060 becomes 32, 64, 96.
  setBackgroundColor(std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb));
  // Sends the geometry this stream makes to the part that render draws.
  setOwnerPart(mPart);
  pushShadeMode(kQorDrawWireframe);
}

QorStreamBitmapFilled::~QorStreamBitmapFilled()
{
  // The view goes first, as it was made on the device and shows the part.
  if (mView)
    mView->release();
  if (mPart)
    mPart->release();
  if (mDevice)
    mDevice->release();
}

void QorStreamBitmapFilled::setBackgroundColor(std::uint8_t red, std::uint8_t green,
                                               std::uint8_t blue)
{
  mBackground = {red, green, blue};
}

void QorStreamBitmapFilled::prepareView()
{
  if (!mPart)
    return;
  if (mView)
    mView->release();
  // Empties the part of the previous picture, so this has to run before the drawing is streamed,
  // not after.
  mPart->clearGeometries();
  mView = QorPvkToolkit::createView(mDevice);
  // A null device gives no view either, so the lines below can use the device without a test of
  // their own.
  if (!mView)
    return;
  QorPvkToolkit::attachPart(mPart, mView);
  mView->setBackground(mBackground);
  // The window needs its size before the camera is aimed: setFromHostView leaves field and scale
  // alone in a window without one.
  mView->setViewport(0, 0, mDevice->width(), mDevice->height());
  if (database())
    QorPvkManipulator(mView).setFromHostView(database(), false);
}

void QorStreamBitmapFilled::render()
{
  if (!mPart || !mDevice)
    return;
  // The geometry is brought up to date before the device draws it.
  mPart->updateGeometries();
  mDevice->update();
}

void QorStreamBitmapFilled::polylinePrimitive(const KyGePoint3d* points, std::uint32_t count,
                                              bool closed, int kind, const KyGeVector3d* normal)
{
  // A closed circle, ellipse or area becomes a face when filling. Open curves and other kinds of
  // points stay lines, whatever the mode.
  if (fills() && closed &&
      (kind == kQorPointsCircArc || kind == kQorPointsEllipArc || kind == kQorPointsArea)) {
    oneFaceShell(points, count);
    return;
  }
  // Calls QorStreamKymo by name and so passes over the direct base QorStreamPVK.
  QorStreamKymo::polylinePrimitive(points, count, closed, kind, normal);
}

void QorStreamBitmapFilled::polygonPrimitive(const KyGePoint3d* points,
                                             const std::uint8_t* visibility, std::uint32_t count)
{
  // Drawn as outlines, a polygon keeps its invisible edges out.
  if (fills())
    oneFaceShell(points, count, visibility);
  else
    QorStreamKymo::polygonPrimitive(points, visibility, count);
}

void QorStreamBitmapFilled::shellPrimitive(std::uint32_t vertexCount, const KyGePoint3d* points,
                                           std::uint32_t faceListSize, const std::int32_t* faceList,
                                           const KyGiEdgeData* edgeData,
                                           const KyGiFaceData* faceData,
                                           const KyGiVertexData* vertexData)
{
  // The mode picks the base class: the toolkit stream takes the shell whole, while QorStreamKymo
  // handles it for the outline picture.
  if (fills())
    QorStreamPVK::shellPrimitive(vertexCount, points, faceListSize, faceList, edgeData, faceData,
                                 vertexData);
  else
    QorStreamKymo::shellPrimitive(vertexCount, points, faceListSize, faceList, edgeData, faceData,
                                  vertexData);
}

void QorStreamBitmapFilled::meshPrimitive(std::uint32_t rows, std::uint32_t columns,
                                          const KyGePoint3d* points, const KyGiEdgeData* edgeData,
                                          const KyGiFaceData* faceData,
                                          const KyGiVertexData* vertexData)
{
  // Chosen by the same rule as for shells.
  if (fills())
    QorStreamPVK::meshPrimitive(rows, columns, points, edgeData, faceData, vertexData);
  else
    QorStreamKymo::meshPrimitive(rows, columns, points, edgeData, faceData, vertexData);
}

void QorStreamBitmapFilled::hatchProfileInEcs(const KyDbEntity& entity,
                                              const QorDispCompHatch* component,
                                              const QorGeProfile& profile)
{
  if (!component)
    return;
  // Orientation 0 lays the pattern in the object's own frame. Otherwise the matrix is the identity
  // and the loops keep the profile's coordinates.
  const KyGeMatrix3d toHatch =
      component->orientation() == 0 ? objectPatternFrame(entity) : KyGeMatrix3d();
  const QorDbGeo* geo = QorDbGeo::cast(&entity);
  // An entity that is no QorDbGeo has no rotation to hand on, so 0 stands in.
  const double rotation = geo ? geo->rotation() : 0.0;
  std::vector<const QorGeRing*> outers, holes;
  // The turning sense tells the two apart: clockwise rings are holes, the others outer boundaries.
  for (int r = 0; r < profile.numRings(); ++r)
    (profile.ringAt(r)->isClockwise() ? holes : outers).push_back(profile.ringAt(r));
  for (const QorGeRing* outer : outers) {
    KyDbHatch hatch;
    component->applyToHatch(hatch, rotation, 0.0);
    // The loops are flat points in the pattern's plane, so the hatch lies at height 0 with z as
    // its normal.
    hatch.setNormal(KyGeVector3d::kZAxis);
    hatch.setElevation(0.0);
    hatch.setAssociative(false);
    hatch.setHatchStyle(KyDbHatch::kNormal);
    appendRing(hatch, *outer, toHatch);
    // From the last hole to the first: each is used by one outer ring only.
    for (std::size_t h = holes.size(); h-- > 0;)
      if (holes[h]->isInsideRing(*outer) && !insideAnotherHole(holes[h], holes)) {
        appendRing(hatch, *holes[h], toHatch);
        // Erasing moves just the holes behind this one, which have been visited, so the indices
        // still to come stay valid.
        holes.erase(holes.begin() + std::ptrdiff_t(h));
      }
    // A ring with fewer than two segments adds no loop, and a hatch without loops is not drawn.
    // The inverse matrix brings the finished pattern back into the profile's coordinates.
    if (hatch.numLoops() > 0)
      drawEvaluatedHatch(hatch, toHatch.inverse());
  }
}
