// QorGsManipulator.cpp - camera changes worked out on the twin view and
// applied to both views.
#include "QorGsManipulator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>

#include "KyDbHostApplicationServices.h"
#include "KyGeMatrix3d.h"
#include "KyGsManager.h"
#include "KyGsViews.h"
#include "QorEdVars.h"
#include "QorHostView.h"
#include "QorOsException.h"

namespace {

/// Runs a host call under the translator; a floating-point fault ends it.
template <class Call> void gsGuarded(Call&& call)
{
  try {
    // Only a floating-point fault is caught here; any other exception passes on to the caller.
    // check() stands inside the try, so a fault it raises is treated like one from the call
    // itself.
    QorOsExceptionScope scope;
    call();
    scope.check();
  } catch (const QorOsExceptionFloatingPoint&) {
    // The host left the view as far as it got: that is what the user sees.
  }
}

/// A world point through a 4x4 matrix with its last row dividing.
KyGePoint3d gsProject(const KyGeMatrix3d& m, const KyGePoint3d& p)
{
  double out[4];
  for (int r = 0; r < 4; ++r)
    out[r] = m(r, 0) * p.x + m(r, 1) * p.y + m(r, 2) * p.z + m(r, 3);
  // For an affine matrix out[3] is 1 and the division changes nothing; with perspective it brings
  // the result back to ordinary coordinates.
  return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
}

// The position in this table is the preset number callers pass, so the order must stay. The first
// six entries lie along the axes; the last four are corner directions such as (-1, -1, 1), about
// 1.73 long, which applyPreset() normalises before scaling by a distance.
const std::array<KyGeVector3d, 10> kPresets = {
    KyGeVector3d(0, 0, 1),  KyGeVector3d(0, 0, -1), KyGeVector3d(-1, 0, 0),  KyGeVector3d(1, 0, 0),
    KyGeVector3d(0, -1, 0), KyGeVector3d(0, 1, 0),  KyGeVector3d(-1, -1, 1), KyGeVector3d(1, -1, 1),
    KyGeVector3d(1, 1, 1),  KyGeVector3d(-1, 1, 1)};

} // namespace

// Releases the manager through the host function that pairs with kygsCreate2DViewLimitManager().
// With the body here, the header needs only a forward declaration of the type.
void QorGsManipulator::LimitDeleter::operator()(KyGs2DViewLimitManager* manager) const
{
  kygsDestroy2DViewLimitManager(manager);
}

// The arc ball sits in the middle of the window with a radius of 0.4 of the shorter side: 240
// pixels for 800 x 600. It is fixed for the object's life, so another window size needs a new
// manipulator.
QorGsManipulator::QorGsManipulator(KyGsView* first, KyGsView* second, int width, int height,
                                   const KyDbExtents& extents, bool respectLimits)
    : mFirst(first), mSecond(second), mExtents(extents), mRespectLimits(respectLimits),
      mWidth(width), mHeight(height), mBallCentreX(width / 2.0), mBallCentreY(height / 2.0),
      mBallRadius(0.4 * std::min(width, height))
{
  int viewport = 2;
  qorGetSysVarInt("CVPORT", &viewport);
  mLimits.reset(kygsCreate2DViewLimitManager(viewport));
}

QorGsManipulator::~QorGsManipulator() = default;

KyGeVector3d QorGsManipulator::presetDirection(int index)
{
  return index >= 0 && index < int(kPresets.size()) ? kPresets[std::size_t(index)]
                                                    : KyGeVector3d(0, 0, 1);
}

// With limits respected but no manager created, the answer is no and the change is refused.
// Callers pass the target and field height they are about to set, before touching a view.
bool QorGsManipulator::checkLimits(const KyGePoint3d& target, double fieldHeight) const
{
  return !mRespectLimits || (mLimits && mLimits->testView(target, fieldHeight));
}

// Each view gets its own guard, so a floating-point fault in the first doesn't keep the second
// from being set. A null view is skipped. The dolly, zoom, orbit and roll helpers below work the
// same way.
void QorGsManipulator::setViews(const KyGePoint3d& position, const KyGePoint3d& target,
                                const KyGeVector3d& up, double fieldWidth, double fieldHeight,
                                bool perspective)
{
  for (KyGsView* view : {mFirst, mSecond})
    if (view)
      gsGuarded([&] { view->setView(position, target, up, fieldWidth, fieldHeight, perspective); });
}

void QorGsManipulator::dollyViews(const KyGeVector3d& eyeVector)
{
  for (KyGsView* view : {mFirst, mSecond})
    if (view)
      gsGuarded([&] { view->dolly(eyeVector); });
}

void QorGsManipulator::zoomViews(double factor)
{
  for (KyGsView* view : {mFirst, mSecond})
    if (view)
      gsGuarded([&] { view->zoom(factor); });
}

void QorGsManipulator::orbitViews(double xAngle, double yAngle)
{
  for (KyGsView* view : {mFirst, mSecond})
    if (view)
      gsGuarded([&] { view->orbit(xAngle, yAngle); });
}

void QorGsManipulator::rollViews(double angle)
{
  for (KyGsView* view : {mFirst, mSecond})
    if (view)
      gsGuarded([&] { view->roll(angle); });
}

void QorGsManipulator::update()
{
  if (mFirst)
    gsGuarded([&] { mFirst->update(); });
}

// An index outside the table changes nothing here, whereas presetDirection() falls back to (0, 0,
// 1).
void QorGsManipulator::applyPreset(int index)
{
  if (!mSecond || index < 0 || index >= int(kPresets.size()))
    return;
  mPresetDirection = kPresets[std::size_t(index)];
  const KyGePoint3d target = mSecond->target();
  const double distance = (mSecond->position() - target).length();
  const KyGeVector3d direction = mPresetDirection.normal(mTolerance);
  // Crossing the direction with a perpendicular of it gives an up vector at right angles to the
  // line of sight for every preset, including the two along z, where a fixed world z would be
  // parallel to it.
  const KyGeVector3d up =
      direction.crossProduct(direction.perpVector().normal(mTolerance)).normal(mTolerance);
  setViews(target + direction * distance, target, up, mSecond->fieldWidth(), mSecond->fieldHeight(),
           mSecond->isPerspective());
  // Must follow setViews(): the fit measures the extents in the eye frame of the camera just set.
  fitExtents(mHeight - 1, 0);
}

void QorGsManipulator::fitExtents(int a, int b)
{
  // The margin below is divided by this count, so 0 has to leave early.
  const int pixels = a - b;
  if (!mSecond || pixels == 0)
    return;
  const KyGeMatrix3d toEye = mSecond->viewingMatrix();
  constexpr double kBig = std::numeric_limits<double>::max();
  KyGePoint3d low(kBig, kBig, kBig), high(-kBig, -kBig, -kBig);
  const KyGePoint3d& lo = mExtents.minPoint();
  const KyGePoint3d& hi = mExtents.maxPoint();
  for (int i = 0; i < 8; ++i) {
    // The bits of i pick the corner: i = 5 (binary 101) takes hi.x, lo.y, hi.z. All eight are
    // needed, since in a turned eye frame any of them can be outermost.
    KyGePoint3d corner(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z);
    corner.transformBy(toEye);
    low = KyGePoint3d(std::min(low.x, corner.x), std::min(low.y, corner.y),
                      std::min(low.z, corner.z));
    high = KyGePoint3d(std::max(high.x, corner.x), std::max(high.y, corner.y),
                       std::max(high.z, corner.z));
  }
  const double aspect = mWidth < 1 || mHeight < 1 ? 1.0 : double(mWidth) / mHeight;
  const double size = std::max((high.x - low.x) / aspect, high.y - low.y);
  // One pixel is worth size / pixels units: a size of 100 over 300 pixels gives a margin of 1 on
  // each side.
  const double margin = size * 3.0 / pixels;
  low.x -= margin;
  low.y -= margin;
  high.x += margin;
  high.y += margin;
  const double fieldHeight = std::max((high.x - low.x) / aspect, high.y - low.y);
  KyGePoint3d eyeTarget = mSecond->target();
  eyeTarget.transformBy(toEye);
  const KyGePoint3d centre((low.x + high.x) / 2, (low.y + high.y) / 2, (low.z + high.z) / 2);
  // Only the second view moves here. Its position and target are then read back, and setViews() at
  // the end gives both views the same camera.
  gsGuarded([&] { mSecond->dolly(centre - eyeTarget); });
  KyGePoint3d position = mSecond->position();
  const KyGePoint3d target = mSecond->target();
  if (!mSecond->isPerspective()) {
    // The distance at which a 50 mm lens sees this field (the viewer's lens
    // convention: millimetres on a 42 mm frame diagonal).
    const double distance = std::sqrt(aspect * aspect + 1) * fieldHeight * 50.0 / 42.0;
    // With aspect 4/3 and a field height of 42 the field's diagonal is 70, so the distance is 70 *
    // 50 / 42, about 83.3. If eye and target coincide there is no direction to move along and the
    // position stays.
    const KyGeVector3d sight = (position - target).normal(mTolerance);
    if (!sight.isZeroLength(mTolerance))
      position = target + sight * distance;
  }
  setViews(position, target, mSecond->upVector(), aspect * fieldHeight, fieldHeight,
           mSecond->isPerspective());
}

// Both ends of the move keep the target's device depth, so the pixels are measured in the plane of
// the target. The second view must not be null; callers check that.
KyGeVector3d QorGsManipulator::pixelMoveToEye(double dx, double dy) const
{
  const KyGeMatrix3d toDevice = mSecond->worldToDeviceMatrix();
  const KyGeMatrix3d toWorld = toDevice.inverse();
  const KyGeMatrix3d toEye = mSecond->viewingMatrix();
  const KyGePoint3d from = gsProject(toDevice, mSecond->target());
  // Device rows count downwards; the move's y counts upwards.
  const KyGePoint3d to(from.x + dx, from.y - dy, from.z);
  KyGePoint3d a = gsProject(toWorld, from), b = gsProject(toWorld, to);
  a.transformBy(toEye);
  b.transformBy(toEye);
  return b - a;
}

// Lets callers work out the target a move would reach, so that checkLimits() can be asked before
// anything moves.
KyGeVector3d QorGsManipulator::eyeToWorld(const KyGeVector3d& eyeVector) const
{
  KyGeVector3d world = eyeVector;
  return world.transformBy(mSecond->viewingMatrix().inverse());
}

void QorGsManipulator::zoomToPixelRect(double width, double height, double centreX, double centreY)
{
  // A rectangle without area would zoom without end.
  if (!mSecond || !(width > 0.0) || !(height > 0.0))
    return;
  // The rectangle's longer side sets the factor: 200 x 100 pixels in an 800 x 600 window gives 800
  // / 200 = 4.
  const double factor = width > height ? mWidth / width : mHeight / height;
  const KyGeMatrix3d toDevice = mSecond->worldToDeviceMatrix();
  const KyGePoint3d target = mSecond->target();
  const KyGePoint3d deviceTarget = gsProject(toDevice, target);
  const double targetY = mHeight - 1 - deviceTarget.y;
  if (mSecond->isPerspective()) {
    // In perspective the eye stays put and turns towards the picked point. The new target lies on
    // that ray at the old distance, and the narrower field does the zooming.
    const KyGePoint3d picked =
        gsProject(toDevice.inverse(), KyGePoint3d(centreX, mHeight - 1 - centreY, deviceTarget.z));
    const KyGePoint3d position = mSecond->position();
    const KyGeVector3d ray = (picked - position).normal(mTolerance);
    if (ray.isZeroLength(mTolerance))
      return;
    setViews(position, position + ray * (target - position).length(), mSecond->upVector(),
             mSecond->fieldWidth() / factor, mSecond->fieldHeight() / factor, true);
    return;
  }
  const KyGeVector3d move = pixelMoveToEye(centreX - deviceTarget.x, centreY - targetY);
  if (!checkLimits(target + eyeToWorld(move), mSecond->fieldHeight() / factor))
    return;
  dollyViews(move);
  zoomViews(factor);
}

void QorGsManipulator::zoomWindow(const RECT& rect)
{
  const double width = rect.right - rect.left, height = rect.bottom - rect.top;
  // The centre is turned from rows counted downwards to y upwards: top 100 and bottom 200 in a
  // 600-pixel window give 600 - 150 - 1 = 449.
  zoomToPixelRect(width, height, (rect.left + rect.right) / 2.0,
                  mHeight - (rect.top + rect.bottom) / 2.0 - 1);
}

void QorGsManipulator::centreAt(const QorGsPixel& pixel)
{
  // A rectangle as large as the window makes the factor 1, so only the centre changes.
  zoomToPixelRect(mWidth, mHeight, pixel.x, mHeight - pixel.y - 1);
}

void QorGsManipulator::zoomBy(double factor)
{
  // The negated comparison also turns away NaN.
  if (!mSecond || !(factor > 0.0) || !std::isfinite(factor))
    return;
  if (checkLimits(mSecond->target(), mSecond->fieldHeight() / factor))
    zoomViews(factor);
}

void QorGsManipulator::zoomDrag(const QorGsPixel& last, const QorGsPixel& current)
{
  if (last.y == current.y || mHeight < 1)
    return;
  // Half a window height of travel doubles the scale. In a 600-pixel window 30 pixels up give 1.1
  // and 30 down give 1 / 1.1, so equal steps up and down cancel out.
  const double k = std::abs(current.y - last.y) / (mHeight / 2.0) + 1.0;
  zoomBy(current.y < last.y ? k : 1.0 / k);
}

void QorGsManipulator::panDrag(const QorGsPixel& last, const QorGsPixel& current)
{
  if (!mSecond)
    return;
  // The camera moves against the drag, so the picture follows the cursor.
  const KyGeVector3d move = pixelMoveToEye(last.x - current.x, current.y - last.y);
  if (checkLimits(mSecond->target() + eyeToWorld(move), mSecond->fieldHeight()))
    dollyViews(move);
}

void QorGsManipulator::dollyDrag(const QorGsPixel& last, const QorGsPixel& current)
{
  if (!mSecond || last.y == current.y || mHeight < 1)
    return;
  double k = std::abs(current.y - last.y) / (mHeight / 2.0) + 1.0;
  if (current.y > last.y)
    k = 1.0 / k;
  // Eye distance and field shrink together: 60 pixels up in a 600-pixel window give k = 1.2, and a
  // distance of 12 becomes 10.
  const double g = 1.0 / k;
  const KyGePoint3d target = mSecond->target();
  if (!checkLimits(target, mSecond->fieldHeight() * g))
    return;
  setViews(target + (mSecond->position() - target) * g, target, mSecond->upVector(),
           mSecond->fieldWidth() * g, mSecond->fieldHeight() * g, mSecond->isPerspective());
  update();
}

KyGeVector3d QorGsManipulator::pixelToBall(const QorGsPixel& pixel) const
{
  KyGeVector3d ball((pixel.x - mBallCentreX) / mBallRadius,
                    (mHeight - pixel.y - 1 - mBallCentreY) / mBallRadius, 0.0);
  const double squared = ball.x * ball.x + ball.y * ball.y;
  // Outside the ball the pixel is pulled to the rim, where z is 0; this also keeps the square root
  // below from a negative argument.
  if (squared > 1.0)
    return ball.normal(mTolerance);
  ball.z = std::sqrt(1.0 - squared);
  return ball;
}

void QorGsManipulator::orbitDrag(const QorGsPixel& last, const QorGsPixel& current, double radius,
                                 int kind)
{
  constexpr double kQuarter = std::numbers::pi / 2;
  if (kind == 1 || (!(radius > 0.0) && (kind == 2 || kind == 4)))
    return;
  if (kind == 4) {
    // With a radius of 300, a drag of 100 pixels turns 30 degrees.
    orbitViews(kQuarter * (last.x - current.x) / radius, 0.0);
    return;
  }
  if (kind == 2) {
    orbitViews(0.0, kQuarter * (current.y - last.y) / radius);
    return;
  }
  if (!(mBallRadius > 0.0))
    return;
  // Both ball vectors have unit length, so the cross product's length is the sine of the angle
  // between them and its direction is the axis to turn about.
  const KyGeVector3d axis = pixelToBall(last).crossProduct(pixelToBall(current));
  const double length = axis.length();
  const double phi = std::atan2(axis.x, axis.y);
  // Equal ball points give no axis; theta then only has to be finite, as alpha is 0 and the steps
  // below undo each other.
  const double theta = length == 0.0 ? kQuarter : std::acos(axis.z / length) + kQuarter;
  const double alpha = std::asin(std::min(length, 1.0));
  // Roll and tilt line the views up with the drag axis, alpha turns them, and the last two calls
  // undo the tilt and roll in reverse order. Another order would leave a leftover rotation.
  rollViews(phi);
  orbitViews(0.0, theta);
  orbitViews(alpha, 0.0);
  orbitViews(0.0, -theta);
  rollViews(-phi);
}

void QorGsManipulator::takeHostCamera()
{
  const KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  const std::optional<QorHostView> host =
      database ? qorHostView(*database) : std::optional<QorHostView>();
  if (!mFirst || !host || !(host->pixelsPerUnit > 0.0))
    return;
  const double c = host->pixelsPerUnit;
  const KyGePoint3d centre =
      mExtents.isEmpty() ? mFirst->target()
                         : mExtents.minPoint() + (mExtents.maxPoint() - mExtents.minPoint()) * 0.5;
  // The first view's offset from target to eye is kept, so viewing direction and distance survive.
  // At 4 pixels per unit an 800 x 600 window gets a field of 200 x 150.
  setViews(centre + (mFirst->position() - mFirst->target()), centre, host->upVector(), mWidth / c,
           mHeight / c, host->perspective());
}
