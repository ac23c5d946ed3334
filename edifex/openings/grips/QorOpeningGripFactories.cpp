// QorOpeningGripFactories.cpp - the grip factories of doors, windows and openings.
#include "QorOpeningGripFactories.h"

#include <memory>
#include <string>

#include "EdifexApp.h"
#include "QorDbOpenings.h"
#include "QorGripConstraints.h"
#include "QorGripDimensionsLength.h"
#include "QorGripEditModeSwitch.h"
#include "QorOpeningGripGeometry.h"
#include "QorOpeningLocationGrips.h"
#include "QorOpeningShape.h"
#include "QorWorkingPlaneUCS.h"

namespace {

constexpr const char* kModuleName = "QorEdifex40";

/// The texts of a size grip's two modes: with standard sizes (1, 4) and free (2, 3).
struct ModeTexts {
  std::string first, second, third, fourth;
};

/// Mode 0 snaps to the standard sizes, mode 1 goes free; the fourth text
/// says which standard sizes fit.
ModeTexts modeTexts(unsigned s1, unsigned s2, unsigned s3, unsigned s4, unsigned fitting,
                    unsigned notFitting)
{
  const auto t = [](unsigned id) { return qorEdifexText(id); };
  return {t(s1), t(s2), t(s3),
          t(s4) + "\n" + t(7224) + " - " + t(fitting) + "\n" + t(7230) + " - " + t(notFitting)};
}

/// What a size grip is finished with: its two constraints and dimensions.
struct SizeGripParts {
  QorRefPtr<QorGripConstraint> plain, snapping;
  std::unique_ptr<QorGripDimensions> snappingDimensions, plainDimensions;
};

/// Axes, a working plane facing the view, and either the plain constraint
/// and dimensions or, with standard sizes, two modes: snapping and free.
void finishSizeGrip(QorGrip& grip, const KyGeVector3d& d, const KyGeVector3d& e,
                    const KyGeVector3d& viewDirection, bool hasStandardSizes, SizeGripParts parts,
                    const ModeTexts& texts)
{
  grip.setXAxis(d);
  grip.setDirection(d);
  grip.setYAxis(e);
  QorRefPtr<QorWorkingPlane> plane = QorWorkingPlaneUCS::createForGrip(&grip, viewDirection);
  if (!hasStandardSizes) {
    grip.setWorkingPlane(plane);
    grip.setConstraint(parts.plain);
    grip.setDimensions(std::move(parts.plainDimensions));
    return;
  }
  auto modes = std::make_unique<QorGripEditModeSwitch>(&grip);
  QorGripEditModeSwitch& sw = *modes;
  grip.setEditModeSwitch(std::move(modes));
  auto mode = [&](QorRefPtr<QorGripConstraint> constraint,
                  std::unique_ptr<QorGripDimensions> dimensions, const std::string& text,
                  const std::string& prompt) {
    auto data = std::make_unique<QorGripEditModeData>();
    data->setWorkingPlane(plane);
    data->setConstraint(std::move(constraint));
    data->addDimensionSet(dimensions.release());
    data->setModeText(text);
    data->setPromptText(prompt);
    sw.addMode(std::move(data));
  };
  mode(parts.snapping, std::move(parts.snappingDimensions), texts.first, texts.fourth);
  mode(parts.plain, std::move(parts.plainDimensions), texts.second, texts.third);
}

/// A size grip's live dimension: the size before, after and the change.
template <class NewRecord, class DeltaRecord>
std::unique_ptr<QorGripDimensions>
sizeDimensions(QorGrip& grip, const KyGePoint3d& from, const KyGeVector3d& side,
               const KyGeVector3d& normal, const KyGeVector3d& viewDirection, double offset)
{
  auto dimensions = std::make_unique<QorGripDimensionsLengthDelta>(
      &grip, std::make_shared<NewRecord>(&grip), std::make_shared<DeltaRecord>(&grip), from, side,
      normal, viewDirection, offset, false);
  dimensions->setPositiveDirection(grip.direction());
  return dimensions;
}

void append(QorGripPointArray2& grips, QorRefPtr<QorGrip> grip, bool shown)
{
  if (shown)
    grips.push_back(std::move(grip));
}

bool hingesByShape(int shapeKind)
{
  return shapeKind == 3 || shapeKind == 6 || shapeKind == 9 || shapeKind == 13;
}

} // namespace

QorGripFactoryOpeningBasePick::QorGripFactoryOpeningBasePick(const KyRxClass* entityClass)
    : QorGripFactory(kModuleName, entityClass, false)
{
}

Kymo::ErrorStatus QorGripFactoryOpeningBasePick::createGrips(KyDbEntity* entity, double gripSize,
                                                             const KyGeVector3d& viewDirection,
                                                             QorGripPointArray2& grips)
{
  QorOpeningGripGeometry geometry;
  return addCommonGrips(entity, gripSize, viewDirection, grips, geometry);
}

Kymo::ErrorStatus QorGripFactoryOpeningBasePick::getGripPoints(KyDbEntity* entity, double,
                                                               const KyGeVector3d& viewDirection,
                                                               QorGripPointArray2& grips)
{
  if (!QorDbOpeningBase::cast(entity))
    return Kymo::eWrongObjectType;
  QorOpeningGripGeometry geometry;
  if (auto es = geometry.fillOpening(entity); es != Kymo::eOk)
    return es;
  if (geometry.resizable)
    addLocationGrip(entity, geometry, viewDirection, false, grips);
  return Kymo::eOk;
}

void QorGripFactoryOpeningBasePick::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.insert(classes.end(), {QorGripOpeningBaseLocation::desc(), QorGripOpeningBaseRise::desc(),
                                 QorGripOpeningBaseHeight::desc(), QorGripOpeningBaseWidth::desc(),
                                 QorGripOpenFillerFlipSwingAndHinge::desc()});
}

Kymo::ErrorStatus QorGripFactoryOpeningBasePick::addCommonGrips(KyDbEntity* entity, double gripSize,
                                                                const KyGeVector3d& viewDirection,
                                                                QorGripPointArray2& grips,
                                                                QorOpeningGripGeometry& geometry)
{
  if (!QorDbOpeningBase::cast(entity))
    return Kymo::eWrongObjectType;
  if (auto es = geometry.fillOpening(entity); es != Kymo::eOk)
    return es;
  if (geometry.resizable) {
    addLocationGrip(entity, geometry, viewDirection, true, grips);
    addHeightGrips(entity, geometry, gripSize, viewDirection, grips);
    addWidthGrips(entity, geometry, gripSize, viewDirection, grips);
    if (QorOpeningShape(geometry.shapeKind, 1.0, 1.0, 0.0, 0.0, 0.0, 0).hasRise())
      addRiseGrip(entity, geometry, gripSize, viewDirection, grips);
  }
  addFlipGrips(entity, geometry, grips);
  return Kymo::eOk;
}

void QorGripFactoryOpeningBasePick::addLocationGrip(KyDbEntity* entity,
                                                    const QorOpeningGripGeometry& g,
                                                    const KyGeVector3d& viewDirection,
                                                    bool withModes, QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripOpeningBaseLocation::desc()))
    return;
  auto grip = std::make_shared<QorGripOpeningBaseLocation>(
      this, entity, g.flipX, g.flipY, g.flipZ, g.xAxis, g.yAxis, g.anchorRefId, g.sillOffset);
  grip->setGripPoint(g.midBottom);
  grip->setXAxis(g.xAxis);
  grip->setYAxis(g.yAxis);
  if (g.anchoredToCurve && withModes) {
    QorLocationGripModes modes{g.midBottom, g.xAxis,        g.yAxis,
                               g.zAxis,     g.withinOffset, g.sillOffset};
    QorGrip* raw = grip.get();
    modes.along = std::make_shared<QorGripDimSetValueOpeningBaseLocationAlongDelta>(raw);
    modes.withinNew = std::make_shared<QorGripDimSetValueOpeningBaseLocationWithinNew>(raw);
    modes.withinDelta = std::make_shared<QorGripDimSetValueOpeningBaseLocationWithinDelta>(raw);
    modes.verticalNew = std::make_shared<QorGripDimSetValueOpeningBaseLocationVerticalNew>(raw);
    modes.verticalDelta = std::make_shared<QorGripDimSetValueOpeningBaseLocationVerticalDelta>(raw);
    qorAddLocationGripModes(*grip, modes, viewDirection);
  }
  append(grips, std::move(grip), true);
}

void QorGripFactoryOpeningBasePick::addHeightGrips(KyDbEntity* entity,
                                                   const QorOpeningGripGeometry& g, double gripSize,
                                                   const KyGeVector3d& viewDirection,
                                                   QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripOpeningBaseHeight::desc()))
    return;
  const bool fits = g.riseInStandardSizes;
  const ModeTexts texts =
      g.hasStandardSizes ? modeTexts(7250, 7242, 7217, 7231, fits ? 7235 : 7237, fits ? 7239 : 7236)
                         : ModeTexts{};
  for (int side : {0, 1}) {
    const KyGePoint3d at = side == 0 ? g.midTop : g.midBottom;
    const KyGeVector3d d = side == 0 ? g.zAxis : -g.zAxis;
    const KyGeVector3d e = side == 0 ? -g.xAxis : g.xAxis;
    const KyGePoint3d origin = side == 0 ? g.bottomInner : g.topInner;
    const KyGePoint3d otherEnd = side == 0 ? g.midBottom : g.midTop;
    auto grip = std::make_shared<QorGripOpeningBaseHeight>(
        this, entity, d, side, g.heightAnchorKind, g.hasStandardSizes, g.isStandardSize, g.flipZ);
    grip->setGripPoint(at);
    SizeGripParts parts;
    parts.plain =
        std::make_shared<QorGripConstrainToLineRay>(grip.get(), origin, d, d.crossProduct(e));
    if (g.hasStandardSizes) {
      auto snapping = std::make_shared<QorGripConstrainToLineRayByValues>(
          grip.get(), origin, d, -g.yAxis, g.standardHeights);
      snapping->setMarkLength(4.0 * gripSize);
      snapping->setMarkOffset(g.width / 2.0 + gripSize);
      snapping->shiftDistances(-g.inset);
      parts.snapping = snapping;
    }
    using New = QorGripDimSetValueOpeningBaseHeightNew;
    using Delta = QorGripDimSetValueOpeningBaseHeightDelta;
    const double offset = g.width / 2.0 + g.frameWidth;
    parts.snappingDimensions =
        sizeDimensions<New, Delta>(*grip, otherEnd, e, -g.yAxis, viewDirection, offset);
    parts.plainDimensions =
        sizeDimensions<New, Delta>(*grip, otherEnd, e, -g.yAxis, viewDirection, offset);
    finishSizeGrip(*grip, d, e, viewDirection, g.hasStandardSizes, std::move(parts), texts);
    const bool shown = grip->isShownInCurrentViewport();
    append(grips, std::move(grip), shown);
  }
}

void QorGripFactoryOpeningBasePick::addWidthGrips(KyDbEntity* entity,
                                                  const QorOpeningGripGeometry& g, double gripSize,
                                                  const KyGeVector3d& viewDirection,
                                                  QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripOpeningBaseWidth::desc()))
    return;
  const bool fits = g.riseInStandardSizes;
  const ModeTexts texts =
      g.hasStandardSizes ? modeTexts(7252, 7244, 7219, 7233, fits ? 7220 : 7222, fits ? 7223 : 7221)
                         : ModeTexts{};
  for (int side : {0, 1}) {
    const KyGePoint3d at = side == 0 ? g.startBottom : g.endBottom;
    const KyGeVector3d d = side == 0 ? -g.xAxis : g.xAxis;
    const KyGeVector3d e = side == 0 ? -g.yAxis : g.yAxis;
    const KyGePoint3d origin = side == 0 ? g.endInner : g.startInner;
    const KyGePoint3d otherEnd = side == 0 ? g.endBottom : g.startBottom;
    auto grip = std::make_shared<QorGripOpeningBaseWidth>(
        this, entity, d, side, g.widthAnchorKind, g.hasStandardSizes, g.isStandardSize, g.flipX);
    grip->setGripPoint(at);
    SizeGripParts parts;
    parts.plain =
        std::make_shared<QorGripConstrainToLineRay>(grip.get(), origin, d, d.crossProduct(e));
    if (g.hasStandardSizes) {
      auto snapping = std::make_shared<QorGripConstrainToLineRayByValues>(
          grip.get(), origin, d, g.zAxis, g.standardWidths);
      snapping->setMarkLength(4.0 * gripSize);
      snapping->setMarkOffset(g.depth / 2.0 + gripSize);
      snapping->shiftDistances(-g.doubleInset);
      parts.snapping = snapping;
    }
    // Both dimensions lie on the inner side of the wall.
    const KyGeVector3d side2 = side == 0 ? e : -e;
    using New = QorGripDimSetValueOpeningBaseWidthNew;
    using Delta = QorGripDimSetValueOpeningBaseWidthDelta;
    parts.snappingDimensions =
        sizeDimensions<New, Delta>(*grip, otherEnd, side2, g.zAxis, viewDirection, g.depth / 2.0);
    parts.plainDimensions =
        sizeDimensions<New, Delta>(*grip, otherEnd, side2, g.zAxis, viewDirection, g.depth / 2.0);
    finishSizeGrip(*grip, d, e, viewDirection, g.hasStandardSizes, std::move(parts), texts);
    const bool shown = grip->isShownInCurrentViewport();
    append(grips, std::move(grip), shown);
  }
}

QorRefPtr<QorGrip> QorGripFactoryOpeningBasePick::addRiseGrip(KyDbEntity* entity,
                                                              const QorOpeningGripGeometry& g,
                                                              double gripSize,
                                                              const KyGeVector3d& viewDirection,
                                                              QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripOpeningBaseRise::desc()))
    return nullptr;
  // A top that rises on the end side has its rise grip there.
  const bool atEnd = g.shapeKind == 6;
  const KyGePoint3d corner = atEnd ? g.endBottom : g.startBottom;
  const KyGeVector3d r = atEnd ? g.xAxis : -g.xAxis;
  const KyGePoint3d topCorner = corner + g.zAxis * g.height;
  double lowest = 0.0, highest = 0.0;
  QorOpeningShape::riseLimits(g.shapeKind, g.width, g.height, lowest, highest);
  const KyGePoint3d least = topCorner - g.zAxis * lowest;
  const KyGePoint3d most = topCorner - g.zAxis * highest;
  auto grip = std::make_shared<QorGripOpeningBaseRise>(this, entity, -g.zAxis, g.hasStandardSizes,
                                                       g.isStandardSize);
  grip->setGripPoint(topCorner - g.zAxis * g.rise);
  SizeGripParts parts;
  auto plain = std::make_shared<QorGripConstrainToLineSegment>(grip.get(), least, most, -g.yAxis);
  plain->setEndsReturnToGrip(false, false);
  parts.plain = plain;
  if (g.hasStandardSizes) {
    auto snapping = std::make_shared<QorGripConstrainToLineSegmentByValues>(
        grip.get(), least, most, -g.yAxis, g.standardRises);
    snapping->shiftDistances(-lowest);
    snapping->setMarkLength(4.0 * gripSize);
    snapping->setMarkOffsets(gripSize, gripSize + g.width, r);
    parts.snapping = snapping;
  }
  using New = QorGripDimSetValueOpeningBaseRiseNew;
  using Delta = QorGripDimSetValueOpeningBaseRiseDelta;
  parts.snappingDimensions =
      sizeDimensions<New, Delta>(*grip, topCorner, r, -g.yAxis, viewDirection, g.frameWidth);
  parts.plainDimensions =
      sizeDimensions<New, Delta>(*grip, topCorner, r, -g.yAxis, viewDirection, g.frameWidth);
  const ModeTexts texts =
      g.hasStandardSizes ? modeTexts(7251, 7243, 7218, 7232, 7234, 7238) : ModeTexts{};
  finishSizeGrip(*grip, -g.zAxis, g.xAxis, viewDirection, g.hasStandardSizes, std::move(parts),
                 texts);
  append(grips, grip, grip->isShownInCurrentViewport());
  return grip;
}

void QorGripFactoryOpeningBasePick::addFlipGrips(KyDbEntity* entity,
                                                 const QorOpeningGripGeometry& g,
                                                 QorGripPointArray2& grips)
{
  if (!isGripEnabled(QorGripOpenFillerFlipSwingAndHinge::desc()))
    return;
  auto add = [&](int kind, const KyGePoint3d& at, const KyGeVector3d& x, const KyGeVector3d& y) {
    auto grip = std::make_shared<QorGripOpenFillerFlipSwingAndHinge>(this, entity, kind);
    grip->setGripPoint(at);
    grip->setXAxis(x);
    grip->setYAxis(y);
    append(grips, std::move(grip), true);
  };
  if (QorDbOpening::cast(entity)) {
    if (hingesByShape(g.shapeKind))
      add(1, g.startOutside, g.xAxis, g.yAxis);
    return;
  }
  add(0, g.midOutside, -g.yAxis, g.xAxis);
  add(1, g.startOutside, g.xAxis, g.yAxis);
}

Kymo::ErrorStatus QorGripFactoryOpenFillerPick::createGrips(KyDbEntity* entity, double gripSize,
                                                            const KyGeVector3d& viewDirection,
                                                            QorGripPointArray2& grips)
{
  if (!QorDbOpenFiller::cast(entity))
    return Kymo::eWrongObjectType;
  QorOpeningGripGeometry geometry;
  if (auto es = geometry.fillOpenFiller(entity); es != Kymo::eOk)
    return es;
  addCommonGrips(entity, gripSize, viewDirection, grips, geometry);
  if (geometry.resizable && geometry.frameWidth >= 0.0 &&
      isGripEnabled(QorGripOpenFillerMeasurementSide::desc())) {
    auto grip = std::make_shared<QorGripOpenFillerMeasurementSide>(this, entity);
    grip->setGripPoint(geometry.measurementPoint);
    grip->setXAxis(geometry.xAxis);
    grip->setYAxis(geometry.yAxis);
    grip->setDirection(geometry.sizeExcludesFrame ? -geometry.xAxis : geometry.xAxis);
    append(grips, std::move(grip), true);
  }
  return Kymo::eOk;
}

void QorGripFactoryOpenFillerPick::getGripClasses(std::vector<const KyRxClass*>& classes) const
{
  classes.push_back(QorGripOpenFillerMeasurementSide::desc());
}

QorGripFactoryOpenFillerPickDoor::QorGripFactoryOpenFillerPickDoor()
    : QorGripFactoryOpenFillerPick(QorDbDoor::desc())
{
}

QorGripFactoryOpenFillerPickWindow::QorGripFactoryOpenFillerPickWindow()
    : QorGripFactoryOpenFillerPick(QorDbWindow::desc())
{
}

QorGripFactoryOpeningBasePickOpening::QorGripFactoryOpeningBasePickOpening()
    : QorGripFactoryOpeningBasePick(QorDbOpening::desc())
{
}
