// QorDimCreateGeometry.cpp - the preview of the dimension creation prompt.
#include "QorDimCreateGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "KyDbCircle.h"
#include "KyDbLine.h"
#include "KyGeContext.h"
#include "KyGeLine3d.h"
#include "KyGePlane.h"
#include "QorDbStructuralMember.h"
#include "QorDimChains.h"
#include "QorGePoints.h"
#include "QorWallOpenings.h"
#include "QorZelmBlips.h"
#include "QorZelmServices.h"

namespace {

// A zero vector has no direction to normalise and comes back as it is, so callers can still
// recognise it with isZeroLength. The argument is a copy, and the caller's vector stays unchanged.
KyGeVector3d normalisedUnlessZero(KyGeVector3d v)
{
  return v.isZeroLength() ? v : v.normalize();
}

// The matrix takes coordinates in the given system to the surrounding ones; its inverse, used
// throughout below, takes points into the system.
KyGeMatrix3d alignedSystem(const KyGePoint3d& origin, const KyGeVector3d& x, const KyGeVector3d& y,
                           const KyGeVector3d& z)
{
  return KyGeMatrix3d::alignCoordSys(KyGePoint3d::kOrigin, KyGeVector3d::kXAxis,
                                     KyGeVector3d::kYAxis, KyGeVector3d::kZAxis, origin, x, y, z);
}

KyGeMatrix3d memberCoordSystem(const QorDbStructuralMember& member)
{
  const KyGeVector3d x = member.xDirection(), n = member.normal();
  // For type 1 the axes change places: with x direction (1, 0, 0) and normal (0, 0, 1) the system
  // gets x (0, 1, 0), y (0, 0, 1) and z (1, 0, 0), so the member's own x direction becomes the z
  // axis. Other types keep x and normal as x and z.
  if (member.memberType() == 1)
    return alignedSystem(member.location(), n.crossProduct(x), n,
                         n.crossProduct(x).crossProduct(n));
  return alignedSystem(member.location(), x, n.crossProduct(x), n);
}

/// From the end towards the start, so that the dimension runs as lines
/// are read back.
KyGeMatrix3d lineCoordSystem(const KyDbLine& line)
{
  KyGeMatrix3d system;
  // With coinciding ends there is no direction to take from them, so the line's own system has to
  // serve.
  if (qorPointsCloserThan(line.startPoint(), line.endPoint(), qorDimEqualPoint())) {
    line.getEcs(system);
    return system;
  }
  // A line from (0, 0) to (4, 0) with normal (0, 0, 1) gets x (-1, 0, 0) and y (0, -1, 0). Both
  // axes turn together, which keeps the system right-handed.
  const KyGeVector3d x = normalisedUnlessZero(line.startPoint() - line.endPoint());
  const KyGeVector3d z = line.normal();
  return alignedSystem(line.startPoint(), x, -x.crossProduct(z), z);
}

/// A mirrored opening is measured as its unmirrored self.
KyGeMatrix3d openingCoordSystem(const KyDbCurve& opening)
{
  KyGeMatrix3d system;
  opening.getEcs(system);
  // A mirrored system has determinant -1 and fails this test; an unmirrored one is returned as it
  // is.
  if (std::abs(system.det() - 1.0) <= 1e-8)
    return system;
  KyGePoint3d origin, start, end;
  KyGeVector3d x, y, z;
  system.inverse().getCoordSystem(origin, x, y, z);
  opening.getStartPoint(start);
  opening.getEndPoint(end);
  const KyGePoint3d mid = start + (end - start) * 0.5;
  KyGeMatrix3d mirror;
  mirror.setToMirroring(KyGeLine3d(mid, mid + y));
  return system.preMultBy(mirror);
}

// Here x runs from start to end, the opposite of lineCoordSystem. Ends closer than the tolerance
// give no direction, and the adapter's own system is used.
KyGeMatrix3d elementCoordSystem(const QorDimElementAdapter& adapter)
{
  const KyGePoint3d s = adapter.start(), e = adapter.end();
  if (qorPointsCloserThan(s, e, qorDimEqualPoint()))
    return adapter.coordinateSystem();
  const KyGeVector3d x = normalisedUnlessZero(e - s);
  const KyGeVector3d z = normalisedUnlessZero(adapter.normal());
  // Walls too get a right-handed system: a mirrored one would turn the
  // dimension so that its chains run across the walls it measures.
  return alignedSystem(s, x, normalisedUnlessZero(-x.crossProduct(z)), z);
}

/// The points of the bounding-box key, else of every key the object has.
std::vector<KyGePoint3d> pickedObjectPoints(const QorDimPickedObject& picked)
{
  const QorZelmServices* services = qorZelmServices();
  KyDbOpenGuard<KyDbObject> opened(picked.object, KyDbOpenMode::eForRead);
  if (!services || !opened)
    return {};
  const KyRxClass* cls = opened->isA();
  // Just the class is needed from the open object. It is closed before the helpers below work from
  // its id, so they do not run while this function holds it open.
  opened.close();
  std::vector<std::string> keys;
  if (services->hasContentsKeys(cls)) {
    const std::string box = services->classKey(cls, int(QorContentsSlot::kBoundingBox));
    keys = box.empty() ? services->classKeys(cls) : std::vector<std::string>{box};
  } else {
    keys = services->otherKeys();
  }
  // Brings the points of an object picked inside a block reference to where the user sees them.
  const KyGeMatrix3d transform = qorDimPathTransform(picked.path);
  std::vector<KyGePoint3d> points;
  for (const std::string& key : keys)
    std::ranges::copy(qorDimPointsOfObject(picked.object, key, transform),
                      std::back_inserter(points));
  return points;
}

// Orders by the local x coordinate, but the points themselves stay in world coordinates, since
// each comparison transforms a copy. Points with equal x keep the order they were added in.
void sortAlong(std::vector<KyGePoint3d>& points, const KyGeMatrix3d& system)
{
  const KyGeMatrix3d toLocal = system.inverse();
  std::ranges::stable_sort(points, {}, [&](const KyGePoint3d& p) {
    KyGePoint3d local = p;
    return local.transformBy(toLocal).x;
  });
}

/// The sector of `point` about `centre` in the local plane, each a quarter
/// turn wide and centred on an axis: 0 +x, 1 +y, 2 -x, 3 -y.
int sectorOf(const KyGePoint3d& point, const KyGePoint3d& centre)
{
  const double angle = std::atan2(point.y - centre.y, point.x - centre.x);
  const double quarter = std::numbers::pi / 2.0;
  // Adding an eighth of a turn centres the sectors on the axes: 50 degrees gives floor(95 / 90) =
  // 1, the +y sector. An angle of -170 degrees gives -2, which the next line wraps to 2, the -x
  // sector.
  const int sector = int(std::floor((angle + quarter / 2.0) / quarter));
  return (sector % 4 + 4) % 4;
}

} // namespace

bool qorVectorsCloserThan(const KyGeVector3d& a, const KyGeVector3d& b, double tol)
{
  // Compares squares, which spares the root. The comparison is strict, so with a tolerance of zero
  // even equal vectors do not count as close.
  return (a - b).lengthSqrd() < tol * tol;
}

bool qorPointsCloserThan(const KyGePoint3d& p, const KyGePoint3d& q, double tol)
{
  return (p - q).lengthSqrd() < tol * tol;
}

// On eInvalidInput the caller's system is left untouched, which addObject relies on.
Kymo::ErrorStatus qorDimObjectCoordSystem(const QorDimPickedObject& picked, KyGeMatrix3d& system)
{
  KyGeMatrix3d found;
  {
    // An object that does not open as a curve ends here with eInvalidInput.
    KyDbOpenGuard<KyDbCurve> curve(picked.object, KyDbOpenMode::eForRead);
    if (!curve)
      return Kymo::eInvalidInput;
    if (const auto* member = QorDbStructuralMember::cast(curve.get()))
      found = memberCoordSystem(*member);
    else if (const auto* line = KyDbLine::cast(curve.get()))
      found = lineCoordSystem(*line);
    else if (const auto* circle = KyDbCircle::cast(curve.get()))
      found = KyGeMatrix3d::translation(circle->center() - KyGePoint3d::kOrigin);
    else if (qorIsWallInsert(curve.get()))
      found = openingCoordSystem(*curve);
    else {
      // Closed first, because the adapter and the entity guard below open the same object again by
      // its id.
      curve.close();
      QorDimElementAdapter adapter;
      if (adapter.open(picked.object) == Kymo::eOk)
        found = elementCoordSystem(adapter);
      else if (KyDbOpenGuard<KyDbEntity> entity(picked.object, KyDbOpenMode::eForRead); entity)
        entity->getEcs(found);
    }
  }
  // The object's system lies in the block's coordinates: the reference's
  // transform takes it, as a whole, to where the user sees it.
  system = found.preMultBy(qorDimPathTransform(picked.path));
  return Kymo::eOk;
}

// --- the frame ---

void QorDimObjectFrame::setCoordSystem(const KyGeMatrix3d& system)
{
  mSystem = system;
  KyGeVector3d z;
  system.getCoordSystem(mOrigin, mXAxis, mYAxis, z);
  // The same frame turned a quarter about z: its x axis is the frame's y axis and its y axis the
  // frame's -x. Sorting by local x in it therefore sorts along the frame's y.
  mRotated.setCoordSystem(mOrigin, mYAxis, -mYAxis.crossProduct(z), z);
}

void QorDimObjectFrame::addObject(const QorDimPickedObject& picked)
{
  addPoints(pickedObjectPoints(picked));
}

void QorDimObjectFrame::addPoints(const std::vector<KyGePoint3d>& points)
{
  mHasPoints = !points.empty();
  if (!mHasPoints)
    return;
  // Both lists hold the same world points in different orders. Sorting again after each addition
  // keeps their first and last entries the outermost points, which previewPoints takes from them.
  mAlongX.insert(mAlongX.end(), points.begin(), points.end());
  mAlongY.insert(mAlongY.end(), points.begin(), points.end());
  sortPoints();
}

void QorDimObjectFrame::sortPoints()
{
  sortAlong(mAlongX, mSystem);
  sortAlong(mAlongY, mRotated);
}

void QorDimObjectFrame::defaultPoints(KyGePoint3d& p1, KyGePoint3d& p2) const
{
  p1 = mOrigin;
  p2 = mOrigin + mXAxis * 0.1 + mYAxis * 0.1;
}

// Finds the box in the frame's own axes and returns two opposite corners in world coordinates. The
// corners need not be picked points: (0, 2) and (3, 0) give (0, 0) and (3, 2).
Kymo::ErrorStatus QorDimObjectFrame::extents(KyGePoint3d& p1, KyGePoint3d& p2) const
{
  defaultPoints(p1, p2);
  if (!mHasPoints || mAlongX.empty())
    return Kymo::eOk;
  const KyGeMatrix3d toLocal = mSystem.inverse();
  KyGePoint3d low = mAlongX.front(), high = low;
  low.transformBy(toLocal);
  high = low;
  for (KyGePoint3d p : mAlongX) {
    p.transformBy(toLocal);
    low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
  }
  // A box without size, such as that of a single point, would give no direction to measure, so the
  // default pair stays.
  if (low.distanceTo(high) < qorDimEqualPoint())
    return Kymo::eOk;
  p1 = low.transformBy(mSystem);
  p2 = high.transformBy(mSystem);
  return Kymo::eOk;
}

// --- the side classifier ---

void QorDimSideClassifier::setUp(const KyGeVector3d& normal, const KyGeVector3d& base,
                                 const KyGeMatrix3d& local, KyGePoint3d p1, KyGePoint3d p2)
{
  mNormal = normal;
  mBase = base;
  mLocal = local;
  // Coinciding points would leave the box without width, so the second is moved along the base
  // direction.
  if (p1.distanceTo(p2) < qorDimEqualPoint())
    p2 = p1 + base;
  buildTable();
  mMid = p1 + (p2 - p1) * 0.5;
  mMid.transformBy(local);
  p1.transformBy(local);
  p2.transformBy(local);
  // Puts the smaller local x first, as the box test compares against mP1 on the left and mP2 on
  // the right.
  if (p1.x > p2.x)
    std::swap(p1, p2);
  mP1 = p1;
  mP2 = p2;
  mValid = true;
}

// Gives each side an x direction whose y direction, as setXDirection derives it, points from the
// dimension line back to the object. With base (1, 0, 0) and normal (0, 0, 1), the right side has
// x (0, 1, 0) and hence y (-1, 0, 0).
void QorDimSideClassifier::buildTable()
{
  mDirections = {{kAbove, -mBase},
                 {kRight, -mBase.crossProduct(mNormal)},
                 {kBelow, mBase},
                 {kLeft, mBase.crossProduct(mNormal)}};
}

void QorDimSideClassifier::setBaseDirection(const KyGeVector3d& base)
{
  // Marked invalid until the mode and the table both match the new base, since chooseDirection
  // gives no answer while the flag is down.
  mValid = false;
  mBase = base;
  KyGeVector3d local = base;
  local.transformBy(mLocal);
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  mLocal.getCoordSystem(origin, x, y, z);
  const bool alongAxis =
      qorVectorsCloserThan(local, x, 1e-8) || qorVectorsCloserThan(-local, x, 1e-8);
  mMode = alongAxis ? kBoxTest : kQuadrantTest;
  buildTable();
  mValid = true;
}

Kymo::ErrorStatus QorDimSideClassifier::sideOf(const KyGePoint3d& point, int& side) const
{
  side = kBelow;
  KyGePoint3d q = point;
  q.transformBy(mLocal);
  // Left and right are tested before above, so a corner goes to them. For a box from (0, 0) to (4,
  // 2), the point (-1, 5) is left and (2, 5) above, while (2, 1) inside the box keeps the default,
  // below.
  if (mMode == kBoxTest) {
    if (q.x < mP1.x)
      side = kLeft;
    else if (q.x > mP2.x)
      side = kRight;
    else if (q.y > mP2.y)
      side = kAbove;
    return Kymo::eOk;
  }
  if (mMode != kQuadrantTest)
    return kUnknownSide;
  static constexpr std::array<int, 4> kSideOfSector{kRight, kAbove, kLeft, kBelow};
  // Goes by the angle about the middle: with the middle at (2, 1), the point (5, 2) lies at about
  // 18 degrees, in sector 0, and so on the right.
  side = kSideOfSector[std::size_t(sectorOf(q, mMid))];
  return Kymo::eOk;
}

bool QorDimSideClassifier::chooseDirection(const KyGePoint3d& point, KyGeVector3d& direction)
{
  int side = kBelow;
  if (!mValid || sideOf(point, side) != Kymo::eOk)
    return false;
  const auto found = mDirections.find(side);
  // Answers true just when the side's direction differs from the last one chosen. While the point
  // moves about on one side, the caller keeps the direction it has; on false, the output is not
  // written.
  if (found == mDirections.end() || found->second == mCurrent)
    return false;
  mCurrent = found->second;
  direction = mCurrent;
  return true;
}

// --- the model ---

QorDimCreateGeometry::QorDimCreateGeometry() : mPreview(std::make_unique<KyDbAlignedDimension>())
{
  mPreview->setDimensionText(" ");
  // Four pixels of the view; a headless editor has none, and keeps 0.1.
  if (const double pixels = qorPixelsToWorld(5); pixels > 0.0)
    mMinimumLength = pixels;
}

// Takes effect with the first object, whose set-up fits the frame to this plane. Set it before
// objects are added, as a later call does not refit the frame.
void QorDimCreateGeometry::setPlane(const KyGeVector3d& xAxis, const KyGeVector3d& yAxis,
                                    const KyGeVector3d& normal)
{
  mPlaneX = xAxis;
  mPlaneY = yAxis;
  mPlaneNormal = normal;
}

void QorDimCreateGeometry::setDimensionStyle(KyDbObjectId style)
{
  // A null id leaves the preview with the style it already has.
  if (!style.isNull())
    mPreview->setDimensionStyle(style);
}

void QorDimCreateGeometry::setDimLinePoint(const KyGePoint3d& point)
{
  mDimLinePoint = point;
  mPreview->setDimLinePoint(point);
  KyGeVector3d direction;
  // The classifier is asked before the lock is tested, so it keeps track of the side even while a
  // locked direction is not replaced.
  if (mClassifier.chooseDirection(point, direction) && !mDirectionLocked)
    setXDirection(direction);
  updatePreview();
}

void QorDimCreateGeometry::setXDirection(const KyGeVector3d& v)
{
  mXDirection = v;
  // Keeps the pair at right angles in the plane: x (1, 0, 0) with normal (0, 0, 1) gives y (0, 1,
  // 0). The vector is not normalised here, so pass one of unit length; previewPoints moves points
  // by lengths along y.
  mYDirection = -v.crossProduct(mPlaneNormal);
}

void QorDimCreateGeometry::setYDirection(const KyGeVector3d& v)
{
  mYDirection = normalisedUnlessZero(v);
  mXDirection = mYDirection.crossProduct(mPlaneNormal);
  // A vector of zero length or along the normal has no x direction in the plane. The preview and
  // the lock then stay as they were.
  if (mXDirection.isZeroLength())
    return;
  mXDirection.normalize();
  if (mYDirection.isZeroLength())
    return;
  mDirectionLocked = false;
  updatePreview();
}

void QorDimCreateGeometry::rotate90()
{
  // With normal (0, 0, 1), y (0, 1, 0) turns to (-1, 0, 0), and x becomes (0, 1, 0).
  KyGeVector3d turned = mYDirection;
  turned.rotateBy(std::numbers::pi / 2.0, mPlaneNormal);
  setYDirection(turned);
  // Has to follow setYDirection, which releases the lock. From here on, moving the dimension line
  // no longer changes the direction until setYDirection is called again.
  mDirectionLocked = true;
}

void QorDimCreateGeometry::setBaseDirection(const KyGeVector3d& v)
{
  setXDirection(v);
  mClassifier.setBaseDirection(mXDirection);
}

void QorDimCreateGeometry::alignToObject(const QorDimPickedObject& picked)
{
  KyGeMatrix3d system;
  // Without a system of its own the object is treated as aligned with the world axes.
  if (qorDimObjectCoordSystem(picked, system) != Kymo::eOk)
    system.setToIdentity();
  KyGePoint3d origin;
  KyGeVector3d x, y, z;
  system.getCoordSystem(origin, x, y, z);
  setYDirection(-x.crossProduct(mPlaneNormal));
  mClassifier.setBaseDirection(x);
}

void QorDimCreateGeometry::addObject(const QorDimPickedObject& picked)
{
  KyGeMatrix3d system = mObjectSystem;
  // Only the first object decides the system; for later ones addObjectPoints does not use the one
  // passed in.
  if (mObjectCount == 0)
    qorDimObjectCoordSystem(picked, system); // a failure keeps the previous system
  addObjectPoints(system, pickedObjectPoints(picked));
}

void QorDimCreateGeometry::addObjects(const std::vector<QorDimPickedObject>& picked)
{
  auto rest = picked.begin();
  // The first object has to go through addObject, which sets up the frame and the classifier. The
  // points of the rest are gathered and added in one go, so the frame sorts them once.
  if (rest != picked.end() && mObjectCount == 0)
    addObject(*rest++);
  std::vector<KyGePoint3d> points;
  for (auto at = rest; at != picked.end(); ++at)
    std::ranges::copy(pickedObjectPoints(*at), std::back_inserter(points));
  // The count is of objects, not points: three picks on an empty model give one through addObject
  // and two here.
  addMorePoints(points, int(picked.end() - rest));
}

void QorDimCreateGeometry::addMorePoints(const std::vector<KyGePoint3d>& points, int count)
{
  // With a single first pick nothing is left to add, and passing the empty list on would clear the
  // frame's mark that it has points.
  if (count <= 0)
    return;
  mFrame.addPoints(points);
  mObjectCount += count;
}

void QorDimCreateGeometry::addObjectPoints(const KyGeMatrix3d& system,
                                           const std::vector<KyGePoint3d>& points)
{
  // Remembered now, because the count changes at the end and both steps for the first object
  // depend on it.
  const bool first = mObjectCount == 0;
  if (first)
    setUpFirstObject(system);
  // Follows the set-up of the frame, whose axes decide the sorting, and precedes the extents,
  // which are taken from these points.
  mFrame.addPoints(points);
  if (first) {
    KyGePoint3d p1, p2;
    mFrame.extents(p1, p2);
    // Read after setUpFirstObject, which may have replaced the object's system by that of the
    // working plane.
    const KyGeMatrix3d local = mObjectSystem.inverse();
    mClassifier.setUp(mPlaneNormal, mXDirection, local, p1, p2);
  }
  ++mObjectCount;
}

void QorDimCreateGeometry::setUpFirstObject(const KyGeMatrix3d& system)
{
  mObjectSystem = system;
  KyGeVector3d x, y, z;
  system.getCoordSystem(mObjectOrigin, x, y, z);
  const KyGePlane working(mObjectOrigin, mPlaneNormal), object(mObjectOrigin, z);
  if (working.isParallelTo(object)) {
    // The object lies in the working plane: it measures along its own axes.
    mFrame.setCoordSystem(mObjectSystem);
    mXDirection = x;
    // Derived from the normal of the working plane and not from the object's own z, as in
    // setXDirection.
    mYDirection = normalisedUnlessZero(-x.crossProduct(mPlaneNormal));
    return;
  }
  // The object is tilted against the working plane, so it is measured along the plane's axes from
  // its own origin. The object system is replaced as well, so that the frame and the classifier
  // share one system.
  KyGeMatrix3d plane;
  plane.setCoordSystem(mObjectOrigin, mPlaneX, mPlaneY, mPlaneNormal);
  mFrame.setCoordSystem(plane);
  mXDirection = mPlaneX;
  mYDirection = mPlaneY;
  mObjectSystem = plane;
}

void QorDimCreateGeometry::previewPoints(KyGePoint3d& p1, KyGePoint3d& p2) const
{
  const KyGeLine3d line(mDimLinePoint, mXDirection);
  std::array<KyGePoint3d, 4> candidates;
  if (mFrame.hasPoints()) {
    candidates = {mFrame.firstAlongX(), mFrame.lastAlongX(), mFrame.firstAlongY(),
                  mFrame.lastAlongY()};
  } else {
    const KyGePoint3d far = mFrame.origin() + mFrame.xAxis() * 0.1 + mFrame.yAxis() * 0.1;
    candidates = {mFrame.origin(), far, mFrame.origin(), far};
  }
  // Positions along the dimension line are counted from its point in units of the direction's
  // length. A zero direction puts all candidates at 0 instead of dividing by zero.
  const double squared = mXDirection.lengthSqrd();
  const auto parameter = [&](const KyGePoint3d& p) {
    return squared > 0.0 ? (p - mDimLinePoint).dotProduct(mXDirection) / squared : 0.0;
  };
  // After sorting, the front and back candidates are the outermost of the four along the dimension
  // line, whichever of the frame's axes it follows.
  std::ranges::sort(candidates, {}, parameter);
  const KyGePoint3d& first = candidates.front();
  const KyGePoint3d& last = candidates.back();
  if (mFixedExtensionLines) {
    // Fixed extension lines start at a set distance from the dimension line however deep the
    // object is: with the line at y = -1, y direction (0, 1, 0) and length 0.5, both ends lie at y
    // = -0.5.
    p1 = line.evalPoint(parameter(first)) + mYDirection * mExtensionLineLength;
    p2 = line.evalPoint(parameter(last)) + mYDirection * mExtensionLineLength;
    return;
  }
  p1 = first;
  p2 = last;
  // The distances to the feet of the perpendiculars on the dimension line. If the first point lies
  // 3 to the left and the last 1 to the right, the first moves by -4 along y and ends 1 to the
  // right.
  const double d1 = first.distanceTo(line.evalPoint(parameter(first)));
  const double d2 = last.distanceTo(line.evalPoint(parameter(last)));
  const bool s1 = qorIsLeftOfLine3d(first, line), s2 = qorIsLeftOfLine3d(last, line);
  if (s1 != s2) {
    // The farther point goes to the nearer one's side and distance.
    if (d1 > d2)
      p1 += mYDirection * (s1 ? -(d1 + d2) : d1 + d2);
    else
      p2 += mYDirection * (s2 ? -(d1 + d2) : d1 + d2);
    return;
  }
  // Both on one side: the farther point comes to the nearer one's distance,
  // towards the line (against y on the left, along it on the right).
  const double towards = s1 ? -1.0 : 1.0;
  if (d1 - d2 > 0.0)
    p1 += mYDirection * (towards * (d1 - d2));
  else
    p2 += mYDirection * (-towards * (d1 - d2));
}

void QorDimCreateGeometry::updatePreview()
{
  KyGePoint3d p1, p2;
  // Before any object is picked, a small dimension follows the cursor: at x = 10 with a minimum
  // length of 0.1 it runs from 9.9 to 10.1, offset in y by the extension line length.
  if (mObjectCount == 0) {
    const KyGePoint3d& dl = mDimLinePoint;
    p1 = {dl.x - mMinimumLength, dl.y + mExtensionLineLength, dl.z};
    p2 = {p1.x + 2.0 * mMinimumLength, p1.y, p1.z};
  } else {
    previewPoints(p1, p2);
  }
  // Keeps the two extension lines apart, so that the preview does not measure a zero length.
  if (p1.distanceTo(p2) < qorDimEqualPoint())
    p2 = p1 + mXDirection * mMinimumLength;
  mPreview->setXLine1Point(p1);
  mPreview->setXLine2Point(p2);
  mPreview->setElevation(mElevation);
  mPreview->setNormal(mPlaneNormal);
  mPreview->setDimLinePoint(mDimLinePoint);
}
