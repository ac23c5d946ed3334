// QorGsTransient.cpp - the overlays: showing and hiding in their view, the
// arc ball's layout and hit tests, the compass's rings and letters, the
// grid's spacing and lines.
#include "QorGsTransient.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "KyCmColor.h"
#include "KyGsManager.h"

namespace {

KyCmEntityColor gsTrueColor(std::uint32_t rgb)
{
  // The top byte holds the colour method and the low 24 bits the colour. The mask keeps stray high
  // bits of rgb from changing the method.
  return KyCmEntityColor((std::uint32_t(KyCm::kByColor) << 24) | (rgb & 0xFFFFFF));
}

void gsLine(KyGiViewportDraw* draw, const KyGePoint3d& from, const KyGePoint3d& to)
{
  const KyGePoint3d points[2] = {from, to};
  draw->geometry().polyline(2, points);
}

void gsPolyline(KyGiViewportDraw* draw, const std::vector<KyGePoint3d>& points)
{
  // Empty and one-point lists draw nothing, since a line needs two points.
  if (points.size() > 1)
    draw->geometry().polyline(std::uint32_t(points.size()), points.data());
}

/// Cuts the segment to the convex polygon; false when nothing of it is inside.
bool gsClipToConvex(KyGePoint2d& a, KyGePoint2d& b, const std::vector<KyGePoint2d>& polygon)
{
  // t0 to t1 is the part of the segment still kept, and each edge can only narrow it. For (-1,
  // 0.5) to (2, 0.5) against the unit square, the left edge raises t0 to 1/3 and the right edge
  // lowers t1 to 2/3, which leaves x from 0 to 1.
  double t0 = 0.0, t1 = 1.0;
  const KyGeVector2d d = b - a;
  // The polygon's turning sense decides which side of each edge is inside.
  double area = 0.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const KyGePoint2d& p = polygon[i];
    const KyGePoint2d& q = polygon[(i + 1) % polygon.size()];
    area += p.x * q.y - q.x * p.y;
  }
  const double sense = area < 0 ? -1.0 : 1.0;
  for (std::size_t i = 0; i < polygon.size(); ++i) {
    const KyGePoint2d& p = polygon[i];
    const KyGeVector2d edge = polygon[(i + 1) % polygon.size()] - p;
    // Positive when a lies on the inner side of this edge. rate is how much that value changes
    // along the whole segment, so the crossing lies at -inward / rate.
    const double inward = sense * (edge.x * (a.y - p.y) - edge.y * (a.x - p.x));
    const double rate = sense * (edge.x * d.y - edge.y * d.x);
    // Parallel to the edge there is no crossing: a segment outside is dropped, one inside or
    // exactly on the edge goes on to the next edge.
    if (rate == 0.0) {
      if (inward < 0.0)
        return false;
      continue;
    }
    const double t = -inward / rate;
    if (rate > 0.0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
    if (t1 < t0)
      return false;
  }
  // Both ends are measured from the old a, which the next line overwrites.
  const KyGePoint2d start = a;
  a = start + d * t0;
  b = start + d * t1;
  return true;
}

} // namespace

std::uint32_t QorGsTransient::setAttributes(KyGiDrawableTraits* traits)
{
  if (traits)
    traits->setTrueColor(gsTrueColor(color()));
  return kDrawableNone;
}

void QorGsTransient::show()
{
  // Set before the view is checked, so isShown() turns true without a view as well. A view set
  // later doesn't add the overlay by itself; show() has to be called again.
  mShown = true;
  if (!mView)
    return;
  mView->add(this, mModel);
  mView->update();
}

void QorGsTransient::hide()
{
  mShown = false;
  if (!mView)
    return;
  mView->erase(this);
  mView->update();
}

void QorGsViewerArcBall::setRectangle(int left, int top, int right, int bottom)
{
  mLeft = left;
  mTop = top;
  mRight = right;
  mBottom = bottom;
  // Only marks the layout as old. Until layout() runs, hitHandle() still tests the former handle
  // centres.
  mLayoutNeeded = true;
}

void QorGsViewerArcBall::layout()
{
  // For 800 by 600 the radius is 240 and the middle (400, 300), so the handle centres are (640,
  // 300), (400, 540), (160, 300) and (400, 60). The polylines stay about the origin, because
  // viewportDraw() moves them by transforms.
  const int dx = mRight - mLeft, dy = mBottom - mTop;
  mRadius = int(0.4 * std::min(dx, dy));
  mCircle = std::make_unique<QorGsSampledCircle>(KyGePoint3d(), KyGeVector3d(0, 0, 1), mRadius);
  mCircle->samplePoints(64);
  mHandle =
      std::make_unique<QorGsSampledCircle>(KyGePoint3d(), KyGeVector3d(0, 0, 1), mHandleRadius);
  mHandle->samplePoints(32);
  const int cx = dx / 2, cy = dy / 2;
  mHandleCentres[0] = KyGePoint2d(cx + mRadius, cy);
  mHandleCentres[1] = KyGePoint2d(cx, cy + mRadius);
  mHandleCentres[2] = KyGePoint2d(cx - mRadius, cy);
  mHandleCentres[3] = KyGePoint2d(cx, cy - mRadius);
  mLayoutNeeded = false;
}

int QorGsViewerArcBall::hitHandle(int x, int y) const
{
  // Relies on the order in which layout() stores the centres: 0 and 2 are right and left, 1 and 3
  // lower and upper, so i % 2 names the axis. A pixel exactly at the handle radius counts as a
  // hit.
  for (int i = 0; i < 4; ++i)
    if (mHandleCentres[i].distanceTo(KyGePoint2d(x, y)) <= mHandleRadius)
      return i % 2;
  return 2;
}

bool QorGsViewerArcBall::isInside(int x, int y) const
{
  // Works from the rectangle alone and needs no layout(). Offsets are scaled so that the rim lies
  // at 1: in a rectangle of 0, 0, 800, 600 the pixel (640, 300) gives 240 / 240.4 and is inside,
  // (641, 300) is outside.
  const int d = mRight - mLeft + 1, f = mBottom - mTop + 1;
  const double s = 1.0 / (0.4 * std::min(d, f));
  const double px = s * (x - (d / 2 + mLeft)), py = s * (f - y - 1 - (f / 2 + mTop));
  return px * px + py * py <= 1.0;
}

void QorGsViewerArcBall::viewportDraw(KyGiViewportDraw* draw)
{
  if (!draw)
    return;
  if (mLayoutNeeded || !mCircle)
    layout();
  KyGePoint3d target;
  draw->viewport().getCameraTarget(target);
  KyGePoint2d pixels;
  draw->viewport().getNumPixelsInUnitSquare(target, pixels);
  // Written as a negated comparison so that NaN is turned away along with 0, which the scale below
  // would divide by.
  if (!(pixels.x + pixels.y > 0.0))
    return;
  KyGiViewportGeometry& geometry = draw->geometry();
  // The polylines are in pixels, so they are scaled by one over the mean pixels per unit. At 4
  // pixels a unit the factor is 0.25, and a radius of 240 pixels becomes 60 units.
  geometry.pushModelTransform(KyGeMatrix3d::scaling(2.0 / (pixels.x + pixels.y)));
  gsPolyline(draw, mCircle->points());
  const double r = mRadius;
  for (const KyGeVector3d shift : {KyGeVector3d(-r, 0, 0), KyGeVector3d(r, 0, 0),
                                   KyGeVector3d(0, r, 0), KyGeVector3d(0, -r, 0)}) {
    // Nested in the pixel scale, so the shift is in pixels too. Each one is popped before the
    // next, otherwise the shifts would add up.
    geometry.pushModelTransform(KyGeMatrix3d::translation(shift));
    gsPolyline(draw, mHandle->points());
    geometry.popModelTransform();
  }
  geometry.popModelTransform();
}

// A radius of 0.5 makes each ring one unit across, so the scale in viewportDraw() is directly the
// drawn diameter, and the letters at 0.55 fall just outside the rings.
QorGsViewerCompass::QorGsViewerCompass()
    : mCircles{{KyGePoint3d(), KyGeVector3d(0, 0, 1), 0.5},
               {KyGePoint3d(), KyGeVector3d(1, 0, 0), 0.5},
               {KyGePoint3d(), KyGeVector3d(0, 1, 0), 0.5},
               {KyGePoint3d(), KyGeVector3d(0, 0, 1), 0.5}}
{
}

void QorGsViewerCompass::sample()
{
  constexpr double kStep = 2 * std::numbers::pi / 48;
  for (int ring = 0; ring < 3; ++ring) {
    // Entries 1 to 3 have their normals along x, y and z, so the ring index agrees with axes[] in
    // viewportDraw().
    QorGsSampledCircle& circle = mCircles[ring + 1];
    circle.samplePoints(int(std::lround(2 * std::numbers::pi / kStep)) + 1);
    mTicks[ring] = circle.points();
  }
  mSampled = true;
}

void QorGsViewerCompass::viewportDraw(KyGiViewportDraw* draw)
{
  if (!draw || !isShown())
    return;
  if (!mSampled)
    sample();
  KyGePoint2d lowerLeft, upperRight;
  draw->viewport().getViewportDcCorners(lowerLeft, upperRight);
  KyGePoint3d target;
  draw->viewport().getCameraTarget(target);
  KyGePoint2d pixels;
  draw->viewport().getNumPixelsInUnitSquare(target, pixels);
  if (!(pixels.x > 0.0))
    return;
  // The rings take 0.8 of the smaller picture side, whichever way round the corners come. For 800
  // by 600 that is 480 pixels, or 120 units at 4 pixels a unit.
  const double size =
      0.8 * std::min(std::abs(upperRight.x - lowerLeft.x), std::abs(upperRight.y - lowerLeft.y));
  // Drawn in the picture's own frame: the rings turn as the scene does, about
  // the middle of the picture where the target shows.
  KyGeMatrix3d turn = view() ? view()->viewingMatrix() : KyGeMatrix3d();
  // Clears the translation column, so that the view's own shift can't carry the rings away from
  // the target.
  turn(0, 3) = turn(1, 3) = turn(2, 3) = 0.0;
  // Applied from right to left: scale, turn, then move to the target.
  const KyGeMatrix3d model =
      KyGeMatrix3d::translation(target.asVector()) * turn * KyGeMatrix3d::scaling(size / pixels.x);
  KyGiViewportGeometry& geometry = draw->geometry();
  geometry.pushModelTransform(model);
  const KyGeVector3d axes[3] = {KyGeVector3d(1, 0, 0), KyGeVector3d(0, 1, 0),
                                KyGeVector3d(0, 0, 1)};
  for (int ring = 0; ring < 3; ++ring)
    for (const KyGePoint3d& p : mTicks[ring])
      gsLine(draw, p - axes[ring] * 0.005, p + axes[ring] * 0.005);
  // Asked for while the compass transform is pushed, since drawLetters() uses it to place points
  // given in ring units.
  KyGeMatrix3d modelToEye;
  draw->viewport().getModelToEyeTransform(modelToEye);
  drawLetters(draw, modelToEye);
  geometry.popModelTransform();
}

void QorGsViewerCompass::drawLetters(KyGiViewportDraw* draw, const KyGeMatrix3d& toEye) const
{
  // Half a letter's height, measured in eye space. The strokes are offset there and not in the
  // model, so the letters stay upright and face the viewer while the rings turn.
  const double k = KyGeVector3d(0, 0.025, 0).transformBy(toEye).length();
  const auto at = [&](const KyGePoint3d& model) { return KyGePoint3d(model).transformBy(toEye); };
  const auto eye = [&](const std::vector<KyGePoint3d>& points) {
    draw->geometry().polylineEye(std::uint32_t(points.size()), points.data());
  };
  const auto offset = [&](const KyGePoint3d& a, double x, double y) {
    return KyGePoint3d(a.x + x, a.y + y, 0);
  };
  const KyGePoint3d ax = at({0.55, 0, 0}), ay = at({0, 0.55, 0}), az = at({0, 0, 0.55});
  // The x is two crossing strokes, the y a V with a stem, the z one line through four points.
  eye({offset(ax, -k, -k), offset(ax, k, k)});
  eye({offset(ax, -k, k), offset(ax, k, -k)});
  eye({offset(ay, -k, k), offset(ay, 0, 0), offset(ay, k, k)});
  eye({offset(ay, 0, 0), offset(ay, 0, -k)});
  eye({offset(az, -k, k), offset(az, k, k), offset(az, -k, -k), offset(az, k, -k)});
}

void QorGsViewerGrid::setPlane(const KyGePoint3d& origin, const KyGeVector3d& xDirection,
                               const KyGeVector3d& yDirection, const KyGeVector3d& normal)
{
  // Equal values return early here and in the other setters, because a dirty grid makes the next
  // draw start its spacing again from the grid unit.
  if (origin == mOrigin && xDirection == mXDirection && yDirection == mYDirection &&
      normal == mNormal)
    return;
  mOrigin = origin;
  mXDirection = xDirection;
  mYDirection = yDirection;
  mNormal = normal;
  mDirty = true;
}

void QorGsViewerGrid::setLimits(const KyGePoint2d& minimum, const KyGePoint2d& maximum)
{
  if (minimum == mLimitsMin && maximum == mLimitsMax)
    return;
  mLimitsMin = minimum;
  mLimitsMax = maximum;
  mLimitsSize = maximum - minimum;
  // The ceiling for doubling in adaptSpacing(): limits of 12 by 9 give 4.5.
  mHalfSmallerLimit = std::min(mLimitsSize.x, mLimitsSize.y) / 2;
  mDirty = true;
}

void QorGsViewerGrid::setElevation(double elevation)
{
  if (elevation == mElevation)
    return;
  mElevation = elevation;
  mDirty = true;
}

void QorGsViewerGrid::setGridUnit(const KyGeVector2d& unit)
{
  // A part of 0 must not get through: the smallest spacing would stay 0 however often
  // adaptSpacing() doubled it, and its loop would not end.
  const KyGeVector2d taken(unit.x == 0.0 ? 0.5 : std::abs(unit.x),
                           unit.y == 0.0 ? 0.5 : std::abs(unit.y));
  if (taken == mGridUnit)
    return;
  mGridUnit = taken;
  mDirty = true;
}

void QorGsViewerGrid::setSnap(double angle, const KyGePoint2d& base)
{
  if (angle == mSnapAngle && base == mSnapBase)
    return;
  mSnapAngle = angle;
  mSnapBase = base;
  mAxisAligned = angle == 0.0;
  mDirty = true;
}

void QorGsViewerGrid::prepare()
{
  const KyGePoint3d origin = mOrigin + mNormal * mElevation;
  mPlaneToWorld.setCoordSystem(origin, mXDirection, mYDirection, mNormal);
  mClipBoundary.clear();
  // Without a snap angle the lines run from limit to limit and need no clipping.
  mRangeMin = mLimitsMin;
  mRangeMax = mLimitsMax;
  if (mAxisAligned)
    return;
  const KyGePoint3d pivot = origin + mXDirection * mSnapBase.x + mYDirection * mSnapBase.y;
  mPlaneToWorld = KyGeMatrix3d::rotation(mSnapAngle, mNormal, pivot) * mPlaneToWorld;
  // The corners are turned by minus the angle. mPlaneToWorld turns them forward again, so the
  // clipped lines end on the unturned limits.
  const double c = std::cos(-mSnapAngle), s = std::sin(-mSnapAngle);
  const auto turned = [&](const KyGePoint2d& p) {
    const KyGeVector2d v = p - mSnapBase;
    return KyGePoint2d(mSnapBase.x + c * v.x - s * v.y, mSnapBase.y + s * v.x + c * v.y);
  };
  for (const KyGePoint2d& corner : {mLimitsMin, KyGePoint2d(mLimitsMax.x, mLimitsMin.y), mLimitsMax,
                                    KyGePoint2d(mLimitsMin.x, mLimitsMax.y)})
    mClipBoundary.push_back(turned(corner));
  // A square with the diagonal as its side, about the turned centre, covers the turned limits at
  // every angle. Limits of 4 by 3 give a square of 5.
  const double diagonal = std::hypot(mLimitsSize.x, mLimitsSize.y);
  const KyGePoint2d centre = mLimitsMin + mLimitsSize * 0.5;
  const KyGeVector2d shift = turned(centre) - centre;
  const KyGeVector2d half(diagonal / 2, diagonal / 2);
  mRangeMin = centre - half + shift;
  mRangeMax = centre + half + shift;
}

std::vector<double> QorGsViewerGrid::linePositions(double from, double to, double step)
{
  std::vector<double> positions;
  if (!(step > 0.0) || !std::isfinite(from / step) || !std::isfinite(to / step))
    return positions;
  // Truncation goes towards 0, so a negative from starts on a multiple inside the range, while
  // otherwise the start moves one step up. With step 0.5, 0 to 1 gives 0.5 and 1, and -1 to 1
  // gives the five positions from -1 to 1.
  const double first = std::trunc(from / step);
  int count = int(std::trunc(to / step) - first);
  if (to >= 0.0 && from < 0.0)
    ++count;
  const double start = first * step + (from >= 0.0 ? step : 0.0);
  for (int i = 0; i < count; ++i)
    positions.push_back(start + i * step);
  return positions;
}

void QorGsViewerGrid::adaptSpacing(double unitsPerPixel)
{
  // With unit 0.5, 0.1 units a pixel and wide limits, a step covers 5 pixels. Four doublings bring
  // it to 8 units, or 80 pixels.
  while (mSmallest / unitsPerPixel < mLowerPixels && mSmallest < mHalfSmallerLimit) {
    ++mDoublings;
    mSmallest *= 2;
    mSpacing *= 2;
  }
  // Halving only undoes earlier doublings, so the spacing can't drop below the grid unit. As the
  // upper bound is three times the lower, a halved step still exceeds the lower one and the two
  // loops don't undo each other.
  while (mDoublings > 0 && mSmallest / unitsPerPixel > mUpperPixels) {
    --mDoublings;
    mSmallest /= 2;
    mSpacing /= 2;
  }
}

void QorGsViewerGrid::drawLines(KyGiViewportDraw* draw, const KyGeVector2d& spacing,
                                std::uint32_t rgb) const
{
  draw->subEntityTraits().setTrueColor(gsTrueColor(rgb));
  // Takes the ends by value, because clipping moves them.
  const auto segment = [&](KyGePoint2d a, KyGePoint2d b) {
    if (!mAxisAligned && !gsClipToConvex(a, b, mClipBoundary))
      return;
    gsLine(draw, KyGePoint3d(a.x, a.y, 0), KyGePoint3d(b.x, b.y, 0));
  };
  for (const double x : linePositions(mRangeMin.x, mRangeMax.x, spacing.x))
    segment(KyGePoint2d(x, mRangeMin.y), KyGePoint2d(x, mRangeMax.y));
  for (const double y : linePositions(mRangeMin.y, mRangeMax.y, spacing.y))
    segment(KyGePoint2d(mRangeMin.x, y), KyGePoint2d(mRangeMax.x, y));
}

void QorGsViewerGrid::drawLimits(KyGiViewportDraw* draw) const
{
  draw->subEntityTraits().setTrueColor(gsTrueColor(mLimitsColor));
  // The outline is worked out in world coordinates and leaves the snap angle out: the limits don't
  // turn with the lines.
  const KyGePoint3d origin = mOrigin + mNormal * mElevation;
  std::vector<KyGePoint3d> outline;
  for (const KyGePoint2d& corner : {mLimitsMin, KyGePoint2d(mLimitsMax.x, mLimitsMin.y), mLimitsMax,
                                    KyGePoint2d(mLimitsMin.x, mLimitsMax.y), mLimitsMin})
    outline.push_back(origin + mXDirection * corner.x + mYDirection * corner.y);
  gsPolyline(draw, outline);
}

void QorGsViewerGrid::viewportDraw(KyGiViewportDraw* draw)
{
  if (!draw || !isShown())
    return;
  const KyGePoint3d origin = mOrigin + mNormal * mElevation;
  const double unitsPerPixel = draw->deviation(kKyGiMaxDevForIsoline, origin);
  if (!(unitsPerPixel > 0.0))
    return;
  if (mDirty) {
    prepare();
    // The count has to restart together with the spacing, or halving could go below the new unit.
    mDoublings = 0;
    mSpacing = mGridUnit;
    mSmallest = std::min(mSpacing.x, mSpacing.y);
    mDirty = false;
  }
  adaptSpacing(unitsPerPixel);
  draw->geometry().pushModelTransform(mPlaneToWorld);
  // Minor lines come first, so the major lines are drawn after them where both fall on the same
  // position.
  drawLines(draw, KyGeVector2d(mSpacing.x / mMinorX, mSpacing.y / mMinorY), mMinorColor);
  drawLines(draw, mSpacing, mMajorColor);
  draw->geometry().popModelTransform();
  // Drawn after the pop, since its points are already in world coordinates.
  drawLimits(draw);
}
