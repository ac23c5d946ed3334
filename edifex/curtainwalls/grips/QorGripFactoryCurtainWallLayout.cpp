// QorGripFactoryCurtainWallLayout.cpp - where the grips of a picked curtain
// wall stand, how they are constrained and what their live dimensions show
// and take.
#include "QorGripFactoryCurtainWallLayout.h"

#include <cmath>
#include <memory>
#include <vector>

#include "EdifexApp.h"
#include "KyGeCurve2d.h"
#include "KyGeInterval.h"
#include "KyGeMatrix3d.h"
#include "KyGeVector2d.h"
#include "QorCurtainWallEndGrips.h"
#include "QorDbCurtainWallLayout.h"
#include "QorDbGridAssemblyStyle.h"
#include "QorEditState.h"
#include "QorGeNestedGridComponents.h"
#include "QorGePoints.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsAngle.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditMode.h"
#include "QorGripTypedConstraints.h"

namespace {
/// The width of the style's first boundary edge, when the style has one.
bool curtainWallFrameWidth(const QorDbCurtainWallLayout& wall, double& width)
{
  KyDbOpenGuard<QorDbGridAssemblyStyle> style(wall.styleId(), KyDbOpenMode::eForRead);
  if (!style || !style->componentSet())
    return false;
  const QorGeNestedGridEdgeDef* edge = style->componentSet()->boundaryEdgeAt(0);
  if (!edge)
    return false;
  width = edge->width();
  return true;
}

/// The point and unit tangent of the 2d baseline at the parameter, in world coordinates.
void curtainWallBaselineAt(const KyGeCurve2d& curve, double param, const KyGeMatrix3d& frame,
                           KyGePoint3d& point, KyGeVector3d& tangent)
{
  std::vector<KyGeVector2d> derivatives;
  point = qorToPoint3d(curve.evalPoint(param, 1, derivatives)).transformBy(frame);
  const KyGeVector2d d = derivatives.empty() ? KyGeVector2d(1.0, 0.0) : derivatives.front();
  tangent = KyGeVector3d(d.x, d.y, 0.0).transformBy(frame).normal();
}

/// The dimension sets take typed values only where a setter is given.
std::unique_ptr<QorGripDimensions>
curtainWallTurnDimension(QorGrip& grip, QorRefPtr<QorGripDimSetValue> turn,
                         const KyGePoint3d& vertex, const KyGeVector3d& z,
                         const KyGeVector3d& viewDirection, unsigned editFlags)
{
  auto angle = std::make_unique<QorGripDimensionsAngle>(&grip, std::move(turn), grip.gripPoint(),
                                                        grip.gripPoint(), grip.gripPoint(), vertex,
                                                        z, viewDirection, 0.0, 0u, editFlags);
  angle->setAngleOption(1);
  return angle;
}
} // namespace

// ---- working data ----

Kymo::ErrorStatus QorGripFactoryCurtainWallLayoutTData::init(const KyDbEntity* entity)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  if (!wall)
    return Kymo::eInvalidInput;
  location = wall->location();
  xAxis = wall->xAxis();
  zAxis = wall->zAxis();
  yAxis = zAxis.crossProduct(xAxis);
  hasProfile = qorCurtainWallHasProfile(*wall);
  baselineKind = wall->baselineKind();
  frameWidth = defaultFrameWidth;
  curtainWallFrameWidth(*wall, frameWidth);
  return Kymo::eOk;
}

Kymo::ErrorStatus QorGripFactoryCurtainWallLayoutPickTData::init(const KyDbEntity* entity)
{
  if (auto es = QorGripFactoryCurtainWallLayoutTData::init(entity); es != Kymo::eOk)
    return es;
  return computeGripGeometry(entity);
}

Kymo::ErrorStatus
QorGripFactoryCurtainWallLayoutPickTData::computeGripGeometry(const KyDbEntity* entity)
{
  const auto* wall = QorDbCurtainWallLayout::cast(entity);
  const std::unique_ptr<KyGeCurve2d> curve = wall ? wall->baseline2d() : nullptr;
  if (!curve)
    return Kymo::eOk;
  KyGeMatrix3d frame;
  wall->getEcs(frame);
  KyGeInterval range;
  curve->getInterval(range);
  const double first = range.lowerBound(), last = range.upperBound();
  curtainWallBaselineAt(*curve, first, frame, startPoint, startTangent);
  curtainWallBaselineAt(*curve, (first + last) / 2.0, frame, baseMidPoint, midTangent);
  curtainWallBaselineAt(*curve, last, frame, endPoint, endTangent);
  const KyGeVector3d up = zAxis.normal();
  startNormal = up.crossProduct(startTangent);
  midNormal = up.crossProduct(midTangent);
  endNormal = up.crossProduct(endTangent);
  centerPoint = baseMidPoint;
  arcAngle = 0.0;
  isReversed = false;
  if (baselineKind == QorCurtainWallData::kArc) {
    const double radius = wall->data().radius;
    centerPoint = startPoint + startNormal * radius;
    arcAngle = wall->data().length / radius;
    const double tol = KyGeContext::gTol.equalPoint();
    isReversed =
        std::abs(location.x - startPoint.x) > tol || std::abs(location.y - startPoint.y) > tol;
  }
  return Kymo::eOk;
}

// ---- the factories ----

QorGripFactoryCurtainWallLayout::QorGripFactoryCurtainWallLayout()
    : QorGripFactory(qorEdifexAppName(), QorDbCurtainWallLayout::desc(), false)
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus QorGripFactoryCurtainWallLayout::createGrips(KyDbEntity* entity, double,
                                                               const KyGeVector3d&,
                                                               QorGripPointArray2&)
{
  if (!QorDbCurtainWallLayout::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryCurtainWallLayoutTData data;
  return data.init(entity);
}

QorGripFactoryCurtainWallLayoutPick::QorGripFactoryCurtainWallLayoutPick()
{
  setEditState(std::make_unique<QorEditStateGripPick>());
}

Kymo::ErrorStatus
QorGripFactoryCurtainWallLayoutPick::createGrips(KyDbEntity* entity, double gripSize,
                                                 const KyGeVector3d& viewDirection,
                                                 QorGripPointArray2& grips)
{
  if (!QorDbCurtainWallLayout::cast(entity))
    return Kymo::eWrongObjectType;
  QorGripFactoryCurtainWallLayoutPickTData at;
  at.defaultFrameWidth = 2.0 * gripSize;
  if (auto es = at.init(entity); es != Kymo::eOk)
    return es;
  if (at.baselineKind != QorCurtainWallData::kCurve)
    addStartAndEndGrips(entity, at, viewDirection, grips);
  return Kymo::eOk;
}

void QorGripFactoryCurtainWallLayoutPick::getGripClasses(
    std::vector<const KyRxClass*>& classes) const
{
  QorGripFactoryCurtainWallLayout::getGripClasses(classes);
  classes.push_back(QorGripCurtainWallLayoutStartAndEnd::desc());
}

void QorGripFactoryCurtainWallLayoutPick::addStartAndEndGrips(
    KyDbEntity* entity, const QorGripFactoryCurtainWallLayoutPickTData& at,
    const KyGeVector3d& viewDirection, QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripCurtainWallLayoutStartAndEnd::desc()))
    return;
  const bool straight = at.baselineKind == QorCurtainWallData::kStraight;
  const double halfFrame = std::abs(0.5 * at.frameWidth);
  for (int end = 0; end < 2; ++end) {
    auto grip = std::make_shared<QorGripCurtainWallLayoutStartAndEnd>(this, entity, end);
    const KyGePoint3d& own = end == 0 ? at.startPoint : at.endPoint;
    const KyGePoint3d& other = end == 0 ? at.endPoint : at.startPoint;
    grip->setGripPoint(own);
    grip->setXAxis(end == 0 ? -at.startTangent : at.endTangent);
    grip->setYAxis(end == 0 ? -at.startNormal : at.endNormal);
    const KyGeVector3d across = grip->xAxis().crossProduct(grip->yAxis());
    if (straight && at.hasProfile) {
      // A shaped wall keeps its length: its end only turns about the other.
      grip->setConstraint(std::make_shared<QorGripConstrainToCircle>(grip.get(), other, at.zAxis));
      auto turn = std::make_shared<QorGripDimSetValueCurtainWallLayoutStartAndEndAngle>(grip.get());
      grip->addDimensions(
          curtainWallTurnDimension(*grip, turn, at.centerPoint, at.zAxis, viewDirection, 3u));
    } else if (straight) {
      auto newLength =
          std::make_shared<QorGripDimSetValueCurtainWallLayoutStartAndEndNew>(grip.get());
      auto change =
          std::make_shared<QorGripDimSetValueCurtainWallLayoutStartAndEndDelta>(grip.get());
      auto length = std::make_unique<QorGripDimensionsLengthDelta>(grip.get(), newLength, change,
                                                                   other, -at.midNormal, at.zAxis,
                                                                   viewDirection, halfFrame, true);
      length->setUpdateMode(1);
      length->setPositiveDirection(grip->xAxis());
      grip->addDimensions(std::move(length));
      auto turn = std::make_shared<QorGripDimSetValueCurtainWallLayoutStartAndEndAngle>(grip.get());
      grip->addDimensions(curtainWallTurnDimension(*grip, turn, other, at.zAxis, viewDirection,
                                                   QorGripDimensionsAngle::kEditable));
      auto constraint =
          std::make_shared<QorGripConstrainToPlaneLineCircle>(grip.get(), other, across);
      auto sw = std::make_shared<QorGripDynamicConstraintSwitch>(grip.get(), constraint.get());
      sw->addSetter(QorGripConstrainToPlaneLineCircle::kRadius, newLength.get());
      sw->addSetter(QorGripConstrainToPlaneLineCircle::kRadius, change.get());
      sw->addSetter(QorGripConstrainToPlaneLineCircle::kDirection, turn.get());
      grip->setConstraint(std::move(constraint));
      grip->setDynamicConstraintSwitch(std::move(sw));
    } else if (!at.hasProfile) {
      grip->addDimensions(std::make_unique<QorGripDimensionsAngle>(
          grip.get(), nullptr, at.startPoint, at.baseMidPoint, at.endPoint, at.centerPoint,
          at.zAxis, viewDirection, halfFrame, 0u, 0u));
      grip->addDimensions(std::make_unique<QorGripDimensionsLength>(
          grip.get(), nullptr, at.centerPoint, own, grip->xAxis(), at.zAxis, viewDirection, 0.0, 0u,
          0u));
    }
    grips.push_back(std::move(grip));
  }
}
