// QorWindowAssemblyGrips.cpp - the width, height, rise and location grips
// of window assemblies and their setters.
#include "QorWindowAssemblyGrips.h"

#include "KyGeContext.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbSizedGridAssemblies.h"
#include "QorEditDimension.h"
#include "QorGridAssemblyDisplay.h"
#include "QorOpeningGripSupport.h"

// Applies drags and typed values to a window assembly's width, height and rise, and gives its
// grips their glyphs and grip data. Width and height share one path: a drag becomes a signed
// length, a typed value a signed difference, and both end in `resize`, which leaves the far edge
// to qorResizeKeepingFarEdge. The rise has no far edge to keep, so its grip and its setter call
// setRise themselves after comparing with the height. The location grip supplies only the entity
// to place and its grip data, and inherits the rest.
QOR_NAMED_GRIP_CLASS(QorGripWindowAssemblyWidth, QorGrip, 4470)
QOR_NAMED_GRIP_CLASS(QorGripWindowAssemblyHeight, QorGrip, 4430)
QOR_NAMED_GRIP_CLASS(QorGripWindowAssemblyRise, QorGrip, 4457)
QOR_NAMED_GRIP_CLASS(QorGripWindowAssemblyLocation, QorGripOpeningBaseLocation, 4435)

namespace {
// Height and rise grips pass their data through here with the model representation's class; width
// and location grips use the plan one below.
const QorGripData* windowAssemblyModelGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepWindowAssemblyModel::desc()});
}

const QorGripData* windowAssemblyPlanGripData(QorGripData& data)
{
  return qorOpeningGripData(data, {QorDbDispRepWindowAssemblyPlan::desc()});
}

// A drag no longer than the point tolerance counts as none. Both grips ask this before they look
// at the entity, so a still drag answers eOk even without one.
bool windowAssemblyNoMove(const KyGeVector3d& offset)
{
  return offset.length() <= KyGeContext::gTol.equalPoint();
}
} // namespace

// ---- width and height ----

QorWindowAssemblySizeGrip::QorWindowAssemblySizeGrip(QorGripFactory* factory,
                                                     const KyDbEntity* entity, int side,
                                                     const KyGeVector3d& direction,
                                                     int justificationCode, bool flip,
                                                     bool alongHeight)
    : QorOpeningGrip(factory, entity), mSide(side), mCode(justificationCode),
      mFactor(qorSizeGripAnchorFactor(justificationCode, alongHeight, side == (alongHeight ? 1 : 0),
                                      flip)),
      mAlongHeight(alongHeight)
{
  setDirection(direction);
  qorGiveOpeningGripGlyph(*this, 12, 0);
}

// The one place that picks the dimension, so a typed value is compared with the same size that
// `resize` then changes.
double QorWindowAssemblySizeGrip::sizeOf(const QorDbWindowAssembly& assembly) const
{
  return mAlongHeight ? assembly.height() : assembly.width();
}

Kymo::ErrorStatus QorWindowAssemblySizeGrip::resize(KyDbEntity* entity, double delta)
{
  auto* assembly = QorDbWindowAssembly::cast(entity);
  if (!assembly)
    return Kymo::eInvalidInput;
  // The start and bottom edges pass through the assembly's origin.
  const bool lowSide = mSide == (mAlongHeight ? 1 : 0);
  // The low-side test must stay the same as the one in the constructor, since mFactor was worked
  // out with it: side 0 is low for a width, but side 1 is low for a height.
  return qorResizeKeepingFarEdge(
      *assembly, mCode, lowSide, mFactor, direction(), delta,
      [&](double change) {
        // The size is read when the callback runs and the sum goes on unchecked; the assembly's
        // own setter accepts or refuses it.
        const double size = sizeOf(*assembly) + change;
        return mAlongHeight ? assembly->setHeight(size) : assembly->setWidth(size);
      },
      [&](QorDbAnchorEntToCurve& curve, double change) {
        // The anchor offset moves by a change relative to its present value, on Z for a height and
        // on X for a width.
        return mAlongHeight ? curve.zAnchor().setOffset(curve.zAnchor().offset() + change)
                            : curve.xAnchor().setOffset(curve.xAnchor().offset() + change);
      });
}

// The offset's length is the amount and its direction gives only the sign. For a start-side width
// grip pointing along -X, an offset of (-50, 0, 0) widens by 50 and (50, 0, 0) narrows by 50. An
// offset that is not codirectional with the grip counts as shrinking by its full length.
Kymo::ErrorStatus QorWindowAssemblySizeGrip::applyGripMove(KyDbEntity* entity,
                                                           const KyGeVector3d& offset)
{
  if (windowAssemblyNoMove(offset))
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  // A size the assembly refuses leaves it as it was; the drag goes on.
  resize(entity, offset.isCodirectionalTo(direction()) ? offset.length() : -offset.length());
  // An entity of another kind also ends here: `resize` answers eInvalidInput and that status is
  // dropped too.
  return Kymo::eOk;
}

QorGripWindowAssemblyWidth::QorGripWindowAssemblyWidth(QorGripFactory* factory,
                                                       const KyDbEntity* entity, int side,
                                                       const KyGeVector3d& direction,
                                                       int justificationCode, bool flip)
    : QorWindowAssemblySizeGrip(factory, entity, side, direction, justificationCode, flip, false)
{
}

const QorGripData* QorGripWindowAssemblyWidth::gripData() const
{
  // Built on the first call and shared by all width grips; the other grip classes each keep one of
  // their own in the same way.
  static QorGripData data(4, 2, 2, 0x41);
  return windowAssemblyPlanGripData(data);
}

QorGripWindowAssemblyHeight::QorGripWindowAssemblyHeight(QorGripFactory* factory,
                                                         const KyDbEntity* entity, int side,
                                                         const KyGeVector3d& direction,
                                                         int justificationCode, bool flip)
    : QorWindowAssemblySizeGrip(factory, entity, side, direction, justificationCode, flip, true)
{
}

const QorGripData* QorGripWindowAssemblyHeight::gripData() const
{
  static QorGripData data(4, 3, 2, 0x42);
  return windowAssemblyModelGripData(data);
}

// ---- rise ----

QorGripWindowAssemblyRise::QorGripWindowAssemblyRise(QorGripFactory* factory,
                                                     const KyDbEntity* entity)
    : QorOpeningGrip(factory, entity)
{
  qorGiveOpeningGripGlyph(*this, 12, 0);
}

Kymo::ErrorStatus QorGripWindowAssemblyRise::applyGripMove(KyDbEntity* entity,
                                                           const KyGeVector3d& offset)
{
  if (windowAssemblyNoMove(offset))
    return Kymo::eOk;
  if (!entity)
    return Kymo::eWrongObjectType;
  auto* assembly = QorDbWindowAssembly::cast(entity);
  // Another kind of entity is passed over with eOk; only a missing one is an error.
  if (!assembly)
    return Kymo::eOk;
  // The sign comes from the side of the X axis the offset lies on, the amount from its full
  // length. With a height of 2100 and a rise of 300, 100 along X gives a rise of 400, while 1800
  // would reach 2100 and is skipped.
  const double d = offset.dotProduct(xAxis()) < 0.0 ? -offset.length() : offset.length();
  // A rise up to the height would leave the top no springing line.
  if (assembly->height() > assembly->rise() + d)
    assembly->setRise(assembly->rise() + d);
  return Kymo::eOk;
}

const QorGripData* QorGripWindowAssemblyRise::gripData() const
{
  static QorGripData data(4, 3, 2, 0x50);
  return windowAssemblyModelGripData(data);
}

// ---- location ----

QorDbGeo* QorGripWindowAssemblyLocation::placed(KyDbEntity* entity) const
{
  // The cast decides what can be placed: an entity of another kind gives null.
  return QorDbWindowAssembly::cast(entity);
}

const QorGripData* QorGripWindowAssemblyLocation::gripData() const
{
  static QorGripData data(6, 2, 1, 0x50);
  return windowAssemblyPlanGripData(data);
}

// ---- setters ----

Kymo::ErrorStatus QorGripDimSetValueWindowAssemblySize::setValue(KyDbEntity* entity, double value)
{
  const auto* assembly = QorDbWindowAssembly::cast(entity);
  // The grip, not the record's class, tells width from height, so one setter serves both. A record
  // made without a grip fails here.
  auto* grip = dynamic_cast<QorWindowAssemblySizeGrip*>(this->grip());
  if (!assembly || !grip)
    return Kymo::eInvalidInput;
  // A new value is turned into a change first: 1200 typed over a width of 900 resizes by 300, just
  // as a typed change of 300 does.
  return grip->resize(entity, mIsDelta ? value : value - grip->sizeOf(*assembly));
}

double QorGripDimSetValueWindowAssemblySize::sizeOf(const KyDbEntity* entity) const
{
  const auto* assembly = QorDbWindowAssembly::cast(entity);
  const auto* grip = dynamic_cast<const QorWindowAssemblySizeGrip*>(this->grip());
  return assembly && grip ? grip->sizeOf(*assembly) : 0.0;
}

Kymo::ErrorStatus QorGripDimSetValueWindowAssemblyRise::setValue(KyDbEntity* entity, double value)
{
  auto* assembly = QorDbWindowAssembly::cast(entity);
  // Only a dimension that takes signed values tells a change's sign.
  const bool signedValues = editDimension() && editDimension()->allowsNegative();
  if (!assembly || (mIsDelta && !signedValues))
    return Kymo::eInvalidInput;
  const double rise = mIsDelta ? assembly->rise() + value : value;
  // Both ends are excluded: with a rise of 300, a change of -300 gives 0 and is refused. Written
  // as a negated range, the test also refuses a NaN.
  if (!(rise > 0.0 && rise < assembly->height()))
    return Kymo::eInvalidInput;
  return assembly->setRise(rise);
}

double QorGripDimSetValueWindowAssemblyRise::sizeOf(const KyDbEntity* entity) const
{
  const auto* assembly = QorDbWindowAssembly::cast(entity);
  return assembly ? assembly->rise() : 0.0;
}
