// QorGripDimensionsPosition.cpp - length-width, length-width-height,
// position and vertex dimension sets of grips.
#include "QorGripDimensionsPosition.h"

#include "QorClassInfoRecord.h"
#include "QorGripDimensionSupport.h"
#include "QorPanelsApp.h"
#include "QorStreamKymo.h"

// Builds the dimensions shown beside a grip and moves them with it, for the corner of a rectangle,
// the corner of a box and a point offset from a reference. Hovering makes temporary dimensions
// without setters, appends their records and lets them go. The hot-grip call builds one set, keeps
// it and hands each dimension to its setter; update() then re-aims that kept set at the grip's
// current point and does nothing before it exists. dimDataDeleted() detaches the setters and frees
// the set, so the next hot-grip call starts afresh from the grip's base point.
KYRX_DEFINE_MEMBERS(QorGripDimensionsLengthWidth, QorGripDimensions, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsLengthWidth, QorGripDimensions, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimensionsLengthWidthHeight, QorGripDimensionsLengthWidth, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsLengthWidthHeight, QorGripDimensionsLengthWidth, gQorPanelsModule,
               -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimensionsPosition, QorGripDimensions, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsPosition, QorGripDimensions, gQorPanelsModule, -1, -1);
KYRX_DEFINE_MEMBERS(QorGripDimensionsVertex, QorGripDimensions, 0, nullptr)
QOR_CLASS_INFO(QorGripDimensionsVertex, QorGripDimensions, gQorPanelsModule, -1, -1);

using namespace QorGripDimensionSupport;

namespace {
/// The unit direction, turned so that the point lies on its positive side.
KyGeVector3d facingPoint(const KyGeVector3d& direction, const KyGePoint3d& origin,
                         const KyGePoint3d& point)
{
  // A dot product of exactly zero keeps the direction as given. That is also the result without a
  // grip, because the constructors then pass the origin itself as the point.
  const KyGeVector3d unit = unitOr(direction, KyGeVector3d::kXAxis);
  return (point - origin).dotProduct(unit) < 0.0 ? -unit : unit;
}

KyGePoint3d basePointOf(const QorGrip* grip, const KyGePoint3d& fallback)
{
  return grip ? grip->gripPoint() : fallback;
}

KyGePoint3d currentPointOf(const QorGrip* grip, const KyGePoint3d& fallback)
{
  return grip ? grip->currentPoint() : fallback;
}
} // namespace

// ---- length and width ----

QorGripDimensionsLengthWidth::QorGripDimensionsLengthWidth(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> lengthSetter,
    QorRefPtr<QorGripDimSetValue> widthSetter, const KyGePoint3d& origin,
    const KyGeVector3d& lengthDirection, const KyGeVector3d& widthDirection,
    const KyGeVector3d& referenceVector, double offset, bool widthFocal)
    : QorGripDimensions(grip, 0), mLengthSetter(std::move(lengthSetter)),
      mWidthSetter(std::move(widthSetter)), mOrigin(origin),
      mL(facingPoint(lengthDirection, origin, basePointOf(grip, origin))),
      mW(facingPoint(widthDirection, origin, basePointOf(grip, origin))),
      mNormal(towards(unitOr(mL.crossProduct(mW), KyGeVector3d::kZAxis), referenceVector)),
      mOffset(offset), mWidthFocal(widthFocal)
{
  // Assigned here and not in the initializer list because mPlane is declared before mNormal, so
  // the normal does not exist yet when mPlane is initialized. mL and mW are declared ahead of
  // mNormal for the same reason, as its cross product reads them.
  mPlane = KyGePlane(origin, mNormal);
}

QorGripDimensionsLengthWidth::~QorGripDimensionsLengthWidth()
{
  drop(mLength, mLengthSetter.get());
  drop(mWidth, mWidthSetter.get());
}

// Detaches the setter only if it still points at this dimension, so a setter that has since been
// given another one keeps it. The setter must be cleared before the reset, while the address can
// still be compared. An empty dimension or a null setter is fine.
void QorGripDimensionsLengthWidth::drop(std::unique_ptr<QorEditDimensionLengthRotated>& dimension,
                                        QorGripDimSetValue* setter)
{
  // The setter would otherwise hand the session a dimension that is gone.
  if (setter && dimension && setter->editDimension() == dimension.get())
    setter->setEditDimension(nullptr);
  dimension.reset();
}

// With the origin at (0,0), the base point at (4,3), mL along X and mW along Y, widthFoot is (0,3)
// and lengthFoot is (4,0). The length dimension then runs from widthFoot to the grip, which is 4,
// and the width dimension from lengthFoot to the grip, which is 3.
QorGripDimensionsLengthWidth::Feet QorGripDimensionsLengthWidth::feet() const
{
  const KyGePoint3d o = projected(mOrigin);
  const KyGePoint3d g = projected(basePointOf(grip(), mOrigin));
  const KyGeVector3d v = g - o;
  return {o, g, o + v.dotProduct(mW) * mW, o + v.dotProduct(mL) * mL};
}

std::unique_ptr<QorEditDimensionLengthRotated> QorGripDimensionsLengthWidth::makeDimension(
    const KyGePoint3d& start, const KyGePoint3d& end, const KyGeVector3d& extension,
    const KyGeVector3d& normal, const KyGeVector3d& positive, QorGripDimSetValue* setter) const
{
  auto dimension = std::make_unique<QorEditDimensionLengthRotated>(
      start, end, mOffset, mOffset, extension, normal, setter, ownerId(), false);
  dimension->setPositiveDirection(positive);
  dimension->setSize(size());
  return dimension;
}

// The length dimension extends along mW and counts positive along mL, and the width dimension does
// the reverse, so the two stand on the two sides that meet at the grip.
void QorGripDimensionsLengthWidth::build(KyDbDimDataPtrArray& dimensions, bool keep)
{
  const Feet f = feet();
  if (!keep) {
    // The host keeps the records of hover dimensions; the dimensions go at once.
    std::unique_ptr<QorEditDimensionLengthRotated> made[] = {
        makeDimension(f.widthFoot, f.grip, mW, mNormal, mL, nullptr),
        makeDimension(f.lengthFoot, f.grip, mL, mNormal, mW, nullptr)};
    for (auto& hover : made) {
      hover->setInvisible(mSwitchedOff);
      hover->appendDimData(dimensions);
    }
    return;
  }
  // Kept dimensions are made once and reused on later calls, so their addresses stay the same for
  // the setters until dimDataDeleted() or the destructor drops them. Size, focus and visibility
  // are set again each time because they may have changed in between.
  if (!mLength)
    mLength = makeDimension(f.widthFoot, f.grip, mW, mNormal, mL, mLengthSetter.get());
  if (!mWidth)
    mWidth = makeDimension(f.lengthFoot, f.grip, mL, mNormal, mW, mWidthSetter.get());
  mLength->setEditable(true);
  mWidth->setEditable(true);
  mLength->setFocal(!mWidthFocal);
  mWidth->setFocal(mWidthFocal);
  mLength->setSize(size());
  mWidth->setSize(size());
  mLength->setInvisible(mSwitchedOff);
  mWidth->setInvisible(mSwitchedOff);
  mLength->appendDimData(dimensions);
  mWidth->appendDimData(dimensions);
  if (mLengthSetter)
    mLengthSetter->setEditDimension(mLength.get());
  if (mWidthSetter)
    mWidthSetter->setEditDimension(mWidth.get());
}

void QorGripDimensionsLengthWidth::hoverDimension(KyDbObjectId, double dimScale,
                                                  KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  // A zero or negative scale leaves the earlier text size in place. This has to come before
  // build(), because makeDimension() reads the size.
  if (dimScale > 0.0)
    setTextSize(dimScale);
  build(dimensions, false);
}

void QorGripDimensionsLengthWidth::hotGripDimension(KyDbObjectId, double dimScale,
                                                    KyDbDimDataPtrArray& dimensions)
{
  if (dimScale > 0.0)
    setTextSize(dimScale);
  build(dimensions, true);
}

// Compares the current point with the base point in the set's own axes. From a base of (4,3),
// dragging out to (6,5) gives across = 2 and along = 2, so the length runs from (0,5) to (6,5) and
// the width from (6,0) to (6,5). Dragging inward leaves both start points at their original feet.
void QorGripDimensionsLengthWidth::update(KyDbEntity*, int)
{
  if (!isEnabled() || !mLength || !mWidth)
    return;
  const Feet f = feet();
  const KyGePoint3d q = projected(currentPointOf(grip(), mOrigin));
  const double across = (q - f.grip).dotProduct(mW);
  // The width coordinate of the current point, measured from the origin's side. When it is
  // negative the end point is pulled back onto that side: for a point at (2,-1) the length
  // dimension ends at (2,0).
  const double widthOfQ = (q - f.lengthFoot).dotProduct(mW);
  const KyGePoint3d lengthStart = across >= 0.0 ? f.widthFoot + across * mW : f.widthFoot;
  mLength->setPoints(lengthStart, widthOfQ < 0.0 ? q - widthOfQ * mW : q);
  const double along = (q - f.grip).dotProduct(mL);
  // lengthStart has length coordinate zero, so this is the length coordinate of the current point.
  // A negative value pulls the end of the width dimension back in the same way.
  const double lengthOfQ = (q - lengthStart).dotProduct(mL);
  mWidth->setPoints(along > 0.0 ? f.lengthFoot + along * mL : f.lengthFoot,
                    lengthOfQ < 0.0 ? q - lengthOfQ * mL : q);
}

void QorGripDimensionsLengthWidth::dimDataDeleted()
{
  drop(mLength, mLengthSetter.get());
  drop(mWidth, mWidthSetter.get());
}

void QorGripDimensionsLengthWidth::setSwitchedOff(bool off)
{
  // The flag is stored as well as applied, because build() reads it for dimensions made after this
  // call.
  mSwitchedOff = off;
  for (QorEditDimensionLengthRotated* dimension : {mLength.get(), mWidth.get()})
    if (dimension)
      dimension->setInvisible(off);
}

// ---- length, width and height ----

QorGripDimensionsLengthWidthHeight::QorGripDimensionsLengthWidthHeight(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> lengthSetter,
    QorRefPtr<QorGripDimSetValue> widthSetter, QorRefPtr<QorGripDimSetValue> heightSetter,
    const KyGePoint3d& origin, const KyGeVector3d& lengthDirection,
    const KyGeVector3d& widthDirection, const KyGeVector3d& heightDirection,
    const KyGeVector3d& facingVector, double offset)
    : QorGripDimensionsLengthWidth(grip, std::move(lengthSetter), std::move(widthSetter), origin,
                                   lengthDirection, widthDirection, facingVector, offset, false),
      mH(facingPoint(heightDirection, origin, basePointOf(grip, origin))),
      mFacing(unitOr(facingVector, KyGeVector3d::kZAxis)), mHeightSetter(std::move(heightSetter))
{
  // The base constructor put the plane through the origin. It is lifted to the grip's height here
  // so that feet() and chooseCorner() work on the face that holds the grip.
  planeAt(basePointOf(grip, origin));
}

QorGripDimensionsLengthWidthHeight::~QorGripDimensionsLengthWidthHeight()
{
  drop(mHeight, mHeightSetter.get());
}

// Only the part of the point along mH counts; sideways movement leaves the plane where it is.
// planeHeight() and update() read pointOnPlane() back as the origin lifted to this height, so the
// plane has to be built from exactly that point.
void QorGripDimensionsLengthWidthHeight::planeAt(const KyGePoint3d& point)
{
  setPlane(KyGePlane(origin() + (point - origin()).dotProduct(mH) * mH, setNormal()));
}

double QorGripDimensionsLengthWidthHeight::planeHeight() const
{
  return (plane().pointOnPlane() - origin()).dotProduct(mH);
}

// Picks the corner whose extension line, offset() long, ends farthest along mFacing. With the
// origin at (0,0), the grip at (4,3), offset 1 and mFacing along +X, the candidates score 0, 4, 5
// and 5 in array order, so corner 3 wins its tie with corner 2. If mFacing is square to the plane
// all score the same and corner 0 stays.
QorGripDimensionsLengthWidthHeight::Corner QorGripDimensionsLengthWidthHeight::chooseCorner() const
{
  const Feet f = feet();
  const double s = offset();
  const KyGeVector3d& l = lengthDirection();
  const KyGeVector3d& w = widthDirection();
  // The array order decides ties and is deliberately not the numeric order: 3 stands before 2.
  // Corners 0 and 1 stand on the length dimension and extend along the width direction, 2 and 3 on
  // the width dimension and extend along the length direction. update() relies on this numbering.
  const Corner candidates[] = {
      {0, f.widthFoot, w, l}, {1, f.grip, w, l}, {3, f.grip, l, w}, {2, f.lengthFoot, l, w}};
  const Corner* kept = &candidates[0];
  double best = (kept->point + s * kept->extension - f.origin).dotProduct(mFacing);
  for (const Corner& candidate : candidates) {
    // Ties keep the earlier corner, also where rounding tells them apart.
    const double facing =
        (candidate.point + s * candidate.extension - f.origin).dotProduct(mFacing);
    if (facing > best + KyGeContext::gTol.equalPoint()) {
      best = facing;
      kept = &candidate;
    }
  }
  Corner chosen = *kept;
  chosen.normal = towards(chosen.normal, mFacing);
  return chosen;
}

std::unique_ptr<QorEditDimensionLengthRotated>
QorGripDimensionsLengthWidthHeight::makeHeight(const Corner& corner,
                                               QorGripDimSetValue* setter) const
{
  // Runs from the origin's level up to the plane, so its length is planeHeight() and its positive
  // sense is mH.
  auto height = makeDimension(corner.point - planeHeight() * mH, corner.point, corner.extension,
                              corner.normal, mH, setter);
  height->setDimensionModes(false, true);
  return height;
}

void QorGripDimensionsLengthWidthHeight::hoverDimension(KyDbObjectId entity, double dimScale,
                                                        KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  // The base call goes first because it sets the text size that makeHeight() reads.
  QorGripDimensionsLengthWidth::hoverDimension(entity, dimScale, dimensions);
  const auto height = makeHeight(chooseCorner(), nullptr);
  height->setInvisible(mSwitchedOff);
  height->appendDimData(dimensions);
}

void QorGripDimensionsLengthWidthHeight::hotGripDimension(KyDbObjectId entity, double dimScale,
                                                          KyDbDimDataPtrArray& dimensions)
{
  QorGripDimensionsLengthWidth::hotGripDimension(entity, dimScale, dimensions);
  // The corner is chosen only when the height dimension is made and stays fixed in mCorner during
  // the drag, so the height does not jump between corners as the grip moves.
  if (!mHeight) {
    const Corner corner = chooseCorner();
    mCorner = corner.number;
    mHeight = makeHeight(corner, mHeightSetter.get());
  }
  mHeight->setEditable(true);
  mHeight->setFocal(false);
  mHeight->setSize(size());
  mHeight->setInvisible(mSwitchedOff);
  mHeight->appendDimData(dimensions);
  if (mHeightSetter)
    mHeightSetter->setEditDimension(mHeight.get());
}

// Replaces the base class's update and does not call it, since here the plane follows the grip and
// the line offsets change too.
void QorGripDimensionsLengthWidthHeight::update(KyDbEntity*, int)
{
  if (!isEnabled() || !mLength || !mWidth || !mHeight)
    return;
  const KyGePoint3d q = currentPointOf(grip(), origin());
  // Must come before any use of plane() or planeHeight() below, which would otherwise still give
  // the height of the previous update.
  planeAt(q);
  const KyGeVector3d& l = lengthDirection();
  const KyGeVector3d& w = widthDirection();
  const KyGePoint3d g = basePointOf(grip(), origin());
  // The base point dropped along mH to the origin's level, so that aBase and bBase are the length
  // and width the box had before the drag.
  const KyGePoint3d gAtOrigin = g - (g - origin()).dotProduct(mH) * mH;
  const KyGePoint3d m = plane().pointOnPlane();
  const double aBase = (gAtOrigin - origin()).dotProduct(l);
  const double bBase = (gAtOrigin - origin()).dotProduct(w);
  const double a = (q - m).dotProduct(l), b = (q - m).dotProduct(w);
  const double gap = textSize();
  // A dimension whose grip went inside the box keeps clear of the box's edge.
  auto place = [&](QorEditDimensionLengthRotated& dimension, double now, double before,
                   const KyGePoint3d& start) {
    double lineGap = gap, lineOffset = offset();
    if (now < before) {
      if (now > 0.0) {
        // Adds the distance moved inward, which leaves the line where it was outside the old edge.
        // With before = 3, now = 1 and gap = 0.2 the result is 2.2, and 1 + 2.2 is 3.2, still 0.2
        // beyond the edge at 3.
        lineGap = gap + (before - now);
      } else {
        lineGap = before + gap;
        // Past the origin now is negative, so subtracting it lengthens the offset: offset 0.5 with
        // now = -1 gives 1.5. At now = 0 both branches give the same values, so nothing jumps
        // there.
        lineOffset = offset() - now;
      }
    }
    dimension.setLineOffset(lineGap);
    dimension.setFirstOffset(lineOffset);
    dimension.setSecondOffset(lineOffset);
    dimension.setPoints(start, q);
  };
  const KyGePoint3d lengthStart = m + b * w, widthStart = m + a * l;
  // The length dimension is moved out along the width direction, so its clearance depends on the
  // width values b and bBase; the width dimension uses the length values.
  place(*mLength, b, bBase, lengthStart);
  place(*mWidth, a, aBase, widthStart);
  const bool onLength = mCorner == 0 || mCorner == 1;
  // Corners 1 and 3 both stand at the grip itself. Corners 0 and 2 follow the far ends of the
  // length and width dimensions.
  const KyGePoint3d at = mCorner == 0 ? lengthStart : mCorner == 2 ? widthStart : q;
  const double across = onLength ? b : a;
  const double heightOffset = across < 0.0 ? offset() - across : offset();
  // Takes over the line offset of the dimension the height stands on, so place() must already have
  // run for both.
  mHeight->setLineOffset((onLength ? mLength : mWidth)->lineOffset());
  mHeight->setFirstOffset(heightOffset);
  mHeight->setSecondOffset(heightOffset);
  mHeight->setPoints(at - planeHeight() * mH, at);
}

void QorGripDimensionsLengthWidthHeight::dimDataDeleted()
{
  drop(mHeight, mHeightSetter.get());
  QorGripDimensionsLengthWidth::dimDataDeleted();
  // update() left the plane at the height of the last dragged point. Without this reset the next
  // hover or hot-grip call would build its feet at that height instead of the base point's.
  planeAt(basePointOf(grip(), origin()));
}

void QorGripDimensionsLengthWidthHeight::setSwitchedOff(bool off)
{
  QorGripDimensionsLengthWidth::setSwitchedOff(off);
  if (mHeight)
    mHeight->setInvisible(off);
}

// ---- position ----

QorGripDimensionsPosition::QorGripDimensionsPosition(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> xSetter, QorRefPtr<QorGripDimSetValue> ySetter,
    const KyGePoint3d& referencePoint, const KyGeVector3d& xDirection,
    const KyGeVector3d& yDirection, const KyGeVector3d& referenceVector, double offset,
    bool yLegFirst)
    : QorGripDimensions(grip, 0), mReference(referencePoint),
      mX(unitOr(xDirection, KyGeVector3d::kXAxis)), mY(unitOr(yDirection, KyGeVector3d::kYAxis)),
      mZ(), mNormal(towards(unitOr(mX.crossProduct(mY), KyGeVector3d::kZAxis), referenceVector)),
      mReferenceVector(referenceVector), mOffset(offset), mXSetter(std::move(xSetter)),
      mYSetter(std::move(ySetter)), mLegOrder(yLegFirst ? 1 : 0), mPlanar(true), mShowZ(false)
{
  // Set in the body because mPlane is declared before mX and mY, which are not initialized yet
  // when its turn comes in the list.
  mPlane = KyGePlane(referencePoint, mX, mY);
}

QorGripDimensionsPosition::QorGripDimensionsPosition(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> xSetter, QorRefPtr<QorGripDimSetValue> ySetter,
    QorRefPtr<QorGripDimSetValue> zSetter, const KyGePoint3d& referencePoint,
    const KyGeVector3d& xDirection, const KyGeVector3d& yDirection, const KyGeVector3d& zDirection,
    const KyGeVector3d& referenceVector, double offset, int legOrder)
    : QorGripDimensions(grip, 0), mReference(referencePoint),
      mX(unitOr(xDirection, KyGeVector3d::kXAxis)), mY(unitOr(yDirection, KyGeVector3d::kYAxis)),
      mZ(unitOr(zDirection, KyGeVector3d::kZAxis)),
      mNormal(towards(unitOr(zDirection, KyGeVector3d::kZAxis), referenceVector)),
      mReferenceVector(referenceVector), mOffset(offset), mXSetter(std::move(xSetter)),
      mYSetter(std::move(ySetter)), mZSetter(std::move(zSetter)),
      mLegOrder(legOrder >= 0 && legOrder <= 5 ? legOrder : 0), mPlanar(false), mShowZ(true)
{
  mPlane = KyGePlane(referencePoint, mX, mY);
}

QorGripDimensionsPosition::~QorGripDimensionsPosition()
{
  // Called from a destructor, this runs this class's own version even if a derived class overrides
  // it.
  dimDataDeleted();
}

double QorGripDimensionsPosition::along(const KyGePoint3d& point, const KyGeVector3d& axis) const
{
  return (point - mReference).dotProduct(axis);
}

// Returns the path from the reference point to the point, cut into one leg per axis. For a
// reference at the origin and a point at (4,3,2), order 0 goes (0,0,0), (4,0,0), (4,3,0), (4,3,2),
// while order 3 climbs first: (0,0,0), (0,0,2), (4,0,2), (4,3,2).
QorGripDimensionsPosition::Legs QorGripDimensionsPosition::legsTo(const KyGePoint3d& point) const
{
  const KyGePoint3d& o = mReference;
  const KyGePoint3d p = point.orthoProject(mPlane);
  // In the planar form the end point is the projection itself, so the Z leg runs from p to p and
  // has no length.
  const KyGePoint3d g = mPlanar ? p : point;
  const KyGeVector3d x = along(p, mX) * mX, y = along(p, mY) * mY;
  const KyGeVector3d z = mPlanar ? KyGeVector3d() : along(point, mZ) * mZ;
  // The axes are walked in the order X Y Z for 0, Y X Z for 1, X Z Y for 2, Z X Y for 3, Y Z X for
  // 4 and Z Y X for 5. The planar form uses only 0 and 1.
  switch (mLegOrder) {
  case 1:
    return {{o + y, p}, {o, o + y}, {p, g}};
  case 2:
    return {{o, o + x}, {o + x + z, g}, {o + x, o + x + z}};
  case 3:
    return {{o + z, o + z + x}, {o + z + x, g}, {o, o + z}};
  case 4:
    return {{o + y + z, g}, {o, o + y}, {o + y, o + y + z}};
  case 5:
    return {{o + z + y, g}, {o + z, o + z + y}, {o, o + z}};
  default:
    return {{o, o + x}, {o + x, p}, {p, g}};
  }
}

QorGripDimensionsPosition::Dimensions QorGripDimensionsPosition::build(bool withSetters) const
{
  const KyGePoint3d g = basePointOf(grip(), mReference);
  const KyGePoint3d p = g.orthoProject(mPlane);
  const double a = along(p, mX), b = along(p, mY);
  // The dimensions lie outside the L (or the steps) of the legs.
  const bool reversed = reversedSides();
  const KyGeVector3d xSide = (b >= 0.0) == reversed ? mY : -mY;
  // For a base point at (4,3), order 0 has its X leg on y = 0 and its Y leg on x = 4, so the sides
  // are -mY and +mX. Order 1 has them on y = 3 and x = 0, so the sides become +mY and -mX. A
  // negative offset turns the matching side round.
  const KyGeVector3d ySide = (a >= 0.0) == reversed ? -mX : mX;
  const Legs legs = legsTo(g);
  const KyDbObjectId owner = grip() ? grip()->objectId() : KyDbObjectId();
  auto make = [&](const Segment& leg, const KyGeVector3d& side, const KyGeVector3d& normal,
                  const KyGeVector3d& positive, const QorRefPtr<QorGripDimSetValue>& setter) {
    auto dimension = std::make_unique<QorEditDimensionLength>(
        leg.from, leg.to, side, normal, mOffset, withSetters ? setter.get() : nullptr, owner,
        false);
    dimension->setPositiveDirection(positive);
    return dimension;
  };
  Dimensions made;
  made.x = make(legs.x, xSide, mNormal, mX, mXSetter);
  made.y = make(legs.y, ySide, mNormal, mY, mYSetter);
  if (mPlanar)
    return made;
  const KyGeVector3d zSide = zFollowsY() ? ySide : xSide;
  const KyGeVector3d zNormal = towards(zFollowsY() ? xSide : ySide, mReferenceVector);
  made.z = make(legs.z, zSide, zNormal, mZ, mZSetter);
  // Orders 3 and 5 are the ones that climb first, so only their Z leg begins at the reference
  // point. The two mode flags are opposites of each other.
  const bool startsAtReference = mLegOrder == 3 || mLegOrder == 5;
  made.z->setDimensionModes(!startsAtReference, startsAtReference);
  return made;
}

void QorGripDimensionsPosition::appendAll(Dimensions& made, double, bool editable,
                                          KyDbDimDataPtrArray& dimensions) const
{
  // The Z entry is empty in the planar form and is skipped. Among editable dimensions X alone
  // takes the focus.
  for (QorEditDimensionLength* dimension : {made.x.get(), made.y.get(), made.z.get()}) {
    if (!dimension)
      continue;
    dimension->setSize(size());
    if (editable) {
      dimension->setEditable(true);
      dimension->setFocal(dimension == made.x.get());
    }
    dimension->setInvisible(mSwitchedOff);
    dimension->appendDimData(dimensions);
  }
}

void QorGripDimensionsPosition::hoverDimension(KyDbObjectId, double dimScale,
                                               KyDbDimDataPtrArray& dimensions)
{
  if (!isShown())
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  if (mPlanar)
    hoverDimension2d(dimScale, dimensions);
  else
    hoverDimension3d(dimScale, dimensions);
}

void QorGripDimensionsPosition::hoverDimension2d(double dimScale, KyDbDimDataPtrArray& dimensions)
{
  // The host keeps the records; the dimensions go when this returns.
  Dimensions made = build(false);
  appendAll(made, dimScale, false, dimensions);
}

void QorGripDimensionsPosition::hoverDimension3d(double dimScale, KyDbDimDataPtrArray& dimensions)
{
  // No separate 3D work is needed, since build() adds the Z dimension by itself when the set is
  // not planar.
  hoverDimension2d(dimScale, dimensions);
}

void QorGripDimensionsPosition::hotGripDimension(KyDbObjectId, double dimScale,
                                                 KyDbDimDataPtrArray& dimensions)
{
  if (!isEnabled())
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  if (mPlanar)
    hotGripDimension2d(dimScale, dimensions);
  else
    hotGripDimension3d(dimScale, dimensions);
}

void QorGripDimensionsPosition::hotGripDimension2d(double dimScale, KyDbDimDataPtrArray& dimensions)
{
  // build() always fills X, so X alone tells whether the whole set exists; update() tests it the
  // same way.
  if (!mKept.x)
    mKept = build(true);
  appendAll(mKept, dimScale, true, dimensions);
  const std::pair<QorGripDimSetValue*, QorEditDimensionLength*> told[] = {
      {mXSetter.get(), mKept.x.get()},
      {mYSetter.get(), mKept.y.get()},
      {mZSetter.get(), mKept.z.get()}};
  for (const auto& [setter, dimension] : told)
    if (setter && dimension)
      setter->setEditDimension(dimension);
}

void QorGripDimensionsPosition::hotGripDimension3d(double dimScale, KyDbDimDataPtrArray& dimensions)
{
  hotGripDimension2d(dimScale, dimensions);
}

void QorGripDimensionsPosition::update(KyDbEntity*, int)
{
  if (!isEnabled() || !mKept.x)
    return;
  if (mPlanar)
    update2d();
  else
    update3d();
}

void QorGripDimensionsPosition::moveTo(const KyGePoint3d& point)
{
  const Legs legs = legsTo(point);
  mKept.x->setPoints(legs.x.from, legs.x.to);
  mKept.y->setPoints(legs.y.from, legs.y.to);
  if (mKept.z)
    mKept.z->setPoints(legs.z.from, legs.z.to);
  // The sides were chosen in build() from the base point, so the current point is compared with
  // that and not with the previous update.
  const KyGePoint3d base = basePointOf(grip(), mReference).orthoProject(mPlane);
  const KyGePoint3d now = point.orthoProject(mPlane);
  // A dimension goes over when the grip crosses the axis whose sign chose its side.
  const bool crossedX = along(now, mY) * along(base, mY) < 0.0;
  // The X offsets decide the Y dimension's side and the Y offsets the X dimension's. The product
  // is negative only for opposite signs: 4 and -1 count as crossed, while a point exactly on the
  // axis does not.
  const bool crossedY = along(now, mX) * along(base, mX) < 0.0;
  if (crossedX)
    mKept.x->flipSide();
  if (crossedY)
    mKept.y->flipSide();
  // Z shares the side of either Y or X, so it has to go over together with that one.
  if (mKept.z && (zFollowsY() ? crossedY : crossedX))
    mKept.z->flipSide();
}

void QorGripDimensionsPosition::update2d()
{
  moveTo(currentPointOf(grip(), mReference));
}

void QorGripDimensionsPosition::update3d()
{
  moveTo(currentPointOf(grip(), mReference));
}

void QorGripDimensionsPosition::drawLeg(QorStreamKymo& stream, const Segment& leg, bool shown) const
{
  // Legs without length, such as those of a grip that lies on an axis, are not drawn.
  if (shown && !leg.from.isEqualTo(leg.to))
    stream.line3d(leg.from, leg.to);
}

void QorGripDimensionsPosition::draw(QorStreamKymo* stream)
{
  if (!stream)
    return;
  if (mPlanar)
    draw2d(stream);
  else
    draw3d(stream);
}

void QorGripDimensionsPosition::draw2d(QorStreamKymo* stream)
{
  if (!mShowX && !mShowZ)
    return;
  const KyGePoint3d q = currentPointOf(grip(), mReference);
  const Legs legs = legsTo(q);
  applyTraits(stream);
  // Joins the grip to its projection when it lies off the plane, as the planar legs end at the
  // projection. For a grip in the plane this has no length and drawLeg() skips it.
  drawLeg(*stream, {q, q.orthoProject(mPlane)}, true);
  drawLeg(*stream, legs.x, mShowX);
  drawLeg(*stream, legs.y, mShowY);
  restoreTraits(stream);
}

void QorGripDimensionsPosition::draw3d(QorStreamKymo* stream)
{
  const Legs legs = legsTo(currentPointOf(grip(), mReference));
  applyTraits(stream);
  drawLeg(*stream, legs.x, mShowX);
  drawLeg(*stream, legs.y, mShowY);
  drawLeg(*stream, legs.z, mShowZ);
  restoreTraits(stream);
}

void QorGripDimensionsPosition::dimDataDeleted()
{
  const std::pair<QorGripDimSetValue*, std::unique_ptr<QorEditDimensionLength>*> kept[] = {
      {mXSetter.get(), &mKept.x}, {mYSetter.get(), &mKept.y}, {mZSetter.get(), &mKept.z}};
  for (const auto& [setter, dimension] : kept) {
    // A setter that already points at another dimension keeps it. If both sides are null the
    // assignment changes nothing.
    if (setter && setter->editDimension() == dimension->get())
      setter->setEditDimension(nullptr);
    dimension->reset();
  }
}

void QorGripDimensionsPosition::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  for (QorEditDimensionLength* dimension : {mKept.x.get(), mKept.y.get(), mKept.z.get()})
    if (dimension)
      dimension->setInvisible(off);
}
