// QorGripDimensionsSlope.cpp - the slope triangle of the slab angle grip.
#include "QorGripDimensionsSlope.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "QorDbSlabBase.h"
#include "QorEditDimensions.h"
#include "QorGrip.h"
#include "QorOpeningGripSupport.h"
#include "QorSlabGripFrames.h"
#include "QorSlabStyles.h"
#include "QorStreamKymo.h"
#include "QorUnitType.h"

// Shows a slab's slope as a right triangle at the angle grip, with a dimension on each of the two
// legs. computeTriangle derives the corners from the stored base, slope and directions, and
// drawing, hovering, the hot grip and update all start from it, so setGeometry has to bring in new
// values first. The leg texts come from the slab's own slope instead. Hovering uses a read-only
// pair of dimensions; the hot grip uses an editable pair, which linkLegs ties to the run and rise
// setters. dimDataDeleted drops both pairs, and they are built anew when next needed.
KYRX_DEFINE_MEMBERS(QorGripDimensionsSlope, QorGripDimensions, 40, nullptr)
QOR_CLASS_INFO(QorGripDimensionsSlope, QorGripDimensions, gEdifexModule, -1, -1);

namespace {
std::string slopeDimensionText(double value)
{
  char text[64];
  std::snprintf(text, sizeof text, "%.2f ", value);
  return text;
}

bool slopeNear(double a, double b)
{
  return std::abs(a - b) <= 1e-8;
}

KyDbDatabase* slopeWorkingDatabase()
{
  return hostApplicationServices()->workingDatabase();
}
} // namespace

QorGripDimensionsSlope::QorGripDimensionsSlope(
    QorGrip* grip, QorRefPtr<QorGripDimSetValue> runSetter,
    QorRefPtr<QorGripDimSetValue> riseSetter, const KyGePoint3d& base, double slope,
    const KyGeVector3d& runDirection, const KyGeVector3d& axis, const KyGeVector3d& viewDirection)
    : QorGripDimensions(grip, 0), mBase(base), mSlope(slope), mRun(runDirection), mAxis(axis),
      mView(viewDirection), mRunSetter(std::move(runSetter)), mRiseSetter(std::move(riseSetter))
{
}

QorGripDimensionsSlope::~QorGripDimensionsSlope()
{
  // The setters are reference counted and can outlive this object, so its dimensions have to be
  // taken out of them before they go.
  dimDataDeleted();
}

void QorGripDimensionsSlope::setGeometry(const KyGePoint3d& base, double slope,
                                         const KyGeVector3d& runDirection)
{
  mBase = base;
  mSlope = slope;
  mRun = runDirection;
}

// Splits the turn into quarters and works with the angle left over within one. Here r is the
// direction of the leg p1-p2 and f that of the leg p0-p1; swap says that r runs along the rise. At
// 120 degrees the second quarter applies: 30 degrees remain, f is the reversed run direction, r is
// the rise direction and swap is true. Slopes below 0, beyond the tolerance, or from a full turn
// up give no triangle.
bool QorGripDimensionsSlope::computeTriangle(Triangle& out) const
{
  constexpr double pi = std::numbers::pi;
  const double a = mSlope;
  const KyGeVector3d n = mAxis.crossProduct(mRun);
  KyGeVector3d s = mRun;
  s.rotateBy(a, mAxis);
  KyGeVector3d f, r;
  double residual = 0.0;
  if (slopeNear(a, 0.0) || (a > 0.0 && a < pi / 2.0)) {
    f = n, r = mRun, residual = a, out.swap = false;
  } else if (slopeNear(a, pi / 2.0) || (a > pi / 2.0 && a < pi)) {
    f = -mRun, r = n, residual = a - pi / 2.0, out.swap = true;
  } else if (slopeNear(a, pi) || (a > pi && a < 3.0 * pi / 2.0)) {
    f = -n, r = -mRun, residual = a - pi, out.swap = false;
  } else if (slopeNear(a, 3.0 * pi / 2.0) || (a > 3.0 * pi / 2.0 && a < 2.0 * pi)) {
    f = mRun, r = -n, residual = a - 3.0 * pi / 2.0, out.swap = true;
  } else {
    return false;
  }
  const double leg = qorSlabSlopeTriangleLeg(slopeWorkingDatabase());
  out.p0 = mBase;
  // The longer leg gets the fixed length, so the triangle never outgrows it. With 60 degrees left,
  // p0-p1 is one leg long and p1-p2 about 0.58 of it; with 30 degrees the two trade lengths. The
  // split at 45 degrees also keeps both divisors away from zero: the tangent is above 1 in the
  // first case and the cosine at least about 0.7 in the second.
  if (residual > pi / 4.0) {
    out.p1 = out.p0 + f.normal() * leg;
    out.p2 = out.p1 + r * (leg / std::abs(std::tan(residual)));
  } else {
    // With nothing left over, p1 falls on p0 and the triangle becomes a single line. r is not
    // normalized here, so the run direction and its cross product with the axis have to be of unit
    // length.
    out.p2 = out.p0 + s.normal() * (leg / std::abs(std::cos(residual)));
    out.p1 = out.p2 - r * leg;
  }
  // g and f point out of the triangle, away from the corner opposite each leg, which puts the
  // dimensions outside it.
  out.g = (-r).normal();
  out.f = f.normal();
  return true;
}

void QorGripDimensionsSlope::texts(KyDbDatabase* database, double slope, std::string& run,
                                   std::string& rise)
{
  // The texts give the slope as a rise over the reference run, not the lengths drawn: a reference
  // run of 12 shows as "12.00 " whatever size the triangle has.
  const double reference = qorSlabSlopeRun(database);
  run = slopeDimensionText(reference);
  rise = slopeDimensionText(qorSlabRiseFromSlope(slope, reference));
}

bool QorGripDimensionsSlope::legTexts(KyDbObjectId entity, bool swap, std::string& first,
                                      std::string& second) const
{
  KyDbOpenGuard<QorDbSlabBase> slab(entity, KyDbOpenMode::eForRead);
  if (!slab)
    return false;
  std::string run, rise;
  texts(slopeWorkingDatabase(), slab->slope(), run, rise);
  // The first text belongs to the leg p1-p2 and the second to p0-p1, the order in which the
  // dimensions are kept.
  first = swap ? rise : run;
  second = swap ? run : rise;
  return true;
}

void QorGripDimensionsSlope::draw(QorStreamKymo* stream)
{
  Triangle t;
  if (!stream || !computeTriangle(t))
    return;
  stream->pushColorIndex(7);
  stream->linePrimitive(t.p0, t.p1);
  stream->linePrimitive(t.p1, t.p2);
  // The last line, from p2 back to p0, is the sloping side; the two before it are the legs.
  stream->linePrimitive(t.p2, t.p0);
  stream->popColor();
}

void QorGripDimensionsSlope::dimDataDeleted()
{
  // The setters would otherwise hand the session a dimension that is gone.
  for (QorGripDimSetValue* setter : {mRunSetter.get(), mRiseSetter.get()})
    if (setter &&
        (setter->editDimension() == mFirst.get() || setter->editDimension() == mSecond.get()))
      setter->setEditDimension(nullptr);
  mHoverFirst.reset();
  mHoverSecond.reset();
  mFirst.reset();
  mSecond.reset();
}

void QorGripDimensionsSlope::hoverDimension(KyDbObjectId entity, double dimScale,
                                            KyDbDimDataPtrArray& dimensions)
{
  Triangle t;
  std::string first, second;
  if (!isShown() || !computeTriangle(t) || !legTexts(entity, t.swap, first, second))
    return;
  if (dimScale > 0.0)
    setTextSize(dimScale);
  const KyDbObjectId owner = grip() ? grip()->objectId() : entity;
  // Kept while the host holds their records, and moved on the next hover.
  if (!mHoverFirst)
    mHoverFirst = std::make_unique<QorEditDimensionLength>(t.p1, t.p2, t.f, mAxis, 0.0, nullptr,
                                                           owner, false);
  if (!mHoverSecond)
    mHoverSecond = std::make_unique<QorEditDimensionLength>(t.p1, t.p0, t.g, mAxis, 0.0, nullptr,
                                                            owner, false);
  // Needed for dimensions kept from an earlier hover, whose points may be out of date.
  mHoverFirst->setPoints(t.p1, t.p2);
  mHoverSecond->setPoints(t.p1, t.p0);
  mHoverFirst->setSize(dimScale);
  mHoverSecond->setSize(textSize());
  for (auto [leg, text] :
       {std::pair{mHoverFirst.get(), &first}, std::pair{mHoverSecond.get(), &second}}) {
    leg->setEditable(false);
    leg->setFocal(false);
    leg->appendDimData(dimensions);
    leg->setDimensionText(*text);
  }
}

void QorGripDimensionsSlope::hotGripDimension(KyDbObjectId entity, double,
                                              KyDbDimDataPtrArray& dimensions)
{
  Triangle t;
  if (!computeTriangle(t))
    return;
  // The normal is taken from the leg and its extension direction, then turned so that it doesn't
  // point against mView. A leg of zero length gives no cross product, so the axis stands in.
  KyGeVector3d n = (t.p1 - t.p2).crossProduct(t.f);
  n = n.isZeroLength() ? mAxis : n.normal();
  if (n.dotProduct(mView) < 0.0)
    n = -n;
  const KyDbObjectId owner = grip() ? grip()->objectId() : entity;
  // Their setters come with `linkLegs`.
  if (!mFirst)
    mFirst = std::make_unique<QorEditDimensionLengthRotated>(t.p1, t.p2, 0.0, 0.0, t.f, n, nullptr,
                                                             owner, false);
  if (!mSecond)
    mSecond = std::make_unique<QorEditDimensionLengthRotated>(t.p0, t.p1, 0.0, 0.0, t.g, n, nullptr,
                                                              owner, false);
  // A pair that already exists is not moved here; update gives it new points.
  for (QorEditDimensionLengthRotated* leg : {mFirst.get(), mSecond.get()}) {
    leg->setEditable(true);
    leg->setSize(textSize());
    leg->appendDimData(dimensions);
  }
  linkLegs(t.swap);
  setTexts(entity, t.swap);
}

// Ties each dimension and its setter in both directions. Below 90 degrees the first dimension
// shows the run and the second, which is focal, the rise; between 90 and 180 degrees they are
// exchanged. This has to run again whenever swap may have changed, or a typed rise would reach the
// run setter.
void QorGripDimensionsSlope::linkLegs(bool swap)
{
  if (!mFirst || !mSecond)
    return;
  // The legs trade places as the slope turns through a quarter: each takes
  // the setter of the value it shows. The rise is the value typed most: its
  // leg takes a value typed without choosing a dimension.
  QorGripDimSetValue* firstSetter = (swap ? mRiseSetter : mRunSetter).get();
  QorGripDimSetValue* secondSetter = (swap ? mRunSetter : mRiseSetter).get();
  mFirst->setValueSetter(firstSetter);
  mSecond->setValueSetter(secondSetter);
  mFirst->setFocal(swap);
  mSecond->setFocal(!swap);
  if (firstSetter)
    firstSetter->setEditDimension(mFirst.get());
  if (secondSetter)
    secondSetter->setEditDimension(mSecond.get());
}

void QorGripDimensionsSlope::setTexts(KyDbObjectId entity, bool swap)
{
  std::string first, second;
  if (!legTexts(entity, swap, first, second))
    return;
  if (mFirst)
    mFirst->setDimensionText(first);
  if (mSecond)
    mSecond->setDimensionText(second);
}

// Moves the editable pair to the current triangle. The slope for the texts is read from the entity
// passed in, where setTexts opens the slab by its id.
void QorGripDimensionsSlope::update(KyDbEntity* entity, int)
{
  Triangle t;
  if (!isEnabled() || !computeTriangle(t) || !QorDbSlabBase::cast(entity))
    return;
  if (mFirst) {
    mFirst->setPoints(t.p1, t.p2);
    mFirst->setExtensionDirection(t.f);
  }
  if (mSecond) {
    mSecond->setPoints(t.p0, t.p1);
    mSecond->setExtensionDirection(t.g);
  }
  // Comes with each move because the new slope may lie in another quarter than the last one.
  linkLegs(t.swap);
  std::string run, rise;
  texts(slopeWorkingDatabase(), QorDbSlabBase::cast(entity)->slope(), run, rise);
  if (mFirst)
    mFirst->setDimensionText(t.swap ? rise : run);
  if (mSecond)
    mSecond->setDimensionText(t.swap ? run : rise);
}

void QorGripDimensionsSlope::setSwitchedOff(bool off)
{
  mSwitchedOff = off;
  // Hides the editable pair without deleting it, so switching on again shows the same dimensions
  // with their setters still linked.
  for (QorEditDimensionLengthRotated* leg : {mFirst.get(), mSecond.get()})
    if (leg)
      leg->setInvisible(off);
}
