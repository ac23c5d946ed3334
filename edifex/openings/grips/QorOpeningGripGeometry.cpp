// QorOpeningGripGeometry.cpp - the grip geometry of doors, windows and openings.
#include "QorOpeningGripGeometry.h"

#include <algorithm>
#include <cmath>

#include "KyDbDatabase.h"
#include "KyGeContext.h"
#include "KyGeMatrix3d.h"
#include "QorCoreServices.h"
#include "QorDbAnchorEntToCurve.h"
#include "QorDbAnchorEntToGridAssembly.h"
#include "QorDbOpenings.h"
#include "QorDispRepMgr.h"
#include "QorGrip.h"
#include "QorOpeningDisplay.h"
#include "QorOpeningGripSupport.h"
#include "QorOpeningStyles.h"
#include "QorWallOpenings.h"

namespace {

// Inclusive comparison within the global point tolerance, so a size that differs from a standard
// one only by rounding still counts as equal to it.
bool near(double a, double b)
{
  return std::fabs(a - b) <= KyGeContext::gTol.equalPoint();
}

/// Whether the current configuration draws the opening's class by a door's
/// or a window's plan representation: its grips then lie on the wall's base.
bool drawnInPlan(const QorDbOpeningBase& opening)
{
  // A copy in no drawing asks the drawing of the object it stands for.
  KyDbDatabase* database =
      opening.database() ? opening.database() : qorGripEntityId(&opening).database();
  // Without services or a database there is no manager to ask; the opening then counts as not
  // drawn in plan and its grips stay at its own bottom.
  const QorCoreServices* services = QorCoreServices::existingInstance();
  QorDispRepMgr* manager = services && database ? services->dispRepMgr(database) : nullptr;
  if (!manager)
    return false;
  KyDbObjectIdArray ids;
  manager->prepareForQuery();
  // Reporting is silenced for the query alone and restored before the status is looked at, so that
  // the early return can't leave it switched off.
  manager->pushErrorReporting(false);
  const Kymo::ErrorStatus es = manager->getDispRepsOfClasses({opening.isA()}, ids);
  manager->popErrorReporting();
  if (es != Kymo::eOk)
    return false;
  for (KyDbObjectId id : ids)
    if (KyDbOpenGuard<QorDbDispRep> rep(id, KyDbOpenMode::eForRead);
        rep && (rep->isKindOf(QorDbDispRepDoorPlan::desc()) ||
                rep->isKindOf(QorDbDispRepWindowPlan::desc())))
      return true;
  return false;
}

/// From the opening's height down onto the base plane of what carries it.
KyGeVector3d loweringVector(QorDbOpeningBase& opening)
{
  // The guard has to outlive `reference`, which points into the anchor it holds open.
  QorOpeningGripAnchor anchor(opening);
  const auto* reference = QorDbAnchorToRef::cast(anchor.get());
  if (!reference)
    return {};
  KyDbOpenGuard<QorDbGeo> carrier(reference->firstReferenceId(), KyDbOpenMode::eForRead);
  if (!carrier)
    return {};
  // In the carrier's own coordinates z is the height above its base plane. With the base at
  // elevation 100 and the opening's location at 190, local.z is 90 and the result leads 90 back
  // against the carrier's normal.
  KyGeMatrix3d inverse;
  carrier->getInverseEcs(inverse);
  const KyGePoint3d local = KyGePoint3d(opening.location()).transformBy(inverse);
  return -carrier->normal() * local.z;
}

/// The anchor kind of an along justification (0 middle, 1 start, 2 end)
/// and of an up one (0 top, 1 middle, 2 bottom); 0 for any other.
int widthKindOf(int justification)
{
  // The kinds are numbered in order along the width, which qorSizeGripAnchorFactor relies on:
  // (kind - 1) / 2 gives 0 at the start, 0.5 in the middle and 1 at the end.
  return justification == 0 ? 2 : justification == 1 ? 1 : justification == 2 ? 3 : 0;
}

int heightKindOf(int justification)
{
  // Shifted by one because kind 0 is reserved for having no curve anchor, which
  // qorResizeKeepingFarEdge takes as free placement.
  return justification >= 0 && justification <= 2 ? justification + 1 : 0;
}

} // namespace

Kymo::ErrorStatus QorOpeningGripGeometry::fillBase(KyDbEntity* entity)
{
  // Once filled, the entity passed is no longer looked at, so one geometry serves one entity in
  // one state. The flag is set only at the end; a failed call can be repeated.
  if (mBaseDone)
    return Kymo::eOk;
  auto* opening = QorDbOpeningBase::cast(entity);
  if (!opening)
    return Kymo::eInvalidInput;
  KyGeMatrix3d ecs;
  opening->getEcs(ecs);
  ecs.getCoordSystem(origin, xAxis, yAxis, zAxis);
  frameWidth = depth = doorStyleInset = 0.0;
  sizeExcludesFrame = false;
  if (const auto* filler = QorDbOpenFiller::cast(opening)) {
    frameWidth = filler->frameWidth();
    depth = filler->frameDepth();
    // A negative frame width is never treated as lying outside the size.
    sizeExcludesFrame = !filler->measureToOutside() && frameWidth >= 0.0;
    if (QorDbDoor::cast(filler))
      if (KyDbOpenGuard<QorDbOpenFillerStyle> style(filler->styleId(), KyDbOpenMode::eForRead);
          style)
        doorStyleInset = style->stopWidth();
  } else if (QorDbOpening::cast(opening)) {
    // A plain opening has no frame to give a depth, so it takes the distance between the wall
    // faces, else the width of the curve it is anchored to, else 0.
    QorOpeningGripAnchor anchor(*opening);
    double low = 0.0, high = 0.0;
    if (qorWallInsertFaces(*opening, low, high))
      depth = high - low;
    else if (const auto* onCurve = QorDbAnchorEntToCurve::cast(anchor.get()))
      depth = onCurve->anchoredCurveWidth();
  }
  width = opening->width();
  height = opening->height();
  rise = opening->rise();
  // The order matters from here: the bottom points need the frame, depth and width set above, the
  // anchor reading needs the height, and `resizable` needs the `inCell` it finds.
  placeBottomPoints(*opening);
  readAnchor(*opening, height);
  resizable = !inCell;
  midOutside = midBottom + yAxis * (2.0 * depth);
  startOutside = startBottom + yAxis * (2.0 * depth);
  mBaseDone = true;
  return Kymo::eOk;
}

void QorOpeningGripGeometry::placeBottomPoints(QorDbOpeningBase& opening)
{
  // The local origin is the frame's outer edge when the size excludes the frame. Width 900 with a
  // frame of 50 then runs from 50 to 950, middle 500; otherwise from 0 to 900, middle 450.
  const double x0 = sizeExcludesFrame ? frameWidth : 0.0;
  const double x1 = width + x0;
  const double y = depth / 2.0;
  double z0 = 0.0;
  KyGeVector3d lowering;
  // In plan the points drop to the carrier's base and need no lift. Otherwise a window measured
  // inside its frame has its bottom one frame width up; a door stays at 0.
  if (drawnInPlan(opening))
    lowering = loweringVector(opening);
  else if (sizeExcludesFrame && QorDbWindow::cast(&opening))
    z0 = frameWidth;
  KyGeMatrix3d ecs;
  opening.getEcs(ecs);
  auto world = [&](double x) { return KyGePoint3d(x, y, z0).transformBy(ecs) + lowering; };
  midBottom = world((x0 + x1) / 2.0);
  startBottom = world(x0);
  endBottom = world(x1);
}

// The reset assigns only this anchor part, so the sizes and points a QorOpeningGripGeometry has
// already filled survive it.
void QorGripAnchorReading::readAnchor(QorDbGeo& element, double height)
{
  *this = QorGripAnchorReading();
  QorOpeningGripAnchor anchor(element);
  if (auto* cell = QorDbAnchorEntToGridAssembly::cast(anchor.get())) {
    inCell = true;
    cell->getAxisFlags(flipX, flipY, flipZ);
  } else if (auto* onCurve = QorDbAnchorEntToCurve::cast(anchor.get())) {
    anchoredToCurve = true;
    flipX = onCurve->flipX();
    flipY = onCurve->flipY();
    flipZ = onCurve->flipZ();
    withinOffset = onCurve->yAnchor().offset();
    const int up = onCurve->zAnchor().objectJustification();
    // Brings the offset down to the bottom edge. With height 2100, a top offset of 2400 gives 300,
    // a middle offset of 1350 gives 300, and a bottom offset is taken as it is.
    sillOffset = onCurve->zAnchor().offset() - (up == 0 ? height : up == 1 ? height / 2.0 : 0.0);
    widthAnchorKind = widthKindOf(onCurve->xAnchor().objectJustification());
    heightAnchorKind = heightKindOf(up);
  }
  // Outside the branches above, so that a reference anchor of neither kind still gives its id.
  if (const auto* reference = QorDbAnchorToRef::cast(anchor.get()))
    anchorRefId = reference->firstReferenceId();
}

Kymo::ErrorStatus QorOpeningGripGeometry::fillOpening(KyDbEntity* entity)
{
  if (mOpeningDone)
    return Kymo::eOk;
  if (auto es = fillBase(entity); es != Kymo::eOk)
    return es;
  midTop = midBottom + zAxis * height;
  // A frame already outside the size takes nothing from it. Stop 15 and frame 50 give 65 measured
  // outside, but 15 measured inside.
  inset = doorStyleInset + (sizeExcludesFrame ? 0.0 : frameWidth);
  doubleInset = 2.0 * inset;
  startInner = startBottom + xAxis * doubleInset;
  endInner = endBottom - xAxis * doubleInset;
  topInner = midTop - zAxis * inset;
  bottomInner = midBottom + zAxis * inset;
  shapeKind = 0;
  if (const auto* opening = QorDbOpening::cast(entity))
    shapeKind = opening->shapeCode();
  // Cleared before the filler layer sets them; fillOpenFiller therefore reads the standard sizes
  // only after this has run.
  hasStandardSizes = riseInStandardSizes = isStandardSize = false;
  mOpeningDone = true;
  return Kymo::eOk;
}

Kymo::ErrorStatus QorOpeningGripGeometry::fillOpenFiller(KyDbEntity* entity)
{
  if (mFillerDone)
    return Kymo::eOk;
  // Checked before the lower layers, so an entity of another kind leaves the geometry untouched.
  const auto* filler = QorDbOpenFiller::cast(entity);
  if (!filler)
    return Kymo::eInvalidInput;
  if (auto es = fillOpening(entity); es != Kymo::eOk)
    return es;
  hasStandardSizes = readStandardSizes(*filler);
  // A door or window without a style is a plain rectangle; a style that
  // can't be read gives no grips.
  shapeKind = filler->shapeCode();
  if (!filler->styleId().isNull()) {
    KyDbOpenGuard<QorDbOpenFillerStyle> style(filler->styleId(), KyDbOpenMode::eForRead);
    if (!style)
      return style.status();
    shapeKind = style->shapeCode();
  }
  // With a frame of 50, measured inside, the start point lies at 50 and this goes back to the
  // outer edge at 0; measured outside, it goes from 0 to the inner edge at 50.
  measurementPoint = startBottom + xAxis * (sizeExcludesFrame ? -frameWidth : frameWidth);
  mFillerDone = true;
  return Kymo::eOk;
}

bool QorOpeningGripGeometry::readStandardSizes(const QorDbOpenFiller& filler)
{
  KyDbObjectId sizesId;
  bool withRise = false, withLeaf = false;
  if (KyDbOpenGuard<QorDbOpenFillerStyle> style(filler.styleId(), KyDbOpenMode::eForRead); style) {
    style->standardSizesId(sizesId);
    withRise = style->hasRise();
    withLeaf = style->hasLeaf();
  }
  KyDbOpenGuard<QorStdSizeCollection> sizes(sizesId, KyDbOpenMode::eForRead);
  if (!sizes || sizes->count() == 0)
    return false;
  riseInStandardSizes = withRise;
  isStandardSize = false;
  const double leaf = filler.leaf();
  for (int i = 0; i < sizes->count(); ++i) {
    const QorStdSizeRecord& s = *sizes->at(i);
    // A leaf or rise the style doesn't have can't rule a record out.
    const bool leafFits = !withLeaf || near(s.leaf(), leaf);
    const bool fits = (!withRise || near(s.rise(), rise)) && leafFits;
    const bool sameWidth = near(s.width(), width), sameHeight = near(s.height(), height);
    if (!isStandardSize)
      isStandardSize = sameWidth && sameHeight && fits;
    // Each value is judged by the other sizes, not its own. For an opening of 900 x 2100, the
    // record 800 x 2100 adds width 800 and height -2100; a later 900 x 2100 adds width 900 and
    // turns that height positive.
    addStandardValue(standardWidths, s.width(), sameHeight && fits);
    addStandardValue(standardHeights, s.height(), sameWidth && fits);
    if (withRise)
      addStandardValue(standardRises, s.rise(), sameWidth && sameHeight && leafFits);
  }
  return true;
}

void QorOpeningGripGeometry::addStandardValue(std::vector<double>& values, double v, bool matching)
{
  // Compared exactly, not by tolerance. A value already listed as fitting stays so, whatever later
  // records say.
  if (std::ranges::find(values, v) != values.end())
    return;
  // Listed so far as not fitting: one fitting record is enough to turn the sign, in place and
  // without a second entry.
  if (auto negated = std::ranges::find(values, -v); negated != values.end()) {
    if (matching)
      *negated = v;
    return;
  }
  if (values.capacity() == values.size())
    values.reserve(values.size() + 8);
  values.push_back(matching ? v : -v);
}
