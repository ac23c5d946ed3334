// QorDimPoint.cpp - chains of dimensions along a line or an arc.
#include "QorDimPoint.h"

#include <algorithm>
#include <cmath>

#include "KyDbDatabase.h"
#include "KyDbDimension.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbSymbolTable.h"
#include "KyDbViewport.h"
#include "KyEdSysVar.h"
#include "KyGeCircArc3d.h"
#include "KyGeLinearEnt3d.h"
#include "QorDbVarsQdfSetup.h"
#include "QorLayers.h"
#include "QorSpaces.h"
#include "QorTextUtils.h"

// Points are gathered in a list kept sorted by their parameter along a held line or arc, then
// turned into rows of dimensions in the working drawing. createDimensions reads the drawing's
// settings and dimension style, works out row spacing and scale, and hands neighbouring pairs to
// createDimension. That method builds a rotated or an angular dimension according to the type of
// curve, appends it to the current space and applies a layer key. setCurve has to come first:
// without a curve neither method draws anything.
IMPLEMENT_DYNAMIC(QorDimPoint, CObject)
IMPLEMENT_DYNAMIC(QorDimPointList, CObject)

namespace {

constexpr double kZero = 1e-8;
/// The host's spacing of dimension lines set one beyond another, at scale 1;
/// its dimension styles keep none of their own.
constexpr double kDimensionLineSpacing = 3.75;

bool isZero(double value)
{
  return std::fabs(value) <= kZero;
}

/// What the drawing's set-up says, else the defaults of a drawing without one.
struct ChainSettings {
  double drawingScale = 96.0;
  int linearUnits = 4;
  int angularUnits = 2;
};

ChainSettings chainSettings(KyDbDatabase* database)
{
  ChainSettings settings;
  if (KyDbOpenGuard<QorDbVarsQdfSetup> setUp(QorDbVarsQdfSetup::idForDatabase(database),
                                             KyDbOpenMode::eForRead);
      setUp) {
    settings.drawingScale = setUp->drawingScale();
    settings.linearUnits = setUp->linearDispFormat();
    settings.angularUnits = setUp->angularDispFormat();
  }
  return settings;
}

/// The drawing's current dimension style, or its child for the kind ("$0"
/// for rotated, "$2" for angular dimensions) where it has one.
KyDbObjectId dimensionStyleFor(KyDbDatabase& database, bool linear)
{
  // A child style is found by name alone: for a current style "Standard" the linear kind looks up
  // "Standard$0". When the style or the table doesn't open, or no such child exists, the current
  // style serves both kinds.
  const KyDbObjectId current = database.dimstyle();
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(current, KyDbOpenMode::eForRead);
  KyDbOpenGuard<KyDbDimStyleTable> table(database.dimStyleTableId(), KyDbOpenMode::eForRead);
  KyDbObjectId child;
  if (!style || !table ||
      table->getAt(style->getName() + (linear ? "$0" : "$2"), child) != Kymo::eOk)
    return current;
  return child;
}

/// The scale of the current viewport's view, negated; 0 without one.
double viewportScale()
{
  const KyDbObjectId id = kyedGetCurViewportObjectId();
  if (id.isNull())
    return 0.0;
  KyDbOpenGuard<KyDbViewport> viewport(id, KyDbOpenMode::eForRead);
  if (!viewport) {
    qorTraceErrorStatus(viewport.status());
    return 0.0;
  }
  // A view 100 units high in a viewport of height 50 gives -2. The caller takes the absolute
  // value, and reads 0 as "no viewport scale"; a viewport without height gives 0 too, which avoids
  // the division.
  return isZero(viewport->height()) ? 0.0 : -viewport->viewHeight() / viewport->height();
}

} // namespace

QorDimPointList::QorDimPointList() = default;
QorDimPointList::~QorDimPointList() = default;

void QorDimPointList::setCurve(std::unique_ptr<KyGeCurve3d> curve, const KyGeVector3d& normal)
{
  mCurve = std::move(curve);
  mNormal = normal;
}

void QorDimPointList::add(std::unique_ptr<QorDimPoint> point)
{
  if (!point)
    return;
  // A point counts as a duplicate only when both its parameter (within tolerance) and its kind
  // match. The nearer one takes over the held slot, which keeps the order; without a curve there
  // is no distance to compare and the point held first stays.
  const double tolerance = KyGeContext::gTol.equalPoint();
  for (auto it = mPoints.begin(); it != mPoints.end(); ++it) {
    QorDimPoint& held = **it;
    if (std::fabs(held.param() - point->param()) <= tolerance && held.kind() == point->kind()) {
      if (mCurve && mCurve->distanceTo(point->point()) < mCurve->distanceTo(held.point()))
        *it = std::move(point);
      return;
    }
  }
  // Inserting before the first parameter that isn't smaller keeps the list sorted, which the rows
  // in createDimensions rely on. With 0, 5 and 10 held, another 5 of a different kind goes to
  // index 1, ahead of the held 5.
  const auto place = std::find_if(mPoints.begin(), mPoints.end(), [&point](const auto& held) {
    return held->param() >= point->param();
  });
  mPoints.insert(place, std::move(point));
}

void QorDimPointList::addAll(QorDimPointList& other)
{
  // add() takes over or drops each point, so the other list is left with emptied pointers; the
  // clear() below removes them.
  for (auto& point : other.mPoints)
    add(std::move(point));
  other.mPoints.clear();
}

QorDimPoint* QorDimPointList::at(int index) const
{
  return index >= 0 && index < count() ? mPoints[std::size_t(index)].get() : nullptr;
}

bool QorDimPointList::hasIntermediatePoints() const
{
  return std::any_of(mPoints.begin(), mPoints.end(),
                     [](const auto& point) { return point->isIntermediate(); });
}

Kymo::ErrorStatus QorDimPointList::createDimension(const QorDimPoint& a, const QorDimPoint& b,
                                                   double offset, double dimScale, int linearUnits,
                                                   int angularUnits, KyDbDimStyleTableRecord* style)
{
  const double tolerance = KyGeContext::gTol.equalPoint();
  // Points of one parameter would give a dimension of no length. They count as success, so a chain
  // can hold points of different kinds at the same place.
  if (!mCurve || std::fabs(a.param() - b.param()) <= tolerance)
    return Kymo::eOk;
  const double middle = (a.param() + b.param()) / 2.0;
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  std::unique_ptr<KyDbDimension> dimension;
  if (mCurve->isKindOf(KyGe::kLinearEnt3d)) {
    const KyGeVector3d direction = static_cast<const KyGeLinearEnt3d&>(*mCurve).direction();
    // The sign decides which side is positive: for direction X and normal Z the cross product is
    // -Y, so `away` is +Y and a positive offset lies to the left of the direction, seen with the
    // normal pointing at the viewer.
    const KyGeVector3d away = -direction.crossProduct(mNormal).normal();
    auto rotated = std::make_unique<KyDbRotatedDimension>();
    rotated->setDatabaseDefaults(database);
    rotated->setRotation(KyGeVector3d::kXAxis.angleTo(direction, mNormal));
    rotated->setXLine1Point(a.point());
    rotated->setXLine2Point(b.point());
    rotated->setDimLinePoint(mCurve->evalPoint(middle) + away * offset);
    dimension = std::move(rotated);
  } else if (mCurve->isKindOf(KyGe::kCircArc3d)) {
    // This is a copy, so the new radius doesn't reach the held curve, which the following
    // dimensions still need.
    KyGeCircArc3d arc = static_cast<const KyGeCircArc3d&>(*mCurve);
    const double radius = arc.radius() + offset;
    // A negative offset can use up the whole radius: 3 with an offset of -5 would give -2, and 1.0
    // is taken instead. Radius 10 with 3.75 simply gives 13.75.
    arc.setRadius(radius > 0.0 ? radius : 1.0);
    auto angular = std::make_unique<KyDb3PointAngularDimension>();
    angular->setDatabaseDefaults(database);
    angular->setCenterPoint(arc.center());
    angular->setXLine1Point(a.point());
    angular->setXLine2Point(b.point());
    angular->setArcPoint(arc.evalPoint(middle));
    dimension = std::move(angular);
  } else {
    return Kymo::eInvalidInput;
  }
  // A null style leaves what setDatabaseDefaults has set.
  if (style)
    dimension->setDimensionStyle(style->objectId());
  dimension->setNormal(mNormal);
  if (!isZero(dimScale))
    dimension->setDimscale(dimScale);
  if (KyDbRotatedDimension::cast(dimension.get()))
    dimension->setDimlunit(linearUnits);
  else
    dimension->setDimaunit(angularUnits);
  KyDbObjectId id;
  // Ownership goes with the move, so the dimension has to be opened again by its id before the
  // layer key can be applied.
  if (auto es = qorAppendToCurrentSpace(std::move(dimension), id); es != Kymo::eOk)
    return es;
  KyDbOpenGuard<KyDbEntity> appended(id, KyDbOpenMode::eForWrite);
  if (!appended)
    return appended.status();
  qorApplyLayerKey(appended.get(), "DIMLINE");
  return Kymo::eOk;
}

void QorDimPointList::createDimensions(bool positiveSide)
{
  KyDbDatabase* database = hostApplicationServices()->workingDatabase();
  if (count() < 2 || !database || !mCurve)
    return;
  const ChainSettings settings = chainSettings(database);
  // Our editor services leave annotation scaling to the dimension's own scale.
  constexpr bool annotationScaling = false;
  // The guard keeps the style open until the method ends, because each createDimension call asks
  // it for its id.
  KyDbOpenGuard<KyDbDimStyleTableRecord> style(
      dimensionStyleFor(*database, mCurve->isKindOf(KyGe::kLinearEnt3d)), KyDbOpenMode::eForRead);
  const double spacing = kDimensionLineSpacing;
  const double styleScale = style ? style->dimscale() : 0.0;
  double rowSpacing = 0.0;
  double dimScale = 0.0;
  // A style scale of 0 means the style fixes none. Row spacing then follows the viewport, or the
  // drawing's own scale, or 1, while the dimensions take the set-up's drawing scale. A view scale
  // of -2 gives rows 3.75 * 2 = 7.5 apart. With a style scale of 2 the rows are also 7.5 apart,
  // and the dimensions get scale 2.
  if (isZero(styleScale)) {
    double scale = database->dimscale();
    if (const double viewScale = viewportScale(); !isZero(viewScale))
      scale = viewScale;
    if (isZero(scale))
      scale = 1.0;
    rowSpacing = spacing * std::fabs(scale);
    dimScale = annotationScaling ? 0.0 : settings.drawingScale;
  } else {
    rowSpacing = spacing * styleScale;
    dimScale = annotationScaling ? 1.0 : styleScale;
  }
  if (!positiveSide)
    rowSpacing = -rowSpacing;
  // The status isn't passed on: a pair that can't be dimensioned doesn't stop the rest of the
  // chain.
  const auto dimension = [&](const QorDimPoint& a, const QorDimPoint& b, double offset) {
    createDimension(a, b, offset, dimScale, settings.linearUnits, settings.angularUnits,
                    style.get());
  };
  double offset = 0.0;
  // The rows stack outward. With a row spacing of 7.5 and intermediate points, the full row lies
  // at 0, the main row at 7.5 and the overall dimension at 15; without intermediate points the
  // main row lies at 0 and the overall one at 7.5.
  if (hasIntermediatePoints()) {
    for (std::size_t i = 0; i + 1 < mPoints.size(); ++i)
      dimension(*mPoints[i], *mPoints[i + 1], 0.0);
    offset = rowSpacing;
  }
  // These are borrowed pointers, valid as long as mPoints isn't changed, which nothing below does.
  std::vector<const QorDimPoint*> main;
  for (const auto& point : mPoints)
    if (!point->isIntermediate())
      main.push_back(point.get());
  for (std::size_t i = 0; i + 1 < main.size(); ++i)
    dimension(*main[i], *main[i + 1], offset);
  // With just two main points the main row is already a single dimension. The overall one runs
  // between the ends of the whole list, whatever their kinds.
  if (main.size() > 2)
    dimension(*mPoints.front(), *mPoints.back(), offset + rowSpacing);
}
